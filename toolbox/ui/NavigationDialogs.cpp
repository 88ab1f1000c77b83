#include "toolbox/ui/Navigation.h"

#include "toolbox/bundles/CFBase.h"
#include "toolbox/display/Display.h"
#include "toolbox/files/Files.h"
#include "toolbox/memory/MacMemory.h"
#include "toolbox/quickdraw/QDPattern.h"
#include "toolbox/quickdraw/QDPort.h"
#include "toolbox/quickdraw/QDRect.h"
#include "toolbox/quickdraw/QDRegion.h"
#include "toolbox/quickdraw/QDShapes.h"
#include "toolbox/ui/Controls.h"
#include "toolbox/ui/Dialogs.h"
#include "toolbox/ui/Menus.h"
#include "toolbox/ui/Theme.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;
using namespace grix::ui;

namespace {

constexpr SInt16 kWidth = 480, kHeight = 340, kRowHeight = 18;
constexpr MenuID kFolderMenuID = 32700;
const Rect kListFrame{44, 20, 270, 445};
const Rect kScrollBounds{44, 444, 270, 460};
const Rect kFolderPopup{12, 20, 34, 320};
const Rect kCancelBounds{292, 276, 316, 360};
const Rect kOpenBounds{292, 372, 316, 460};

struct Entry {
    std::string name; // UTF-8, as on disk
    bool folder = false;
    bool selected = false;
};

fs::path& StartFolder()
{
    static fs::path folder;
    return folder;
}

} // namespace

struct OpaqueNavDialogRef {
    NavDialogCreationOptions options{};
    NavObjectFilterUPP filter = nullptr;
    void* clientData = nullptr;
    NavUserAction action = kNavUserActionNone;
    fs::path folder;
    std::vector<Entry> entries;
    std::vector<fs::path> chosen;
    long anchor = -1;
    WindowRef window = nullptr;
    ControlRef scroll = nullptr, open = nullptr, cancel = nullptr, popup = nullptr;
    MenuRef folders = nullptr;
    UInt32 lastClickTime = 0;
    long lastClickRow = -1;
};

namespace {

NavDialogRef gRunning = nullptr;

SInt16 VisibleRows()
{
    return SInt16((kListFrame.bottom - kListFrame.top - 2) / kRowHeight);
}

bool Passes(const OpaqueNavDialogRef& d, const fs::path& path)
{
    if (!d.filter)
        return true;
    FSRef ref;
    if (FSPathMakeRef(reinterpret_cast<const UInt8*>(path.c_str()), &ref, nullptr) != noErr)
        return false;
    AEDesc item;
    if (AECreateDesc(typeFSRef, &ref, sizeof ref, &item) != noErr)
        return false;
    const bool shown = d.filter(&item, nullptr, d.clientData, kNavFilteringBrowserList);
    AEDisposeDesc(&item);
    return shown;
}

void ReadFolder(OpaqueNavDialogRef& d)
{
    d.entries.clear();
    d.anchor = -1;
    std::error_code ec;
    for (fs::directory_iterator it(d.folder, fs::directory_options::skip_permission_denied, ec), end;
         !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.empty() || name[0] == '.')
            continue;
        std::error_code typeError;
        const bool folder = it->is_directory(typeError);
        if (typeError || (!folder && !it->is_regular_file(typeError)))
            continue;
        if (!folder && !Passes(d, it->path()))
            continue;
        d.entries.push_back(Entry{name, folder, false});
    }
    // Folders first, each group by name without regard to case, as a file list reads.
    std::sort(d.entries.begin(), d.entries.end(), [](const Entry& a, const Entry& b) {
        if (a.folder != b.folder)
            return a.folder;
        return std::lexicographical_compare(a.name.begin(), a.name.end(), b.name.begin(), b.name.end(),
                                            [](char x, char y) { return std::tolower(UInt8(x)) < std::tolower(UInt8(y)); });
    });
}

