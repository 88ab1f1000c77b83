// The Open and Save dialogs driven by posted keys and clicks over a scratch folder.
#include "testing/Corpus.h"
#include "toolbox/bundles/CFBase.h"
#include "toolbox/bundles/CFString.h"
#include "toolbox/display/Display.h"
#include "toolbox/events/Events.h"
#include "toolbox/files/Files.h"
#include "toolbox/quickdraw/QDPort.h"
#include "toolbox/quickdraw/QDRect.h"
#include "toolbox/memory/MacMemory.h"
#include "toolbox/resources/Resources.h"
#include "toolbox/ui/Dialogs.h"
#include "toolbox/ui/NavFolderList.h"
#include "toolbox/ui/Navigation.h"

#include "toolbox/ui/tests/HeadlessScript.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

using namespace grix::display;
namespace fs = std::filesystem;

namespace {

using headless::PostKey;
using headless::PostText;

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
        headless::StartScreen();
        for (const char* name : {"b.xls", "a.csv", "notes.txt", ".hidden.csv"})
            std::ofstream(mScratch.Path() / name) << "x";
        fs::create_directory(mScratch.Path() / "Sub");
        std::ofstream(mScratch.Path() / "Sub" / "inner.csv") << "y";
        grix::ui::SetNavigationFolder(mScratch.Path().string());
    }
    void TearDown() override { headless::EndScreen(); }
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

// The list reads: Sub (a folder), a.csv, b.xls, notes.txt (greyed: the filter refuses it);
// .hidden.csv is hidden.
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

namespace {

// A folder of many files for the list's keys, typing and wheel: the filter takes workbooks and
// text (.csv, .xls, .xlsx), so the pictures, PDFs and logs are greyed.
class OpenDialogList : public OpenDialog {
protected:
    void SetUp() override
    {
        OpenDialog::SetUp();
        for (const char* name : {"disguised.xls", "wg-1.png", "wide.csv", "wide.xlsx", "Wider.pdf", "run.log"})
            std::ofstream(mScratch.Path() / name) << "x";
        for (int i = 0; i < 30; ++i)
            std::ofstream(mScratch.Path() / ("z" + std::to_string(100 + i) + ".csv")) << "x";
        std::ofstream(mScratch.Path() / "\xD0\x9E\xD1\x82\xD1\x87\xD1\x91\xD1\x82.csv") << "x";
    }
    static Boolean Workbooks(AEDesc* item, void*, void*, NavFilterModes)
    {
        FSRef ref;
        UInt8 path[1024];
        if (AEGetDescData(item, &ref, sizeof ref) != noErr || FSRefMakePath(&ref, path, sizeof path) != noErr)
            return false;
        const std::string extension = fs::path(reinterpret_cast<char*>(path)).extension().string();
        return extension == ".csv" || extension == ".xls" || extension == ".xlsx";
    }
    // Runs the dialog; the file chosen, or "" when none.
    std::string Chosen()
    {
        NavDialogCreationOptions options;
        NavGetDefaultDialogCreationOptions(&options);
        options.optionFlags = 0;
        NavDialogRef dialog = nullptr;
        EXPECT_EQ(NavCreateGetFileDialog(&options, nullptr, nullptr, nullptr, Workbooks, nullptr, &dialog), noErr);
        EXPECT_EQ(NavDialogRun(dialog), noErr);
        std::string name;
        NavReplyRecord reply;
        if (NavDialogGetUserAction(dialog) == kNavUserActionOpen && NavDialogGetReply(dialog, &reply) == noErr) {
            FSRef ref;
            UInt8 path[1024];
            AEGetNthPtr(&reply.selection, 1, typeFSRef, nullptr, nullptr, &ref, sizeof ref, nullptr);
            FSRefMakePath(&ref, path, sizeof path);
            name = fs::path(reinterpret_cast<char*>(path)).filename().string();
            NavDisposeReply(&reply);
        }
        NavDialogDispose(dialog);
        return name;
    }
    // Typed text as the keys of a person at the given time (ticks).
    static void Type(const std::string& text, UInt32 when)
    {
        for (char c : text) {
            Input in;
            in.kind = InputKind::kKeyDown;
            in.charCode = UInt8(c);
            in.when = when++;
            PostInput(in);
        }
    }
    // The dialog's place, as every Open dialog is placed.
    static Rect Place() { return grix::ui::DesktopPlace(480, 340, 4); }
    // The screen point of the list's visible row (rows start one pixel inside the frame at 44).
    static Point Row(int visibleRow)
    {
        const Rect place = Place();
        return Point{SInt16(place.top + 45 + visibleRow * 18 + 9), SInt16(place.left + 100)};
    }
};

} // namespace

