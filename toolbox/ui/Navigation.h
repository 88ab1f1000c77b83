// Navigation Services' Open dialog, drawn by the toolbox: a folder's items
// (folders first, then the files the filter lets through), a pop-up of the
// folders above, several files chosen at once, Open and Cancel.
#pragma once

#include "toolbox/events/AppleEvents.h"
#include "toolbox/ui/Windows.h"

typedef struct OpaqueNavDialogRef* NavDialogRef;
typedef UInt32 NavDialogOptionFlags;
typedef UInt32 NavUserAction;
typedef SInt16 NavFilterModes;
typedef SInt32 NavEventCallbackMessage;
typedef Boolean (*NavObjectFilterProcPtr)(AEDesc* theItem, void* info, void* callBackUD, NavFilterModes filterMode);
typedef NavObjectFilterProcPtr NavObjectFilterUPP;
typedef void* NavEventUPP;
typedef void* NavPreviewUPP;
typedef Handle NavTypeListHandle;

constexpr NavDialogOptionFlags kNavDefaultNavDlogOptions = 0x000000E4;
constexpr NavDialogOptionFlags kNavAllowMultipleFiles = 0x00000080;
constexpr NavDialogOptionFlags kNavNoTypePopup = 0x00000001;
constexpr NavDialogOptionFlags kNavSupportPackages = 0x00001000;

constexpr NavUserAction kNavUserActionNone = 0;
constexpr NavUserAction kNavUserActionCancel = 1;
constexpr NavUserAction kNavUserActionOpen = 2;

constexpr NavFilterModes kNavFilteringBrowserList = 0;

constexpr OSStatus kNavInvalidSystemConfigErr = -5696;
constexpr OSStatus kNavWrongDialogStateErr = -5694;

struct NavDialogCreationOptions {
    UInt16 version;
    NavDialogOptionFlags optionFlags;
    Point location;
    CFStringRef clientName;
    CFStringRef windowTitle;
    CFStringRef actionButtonLabel;
    CFStringRef cancelButtonLabel;
    CFStringRef saveFileName;
    CFStringRef message;
    UInt32 preferenceKey;
    void* popupExtension;
    UInt32 modality;
    WindowRef parentWindow;
};

struct NavReplyRecord {
    UInt16 version;
    Boolean validRecord;
    Boolean replacing;
    Boolean isStationery;
    Boolean translationNeeded;
    AEDescList selection; // typeFSRef items
    CFStringRef saveFileName;
};

/// Multiple files, no type pop-up; the window titled "Open".
OSStatus NavGetDefaultDialogCreationOptions(NavDialogCreationOptions* outOptions);
/// An Open dialog; the filter (null: every file) is asked about each file with an FSRef item.
OSStatus NavCreateGetFileDialog(const NavDialogCreationOptions* inOptions, NavTypeListHandle inTypeList,
                                NavEventUPP inEventProc, NavPreviewUPP inPreviewProc, NavObjectFilterUPP inFilterProc,
                                void* inClientData, NavDialogRef* outDialog);
/// Runs the dialog modally until the user opens files or cancels.
OSStatus NavDialogRun(NavDialogRef inDialog);
NavUserAction NavDialogGetUserAction(NavDialogRef inDialog);
/// The chosen files; kNavWrongDialogStateErr unless the user chose to open.
OSStatus NavDialogGetReply(NavDialogRef inDialog, NavReplyRecord* outReply);
OSStatus NavDisposeReply(NavReplyRecord* inReply);
void NavDialogDispose(NavDialogRef inDialog);

namespace grix::ui {

/// The folder the next Open dialog starts in (by default the working folder; afterwards the last
/// folder a dialog was in).
void SetNavigationFolder(const std::string& path);

} // namespace grix::ui
