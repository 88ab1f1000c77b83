/*
 * Builds dialogs and alerts from item lists or from plain texts, draws them, and turns clicks and
 * keys into item numbers. A dialog is an ordinary window with an entry in one shared map, and most
 * calls look that entry up first, so a window without one is treated as no dialog. MakeDialog
 * creates the window, its items and its entry; disposing of the window triggers Forget, which
 * removes the entry. ModalDialog and DialogSelect both feed events to Click and HandleKey, which
 * answer with a number counted from 1, or 0 for no item. Alerts are dialogs that are made, run
 * through ModalDialog and disposed of in one go.
 */
#include "toolbox/ui/Dialogs.h"

#include "toolbox/BigEndian.h"
#include "toolbox/bundles/CFBase.h"
#include "toolbox/bundles/CFString.h"
#include "toolbox/display/Display.h"
#include "toolbox/memory/MacMemory.h"
#include "toolbox/quickdraw/QDPattern.h"
#include "toolbox/quickdraw/QDPen.h"
#include "toolbox/quickdraw/QDPicture.h"
#include "toolbox/quickdraw/QDPolygon.h"
#include "toolbox/quickdraw/QDPort.h"
#include "toolbox/quickdraw/QDRect.h"
#include "toolbox/quickdraw/QDRegion.h"
#include "toolbox/quickdraw/QDShapes.h"
#include "toolbox/resources/Resources.h"
#include "toolbox/text/UTF8Text.h"
#include "toolbox/ui/Theme.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <map>
#include <string>
#include <vector>

using namespace grix::ui;