void RebuildFolderMenu(OpaqueNavDialogRef& d)
{
    DeleteMenuItems(d.folders, 1, CountMenuItems(d.folders));
    for (fs::path p = d.folder;; p = p.parent_path()) {
        const std::string name = p == p.root_path() ? p.string() : p.filename().string();
        CFStringRef text = CFStringCreateWithCString(nullptr, name.c_str(), kCFStringEncodingUTF8);
        AppendMenuItemTextWithCFString(d.folders, text, 0, 0, nullptr);
        if (text)
            CFRelease(text);
        if (p == p.root_path() || p.parent_path() == p)
            break;
    }
    SetControlData(d.popup, 0, kControlPopupButtonMenuRefTag, sizeof d.folders, &d.folders);
    SetControl32BitValue(d.popup, 1);
}

bool AnySelected(const OpaqueNavDialogRef& d)
{
    return std::any_of(d.entries.begin(), d.entries.end(), [](const Entry& e) { return e.selected; });
}

void DrawList(OpaqueNavDialogRef& d)
{
    GrafPtr saved = nullptr;
    GetPort(&saved);
    SetPortWindowPort(d.window);
    const RGBColor white = Colour(ThemeColour::kContent), frame = Colour(ThemeColour::kControlFrame);
    Rect inner = kListFrame;
    InsetRect(&inner, 1, 1);
    RGBForeColor(&white);
    PaintRect(&inner);
    RGBForeColor(&frame);
    FrameRect(&kListFrame);
    RgnHandle clip = NewRgn(), savedClip = NewRgn();
    GetClip(savedClip);
    RectRgn(clip, &inner);
    SetClip(clip);
    const long first = GetControl32BitValue(d.scroll);
    for (long row = first; row < long(d.entries.size()) && row < first + VisibleRows() + 1; ++row) {
        const Entry& e = d.entries[size_t(row)];
        const Rect r{SInt16(inner.top + (row - first) * kRowHeight), inner.left,
                     SInt16(inner.top + (row - first + 1) * kRowHeight), inner.right};
        const RGBColor back = Colour(e.selected ? ThemeColour::kHighlight : ThemeColour::kContent);
        RGBForeColor(&back);
        PaintRect(&r);
        const RGBColor ink = Colour(e.selected ? ThemeColour::kHighlightText : ThemeColour::kControlText);
        const SInt16 baseline = SInt16(r.bottom - 5);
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

void Refresh(OpaqueNavDialogRef& d)
{
    const long rows = long(d.entries.size());
    SetControl32BitMaximum(d.scroll, std::max<long>(0, rows - VisibleRows()));
    SetControlViewSize(d.scroll, VisibleRows());
    if (AnySelected(d))
        EnableControl(d.open);
    else
        DisableControl(d.open);
    DrawList(d);
}

void EnterFolder(OpaqueNavDialogRef& d, const fs::path& folder)
{
    d.folder = folder;
    StartFolder() = folder;
    ReadFolder(d);
    RebuildFolderMenu(d);
    SetControl32BitValue(d.scroll, 0);
    Refresh(d);
}

void ScrollTo(OpaqueNavDialogRef& d, long row)
{
    const long first = GetControl32BitValue(d.scroll);
    if (row < first)
        SetControl32BitValue(d.scroll, row);
    else if (row >= first + VisibleRows())
        SetControl32BitValue(d.scroll, row - VisibleRows() + 1);
}

void SelectOnly(OpaqueNavDialogRef& d, long row)
{
    for (Entry& e : d.entries)
        e.selected = false;
    if (row >= 0 && row < long(d.entries.size())) {
        d.entries[size_t(row)].selected = true;
        d.anchor = row;
        ScrollTo(d, row);
    }
    Refresh(d);
}

// Open: a single folder is entered; otherwise the chosen files end the dialog.
bool Confirm(OpaqueNavDialogRef& d)
{
    std::vector<size_t> chosen;
    for (size_t i = 0; i < d.entries.size(); ++i) {
        if (d.entries[i].selected)
            chosen.push_back(i);
    }
    if (chosen.empty())
        return false;
    if (chosen.size() == 1 && d.entries[chosen[0]].folder) {
        EnterFolder(d, d.folder / d.entries[chosen[0]].name);
        return false;
    }
    d.chosen.clear();
    for (size_t i : chosen) {
        if (!d.entries[i].folder)
            d.chosen.push_back(d.folder / d.entries[i].name);
    }
    if (d.chosen.empty())
        return false;
    d.action = kNavUserActionOpen;
    return true;
}

void ScrollAction(ControlRef control, ControlPartCode part)
{
    if (!gRunning)
        return;
    const SInt32 page = std::max<SInt32>(1, VisibleRows() - 1);
    const SInt32 step = part == kControlUpButtonPart ? -1 : part == kControlDownButtonPart ? 1
                      : part == kControlPageUpPart ? -page : part == kControlPageDownPart ? page : 0;
    if (step)
        SetControl32BitValue(control, GetControl32BitValue(control) + step);
    DrawList(*gRunning);
}

void ClickList(OpaqueNavDialogRef& d, Point local, const EventRecord& event)
{
    WaitMouseUp();
    const long row = GetControl32BitValue(d.scroll) + (local.v - kListFrame.top - 1) / kRowHeight;
    if (row < 0 || row >= long(d.entries.size())) {
        SelectOnly(d, -1);
        return;
    }
    const bool twice = row == d.lastClickRow && event.when - d.lastClickTime <= GetDblTime();
    d.lastClickRow = row;
    d.lastClickTime = event.when;
    const bool multiple = d.options.optionFlags & kNavAllowMultipleFiles;
    if (multiple && (event.modifiers & cmdKey)) {
        d.entries[size_t(row)].selected = !d.entries[size_t(row)].selected;
        d.anchor = row;
        Refresh(d);
    } else if (multiple && (event.modifiers & shiftKey) && d.anchor >= 0) {
        for (long i = 0; i < long(d.entries.size()); ++i)
            d.entries[size_t(i)].selected = i >= std::min(row, d.anchor) && i <= std::max(row, d.anchor);
        Refresh(d);
    } else {
        SelectOnly(d, row);
        if (twice) {
            d.lastClickRow = -1;
            Confirm(d);
        }
    }
}

void DrawAll(OpaqueNavDialogRef& d)
{
    BeginUpdate(d.window);
    SetPortWindowPort(d.window);
    Rect all;
    GetPortBounds(GetWindowPort(d.window), &all);
    const RGBColor white = Colour(ThemeColour::kContent);
    RGBForeColor(&white);
    PaintRect(&all);
    DrawControls(d.window);
    DrawList(d);
    EndUpdate(d.window);
}

// One event of the dialog; true when it is done.
bool HandleEvent(OpaqueNavDialogRef& d, const EventRecord& event)
{
    if (event.what == mouseDown) {
        WindowRef window = nullptr;
        const WindowPartCode part = FindWindow(event.where, &window);
        if (window != d.window) {
            SysBeep(1);
            return false;
        }
        if (part == inDrag) {
            DragWindow(window, event.where, nullptr);
            return false;
        }
        SetPortWindowPort(d.window);
        Point local = event.where;
        GlobalToLocal(&local);
        if (PtInRect(local, &kListFrame)) {
            ClickList(d, local, event);
            return d.action != kNavUserActionNone;
        }
        ControlRef control = nullptr;
        if (FindControl(local, d.window, &control) == kControlNoPart) {
            WaitMouseUp();
            return false;
        }
        if (TrackControl(control, local, nullptr) == kControlNoPart)
            return false;
        if (control == d.cancel) {
            d.action = kNavUserActionCancel;
            return true;
        }
        if (control == d.open)
            return Confirm(d);
        if (control == d.popup) {
            fs::path target = d.folder;
            for (SInt32 i = GetControl32BitValue(d.popup); i > 1; --i)
                target = target.parent_path();
            if (target != d.folder)
                EnterFolder(d, target);
        }
        return false;
    }
    if (event.what != keyDown && event.what != autoKey)
        return false;
    const UInt8 ch = UInt8(event.message & charCodeMask);
    long current = -1;
    for (size_t i = 0; i < d.entries.size(); ++i) {
        if (d.entries[i].selected) {
            current = long(i);
            break;
        }
    }
    switch (ch) {
    case kReturnCharCode:
    case kEnterCharCode: return Confirm(d);
    case kEscapeCharCode:
        d.action = kNavUserActionCancel;
        return true;
    case kUpArrowCharCode:
        if (event.modifiers & cmdKey) {
            if (d.folder.has_parent_path() && d.folder.parent_path() != d.folder)
                EnterFolder(d, d.folder.parent_path());
        } else {
            SelectOnly(d, std::max<long>(0, current - 1));
        }
        return false;
    case kDownArrowCharCode:
        if (event.modifiers & cmdKey)
            return Confirm(d);
        SelectOnly(d, std::min<long>(long(d.entries.size()) - 1, current + 1));
        return false;
    default:
        if (ch == '.' && (event.modifiers & cmdKey)) {
            d.action = kNavUserActionCancel;
            return true;
        }
        // A typed letter goes to the first item that begins with it.
        if (std::isalnum(ch)) {
            for (size_t i = 0; i < d.entries.size(); ++i) {
                if (!d.entries[i].name.empty() && std::tolower(UInt8(d.entries[i].name[0])) == std::tolower(ch)) {
                    SelectOnly(d, long(i));
                    break;
                }
            }
        }
        return false;
    }
}

CFStringRef Label(CFStringRef given, const char* standard)
{
    if (given) {
        CFRetain(given);
        return given;
    }
    return CFStringCreateWithCString(nullptr, standard, kCFStringEncodingUTF8);
}

} // namespace

OSStatus NavGetDefaultDialogCreationOptions(NavDialogCreationOptions* outOptions)
{
    if (!outOptions)
        return paramErr;
    *outOptions = NavDialogCreationOptions{};
    outOptions->optionFlags = kNavAllowMultipleFiles | kNavNoTypePopup;
    outOptions->location = Point{-1, -1};
    return noErr;
}

OSStatus NavCreateGetFileDialog(const NavDialogCreationOptions* inOptions, NavTypeListHandle, NavEventUPP,
                                NavPreviewUPP, NavObjectFilterUPP inFilterProc, void* inClientData,
                                NavDialogRef* outDialog)
{
    if (!outDialog)
        return paramErr;
    *outDialog = nullptr;
    auto* d = new OpaqueNavDialogRef;
    if (inOptions)
        d->options = *inOptions;
    else
        NavGetDefaultDialogCreationOptions(&d->options);
    d->filter = inFilterProc;
    d->clientData = inClientData;
    std::error_code ec;
    d->folder = StartFolder().empty() ? fs::current_path(ec) : StartFolder();
    if (!fs::is_directory(d->folder, ec))
        d->folder = fs::current_path(ec);
    *outDialog = d;
    return noErr;
}

OSStatus NavDialogRun(NavDialogRef inDialog)
{
    if (!inDialog || inDialog->window)
        return kNavWrongDialogStateErr;
    OpaqueNavDialogRef& d = *inDialog;
    Rect available;
    GetAvailableWindowPositioningBounds(GetMainDevice(), &available);
    const SInt16 left = SInt16(available.left + std::max(0, (available.right - available.left - kWidth) / 2));
    const SInt16 top = SInt16(available.top + kTitleBarHeight + std::max(0, (available.bottom - available.top - kHeight) / 4));
    const Rect bounds{top, left, SInt16(top + kHeight), SInt16(left + kWidth)};
    if (CreateNewWindow(kMovableModalWindowClass, kWindowNoAttributes, &bounds, &d.window) != noErr)
        return memFullErr;
    CFStringRef title = Label(d.options.windowTitle, "Open");
    SetWindowTitleWithCFString(d.window, title);
    CFRelease(title);
    d.folders = NewMenu(kFolderMenuID, reinterpret_cast<const unsigned char*>(""));
    InsertMenu(d.folders, hierMenu);
    CreatePopupButtonControl(d.window, &kFolderPopup, nullptr, kFolderMenuID, false, 0, 0, 0, &d.popup);
    CreateScrollBarControl(d.window, &kScrollBounds, 0, 0, 0, VisibleRows(), true, ScrollAction, &d.scroll);
    CFStringRef cancel = Label(d.options.cancelButtonLabel, "Cancel");
    CFStringRef open = Label(d.options.actionButtonLabel, "Open");
    CreatePushButtonControl(d.window, &kCancelBounds, cancel, &d.cancel);
    CreatePushButtonControl(d.window, &kOpenBounds, open, &d.open);
    CFRelease(cancel);
    CFRelease(open);
    const Boolean yes = true;
    SetControlData(d.open, 0, kControlPushButtonDefaultTag, sizeof yes, &yes);
    ShowWindow(d.window);
    EnterFolder(d, d.folder);

    NavDialogRef outer = gRunning;
    gRunning = inDialog;
    d.action = kNavUserActionNone;
    RgnHandle due = NewRgn();
    while (true) {
        GetWindowRegion(d.window, kWindowUpdateRgn, due);
        if (!EmptyRgn(due))
            DrawAll(d);
        EventRecord event{};
        if (!WaitNextEvent(everyEvent & ~(updateMask | highLevelEventMask), &event, 30, nullptr)) {
            // A script of posted input that has run out cancels, as in every modal dialog.
            if (grix::display::PendingInput().empty() && !grix::display::TheBackend().Live()) {
                d.action = kNavUserActionCancel;
                break;
            }
            continue;
        }
        if (HandleEvent(d, event))
            break;
    }
    DisposeRgn(due);
    gRunning = outer;
    DisposeWindow(d.window);
    d.window = nullptr;
    DisposeMenu(d.folders);
    d.folders = nullptr;
    return noErr;
}

NavUserAction NavDialogGetUserAction(NavDialogRef inDialog)
{
    return inDialog ? inDialog->action : kNavUserActionNone;
}

OSStatus NavDialogGetReply(NavDialogRef inDialog, NavReplyRecord* outReply)
{
    if (!inDialog || !outReply)
        return paramErr;
    *outReply = NavReplyRecord{};
    AEInitializeDesc(&outReply->selection);
    if (inDialog->action != kNavUserActionOpen)
        return kNavWrongDialogStateErr;
    OSStatus err = AECreateList(nullptr, 0, false, &outReply->selection);
    for (const fs::path& path : inDialog->chosen) {
        FSRef ref;
        if (err == noErr && FSPathMakeRef(reinterpret_cast<const UInt8*>(path.c_str()), &ref, nullptr) == noErr)
            err = AEPutPtr(&outReply->selection, 0, typeFSRef, &ref, sizeof ref);
    }
    outReply->validRecord = err == noErr;
    return err;
}

OSStatus NavDisposeReply(NavReplyRecord* inReply)
{
    if (!inReply)
        return paramErr;
    AEDisposeDesc(&inReply->selection);
    if (inReply->saveFileName)
        CFRelease(inReply->saveFileName);
    inReply->saveFileName = nullptr;
    inReply->validRecord = false;
    return noErr;
}

void NavDialogDispose(NavDialogRef inDialog)
{
    delete inDialog;
}

namespace grix::ui {

void SetNavigationFolder(const std::string& path)
{
    StartFolder() = path;
}

} // namespace grix::ui
