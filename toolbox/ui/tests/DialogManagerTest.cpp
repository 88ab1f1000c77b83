// Dialogs and alerts answered by posted keys and clicks on a headless screen.
#include "toolbox/display/Display.h"
#include "toolbox/display/HeadlessBackend.h"
#include "toolbox/events/Events.h"
#include "testing/Corpus.h"
#include "toolbox/bundles/CFBase.h"
#include "toolbox/bundles/CFString.h"
#include "toolbox/files/Files.h"
#include "toolbox/memory/MacMemory.h"
#include "toolbox/quickdraw/QDPattern.h"
#include "toolbox/quickdraw/QDPort.h"
#include "toolbox/quickdraw/QDRect.h"
#include "toolbox/quickdraw/QDShapes.h"
#include "toolbox/resources/Resources.h"
#include "toolbox/ui/Dialogs.h"
#include "toolbox/ui/Menus.h"
#include "toolbox/ui/Theme.h"

#include "toolbox/ui/tests/HeadlessScript.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

using namespace grix::display;
using grix::ui::Colour;
using grix::ui::ThemeColour;

namespace {

using headless::PostClick;
using headless::PostKey;
using headless::PostText;

const unsigned char* P(const char* text)
{
    static unsigned char buffers[4][256];
    static int next = 0;
    unsigned char* b = buffers[next++ % 4];
    const size_t n = std::strlen(text);
    b[0] = UInt8(n);
    std::memcpy(b + 1, text, n);
    return b;
}

// The centre of a dialog item on the screen.
Point ItemCentre(DialogRef dialog, DialogItemIndex item)
{
    Rect box;
    GetDialogItem(dialog, item, nullptr, nullptr, &box);
    Point p{SInt16((box.top + box.bottom) / 2), SInt16((box.left + box.right) / 2)};
    GrafPtr saved = nullptr;
    GetPort(&saved);
    SetPortWindowPort(GetDialogWindow(dialog));
    LocalToGlobal(&p);
    SetPort(saved);
    return p;
}

// Items for a 'DITL': {type, rect, text}.
struct ItemSpec {
    UInt8 type;
    Rect box;
    std::string text;
};

std::vector<UInt8> DITL(const std::vector<ItemSpec>& items)
{
    std::vector<UInt8> bytes;
    auto be16 = [&](SInt16 v) {
        bytes.push_back(UInt8(UInt16(v) >> 8));
        bytes.push_back(UInt8(v));
    };
    be16(SInt16(items.size() - 1));
    for (const ItemSpec& item : items) {
        bytes.insert(bytes.end(), 4, 0);
        be16(item.box.top);
        be16(item.box.left);
        be16(item.box.bottom);
        be16(item.box.right);
        bytes.push_back(item.type);
        bytes.push_back(UInt8(item.text.size()));
        bytes.insert(bytes.end(), item.text.begin(), item.text.end());
        if (item.text.size() & 1)
            bytes.push_back(0);
    }
    return bytes;
}

class DialogScript : public ::testing::Test {
protected:
    void SetUp() override
    {
        headless::StartScreen();
        grix::ui::ResetDialogs();
        ASSERT_EQ(FSPathMakeRef(reinterpret_cast<const UInt8*>(mScratch.Path().c_str()), &mFolder, nullptr), noErr);
        const UniChar name[] = {'d', '.', 'r'};
        FSRef made;
        ASSERT_EQ(FSCreateResourceFile(&mFolder, 3, name, kFSCatInfoNone, nullptr, 0, nullptr, &made, nullptr), noErr);
        ASSERT_EQ(FSOpenResourceFile(&made, 0, nullptr, fsRdWrPerm, &mRefNum), noErr);
    }
    void TearDown() override
    {
        CloseResFile(mRefNum);
        grix::ui::ResetDialogs();
        grix::ui::ResetWindows();
        grix::events::ResetEventState();
    }
    static void Add(ResType type, SInt16 id, const std::vector<UInt8>& bytes)
    {
        Handle h = nullptr;
        PtrToHand(bytes.data(), &h, long(bytes.size()));
        AddResource(h, type, id, P(""));
        ASSERT_EQ(ResError(), noErr);
    }
    void AddAlert(SInt16 id, UInt16 stages)
    {
        Add('DITL', id, DITL({{kButtonDialogItem, Rect{80, 220, 100, 300}, "OK"},
                              {kButtonDialogItem, Rect{80, 120, 100, 200}, "Cancel"},
                              {statText | itemDisable, Rect{20, 70, 60, 300}, "Could not open ^0."}}));
        Add('ALRT', id, {0, 40, 0, 40, 0, 120, 1, 64, UInt8(id >> 8), UInt8(id), UInt8(stages >> 8), UInt8(stages)});
    }