namespace {

// One entry of a dialog's list. Callers know it by its place in the list plus one, so the order of
// the items is part of the dialog's interface.
struct DialogItem {
    DialogItemType type = userItem; // without itemDisable
    // A disabled item is still drawn and still takes the click, but Click and HandleKey do not
    // report it as hit.
    bool enabled = true;
    // Top, left, bottom, right in the dialog's local coordinates; Click converts the mouse
    // position before comparing.
    Rect box{0, 0, 0, 0};
    ControlRef control = nullptr; // buttons, check boxes, radio buttons, static and edit texts
    SInt16 resourceID = 0;        // icons and pictures
    bool visible = true;
};

// What the window itself does not know about being a dialog. It lives in the map of DialogState,
// whose nodes stay put, so a reference to it holds until Forget erases the entry, even when other
// dialogs are made meanwhile.
struct DialogData {
    // AppendDITL may make this vector reallocate, so an item should be kept by its index, not by
    // reference, across calls that could append.
    std::vector<DialogItem> items;
    std::vector<MenuRef> menus; // pop-up menus the items brought in, removed with the dialog
    // Counted from 1, with 0 for none. The number may point past the list or at a disabled item;
    // ItemUsable sorts that out when a key asks for it.
    DialogItemIndex defaultItem = 0;
    DialogItemIndex cancelItem = 0;
    // Negative means no icon; DrawItems tests for that before drawing.
    AlertType alertIcon = -1; // an alert's icon, drawn at the standard place
};

// Shared by all the dialogs of the process: their data by window, and the four texts that stand in
// for ^0 to ^3.
struct DialogState {
    std::map<WindowRef, DialogData> dialogs;
    std::array<std::string, 4> params; // UTF-8
    // Set once Forget has been registered as a dispose listener, so that it is not registered
    // again with each new dialog.
    bool hooked = false;
};

// The state is built at the first call, so it does not depend on the order in which static objects
// of other files are set up.
DialogState& State()
{
    static DialogState state;
    return state;
}

// The test for being a dialog as well as the lookup: null for a window without an entry, null
// windows included.
DialogData* DataOf(DialogRef dialog)
{
    auto it = State().dialogs.find(dialog);
    return it == State().dialogs.end() ? nullptr : &it->second;
}

// Runs for any window being disposed of, so most of the work is behind the lookup. The menus go
// out of the menu list before they are disposed of, since the list would otherwise keep a dead
// reference.
void Forget(WindowRef window)
{
    auto it = State().dialogs.find(window);
    if (it == State().dialogs.end())
        return;
    // Just the menus this dialog brought in are listed here; a menu that existed before the dialog
    // stays.
    for (MenuRef menu : it->second.menus) {
        DeleteMenu(GetMenuID(menu));
        DisposeMenu(menu);
    }
    State().dialogs.erase(it);
}

// Gives the resource if it is loaded and has at least the minimum size, so callers can read the
// fixed part of the layout without further checks. Parts of variable length, such as titles, still
// need their own.
Handle Resource(ResType type, SInt16 id, size_t minimum)
{
    Handle h = GetResource(type, id);
    return h && *h && size_t(GetHandleSize(h)) >= minimum ? h : nullptr;
}

// A control item from its 'CNTL' resource, in the item's rectangle: value (2), visible,
// filler, maximum (2), minimum (2), procID (2), refCon (4), title, after the bounds (8).
// A pop-up's menu (its minimum) is loaded, or made empty for the application to fill.
ControlRef MakeResourceControl(WindowRef window, const Rect& box, SInt16 id, DialogData& data)
{
    // 22 bytes of fixed fields and the title's length byte make 23.
    Handle cntl = Resource('CNTL', id, 23);
    if (!cntl)
        return nullptr;
    const UInt8* p = reinterpret_cast<const UInt8*>(*cntl);
    const SInt16 value = SInt16(GetBigU16(p + 8)), maximum = SInt16(GetBigU16(p + 12));
    const SInt16 minimum = SInt16(GetBigU16(p + 14)), procID = SInt16(GetBigU16(p + 16));
    const SRefCon refCon = reinterpret_cast<SRefCon>(uintptr_t(GetBigU32(p + 18)));
    Str255 title;
    // The title is cut to what the resource holds: with 30 bytes in all and a length byte of 20, 7
    // characters are copied.
    title[0] = UInt8(std::min<size_t>(p[22], size_t(GetHandleSize(cntl)) - 23));
    std::memcpy(title + 1, p + 23, title[0]);
    // The low four bits of the procID are left out of the comparison, so the variants of a pop-up
    // button count too. If a menu with this ID is already in the menu list it is used as it stands
    // and not recorded, which keeps Forget from disposing of somebody else's menu.
    if ((procID & ~15) == kControlPopupButtonProc && !GetMenuHandle(minimum)) {
        MenuRef menu = GetMenu(minimum);
        if (!menu)
            menu = NewMenu(minimum, reinterpret_cast<const unsigned char*>(""));
        // Inserted as a hierarchical menu, it can be found by its ID without a title appearing in
        // the menu bar.
        InsertMenu(menu, hierMenu);
        data.menus.push_back(menu);
    }
    return NewControl(window, &box, title, p[10] != 0, value, minimum, maximum, procID, refCon);
}

// Replaces ^0 to ^3 with the current parameter texts; a caret before anything else stays as text.
// The bound i + 1 keeps a caret at the very end from reading past the string.
std::string Substitute(std::string text)
{
    for (size_t i = 0; i + 1 < text.size();) {
        if (text[i] == '^' && text[i + 1] >= '0' && text[i + 1] <= '3') {
            const std::string& param = State().params[size_t(text[i + 1] - '0')];
            text.replace(i, 2, param);
            // Skipping the inserted text keeps a caret inside a parameter from being replaced in
            // turn. With "Open ^0" and a parameter "^1", the result is "Open ^1", and the scan
            // goes on after it.
            i += param.size();
        } else {
            ++i;
        }
    }
    return text;
}

// The caller releases the result, and has to allow for null, which comes back when the bytes are
// not valid UTF-8.
CFStringRef MakeCF(const std::string& utf8)
{
    return CFStringCreateWithCString(nullptr, utf8.c_str(), kCFStringEncodingUTF8);
}

// Makes the control for the item types that carry a text. Other types, and a creation that fails,
// leave the result null, which the rest of the code reads as an item without a control.
ControlRef MakeItemControl(WindowRef window, DialogItemType type, const Rect& box, const std::string& text)
{
    CFStringRef title = MakeCF(text);
    ControlRef control = nullptr;
    switch (type) {
    case kButtonDialogItem: CreatePushButtonControl(window, &box, title, &control); break;
    case kCheckBoxDialogItem: CreateCheckBoxControl(window, &box, title, 0, false, &control); break;
    case kRadioButtonDialogItem: CreateRadioButtonControl(window, &box, title, 0, false, &control); break;
    case statText: CreateStaticTextControl(window, &box, title, nullptr, &control); break;
    case editText: CreateEditTextControl(window, &box, title, false, true, nullptr, &control); break;
    default: break;
    }
    if (title)
        CFRelease(title);
    return control;
}

// Items of a 'DITL' list: count - 1, then per item a placeholder, its rectangle, its type, and
// its data (padded to an even length).
bool ParseItems(const UInt8* p, size_t size, WindowRef window, DialogData& data, Point offset = Point{0, 0})
{
    if (size < 2)
        return false;
    // The list stores its count less one, so 0 means one item and 0xFFFF, read as -1, means an
    // empty list.
    const long count = long(SInt16(GetBigU16(p))) + 1;
    size_t at = 2;
    for (long i = 0; i < count; ++i) {
        // Each item starts with 14 fixed bytes: 4 of placeholder, 8 of rectangle, the type and the
        // data length. On false the items read before the damage remain in data.
        if (at + 14 > size)
            return false;
        DialogItem item;
        item.box = Rect{SInt16(GetBigU16(p + at + 4)), SInt16(GetBigU16(p + at + 6)), SInt16(GetBigU16(p + at + 8)),
                        SInt16(GetBigU16(p + at + 10))};
        OffsetRect(&item.box, offset.h, offset.v);
        const UInt8 type = p[at + 12];
        const size_t length = p[at + 13];
        at += 14;
        if (at + length > size)
            return false;
        // The type byte carries two facts: the itemDisable bit says whether hits are reported, and
        // the remaining bits are the type proper. They are split here and joined again in
        // GetDialogItem.
        item.type = DialogItemType(type & ~itemDisable);
        item.enabled = !(type & itemDisable);
        const UInt8* payload = p + at;
        // An odd length is followed by a padding byte: 5 bytes of data move on by 6. The check
        // above counts the data without the padding, so a list that ends right after an odd last
        // item is still accepted.
        at += length + (length & 1);
        switch (item.type) {
        case kButtonDialogItem:
        case kCheckBoxDialogItem:
        case kRadioButtonDialogItem:
        case statText:
        case editText: {
            // Parameters are filled in here, once, while the item is made. A later ParamText does
            // not change a dialog that already exists.
            const std::string text = Substitute(grix::text::MacRomanToUTF8(payload, length));
            item.control = MakeItemControl(window, item.type, item.box, text);
            break;
        }
        case ctrlItem + resCtrl:
            if (length >= 2)
                item.control = MakeResourceControl(window, item.box, SInt16(GetBigU16(payload)), data);
            // Without its control the entry stays in the list as a user item, so that the items
            // after it keep their numbers.
            if (!item.control)
                item.type = userItem;
            break;
        case iconItem:
        case picItem:
            if (length >= 2)
                item.resourceID = SInt16(GetBigU16(payload));
            break;
        // Types not known here become user items too, again to keep the numbering.
        default: item.type = userItem; break;
        }
        data.items.push_back(item);
    }
    return true;
}

// Declared ahead because the handler below needs it, while its definition uses DrawItems further
// down.
void Update(DialogRef dialog, DialogData& data);

// A dialog behind a modal loop of another draws what the loop uncovers of it.
OSStatus UpdateRequested(EventHandlerCallRef, EventRef, void* window)
{
    // The window arrives as the handler's user data. Between its creation and its entry in the map
    // it is not a dialog yet, so the event is passed on.
    DialogData* data = DataOf(static_cast<WindowRef>(window));
    if (!data)
        return eventNotHandledErr;
    Update(static_cast<WindowRef>(window), *data);
    return noErr;
}

// The common path of every dialog here: window, title, items, focus, then the map entry and the
// update handler. The window is not shown, so that callers can set the default button, an icon or
// a new size first. With null items the dialog starts empty; null comes back if the window cannot
// be made or the list is damaged.
DialogRef MakeDialog(const Rect& bounds, const std::string& title, WindowClass windowClass, const UInt8* items,
                     size_t itemsSize)
{
    WindowRef window = nullptr;
    if (CreateNewWindow(windowClass, kWindowNoAttributes, &bounds, &window) != noErr)
        return nullptr;
    CFStringRef cfTitle = MakeCF(title);
    SetWindowTitleWithCFString(window, cfTitle);
    if (cfTitle)
        CFRelease(cfTitle);
    DialogState& s = State();
    if (!s.hooked) {
        AddWindowDisposeListener(Forget);
        s.hooked = true;
    }
    DialogData data;
    if (items && !ParseItems(items, itemsSize, window, data)) {
        DisposeWindow(window);
        return nullptr;
    }
    // The first edit text starts with the focus, its text selected.
    for (size_t i = 0; i < data.items.size(); ++i) {
        if (data.items[i].type == editText && data.items[i].control) {
            const ControlEditTextSelectionRec all{0, -1};
            SetControlData(data.items[i].control, 0, kControlEditTextSelectionTag, sizeof all, &all);
            SetKeyboardFocus(window, data.items[i].control, kControlEditTextPart);
            break;
        }
    }
    // From here on DataOf finds the dialog. Callers fetch the data through it rather than from the
    // local variable, which has been moved from.
    s.dialogs[window] = std::move(data);
    // The handler goes with the window's target.
    static const EventTypeSpec kUpdate[] = {{kEventClassWindow, kEventWindowUpdate}};
    InstallEventHandler(GetWindowEventTarget(window), UpdateRequested, 1, kUpdate, window, nullptr);
    return window;
}

// Alerts stand a third of the way down.
Rect AlertPosition(SInt16 width, SInt16 height)
{
    return DesktopPlace(width, height, 3);
}

void DrawAlertIcon(AlertType type, const Rect& box)
{
    // The type also comes from an icon item's resource ID, so any number can arrive; those outside
    // the three alert types draw nothing. The check must come first because the type indexes the
    // colour table, whose order follows the AlertType values.
    if (type < kAlertStopAlert || type > kAlertCautionAlert)
        return;
    const RGBColor colours[] = {{0xD8D8, 0x3A3A, 0x3030}, {0x3838, 0x7575, 0xD7D7}, {0xF0F0, 0xB4B4, 0x1E1E}};
    RGBForeColor(&colours[type]);
    if (type == kAlertCautionAlert) {
        // Between OpenPoly and ClosePoly the lines are recorded rather than drawn; PaintPoly then
        // fills the shape, and KillPoly frees it.
        PolyHandle triangle = OpenPoly();
        MoveTo(SInt16((box.left + box.right) / 2), box.top);
        LineTo(box.right, box.bottom);
        LineTo(box.left, box.bottom);
        LineTo(SInt16((box.left + box.right) / 2), box.top);
        ClosePoly();
        PaintPoly(triangle);
        KillPoly(triangle);
    } else {
        PaintOval(&box);
    }
    const char* mark = type == kAlertNoteAlert ? "i" : "!";
    const SInt16 width = UTF8Width(mark, 20, true);
    const RGBColor ink = type == kAlertCautionAlert ? RGBColor{0x2020, 0x2020, 0x2020} : RGBColor{0xFFFF, 0xFFFF, 0xFFFF};
    // Centred by the measured width: in the standard box from 20 to 52, a mark 8 wide starts at
    // (20 + 52 - 8) / 2 = 32, with its vertical position 7 above the bottom, at 45.
    DrawUTF8(mark, SInt16((box.left + box.right - width) / 2), SInt16(box.bottom - 7), 20, true, ink);
}

// Repaints the whole dialog, background first, then the icon, then the visible items in list
// order, so a later item covers an earlier one. The caller's port is saved and put back, as
// drawing switches to the dialog's own.
void DrawItems(DialogRef dialog, DialogData& data)
{
    GrafPtr saved = nullptr;
    GetPort(&saved);
    SetPortWindowPort(dialog);
    Rect all;
    GetPortBounds(GetWindowPort(dialog), &all);
    const RGBColor back = Colour(ThemeColour::kContent);
    RGBForeColor(&back);
    PaintRect(&all);
    if (data.alertIcon >= 0)
        DrawAlertIcon(data.alertIcon, Rect{20, 20, 52, 52});
    for (const DialogItem& item : data.items) {
        if (!item.visible)
            continue;
        if (item.type == iconItem) {
            DrawAlertIcon(AlertType(item.resourceID), item.box);
        } else if (item.type == picItem) {
            if (Handle picture = GetResource('PICT', item.resourceID))
                DrawPicture(PicHandle(picture), &item.box);
        }
        if (item.control)
            Draw1Control(item.control);
    }
    SetPort(saved);
}

// Sets or clears the default marking of a push button. An item out of range, without a control or
// of another kind is passed over, so callers can hand in 0 or a number the dialog does not have.
void SetDefaultLook(DialogData& data, DialogItemIndex item, bool isDefault)
{
    if (item < 1 || size_t(item) > data.items.size())
        return;
    ControlRef control = data.items[size_t(item - 1)].control;
    ControlKind kind = 0;
    if (control && GetControlKind(control, &kind) == noErr && kind == kControlKindPushButton) {
        const Boolean flag = isDefault;
        SetControlData(control, kControlButtonPart, kControlPushButtonDefaultTag, sizeof flag, &flag);
    }
}

// Whether a key may press the item. Number 0 fails the range test, which is how a dialog without a
// default or cancel item leaves those keys unanswered. An item without a control needs just to be
// enabled and visible.
bool ItemUsable(const DialogData& data, DialogItemIndex item)
{
    if (item < 1 || size_t(item) > data.items.size())
        return false;
    const DialogItem& it = data.items[size_t(item - 1)];
    return it.enabled && it.visible && (!it.control || (IsControlActive(it.control) && IsControlEnabled(it.control)));
}

// A button pressed from the keyboard shows it briefly.
void Flash(const DialogData& data, DialogItemIndex item)
{
    // The index is not checked here; StdFilterProc calls this after ItemUsable has accepted the
    // item.
    ControlRef control = data.items[size_t(item - 1)].control;
    if (!control)
        return;
    HiliteControl(control, kControlButtonPart);
    // Without the flush, the pressed and the released state could reach the screen together and
    // the flash would not be seen.
    grix::display::FlushScreen();
    HiliteControl(control, kControlNoPart);
}

// The frontmost window that is not floating, if it is a dialog. A plain window in front of a
// dialog gives null, even though the dialog is still open behind it.
DialogRef FrontDialog()
{
    WindowRef front = FrontNonFloatingWindow();
    return DataOf(front) ? front : nullptr;
}

// The item a click in the dialog's content hits, after tracking it; 0 for none.
DialogItemIndex Click(DialogRef dialog, DialogData& data, Point global, EventModifiers modifiers)
{
    GrafPtr saved = nullptr;
    GetPort(&saved);
    SetPortWindowPort(dialog);
    // GlobalToLocal works with the current port, so the dialog's port is set just for the
    // conversion and the earlier one restored at once.
    Point local = global;
    GlobalToLocal(&local);
    SetPort(saved);
    // Searched from the end, the reverse of the drawing order, so that where items overlap the one
    // seen on top gets the click.
    for (size_t i = data.items.size(); i-- > 0;) {
        DialogItem& item = data.items[i];
        if (!item.visible || !PtInRect(local, &item.box))
            continue;
        if (item.type == editText && item.control) {
            SetKeyboardFocus(dialog, item.control, kControlEditTextPart);
            HandleControlClick(item.control, local, modifiers, nullptr);
        } else if (item.control && item.type != statText) {
            // Letting go of the mouse outside the control cancels the press, and nothing is
            // reported.
            if (TrackControl(item.control, local, nullptr) == kControlNoPart)
                return 0;
        } else {
            // Items that do not track the mouse themselves, such as static texts, icons and
            // pictures, wait for the button to come up, so the hit is reported at the end of the
            // click.
            WaitMouseUp();
        }
        // The search ends at the topmost item under the mouse even if it is disabled; the click
        // does not fall through to an item beneath.
        return item.enabled ? DialogItemIndex(i + 1) : 0;
    }
    return 0;
}

// Finds the focused control's item number, or 0 if nothing has the focus or the focus is on a
// control that is not in the list.
DialogItemIndex FocusItem(DialogRef dialog, const DialogData& data)
{
    ControlRef focus = nullptr;
    GetKeyboardFocus(dialog, &focus);
    for (size_t i = 0; focus && i < data.items.size(); ++i) {
        if (data.items[i].control == focus)
            return DialogItemIndex(i + 1);
    }
    return 0;
}

// Ctrl-X, C, V and A on the focused edit text; whether the key was one of them.
bool EditCommandKey(DialogRef dialog, UInt8 ch, bool& changed)
{
    using grix::ui::EditCommand;
    EditCommand command;
    // Setting bit 0x20 folds capitals into small letters, so 'X' (0x58) becomes 'x' (0x78) and
    // Shift or Caps Lock makes no difference.
    switch (ch | 0x20) {
    case 'x': command = EditCommand::kCut; break;
    case 'c': command = EditCommand::kCopy; break;
    case 'v': command = EditCommand::kPaste; break;
    case 'a': command = EditCommand::kSelectAll; break;
    default: return false;
    }
    // Copy and Select All leave the text as it was, so they count as handled but not as a hit on
    // the item; Cut and Paste count as a hit if the command succeeded.
    changed = grix::ui::EditTextCommand(dialog, command) == noErr
              && (command == EditCommand::kCut || command == EditCommand::kPaste);
    return true;
}

bool IsRadio(ControlRef control)
{
    ControlKind kind = 0;
    return control && GetControlKind(control, &kind) == noErr && kind == kControlKindRadioButton;
}

bool IsArrow(UInt8 ch)
{
    return ch == kLeftArrowCharCode || ch == kRightArrowCharCode || ch == kUpArrowCharCode
           || ch == kDownArrowCharCode;
}

// An arrow on a focused radio button moves to the next (Down, Right) or previous usable radio
// button of its group, the radio items listed one after another, and presses it as a click
// would; the item pressed, 0 for none.
DialogItemIndex StepRadio(DialogRef dialog, DialogData& data, DialogItemIndex focus, UInt8 arrow)
{
    // The group is found by walking out from the focused item in both directions while the
    // neighbours are radio buttons. The item numbers count from 1, so items[first - 2] is the one
    // before first and items[last] the one after last.
    DialogItemIndex first = focus, last = focus;
    while (first > 1 && IsRadio(data.items[size_t(first - 2)].control))
        --first;
    while (size_t(last) < data.items.size() && IsRadio(data.items[size_t(last)].control))
        ++last;
    const int count = last - first + 1;
    // A step of count - 1 is one step back, modulo the count, without going negative. In a group
    // of items 3 to 5 with the focus on 3, Up gives (0 + 2) % 3 = 2, which is item 5; Down gives
    // 1, item 4.
    const int step = arrow == kDownArrowCharCode || arrow == kRightArrowCharCode ? 1 : count - 1;
    // At most count - 1 steps, so the focused button itself is not tried again; a group with no
    // other usable button gives 0.
    for (int n = 1, at = focus - first; n < count; ++n) {
        at = (at + step) % count;
        const DialogItemIndex item = DialogItemIndex(first + at);
        if (!ItemUsable(data, item))
            continue;
        ControlRef control = data.items[size_t(item - 1)].control;
        // The focus moves along with the choice, so that the next arrow starts from the new
        // button. The space key then does the pressing, the same way HandleKey sends it.
        SetKeyboardFocus(dialog, control, kControlButtonPart);
        HandleControlKey(control, 0, ' ', 0);
        return item;
    }
    return 0;
}

// Tab moves the focus; Return, Enter, Escape and Ctrl-period answer the default and cancel
// items (Return and Enter open a focused pop-up); other keys go to the focused control: typing
// in an edit text hits its item, an arrow moves a radio group or opens a pop-up.
bool HandleKey(DialogRef dialog, DialogData& data, const EventRecord& event, DialogItemIndex& itemHit)
{
    const UInt8 ch = UInt8(event.message & charCodeMask);
    if (ch == kTabCharCode && !(event.modifiers & cmdKey)) {
        if (event.modifiers & shiftKey)
            ReverseKeyboardFocus(dialog);
        else
            AdvanceKeyboardFocus(dialog);
        // Moving the focus is not a hit, so the modal loop carries on.
        return false;
    }
    const DialogItemIndex focus = FocusItem(dialog, data);
    // Return and Enter open a focused pop-up's menu rather than press the default button.
    const bool opensMenu = focus && !(event.modifiers & cmdKey)
                           && grix::ui::KeyOpensMenu(data.items[size_t(focus - 1)].control, ch);
    // The default and cancel keys come before the focused control. Return therefore presses a
    // usable default button even while an edit text has the focus, and reaches the control just
    // when there is no such button. StdFilterProc does not change the event, so casting away const
    // is harmless.
    if (!opensMenu && StdFilterProc(dialog, const_cast<EventRecord*>(&event), &itemHit))
        return true;
    if (!focus)
        return false;
    DialogItem& item = data.items[size_t(focus - 1)];
    bool hit = false;
    // With the command key down, an edit text sees the editing keys alone; other letters are
    // dropped here instead of being typed into it.
    if (item.type == editText && (event.modifiers & cmdKey)) {
        if (!EditCommandKey(dialog, ch, hit))
            return false;
    } else if (IsArrow(ch) && IsRadio(item.control)) {
        const DialogItemIndex pressed = StepRadio(dialog, data, focus, ch);
        if (!pressed || !data.items[size_t(pressed - 1)].enabled)
            return false;
        itemHit = pressed;
        return true;
    } else if (item.type == editText || ch == ' ' || opensMenu) {
        // The event's message holds the key code in its second byte and the character in its
        // lowest: 0x240D gives key 0x24 and character 0x0D.
        hit = HandleControlKey(item.control, SInt16((event.message & keyCodeMask) >> 8), ch, event.modifiers)
              != kControlNoPart;
    }
    // The control has already taken the key at this point; a disabled item merely keeps it from
    // ending or answering the dialog.
    if (!hit || !item.enabled)
        return false;
    itemHit = focus;
    return true;
}

void Update(DialogRef dialog, DialogData& data)
{
    // BeginUpdate limits drawing to the area that needs it and clears that area's mark, so that
    // ModalDialog does not find the same update due on its next pass.
    BeginUpdate(dialog);
    DrawItems(dialog, data);
    EndUpdate(dialog);
}

} // namespace

