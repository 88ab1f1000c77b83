// The page setup and print dialogs, driven by posted keys on a headless screen
// without printers (no CUPS programs on PATH): what the user accepts lands in
// the format and settings, what is cancelled or refused changes nothing.
#include "testing/Corpus.h"
#include "toolbox/bundles/CFString.h"
#include "toolbox/events/Events.h"
#include "toolbox/ui/Navigation.h"
#include "toolbox/ui/Windows.h"
#include "toolbox/ui/printing/PaperSizes.h"
#include "toolbox/ui/printing/Printing.h"
#include "toolbox/ui/tests/HeadlessScript.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using headless::PostKey;
using headless::PostText;

namespace {

class PrintDialogsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        headless::StartScreen();
        const char* path = std::getenv("PATH");
        mSavedPath = path ? path : "";
        setenv("PATH", (mScratch.Path() / "no-cups").c_str(), 1);
        grix::ui::SetNavigationFolder(mScratch.Path().string());
        ASSERT_EQ(PMCreateSession(&mSession), noErr);
        ASSERT_EQ(PMCreatePageFormat(&mFormat), noErr);
        ASSERT_EQ(PMCreatePrintSettings(&mSettings), noErr);
        CFStringRef name = CFStringCreateWithCString(nullptr, "Ledger", kCFStringEncodingUTF8);
        PMPrintSettingsSetJobName(mSettings, name);
        CFRelease(name);
    }
    void TearDown() override
    {
        for (PMObject object : {PMObject(mSettings), PMObject(mFormat), PMObject(mSession)})
            if (object)
                PMRelease(object);
        setenv("PATH", mSavedPath.c_str(), 1);
        headless::EndScreen();
    }

    bool PageSetup()
    {
        Boolean accepted = true;
        EXPECT_EQ(PMSessionPageSetupDialog(mSession, mFormat, &accepted), noErr);
        EXPECT_EQ(FrontWindow(), nullptr);
        EXPECT_EQ(PMSessionError(mSession), accepted ? noErr : kPMCancel);
        return accepted;
    }
    bool Print()
    {
        Boolean accepted = true;
        EXPECT_EQ(PMSessionPrintDialog(mSession, mSettings, mFormat, &accepted), noErr);
        EXPECT_EQ(FrontWindow(), nullptr);
        return accepted;
    }

    grixtest::ScratchDir mScratch;
    std::string mSavedPath;
    PMPrintSession mSession = nullptr;
    PMPageFormat mFormat = nullptr;
    PMPrintSettings mSettings = nullptr;
};

TEST_F(PrintDialogsTest, PageSetupTakesScaleAndOrientationOrNothing)
{
    // The scale field starts selected; Tab runs Cancel, OK, the paper, Portrait, Landscape.
    PostText("50");
    for (int i = 0; i < 5; ++i)
        PostKey(kTabCharCode);
    PostKey(' ');
    PostKey(kReturnCharCode);
    EXPECT_TRUE(PageSetup());
    double scale = 0;
    PMOrientation orientation = 0;
    PMGetScale(mFormat, &scale);
    PMGetOrientation(mFormat, &orientation);
    EXPECT_EQ(scale, 50);
    EXPECT_EQ(orientation, kPMLandscape);

    // Escape keeps the format as it was.
    PostText("75");
    PostKey(kEscapeCharCode);
    EXPECT_FALSE(PageSetup());
    PMGetScale(mFormat, &scale);
    EXPECT_EQ(scale, 50);

    // A scale out of range is refused with an alert that says the range, which takes the keys that
    // follow (a scale typed over the field would be taken); the dialog stays (the script then runs
    // out: cancelled).
    for (const char* typed : {"5", "401", "1000", "1x", ""}) {
        SCOPED_TRACE(typed);
        if (*typed)
            PostText(typed);
        else
            PostKey(kBackspaceCharCode);
        PostKey(kReturnCharCode);
        PostText("60");
        PostKey(kReturnCharCode);
        EXPECT_FALSE(PageSetup());
        PMGetScale(mFormat, &scale);
        EXPECT_EQ(scale, 50);
    }
    // Once the alert is answered the field is selected: a scale typed over it is taken.
    PostText("1000");
    PostKey(kReturnCharCode);
    PostKey(kReturnCharCode);
    PostText("60");
    PostKey(kReturnCharCode);
    EXPECT_TRUE(PageSetup());
    PMGetScale(mFormat, &scale);
    EXPECT_EQ(scale, 60);
}