// List order: Sub, a.csv, b.xls, disguised.xls, notes.txt, run.log, wg-1.png, wide.csv, wide.xlsx,
// Wider.pdf, z100.csv ... z129.csv, Отчёт.csv; twelve rows show.
TEST_F(OpenDialogList, TypingSelectsTheFirstNameThatBeginsWithWhatWasTyped)
{
    Type("wide", 1000);
    PostKey(kReturnCharCode);
    EXPECT_EQ(Chosen(), "wide.csv");

    Type("WIDE.X", 2000); // case aside
    PostKey(kReturnCharCode);
    EXPECT_EQ(Chosen(), "wide.xlsx");

    // After a pause what is typed starts a new name.
    Type("wide", 3000);
    Type("d", 3000 + 4 + grix::ui::FolderList::kTypingPause);
    PostKey(kReturnCharCode);
    EXPECT_EQ(Chosen(), "disguised.xls");

    // Text in any script, as the keyboard types it; case aside.
    PostText("\xD0\xBE\xD1\x82"); // "от"
    PostKey(kReturnCharCode);
    EXPECT_EQ(Chosen(), "\xD0\x9E\xD1\x82\xD1\x87\xD1\x91\xD1\x82.csv");

    // A greyed file is never chosen: "run" selects nothing, so Return does nothing.
    Type("run", 5000);
    PostKey(kReturnCharCode);
    EXPECT_EQ(Chosen(), "");
}

TEST_F(OpenDialogList, HomeAndEndGoToTheFirstAndLastItems)
{
    PostKey(kEndCharCode);
    PostKey(kReturnCharCode);
    EXPECT_EQ(Chosen(), "\xD0\x9E\xD1\x82\xD1\x87\xD1\x91\xD1\x82.csv");

    PostKey(kEndCharCode);
    PostKey(kHomeCharCode);      // the folder
    PostKey(kDownArrowCharCode); // the first file
    PostKey(kReturnCharCode);
    EXPECT_EQ(Chosen(), "a.csv");
}

TEST_F(OpenDialogList, TheWheelScrollsTheList)
{
    // Two steps toward the user show the rows six further down at the top.
    Input wheel;
    wheel.kind = InputKind::kWheel;
    wheel.where = Row(3);
    wheel.wheelDelta = -2;
    PostInput(wheel);
    headless::PostClick(Row(4));
    PostKey(kReturnCharCode);
    EXPECT_EQ(Chosen(), "z100.csv");

    // Away from the user they come back; beyond the top the list stops.
    PostInput(wheel);
    wheel.wheelDelta = 5;
    PostInput(wheel);
    headless::PostClick(Row(1));
    PostKey(kReturnCharCode);
    EXPECT_EQ(Chosen(), "a.csv");
}

TEST_F(OpenDialogList, FilesTheFilterRefusesAreListedGreyed)
{
    // The picture is there (its row is taken) but a click on it selects nothing.
    headless::PostClick(Row(6)); // wg-1.png
    PostKey(kReturnCharCode);
    EXPECT_EQ(Chosen(), "");
    headless::PostClick(Row(7)); // wide.csv
    PostKey(kReturnCharCode);
    EXPECT_EQ(Chosen(), "wide.csv");
}