DialogRef GetNewDialog(SInt16 dialogID, void*, WindowRef)
{
    // bounds (8), procID (2), visible, filler, goAway, filler, refCon (4), items ID (2), title.
    Handle dlog = Resource('DLOG', dialogID, 21);
    if (!dlog)
        return nullptr;
    const UInt8* p = reinterpret_cast<const UInt8*>(*dlog);
    const size_t size = size_t(GetHandleSize(dlog));
    const Rect bounds{SInt16(GetBigU16(p)), SInt16(GetBigU16(p + 2)), SInt16(GetBigU16(p + 4)),
                      SInt16(GetBigU16(p + 6))};
    const SInt16 procID = SInt16(GetBigU16(p + 8));
    const bool visible = p[10] != 0;
    const SInt16 itemsID = SInt16(GetBigU16(p + 18));
    // The fixed part ends with the title's length byte at offset 20, so the title starts at 21. A
    // length that runs past the resource gives an empty title rather than a failure.
    const std::string title = size_t(21) + p[20] <= size ? grix::text::MacRomanToUTF8(p + 21, p[20]) : std::string();
    Handle ditl = Resource('DITL', itemsID, 2);
    if (!ditl || EmptyRect(&bounds))
        return nullptr;
    // procID 5 is the movable modal dialog; the others here are plain modal ones.
    DialogRef dialog = MakeDialog(bounds, title, procID == 5 ? kMovableModalWindowClass : kModalWindowClass,
                                  reinterpret_cast<const UInt8*>(*ditl), size_t(GetHandleSize(ditl)));
    if (!dialog)
        return nullptr;
    // MakeDialog has just entered the dialog in the map, so the lookup cannot be null here.
    DialogData& data = *DataOf(dialog);
    data.defaultItem = 1;
    SetDefaultLook(data, 1, true);
    // Shown last, so that the dialog first appears complete, with its default button already
    // marked.
    if (visible)
        ShowWindow(dialog);
    return dialog;
}