// The scale field takes digits alone: anything else typed or pasted into it goes at once (with a
// beep), so what is left is the number the digits make.
TEST_F(PrintDialogsTest, PageSetupScaleTakesDigitsAlone)
{
    struct Case {
        const char* typed;
        double scale;
    };
    const Case cases[] = {{"5x0", 50}, {"1,5%0", 150}, {"\xC3\xA9" "80", 80}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        PostText(c.typed);
        PostKey(kReturnCharCode);
        EXPECT_TRUE(PageSetup());
        double scale = 0;
        PMGetScale(mFormat, &scale);
        EXPECT_EQ(scale, c.scale);
    }
}

// Every control answers the keys, in the order the dialog reads: Shift-Tab from the scale field
// goes back through the orientation to the paper, whose menu Down opens; an arrow turns the
// orientation over; Tab from the scale field reaches Cancel first, then OK.
TEST_F(PrintDialogsTest, PageSetupAnswersTheKeysAlone)
{
    const std::vector<grix::printing::Paper>& papers = grix::printing::KnownPapers();
    ASSERT_GE(papers.size(), 2u);
    CFStringRef first = CFStringCreateWithCString(nullptr, papers[0].keyword, kCFStringEncodingUTF8);
    PMSetPaperKeyword(mFormat, first);
    CFRelease(first);
    for (int i = 0; i < 3; ++i)
        PostKey(kTabCharCode, shiftKey);
    PostKey(kDownArrowCharCode); // the menu opens on the paper chosen
    PostKey(kDownArrowCharCode);
    PostKey(kReturnCharCode);    // the next paper
    PostKey(kTabCharCode);       // Portrait, which is on
    PostKey(kRightArrowCharCode); // Landscape
    PostKey(kReturnCharCode);
    EXPECT_TRUE(PageSetup());
    CFStringRef keyword = nullptr;
    ASSERT_EQ(PMGetPaperKeyword(mFormat, &keyword), noErr);
    EXPECT_STREQ(CFStringUTF8(keyword), papers[1].keyword);
    CFRelease(keyword);
    PMOrientation orientation = 0;
    PMGetOrientation(mFormat, &orientation);
    EXPECT_EQ(orientation, kPMLandscape);

    // Up from Landscape turns Portrait on again.
    PostKey(kTabCharCode, shiftKey);
    PostKey(kUpArrowCharCode);
    PostKey(kReturnCharCode);
    EXPECT_TRUE(PageSetup());
    PMGetOrientation(mFormat, &orientation);
    EXPECT_EQ(orientation, kPMPortrait);

    PostKey(kTabCharCode); // Cancel comes before OK
    PostKey(' ');
    EXPECT_FALSE(PageSetup());
}

TEST_F(PrintDialogsTest, WithoutPrintersThePrintDialogSavesAPDFOfTheChosenPages)
{
    ASSERT_EQ(PMSetPageRange(mSettings, 1, 5), noErr);
    // Save as PDF is the only destination; the From field starts selected. Typing chooses the
    // range; Return asks for the file, whose name is the job's, and Return there saves.
    PostText("2");
    PostKey(kTabCharCode);
    PostText("3");
    PostKey(kReturnCharCode);
    PostKey(kReturnCharCode);
    ASSERT_TRUE(Print());
    UInt32 first = 0, last = 0;
    PMGetFirstPage(mSettings, &first);
    PMGetLastPage(mSettings, &last);
    EXPECT_EQ(first, 2u);
    EXPECT_EQ(last, 3u);
    PMDestinationType type = 0;
    PMSessionGetDestinationType(mSession, mSettings, &type);
    EXPECT_EQ(type, kPMDestinationFile);
    CFURLRef url = nullptr;
    ASSERT_EQ(PMSessionCopyDestinationLocation(mSession, mSettings, &url), noErr);
    ASSERT_NE(url, nullptr);
    EXPECT_EQ(fs::path(CFURLPath(url)), mScratch.Path() / "Ledger.pdf");
    CFRelease(url);

    // Pages outside the document, or backwards, are refused; nothing changes.
    for (const char* range : {"0\t3", "6\t", "4\t2"}) {
        SCOPED_TRACE(range);
        PostText(std::string(range).substr(0, 1).c_str());
        PostKey(kTabCharCode);
        if (std::string(range).size() > 2)
            PostText(std::string(range).substr(2).c_str());
        PostKey(kReturnCharCode);
        EXPECT_FALSE(Print());
        PMGetFirstPage(mSettings, &first);
        EXPECT_EQ(first, 2u);
    }

    // Without a job name the file is named after the front document, its extension replaced.
    PMPrintSettings unnamed = nullptr;
    ASSERT_EQ(PMCreatePrintSettings(&unnamed), noErr);
    WindowRef document = nullptr;
    const Rect content{100, 100, 300, 400};
    ASSERT_EQ(CreateNewWindow(kDocumentWindowClass, kWindowStandardDocumentAttributes, &content, &document), noErr);
    SetWindowTitleWithCFString(document, CFSTR("Budget.xlsx"));
    ShowWindow(document);
    PostKey(kReturnCharCode);
    PostKey(kReturnCharCode);
    Boolean accepted = false;
    EXPECT_EQ(PMSessionPrintDialog(mSession, unnamed, mFormat, &accepted), noErr);
    EXPECT_TRUE(accepted);
    ASSERT_EQ(PMSessionCopyDestinationLocation(mSession, unnamed, &url), noErr);
    ASSERT_NE(url, nullptr);
    EXPECT_EQ(fs::path(CFURLPath(url)), mScratch.Path() / "Budget.pdf");
    CFRelease(url);
    DisposeWindow(document);
    PMRelease(PMObject(unnamed));

    // Cancelling the file keeps the print dialog open; Escape then cancels it.
    PostKey(kReturnCharCode);
    PostKey(kEscapeCharCode);
    PostKey(kEscapeCharCode);
    EXPECT_FALSE(Print());
    EXPECT_EQ(PMSessionError(mSession), kPMCancel);
}