// A name chosen by typing is chosen as a click chooses it: Open is enabled and a click on it
// opens, whether the keys came as key-downs or as text (as a desktop keyboard types).
TEST_F(OpenDialogList, TypingEnablesOpenAsAClickDoes)
{
    const Rect place = Place();
    const Point open{SInt16(place.top + 304), SInt16(place.left + 416)};
    PostText("wide.x");
    headless::PostClick(open);
    EXPECT_EQ(Chosen(), "wide.xlsx");

    Type("b", 1000);
    headless::PostClick(open);
    EXPECT_EQ(Chosen(), "b.xls");

    // With nothing chosen Open stays disabled: the click does nothing and the script runs out.
    Type("run", 2000);
    headless::PostClick(open);
    EXPECT_EQ(Chosen(), "");
}

// What was typed in one folder is not the start of a name in the next, however soon the
// typing goes on.
TEST_F(OpenDialogList, TypingStartsAfreshInTheFolderEntered)
{
    Type("s", 1000);
    PostKey(kReturnCharCode); // enters Sub
    Type("i", 1002);
    PostKey(kReturnCharCode);
    EXPECT_EQ(Chosen(), "inner.csv");

    // Going up (Ctrl-Up) starts afresh too: "w" within the pause after "i".
    Type("i", 3000);
    PostKey(kUpArrowCharCode, cmdKey);
    Type("w", 3002);
    PostKey(kReturnCharCode);
    EXPECT_EQ(Chosen(), "wide.csv");
}

// ---------------------------------------------------------------- the Save dialog

