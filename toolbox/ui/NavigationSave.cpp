// Navigation Services' Save dialog (NavPutFile), drawn by the toolbox: a name
// field (a name in any script, or a path with '/'), the folder view the Open
// dialog uses, the client's custom area with its items, Save and Cancel, and
// the checks a name must pass.
#include "toolbox/ui/Navigation.h"

#include "toolbox/bundles/CFBase.h"
#include "toolbox/bundles/CFString.h"
#include "toolbox/display/Display.h"
#include "toolbox/files/FileSystemBridge.h"
#include "toolbox/files/Files.h"
#include "toolbox/memory/MacMemory.h"
#include "toolbox/quickdraw/QDPort.h"
#include "toolbox/quickdraw/QDRect.h"
#include "toolbox/quickdraw/QDRegion.h"
#include "toolbox/text/UTF8Text.h"
#include "toolbox/ui/Dialogs.h"
#include "toolbox/ui/NavFolderList.h"
#include "toolbox/ui/Theme.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace fs = std::filesystem;
using grix::ui::FolderList;

namespace {

constexpr SInt16 kWidth = 480;
constexpr SInt16 kCustomTop = 266, kMargin = 20;
constexpr SInt16 kMaxCustomWidth = kWidth - 2 * kMargin, kMaxCustomHeight = 240;
const Rect kLabelBox{16, 20, 34, 88};
const Rect kNameBox{16, 94, 34, 460};
const Rect kFolderPopup{46, 20, 68, 320};
const Rect kListFrame{78, 20, 254, 445};

// The dialog's own items; the client's custom items follow the custom area's placeholder.
enum : DialogItemIndex { kSaveItem = 1, kCancelItem, kNameItem, kLabelItem, kCustomAreaItem };

// A 'DITL' list built here: per item a placeholder, the rectangle, the type and its text.
class ItemList {
public:
    void Add(DialogItemType type, const Rect& box, const std::string& macRoman)
    {
        mBytes.insert(mBytes.end(), 4, 0);
        for (SInt16 v : {box.top, box.left, box.bottom, box.right}) {
            mBytes.push_back(UInt8(UInt16(v) >> 8));
            mBytes.push_back(UInt8(v));
        }
        const size_t length = std::min<size_t>(macRoman.size(), 255);
        mBytes.push_back(UInt8(type));
        mBytes.push_back(UInt8(length));
        mBytes.insert(mBytes.end(), macRoman.begin(), macRoman.begin() + long(length));
        if (length & 1)
            mBytes.push_back(0);
        ++mCount;
    }
    Handle Make() const
    {
        std::vector<UInt8> bytes{UInt8(UInt16(mCount - 1) >> 8), UInt8(mCount - 1)};
        bytes.insert(bytes.end(), mBytes.begin(), mBytes.end());
        Handle h = nullptr;
        PtrToHand(bytes.data(), &h, long(bytes.size()));
        return h;
    }

private:
    std::vector<UInt8> mBytes;
    int mCount = 0;
};

std::string PascalUTF8(ConstStr255Param s)
{
    return s && s[0] ? grix::text::MacRomanToUTF8(s + 1, s[0]) : std::string();
}

// A name in an alert's message takes at most this much of its lines.
constexpr SInt16 kNameWidthInAlert = 280;

// A name in quotes for an alert: a long one loses its middle, so the sentence around it shows.
std::string Quoted(const std::string& name)
{
    return "\xE2\x80\x9C" + grix::ui::ShortenMiddleUTF8(name, kNameWidthInAlert, grix::ui::kSystemFontSize, true)
           + "\xE2\x80\x9D";
}

class StCFString {
public:
    explicit StCFString(const std::string& utf8)
        : mText(CFStringCreateWithCString(nullptr, utf8.c_str(), kCFStringEncodingUTF8))
    {
    }
    ~StCFString()
    {
        if (mText)
            CFRelease(mText);
    }
    StCFString(const StCFString&) = delete;
    StCFString& operator=(const StCFString&) = delete;
    operator CFStringRef() const { return mText; }

private:
    CFStringRef mText;
};

// A standard alert over the dialog; the item hit.
DialogItemIndex ShowAlert(AlertType type, const std::string& message, const std::string& explanation,
                      const AlertStdCFStringAlertParamRec* params)
{
    const StCFString text(message), detail(explanation);
    DialogRef alert = nullptr;
    DialogItemIndex hit = 0;
    if (CreateStandardAlert(type, text, explanation.empty() ? nullptr : CFStringRef(detail), params, &alert) == noErr)
        RunStandardAlert(alert, nullptr, &hit);
    return hit;
}

struct SaveDialog {
    NavDialogOptions options{};
    NavEventUPP eventProc = nullptr;
    void* clientData = nullptr;
    DialogRef dialog = nullptr;
    std::unique_ptr<FolderList> list;
    Rect custom{0, 0, 0, 0};
    DialogItemIndex firstCustomItem = 0; // 0 until the client adds items
    bool done = false, saved = false, replacing = false;
    fs::path chosen;
    CFStringRef fieldName = nullptr; // what NavDialogGetSaveFileName last gave
};

SaveDialog* gSaving = nullptr;

// The name the next dialog proposes instead of its options' Mac Roman one.
std::string& NextName()
{
    static std::string name;
    return name;
}

// The folder dialogs start in while a StSaveFolder lives; empty: none.
std::string& SaveFolder()
{
    static std::string folder;
    return folder;
}

void Notify(SaveDialog& d, NavEventCallbackMessage selector, EventRecord* event = nullptr, SInt16 itemHit = 0)
{
    if (!d.eventProc)
        return;
    NavCBRec record{};
    record.version = 0;
    record.context = reinterpret_cast<NavContext>(&d);
    record.window = d.dialog ? GetDialogWindow(d.dialog) : nullptr;
    record.customRect = d.custom;
    record.eventData.eventDataParms.event = event;
    record.eventData.itemHit = itemHit;
    d.eventProc(selector, &record, d.clientData);
    if (selector == kNavCBCustomize)
        d.custom = record.customRect;
}

// The client hears which file the user chose before the dialog takes it; false when it keeps the
// dialog open.
bool ClientAccepts(SaveDialog& d, FSSpec& chosen)
{
    if (!d.eventProc)
        return true;
    NavCBRec record{};
    record.context = reinterpret_cast<NavContext>(&d);
    record.window = GetDialogWindow(d.dialog);
    record.customRect = d.custom;
    record.eventData.eventDataParms.param = &chosen;
    record.userAction = kNavUserActionSaveAs;
    d.eventProc(kNavCBAccept, &record, d.clientData);
    return record.userAction != kNavUserActionNone;
}

// The client sizes its area: the dialog proposes, the client answers, until it leaves the
// proposal as it is (a few rounds at most; the size stays within the dialog).
void NegotiateCustomArea(SaveDialog& d)
{
    // Without a client the area is empty (not inside out, which would pull the buttons up).
    d.custom = Rect{kCustomTop, kMargin, kCustomTop, kMargin};
    if (!d.eventProc)
        return;
    d.custom.right = d.custom.bottom = 0; // the first proposal asks for no size
    for (int round = 0; round < 8; ++round) {
        const Rect proposed = d.custom;
        Notify(d, kNavCBCustomize);
        Rect& r = d.custom;
        const bool accepted = r.right == proposed.right && r.bottom == proposed.bottom;
        r.top = kCustomTop;
        r.left = kMargin;
        r.right = std::clamp<SInt16>(r.right, r.left, SInt16(r.left + kMaxCustomWidth));
        r.bottom = std::clamp<SInt16>(r.bottom, r.top, SInt16(r.top + kMaxCustomHeight));
        if (accepted)
            break;
    }
}

void DrawAll(SaveDialog& d)
{
    WindowRef window = GetDialogWindow(d.dialog);
    BeginUpdate(window);
    DrawDialog(d.dialog);
    DrawControls(window);
    d.list->Draw();
    EndUpdate(window);
}

std::string NameInField(const SaveDialog& d)
{
    ControlRef field = nullptr;
    GetDialogItemAsControl(d.dialog, kNameItem, &field);
    CFStringRef text = nullptr;
    if (GetControlData(field, 0, kControlEditTextCFStringTag, sizeof text, &text, nullptr) != noErr || !text)
        return std::string();
    const char* utf8 = CFStringUTF8(text);
    std::string name = utf8 ? utf8 : "";
    CFRelease(text);
    return name;
}

void PutNameInField(SaveDialog& d, const std::string& utf8)
{
    ControlRef field = nullptr;
    GetDialogItemAsControl(d.dialog, kNameItem, &field);
    CFStringRef text = CFStringCreateWithCString(nullptr, utf8.c_str(), kCFStringEncodingUTF8);
    SetControlData(field, 0, kControlEditTextCFStringTag, sizeof text, &text);
    if (text)
        CFRelease(text);
    // The name is chosen without its extension, ready to be typed over.
    const std::vector<UniChar> units = grix::text::ToUTF16(utf8);
    SInt16 end = SInt16(std::min<size_t>(units.size(), 32767));
    for (size_t i = units.size(); i-- > 1;) {
        if (units[i] == '.') {
            end = SInt16(i);
            break;
        }
    }
    SelectDialogItemText(d.dialog, kNameItem, 0, end);
}

void Refuse(const std::string& why)
{
    ShowAlert(kAlertStopAlert, why, std::string(), nullptr);
}

// Why a name cannot be saved in the folder ("" when it can).
std::string Refusal(const fs::path& folder, const std::string& name)
{
    if (name.empty())
        return "Type a name for the file.";
    if (std::any_of(name.begin(), name.end(), [](char c) { return UInt8(c) < 0x20 || c == 0x7F; }))
        return "A file name cannot contain line breaks or other control characters.";
    if (name == "." || name == "..")
        return Quoted(name) + " cannot be used as a file name.";
    if (name.rfind("._", 0) == 0)
        return "Names beginning with \xE2\x80\x9C._\xE2\x80\x9D are kept for the companion files of other "
               "systems. Choose another name.";
    // The File Manager's own limit, so that a name taken here is one it creates.
    if (name.size() > kFSMaxNewNameBytes)
        return Quoted(name) + " is too long for a file name. A name can have 253 bytes: as many letters of "
               "English, about half as many of Russian or Greek, a third as many of Chinese.";
    FSSpec spec;
    if (FileSystemBridge::SpecForPath((folder / name).string(), spec) != noErr)
        return Quoted(name) + " cannot be used as a file name here. Choose another name.";
    std::error_code ec;
    if (fs::is_directory(folder / name, ec))
        return Quoted(name) + " is a folder. Choose another name.";
    return std::string();
}

bool ConfirmReplace(const fs::path& target)
{
    const grix::ui::ReplaceQuestion question = grix::ui::ReplaceQuestionFor(target.string());
    const StCFString replace("Replace");
    AlertStdCFStringAlertParamRec params;
    GetStandardAlertDefaultParams(&params, kStdCFStringAlertVersionOne);
    params.defaultText = replace;
    params.cancelText = kAlertDefaultOKCFText;
    params.defaultButton = kAlertStdAlertCancelButton; // the safe answer is the default
    params.cancelButton = kAlertStdAlertCancelButton;
    return ShowAlert(kAlertCautionAlert, question.message, question.explanation, &params) == kAlertStdAlertOKButton;
}

// Where a typed text with '/' points, as file choosers on this system take it: from the dialog's
// folder, from the root, or from the home folder ("~/"). False, with the reason, when its folder
// is not there.
bool ResolveTypedPath(const fs::path& folder, const std::string& typed, fs::path& target, std::string& refusal)
{
    fs::path path(typed);
    if (typed.rfind("~/", 0) == 0) {
        const char* home = std::getenv("HOME");
        path = fs::path(home && *home ? home : "/") / typed.substr(2);
    } else if (path.is_relative()) {
        path = folder / path;
    }
    path = path.lexically_normal();
    std::error_code ec;
    const fs::path parent = path.has_filename() ? path.parent_path() : path;
    if (!fs::is_directory(parent, ec)) {
        refusal = "The folder " + Quoted(parent.string()) + " does not exist.";
        return false;
    }
    target = path;
    return true;
}

void TrySave(SaveDialog& d)
{
    const std::string typed = NameInField(d);
    fs::path folder = d.list->Folder();
    std::string name = typed;
    if (typed.find('/') != std::string::npos) {
        fs::path target;
        std::string refusal;
        if (!ResolveTypedPath(folder, typed, target, refusal)) {
            Refuse(refusal);
            return;
        }
        // A path that ends in a folder goes there, as a double click on it would.
        if (!target.has_filename()) {
            d.list->Enter(target.parent_path());
            PutNameInField(d, std::string());
            return;
        }
        folder = target.parent_path();
        name = target.filename().string();
    }
    if (const std::string refusal = Refusal(folder, name); !refusal.empty()) {
        Refuse(refusal);
        return;
    }
    FSSpec chosen;
    if (FileSystemBridge::SpecForPath((folder / name).string(), chosen) != noErr || !ClientAccepts(d, chosen))
        return;
    std::error_code ec;
    const bool exists = fs::exists(folder / name, ec);
    if (exists && !(d.options.dialogOptionFlags & kNavDontConfirmReplacement) && !ConfirmReplace(folder / name))
        return;
    d.chosen = folder / name;
    d.replacing = exists;
    d.saved = d.done = true;
    // The next dialog starts where this file went.
    FolderList::SetStartFolder(folder);
}

// An event for the dialog's items: Save, Cancel, the name field, the client's items.
void ItemEvent(SaveDialog& d, EventRecord& event)
{
    DialogRef dialog = nullptr;
    DialogItemIndex item = 0;
    if (!DialogSelect(&event, &dialog, &item))
        return;
    if (item == kSaveItem)
        TrySave(d);
    else if (item == kCancelItem)
        d.done = true;
    else if (d.firstCustomItem && item >= d.firstCustomItem)
        Notify(d, kNavCBEvent, &event, item);
}

// A click in the folder view or on one of the dialog's items.
void Click(SaveDialog& d, EventRecord& event)
{
    WindowRef window = nullptr;
    const WindowPartCode part = FindWindow(event.where, &window);
    if (window != GetDialogWindow(d.dialog)) {
        SysBeep(1);
        return;
    }
    if (part == inDrag) {
        DragWindow(window, event.where, nullptr);
        return;
    }
    SetPortWindowPort(window);
    Point local = event.where;
    GlobalToLocal(&local);
    if (d.list->Contains(local)) {
        const bool twice = d.list->Click(local, event, false);
        const std::vector<size_t> chosen = d.list->Selected();
        if (chosen.empty())
            return;
        const FolderList::Entry& entry = d.list->Entries()[chosen[0]];
        if (!entry.folder)
            PutNameInField(d, entry.name);
        else if (twice)
            d.list->Enter(d.list->Folder() / entry.name);
        return;
    }
    ControlRef control = nullptr;
    if (FindControl(local, window, &control) != kControlNoPart && d.list->Owns(control)) {
        if (TrackControl(control, local, nullptr) != kControlNoPart)
            d.list->ControlHit(control);
        return;
    }
    ItemEvent(d, event);
}

void Key(SaveDialog& d, EventRecord& event)
{
    const UInt8 ch = UInt8(event.message & charCodeMask);
    if (event.modifiers & cmdKey) {
        if (ch == kUpArrowCharCode) {
            d.list->Key(event);
            return;
        }
        if (ch == kDownArrowCharCode) {
            const std::vector<size_t> chosen = d.list->Selected();
            if (!chosen.empty() && d.list->Entries()[chosen[0]].folder)
                d.list->Enter(d.list->Folder() / d.list->Entries()[chosen[0]].name);
            return;
        }
    }
    ItemEvent(d, event);
}

OSErr Run(SaveDialog& d, const fs::path& start)
{
    NegotiateCustomArea(d);
    const SInt16 customHeight = SInt16(d.custom.bottom - d.custom.top);
    const SInt16 buttonTop = SInt16(kCustomTop + customHeight + (customHeight ? 12 : 0));
    const SInt16 height = SInt16(buttonTop + 24 + 16);
    const Rect bounds = grix::ui::DesktopPlace(kWidth, height, 4);

    const auto label = [](ConstStr255Param given, const char* standard) {
        return given && given[0] ? std::string(reinterpret_cast<const char*>(given + 1), given[0])
                                 : grix::text::UTF8ToMacRoman(standard);
    };
    ItemList items;
    items.Add(kButtonDialogItem, Rect{buttonTop, 372, SInt16(buttonTop + 24), 460},
              label(d.options.actionButtonLabel, "Save"));
    items.Add(kButtonDialogItem, Rect{buttonTop, 276, SInt16(buttonTop + 24), 360},
              label(d.options.cancelButtonLabel, "Cancel"));
    items.Add(kEditTextDialogItem | itemDisable, kNameBox, std::string());
    items.Add(statText | itemDisable, kLabelBox, "Save As:");
    items.Add(userItem | itemDisable, d.custom, std::string());
    Handle list = items.Make();
    Str255 title;
    const std::string titleText = label(d.options.windowTitle, "Save");
    title[0] = UInt8(titleText.size()); // from a Str255 or a short constant
    std::memcpy(title + 1, titleText.data(), title[0]);
    d.dialog = NewDialog(nullptr, &bounds, title, false, 5, nullptr, false, nullptr, list);
    DisposeHandle(list);
    if (!d.dialog)
        return memFullErr;
    SetDialogCancelItem(d.dialog, kCancelItem);
    WindowRef window = GetDialogWindow(d.dialog);
    d.list = std::make_unique<FolderList>(window, kFolderPopup, kListFrame, nullptr, false);
    d.list->Enter(start);
    PutNameInField(d, NextName().empty() ? PascalUTF8(d.options.savedFileName) : NextName());
    NextName().clear();

    SaveDialog* outer = gSaving;
    gSaving = &d;
    Notify(d, kNavCBStart);
    // Drawn whole when an alert over it uncovers it, list and all (before the Dialog Manager's own
    // handler, which knows the items alone; both go with the window).
    static const EventTypeSpec kUpdate[] = {{kEventClassWindow, kEventWindowUpdate}};
    InstallEventHandler(GetWindowEventTarget(window), [](EventHandlerCallRef, EventRef, void* dialog) {
        DrawAll(*static_cast<SaveDialog*>(dialog));
        return OSStatus(noErr);
    }, 1, kUpdate, &d, nullptr);
    ShowWindow(window);
    RgnHandle due = NewRgn();
    // Other windows draw through their update handlers; with a client, the updates left go to it,
    // so that they are drawn behind the dialog.
    const EventMask mask = everyEvent & ~highLevelEventMask & (d.eventProc ? everyEvent : ~updateMask);
    while (!d.done) {
        GetWindowRegion(window, kWindowUpdateRgn, due);
        if (!EmptyRgn(due))
            DrawAll(d);
        grix::ui::SendWindowUpdates(window);
        IdleControls(window);
        EventRecord event{};
        if (!WaitNextEvent(mask, &event, 30, nullptr)) {
            Notify(d, kNavCBEvent, &event);
            // A script of posted input that has run out cancels, as in every modal dialog.
            if (!d.done && grix::display::PendingInput().empty() && !grix::display::TheBackend().Live())
                break;
            continue;
        }
        switch (event.what) {
        case mouseDown:
        case keyDown:
        case autoKey:
            if (event.what == mouseDown)
                Click(d, event);
            else
                Key(d, event);
            // What the user typed or chose may have changed the name.
            if (!d.done)
                Notify(d, kNavCBEvent, &event);
            break;
        case updateEvt: {
            WindowRef updated = reinterpret_cast<WindowRef>(event.message);
            if (updated == window)
                DrawAll(d);
            Notify(d, kNavCBEvent, &event);
            // What the client left undrawn is let go, or it would come back forever.
            GetWindowRegion(updated, kWindowUpdateRgn, due);
            if (!EmptyRgn(due)) {
                BeginUpdate(updated);
                EndUpdate(updated);
            }
            break;
        }
        case activateEvt:
            if (reinterpret_cast<WindowRef>(event.message) != window)
                Notify(d, kNavCBEvent, &event);
            break;
        default: break;
        }
    }
    DisposeRgn(due);
    Notify(d, kNavCBTerminate);
    gSaving = outer;
    d.list.reset();
    DisposeDialog(d.dialog);
    d.dialog = nullptr;
    if (d.fieldName)
        CFRelease(d.fieldName);
    d.fieldName = nullptr;
    return noErr;
}

// The Save dialog a context or dialog reference names while it runs; null for any other.
SaveDialog* RunningSaveDialog(const void* reference)
{
    return reference && reference == gSaving && gSaving->dialog ? gSaving : nullptr;
}

fs::path FolderOf(const AEDesc* location)
{
    if (std::error_code ec; !SaveFolder().empty() && fs::is_directory(SaveFolder(), ec))
        return SaveFolder();
    if (!location || location->descriptorType == typeNull)
        return FolderList::StartFolder();
    AEDesc asRef;
    FSRef ref;
    UInt8 path[1024];
    if (AECoerceDesc(location, typeFSRef, &asRef) != noErr)
        return FolderList::StartFolder();
    const bool got = AEGetDescData(&asRef, &ref, sizeof ref) == noErr
                     && FSRefMakePath(&ref, path, sizeof path) == noErr;
    AEDisposeDesc(&asRef);
    std::error_code ec;
    if (!got || !fs::is_directory(reinterpret_cast<const char*>(path), ec))
        return FolderList::StartFolder();
    return fs::path(reinterpret_cast<const char*>(path));
}

} // namespace