TEST_F(PrintDialogsTest, TheFirstPDFIsSavedAmongTheUsersDocuments)
{
    // The PDF's Save dialog starts in the document's folder while the application names one (as its
    // Save As does). Else, until an Open or Save dialog has been in a folder, in the documents folder
    // the desktop names, else ~/Documents, else the home folder; afterwards in the last folder, as
    // every dialog does.
    const fs::path home = mScratch.Path() / "home";
    const fs::path config = mScratch.Path() / "config";
    const std::string savedHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    const char* savedConfig = std::getenv("XDG_CONFIG_HOME");
    const std::string configBefore = savedConfig ? savedConfig : "";
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    const fs::path books = mScratch.Path() / "books";
    fs::create_directories(books);
    struct Case {
        const char* what;
        const char* userDirs; // null: no user-dirs.dirs
        const char* made;     // the folder made in the home folder
        bool used;            // a dialog was in the scratch folder before
        fs::path beside;      // the folder a StSaveFolder names (a document's), if any
        fs::path folder;
    };
    const Case cases[] = {
        {"the desktop's documents folder", "XDG_DESKTOP_DIR=\"$HOME/Desk\"\n  XDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n",
            "Papers", false, {}, home / "Papers"},
        {"its name quoted with escapes", "XDG_DOCUMENTS_DIR=\"$HOME/My \\\"Papers\\\"\"\n", "My \"Papers\"", false,
            {}, home / "My \"Papers\""},
        {"without user-dirs.dirs: ~/Documents", nullptr, "Documents", false, {}, home / "Documents"},
        {"the documents folder missing: the home folder", "XDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n", "Documents", false,
            {}, home},
        {"a folder used already", "XDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n", "Papers", true, {}, mScratch.Path()},
        {"the document's folder, before any other", nullptr, "Documents", false, books, books},
        {"the document's folder, after another was used", nullptr, "Documents", true, books, books},
        {"the document's folder gone: as without", nullptr, "Documents", false, books / "gone", home / "Documents"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(home);
        fs::remove_all(config);
        fs::create_directories(home / c.made);
        fs::create_directories(config);
        if (c.userDirs)
            std::ofstream(config / "user-dirs.dirs") << c.userDirs;
        grix::ui::SetNavigationFolder(c.used ? mScratch.Path().string() : std::string());
        const grix::ui::StSaveFolder beside(c.beside.string());
        PostKey(kReturnCharCode);
        PostKey(kReturnCharCode);
        ASSERT_TRUE(Print());
        CFURLRef url = nullptr;
        ASSERT_EQ(PMSessionCopyDestinationLocation(mSession, mSettings, &url), noErr);
        ASSERT_NE(url, nullptr);
        EXPECT_EQ(fs::path(CFURLPath(url)), c.folder / "Ledger.pdf");
        CFRelease(url);
    }
    setenv("HOME", savedHome.c_str(), 1);
    if (savedConfig)
        setenv("XDG_CONFIG_HOME", configBefore.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
}

} // namespace
