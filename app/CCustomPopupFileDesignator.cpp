/*
 * Runs the Navigation Services save dialog with a format pop-up of its own and keeps that pop-up
 * and the name's extension in step. AskDesignateFile fills a CallbackRecord, which the event
 * procedure works on until NavPutFile returns, and then takes the chosen format back from it.
 * FormatChanged carries a choice in the pop-up to the name and NameChanged carries a typed
 * extension to the pop-up; both update the record, so neither mistakes the other's change for the
 * user's. Formats are positions in the list counted from 1, and 0 means none.
 */
#include "app/CCustomPopupFileDesignator.h"

#include "framework/core/LException.h"
#include "framework/ui/LWindow.h"
#include "toolbox/events/AppleEvents.h"
#include "toolbox/memory/MacMemory.h"
#include "toolbox/bundles/CFString.h"
#include "toolbox/resources/Resources.h"
#include "toolbox/ui/Controls.h"
#include "toolbox/ui/Dialogs.h"
#include "toolbox/ui/Menus.h"

#include <algorithm>
#include <cctype>

namespace {

// The pop-up's item lists: one for the current dialog, one for the earlier kind.
constexpr ResIDT kItemListCurrent = 2345, kItemListEarlier = 2348;
constexpr UInt32 kNavVersion2 = 0x02008000;
// The least room the pop-up needs below the name field.
constexpr SInt16 kAreaWidth = 300, kAreaHeight = 40;

std::string ExtensionOf(const TArray<SVPluginNameAndFormat>* inList, SInt32 inFormat)
{
    SVPluginNameAndFormat format{};
    // Without a list, or when the format cannot be fetched, the extension is empty and
    // ProposedName gives the bare name.
    if (!inList || !inList->FetchItemAt(inFormat, format))
        return std::string();
    return std::string(reinterpret_cast<const char*>(format.extension + 1), format.extension[0]);
}

// Whether the name ends in the extension (ASCII case aside) after at least one character of its own.
bool EndsIn(const std::string& inName, const std::string& inExtension)
{
    // The name has to be longer than the extension: ".csv" alone does not count as ending in
    // ".csv". An empty extension would otherwise match every name.
    if (inExtension.empty() || inName.size() <= inExtension.size())
        return false;
    // Bytes of UTF-8 text can be negative as char, which tolower does not accept, hence the casts.
    return std::equal(inExtension.begin(), inExtension.end(), inName.end() - long(inExtension.size()),
        [](char a, char b) { return std::tolower(UInt8(a)) == std::tolower(UInt8(b)); });
}

// The extension of the format, its own or one of the others its files carry, that ends the name;
// empty when none does.
std::string EndingExtension(const std::string& inName, const TArray<SVPluginNameAndFormat>* inList, SInt32 inFormat)
{
    SVPluginNameAndFormat format{};
    if (!inList || !inList->FetchItemAt(inFormat, format))
        return std::string();
    const std::string own(reinterpret_cast<const char*>(format.extension + 1), format.extension[0]);
    if (EndsIn(inName, own))
        return own;
    const std::string others(reinterpret_cast<const char*>(format.otherExtensions + 1), format.otherExtensions[0]);
    // Walks a list separated by spaces. In ".htm .xhtml" the first piece ends at 4 and the next
    // starts at 5; no further space is found, so its end is the size, 11, and start becomes 12,
    // which ends the loop. Two spaces in a row give an empty piece, which EndsIn rejects.
    for (size_t start = 0; start < others.size();) {
        const size_t end = std::min(others.find(' ', start), others.size());
        if (std::string other = others.substr(start, end - start); EndsIn(inName, other))
            return other;
        start = end + 1;
    }
    return std::string();
}

std::string FieldName(NavContext inContext)
{
    CFStringRef field = NavDialogGetSaveFileName(inContext);
    // A missing field and a failed conversion both give an empty name.
    const char* typed = field ? CFStringUTF8(field) : nullptr;
    return typed ? typed : std::string();
}

} // namespace

