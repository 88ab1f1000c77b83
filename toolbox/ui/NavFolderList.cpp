/*
 * Shows one folder's contents as a scrolling list, with a pop-up of the folder and its parents;
 * clicks, keys and typed text select rows. Enter leads into a folder: it reads the entries,
 * rebuilds the pop-up, rewinds the scroll bar and ends in Refreshed, which draws and calls
 * mChanged. The scroll bar's value is the index of the top row, and drawing, clicks and scrolling
 * work from it. Row numbers are positions in mEntries, good until the next Read. The folder last
 * entered outlives the list, for a later one to start in.
 */
#include "toolbox/ui/NavFolderList.h"

#include "toolbox/bundles/CFBase.h"
#include "toolbox/bundles/CFString.h"
#include "toolbox/files/Files.h"
#include "toolbox/files/Folders.h"
#include "toolbox/quickdraw/QDPattern.h"
#include "toolbox/quickdraw/QDPort.h"
#include "toolbox/quickdraw/QDRect.h"
#include "toolbox/quickdraw/QDRegion.h"
#include "toolbox/quickdraw/QDShapes.h"
#include "toolbox/text/DateTime.h"
#include "toolbox/text/UTF8Text.h"
#include "toolbox/ui/Menus.h"
#include "toolbox/ui/Theme.h"

#include <algorithm>
#include <cctype>
#include <string_view>
#include <system_error>

namespace fs = std::filesystem;

namespace grix::ui {

namespace {

constexpr SInt16 kRowHeight = 18, kScrollWidth = 16;
constexpr MenuID kFolderMenuID = 32700;

// Shared by all lists of the process, and empty until a folder is first set.
fs::path& LastFolder()
{
    static fs::path folder;
    return folder;
}

bool LessIgnoringCase(const std::string& a, const std::string& b)
{
    // Compares byte by byte; the cast to UInt8 keeps bytes above 0x7F from reaching tolower as
    // negative values, which it does not allow. Names that differ in case alone count as equal, so
    // their order after sorting is not fixed.
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(UInt8(x)) < std::tolower(UInt8(y));
    });
}

} // namespace

FolderList::FolderList(WindowRef window, const Rect& popupBounds, const Rect& listFrame, FileFilter choosable,
                       bool filesSelectable)
    : mWindow(window), mFrame(listFrame), mChoosable(std::move(choosable)), mFilesSelectable(filesSelectable)
{
    mMenu = NewMenu(kFolderMenuID, reinterpret_cast<const unsigned char*>(""));
    // The pop-up button is given an ID, not the menu itself, so the menu has to be inserted under
    // that ID before the control is made.
    InsertMenu(mMenu, hierMenu);
    CreatePopupButtonControl(window, &popupBounds, nullptr, kFolderMenuID, false, 0, 0, 0, &mPopup);
    // The bar starts one pixel inside the list's right edge, so that the two frames share a line.
    const Rect scroll{listFrame.top, SInt16(listFrame.right - 1), listFrame.bottom,
                      SInt16(listFrame.right - 1 + kScrollWidth)};
    CreateScrollBarControl(window, &scroll, 0, 0, 0, VisibleRows(), true, ScrollAction, &mScroll);
    // ScrollAction receives nothing but the control; the reference leads it back to this list.
    SetControlReference(mScroll, this);
    static const EventTypeSpec kWheel[] = {{kEventClassMouse, kEventMouseWheelMoved}};
    InstallEventHandler(GetWindowEventTarget(window), WheelMoved, 1, kWheel, this, &mWheelHandler);
    // Where files are chosen, typing goes to the list (in any script); the Save dialog's typing
    // belongs to its name field.
    if (filesSelectable) {
        static const EventTypeSpec kText[] = {{kEventClassTextInput, kEventTextInputUnicodeForKeyEvent}};
        InstallEventHandler(GetWindowEventTarget(window), TextTyped, 1, kText, this, &mTextHandler);
    }
}