    grixtest::ScratchDir mScratch;
    FSRef mFolder;
    SInt16 mRefNum = -1;
};

// Filters that act once the dialog is up: they see it, then post what the user does.
struct Script {
    std::vector<Point> clicks;       // item centres are found through the dialog
    DialogItemIndex clickItem = 0;
    std::string seenText;
    DialogItemIndex textItem = 0;
    UInt8 key = 0;
    bool done = false;
};
Script gScript;

Boolean ScriptFilter(DialogRef dialog, EventRecord* event, DialogItemIndex*)
{
    if (gScript.done || event->what != nullEvent)
        return false;
    gScript.done = true;
    if (gScript.textItem) {
        Handle item = nullptr;
        GetDialogItem(dialog, gScript.textItem, nullptr, &item, nullptr);
        Str255 text;
        GetDialogItemText(item, text);
        gScript.seenText.assign(reinterpret_cast<char*>(text + 1), text[0]);
    }
    if (gScript.clickItem)
        PostClick(ItemCentre(dialog, gScript.clickItem));
    for (Point p : gScript.clicks)
        PostClick(p);
    if (gScript.key)
        PostKey(gScript.key);
    return false;
}

} // namespace

TEST_F(DialogScript, StandardAlertAnsweredByReturnEscapeAndClicks)
{
    AlertStdAlertParamRec params{};
    params.defaultText = kAlertDefaultOKText;
    params.cancelText = P("Cancel");
    struct Case {
        UInt8 key;
        UInt16 modifiers;
        DialogItemIndex expected;
    } cases[] = {
        {kReturnCharCode, 0, kAlertStdAlertOKButton},
        {kEnterCharCode, 0, kAlertStdAlertOKButton},
        {kEscapeCharCode, 0, kAlertStdAlertCancelButton},
        {'.', cmdKey, kAlertStdAlertCancelButton},
    };
    for (const Case& c : cases) {
        PostKey(c.key, c.modifiers);
        SInt16 hit = 0;
        ASSERT_EQ(StandardAlert(kAlertCautionAlert, P("Save changes?"), P("They are lost otherwise."), &params, &hit),
                  noErr);
        EXPECT_EQ(hit, c.expected) << int(c.key);
        EXPECT_EQ(FrontWindow(), nullptr); // the alert is gone
    }
    gScript = Script{};
    gScript.clickItem = kAlertStdAlertCancelButton;
    params.filterProc = ScriptFilter;
    SInt16 hit = 0;
    StandardAlert(kAlertStopAlert, P("Stop"), nullptr, &params, &hit);
    EXPECT_EQ(hit, kAlertStdAlertCancelButton);
}

TEST_F(DialogScript, ClicksOutsideAModalDialogBeepAndEscapeNeedsACancelButton)
{
    HeadlessBackend* backend = Headless();
    ASSERT_NE(backend, nullptr);
    const int beeps = backend->Beeps();
    gScript = Script{};
    gScript.clicks = {Point{470, 10}}; // the desktop's corner
    AlertStdAlertParamRec params{};
    params.filterProc = ScriptFilter;
    PostKey(kEscapeCharCode); // no cancel button: ignored
    SInt16 hit = 0;
    StandardAlert(kAlertNoteAlert, P("Done."), nullptr, &params, &hit);
    EXPECT_EQ(backend->Beeps(), beeps + 1);
    EXPECT_EQ(hit, kAlertStdAlertOKButton); // the script ran out: the default
}

TEST_F(DialogScript, AlertsFromResourcesTakeParamTextAndTheirStages)
{
    AddAlert(200, 0x0000);
    AddAlert(201, 0x0008); // the second button is the default
    ParamText(P("Book.xls"), nullptr, nullptr, nullptr);
    gScript = Script{};
    gScript.textItem = 3;
    gScript.key = kReturnCharCode;
    EXPECT_EQ(CautionAlert(200, ScriptFilter), 1);
    EXPECT_EQ(gScript.seenText, "Could not open Book.xls.");
    PostKey(kEscapeCharCode);
    EXPECT_EQ(StopAlert(200, nullptr), 2);
    PostKey(kReturnCharCode);
    EXPECT_EQ(NoteAlert(201, nullptr), 2);
    PostKey(kEscapeCharCode);
    EXPECT_EQ(Alert(201, nullptr), 1);
    EXPECT_EQ(Alert(999, nullptr), -1);
}