DialogRef NewDialog(void*, const Rect* boundsRect, ConstStr255Param title, Boolean visible, SInt16 procID, WindowRef,
                    Boolean, SRefCon refCon, Handle items)
{
    if (!boundsRect || EmptyRect(boundsRect))
        return nullptr;
    const std::string text = title ? grix::text::MacRomanToUTF8(title + 1, title[0]) : std::string();
    // The list is read while the dialog is being made and the handle is not kept. Null or emptied
    // items give a dialog without items, to be filled by AppendDITL.
    const UInt8* bytes = items && *items ? reinterpret_cast<const UInt8*>(*items) : nullptr;
    DialogRef dialog = MakeDialog(*boundsRect, text, procID == 5 ? kMovableModalWindowClass : kModalWindowClass,
                                  bytes, bytes ? size_t(GetHandleSize(items)) : 0);
    if (!dialog)
        return nullptr;
    SetWRefCon(dialog, refCon);
    DialogData& data = *DataOf(dialog);
    data.defaultItem = 1;
    SetDefaultLook(data, 1, true);
    if (visible)
        ShowWindow(dialog);
    return dialog;
}

void DisposeDialog(DialogRef theDialog)
{
    // Other windows are left alone. The dialog's data goes through the dispose listener, not here.
    if (DataOf(theDialog))
        DisposeWindow(theDialog);
}

WindowRef GetDialogWindow(DialogRef dialog)
{
    return DataOf(dialog) ? dialog : nullptr;
}

DialogRef GetDialogFromWindow(WindowRef window)
{
    return DataOf(window) ? window : nullptr;
}

CGrafPtr GetDialogPort(DialogRef dialog)
{
    return DataOf(dialog) ? GetWindowPort(dialog) : nullptr;
}

DialogItemIndex CountDITL(DialogRef theDialog)
{
    const DialogData* data = DataOf(theDialog);
    return data ? DialogItemIndex(data->items.size()) : 0;
}

void DrawDialog(DialogRef theDialog)
{
    if (DialogData* data = DataOf(theDialog))
        DrawItems(theDialog, *data);
}

