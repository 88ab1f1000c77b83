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

namespace {

// The pop-up's item lists: one for the current dialog, one for the earlier kind.
constexpr ResIDT kItemListCurrent = 2345, kItemListEarlier = 2348;
constexpr UInt32 kNavVersion2 = 0x02008000;
// The least room the pop-up needs below the name field.
constexpr SInt16 kAreaWidth = 300, kAreaHeight = 40;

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
    if (mReply.validRecord)
        NavDisposeReply(&mReply);
    mReply = NavReplyRecord{};
}

void CCustomPopupFileDesignator::SetPopupSelection(SInt32 inIndex, const TArray<SVPluginNameAndFormat>* inList)
{
    mPopupSelection = inIndex;
    mList = inList;
}

std::string CCustomPopupFileDesignator::ProposedName(
    const std::string& inBaseName, const TArray<SVPluginNameAndFormat>* inList, SInt32 inFormat)
{
    SVPluginNameAndFormat format{};
    if (!inList || !inList->FetchItemAt(inFormat, format))
        return inBaseName;
    return inBaseName + std::string(reinterpret_cast<const char*>(format.extension + 1), format.extension[0]);
}

bool CCustomPopupFileDesignator::AskDesignateFile(const std::string& inBaseName)
{
    DisposeReply();
    mOptions.dialogOptionFlags |= kNavNoTypePopup;
    if (NavLibraryVersion() >= kNavVersion2)
        mOptions.dialogOptionFlags |= kNavDontUseCustomFrame;
    CallbackRecord record;
    record.popupSelection = mPopupSelection;
    record.list = mList;
    record.baseName = inBaseName;
    record.proposed = ProposedName(inBaseName, mList, mPopupSelection);
    // In its own script: the options' name is Mac Roman.
    mOptions.savedFileName[0] = 0;
    grix::ui::SetNextSaveFileName(record.proposed);
    const OSErr err = NavPutFile(nullptr, &mReply, &mOptions, NavCustomPopupEventProc, mFileType, mFileCreator, &record);
    if (record.itemList)
        ReleaseResource(record.itemList);
    if (err != noErr && err != userCanceledErr)
        Throw_(err);
    mPopupSelection = record.popupSelection;
    return mReply.validRecord;
}

bool CCustomPopupFileDesignator::GetFileSpec(FSSpec& outFile) const
{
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
    ioRecord.popupSelection = format;
    CFStringRef field = NavDialogGetSaveFileName(inContext);
    const char* typed = field ? CFStringUTF8(field) : nullptr;
    if (!typed || ioRecord.proposed != typed)
        return; // the user's own name stays
    ioRecord.proposed = ProposedName(ioRecord.baseName, ioRecord.list, format);
    if (CFStringRef name = CFStringCreateWithCString(nullptr, ioRecord.proposed.c_str(), kCFStringEncodingUTF8)) {
        NavDialogSetSaveFileName(inContext, name);
        CFRelease(name);
    }
}

void CCustomPopupFileDesignator::NavCustomPopupEventProc(
    NavEventCallbackMessage inSelector, NavCBRecPtr inParams, void* inUserData)
{
    auto& record = *static_cast<CallbackRecord*>(inUserData);
    switch (inSelector) {
    case kNavCBEvent: {
        // Windows behind the dialog keep drawing while it runs.
        const EventRecord* event = inParams->eventData.eventDataParms.event;
        if (record.popup && record.popupItem && inParams->eventData.itemHit == record.popupItem)
            FormatChanged(record, inParams->context);
        if (event && event->what == updateEvt) {
            const auto window = reinterpret_cast<WindowRef>(event->message);
            if (LWindow* object = LWindow::FetchWindowObject(window)) {
                try {
                    object->UpdatePort();
                } catch (...) {
                }
            } else if (window == inParams->window && record.popup) {
                Draw1Control(record.popup);
            }
        }
        break;
    }
    case kNavCBCustomize: {
        Rect& area = inParams->customRect;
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
        if (!record.itemList || ResError() != noErr)
            break;
        UInt16 first = 0;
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
        if (record.list)
            SetControlMaximum(popup, SInt16(std::min<UInt32>(record.list->GetCount(), 0x7FFF)));
        SetControl32BitValue(popup, record.popupSelection);
        break;
    }
    case kNavCBTerminate:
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
    for (UInt16 item = CountMenuItems(inMenu); item > 0; --item)
        DeleteMenuItem(inMenu, item);
    const unsigned char placeholder[] = {1, 'X'};
    for (ArrayIndexT i = 1; i <= ArrayIndexT(inList->GetCount()); ++i) {
        SVPluginNameAndFormat entry{};
        inList->FetchItemAt(i, entry);
        InsertMenuItem(inMenu, placeholder, MenuItemIndex(i - 1));
        SetMenuItemText(inMenu, MenuItemIndex(i), entry.menuName);
    }
}