CCustomPopupFileDesignator::CCustomPopupFileDesignator()
{
    NavGetDefaultDialogOptions(&mOptions);
}

CCustomPopupFileDesignator::~CCustomPopupFileDesignator()
{
    DisposeReply();
}

void CCustomPopupFileDesignator::DisposeReply()
{
    // A record without a valid reply has nothing to dispose. Clearing it afterwards makes a second
    // call harmless and makes GetFileSpec and GetFileName report nothing.
    if (mReply.validRecord)
        NavDisposeReply(&mReply);
    mReply = NavReplyRecord{};
}

void CCustomPopupFileDesignator::SetPopupSelection(SInt32 inIndex, const TArray<SVPluginNameAndFormat>* inList)
{
    // The list is kept as a pointer, so it has to outlive the calls that use it, AskDesignateFile
    // above all.
    mPopupSelection = inIndex;
    mList = inList;
}

std::string CCustomPopupFileDesignator::ProposedName(
    const std::string& inBaseName, const TArray<SVPluginNameAndFormat>* inList, SInt32 inFormat)
{
    // Nothing is put between the two, so the extension in the list has to bring its own dot.
    return inBaseName + ExtensionOf(inList, inFormat);
}

SInt32 CCustomPopupFileDesignator::FormatOfName(
    const std::string& inName, const TArray<SVPluginNameAndFormat>* inList, SInt32 inCurrent)
{
    // The current format is tried first because formats may share an extension: with format 3
    // chosen, a name that also suits format 1 stays with 3. Otherwise the first match in the list
    // wins.
    if (!EndingExtension(inName, inList, inCurrent).empty())
        return inCurrent;
    for (SInt32 format = 1; inList && format <= SInt32(inList->GetCount()); ++format)
        if (!EndingExtension(inName, inList, format).empty())
            return format;
    return 0;
}

bool CCustomPopupFileDesignator::AskDesignateFile(const std::string& inBaseName)
{
    // The previous reply has to go before NavPutFile writes a new one over it.
    DisposeReply();
    mOptions.dialogOptionFlags |= kNavNoTypePopup;
    if (NavLibraryVersion() >= kNavVersion2)
        mOptions.dialogOptionFlags |= kNavDontUseCustomFrame;
    // The options outlast a call, so the flag is cleared as well as set. With a replaceCheck the
    // dialog's own question is off and the accept event asks instead.
    if (mReplaceCheck)
        mOptions.dialogOptionFlags |= kNavDontConfirmReplacement;
    else
        mOptions.dialogOptionFlags &= ~kNavDontConfirmReplacement;
    CallbackRecord record;
    record.popupSelection = mPopupSelection;
    record.list = mList;
    // Starting from the proposed name keeps the first NameChanged from taking it for something the
    // user typed.
    record.lastName = ProposedName(inBaseName, mList, mPopupSelection);
    record.replaceCheck = mReplaceCheck ? &mReplaceCheck : nullptr;
    // In its own script: the options' name is Mac Roman.
    mOptions.savedFileName[0] = 0;
    grix::ui::SetNextSaveFileName(record.lastName);
    const OSErr err = NavPutFile(nullptr, &mReply, &mOptions, NavCustomPopupEventProc, mFileType, mFileCreator, &record);
    // Released once the dialog is over and before an error can be thrown, so both ways out give
    // the resource back.
    if (record.itemList)
        ReleaseResource(record.itemList);
    // Cancelling is not an error: it ends in a reply that is not valid, and so in false.
    if (err != noErr && err != userCanceledErr)
        Throw_(err);
    // Kept after a cancel too, so the next dialog starts with the format last chosen.
    mPopupSelection = record.popupSelection;
    return mReply.validRecord;
}

bool CCustomPopupFileDesignator::GetFileSpec(FSSpec& outFile) const
{
    // Asks for the first item of the selection as an FSSpec; without a valid reply the selection
    // is not touched.
    return mReply.validRecord
        && AEGetNthPtr(&mReply.selection, 1, typeFSS, nullptr, nullptr, &outFile, sizeof outFile, nullptr) == noErr;
}