// Each output may be null. For a bad dialog or number the outputs are still written, with type 0,
// a null item and an empty rectangle, so the caller does not read stale values.
void GetDialogItem(DialogRef theDialog, DialogItemIndex itemNo, DialogItemType* itemType, Handle* item, Rect* box)
{
    const DialogData* data = DataOf(theDialog);
    const bool valid = data && itemNo >= 1 && size_t(itemNo) <= data->items.size();
    const DialogItem* it = valid ? &data->items[size_t(itemNo - 1)] : nullptr;
    if (itemType)
        *itemType = it ? DialogItemType(it->type | (it->enabled ? 0 : itemDisable)) : 0;
    // What comes back as a Handle is really the item's control, or null for icons, pictures and
    // user items. It is meant for GetDialogItemText and SetDialogItemText, which cast it back; it
    // is not a memory handle to take the size of or dispose of.
    if (item)
        *item = it ? reinterpret_cast<Handle>(it->control) : nullptr;
    if (box)
        *box = it ? it->box : Rect{0, 0, 0, 0};
}

OSErr GetDialogItemAsControl(DialogRef inDialog, SInt16 inItemNo, ControlRef* outControl)
{
    if (!outControl)
        return paramErr;
    *outControl = nullptr;
    const DialogData* data = DataOf(inDialog);
    if (!data || inItemNo < 1 || size_t(inItemNo) > data->items.size())
        return paramErr;
    *outControl = data->items[size_t(inItemNo - 1)].control;
    // A valid item without a control, such as an icon or a user item, gets its own error, distinct
    // from the paramErr for a number out of range.
    return *outControl ? noErr : errControlIsNotEmbedder;
}

namespace {

void SetDialogItemVisible(DialogRef theDialog, DialogItemIndex itemNo, bool visible)
{
    DialogData* data = DataOf(theDialog);
    if (!data || itemNo < 1 || size_t(itemNo) > data->items.size())
        return;
    DialogItem& item = data->items[size_t(itemNo - 1)];
    // The flag and the control's own state are changed together: the flag governs drawing, clicks
    // and keys here, while the control needs to know for itself.
    item.visible = visible;
    if (item.control && visible)
        ShowControl(item.control);
    else if (item.control)
        HideControl(item.control);
    // Hiding needs the redraw as much as showing does, since the update paints the background over
    // the place the item leaves.
    InvalWindowRect(theDialog, &item.box);
}

} // namespace

void HideDialogItem(DialogRef theDialog, DialogItemIndex itemNo)
{
    SetDialogItemVisible(theDialog, itemNo, false);
}

void ShowDialogItem(DialogRef theDialog, DialogItemIndex itemNo)
{
    SetDialogItemVisible(theDialog, itemNo, true);
}

void GetDialogItemText(Handle item, Str255 text)
{
    if (!text)
        return;
    // Set before anything can fail, so the caller gets an empty string and not leftovers.
    text[0] = 0;
    Size size = 0;
    ControlRef control = reinterpret_cast<ControlRef>(item);
    // Asked twice: first with no buffer to learn the size, then for the bytes themselves.
    if (GetControlData(control, 0, kControlStaticTextTextTag, 0, nullptr, &size) != noErr)
        return;
    // At least one byte, so that an empty text still gives the second call a real buffer.
    std::vector<UInt8> bytes(size_t(std::max<Size>(size, 1)));
    if (GetControlData(control, 0, kControlStaticTextTextTag, Size(bytes.size()), bytes.data(), &size) != noErr)
        return;
    // A Pascal string has one byte for its length, so a text of 300 bytes is cut to its first 255.
    text[0] = UInt8(std::min<Size>(size, 255));
    std::memcpy(text + 1, bytes.data(), text[0]);
}

void SetDialogItemText(Handle item, ConstStr255Param text)
{
    if (!text)
        return;
    // Just the characters are passed; the length byte travels as the size argument.
    SetControlData(reinterpret_cast<ControlRef>(item), 0, kControlStaticTextTextTag, text[0], text + 1);
}

void SelectDialogItemText(DialogRef theDialog, DialogItemIndex itemNo, SInt16 strtSel, SInt16 endSel)
{
    DialogData* data = DataOf(theDialog);
    if (!data || itemNo < 1 || size_t(itemNo) > data->items.size())
        return;
    const DialogItem& item = data->items[size_t(itemNo - 1)];
    // Items of other types have no selection, so they are left alone and do not get the focus
    // either.
    if (item.type != editText || !item.control)
        return;
    const ControlEditTextSelectionRec selection{strtSel, endSel};
    SetControlData(item.control, 0, kControlEditTextSelectionTag, sizeof selection, &selection);
    SetKeyboardFocus(theDialog, item.control, kControlEditTextPart);
}

DialogItemIndex GetDialogKeyboardFocusItem(DialogRef dialog)
{
    const DialogData* data = DataOf(dialog);
    return data ? FocusItem(dialog, *data) : 0;
}

OSErr DialogCut(DialogRef theDialog)
{
    return OSErr(grix::ui::EditTextCommand(theDialog, grix::ui::EditCommand::kCut));
}

OSErr DialogCopy(DialogRef theDialog)
{
    return OSErr(grix::ui::EditTextCommand(theDialog, grix::ui::EditCommand::kCopy));
}

OSErr DialogPaste(DialogRef theDialog)
{
    return OSErr(grix::ui::EditTextCommand(theDialog, grix::ui::EditCommand::kPaste));
}

OSErr DialogDelete(DialogRef theDialog)
{
    return OSErr(grix::ui::EditTextCommand(theDialog, grix::ui::EditCommand::kClear));
}

void AppendDITL(DialogRef theDialog, Handle theHandle, DITLMethod method)
{
    DialogData* data = DataOf(theDialog);
    if (!data || !theHandle || !*theHandle)
        return;
    Point offset{0, 0};
    // A negative method names an item to place the new ones against: -3 means item 3, found at
    // index 2, and its top left corner is added to each new rectangle. Otherwise the rectangles
    // are taken as they stand in the list.
    if (method < 0) {
        if (size_t(-method) > data->items.size())
            return;
        const Rect& anchor = data->items[size_t(-method - 1)].box;
        offset = Point{anchor.top, anchor.left};
    }
    // Parsed apart first, so that a damaged list adds nothing.
    DialogData added;
    if (!ParseItems(reinterpret_cast<const UInt8*>(*theHandle), size_t(GetHandleSize(theHandle)), theDialog, added,
                    offset)) {
        // Controls are created in the window as they are parsed, so undoing a damaged list means
        // disposing of them and of the menus one by one; dropping the vector would leave them in
        // the dialog.
        for (const DialogItem& item : added.items) {
            if (item.control)
                DisposeControl(item.control);
        }
        for (MenuRef menu : added.menus) {
            DeleteMenu(GetMenuID(menu));
            DisposeMenu(menu);
        }
        return;
    }
    // Appended at the end, so the numbers of the existing items do not change and the first new
    // item is the old count plus one.
    data->items.insert(data->items.end(), added.items.begin(), added.items.end());
    data->menus.insert(data->menus.end(), added.menus.begin(), added.menus.end());
    // Just the new controls are drawn at once; new icons and pictures appear with the next full
    // drawing of the dialog.
    for (const DialogItem& item : added.items) {
        if (item.control)
            Draw1Control(item.control);
    }
}

OSErr SetDialogDefaultItem(DialogRef theDialog, DialogItemIndex newItem)
{
    DialogData* data = DataOf(theDialog);
    if (!data || newItem < 0 || size_t(newItem) > data->items.size())
        return paramErr;
    // The old button loses its marking before the number is replaced, or two buttons would look
    // like the default. Item 0 is accepted and leaves the dialog without a default.
    SetDefaultLook(*data, data->defaultItem, false);
    data->defaultItem = newItem;
    SetDefaultLook(*data, newItem, true);
    return noErr;
}

OSErr SetDialogCancelItem(DialogRef theDialog, DialogItemIndex newItem)
{
    DialogData* data = DataOf(theDialog);
    if (!data || newItem < 0 || size_t(newItem) > data->items.size())
        return paramErr;
    data->cancelItem = newItem;
    return noErr;
}

