/*
 * Runs the modal Open dialog and hands back the files picked in it. Creating a dialog records
 * options, filter and starting folder; running it builds the window and a FolderList, then loops
 * over events until one of them ends it. The outcome stays in the dialog record as an action plus
 * paths, from which the reply is built after the window is gone. The calls therefore go create,
 * run, get action or reply, dispose. The folder a new dialog starts in is kept by FolderList,
 * shared by all dialogs.
 */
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
#include "toolbox/ui/NavFolderList.h"
#include "toolbox/ui/Theme.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;
using grix::ui::FolderList;

namespace {

constexpr SInt16 kWidth = 480, kHeight = 340;
// Rect order is top, left, bottom, right, in window coordinates: the list is 425 wide and 226
// high. Open ends at 460, which leaves a margin of 20 in the window's 480.
const Rect kListFrame{44, 20, 270, 445};
const Rect kFolderPopup{12, 20, 34, 320};
const Rect kCancelBounds{292, 276, 316, 360};
const Rect kOpenBounds{292, 372, 316, 460};

} // namespace

// The options are copied as a plain struct, so the strings in them are not retained: the client
// keeps them alive until NavDialogRun has made the title and labels. window is non-null only
// during a run, and that is how a nested run is detected.
struct OpaqueNavDialogRef {
    NavDialogCreationOptions options{};
    NavObjectFilterUPP filter = nullptr;
    void* clientData = nullptr;
    NavUserAction action = kNavUserActionNone;
    fs::path start;
    std::vector<fs::path> chosen;
    WindowRef window = nullptr;
    std::unique_ptr<FolderList> list;
    ControlRef open = nullptr, cancel = nullptr;
};

namespace {

// Wraps the path in a temporary FSRef descriptor for the client's filter. A file for which no
// FSRef or descriptor can be made counts as refused.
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
    // The descriptor is released here, whatever the filter answered, so the filter must not
    // dispose of it or keep it.
    AEDisposeDesc(&item);
    return shown;
}

void UpdateOpenButton(OpaqueNavDialogRef& d)
{
    if (d.list->Selected().empty())
        DisableControl(d.open);
    else
        EnableControl(d.open);
}

// Open: a single folder is entered; otherwise the chosen files end the dialog.
bool Confirm(OpaqueNavDialogRef& d)
{
    const std::vector<size_t> chosen = d.list->Selected();
    const auto& entries = d.list->Entries();
    if (chosen.empty())
        return false;
    if (chosen.size() == 1 && entries[chosen[0]].folder) {
        // entries refers to the list's own vector, which Enter refills. The full path is built
        // before the call, and nothing reads entries after it.
        d.list->Enter(d.list->Folder() / entries[chosen[0]].name);
        return false;
    }
    d.chosen.clear();
    // Folders in a multiple selection are passed over: one folder and two files give two paths,
    // while two folders give none and the dialog stays open.
    for (size_t i : chosen) {
        if (!entries[i].folder)
            d.chosen.push_back(d.list->Folder() / entries[i].name);
    }
    if (d.chosen.empty())
        return false;
    d.action = kNavUserActionOpen;
    return true;
}

void DrawAll(OpaqueNavDialogRef& d)
{
    // BeginUpdate and EndUpdate clear the window's update region. Without them the run loop would
    // find it non-empty and repaint on each pass.
    BeginUpdate(d.window);
    SetPortWindowPort(d.window);
    Rect all;
    GetPortBounds(GetWindowPort(d.window), &all);
    const RGBColor white = grix::ui::Colour(grix::ui::ThemeColour::kContent);
    RGBForeColor(&white);
    // The background goes first, since it would cover the controls and the list.
    PaintRect(&all);
    DrawControls(d.window);
    d.list->Draw();
    EndUpdate(d.window);
}

// One event of the dialog; true when it is done.
bool HandleEvent(OpaqueNavDialogRef& d, const EventRecord& event)
{
    if (event.what == mouseDown) {
        WindowRef window = nullptr;
        const WindowPartCode part = FindWindow(event.where, &window);
        // A press outside the dialog beeps and is dropped, which keeps the dialog modal.
        if (window != d.window) {
            SysBeep(1);
            return false;
        }
        if (part == inDrag) {
            DragWindow(window, event.where, nullptr);
            return false;
        }
        // GlobalToLocal converts for the current port, so the port must be set first.
        SetPortWindowPort(d.window);
        Point local = event.where;
        GlobalToLocal(&local);
        // Click is true for a double click on a selectable row, which then acts like Open: on a
        // folder, Confirm enters it and returns false, so the dialog goes on.
        if (d.list->Contains(local))
            return d.list->Click(local, event, d.options.optionFlags & kNavAllowMultipleFiles) && Confirm(d);
        ControlRef control = nullptr;
        if (FindControl(local, d.window, &control) == kControlNoPart) {
            WaitMouseUp();
            return false;
        }
        // No part means the mouse was released off the control, so nothing was chosen.
        if (TrackControl(control, local, nullptr) == kControlNoPart)
            return false;
        if (control == d.cancel) {
            d.action = kNavUserActionCancel;
            return true;
        }
        if (control == d.open)
            return Confirm(d);
        d.list->ControlHit(control);
        return false;
    }
    if (event.what != keyDown && event.what != autoKey)
        return false;
    const UInt8 ch = UInt8(event.message & charCodeMask);
    switch (ch) {
    case kReturnCharCode:
    case kEnterCharCode: return Confirm(d);
    case kEscapeCharCode:
        d.action = kNavUserActionCancel;
        return true;
    default: break;
    }
    if (ch == '.' && (event.modifiers & cmdKey)) {
        d.action = kNavUserActionCancel;
        return true;
    }
    // Must come before the list's Key, which would take the arrow as a move of the selection.
    if (ch == kDownArrowCharCode && (event.modifiers & cmdKey))
        return Confirm(d);
    d.list->Key(event);
    return false;
}