namespace {

// What an alert looked like when it came up: its size, its items' boxes and texts.
struct SeenAlert {
    Rect window{0, 0, 0, 0};
    std::vector<Rect> boxes;
    std::vector<std::string> texts; // UTF-8, static texts only ("" for others)
    SInt16 line = 0;                // the height of a line of static text as the alert draws it
};
SeenAlert gSeen;

Boolean RecordAlert(DialogRef dialog, EventRecord* event, DialogItemIndex*)
{
    if (event->what != nullEvent || !gSeen.boxes.empty())
        return false;
    GetPortBounds(GetWindowPort(GetDialogWindow(dialog)), &gSeen.window);
    GrafPtr saved = nullptr;
    GetPort(&saved);
    SetPortWindowPort(GetDialogWindow(dialog));
    SInt16 ascent = 0, descent = 0;
    grix::ui::SystemFontMetrics(grix::ui::kSystemFontSize, false, ascent, descent);
    gSeen.line = SInt16(ascent + descent + 2);
    SetPort(saved);
    for (DialogItemIndex item = 1; item <= CountDITL(dialog); ++item) {
        Rect box;
        GetDialogItem(dialog, item, nullptr, nullptr, &box);
        gSeen.boxes.push_back(box);
        ControlRef control = nullptr;
        CFStringRef text = nullptr;
        std::string utf8;
        if (GetDialogItemAsControl(dialog, item, &control) == noErr && control
            && GetControlData(control, 0, kControlStaticTextCFStringTag, sizeof text, &text, nullptr) == noErr && text) {
            utf8 = CFStringUTF8(text);
            CFRelease(text);
        }
        gSeen.texts.push_back(utf8);
    }
    PostKey(kReturnCharCode);
    return false;
}

// Every line of a text as a static text item of the width draws it, no wider than the item.
void ExpectLinesFit(const std::string& text, SInt16 width)
{
    std::string joined;
    for (const std::string& line : grix::ui::WrapUTF8(text, width, grix::ui::kSystemFontSize)) {
        EXPECT_LE(grix::ui::UTF8Width(line, grix::ui::kSystemFontSize, false), width) << line;
        joined += line;
    }
    EXPECT_GE(joined.size() + 40, text.size()); // nothing lost but the spaces lines break at
}

} // namespace

// A name of 304 characters in an alert: its lines fit the alert (the word is broken between
// characters), and the alert grows so the sentence after it shows above the buttons. A short name
// before a long sentence grows it too, also when the alert is laid out with no port current (its
// lines are measured as its own port draws them).
TEST_F(DialogScript, LongTextsBreakBetweenCharactersAndGrowTheirAlert)
{
    const std::string name = std::string(150, 'n') + "\xD0\xB6" + std::string(149, 'm') + ".xls";
    const std::string sentence = "L. Grix opens AppleWorks 5 and 6 spreadsheets; word-processing, drawing, painting, "
                                 "database and presentation documents and older versions need AppleWorks";
    AddAlert(202, 0x0000);
    for (const std::string& param : {name, sentence}) {
        SCOPED_TRACE(param);
        SetPort(nullptr);
        grix::ui::ParamTextUTF8(param);
        gSeen = SeenAlert{};
        EXPECT_EQ(StopAlert(202, RecordAlert), 1);
        ASSERT_EQ(gSeen.boxes.size(), 3u);
        const Rect text = gSeen.boxes[2], button = gSeen.boxes[0];
        EXPECT_EQ(gSeen.texts[2], "Could not open " + param + ".");
        ExpectLinesFit(gSeen.texts[2], SInt16(text.right - text.left));
        const size_t lines
            = grix::ui::WrapUTF8(gSeen.texts[2], SInt16(text.right - text.left), grix::ui::kSystemFontSize).size();
        EXPECT_GT(lines, 2u);
        EXPECT_GE(text.bottom - text.top, SInt16(lines * gSeen.line));
        EXPECT_GE(button.top, text.bottom); // the buttons moved down with the text
        EXPECT_GT(gSeen.window.bottom - gSeen.window.top, 120);
    }

    // A standard alert made from Unicode texts shows them as they are, broken to fit too.
    const std::string message = "\xE2\x80\x9C" + name + "\xE2\x80\x9D cannot be saved.";
    CFStringRef error = CFStringCreateWithCString(nullptr, message.c_str(), kCFStringEncodingUTF8);
    DialogRef alert = nullptr;
    ASSERT_EQ(CreateStandardAlert(kAlertStopAlert, error, nullptr, nullptr, &alert), noErr);
    CFRelease(error);
    gSeen = SeenAlert{};
    DialogItemIndex hit = 0;
    ASSERT_EQ(RunStandardAlert(alert, RecordAlert, &hit), noErr);
    EXPECT_EQ(hit, kAlertStdAlertOKButton);
    ASSERT_EQ(gSeen.texts.size(), 3u); // OK, no Cancel, the message
    EXPECT_EQ(gSeen.texts[2], message);
    EXPECT_LE(gSeen.boxes[2].right, gSeen.window.right);
    ExpectLinesFit(message, SInt16(gSeen.boxes[2].right - gSeen.boxes[2].left));
    EXPECT_EQ(FrontWindow(), nullptr);
}