std::string CCustomPopupFileDesignator::GetFileName() const
{
    const char* name = mReply.validRecord && mReply.saveFileName ? CFStringUTF8(mReply.saveFileName) : nullptr;
    return name ? name : std::string();
}

void CCustomPopupFileDesignator::FormatChanged(CallbackRecord& ioRecord, NavContext inContext)
{
    const SInt32 format = GetControl32BitValue(ioRecord.popup);
    if (format == ioRecord.popupSelection)
        return;
    std::string name = FieldName(inContext);
    // Has to be looked up before popupSelection changes, as it is the old format's extension that
    // is to be taken off.
    const std::string previous = EndingExtension(name, ioRecord.list, ioRecord.popupSelection);
    ioRecord.popupSelection = format;
    // A name without one of the previous format's extensions (none, or the user's own) stays as it is.
    if (!previous.empty()) {
        // Going from ".csv" to ".xls", "Sales.csv" loses its last 4 bytes and becomes "Sales.xls".
        name = name.substr(0, name.size() - previous.size()) + ExtensionOf(ioRecord.list, format);
        if (CFStringRef text = CFStringCreateWithCString(nullptr, name.c_str(), kCFStringEncodingUTF8)) {
            NavDialogSetSaveFileName(inContext, text);
            CFRelease(text);
        }
    }
    // Recorded so that the next NameChanged does not treat this name as typed and choose a format
    // from it.
    ioRecord.lastName = name;
}

void CCustomPopupFileDesignator::NameChanged(CallbackRecord& ioRecord, NavContext inContext)
{
    std::string name = FieldName(inContext);
    if (name == ioRecord.lastName)
        return;
    ioRecord.lastName = std::move(name);
    const SInt32 format = FormatOfName(ioRecord.lastName, ioRecord.list, ioRecord.popupSelection);
    // An extension no format knows leaves the pop-up alone, so a name can be typed freely.
    if (format == 0 || format == ioRecord.popupSelection || !ioRecord.popup)
        return;
    // The record changes along with the control, so FormatChanged later finds no difference and
    // does not rewrite the typed name.
    ioRecord.popupSelection = format;
    SetControl32BitValue(ioRecord.popup, format);
}