namespace {

// What a client's callback saw and did.
struct SaveClient {
    bool addPopup = false;        // Start adds the custom list and fills its pop-up
    bool clickPopup = false;      // then a press on the pop-up chooses the item above
    Handle items = nullptr;       // the custom list
    std::vector<std::string> badNames; // tried through the name field at the first idle event
    std::vector<bool> refused;    // per bad name: an alert took the Return posted for it
    std::vector<Rect> proposals;  // the custom rects the dialog proposed
    ControlRef popup = nullptr;
    DialogItemIndex popupItem = 0;
    SInt16 hitItem = 0;           // the custom item reported hit
    SInt32 finalValue = 0;        // the pop-up's value at Terminate
    bool idled = false;
};

void SaveCallback(NavEventCallbackMessage selector, NavCBRecPtr parms, void* data)
{
    auto& client = *static_cast<SaveClient*>(data);
    switch (selector) {
    case kNavCBCustomize: {
        Rect& r = parms->customRect;
        client.proposals.push_back(r);
        if (client.addPopup && r.right == 0 && r.bottom == 0) {
            r.right = SInt16(r.left + 240);
            r.bottom = SInt16(r.top + 30);
        }
        break;
    }
    case kNavCBStart: {
        if (!client.addPopup)
            break;
        ASSERT_EQ(NavCustomControl(parms->context, kNavCtlAddControlList, client.items), noErr);
        UInt16 first = 0;
        ASSERT_EQ(NavCustomControl(parms->context, kNavCtlGetFirstControlID, &first), noErr);
        client.popupItem = DialogItemIndex(first + 1);
        ASSERT_EQ(GetDialogItemAsControl(GetDialogFromWindow(parms->window), client.popupItem, &client.popup), noErr);
        MenuRef menu = GetControlPopupMenuHandle(client.popup);
        ASSERT_NE(menu, nullptr);
        for (const char* name : {"\x03" "CSV", "\x09" "Tab (;-)", "\x03" "RTF"}) {
            InsertMenuItem(menu, reinterpret_cast<const unsigned char*>("\x01x"), CountMenuItems(menu));
            SetMenuItemText(menu, CountMenuItems(menu), reinterpret_cast<const unsigned char*>(name));
        }
        SetControlValue(client.popup, 3);
        if (client.clickPopup) {
            // The menu opens with item 3 over the button: one item up is item 2.
            Rect bounds;
            GetControlBounds(client.popup, &bounds);
            Point at{SInt16((bounds.top + bounds.bottom) / 2), SInt16(bounds.left + 80)}; // past the title
            SetPortWindowPort(parms->window);
            LocalToGlobal(&at);
            for (auto [kind, dv] : {std::pair{InputKind::kMouseDown, 0}, std::pair{InputKind::kMouseMove, -20},
                                    std::pair{InputKind::kMouseUp, -20}}) {
                Input in;
                in.kind = kind;
                in.where = Point{SInt16(at.v + dv), at.h};
                PostInput(in);
            }
            PostKey(kReturnCharCode);
        }
        break;
    }
    case kNavCBEvent:
        if (parms->eventData.itemHit)
            client.hitItem = parms->eventData.itemHit;
        if (parms->eventData.eventDataParms.event && parms->eventData.eventDataParms.event->what == nullEvent
            && !client.idled) {
            client.idled = true;
            // Each refused name shows an alert, which takes the Return posted for it.
            for (const std::string& name : client.badNames) {
                CFStringRef text = CFStringCreateWithCString(nullptr, name.c_str(), kCFStringEncodingUTF8);
                NavDialogSetSaveFileName(parms->context, text);
                CFRelease(text);
                PostKey(kReturnCharCode);
                NavCustomControl(parms->context, kNavCtlAccept, nullptr);
                client.refused.push_back(grix::display::PendingInput().empty());
                grix::display::PendingInput().clear();
            }
            // Greek has no Mac Roman form, and is saved as it is typed.
            if (!client.badNames.empty()) {
                PostText("\xCE\xB1\xCE\xB2.csv");
                PostKey(kReturnCharCode);
            }
        }
        break;
    case kNavCBTerminate:
        if (client.popup)
            client.finalValue = GetControl32BitValue(client.popup);
        break;
    default: break;
    }
}

class SaveDialog : public OpenDialog {
protected:
    // Runs NavPutFile with the default name; the chosen file's name, or "" when cancelled.
    std::string Put(const char* name, NavEventUPP callback = nullptr, void* client = nullptr, OSErr expected = noErr)
    {
        NavDialogOptions options;
        NavGetDefaultDialogOptions(&options);
        options.dialogOptionFlags |= kNavNoTypePopup | kNavDontUseCustomFrame;
        options.savedFileName[0] = UInt8(std::strlen(name));
        std::memcpy(options.savedFileName + 1, name, options.savedFileName[0]);
        NavReplyRecord reply;
        EXPECT_EQ(NavPutFile(nullptr, &reply, &options, callback, 'TEXT', 'GRIX', client), expected);
        EXPECT_EQ(FrontWindow(), nullptr);
        replacing = reply.replacing;
        if (!reply.validRecord) {
            EXPECT_EQ(reply.selection.descriptorType, typeNull);
            return std::string();
        }
        FSSpec spec;
        EXPECT_EQ(AEGetNthPtr(&reply.selection, 1, typeFSS, nullptr, nullptr, &spec, sizeof spec, nullptr), noErr);
        savedName = reply.saveFileName ? CFStringUTF8(reply.saveFileName) : "";
        NavDisposeReply(&reply);
        // The FSSpec names the file in the folder the dialog was in: it can be made.
        FSpDelete(&spec);
        EXPECT_EQ(FSpCreate(&spec, 'GRIX', 'TEXT', 0), noErr);
        FSRef made;
        UInt8 path[1024];
        EXPECT_EQ(FSpMakeFSRef(&spec, &made), noErr);
        FSRefMakePath(&made, path, sizeof path);
        const fs::path file(reinterpret_cast<char*>(path));
        EXPECT_EQ(file.parent_path(), folder.empty() ? fs::path(mScratch.Path()) : fs::path(mScratch.Path()) / folder);
        return file.filename().string();
    }

    std::string folder; // below the scratch folder
    bool replacing = false;
    std::string savedName; // the reply's name
};

} // namespace