// The handlers hold a bare pointer to this list, so they go with it. The pop-up button goes before
// the menu it shows.
FolderList::~FolderList()
{
    if (mWheelHandler)
        RemoveEventHandler(mWheelHandler);
    if (mTextHandler)
        RemoveEventHandler(mTextHandler);
    DisposeControl(mPopup);
    DisposeControl(mScroll);
    DisposeMenu(mMenu);
}

fs::path FolderList::StartFolder()
{
    if (HasStartFolder())
        return LastFolder();
    // The user's home, never the folder the program happened to be started in.
    FSRef home;
    UInt8 path[1024];
    if (FSFindFolder(kUserDomain, kCurrentUserFolderType, kDontCreateFolder, &home) == noErr
        && FSRefMakePath(&home, path, sizeof path) == noErr)
        return fs::path(reinterpret_cast<const char*>(path));
    return fs::path("/");
}

bool FolderList::HasStartFolder()
{
    // The error code form does not throw: a remembered folder that has since been removed or
    // cannot be examined gives false, and StartFolder falls back to the home.
    std::error_code ec;
    return !LastFolder().empty() && fs::is_directory(LastFolder(), ec);
}

void FolderList::SetStartFolder(const fs::path& folder)
{
    LastFolder() = folder;
}

SInt16 FolderList::VisibleRows() const
{
    // The 2 is the frame's top and bottom lines. A frame 200 pixels high holds 198 / 18 = 11 whole
    // rows; a very low one still counts as one, so paging and scrolling have a row to work with.
    return SInt16(std::max(1, (mFrame.bottom - mFrame.top - 2) / kRowHeight));
}

// Fills mEntries from mFolder. A folder that cannot be opened leaves the list empty, and an error
// on the way ends it with the entries read so far. The anchor is a row of the old list, so it is
// dropped too.
void FolderList::Read()
{
    mEntries.clear();
    mAnchor = -1;
    std::error_code ec;
    for (fs::directory_iterator it(mFolder, fs::directory_options::skip_permission_denied, ec), end;
         !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.empty() || name[0] == '.')
            continue;
        std::error_code typeError;
        // Links are followed, so a link to a folder is listed as a folder. What is neither folder
        // nor regular file, or cannot be examined, is left out.
        const bool folder = it->is_directory(typeError);
        if (typeError || (!folder && !it->is_regular_file(typeError)))
            continue;
        // Files that may not be chosen stay in the list, drawn dimmed; folders are selectable
        // whatever the filter says.
        const bool selectable = folder || (mFilesSelectable && (!mChoosable || mChoosable(it->path())));
        mEntries.push_back(Entry{name, folder, selectable, false});
    }
    // Folders first, each group by name without regard to case, as a file list reads.
    std::sort(mEntries.begin(), mEntries.end(), [](const Entry& a, const Entry& b) {
        return a.folder != b.folder ? a.folder : LessIgnoringCase(a.name, b.name);
    });
}

// Item 1 is the current folder and each further item the parent of the one before: /a/b/c gives c,
// b, a, /. ControlHit counts on this order to turn an item number back into a path. The root has
// no file name, so its whole path is shown.
void FolderList::RebuildMenu()
{
    DeleteMenuItems(mMenu, 1, CountMenuItems(mMenu));
    for (fs::path p = mFolder;; p = p.parent_path()) {
        const std::string name = p == p.root_path() ? p.string() : p.filename().string();
        CFStringRef text = CFStringCreateWithCString(nullptr, name.c_str(), kCFStringEncodingUTF8);
        AppendMenuItemTextWithCFString(mMenu, text, 0, 0, nullptr);
        if (text)
            CFRelease(text);
        if (p == p.root_path() || p.parent_path() == p)
            break;
    }
    SetControlData(mPopup, 0, kControlPopupButtonMenuRefTag, sizeof mMenu, &mMenu);
    SetControl32BitValue(mPopup, 1);
}

