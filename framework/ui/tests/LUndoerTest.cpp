/*
 * Checks what becomes of an action posted to a commander, with and without an undoer attached. The
 * counter shows whether the action is in effect, and the log shows when it is given up. An undoer
 * holds on to one action until the next takes its place; an action that is not postable, or that
 * meets no undoer, is still done once, then finalized and deleted at once.
 */
#include "framework/ui/LAction.h"
#include "framework/ui/LCommander.h"
#include "framework/ui/LUndoer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Adds one to a counter; logs what happens to it.
class CountAction : public LAction {
public:
    CountAction(int& counter, std::vector<std::string>& log, bool postable = true)
        : mCounter(counter)
        , mLog(log)
        , mPostable(postable)
    {
    }
    ~CountAction() override { mLog.push_back("deleted"); }
    Boolean IsPostable() const override { return mPostable; }
    void Finalize() override { mLog.push_back("finalized"); }

protected:
    void RedoSelf() override { ++mCounter; }
    void UndoSelf() override { --mCounter; }

private:
    int& mCounter;
    std::vector<std::string>& mLog;
    bool mPostable;
};

Boolean UndoEnabled()
{
    Boolean enabled = false;
    Boolean usesMark = false;
    UInt16 mark = 0;
    Str255 name;
    LCommander::GetCommandStatus(cmd_Undo, enabled, usesMark, mark, name);
    return enabled;
}

TEST(LUndoer, KeepsTheLastActionAndTogglesIt)
{
    int counter = 0;
    std::vector<std::string> log;
    {
        LCommander window;
        LCommander field(&window);
        window.AddAttachment(new LUndoer);
        // The field has no undoer of its own: the posted action and the commands, which start at
        // the target, reach the one on its super commander.
        ASSERT_TRUE(LCommander::SwitchTarget(&field));
        EXPECT_FALSE(UndoEnabled());

        field.PostAction(new CountAction(counter, log));
        EXPECT_EQ(counter, 1); // done when posted
        EXPECT_TRUE(UndoEnabled());
        EXPECT_TRUE(LCommander::IssueCommand(cmd_Undo));
        EXPECT_EQ(counter, 0);
        EXPECT_TRUE(LCommander::IssueCommand(cmd_Undo)); // redo
        EXPECT_EQ(counter, 1);

        field.PostAction(new CountAction(counter, log)); // the first is dropped for good
        EXPECT_EQ(counter, 2);
        EXPECT_EQ(log, (std::vector<std::string> { "finalized", "deleted" }));
        // The target is cleared while the field still exists, so no pointer to a destroyed
        // commander is left behind.
        LCommander::SwitchTarget(nullptr);
    }
    EXPECT_EQ(log.size(), 4u); // the undoer's last action goes with it
}

TEST(LUndoer, ActionsNobodyKeepsAreDoneAndDropped)
{
    int counter = 0;
    std::vector<std::string> log;
    {
        LCommander plain;
        plain.PostAction(new CountAction(counter, log));
        EXPECT_EQ(counter, 1);
        EXPECT_EQ(log, (std::vector<std::string> { "finalized", "deleted" }));

        log.clear();
        LCommander withUndoer;
        withUndoer.AddAttachment(new LUndoer);
        withUndoer.PostAction(new CountAction(counter, log, /*postable=*/false));
        EXPECT_EQ(counter, 2);
        EXPECT_EQ(log, (std::vector<std::string> { "finalized", "deleted" }));
    }
}

} // namespace