TEST(ThemeText, ShortenedInTheMiddleANameKeepsItsStartAndItsExtension)
{
    headless::StartScreen();
    const std::string name = "\xD0\x93\xD0\xBE\xD0\xB4\xD0\xBE\xD0\xB2\xD0\xBE\xD0\xB9 " + std::string(300, 'x')
                             + " e\xCC\x81 \xF0\x9F\x93\x8A.xls";
    const std::string shown = grix::ui::ShortenMiddleUTF8(name, 240, grix::ui::kSystemFontSize, true);
    EXPECT_LE(grix::ui::UTF8Width(shown, grix::ui::kSystemFontSize, true), 240);
    EXPECT_EQ(shown.rfind("\xD0\x93\xD0\xBE\xD0\xB4", 0), 0u) << shown;
    EXPECT_NE(shown.find("\xE2\x80\xA6"), std::string::npos);
    EXPECT_EQ(shown.substr(shown.size() - 12), "e\xCC\x81 \xF0\x9F\x93\x8A.xls") << shown;
    EXPECT_EQ(grix::ui::ShortenMiddleUTF8("Book.xls", 240, grix::ui::kSystemFontSize, true), "Book.xls");
    headless::EndScreen();
}

TEST_F(DialogScript, AppendedItemsFollowAnItemAndDamagedListsAddNothing)
{
    // 'CNTL' 128: a check box titled "Tabs", value 1.
    const std::vector<UInt8> cntl = {0, 0, 0, 0, 0, 20, 0, 100, 0, 1, 1, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0,
                                     4, 'T', 'a', 'b', 's'};
    Add('CNTL', 128, cntl);
    const std::vector<UInt8> base = DITL({{kButtonDialogItem, Rect{120, 220, 140, 300}, "OK"},
                                          {userItem | itemDisable, Rect{40, 30, 100, 300}, ""}});
    Handle list = nullptr;
    PtrToHand(base.data(), &list, long(base.size()));
    const Rect bounds{60, 60, 210, 380};
    DialogRef dialog = NewDialog(nullptr, &bounds, P("Options"), true, 5, nullptr, false, nullptr, list);
    DisposeHandle(list);
    ASSERT_NE(dialog, nullptr);

    // Relative to item 2's top left, then where the rectangles say; a missing 'CNTL' is a user item.
    std::vector<UInt8> added = DITL({{kResourceControlDialogItem, Rect{5, 10, 25, 110}, std::string("\x00\x80", 2)},
                                     {kResourceControlDialogItem, Rect{30, 10, 50, 110}, std::string("\x00\x81", 2)}});
    PtrToHand(added.data(), &list, long(added.size()));
    AppendDITL(dialog, list, -2);
    AppendDITL(dialog, list, overlayDITL);
    DisposeHandle(list);
    ASSERT_EQ(CountDITL(dialog), 6);
    struct Case {
        DialogItemIndex item;
        DialogItemType type;
        Rect box;
    } cases[] = {{3, kResourceControlDialogItem, Rect{45, 40, 65, 140}},
                 {4, userItem, Rect{70, 40, 90, 140}},
                 {5, kResourceControlDialogItem, Rect{5, 10, 25, 110}}};
    for (const Case& c : cases) {
        DialogItemType type = 0;
        Rect box;
        GetDialogItem(dialog, c.item, &type, nullptr, &box);
        EXPECT_EQ(type, c.type) << c.item;
        EXPECT_TRUE(EqualRect(&box, &c.box)) << c.item;
    }
    ControlRef check = nullptr;
    ASSERT_EQ(GetDialogItemAsControl(dialog, 3, &check), noErr);
    ControlKind kind = 0;
    GetControlKind(check, &kind);
    EXPECT_EQ(kind, kControlKindCheckBox);
    EXPECT_EQ(GetControlValue(check), 1);

    // A list that claims more items than it holds adds none of them.
    added[1] = 5;
    PtrToHand(added.data(), &list, long(added.size()));
    AppendDITL(dialog, list, -2);
    AppendDITL(dialog, list, -9); // no item 9
    DisposeHandle(list);
    EXPECT_EQ(CountDITL(dialog), 6);
    DisposeDialog(dialog);
}

