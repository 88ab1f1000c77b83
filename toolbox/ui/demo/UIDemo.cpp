// A small program that shows the toolbox's user interface: a menu bar, a document
// window with controls, a scroll bar and a text-edit field, run by the usual event loop.
// --screenshot PATH draws it, writes the screen as a PNG and exits (with either back end);
// --quit-after TICKS ends the loop after that many ticks.
#include "toolbox/bundles/CFBase.h"
#include "toolbox/bundles/CFString.h"
#include "toolbox/display/Display.h"
#include "toolbox/events/AppleEvents.h"
#include "toolbox/events/Events.h"
#include "toolbox/quickdraw/QDPattern.h"
#include "toolbox/quickdraw/QDPort.h"
#include "toolbox/quickdraw/QDRect.h"
#include "toolbox/quickdraw/QDShapes.h"
#include "toolbox/text/UTF8Text.h"
#include "toolbox/ui/Controls.h"
#include "toolbox/ui/Cursors.h"
#include "toolbox/ui/Dialogs.h"
#include "toolbox/ui/Menus.h"
#include "toolbox/ui/Theme.h"
#include "toolbox/ui/Windows.h"
#include "toolbox/ui/textedit/MacTextEditor.h"
#include "toolbox/ui/textedit/TextEngine.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The numbers tie the menus together: BuildMenus makes each menu under its ID, Command compares
// the chosen ID with them, and the pop-up button in MakeWindow names kZoomMenu.
constexpr MenuID kFileMenu = 129, kEditMenu = 130, kViewMenu = 131, kZoomMenu = 132;

bool gQuit = false;
ControlRef gProgress = nullptr;
TXNObject gField = nullptr;
// In the window's local coordinates and Rect's order of top, left, bottom, right, so the field is
// 52 high and 284 wide. MakeWindow, DrawWindow and MouseDown all use this one rectangle, which
// keeps the drawn field and the clickable one the same.
const Rect kFieldFrame{218, 16, 270, 300};

// Makes a Pascal string: the length in byte 0, the characters after it. The one static buffer is
// shared by all calls, so a result holds only until the next call, and the text may be at most 255
// bytes long.
const unsigned char* P(const char* text)
{
    static unsigned char buffer[256];
    const size_t n = std::strlen(text);
    buffer[0] = UInt8(n);
    std::memcpy(buffer + 1, text, n);
    return buffer;
}

// The caller owns the string returned and must release it with CFRelease, as MakeWindow does after
// each use.
CFStringRef Text(const char* utf8)
{
    return CFStringCreateWithCString(nullptr, utf8, kCFStringEncodingUTF8);
}

void BuildMenus()
{
    MenuRef file = NewMenu(kFileMenu, P("File"));
    // Semicolons part the items, a slash gives the command key and a lone hyphen makes a dividing
    // line. Dividers count as items, so Open is item 2 and Quit item 6; Command relies on these
    // positions, and a change in the order here must be made there too.
    AppendMenu(file, P("New/N;Open\xC9/O;-;Close/W;-;Quit/Q"));
    MenuRef edit = NewMenu(kEditMenu, P("Edit"));
    AppendMenu(edit, P("Undo/Z;-;Cut/X;Copy/C;Paste/V;Select All/A"));
    MenuRef view = NewMenu(kViewMenu, P("View"));
    AppendMenu(view, P("Gridlines;Zoom"));
    // Gridlines starts out checked, so the first choice of it in Command takes the mark away.
    CheckMenuItem(view, 1, true);
    MenuRef zoom = NewMenu(kZoomMenu, P("Zoom"));
    AppendMenu(zoom, P("50%;75%;100%;150%;200%"));
    SetMenuItemHierarchicalID(view, 2, kZoomMenu);
    InsertMenu(file, 0);
    InsertMenu(edit, 0);
    InsertMenu(view, 0);
    // hierMenu puts the menu in the list of submenus rather than in the bar. It is reached through
    // item 2 of View, which was given its ID above.
    InsertMenu(zoom, hierMenu);
    DrawMenuBar();
}