void ParamText(ConstStr255Param param0, ConstStr255Param param1, ConstStr255Param param2, ConstStr255Param param3)
{
    // All four texts are replaced in each call; a null one becomes empty instead of keeping its
    // former value.
    const ConstStr255Param params[] = {param0, param1, param2, param3};
    for (size_t i = 0; i < 4; ++i)
        State().params[i] = params[i] ? grix::text::MacRomanToUTF8(params[i] + 1, params[i][0]) : std::string();
}

// Answers the keys that stand for the default and cancel items, and returns true just when such an
// item exists and can be used. HandleKey calls it for each dialog, and a program's own filter can
// call it too.
Boolean StdFilterProc(DialogRef theDialog, EventRecord* event, DialogItemIndex* itemHit)
{
    DialogData* data = DataOf(theDialog);
    if (!data || !event || (event->what != keyDown && event->what != autoKey))
        return false;
    const UInt8 ch = UInt8(event->message & charCodeMask);
    DialogItemIndex item = 0;
    // Return or Enter with the command key down is not the default key. Escape works with any
    // modifiers, while a period needs the command key so that it can be typed in a text.
    if ((ch == kReturnCharCode || ch == kEnterCharCode) && !(event->modifiers & cmdKey))
        item = data->defaultItem;
    else if (ch == kEscapeCharCode || (ch == '.' && (event->modifiers & cmdKey)))
        item = data->cancelItem;
    // The item is 0 for other keys and for a dialog without the item asked for, so one test covers
    // both and the key goes on to the focused control.
    if (!ItemUsable(*data, item))
        return false;
    Flash(*data, item);
    if (itemHit)
        *itemHit = item;
    return true;
}

// Mouse events belong to the dialog under the pointer, keys to the dialog in front, and update and
// activate events to the window named in their message.
Boolean IsDialogEvent(const EventRecord* theEvent)
{
    if (!theEvent)
        return false;
    switch (theEvent->what) {
    case mouseDown: {
        WindowRef window = nullptr;
        return FindWindow(theEvent->where, &window) == inContent && DataOf(window);
    }
    case keyDown:
    case autoKey: return FrontDialog() != nullptr;
    case updateEvt:
    case activateEvt: return DataOf(reinterpret_cast<WindowRef>(theEvent->message)) != nullptr;
    default: return false;
    }
}

Boolean DialogSelect(const EventRecord* theEvent, DialogRef* theDialog, DialogItemIndex* itemHit)
{
    // This check also makes the lookups below sound: once it has passed, the window of the event
    // is known to be a dialog, so DataOf does not give null.
    if (!IsDialogEvent(theEvent))
        return false;
    DialogRef dialog = nullptr;
    DialogItemIndex item = 0;
    switch (theEvent->what) {
    case mouseDown:
        FindWindow(theEvent->where, &dialog);
        item = Click(dialog, *DataOf(dialog), theEvent->where, theEvent->modifiers);
        break;
    case keyDown:
    case autoKey:
        dialog = FrontDialog();
        if (!HandleKey(dialog, *DataOf(dialog), *theEvent, item))
            item = 0;
        break;
    case updateEvt:
        Update(reinterpret_cast<WindowRef>(theEvent->message), *DataOf(reinterpret_cast<WindowRef>(theEvent->message)));
        // An update is dealt with here but returns false, since no item was hit; the outputs are
        // left untouched.
        return false;
    default: return false;
    }
    // For clicks and keys the outputs are written even when nothing was hit: the dialog is named
    // and the item is 0.
    if (theDialog)
        *theDialog = dialog;
    if (itemHit)
        *itemHit = item;
    return item != 0;
}

// Runs the frontmost dialog until an item is hit or the filter ends it, and reports the item. It
// neither shows nor disposes of the dialog; the caller does both. With no dialog in front it
// answers 0 at once instead of waiting.
void ModalDialog(ModalFilterUPP modalFilter, DialogItemIndex* itemHit)
{
    DialogItemIndex answer = 0;
    DialogRef dialog = FrontDialog();
    if (!dialog) {
        if (itemHit)
            *itemHit = 0;
        return;
    }
    RgnHandle due = NewRgn();
    // Looked up again on each pass, so the loop ends once the dialog has been disposed of.
    while (DataOf(dialog)) {
        DialogData& data = *DataOf(dialog);
        // Update events are masked out of WaitNextEvent below, so the loop has to look at the
        // update region itself and draw.
        GetWindowRegion(dialog, kWindowUpdateRgn, due);
        if (!EmptyRgn(due))
            Update(dialog, data);
        // What the dialog (or an alert over another dialog) uncovered is drawn behind it; other
        // windows' update events and Apple events wait until the dialog is done.
        grix::ui::SendWindowUpdates(dialog);
        IdleControls(dialog);
        EventRecord event{};
        // The wait lasts 30 ticks at most, about half a second, so that idle controls and pending
        // updates get their turn even without input.
        const bool got = WaitNextEvent(everyEvent & ~(updateMask | highLevelEventMask), &event, 30, nullptr);
        // A filter that answers true has handled the event: its item (even none) is the answer.
        if (modalFilter && modalFilter(dialog, &event, &answer))
            break;
        // A filter may have written an item and still answered false; clearing it keeps that from
        // ending the dialog below.
        answer = 0;
        if (!got) {
            // A script of posted input that has run out cancels the dialog.
            if (grix::display::PendingInput().empty() && !grix::display::TheBackend().Live()) {
                // Without a cancel item the default item is the answer; if that is 0 too, the
                // dialog ends with no item.
                answer = data.cancelItem ? data.cancelItem : data.defaultItem;
                break;
            }
            continue;
        }
        if (event.what == mouseDown) {
            WindowRef window = nullptr;
            const WindowPartCode part = FindWindow(event.where, &window);
            // Clicks in the dialog's content and title bar are honoured; anywhere else they beep,
            // which is what makes the dialog modal.
            if (window == dialog && part == inContent)
                answer = Click(dialog, data, event.where, event.modifiers);
            else if (window == dialog && part == inDrag)
                DragWindow(dialog, event.where, nullptr);
            else
                SysBeep(1);
        } else if (event.what == keyDown || event.what == autoKey) {
            HandleKey(dialog, data, event, answer);
        } else if (event.what == activateEvt && reinterpret_cast<WindowRef>(event.message) == dialog) {
            DrawItems(dialog, data);
        }
        // Item 0 keeps the loop going, so disabled items and cancelled presses do not end the
        // dialog.
        if (answer)
            break;
    }
    DisposeRgn(due);
    if (itemHit)
        *itemHit = answer;
}

