// The Open dialog driven by posted keys and clicks over a scratch folder.
#include "testing/Corpus.h"
#include "toolbox/display/Display.h"
#include "toolbox/events/Events.h"
#include "toolbox/files/Files.h"
#include "toolbox/quickdraw/QDPort.h"
#include "toolbox/ui/Navigation.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace grix::display;
namespace fs = std::filesystem;

namespace {

void PostKey(UInt8 ch, UInt16 modifiers = 0)
{
    Input in;
    in.kind = InputKind::kKeyDown;
    in.charCode = ch;
    in.modifiers = modifiers;
    PostInput(in);
}

// Only spreadsheets: .csv and .xls files.
Boolean Spreadsheets(AEDesc* item, void*, void* count, NavFilterModes)
{
    ++*static_cast<int*>(count);
    FSRef ref;
    if (AEGetDescData(item, &ref, sizeof ref) != noErr)
        return false;
    UInt8 path[1024];
    if (FSRefMakePath(&ref, path, sizeof path) != noErr)
        return false;
    const std::string name = fs::path(reinterpret_cast<char*>(path)).extension().string();
    return name == ".csv" || name == ".xls";
}

class OpenDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        setenv("GRIX_DISPLAY", "headless", 1);
        setenv("GRIX_SCREEN", "640x480", 1);
        grix::ui::InitWindows();
        grix::ui::ResetWindows();
        grix::events::ResetEventState();
        for (const char* name : {"b.xls", "a.csv", "notes.txt", ".hidden.csv"})
            std::ofstream(mScratch.Path() / name) << "x";
        fs::create_directory(mScratch.Path() / "Sub");
        std::ofstream(mScratch.Path() / "Sub" / "inner.csv") << "y";
        grix::ui::SetNavigationFolder(mScratch.Path().string());
    }
    void TearDown() override
    {
        grix::ui::ResetWindows();
        grix::events::ResetEventState();
    }
    // Runs a dialog over the scripted input; the chosen files' names, or nothing when cancelled.
    std::vector<std::string> Run(NavDialogOptionFlags flags = kNavAllowMultipleFiles)
    {
        NavDialogCreationOptions options;
        NavGetDefaultDialogCreationOptions(&options);
        options.optionFlags = flags;
        NavDialogRef dialog = nullptr;
        EXPECT_EQ(NavCreateGetFileDialog(&options, nullptr, nullptr, nullptr, Spreadsheets, &mFiltered, &dialog),
                  noErr);
        EXPECT_EQ(NavDialogRun(dialog), noErr);
        std::vector<std::string> names;
        NavReplyRecord reply;
        if (NavDialogGetUserAction(dialog) == kNavUserActionOpen && NavDialogGetReply(dialog, &reply) == noErr) {
            EXPECT_TRUE(reply.validRecord);
            long count = 0;
            AECountItems(&reply.selection, &count);
            for (long i = 1; i <= count; ++i) {
                FSRef ref;
                AEGetNthPtr(&reply.selection, i, typeFSRef, nullptr, nullptr, &ref, sizeof ref, nullptr);
                UInt8 path[1024];
                FSRefMakePath(&ref, path, sizeof path);
                names.push_back(fs::path(reinterpret_cast<char*>(path)).filename().string());
            }
            NavDisposeReply(&reply);
        } else {
            EXPECT_EQ(NavDialogGetReply(dialog, &reply), kNavWrongDialogStateErr);
        }
        NavDialogDispose(dialog);
        EXPECT_EQ(FrontWindow(), nullptr);
        return names;
    }

    grixtest::ScratchDir mScratch;
    int mFiltered = 0;
};

} // namespace

// The list reads: Sub (a folder), a.csv, b.xls (notes.txt filtered out, .hidden.csv hidden).
TEST_F(OpenDialog, KeysChooseFilesAndEnterFolders)
{
    PostKey(kDownArrowCharCode); // Sub
    PostKey(kDownArrowCharCode); // a.csv
    PostKey(kReturnCharCode);
    EXPECT_EQ(Run(), std::vector<std::string>{"a.csv"});
    EXPECT_GE(mFiltered, 3);

    PostKey('b');
    PostKey(kEnterCharCode);
    EXPECT_EQ(Run(), std::vector<std::string>{"b.xls"});

    PostKey('s');               // the folder
    PostKey(kReturnCharCode);   // enters it
    PostKey(kDownArrowCharCode);
    PostKey(kReturnCharCode);
    EXPECT_EQ(Run(), std::vector<std::string>{"inner.csv"});

    // The next dialog starts where the last one was; Ctrl-Up goes back up.
    PostKey(kUpArrowCharCode, cmdKey);
    PostKey('a');
    PostKey(kReturnCharCode);
    EXPECT_EQ(Run(), std::vector<std::string>{"a.csv"});

    PostKey(kEscapeCharCode);
    EXPECT_TRUE(Run().empty());
    PostKey(kReturnCharCode); // nothing selected: Return does nothing, the script then runs out
    EXPECT_TRUE(Run().empty());
}

TEST_F(OpenDialog, ClicksSelectSeveralFilesAndDoubleClicksOpen)
{
    // The dialog's content is centred; rows start one pixel inside the list's frame.
    NavDialogCreationOptions options;
    NavGetDefaultDialogCreationOptions(&options);
    Rect available;
    GetAvailableWindowPositioningBounds(GetMainDevice(), &available);
    const SInt16 left = SInt16(available.left + (available.right - available.left - 480) / 2);
    const SInt16 top = SInt16(available.top + 22 + (available.bottom - available.top - 340) / 4);
    auto row = [&](int index) { return Point{SInt16(top + 45 + index * 18 + 9), SInt16(left + 100)}; };
    auto click = [](Point p, UInt16 modifiers) {
        Input in;
        in.kind = InputKind::kMouseDown;
        in.where = p;
        in.modifiers = modifiers;
        PostInput(in);
        in.kind = InputKind::kMouseUp;
        PostInput(in);
    };
    click(row(1), 0);
    click(row(2), shiftKey);
    PostKey(kReturnCharCode);
    EXPECT_EQ(Run(), (std::vector<std::string>{"a.csv", "b.xls"}));

    click(row(2), 0);
    click(row(2), 0); // a double click
    EXPECT_EQ(Run(), std::vector<std::string>{"b.xls"});

    click(row(1), 0);
    click(row(2), shiftKey); // one file only: the shift-click selects just b.xls
    PostKey(kReturnCharCode);
    EXPECT_EQ(Run(0), std::vector<std::string>{"b.xls"});
}