void CCustomPopupFileDesignator::NavCustomPopupEventProc(
    NavEventCallbackMessage inSelector, NavCBRecPtr inParams, void* inUserData)
{
    // The record AskDesignateFile passed to NavPutFile; it is a local there, valid while the
    // dialog runs.
    auto& record = *static_cast<CallbackRecord*>(inUserData);
    switch (inSelector) {
    case kNavCBEvent: {
        // Windows behind the dialog keep drawing while it runs.
        const EventRecord* event = inParams->eventData.eventDataParms.event;
        // A hit on the pop-up brings the name in line; otherwise a key or mouse press is the
        // occasion to see whether the name has changed.
        if (record.popup && record.popupItem && inParams->eventData.itemHit == record.popupItem)
            FormatChanged(record, inParams->context);
        else if (event && (event->what == keyDown || event->what == autoKey || event->what == mouseDown))
            NameChanged(record, inParams->context);
        if (event && event->what == updateEvt) {
            const auto window = reinterpret_cast<WindowRef>(event->message);
            if (LWindow* object = LWindow::FetchWindowObject(window)) {
                // An exception must not pass through the Navigation Services code that called this
                // procedure.
                try {
                    object->UpdatePort();
                } catch (...) {
                }
            } else if (window == inParams->window && record.popup) {
                // The dialog's window has no LWindow to draw it, so the pop-up is drawn here.
                Draw1Control(record.popup);
            }
        }
        break;
    }
    case kNavCBCustomize: {
        Rect& area = inParams->customRect;
        // An empty area is the dialog's first proposal and gets the full 300 by 40. Later ones are
        // raised to that minimum if they are smaller and differ from the last answer; a repeated
        // value is accepted, which lets the negotiation end.
        if (area.right == 0 && area.bottom == 0) {
            area.right = SInt16(area.left + kAreaWidth);
            area.bottom = SInt16(area.top + kAreaHeight);
        } else {
            if (area.right != record.lastRight && area.right < area.left + kAreaWidth)
                area.right = SInt16(area.left + kAreaWidth);
            if (area.bottom != record.lastBottom && area.bottom < area.top + kAreaHeight)
                area.bottom = SInt16(area.top + kAreaHeight);
        }
        record.lastRight = area.right;
        record.lastBottom = area.bottom;
        break;
    }
    case kNavCBStart: {
        record.itemList = GetResource('DITL', NavLibraryVersion() >= kNavVersion2 ? kItemListCurrent : kItemListEarlier);
        // A failure in this case leaves record.popup null; the other cases test for that, so the
        // dialog goes on without the pop-up.
        if (!record.itemList || ResError() != noErr)
            break;
        UInt16 first = 0;
        // The added items are numbered after the dialog's own: if 9 is reported, the first added
        // item, the pop-up, is 10.
        if (NavCustomControl(inParams->context, kNavCtlAddControlList, record.itemList) != noErr
            || NavCustomControl(inParams->context, kNavCtlGetFirstControlID, &first) != noErr)
            break;
        ControlRef popup = nullptr;
        if (GetDialogItemAsControl(GetDialogFromWindow(inParams->window), DialogItemIndex(first + 1), &popup) != noErr
            || !popup)
            break;
        record.popup = popup;
        record.popupItem = DialogItemIndex(first + 1);
        BuildPopupMenu(GetControlPopupMenuHandle(popup), record.list);
        // The maximum has to be set before the value, which the control would otherwise hold down
        // to its old maximum. It is capped at 0x7FFF, the largest SInt16.
        if (record.list)
            SetControlMaximum(popup, SInt16(std::min<UInt32>(record.list->GetCount(), 0x7FFF)));
        SetControl32BitValue(popup, record.popupSelection);
        break;
    }
    case kNavCBAccept: {
        // The name as it stands chooses the format, which the question about what is there may name.
        NameChanged(record, inParams->context);
        const auto* file = static_cast<const FSSpec*>(inParams->eventData.eventDataParms.param);
        // A refusal from the check cancels the save action and keeps the dialog open, so the user
        // can choose another name.
        if (file && record.replaceCheck && !(*record.replaceCheck)(*file, record.popupSelection))
            inParams->userAction = kNavUserActionNone;
        break;
    }
    case kNavCBTerminate:
        // The last chance to read the pop-up before the dialog goes. Clearing the pointer then
        // keeps later events off a control that no longer exists.
        if (record.popup)
            record.popupSelection = GetControl32BitValue(record.popup);
        record.popup = nullptr;
        break;
    default: break;
    }
}

void CCustomPopupFileDesignator::BuildPopupMenu(MenuRef inMenu, const TArray<SVPluginNameAndFormat>* inList)
{
    if (!inMenu || !inList)
        return;
    // Deletes from the last item up, so the numbers of those still to go do not shift.
    for (UInt16 item = CountMenuItems(inMenu); item > 0; --item)
        DeleteMenuItem(inMenu, item);
    // InsertMenuItem reads characters such as "/" and "(" as commands, while SetMenuItemText takes
    // them literally. Each item is therefore inserted as a plain "X" and then given its name.
    const unsigned char placeholder[] = {1, 'X'};
    for (ArrayIndexT i = 1; i <= ArrayIndexT(inList->GetCount()); ++i) {
        SVPluginNameAndFormat entry{};
        inList->FetchItemAt(i, entry);
        // Inserts after item i - 1, the first one at the top, so that item i is format i and the
        // control's value serves as the format without conversion.
        InsertMenuItem(inMenu, placeholder, MenuItemIndex(i - 1));
        SetMenuItemText(inMenu, MenuItemIndex(i), entry.menuName);
    }
}