std::vector<size_t> FolderList::Selected() const
{
    std::vector<size_t> chosen;
    for (size_t i = 0; i < mEntries.size(); ++i) {
        if (mEntries[i].selected)
            chosen.push_back(i);
    }
    return chosen;
}

void FolderList::Draw()
{
    GrafPtr saved = nullptr;
    GetPort(&saved);
    SetPortWindowPort(mWindow);
    const RGBColor white = Colour(ThemeColour::kContent), frame = Colour(ThemeColour::kControlFrame);
    Rect inner = mFrame;
    InsetRect(&inner, 1, 1);
    RGBForeColor(&white);
    PaintRect(&inner);
    RGBForeColor(&frame);
    FrameRect(&mFrame);
    // Rows are clipped to the inside of the frame, since the last one drawn may stick out below.
    // The port's clip and the current port are put back at the end.
    RgnHandle clip = NewRgn(), savedClip = NewRgn();
    GetClip(savedClip);
    RectRgn(clip, &inner);
    SetClip(clip);
    const long first = GetControl32BitValue(mScroll);
    // One row more than fits whole is drawn, to fill the strip left at the bottom: with 98 pixels
    // inside, five rows take 90 and the sixth shows its top 8.
    for (long row = first; row < long(mEntries.size()) && row < first + VisibleRows() + 1; ++row) {
        const Entry& e = mEntries[size_t(row)];
        const Rect r{SInt16(inner.top + (row - first) * kRowHeight), inner.left,
                     SInt16(inner.top + (row - first + 1) * kRowHeight), inner.right};
        const RGBColor back = Colour(e.selected ? ThemeColour::kHighlight : ThemeColour::kContent);
        RGBForeColor(&back);
        PaintRect(&r);
        const RGBColor ink = Colour(e.selected ? ThemeColour::kHighlightText
                                    : e.selectable ? ThemeColour::kControlText : ThemeColour::kMenuTextDisabled);
        const SInt16 baseline = SInt16(r.bottom - 5);
        // The name starts 6 pixels in and has the width less 30, so it ends at least 24 pixels
        // before the right edge, clear of the folder mark 14 pixels from it.
        DrawUTF8(FitUTF8(e.name, SInt16(r.right - r.left - 30), kSystemFontSize, false), SInt16(r.left + 6), baseline,
                 kSystemFontSize, false, ink);
        if (e.folder)
            DrawUTF8("\xE2\x96\xB8", SInt16(r.right - 14), baseline, kSystemFontSize, false, ink);
    }
    SetClip(savedClip);
    DisposeRgn(clip);
    DisposeRgn(savedClip);
    SetPort(saved);
}

void FolderList::Refreshed()
{
    // The largest top row is the one that still fills the list: 25 entries with 11 visible give
    // 14, showing rows 14 to 24. It is 0 when everything fits.
    SetControl32BitMaximum(mScroll, std::max<long>(0, long(mEntries.size()) - VisibleRows()));
    SetControlViewSize(mScroll, VisibleRows());
    Draw();
    if (mChanged)
        mChanged();
}

// The order matters: Read and RebuildMenu work from mFolder, and the bar returns to 0 before
// Refreshed draws from its value.
void FolderList::Enter(const fs::path& folder)
{
    mFolder = folder;
    mTyped.Clear(); // a name typed now is one of this folder's
    SetStartFolder(folder);
    Read();
    RebuildMenu();
    SetControl32BitValue(mScroll, 0);
    Refreshed();
}

// Moves the list as little as needed: with 11 rows from 0, row 11 makes row 1 the top one. A row
// already in view moves nothing. Drawing is left to the caller.
void FolderList::ScrollTo(long row)
{
    const long first = GetControl32BitValue(mScroll);
    if (row < first)
        SetControl32BitValue(mScroll, row);
    else if (row >= first + VisibleRows())
        SetControl32BitValue(mScroll, row - VisibleRows() + 1);
}