// Moves the scroll bar by 1 for an arrow and by 10 for a page area, then copies its value to the
// progress bar. From 40, a page down sets both to 50. Other parts give a step of 0 and only the
// copy is made. The value is read back from the control, so the progress bar shows what the scroll
// bar really holds.
void ScrollAction(ControlRef control, ControlPartCode part)
{
    const SInt32 step = part == kControlUpButtonPart ? -1 : part == kControlDownButtonPart ? 1
                      : part == kControlPageUpPart ? -10 : part == kControlPageDownPart ? 10 : 0;
    if (step)
        SetControl32BitValue(control, GetControl32BitValue(control) + step);
    if (gProgress)
        SetControl32BitValue(gProgress, GetControl32BitValue(control));
}

// Builds the window hidden, fills it with controls and the text field, and shows it last. Null
// means that the window itself could not be made; without the text field the demo still runs,
// which is why other functions test gField.
WindowRef MakeWindow()
{
    WindowRef window = nullptr;
    const Rect content{70, 60, 430, 560};
    if (CreateNewWindow(kDocumentWindowClass, kWindowStandardDocumentAttributes, &content, &window) != noErr)
        return nullptr;
    CFStringRef title = Text("Quarterly figures.xls");
    SetWindowTitleWithCFString(window, title);
    CFRelease(title);

    ControlRef control = nullptr;
    // Each Create call writes to the same variable, so a control needed later has to be taken from
    // this helper's result at once, as is done for gProgress and the Open button.
    auto make = [&](OSStatus err) { return err == noErr ? control : nullptr; };
    CFStringRef s = Text("Import options");
    Rect r{16, 16, 176, 300};
    make(CreateGroupBoxControl(window, &r, s, true, &control));
    CFRelease(s);
    s = Text("First row holds the column names");
    r = Rect{40, 30, 60, 290};
    make(CreateCheckBoxControl(window, &r, s, 1, true, &control));
    CFRelease(s);
    s = Text("Tab separated");
    r = Rect{66, 30, 86, 290};
    make(CreateRadioButtonControl(window, &r, s, 1, true, &control));
    CFRelease(s);
    s = Text("Comma separated");
    r = Rect{90, 30, 110, 290};
    make(CreateRadioButtonControl(window, &r, s, 0, true, &control));
    CFRelease(s);
    s = Text("Zoom:");
    r = Rect{130, 30, 152, 220};
    make(CreatePopupButtonControl(window, &r, s, kZoomMenu, false, 50, 0, 0, &control));
    // The value of a pop-up is the number of its menu item: 3 is "100%".
    SetControl32BitValue(control, 3);
    CFRelease(s);
    s = Text("Text:");
    r = Rect{196, 16, 214, 300};
    make(CreateStaticTextControl(window, &r, s, nullptr, &control));
    CFRelease(s);
    // A text-edit field with its own scroll bar: typing, selection by mouse and keys, copy and
    // paste, undo.
    TXNFrameID fieldFrame = 0;
    if (TXNNewObject(nullptr, GetWindowPort(window), &kFieldFrame, kTXNWantVScrollBarMask, kTXNTextEditStyleFrameType,
                     kTXNTextFile, kTXNSystemDefaultEncoding, &gField, &fieldFrame, nullptr) == noErr) {
        const char* sample = "Na\xC3\xAFve caf\xC3\xA9 totals, \xE2\x82\xAC 1 234,50 \xE2\x80\x94 type here; the "
                             "field wraps long lines at spaces and scrolls\rwhen the text is taller than "
                             "the field.";
        const std::vector<UniChar> units = grix::text::ToUTF16(sample);
        // The length is given in bytes, two for each UTF-16 unit. The range from start to end
        // replaces the whole content of the field.
        TXNSetData(gField, kTXNUnicodeTextData, units.data(), ByteCount(units.size() * 2), kTXNStartOffset,
                   kTXNEndOffset);
        TXNFocus(gField, true);
        TXNActivate(gField, fieldFrame, kScrollBarsSyncWithFocus);
    }
    r = Rect{290, 16, 304, 300};
    gProgress = make(CreateProgressBarControl(window, &r, 40, 0, 100, false, &control));
    r = Rect{0, 485, 346, 500};
    // The content is 500 wide and 360 high, so the bar takes the rightmost 15 pixels and stops 14
    // above the bottom, leaving the corner free. It starts at 40 like the progress bar, so the two
    // agree before ScrollAction first runs.
    make(CreateScrollBarControl(window, &r, 40, 0, 100, 25, true, ScrollAction, &control));
    s = Text("Cancel");
    r = Rect{316, 300, 340, 380};
    make(CreatePushButtonControl(window, &r, s, &control));
    CFRelease(s);
    s = Text("Open");
    r = Rect{316, 392, 340, 472};
    ControlRef open = make(CreatePushButtonControl(window, &r, s, &control));
    CFRelease(s);
    const Boolean yes = true;
    SetControlData(open, 0, kControlPushButtonDefaultTag, sizeof yes, &yes);
    ShowWindow(window);
    return window;
}

