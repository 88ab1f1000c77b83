/*
 * Tests the chain of command: a target at the bottom, super commanders above it, and commands,
 * status queries and key presses that climb from the target until one of them answers. The target
 * and the top commander are static state shared by all commanders, so each test has to leave them
 * clear for the next. Most of the tests use a fixture that builds a small tree, picks a target
 * with SwitchTarget and then checks what was obeyed or the log of duty changes. Deleting a
 * commander deletes those below it, so the tree is freed from its root.
 */
#include "framework/ui/LAttachment.h"
#include "framework/ui/LCommander.h"
#include "toolbox/events/Events.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

// A commander that handles a fixed set of commands and logs how the target moves.
class TestCommander : public LCommander {
public:
    TestCommander(const char* name, LCommander* super, std::vector<std::string>* log = nullptr)
        : LCommander(super)
        , mName(name)
        , mLog(log)
    {
    }
    // Logs from the destructor too, so the log must outlive the commanders that write to it. The
    // fixture deletes its tree in TearDown, while its vector still exists.
    ~TestCommander() override { Log("gone"); }

    // command -> mark (0: handled without mark)
    std::map<CommandT, UInt16> handles;
    std::vector<CommandT> obeyed;
    bool refuseToLetGo = false;

    Boolean ObeyCommand(CommandT inCommand, void* ioParam) override
    {
        // A command without an entry goes to the base class, which passes it up the chain. Only
        // commands that stop here get into the log of obeyed ones.
        if (!handles.count(inCommand))
            return LCommander::ObeyCommand(inCommand, ioParam);
        obeyed.push_back(inCommand);
        return true;
    }
    void FindCommandStatus(CommandT inCommand, Boolean& outEnabled, Boolean& outUsesMark, UInt16& outMark,
        Str255 outName) override
    {
        auto it = handles.find(inCommand);
        if (it == handles.end())
            return LCommander::FindCommandStatus(inCommand, outEnabled, outUsesMark, outMark, outName);
        // outName stays untouched here. The status test still expects an empty name, so
        // GetCommandStatus has to clear it before asking.
        outEnabled = true;
        outUsesMark = it->second != noMark;
        outMark = it->second;
    }
    // Asked of the current target before the target moves; a false makes SwitchTarget fail and
    // leaves everything as it was.
    Boolean AllowDontBeTarget(LCommander*) override { return !refuseToLetGo; }

protected:
    void BeTarget() override { Log("be target"); }
    void DontBeTarget() override { Log("dont be target"); }
    void PutOnDuty(LCommander* inNewTarget) override
    {
        // The duty hooks add a log entry and then continue in the base class, unlike BeTarget and
        // DontBeTarget, which just log.
        Log("on duty");
        LCommander::PutOnDuty(inNewTarget);
    }
    void TakeOffDuty() override
    {
        Log("off duty");
        LCommander::TakeOffDuty();
    }

private:
    void Log(const char* what)
    {
        if (mLog)
            mLog->push_back(mName + " " + what);
    }
    std::string mName;
    std::vector<std::string>* mLog;
};

// Starts with values no test expects as an answer, so an output that was never written shows up.
// The name is a Pascal string: the length byte 3, then three characters.
struct Status {
    Boolean enabled = true; // overwritten by GetCommandStatus
    Boolean usesMark = true;
    UInt16 mark = 99;
    Str255 name = { 3, 'o', 'l', 'd' };
};

Status StatusOf(CommandT command)
{
    Status s;
    LCommander::GetCommandStatus(command, s.enabled, s.usesMark, s.mark, s.name);
    return s;
}