TEST_F(SaveDialog, ATypedNameAndReturnSaveEscapeCancels)
{
    // The name is chosen without its extension: typing replaces "Book".
    PostText("Ledger");
    PostKey(kReturnCharCode);
    EXPECT_EQ(Put("Book.xls"), "Ledger.xls");
    EXPECT_FALSE(replacing);

    PostText("x");
    PostKey(kEscapeCharCode);
    EXPECT_EQ(Put("Book.xls", nullptr, nullptr, userCanceledErr), "");

    // The dialog starts where the last one was; Ctrl-Up climbs to the folder above.
    grix::ui::SetNavigationFolder((mScratch.Path() / "Sub").string());
    folder = "Sub";
    PostKey(kReturnCharCode);
    EXPECT_EQ(Put("Inner.csv"), "Inner.csv");
    folder = "";
    PostKey(kUpArrowCharCode, cmdKey);
    PostKey(kReturnCharCode);
    EXPECT_EQ(Put("Outer.csv"), "Outer.csv");
}

// Without a client there is no custom area, and the dialog keeps its full height: its Save
// button is below the folder list, where a click finds it.
TEST_F(SaveDialog, WithoutAClientTheButtonsStayBelowTheList)
{
    // 480 by 306, placed as every Save dialog is; Save at (372, 266) to (460, 290) inside.
    const Rect place = grix::ui::DesktopPlace(480, 306, 4);
    headless::PostClick(Point{SInt16(place.top + 278), SInt16(place.left + 416)});
    EXPECT_EQ(Put("Book.csv"), "Book.csv");
}

TEST_F(SaveDialog, AnExistingNameIsReplacedOnlyWhenConfirmed)
{
    // Return saves; in the question Return is the safe Cancel, and the Save dialog stays.
    PostKey(kReturnCharCode);
    PostKey(kReturnCharCode);
    PostKey(kEscapeCharCode);
    EXPECT_EQ(Put("a.csv", nullptr, nullptr, userCanceledErr), "");
    // Tab reaches Replace; Space presses it.
    PostKey(kReturnCharCode);
    PostKey(kTabCharCode);
    PostKey(' ');
    EXPECT_EQ(Put("a.csv"), "a.csv");
    EXPECT_TRUE(replacing);
}

// The client hears the keys the name field took, and the file chosen before the dialog takes it:
// it may keep the dialog open, and with kNavDontConfirmReplacement it asks about an existing file
// itself.
TEST_F(SaveDialog, TheClientHearsTheNameAndTheChoiceAndMayRefuseIt)
{
    struct Client {
        std::vector<std::string> accepted; // the names of the files chosen
        int keys = 0;
        bool refuseFirst = true;
    } client;
    const auto callback = [](NavEventCallbackMessage selector, NavCBRecPtr parms, void* data) {
        auto& c = *static_cast<Client*>(data);
        if (selector == kNavCBEvent && parms->eventData.eventDataParms.event
            && parms->eventData.eventDataParms.event->what == keyDown)
            ++c.keys;
        if (selector != kNavCBAccept)
            return;
        EXPECT_EQ(parms->userAction, kNavUserActionSaveAs);
        const auto* file = static_cast<const FSSpec*>(parms->eventData.eventDataParms.param);
        c.accepted.emplace_back(reinterpret_cast<const char*>(file->name + 1), file->name[0]);
        if (std::exchange(c.refuseFirst, false))
            parms->userAction = kNavUserActionNone;
    };
    // Refused once: the dialog stays, and the second Return saves over a.csv without a question.
    PostText("a");
    PostKey(kReturnCharCode);
    PostKey(kReturnCharCode);
    NavDialogOptions options;
    NavGetDefaultDialogOptions(&options);
    options.dialogOptionFlags |= kNavDontConfirmReplacement;
    std::memcpy(options.savedFileName, "\x05" "b.csv", 6);
    NavReplyRecord reply;
    ASSERT_EQ(NavPutFile(nullptr, &reply, &options, callback, 'TEXT', 'GRIX', &client), noErr);
    EXPECT_TRUE(reply.validRecord);
    EXPECT_TRUE(reply.replacing);
    NavDisposeReply(&reply);
    EXPECT_EQ(client.accepted, (std::vector<std::string>{"a.csv", "a.csv"}));
    EXPECT_GE(client.keys, 1) << "the typed name was heard";
    EXPECT_TRUE(grix::display::PendingInput().empty());

    // The question's texts for a file and for a folder.
    const grix::ui::ReplaceQuestion file = grix::ui::ReplaceQuestionFor((mScratch.Path() / "a.csv").string());
    EXPECT_EQ(file.message, "\xE2\x80\x9C" "a.csv\xE2\x80\x9D already exists. Do you want to replace it?");
    EXPECT_EQ(file.explanation.rfind("A file with the same name already exists in \xE2\x80\x9C", 0), 0u);
    EXPECT_NE(file.explanation.find("its current contents"), std::string::npos);
    const grix::ui::ReplaceQuestion folder = grix::ui::ReplaceQuestionFor((mScratch.Path() / "Sub").string());
    EXPECT_EQ(folder.message, "\xE2\x80\x9CSub\xE2\x80\x9D already exists. Do you want to replace it?");
    EXPECT_EQ(folder.explanation.rfind("A folder with the same name", 0), 0u);
    EXPECT_NE(folder.explanation.find("everything in it"), std::string::npos);
}