// Return and Enter on a focused pop-up open its menu instead of pressing the default button;
// Escape then closes the menu and leaves the dialog open.
TEST_F(DialogScript, ReturnOnAFocusedPopUpOpensItsMenu)
{
    MenuRef menu = NewMenu(160, P("Paper"));
    AppendMenu(menu, P("A4;Letter;Legal"));
    InsertMenu(menu, hierMenu);
    // 'CNTL' 130: a pop-up (proc 400) of menu 160, value 1, no title.
    Add('CNTL', 130, {0, 0, 0, 0, 0, 20, 0, 160, 0, 1, 1, 0, 0, 0, 0, 160, 0x01, 0x90, 0, 0, 0, 0, 0});
    Handle list = nullptr;
    const std::vector<UInt8> items = DITL({{kButtonDialogItem, Rect{120, 220, 140, 300}, "OK"},
                                           {kButtonDialogItem, Rect{120, 120, 140, 200}, "Cancel"},
                                           {kResourceControlDialogItem, Rect{30, 20, 50, 180},
                                            std::string("\x00\x82", 2)}});
    PtrToHand(items.data(), &list, long(items.size()));
    const Rect bounds{60, 60, 210, 380};
    DialogRef dialog = NewDialog(nullptr, &bounds, P("Page Setup"), true, 5, nullptr, false, nullptr, list);
    DisposeHandle(list);
    ASSERT_NE(dialog, nullptr);
    SetDialogDefaultItem(dialog, 1);
    SetDialogCancelItem(dialog, 2);
    ControlRef popup = nullptr;
    ASSERT_EQ(GetDialogItemAsControl(dialog, 3, &popup), noErr);
    ASSERT_EQ(SetKeyboardFocus(GetDialogWindow(dialog), popup, kControlButtonPart), noErr);
    struct Case {
        std::vector<UInt8> keys;
        SInt32 value;
    };
    const Case cases[] = {
        {{kReturnCharCode, kDownArrowCharCode, kReturnCharCode}, 2},
        {{kEnterCharCode, kDownArrowCharCode, kDownArrowCharCode, kEnterCharCode}, 1}, // round past the last
        {{kReturnCharCode, kEscapeCharCode, ' ', kUpArrowCharCode, kReturnCharCode}, 3},
    };
    for (const Case& c : cases) {
        for (UInt8 key : c.keys)
            PostKey(key);
        DialogItemIndex hit = 0;
        ModalDialog(nullptr, &hit);
        EXPECT_EQ(hit, 3);
        EXPECT_EQ(GetControl32BitValue(popup), c.value);
    }
    DisposeDialog(dialog);
    grix::ui::ResetMenus();
}

TEST_F(DialogScript, ResourceDialogsHandItemsToTheApplication)
{
    Add('DITL', 300, DITL({{kButtonDialogItem, Rect{120, 220, 140, 300}, "OK"},
                           {kButtonDialogItem, Rect{120, 120, 140, 200}, "Cancel"},
                           {kCheckBoxDialogItem, Rect{20, 20, 40, 250}, "Show gridlines"},
                           {statText | itemDisable, Rect{60, 20, 80, 250}, "Delimiter: ^1"},
                           {kCheckBoxDialogItem | itemDisable, Rect{90, 20, 110, 250}, "Disabled"}}));
    const std::vector<UInt8> dlog = {0, 60, 0, 60, 0, 210, 1, 84, 0, 5, 1, 0, 0, 0, 0, 0, 0, 0, 1, 44, 7,
                                     'O', 'p', 't', 'i', 'o', 'n', 's'};
    Add('DLOG', 300, dlog);
    ParamText(nullptr, P("Tab"), nullptr, nullptr);
    DialogRef dialog = GetNewDialog(300, nullptr, nullptr);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(CountDITL(dialog), 5);
    SetDialogCancelItem(dialog, 2);
    EXPECT_EQ(FrontWindow(), GetDialogWindow(dialog));
    CFStringRef title = nullptr;
    CopyWindowTitleAsCFString(GetDialogWindow(dialog), &title);
    EXPECT_STREQ(CFStringUTF8(title), "Options");
    CFRelease(title);
    Handle text = nullptr;
    DialogItemType type = 0;
    GetDialogItem(dialog, 4, &type, &text, nullptr);
    EXPECT_EQ(type, statText | itemDisable);
    Str255 roman;
    GetDialogItemText(text, roman);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(roman + 1), roman[0]), "Delimiter: Tab");
    SetDialogItemText(text, P("Delimiter: Comma"));
    GetDialogItemText(text, roman);
    EXPECT_EQ(roman[0], 16);

    PostClick(ItemCentre(dialog, 5)); // disabled: no answer
    PostClick(ItemCentre(dialog, 3));
    DialogItemIndex hit = 0;
    ModalDialog(nullptr, &hit);
    EXPECT_EQ(hit, 3);
    ControlRef check = nullptr;
    ASSERT_EQ(GetDialogItemAsControl(dialog, 3, &check), noErr);
    SetControlValue(check, !GetControlValue(check)); // the application toggles it
    PostKey(kTabCharCode);
    PostKey(' '); // the focus is on the first button
    ModalDialog(nullptr, &hit);
    EXPECT_EQ(hit, 1);
    PostKey(kEscapeCharCode);
    ModalDialog(nullptr, &hit);
    EXPECT_EQ(hit, 2);
    DisposeDialog(dialog);
    EXPECT_EQ(GetDialogFromWindow(dialog), nullptr);
    EXPECT_EQ(GetNewDialog(999, nullptr, nullptr), nullptr);

    std::vector<UInt8> truncated = DITL({{kButtonDialogItem, Rect{1, 1, 20, 80}, "OK"}});
    truncated[1] = 3; // claims four items
    Add('DITL', 301, truncated);
    std::vector<UInt8> dlog2 = dlog;
    dlog2[19] = 45; // items 301
    Add('DLOG', 301, dlog2);
    EXPECT_EQ(GetNewDialog(301, nullptr, nullptr), nullptr);
    EXPECT_EQ(FrontWindow(), nullptr);
}