// application > document > window > two fields
class CommanderChain : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Super commanders are built before their subs because the constructor takes the super. No
        // target is chosen and nothing is logged here, so a test's log begins with its own first
        // SwitchTarget.
        app = new TestCommander("app", nullptr, &log);
        LCommander::SetTopCommander(app);
        doc = new TestCommander("doc", app, &log);
        window = new TestCommander("window", doc, &log);
        fieldA = new TestCommander("A", window, &log);
        fieldB = new TestCommander("B", window, &log);
        // Each command has one owner, so the one that obeys tells how far a command climbed. The
        // window and field B handle nothing and just pass commands on.
        app->handles = { { cmd_About, noMark }, { cmd_Quit, noMark } };
        doc->handles = { { cmd_Save, noMark }, { cmd_Close, noMark } };
        fieldA->handles = { { cmd_Copy, noMark }, { 'Bold', checkMark } };
    }
    void TearDown() override
    {
        delete app; // deletes the whole tree
        // A pointer left behind in the static state would reach into the next test, so the
        // destructors must have cleared both.
        EXPECT_EQ(LCommander::GetTarget(), nullptr);
        EXPECT_EQ(LCommander::GetTopCommander(), nullptr);
    }
    std::vector<std::string> log;
    TestCommander* app = nullptr;
    TestCommander* doc = nullptr;
    TestCommander* window = nullptr;
    TestCommander* fieldA = nullptr;
    TestCommander* fieldB = nullptr;
};

TEST_F(CommanderChain, CommandsTravelUpFromTheTarget)
{
    ASSERT_TRUE(LCommander::SwitchTarget(fieldA));
    // Copy stops at field A, Save climbs past the window to the document, and About goes all the
    // way to the application.
    EXPECT_TRUE(LCommander::IssueCommand(cmd_Copy));
    EXPECT_TRUE(LCommander::IssueCommand(cmd_Save));
    EXPECT_TRUE(LCommander::IssueCommand(cmd_About));
    EXPECT_FALSE(LCommander::IssueCommand(cmd_Paste)); // nobody handles it
    EXPECT_EQ(fieldA->obeyed, std::vector<CommandT> { cmd_Copy });
    EXPECT_EQ(doc->obeyed, std::vector<CommandT> { cmd_Save });
    EXPECT_EQ(app->obeyed, std::vector<CommandT> { cmd_About });

    // From the other field, Copy is nobody's.
    ASSERT_TRUE(LCommander::SwitchTarget(fieldB));
    EXPECT_FALSE(LCommander::IssueCommand(cmd_Copy));
}

TEST_F(CommanderChain, StatusComesFromTheFirstCommanderThatKnowsTheCommand)
{
    ASSERT_TRUE(LCommander::SwitchTarget(fieldA));
    struct Case {
        CommandT command;
        bool enabled;
        bool usesMark;
        UInt16 mark;
    };
    const Case cases[] = {
        { cmd_Copy, true, false, noMark },
        { 'Bold', true, true, checkMark },
        { cmd_Close, true, false, noMark },
        { cmd_Quit, true, false, noMark },
        { cmd_Paste, false, false, noMark }, // the default answer: disabled, no mark
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        const Status s = StatusOf(c.command);
        EXPECT_EQ(bool(s.enabled), c.enabled);
        EXPECT_EQ(bool(s.usesMark), c.usesMark);
        EXPECT_EQ(s.mark, c.mark);
        EXPECT_EQ(s.name[0], 0);
    }
    // Without a target the top commander answers.
    LCommander::SwitchTarget(nullptr);
    // Only field A knows Copy, and a query that starts at the top never goes down to it. About is
    // the application's own.
    EXPECT_FALSE(StatusOf(cmd_Copy).enabled);
    EXPECT_TRUE(StatusOf(cmd_About).enabled);
}

TEST_F(CommanderChain, SwitchingTargetMovesDutyBelowTheCommonCommander)
{
    ASSERT_TRUE(LCommander::SwitchTarget(fieldA));
    // Duty is handed out from the top down, and the new target hears that it is the target only
    // after its own duty entry.
    EXPECT_EQ(log, (std::vector<std::string> { "app on duty", "doc on duty", "window on duty", "A on duty",
                       "A be target" }));
    EXPECT_TRUE(window->IsOnDuty());
    EXPECT_TRUE(fieldA->IsTarget());
    EXPECT_FALSE(fieldB->IsOnDuty());

    log.clear();
    ASSERT_TRUE(LCommander::SwitchTarget(fieldB));
    // The window is the common super commander, so it and those above keep their duty and log
    // nothing. The old target gives way completely before the new one goes on duty.
    EXPECT_EQ(log, (std::vector<std::string> { "A dont be target", "A off duty", "B on duty", "B be target" }));
    // Off and not latent: the window now remembers field B as its latent sub.
    EXPECT_EQ(fieldA->GetOnDutyState(), ECommanderState::Off);
    EXPECT_EQ(window->GetLatentSub(), fieldB);
}