TEST_F(SaveDialog, NamesThatCannotBeMadeAreRefusedWithAMessage)
{
    SaveClient client;
    client.badNames = {"", "none/b.csv", "._Book", "..", "line\nbreak", std::string(256, 'x'),
                       std::string(86, '\0') + "x", "Sub"};
    // 86 CJK characters: 258 bytes, more than a name holds.
    std::string wide;
    for (int i = 0; i < 86; ++i)
        wide += "\xE5\xA0\xB1";
    client.badNames[6] = wide;
    EXPECT_EQ(Put("Book", SaveCallback, &client), "\xCE\xB1\xCE\xB2.csv");
    EXPECT_EQ(client.refused, std::vector<bool>(client.badNames.size(), true));
}

// A name in any script goes from the proposal to the disk whole (the reply's FSSpec makes it).
TEST_F(SaveDialog, NamesBeyondMacRomanAreSavedAsTheyAre)
{
    const std::string names[] = {
        "\xD0\x93\xD0\xBE\xD0\xB4\xD0\xBE\xD0\xB2\xD0\xBE\xD0\xB9 \xD0\xBE\xD1\x82\xD1\x87\xD1\x91\xD1\x82"
        " 2024 \xE2\x80\x94 \xE5\xA0\xB1\xE8\xA1\xA8.xls",
        "Re\xCC\x81sume\xCC\x81.txt", // combining accents
        "Budget \xF0\x9F\x93\x8A.xml",  // an emoji
        std::string(200, 'l') + ".rtf",  // longer than a Mac name
    };
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        grix::ui::SetNextSaveFileName(name);
        PostKey(kReturnCharCode);
        EXPECT_EQ(Put("Book.xls"), name);
        EXPECT_EQ(savedName, name);
    }
    // Typed into the field, the name stays as typed too.
    PostText("\xE6\x97\xA5\xE6\x9C\xAC");
    PostKey(kReturnCharCode);
    EXPECT_EQ(Put("Book.xls"), "\xE6\x97\xA5\xE6\x9C\xAC.xls");
}

// A typed name with '/' is a path: from the dialog's folder, from the root, or from home.
TEST_F(SaveDialog, ATypedPathSavesInItsFolder)
{
    folder = "Sub";
    PostText("Sub/deep"); // over the selected "Book"
    PostKey(kReturnCharCode);
    EXPECT_EQ(Put("Book.xls"), "deep.xls");

    grix::ui::SetNavigationFolder(mScratch.Path().string());
    grix::ui::SetNextSaveFileName((mScratch.Path() / "Sub" / "absolute.csv").string());
    PostKey(kReturnCharCode);
    EXPECT_EQ(Put("Book.xls"), "absolute.csv");

    const char* home = std::getenv("HOME");
    const std::string savedHome = home ? home : "";
    setenv("HOME", mScratch.Path().c_str(), 1);
    grix::ui::SetNextSaveFileName("~/Sub/home.csv");
    PostKey(kReturnCharCode);
    EXPECT_EQ(Put("Book.xls"), "home.csv");
    setenv("HOME", savedHome.c_str(), 1);

    // A path that ends with '/' goes into that folder; the name is typed there.
    grix::ui::SetNavigationFolder(mScratch.Path().string());
    grix::ui::SetNextSaveFileName("Sub/");
    PostKey(kReturnCharCode);
    PostText("there.csv");
    PostKey(kReturnCharCode);
    EXPECT_EQ(Put("Book.xls"), "there.csv");
}