namespace {

std::string ItemText(DialogRef dialog, DialogItemIndex index)
{
    Handle item = nullptr;
    GetDialogItem(dialog, index, nullptr, &item, nullptr);
    Str255 text;
    GetDialogItemText(item, text);
    return std::string(reinterpret_cast<char*>(text + 1), text[0]);
}

// Digits never reach the fields; 'q' answers the dialog with its Cancel item.
Boolean NoDigits(DialogRef, EventRecord* event, DialogItemIndex* itemHit)
{
    if (event->what != keyDown && event->what != autoKey)
        return false;
    const char ch = char(event->message & charCodeMask);
    if (ch >= '0' && ch <= '9') {
        event->what = nullEvent;
        return false;
    }
    if (ch == 'q') {
        *itemHit = 2;
        return true;
    }
    return false;
}

// Runs the dialog until an item other than the edit texts is hit.
DialogItemIndex RunUntilButton(ModalFilterUPP filter = nullptr)
{
    DialogItemIndex hit = 0;
    for (int guard = 0; guard < 200; ++guard) {
        ModalDialog(filter, &hit);
        if (hit != 3 && hit != 4)
            break;
    }
    return hit;
}

} // namespace

// OK, Cancel, two edit texts (the first holding "Name"), a label.
class EditTextDialog : public DialogScript {
protected:
    void SetUp() override
    {
        DialogScript::SetUp();
        const std::vector<UInt8> items = DITL({{kButtonDialogItem, Rect{120, 220, 140, 300}, "OK"},
                                               {kButtonDialogItem, Rect{120, 120, 140, 200}, "Cancel"},
                                               {kEditTextDialogItem, Rect{20, 80, 38, 300}, "Name"},
                                               {kEditTextDialogItem, Rect{60, 80, 78, 300}, ""},
                                               {statText | itemDisable, Rect{20, 10, 38, 70}, "Title:"}});
        Handle list = nullptr;
        PtrToHand(items.data(), &list, long(items.size()));
        const Rect bounds{60, 60, 210, 380};
        dialog = NewDialog(nullptr, &bounds, P("Sheet"), true, 5, nullptr, false, nullptr, list);
        DisposeHandle(list);
        ASSERT_NE(dialog, nullptr);
        SetDialogCancelItem(dialog, 2);
    }
    void TearDown() override
    {
        DisposeDialog(dialog);
        DialogScript::TearDown();
    }
    // The screen pixel at a local point of the dialog.
    UInt32 PixelAt(SInt16 h, SInt16 v) const
    {
        Point p{v, h};
        SetPortWindowPort(GetDialogWindow(dialog));
        LocalToGlobal(&p);
        return TheScreen().PixelAt(p.h, p.v);
    }
    static UInt32 Packed(const RGBColor& c)
    {
        return UInt32(c.red >> 8) << 16 | UInt32(c.green >> 8) << 8 | UInt32(c.blue >> 8);
    }

    DialogRef dialog = nullptr;
};

TEST_F(EditTextDialog, TypingAndTabFillTwoFields)
{
    // The first field starts with the focus and its text selected: typing replaces it.
    EXPECT_EQ(GetDialogKeyboardFocusItem(dialog), 3);
    PostText("Ledger");
    PostKey(kTabCharCode);
    PostText("Q4 costs");
    PostKey(kBackspaceCharCode);
    PostKey(kReturnCharCode);
    EXPECT_EQ(RunUntilButton(), 1);
    EXPECT_EQ(ItemText(dialog, 3), "Ledger");
    EXPECT_EQ(ItemText(dialog, 4), "Q4 cost");
    EXPECT_EQ(GetDialogKeyboardFocusItem(dialog), 4);

    // Shift-Tab goes back and selects all of the first field; arrows move inside it.
    PostKey(kTabCharCode, shiftKey);
    PostKey(kLeftArrowCharCode); // the caret to the selection's start
    PostText("My ");
    PostKey(kEscapeCharCode);
    EXPECT_EQ(RunUntilButton(), 2);
    EXPECT_EQ(ItemText(dialog, 3), "My Ledger");

    // Every key typed into an enabled field answers its item, so the application can follow.
    PostText("x");
    DialogItemIndex hit = 0;
    ModalDialog(nullptr, &hit);
    EXPECT_EQ(hit, 3);
}