// The caller owns the result in both cases, retained or newly created, and must release it.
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
    // The flags come to 0x81. The multiple-files bit is what HandleEvent passes to the list's
    // Click.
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
    // Read at creation, so a SetNavigationFolder call made between create and run does not move
    // this dialog.
    d->start = FolderList::StartFolder();
    *outDialog = d;
    return noErr;
}

OSStatus NavDialogRun(NavDialogRef inDialog)
{
    // A non-null window means this dialog is already running, for instance when the filter calls
    // back in.
    if (!inDialog || inDialog->window)
        return kNavWrongDialogStateErr;
    OpaqueNavDialogRef& d = *inDialog;
    const Rect bounds = grix::ui::DesktopPlace(kWidth, kHeight, 4);
    if (CreateNewWindow(kMovableModalWindowClass, kWindowNoAttributes, &bounds, &d.window) != noErr)
        return memFullErr;
    CFStringRef title = Label(d.options.windowTitle, "Open");
    SetWindowTitleWithCFString(d.window, title);
    CFRelease(title);
    // The filter lambda holds a reference to the dialog record, which must outlive the list.
    d.list = std::make_unique<FolderList>(
        d.window, kFolderPopup, kListFrame, [&d](const fs::path& path) { return Passes(d, path); }, true);
    CFStringRef cancel = Label(d.options.cancelButtonLabel, "Cancel");
    CFStringRef open = Label(d.options.actionButtonLabel, "Open");
    CreatePushButtonControl(d.window, &kCancelBounds, cancel, &d.cancel);
    CreatePushButtonControl(d.window, &kOpenBounds, open, &d.open);
    CFRelease(cancel);
    CFRelease(open);
    const Boolean yes = true;
    SetControlData(d.open, 0, kControlPushButtonDefaultTag, sizeof yes, &yes);
    // Open is enabled while something is selected, however it came to be (typing goes to the
    // list's own text handler, past this dialog's keys).
    d.list->SetChangeHandler([&d] { UpdateOpenButton(d); });
    // Drawn whole when an alert over it uncovers it (the handler goes with the window).
    static const EventTypeSpec kUpdate[] = {{kEventClassWindow, kEventWindowUpdate}};
    InstallEventHandler(GetWindowEventTarget(d.window), [](EventHandlerCallRef, EventRef, void* dialog) {
        DrawAll(*static_cast<OpaqueNavDialogRef*>(dialog));
        return OSStatus(noErr);
    }, 1, kUpdate, &d, nullptr);
    ShowWindow(d.window);
    // Enter comes after the change handler is set, so filling the list also sets the Open button's
    // first state.
    d.list->Enter(d.start);

    // A dialog may be run again, so the last outcome is cleared.
    d.action = kNavUserActionNone;
    RgnHandle due = NewRgn();
    while (true) {
        // Update events are masked out of WaitNextEvent below, so the loop checks the update
        // region itself. The wait of 30 ticks, half a second, bounds the time between checks.
        GetWindowRegion(d.window, kWindowUpdateRgn, due);
        if (!EmptyRgn(due))
            DrawAll(d);
        grix::ui::SendWindowUpdates(d.window);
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
    // The list goes before the window that holds its pop-up and scroll bar.
    d.list.reset();
    DisposeWindow(d.window);
    d.window = nullptr;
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
    // Done before the state check, so a reply refused there can still be passed to
    // NavDisposeReply.
    AEInitializeDesc(&outReply->selection);
    if (inDialog->action != kNavUserActionOpen)
        return kNavWrongDialogStateErr;
    OSStatus err = AECreateList(nullptr, 0, false, &outReply->selection);
    for (const fs::path& path : inDialog->chosen) {
        FSRef ref;
        // Index 0 appends. A path that no longer yields an FSRef is left out without an error, so
        // the selection can be shorter than the choice; a failed append stops further ones and
        // makes the reply invalid.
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
    // Cleared so that a second call does not release the name twice.
    inReply->saveFileName = nullptr;
    inReply->validRecord = false;
    return noErr;
}

void NavDialogDispose(NavDialogRef inDialog)
{
    // Null is accepted. Not to be called during NavDialogRun, whose loop still uses the record.
    delete inDialog;
}

namespace grix::ui {

void SetNavigationFolder(const std::string& path)
{
    FolderList::SetStartFolder(path);
}

bool NavigationFolderUsed()
{
    return FolderList::HasStartFolder();
}

} // namespace grix::ui