TEST_F(CommanderChain, TargetThatRefusesKeepsIt)
{
    ASSERT_TRUE(LCommander::SwitchTarget(fieldA));
    fieldA->refuseToLetGo = true;
    EXPECT_FALSE(LCommander::SwitchTarget(fieldB));
    EXPECT_TRUE(fieldA->IsTarget());
    fieldA->refuseToLetGo = false;
}

TEST_F(CommanderChain, RestoringAWindowReturnsTheTargetToItsLatentField)
{
    ASSERT_TRUE(LCommander::SwitchTarget(fieldB));
    // The window goes to the back: its document becomes the target.
    ASSERT_TRUE(LCommander::SwitchTarget(doc));
    // With the document as target, the window and field B below it are latent. That marks the path
    // RestoreTarget follows back down.
    EXPECT_EQ(fieldB->GetOnDutyState(), ECommanderState::Latent);
    EXPECT_EQ(window->GetOnDutyState(), ECommanderState::Latent);
    ASSERT_TRUE(window->RestoreTarget());
    EXPECT_TRUE(fieldB->IsTarget());

    // A latent sub set before the window was ever active.
    window->SetLatentSub(fieldA);
    // Field B is still the target when the latent sub is set to A. Moving to the application must
    // keep that choice, so restoring the document goes down through the window to A and not back
    // to B.
    LCommander::SwitchTarget(app);
    ASSERT_TRUE(doc->RestoreTarget());
    EXPECT_TRUE(fieldA->IsTarget());
}

TEST_F(CommanderChain, DeletingTheTargetHandsItToTheSuperCommander)
{
    ASSERT_TRUE(LCommander::SwitchTarget(fieldA));
    // The target must not dangle, so it moves up one step to the window, which also forgets the
    // deleted field as its latent sub.
    delete fieldA;
    fieldA = nullptr;
    EXPECT_TRUE(window->IsTarget());
    EXPECT_EQ(window->GetLatentSub(), nullptr);

    LCommander::SwitchTarget(fieldB);
    // The target, field B, dies along with the window, so it ends up at the nearest survivor, the
    // document.
    delete window; // with its remaining field
    window = fieldB = nullptr;
    EXPECT_TRUE(doc->IsTarget());
    EXPECT_TRUE(doc->GetSubCommanders().empty());
}