namespace {

// An alert whose static text needs more lines than its item holds (a long file name in the message)
// grows, and the items below the text move down, so that the whole text shows.
void FitTextItems(DialogRef dialog, DialogData& data)
{
    SInt16 ascent = 0, descent = 0;
    SystemFontMetrics(kSystemFontSize, false, ascent, descent);
    const SInt16 line = SInt16(ascent + descent + 2);
    SInt16 grown = 0;
    for (size_t i = 0; i < data.items.size(); ++i) {
        DialogItem& item = data.items[i];
        CFStringRef text = nullptr;
        if (item.type != statText || !item.control
            || GetControlData(item.control, 0, kControlStaticTextCFStringTag, sizeof text, &text, nullptr) != noErr
            || !text)
            continue;
        // Wrapped at the item's own width, because the text grows downwards while its width stays.
        const size_t lines = WrapUTF8(CFStringUTF8(text), SInt16(item.box.right - item.box.left), kSystemFontSize).size();
        CFRelease(text);
        // The count is capped at 40 lines, which bounds how tall a very long text can make the
        // alert.
        const int needed = int(std::min<size_t>(lines, 40)) * line;
        const SInt16 extra = SInt16(needed - (item.box.bottom - item.box.top));
        if (extra <= 0)
            continue;
        // Kept from before the change, as it decides which items lie below. Say a line is 16 high
        // and an item from 100 to 132 needs three lines: extra is 48 - 32 = 16, a button at 140
        // moves to 156, and the text now ends at 148.
        const SInt16 oldBottom = item.box.bottom;
        for (DialogItem& other : data.items) {
            // Items beside the text, whose top is above its old bottom, stay where they are.
            if (&other != &item && other.box.top >= oldBottom) {
                OffsetRect(&other.box, 0, extra);
                if (other.control)
                    SetControlBounds(other.control, &other.box);
            }
        }
        item.box.bottom = SInt16(item.box.bottom + extra);
        SetControlBounds(item.control, &item.box);
        grown = SInt16(grown + extra);
    }
    // The window grows by the sum of the extras, so the space below the last item is kept.
    if (grown <= 0)
        return;
    Rect bounds;
    GetPortBounds(GetWindowPort(dialog), &bounds);
    SizeWindow(dialog, SInt16(bounds.right - bounds.left), SInt16(bounds.bottom - bounds.top + grown), false);
}

// Makes an alert from its resources, runs it and disposes of it. The answer is -1 if a resource is
// missing or too short, its bounds are empty or the dialog cannot be made, which sets it apart
// from an item number.
DialogItemIndex RunAlert(SInt16 alertID, ModalFilterUPP filter, AlertType icon)
{
    // bounds (8), items ID (2), stages (2).
    Handle alrt = Resource('ALRT', alertID, 12);
    if (!alrt)
        return -1;
    const UInt8* p = reinterpret_cast<const UInt8*>(*alrt);
    const Rect bounds{SInt16(GetBigU16(p)), SInt16(GetBigU16(p + 2)), SInt16(GetBigU16(p + 4)),
                      SInt16(GetBigU16(p + 6))};
    const SInt16 itemsID = SInt16(GetBigU16(p + 8));
    Handle ditl = Resource('DITL', itemsID, 2);
    if (!ditl || EmptyRect(&bounds))
        return -1;
    // Just the size of the stored bounds counts; the place on the screen is worked out afresh.
    const Rect place = AlertPosition(SInt16(bounds.right - bounds.left), SInt16(bounds.bottom - bounds.top));
    DialogRef dialog = MakeDialog(place, std::string(), kModalWindowClass, reinterpret_cast<const UInt8*>(*ditl),
                                  size_t(GetHandleSize(ditl)));
    if (!dialog)
        return -1;
    DialogData& data = *DataOf(dialog);
    data.alertIcon = icon;
    // Done while the window is still hidden, so the alert is not seen changing its size.
    FitTextItems(dialog, data);
    // Stage bits 4 and 3 of the first stage: which button is the default (the other one cancels).
    const bool secondIsDefault = (GetBigU16(p + 10) & 0x0008) != 0;
    data.defaultItem = secondIsDefault ? 2 : 1;
    SetDefaultLook(data, data.defaultItem, true);
    const DialogItemIndex other = secondIsDefault ? 1 : 2;
    // The other item cancels just if it is a push button. In an alert with one button and a text,
    // item 2 is the text, so cancelItem stays 0 and Escape does nothing.
    if (size_t(other) <= data.items.size() && data.items[size_t(other - 1)].type == kButtonDialogItem)
        data.cancelItem = other;
    // ModalDialog works on the frontmost dialog and takes no argument for it, so the alert has to
    // be showing before the call.
    ShowWindow(dialog);
    DialogItemIndex hit = 0;
    ModalDialog(filter, &hit);
    DisposeWindow(dialog);
    return hit;
}

} // namespace

DialogItemIndex Alert(SInt16 alertID, ModalFilterUPP modalFilter)
{
    return RunAlert(alertID, modalFilter, -1);
}

DialogItemIndex StopAlert(SInt16 alertID, ModalFilterUPP modalFilter)
{
    return RunAlert(alertID, modalFilter, kAlertStopAlert);
}

DialogItemIndex NoteAlert(SInt16 alertID, ModalFilterUPP modalFilter)
{
    return RunAlert(alertID, modalFilter, kAlertNoteAlert);
}

DialogItemIndex CautionAlert(SInt16 alertID, ModalFilterUPP modalFilter)
{
    return RunAlert(alertID, modalFilter, kAlertCautionAlert);
}

namespace {

// The labels of a standard alert's buttons, UTF-8 (empty: no such button).
struct AlertButtons {
    std::string ok, cancel, other;
    SInt16 defaultButton = 0, cancelButton = 0;
};

// A standard alert, not shown yet: the icon, the message in bold, the explanation smaller below it,
// the buttons from the right. Items: 1 OK, 2 Cancel, 3 Other (as answered), then the texts.
DialogRef MakeStandardAlert(AlertType type, const std::string& message, const std::string& explanation,
                            const AlertButtons& buttons)
{
    InitWindows();
    // The icon takes 20 to 52, the text starts at 74 and leaves 20 at the right, which makes it
    // 326 wide.
    const SInt16 width = 420, textLeft = 74, textWidth = SInt16(width - textLeft - 20);
    SInt16 ascent = 0, descent = 0;
    SystemFontMetrics(kSystemFontSize, false, ascent, descent);
    const SInt16 line = SInt16(ascent + descent + 2);
    SInt16 smallAscent = 0, smallDescent = 0;
    SystemFontMetrics(kSmallFontSize, false, smallAscent, smallDescent);
    const SInt16 smallLine = SInt16(smallAscent + smallDescent + 2);
    const SInt16 messageHeight = SInt16(WrapUTF8(message, textWidth, kSystemFontSize, true).size() * line);
    const SInt16 explanationHeight = explanation.empty()
        ? 0 : SInt16(WrapUTF8(explanation, textWidth, kSmallFontSize).size() * smallLine);
    const SInt16 textBottom = SInt16(20 + messageHeight + (explanationHeight ? 8 + explanationHeight : 0));
    // From the top: the text or the icon's bottom, whichever is lower, a gap of 20, buttons 24
    // high and a margin of 16. A message 16 high without explanation ends at 36, so the icon's 52
    // counts and the height is 112.
    const SInt16 height = SInt16(std::max<int>(textBottom, 52) + 20 + 24 + 16);
    DialogRef dialog = MakeDialog(AlertPosition(width, height), std::string(), kModalWindowClass, nullptr, 0);
    if (!dialog)
        return nullptr;
    DialogData& data = *DataOf(dialog);
    data.alertIcon = type;
    auto add = [&](DialogItemType itemType, const Rect& box, const std::string& label) {
        DialogItem item;
        item.type = itemType;
        item.box = box;
        // Texts and the placeholder are disabled, so that a click on them does not answer the
        // alert.
        item.enabled = itemType == kButtonDialogItem;
        item.control = MakeItemControl(dialog, itemType, box, label);
        data.items.push_back(item);
    };
    const SInt16 buttonTop = SInt16(height - 16 - 24);
    // The right edge for the next button; buttonBox moves it left each time, so the order of the
    // calls is the order from the right. With two buttons 80 wide, OK spans 320 to 400 and Cancel
    // 228 to 308.
    SInt16 right = SInt16(width - 20);
    auto buttonWidth = [](const std::string& label) {
        return std::max<SInt16>(80, SInt16(UTF8Width(label, kSystemFontSize, false) + 28));
    };
    auto buttonBox = [&](const std::string& label) {
        const SInt16 w = buttonWidth(label);
        const Rect box{buttonTop, SInt16(right - w), SInt16(buttonTop + 24), right};
        right = SInt16(right - w - 12);
        return box;
    };
    add(kButtonDialogItem, buttonBox(buttons.ok), buttons.ok);
    if (!buttons.cancel.empty())
        add(kButtonDialogItem, buttonBox(buttons.cancel), buttons.cancel);
    else
        add(userItem, Rect{0, 0, 0, 0}, std::string());
    if (!buttons.other.empty())
        add(kButtonDialogItem,
            Rect{buttonTop, textLeft, SInt16(buttonTop + 24), SInt16(textLeft + buttonWidth(buttons.other))},
            buttons.other);
    add(statText, Rect{20, textLeft, SInt16(20 + messageHeight), SInt16(textLeft + textWidth)}, message);
    const ControlFontStyleRec strong{kControlUseFaceMask, 0, 0, bold, 0, 0, {}, {}};
    SetControlFontStyle(data.items.back().control, &strong);
    if (!explanation.empty()) {
        // The 28 is the top margin of 20 and the gap of 8 that textBottom also counts; the two
        // have to change together.
        add(statText, Rect{SInt16(28 + messageHeight), textLeft, textBottom, SInt16(textLeft + textWidth)}, explanation);
        const ControlFontStyleRec small{kControlUseSizeMask, 0, kSmallFontSize, 0, 0, 0, {}, {}};
        SetControlFontStyle(data.items.back().control, &small);
    }
    data.defaultItem = kAlertStdAlertOKButton;
    data.cancelItem = buttons.cancel.empty() ? 0 : kAlertStdAlertCancelButton;
    // Numbers from 1 to 3 replace the choice made above; 0 and anything else leave OK as the
    // default and Cancel, if present, as the cancel item.
    if (buttons.defaultButton >= 1 && buttons.defaultButton <= 3)
        data.defaultItem = buttons.defaultButton;
    if (buttons.cancelButton >= 1 && buttons.cancelButton <= 3)
        data.cancelItem = buttons.cancelButton;
    SetDefaultLook(data, data.defaultItem, true);
    return dialog;
}

// Uses the dialog up: it is disposed of before this returns, so the caller's reference is dead
// afterwards, whatever the answer.
DialogItemIndex RunMadeAlert(DialogRef dialog, ModalFilterUPP filter)
{
    ShowWindow(dialog);
    DialogItemIndex hit = 0;
    ModalDialog(filter, &hit);
    DisposeWindow(dialog);
    return hit;
}

std::string UTF8OfCF(CFStringRef text)
{
    const char* utf8 = text ? CFStringUTF8(text) : nullptr;
    return utf8 ? utf8 : std::string();
}

} // namespace