UInt32 NavLibraryVersion()
{
    return 0x02008000;
}

OSErr NavGetDefaultDialogOptions(NavDialogOptions* dialogOptions)
{
    if (!dialogOptions)
        return paramErr;
    *dialogOptions = NavDialogOptions{};
    dialogOptions->dialogOptionFlags = kNavDefaultNavDlogOptions;
    dialogOptions->location = Point{-1, -1};
    return noErr;
}

OSErr NavPutFile(AEDesc* defaultLocation, NavReplyRecord* reply, NavDialogOptions* dialogOptions,
                 NavEventUPP eventProc, OSType, OSType, void* callBackUD)
{
    if (!reply)
        return paramErr;
    *reply = NavReplyRecord{};
    AEInitializeDesc(&reply->selection);
    SaveDialog d;
    if (dialogOptions)
        d.options = *dialogOptions;
    else
        NavGetDefaultDialogOptions(&d.options);
    d.eventProc = eventProc;
    d.clientData = callBackUD;
    if (OSErr err = Run(d, FolderOf(defaultLocation)); err != noErr)
        return err;
    if (!d.saved)
        return userCanceledErr;
    FSSpec spec;
    if (OSErr err = FileSystemBridge::SpecForPath(d.chosen.string(), spec); err != noErr)
        return err;
    OSErr err = AECreateList(nullptr, 0, false, &reply->selection);
    if (err == noErr)
        err = AEPutPtr(&reply->selection, 0, typeFSS, &spec, sizeof spec);
    if (err != noErr) {
        AEDisposeDesc(&reply->selection);
        return err;
    }
    const std::string name = d.chosen.filename().string();
    reply->saveFileName = CFStringCreateWithCString(nullptr, name.c_str(), kCFStringEncodingUTF8);
    reply->validRecord = true;
    reply->replacing = d.replacing;
    return noErr;
}