TEST_F(CommanderChain, AttachmentOnTheApplicationTakesSyntheticCommandsOfItsMenu)
{
    // Like a window menu attached to the application: handles items of menu 132.
    class MenuAttachment : public LAttachment {
    public:
        MenuAttachment()
            : LAttachment(msg_AnyMessage, true)
        {
        }
        // Replaces the whole decision of the base class: false means the item was taken and the
        // host stops, true lets the message go on. IsSyntheticCommand fills in menu and item, so
        // it has to come before the comparison with 132.
        Boolean Execute(MessageT inMessage, void* ioParam) override
        {
            ResIDT menu = 0;
            SInt16 item = 0;
            if (inMessage == msg_CommandStatus) {
                // For a status query the command is inside the parameter block, and the answer is
                // written through its pointers. For a chosen item the message itself is the
                // command.
                auto* status = static_cast<SCommandStatus*>(ioParam);
                if (!LCommander::IsSyntheticCommand(status->command, menu, item) || menu != 132)
                    return true;
                *status->enabled = true;
                *status->usesMark = true;
                *status->mark = item == 3 ? checkMark : noMark;
                return false;
            }
            if (!LCommander::IsSyntheticCommand(inMessage, menu, item) || menu != 132)
                return true;
            chosen.push_back(item);
            return false;
        }
        std::vector<SInt16> chosen;

    protected:
        // Execute above never calls this, so it has nothing to do.
        void ExecuteSelf(MessageT, void*) override {}
    };
    auto* windowMenu = new MenuAttachment;
    app->AddAttachment(windowMenu);
    ASSERT_TRUE(LCommander::SwitchTarget(fieldA));

    // Item 3 of menu 132 is sent as -((132 << 16) | 3), which is -8650755. The application has no
    // entry for it, so the true comes from the attachment stopping the host. Menu 133 is let
    // through and nobody takes it.
    EXPECT_TRUE(LCommander::IssueCommand(LCommander::SyntheticCommandForMenuItem(132, 3)));
    EXPECT_FALSE(LCommander::IssueCommand(LCommander::SyntheticCommandForMenuItem(133, 3)));
    EXPECT_EQ(windowMenu->chosen, std::vector<SInt16> { 3 });
    EXPECT_EQ(StatusOf(LCommander::SyntheticCommandForMenuItem(132, 3)).mark, checkMark);
    // This expects usesMark to be true: the attachment sets it for each item of menu 132, even
    // item 2, whose mark is noMark.
    EXPECT_FALSE(StatusOf(LCommander::SyntheticCommandForMenuItem(132, 2)).usesMark == false);
    EXPECT_FALSE(StatusOf(LCommander::SyntheticCommandForMenuItem(200, 1)).enabled);
}

TEST_F(CommanderChain, TabSelectIsNotPassedUp)
{
    // The application could handle this message, so its empty log shows that the climb stopped and
    // not that the command was unknown.
    app->handles[msg_TabSelect] = noMark;
    ASSERT_TRUE(LCommander::SwitchTarget(fieldA));
    EXPECT_FALSE(fieldA->ProcessCommand(msg_TabSelect));
    EXPECT_TRUE(app->obeyed.empty());
}

TEST_F(CommanderChain, SuperCommanderCanChange)
{
    // Hung below the application, which therefore deletes it in TearDown. It gets no log, which
    // Log allows for.
    auto* progress = new TestCommander("progress", app);
    window->SetSuperCommander(progress);
    EXPECT_EQ(window->GetSuperCommander(), progress);
    EXPECT_TRUE(doc->GetSubCommanders().empty());
    // Field A is below the window, so a walk up the chain would never end if this were accepted.
    window->SetSuperCommander(fieldA); // a cycle is refused
    EXPECT_EQ(window->GetSuperCommander(), progress);
    ASSERT_TRUE(LCommander::SwitchTarget(fieldA));
    // The chain is now field A, window, progress, application. Save had its only handler in the
    // document, while About still reaches the top.
    EXPECT_FALSE(LCommander::IssueCommand(cmd_Save)); // the document is no longer above
    EXPECT_TRUE(LCommander::IssueCommand(cmd_About));
}

TEST(LCommanderSyntheticCommand, EncodesMenuAndItem)
{
    struct Case {
        ResIDT menu;
        SInt16 item;
        CommandT command;
    };
    // The menu fills the upper 16 bits, the item the lower 16, and the whole is negated: 200 and 1
    // give -(13107200 + 1) = -13107201. The last row gives -2147450879, which still fits in 32
    // bits.
    const Case cases[] = {
        { 200, 1, -((200 << 16) | 1) },
        { 203, 7, -((203 << 16) | 7) },
        { 1, 0, -(1 << 16) },
        { 32767, 32767, -((32767 << 16) | 32767) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.menu);
        EXPECT_EQ(LCommander::SyntheticCommandForMenuItem(c.menu, c.item), c.command);
        ResIDT menu = 0;
        SInt16 item = 0;
        ASSERT_TRUE(LCommander::IsSyntheticCommand(c.command, menu, item));
        EXPECT_EQ(menu, c.menu);
        EXPECT_EQ(item, c.item);
    }
    // Negative messages and ordinary commands are not synthetic.
    for (CommandT command : { msg_AnyMessage, msg_BroadcasterDied, cmd_Copy, CommandT(-65535), CommandT(INT32_MIN) }) {
        // The 5 is there to show that a refused command leaves the menu alone. -65535 is one short
        // of the -65536 for menu 1, item 0: its upper half is zero, so it names no menu.
        ResIDT menu = 5;
        SInt16 item = 5;
        EXPECT_FALSE(LCommander::IsSyntheticCommand(command, menu, item)) << command;
        EXPECT_EQ(menu, 5);
    }
}