// A row out of range, such as -1, or one that is not selectable just clears the selection and
// leaves the anchor alone. Either way the list is redrawn and mChanged called.
void FolderList::SelectOnly(long row)
{
    for (Entry& e : mEntries)
        e.selected = false;
    if (row >= 0 && row < long(mEntries.size()) && mEntries[size_t(row)].selectable) {
        mEntries[size_t(row)].selected = true;
        mAnchor = row;
        ScrollTo(row);
    }
    Refreshed();
}

void FolderList::ScrollAction(ControlRef control, ControlPartCode part)
{
    auto* list = static_cast<FolderList*>(GetControlReference(control));
    if (!list)
        return;
    // A page keeps one row of the last view in sight: 11 visible rows move by 10.
    const SInt32 page = std::max<SInt32>(1, list->VisibleRows() - 1);
    const SInt32 step = part == kControlUpButtonPart ? -1 : part == kControlDownButtonPart ? 1
                      : part == kControlPageUpPart ? -page : part == kControlPageDownPart ? page : 0;
    if (step)
        SetControl32BitValue(control, GetControl32BitValue(control) + step);
    list->Draw();
}

OSStatus FolderList::WheelMoved(EventHandlerCallRef, EventRef event, void* data)
{
    auto* list = static_cast<FolderList*>(data);
    Point where{0, 0};
    SInt32 delta = 0;
    UInt16 axis = kEventMouseWheelAxisY;
    // The result is not checked: an event without an axis keeps the vertical default set above.
    GetEventParameter(event, kEventParamMouseWheelAxis, typeMouseWheelAxis, nullptr, sizeof axis, nullptr, &axis);
    if (GetEventParameter(event, kEventParamMouseLocation, typeQDPoint, nullptr, sizeof where, nullptr, &where) != noErr
        || GetEventParameter(event, kEventParamMouseWheelDelta, typeSInt32, nullptr, sizeof delta, nullptr, &delta)
               != noErr
        || axis != kEventMouseWheelAxisY)
        return eventNotHandledErr;
    GrafPtr saved = nullptr;
    GetPort(&saved);
    // GlobalToLocal converts for the current port, so the list's window is made current for the
    // call.
    SetPortWindowPort(list->mWindow);
    GlobalToLocal(&where);
    SetPort(saved);
    Rect withBar = list->mFrame;
    withBar.right = SInt16(withBar.right + kScrollWidth);
    if (!PtInRect(where, &withBar))
        return eventNotHandledErr;
    // A step away from the user shows the rows above.
    const SInt32 rows = std::clamp<SInt32>(delta, -1000, 1000) * kRowsPerWheelStep;
    SetControl32BitValue(list->mScroll, GetControl32BitValue(list->mScroll) - rows);
    list->Draw();
    return noErr;
}

OSStatus FolderList::TextTyped(EventHandlerCallRef, EventRef event, void* data)
{
    UniChar units[256];
    UInt32 size = 0;
    if (GetEventParameter(event, kEventParamTextInputSendText, typeUnicodeText, nullptr, sizeof units, &size, units)
            != noErr
        || size == 0)
        return eventNotHandledErr;
    // The size is in bytes, two to a UniChar: 6 bytes are 3 units.
    static_cast<FolderList*>(data)->TypeAhead(grix::text::ToUTF8(units, size / sizeof(UniChar)), TickCount());
    return noErr;
}

bool FolderList::Contains(Point local) const
{
    return PtInRect(local, &mFrame);
}