// Answers an update event. BeginUpdate limits drawing to the part that needs it and clears the
// update region; without the BeginUpdate and EndUpdate pair the same event would keep coming back.
void DrawWindow(WindowRef window)
{
    BeginUpdate(window);
    SetPortWindowPort(window);
    Rect all;
    GetPortBounds(GetWindowPort(window), &all);
    EraseRect(&all);
    DrawControls(window);
    if (gField) {
        Rect frame = kFieldFrame;
        // Negative insets enlarge the rectangle: the line runs round {215, 13, 273, 303}, three
        // pixels outside the field, so the text does not touch it.
        InsetRect(&frame, -3, -3);
        const RGBColor line = grix::ui::Colour(grix::ui::ThemeColour::kControlFrame);
        RGBForeColor(&line);
        FrameRect(&frame);
        TXNDraw(gField, nullptr);
    }
    EndUpdate(window);
}

// Carries out a choice from MenuSelect or MenuEvent, which pack the menu ID into the high 16 bits
// and the item into the low 16: 129 and 6 is File, Quit. A choice of 0 matches no menu and only
// reaches the HiliteMenu call.
void Command(long choice)
{
    const MenuID menu = MenuID(choice >> 16);
    const short item = short(choice & 0xFFFF);
    if (menu == kFileMenu && item == 6)
        gQuit = true;
    if (menu == kFileMenu && item == 2) {
        AlertStdAlertParamRec params{};
        params.defaultText = kAlertDefaultOKText;
        params.cancelText = P("Cancel");
        SInt16 hit = 0;
        StandardAlert(kAlertNoteAlert, P("Opening files is not part of this demonstration."),
                      P("The toolbox's alerts look like this."), &params, &hit);
    }
    if (menu == kEditMenu && gField) {
        switch (item) {
        case 1: TXNUndo(gField); break;
        case 3: TXNCut(gField); break;
        case 4: TXNCopy(gField); break;
        case 5: TXNPaste(gField); break;
        case 6: TXNSelectAll(gField); break;
        default: break;
        }
    }
    if (menu == kViewMenu && item == 1) {
        CharParameter mark = 0;
        GetItemMark(GetMenuHandle(kViewMenu), 1, &mark);
        CheckMenuItem(GetMenuHandle(kViewMenu), 1, mark == 0);
    }
    // The menu's title stays highlighted after a choice until this call, so it runs for every
    // choice, even one with no action.
    HiliteMenu(0);
}

// Typed text goes to the field as Unicode.
OSStatus TypeText(EventHandlerCallRef, EventRef event, void*)
{
    if (!gField)
        return eventNotHandledErr;
    // The first call asks only for the size in bytes, the second fetches the text. A size of 4
    // gives two units, which may be one character outside the basic plane.
    UInt32 size = 0;
    GetEventParameter(event, kEventParamTextInputSendText, typeUnicodeText, nullptr, 0, &size, nullptr);
    std::vector<UniChar> units(size / 2);
    GetEventParameter(event, kEventParamTextInputSendText, typeUnicodeText, nullptr, size, nullptr, units.data());
    grix::textedit::EngineOf(gField)->KeyDown(units.data(), UInt32(units.size()), 0);
    return noErr;
}

// Only sets the flag; the loop in main ends at its next test, so the clean-up after it still runs.
OSErr Quit(const AppleEvent*, AppleEvent*, SRefCon)
{
    gQuit = true;
    return noErr;
}