OSErr StandardAlert(AlertType inAlertType, ConstStr255Param inError, ConstStr255Param inExplanation,
                    const AlertStdAlertParamRec* inAlertParam, SInt16* outItemHit)
{
    auto text = [](ConstStr255Param s) { return s ? grix::text::MacRomanToUTF8(s + 1, s[0]) : std::string(); };
    // The parameters are filled in here and not in the UTF-8 version, where a caret in the
    // message, say from a file name, stays as written.
    return grix::ui::StandardAlertUTF8(inAlertType, Substitute(text(inError)), Substitute(text(inExplanation)),
                                       inAlertParam, outItemHit);
}

OSErr grix::ui::StandardAlertUTF8(AlertType inAlertType, const std::string& inError, const std::string& inExplanation,
                                  const AlertStdAlertParamRec* inAlertParam, SInt16* outItemHit)
{
    if (!outItemHit)
        return paramErr;
    *outItemHit = 0;
    auto text = [](ConstStr255Param s) { return s ? grix::text::MacRomanToUTF8(s + 1, s[0]) : std::string(); };
    auto buttonText = [&](ConstStr255Param s, const char* standard) {
        // The standard label is asked for by a special pointer value, so it is compared as a
        // pointer before anything reads it as a string.
        return s == kAlertDefaultOKText || !s ? std::string(standard) : text(s);
    };
    AlertButtons buttons;
    const ConstStr255Param cancelText = inAlertParam ? inAlertParam->cancelText : nullptr;
    const ConstStr255Param otherText = inAlertParam ? inAlertParam->otherText : nullptr;
    buttons.ok = buttonText(inAlertParam ? inAlertParam->defaultText : nullptr, "OK");
    // For Cancel and Other null means no button, unlike OK, which falls back to its standard
    // label. An empty string also ends up as no button, since MakeStandardAlert goes by the label.
    buttons.cancel = cancelText ? buttonText(cancelText, "Cancel") : std::string();
    buttons.other = otherText ? buttonText(otherText, "Don\xE2\x80\x99t Save") : std::string();
    if (inAlertParam) {
        buttons.defaultButton = inAlertParam->defaultButton;
        buttons.cancelButton = inAlertParam->cancelButton;
    }
    DialogRef dialog = MakeStandardAlert(inAlertType, inError, inExplanation, buttons);
    if (!dialog)
        return memFullErr;
    *outItemHit = RunMadeAlert(dialog, inAlertParam ? inAlertParam->filterProc : nullptr);
    return noErr;
}

OSStatus GetStandardAlertDefaultParams(AlertStdCFStringAlertParamRec* param, UInt32 version)
{
    // The version is checked before the record is written, so a caller with another version gets
    // it back unchanged.
    if (!param || version != kStdCFStringAlertVersionOne)
        return paramErr;
    *param = AlertStdCFStringAlertParamRec{};
    param->version = version;
    param->movable = false;
    param->defaultText = kAlertDefaultOKCFText;
    param->defaultButton = kAlertStdAlertOKButton;
    return noErr;
}

// Makes the alert without showing it; RunStandardAlert does that and disposes of it. Until then
// the caller has the dialog and can adjust it, or has to get rid of it itself. The texts are used
// as given, without filling in parameters.
OSStatus CreateStandardAlert(AlertType alertType, CFStringRef error, CFStringRef explanation,
                             const AlertStdCFStringAlertParamRec* param, DialogRef* outAlert)
{
    if (!outAlert)
        return paramErr;
    *outAlert = nullptr;
    auto buttonText = [](CFStringRef s, const char* standard) {
        return s == kAlertDefaultOKCFText || !s ? std::string(standard) : UTF8OfCF(s);
    };
    AlertButtons buttons;
    buttons.ok = buttonText(param ? param->defaultText : nullptr, "OK");
    if (param && param->cancelText)
        buttons.cancel = buttonText(param->cancelText, "Cancel");
    if (param && param->otherText)
        buttons.other = buttonText(param->otherText, "Don\xE2\x80\x99t Save");
    if (param) {
        buttons.defaultButton = param->defaultButton;
        buttons.cancelButton = param->cancelButton;
    }
    *outAlert = MakeStandardAlert(alertType, UTF8OfCF(error), UTF8OfCF(explanation), buttons);
    return *outAlert ? noErr : memFullErr;
}

OSStatus RunStandardAlert(DialogRef inAlert, ModalFilterUPP filterProc, DialogItemIndex* outItemHit)
{
    // Checked before the run, so on paramErr the alert has not been shown or disposed of.
    if (!inAlert || !DataOf(inAlert) || !outItemHit)
        return paramErr;
    *outItemHit = RunMadeAlert(inAlert, filterProc);
    return noErr;
}

void SysBeep(short)
{
    grix::display::TheBackend().Beep();
}

namespace grix::ui {

void ParamTextUTF8(std::string_view param0, std::string_view param1, std::string_view param2,
                   std::string_view param3)
{
    // Sets the same four texts as ParamText, without the conversion from Mac Roman or its limit of
    // 255 bytes.
    State().params = {std::string(param0), std::string(param1), std::string(param2), std::string(param3)};
}

void ResetDialogs()
{
    // The windows are collected first because disposing of one makes Forget erase its entry, which
    // would break a loop running over the map itself.
    std::vector<WindowRef> dialogs;
    for (const auto& [window, data] : State().dialogs)
        dialogs.push_back(window);
    for (WindowRef window : dialogs)
        DisposeWindow(window);
    // The hooked flag is left set, since the dispose listener stays registered across a reset.
    State().params = {};
}

} // namespace grix::ui