TEST_F(EditTextDialog, ClipboardKeysAndCallsMoveTextBetweenFields)
{
    SetDialogItemText(nullptr, P("ignored")); // a null item is no field
    Handle first = nullptr;
    GetDialogItem(dialog, 3, nullptr, &first, nullptr);
    SetDialogItemText(first, P("Sales 2026"));
    SelectDialogItemText(dialog, 3, 0, 5);
    PostKey('c', cmdKey);
    PostKey(kTabCharCode);
    PostKey('v', cmdKey);
    PostText(" copy");
    PostKey(kReturnCharCode);
    EXPECT_EQ(RunUntilButton(), 1);
    EXPECT_EQ(ItemText(dialog, 4), "Sales copy");

    // Cut takes the text away; Paste and Delete as calls work on the focused field.
    PostKey('a', cmdKey);
    PostKey('x', cmdKey);
    PostKey(kReturnCharCode);
    EXPECT_EQ(RunUntilButton(), 1);
    EXPECT_EQ(ItemText(dialog, 4), "");
    EXPECT_EQ(DialogPaste(dialog), noErr);
    EXPECT_EQ(ItemText(dialog, 4), "Sales copy");
    SelectDialogItemText(dialog, 3, 5, 32767);
    EXPECT_EQ(GetDialogKeyboardFocusItem(dialog), 3);
    EXPECT_EQ(DialogDelete(dialog), noErr);
    EXPECT_EQ(ItemText(dialog, 3), "Sales");
    EXPECT_EQ(DialogCopy(dialog), noErr); // nothing selected: the clipboard keeps its text
    SelectDialogItemText(dialog, 4, 0, 0);
    EXPECT_EQ(DialogPaste(dialog), noErr);
    EXPECT_EQ(ItemText(dialog, 4), "Sales copySales copy");

    // Tab past the last field wraps to the first button: the clipboard calls then have no field.
    PostKey(kTabCharCode);
    PostKey(kReturnCharCode);
    EXPECT_EQ(RunUntilButton(), 1);
    EXPECT_EQ(GetDialogKeyboardFocusItem(dialog), 1);
    EXPECT_EQ(DialogCut(dialog), errDataNotSupported);
}

TEST_F(EditTextDialog, TheFilterSeesKeysFirstAndTextBeyondMacRomanIsTyped)
{
    PostText("a1b2");
    PostText("\xE6\x97\xA5\xE6\x9C\xAC"); // no Mac Roman form: typed straight into the field
    PostText("q");
    EXPECT_EQ(RunUntilButton(NoDigits), 2);
    ControlRef field = nullptr;
    ASSERT_EQ(GetDialogItemAsControl(dialog, 3, &field), noErr);
    CFStringRef text = nullptr;
    ASSERT_EQ(GetControlData(field, 0, kControlEditTextCFStringTag, sizeof text, &text, nullptr), noErr);
    EXPECT_STREQ(CFStringUTF8(text), "ab\xE6\x97\xA5\xE6\x9C\xAC");
    CFRelease(text);
    EXPECT_EQ(ItemText(dialog, 3), "ab??"); // Mac Roman marks what it lacks
}

TEST_F(EditTextDialog, ClicksFocusAFieldAndPlaceTheCaret)
{
    DrawDialog(dialog);
    const RGBColor highlight = Colour(ThemeColour::kHighlight);
    EXPECT_EQ(PixelAt(77, 29), Packed(highlight)); // the ring around the first field
    EXPECT_NE(PixelAt(77, 69), Packed(highlight));

    // A click at the second field's right end: the caret after its text, the focus moves.
    Handle second = nullptr;
    GetDialogItem(dialog, 4, nullptr, &second, nullptr);
    SetDialogItemText(second, P("abc"));
    PostClick(ItemCentre(dialog, 4));
    DialogItemIndex hit = 0;
    ModalDialog(nullptr, &hit);
    EXPECT_EQ(hit, 4);
    EXPECT_EQ(GetDialogKeyboardFocusItem(dialog), 4);
    EXPECT_EQ(PixelAt(77, 69), Packed(highlight));
    EXPECT_NE(PixelAt(77, 29), Packed(highlight));
    PostText("d");
    ModalDialog(nullptr, &hit);
    EXPECT_EQ(ItemText(dialog, 4), "abcd");
    // The typed text shows: dark pixels inside the field.
    bool ink = false;
    for (SInt16 h = 82; h < 120 && !ink; ++h) {
        for (SInt16 v = 61; v < 77 && !ink; ++v)
            ink = (PixelAt(h, v) & 0xFF) < 0x80;
    }
    EXPECT_TRUE(ink);
}