TEST_F(SaveDialog, TheClientSizesItsAreaAndFillsItsPopUp)
{
    // The custom list: one pop-up ('CNTL' 128, menu 140) in the area's top left.
    FSRef folderRef, made;
    ASSERT_EQ(FSPathMakeRef(reinterpret_cast<const UInt8*>(mScratch.Path().c_str()), &folderRef, nullptr), noErr);
    const UniChar name[] = {'r', '.', 'r'};
    ASSERT_EQ(FSCreateResourceFile(&folderRef, 3, name, kFSCatInfoNone, nullptr, 0, nullptr, &made, nullptr), noErr);
    SInt16 refNum = -1;
    ASSERT_EQ(FSOpenResourceFile(&made, 0, nullptr, fsRdWrPerm, &refNum), noErr);
    // bounds, value 1, visible, max (title width 60), min (menu 140), procID 400, refCon, title.
    const std::vector<UInt8> cntl = {0, 4, 0, 0, 0, 26, 0, 230, 0, 1, 1, 0, 0, 60, 0, 140, 1, 144, 0, 0, 0, 0,
                                     7, 'F', 'o', 'r', 'm', 'a', 't', ':'};
    Handle h = nullptr;
    PtrToHand(cntl.data(), &h, long(cntl.size()));
    AddResource(h, 'CNTL', 128, reinterpret_cast<const unsigned char*>(""));
    const std::vector<UInt8> ditl = {0, 0, 0, 0, 0, 0, 0, 4, 0, 0, 0, 26, 0, 230, ctrlItem + resCtrl, 2, 0, 128};
    SaveClient client;
    client.addPopup = true;
    PtrToHand(ditl.data(), &client.items, long(ditl.size()));

    client.clickPopup = true;
    EXPECT_EQ(Put("Book.rtf", SaveCallback, &client), "Book.rtf");
    ASSERT_GE(client.proposals.size(), 2u);
    EXPECT_EQ(client.proposals[0].right, 0); // no size at first
    EXPECT_EQ(client.proposals.back().right - client.proposals.back().left, 240);
    EXPECT_EQ(client.proposals.back().bottom - client.proposals.back().top, 30);
    EXPECT_GT(client.popupItem, 1);
    EXPECT_EQ(client.hitItem, client.popupItem); // the click on the custom item was reported
    EXPECT_EQ(client.finalValue, 2);
    MenuRef gone = GetMenuHandle(140);
    EXPECT_EQ(gone, nullptr); // the pop-up's menu went with the dialog

    DisposeHandle(client.items);

    // A client that leaves the proposal as it is gets no area.
    client = SaveClient{};
    PostKey(kReturnCharCode);
    EXPECT_EQ(Put("Plain.csv", SaveCallback, &client), "Plain.csv");
    EXPECT_EQ(client.proposals.size(), 1u);
    CloseResFile(refNum);
}

namespace {

// The name field as the screen shows it, each time the dialog idles after the keys posted; then
// Home, End and Return, one after the other.
struct FieldWatcher {
    std::vector<std::vector<UInt32>> looks; // the field's pixels, row by row
    SInt16 width = 0;