// Keys: a field takes printing characters, its window Escape; the rest goes unanswered.
class KeyCommander : public LCommander {
public:
    KeyCommander(LCommander* super, std::vector<UInt8> keys)
        : LCommander(super)
        , mKeys(std::move(keys))
    {
    }
    Boolean HandleKeyPress(const EventRecord& inKeyEvent) override
    {
        // The character code is the low byte of the event's message; the mask drops the key code
        // above it.
        const UInt8 key = UInt8(inKeyEvent.message & charCodeMask);
        if (std::find(mKeys.begin(), mKeys.end(), key) == mKeys.end())
            return LCommander::HandleKeyPress(inKeyEvent);
        taken.push_back(key);
        return true;
    }
    std::vector<UInt8> taken;

private:
    std::vector<UInt8> mKeys;
};

EventRecord KeyDown(UInt8 key)
{
    // Zeroed first, so the modifiers and the other fields do not hold stray values.
    EventRecord event {};
    event.what = keyDown;
    event.message = key;
    return event;
}

TEST(LCommanderKeys, KeyPressesTravelUpTheChain)
{
    // The window is a local and the field comes from new, since a super commander deletes its
    // subs.
    KeyCommander window(nullptr, { kEscapeCharCode });
    auto* field = new KeyCommander(&window, { 'a', 'b' });
    ASSERT_TRUE(LCommander::SwitchTarget(field));
    struct Case {
        UInt8 key;
        bool taken;
    };
    // 'a' stops at the field, Escape climbs to the window, and Tab is in neither list, so it comes
    // back false.
    for (const Case& c : { Case { 'a', true }, Case { kEscapeCharCode, true }, Case { kTabCharCode, false } }) {
        SCOPED_TRACE(int(c.key));
        EXPECT_EQ(bool(field->ProcessKeyPress(KeyDown(c.key))), c.taken);
    }
    EXPECT_EQ(field->taken, std::vector<UInt8> { 'a' });
    EXPECT_EQ(window.taken, std::vector<UInt8> { kEscapeCharCode });

    // A key attachment on the window sees keys before it and may keep them.
    class SwallowKeys : public LAttachment {
    public:
        SwallowKeys()
            : LAttachment(msg_KeyPress, false)
        {
        }

    protected:
        // The cast relies on this attachment running for msg_KeyPress only, where the parameter is
        // the key event.
        void ExecuteSelf(MessageT, void* ioParam) override
        {
            seen.push_back(UInt8(static_cast<EventRecord*>(ioParam)->message & charCodeMask));
        }

    public:
        std::vector<UInt8> seen;
    };
    auto* swallow = new SwallowKeys;
    window.AddAttachment(swallow);
    // The field does not take Escape, so it climbs to the window, where the attachment stops the
    // host. The key still counts as answered, and the window's list keeps just the Escape from
    // before.
    EXPECT_TRUE(field->ProcessKeyPress(KeyDown(kEscapeCharCode)));
    EXPECT_TRUE(field->ProcessKeyPress(KeyDown('b'))); // the field takes it first
    EXPECT_EQ(swallow->seen, std::vector<UInt8> { kEscapeCharCode });
    EXPECT_EQ(window.taken, std::vector<UInt8> { kEscapeCharCode });
    // Clears the static target, so that neither commander is still the target when the window and
    // its field are destroyed.
    LCommander::SwitchTarget(nullptr);
}

} // namespace