// True for a second click on the same row within the double-click time; the row is then already
// selected. Clicks with the command or shift key, where multiple allows them, change the selection
// and give false.
bool FolderList::Click(Point local, const EventRecord& event, bool multiple)
{
    WaitMouseUp();
    // With the frame's top at 40, the list scrolled to 2 and a click at 95, (95 - 40 - 1) / 18 =
    // 3, so row 5.
    const long row = GetControl32BitValue(mScroll) + (local.v - mFrame.top - 1) / kRowHeight;
    if (row < 0 || row >= long(mEntries.size()) || !mEntries[size_t(row)].selectable) {
        SelectOnly(-1);
        mLastClickRow = -1;
        return false;
    }
    const bool twice = row == mLastClickRow && event.when - mLastClickTime <= GetDblTime();
    // A double click is forgotten at once, so a third click starts a new pair.
    mLastClickRow = twice ? -1 : row;
    mLastClickTime = event.when;
    if (multiple && (event.modifiers & cmdKey)) {
        mEntries[size_t(row)].selected = !mEntries[size_t(row)].selected;
        mAnchor = row;
        Refreshed();
        return false;
    }
    // Selects the range between anchor and row, either way round, and deselects the rest. The
    // anchor stays, so another shift-click stretches or shrinks the range from the same end.
    if (multiple && (event.modifiers & shiftKey) && mAnchor >= 0) {
        for (long i = 0; i < long(mEntries.size()); ++i)
            mEntries[size_t(i)].selected = i >= std::min(row, mAnchor) && i <= std::max(row, mAnchor)
                                           && mEntries[size_t(i)].selectable;
        Refreshed();
        return false;
    }
    SelectOnly(row);
    return twice;
}

bool FolderList::ControlHit(ControlRef control)
{
    // ScrollAction has already moved and drawn the list while the bar was pressed.
    if (control == mScroll)
        return true;
    if (control != mPopup)
        return false;
    fs::path target = mFolder;
    // Item n lies n - 1 parents up: in /a/b/c, item 3 gives /a. Item 1 is the current folder,
    // which is not read again.
    for (SInt32 i = GetControl32BitValue(mPopup); i > 1; --i)
        target = target.parent_path();
    if (target != mFolder)
        Enter(target);
    return true;
}

// False leaves the key to the caller: control characters without a case here, delete, and
// characters with the command key.
bool FolderList::Key(const EventRecord& event)
{
    const UInt8 ch = UInt8(event.message & charCodeMask);
    const EventModifiers modifiers = event.modifiers;
    long current = -1;
    for (size_t i = 0; i < mEntries.size(); ++i) {
        if (mEntries[i].selected) {
            current = long(i);
            break;
        }
    }
    // The next selectable row from a start in a direction; the start itself when none.
    auto step = [&](long from, long direction) {
        for (long row = from + direction; row >= 0 && row < long(mEntries.size()); row += direction) {
            if (mEntries[size_t(row)].selectable)
                return row;
        }
        // From -1 or from the size of the list, this result is out of range, and SelectOnly then
        // clears the selection.
        return from;
    };
    switch (ch) {
    case kUpArrowCharCode:
        if (modifiers & cmdKey) {
            if (mFolder.has_parent_path() && mFolder.parent_path() != mFolder)
                Enter(mFolder.parent_path());
        } else {
            // With nothing selected, Up goes to the first selectable row, as Down does.
            SelectOnly(current < 0 ? step(-1, 1) : step(current, -1));
        }
        break;
    case kDownArrowCharCode: SelectOnly(step(current, 1)); break;
    case kHomeCharCode: SelectOnly(step(-1, 1)); break;
    case kEndCharCode: SelectOnly(step(long(mEntries.size()), -1)); break;
    default:
        if (ch < 0x20 || ch == 0x7F || (modifiers & cmdKey))
            return false;
        TypeAhead(grix::text::MacRomanToUTF8(&ch, 1), event.when);
        return true;
    }
    // Moving by the keys ends the name being typed; the next character starts a new one.
    mTyped.Clear();
    return true;
}

// Each addition searches again from the top: with read before report, r selects read and rep moves
// on to report. Without a match the selection stays as it was.
void FolderList::TypeAhead(const std::string& typed, UInt32 when)
{
    mTyped.Add(typed, when);
    // In the list's order: the first name that begins with all that was typed.
    for (size_t i = 0; i < mEntries.size(); ++i) {
        if (mEntries[i].selectable && mTyped.Begins(mEntries[i].name)) {
            SelectOnly(long(i));
            return;
        }
    }
}

} // namespace grix::ui