CFStringRef NavDialogGetSaveFileName(NavDialogRef inPutFileDialog)
{
    SaveDialog* d = RunningSaveDialog(inPutFileDialog);
    if (!d)
        return nullptr;
    if (d->fieldName)
        CFRelease(d->fieldName);
    d->fieldName = CFStringCreateWithCString(nullptr, NameInField(*d).c_str(), kCFStringEncodingUTF8);
    return d->fieldName;
}

OSStatus NavDialogSetSaveFileName(NavDialogRef inPutFileDialog, CFStringRef inFileName)
{
    SaveDialog* d = RunningSaveDialog(inPutFileDialog);
    const char* utf8 = inFileName ? CFStringUTF8(inFileName) : nullptr;
    if (!d || !utf8)
        return paramErr;
    PutNameInField(*d, utf8);
    return noErr;
}

OSErr NavCustomControl(NavContext inContext, NavCustomControlMessage inSelector, void* ioParms)
{
    SaveDialog* d = RunningSaveDialog(inContext);
    if (!d)
        return paramErr;
    switch (inSelector) {
    case kNavCtlAddControlList: {
        Handle list = static_cast<Handle>(ioParms);
        if (!list || !*list)
            return paramErr;
        const DialogItemIndex before = CountDITL(d->dialog);
        AppendDITL(d->dialog, list, -kCustomAreaItem);
        if (CountDITL(d->dialog) == before)
            return paramErr;
        if (!d->firstCustomItem)
            d->firstCustomItem = DialogItemIndex(before + 1);
        return noErr;
    }
    case kNavCtlGetFirstControlID:
        if (!ioParms)
            return paramErr;
        *static_cast<UInt16*>(ioParms) = UInt16(d->firstCustomItem ? d->firstCustomItem - 1 : CountDITL(d->dialog));
        return noErr;
    case kNavCtlGetEditFileName: {
        if (!ioParms)
            return paramErr;
        const std::string roman = grix::text::UTF8ToMacRoman(NameInField(*d)).substr(0, 255);
        auto* out = static_cast<StringPtr>(ioParms);
        out[0] = UInt8(roman.size());
        std::memcpy(out + 1, roman.data(), roman.size());
        return noErr;
    }
    case kNavCtlSetEditFileName:
        if (!ioParms)
            return paramErr;
        PutNameInField(*d, PascalUTF8(static_cast<ConstStringPtr>(ioParms)));
        return noErr;
    case kNavCtlCancel: d->done = true; return noErr;
    case kNavCtlAccept: TrySave(*d); return noErr;
    default: return paramErr;
    }
}

namespace grix::ui {

void SetNextSaveFileName(const std::string& name)
{
    NextName() = name;
}

StSaveFolder::StSaveFolder(const std::string& path)
    : mSaved(std::exchange(SaveFolder(), path))
{
}

StSaveFolder::~StSaveFolder()
{
    SaveFolder() = mSaved;
}

ReplaceQuestion ReplaceQuestionFor(const std::string& path)
{
    const fs::path target(path);
    std::error_code ec;
    const bool folder = fs::is_directory(target, ec);
    ReplaceQuestion question;
    question.message = Quoted(target.filename().string()) + " already exists. Do you want to replace it?";
    question.explanation = std::string(folder ? "A folder" : "A file") + " with the same name already exists in "
        + Quoted(target.parent_path().filename().string()) + ". Replacing it will overwrite "
        + (folder ? "everything in it." : "its current contents.");
    return question;
}

} // namespace grix::ui