namespace {

// A window behind the dialogs, red wherever its update handler draws it, and what the filters saw.
struct BehindScript {
    WindowRef window = nullptr;
    Rect alert{0, 0, 0, 0};    // where the alert stood
    bool redAfterAlert = false; // where the alert passed beyond the dialog, once it went
    bool redUnderAlert = false; // where a closed dialog was, while an alert is up
    Point closedDialog{0, 0};
};
BehindScript gBehind;

constexpr UInt32 kRed = 0xFF0000;

bool RedAt(Point p)
{
    return (TheScreen().PixelAt(p.h, p.v) & 0xFFFFFF) == kRed;
}

OSStatus PaintBehindRed(EventHandlerCallRef, EventRef, void*)
{
    GrafPtr saved = nullptr;
    GetPort(&saved);
    BeginUpdate(gBehind.window);
    SetPortWindowPort(gBehind.window);
    Rect all;
    GetPortBounds(GetWindowPort(gBehind.window), &all);
    const RGBColor red{0xFFFF, 0, 0};
    RGBForeColor(&red);
    PaintRect(&all);
    EndUpdate(gBehind.window);
    SetPort(saved);
    return noErr;
}

Boolean NoteAlertBounds(DialogRef alert, EventRecord*, DialogItemIndex*)
{
    GetWindowBounds(alert, kWindowStructureRgn, &gBehind.alert);
    return false;
}

Boolean CheckUnderAlert(DialogRef, EventRecord*, DialogItemIndex*)
{
    gBehind.redUnderAlert = RedAt(gBehind.closedDialog);
    return false;
}

// 'a' brings an alert over the dialog (its Return posted first); 'b' looks behind and ends it.
Boolean AlertOverDialog(DialogRef, EventRecord* event, DialogItemIndex* item)
{
    if (event->what != keyDown)
        return false;
    const UInt8 key = UInt8(event->message & charCodeMask);
    if (key == 'a') {
        PostKey(kReturnCharCode);
        PostKey('b');
        AlertStdAlertParamRec params{};
        params.filterProc = NoteAlertBounds;
        SInt16 hit = 0;
        StandardAlert(kAlertStopAlert, P("The scale must be a whole number from 10 to 400."), nullptr, &params, &hit);
        return false;
    }
    if (key == 'b') {
        const Point beyond{SInt16((gBehind.alert.top + gBehind.alert.bottom) / 2), SInt16(gBehind.alert.left + 10)};
        gBehind.redAfterAlert = RedAt(beyond);
        *item = 1;
        return true;
    }
    return false;
}

} // namespace

// What an alert or a closed dialog uncovers of the window behind a modal loop is drawn by that
// window's update handler while the loop goes on: not left blank until the last dialog closes.
TEST_F(DialogScript, WindowsBehindModalLoopsAreDrawnAsTheyAreUncovered)
{
    gBehind = BehindScript{};
    const Rect content{40, 10, 470, 630};
    ASSERT_EQ(CreateNewWindow(kDocumentWindowClass, 0, &content, &gBehind.window), noErr);
    static const EventTypeSpec kUpdate[] = {{kEventClassWindow, kEventWindowUpdate}};
    InstallEventHandler(GetWindowEventTarget(gBehind.window), PaintBehindRed, 1, kUpdate, nullptr, nullptr);
    ShowWindow(gBehind.window);
    grix::ui::SendWindowUpdates(nullptr);
    ASSERT_TRUE(RedAt(Point{300, 320}));

    // A small dialog in the corner, an alert in the middle of the screen over it.
    const std::vector<UInt8> items = DITL({{kButtonDialogItem, Rect{30, 10, 50, 70}, "OK"}});
    Handle list = nullptr;
    PtrToHand(items.data(), &list, long(items.size()));
    const Rect bounds{70, 15, 130, 95};
    DialogRef dialog = NewDialog(nullptr, &bounds, P("Scale"), true, 5, nullptr, false, nullptr, list);
    DisposeHandle(list);
    ASSERT_NE(dialog, nullptr);
    PostKey('a');
    DialogItemIndex hit = 0;
    ModalDialog(AlertOverDialog, &hit);
    EXPECT_EQ(hit, 1);
    ASSERT_FALSE(EmptyRect(&gBehind.alert));
    ASSERT_GT(gBehind.alert.left, bounds.right); // the alert is beyond the dialog
    EXPECT_TRUE(gBehind.redAfterAlert);

    // The dialog goes and an alert comes: what the dialog covered is drawn while the alert is up.
    DisposeDialog(dialog);
    gBehind.closedDialog = Point{SInt16((bounds.top + bounds.bottom) / 2), SInt16((bounds.left + bounds.right) / 2)};
    PostKey(kReturnCharCode);
    AlertStdAlertParamRec params{};
    params.filterProc = CheckUnderAlert;
    SInt16 answer = 0;
    StandardAlert(kAlertNoteAlert, P("Saved."), nullptr, &params, &answer);
    EXPECT_TRUE(gBehind.redUnderAlert);
    DisposeWindow(gBehind.window);
}