    // The columns (from the field's left) where the text or the caret darkens the field.
    std::pair<int, int> InkSpan(size_t look) const
    {
        int left = width, right = -1;
        for (size_t i = 0; i < looks[look].size(); ++i) {
            if ((looks[look][i] & 0xFF) >= 0x80)
                continue;
            left = std::min(left, int(i % size_t(width)));
            right = std::max(right, int(i % size_t(width)));
        }
        return {left, right};
    }
};

void WatchField(NavEventCallbackMessage selector, NavCBRecPtr parms, void* data)
{
    auto& watcher = *static_cast<FieldWatcher*>(data);
    const EventRecord* event = parms->eventData.eventDataParms.event;
    if (selector != kNavCBEvent || !event || event->what != nullEvent || !PendingInput().empty())
        return;
    DialogItemType type = 0;
    Handle item = nullptr;
    Rect field;
    GetDialogItem(GetDialogFromWindow(parms->window), 3, &type, &item, &field);
    Rect content;
    GetWindowBounds(parms->window, kWindowContentRgn, &content);
    OffsetRect(&field, content.left, content.top);
    watcher.width = SInt16(field.right - field.left);
    std::vector<UInt32> pixels;
    for (SInt16 v = field.top; v < field.bottom; ++v)
        for (SInt16 h = field.left; h < field.right; ++h)
            pixels.push_back(TheScreen().PixelAt(h, v));
    watcher.looks.push_back(std::move(pixels));
    const UInt8 next[] = {kHomeCharCode, kEndCharCode, kReturnCharCode};
    if (watcher.looks.size() <= std::size(next))
        PostKey(next[watcher.looks.size() - 1]);
}

} // namespace

// The name field is one line that scrolls under the caret: a name wider than the field shows
// where it is being typed (not the last piece of it wrapped), Home shows its start, End its end,
// and the whole name is saved.
TEST_F(SaveDialog, ALongNameScrollsInItsFieldAsItIsTyped)
{
    const std::string letters = "Quarterly figures of the northern branch offices, revised in March";
    struct Case {
        const char* what;
        const char* proposed;
        std::string typed; // over the proposed name, less its extension
        const char* folder; // where it is saved, below the scratch folder
        std::string saved;
    };
    const Case cases[] = {
        {"a long name", "Book.xls", letters, "", letters + ".xls"},
        {"a long path", "Book", (mScratch.Path() / "Sub" / (letters + ".csv")).string(), "Sub", letters + ".csv"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        grix::ui::SetNavigationFolder(mScratch.Path().string());
        folder = c.folder;
        FieldWatcher watcher;
        PostText(c.typed.c_str());
        EXPECT_EQ(Put(c.proposed, WatchField, &watcher), c.saved);
        ASSERT_EQ(watcher.looks.size(), 3u);
        // Typed, Home, End: each time text from the field's left edge to its right one.
        for (size_t look = 0; look < 3; ++look) {
            const auto [left, right] = watcher.InkSpan(look);
            EXPECT_LE(left, 8) << look;
            EXPECT_GE(right, watcher.width - 12) << look;
        }
        EXPECT_NE(watcher.looks[1], watcher.looks[0]);
        EXPECT_NE(watcher.looks[2], watcher.looks[1]);
    }
}

// A dialog starts where the last one was, or in a folder set for it; with none, or where that
// folder is gone, in the user's home folder, never the working folder.
TEST_F(OpenDialog, WithoutAFolderItStartsAtHome)
{
    const fs::path home = mScratch.Path() / "Home", gone = mScratch.Path() / "Gone";
    fs::create_directory(home);
    std::ofstream(home / "home.csv") << "x";
    const char* savedHome = std::getenv("HOME");
    const std::string restore = savedHome ? savedHome : "";
    setenv("HOME", home.c_str(), 1);
    struct Case {
        const char* what;
        std::string folder; // set before the dialog
        std::string opened;
    };
    const Case cases[] = {
        {"a folder set", (mScratch.Path() / "Sub").string(), "inner.csv"},
        {"none", "", "home.csv"},
        {"a folder since removed", gone.string(), "home.csv"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::create_directory(gone);
        grix::ui::SetNavigationFolder(c.folder);
        fs::remove(gone);
        PostKey(kDownArrowCharCode); // the first file: each folder holds one
        PostKey(kReturnCharCode);
        EXPECT_EQ(Run(), std::vector<std::string>{c.opened});
    }
    setenv("HOME", restore.c_str(), 1);
}