// Sends a click to the part of the screen it fell on. The event's point is in global coordinates,
// as FindWindow and the tracking calls for window parts expect.
void MouseDown(const EventRecord& event)
{
    WindowRef window = nullptr;
    switch (FindWindow(event.where, &window)) {
    case inMenuBar: Command(MenuSelect(event.where)); break;
    case inDrag: DragWindow(window, event.where, nullptr); break;
    case inGrow: ResizeWindow(window, event.where, nullptr, nullptr); break;
    case inGoAway:
        if (TrackGoAway(window, event.where))
            gQuit = true;
        break;
    case inZoomIn:
    case inZoomOut: {
        // The switch did not keep the part, and TrackBox and ZoomWindow must know whether to zoom
        // in or out.
        const WindowPartCode part = FindWindow(event.where, &window);
        if (TrackBox(window, event.where, part))
            ZoomWindow(window, part, true);
        break;
    }
    case inContent: {
        // A click in a window behind only brings it to the front; it does not also press a control
        // there.
        if (window != FrontNonFloatingWindow()) {
            SelectWindow(window);
            break;
        }
        // GlobalToLocal works on the current port, so the port must be set before the point is
        // converted.
        SetPortWindowPort(window);
        Point local = event.where;
        GlobalToLocal(&local);
        if (gField && PtInRect(local, &kFieldFrame)) {
            TXNClick(gField, &event); // the text, or the field's own scroll bar
            break;
        }
        ControlRef control = nullptr;
        if (FindControl(local, window, &control) != kControlNoPart)
            TrackControl(control, local, nullptr);
        break;
    }
    default: break;
    }
}

} // namespace

int main(int argc, char** argv)
{
    const char* screenshot = nullptr;
    long quitAfter = -1;
    for (int i = 1; i < argc; ++i) {
        // An option given last without its value fails this test and ends at the usage message
        // with exit code 2.
        if (std::strcmp(argv[i], "--screenshot") == 0 && i + 1 < argc)
            screenshot = argv[++i];
        else if (std::strcmp(argv[i], "--quit-after") == 0 && i + 1 < argc)
            quitAfter = std::atol(argv[++i]);
        else {
            std::fprintf(stderr, "usage: grix-ui-demo [--screenshot FILE.png] [--quit-after TICKS]\n");
            return 2;
        }
    }
    grix::ui::InitWindows();
    InitCursor();
    AEInstallEventHandler(kCoreEventClass, kAEQuitApplication, Quit, nullptr, false);
    BuildMenus();
    WindowRef window = MakeWindow();
    if (!window) {
        std::fprintf(stderr, "grix-ui-demo: cannot make the window\n");
        return 1;
    }
    const EventTypeSpec textSpec{kEventClassTextInput, kEventTextInputUnicodeForKeyEvent};
    // The handler is tied to the window's event target, so it can be installed only once the
    // window exists.
    InstallEventHandler(GetWindowEventTarget(window), TypeText, 1, &textSpec, nullptr, nullptr);
    const UInt32 start = TickCount();
    while (!gQuit) {
        EventRecord event{};
        // With a screenshot wanted the call does not wait. Events already queued, the window's
        // update among them, are handled first, and the picture is taken once none is left.
        // Otherwise it waits at most 6 ticks, a tenth of a second, so that the idle work below
        // goes on.
        const bool got = WaitNextEvent(everyEvent, &event, screenshot ? 0 : 6, nullptr);
        if (got) {
            switch (event.what) {
            case mouseDown: MouseDown(event); break;
            case keyDown:
            case autoKey:
                if (event.modifiers & cmdKey) {
                    Command(long(MenuEvent(&event)));
                } else if (gField) {
                    // Editing and moving keys (typed text comes as Unicode text events).
                    const UniChar key = UniChar(event.message & charCodeMask);
                    grix::textedit::EngineOf(gField)->KeyDown(&key, 1, event.modifiers);
                }
                break;
            case updateEvt: DrawWindow(reinterpret_cast<WindowRef>(event.message)); break;
            case kHighLevelEvent: AEProcessAppleEvent(&event); break;
            default: break;
            }
            continue;
        }
        if (screenshot) {
            if (!grix::display::TheScreen().WritePNG(screenshot)) {
                std::fprintf(stderr, "grix-ui-demo: cannot write %s\n", screenshot);
                return 1;
            }
            break;
        }
        if (gField)
            TXNIdle(gField);
        // Unsigned subtraction gives the right time even when the tick count wraps past zero. The
        // negative default means no limit.
        if (quitAfter >= 0 && TickCount() - start > UInt32(quitAfter))
            break;
    }
    // The text object was made on the window's port, so it goes before the windows do.
    if (gField)
        TXNDeleteObject(gField);
    grix::ui::ResetWindows();
    grix::ui::ResetMenus();
    grix::display::StopDisplay();
    return 0;
}
