// Navigation Services' Open and Save dialogs, drawn by the toolbox: a folder's
// items (folders first, then the files, those the filter refuses greyed), a
// pop-up of the folders above; Open chooses several files at once; Save takes a
// name (or a path), asks before replacing a file and hosts the client's custom
// area with its items.
#pragma once

#include "toolbox/events/AppleEvents.h"
#include "toolbox/ui/Dialogs.h"
#include "toolbox/ui/Windows.h"

#include <string>

typedef struct OpaqueNavDialogRef* NavDialogRef;
typedef NavDialogRef NavContext;
typedef SInt32 NavCustomControlMessage;
typedef UInt32 NavDialogOptionFlags;
typedef UInt32 NavUserAction;
typedef SInt16 NavFilterModes;
typedef SInt32 NavEventCallbackMessage;
typedef Boolean (*NavObjectFilterProcPtr)(AEDesc* theItem, void* info, void* callBackUD, NavFilterModes filterMode);
typedef NavObjectFilterProcPtr NavObjectFilterUPP;
struct NavCBRec;
typedef NavCBRec* NavCBRecPtr;
typedef void (*NavEventProcPtr)(NavEventCallbackMessage callBackSelector, NavCBRecPtr callBackParms,
                                void* callBackUD);
typedef NavEventProcPtr NavEventUPP;
typedef void* NavPreviewUPP;
typedef Handle NavTypeListHandle;

constexpr NavDialogOptionFlags kNavDefaultNavDlogOptions = 0x000000E4;
constexpr NavDialogOptionFlags kNavAllowMultipleFiles = 0x00000080;
constexpr NavDialogOptionFlags kNavNoTypePopup = 0x00000001;
constexpr NavDialogOptionFlags kNavSelectDefaultLocation = 0x00000400;
constexpr NavDialogOptionFlags kNavSupportPackages = 0x00001000;
constexpr NavDialogOptionFlags kNavDontUseCustomFrame = 0x00008000;
constexpr NavDialogOptionFlags kNavDontConfirmReplacement = 0x00010000;

// What the event callback is told.
constexpr NavEventCallbackMessage kNavCBEvent = 0;     // an event the dialog does not use; itemHit: a custom item
constexpr NavEventCallbackMessage kNavCBCustomize = 1; // customRect proposed: the client may change its size
constexpr NavEventCallbackMessage kNavCBStart = 2;     // the window exists: add the custom items
constexpr NavEventCallbackMessage kNavCBTerminate = 3; // the dialog is about to close
constexpr NavEventCallbackMessage kNavCBAccept = 9;    // the user saves: param is the chosen FSSpec

// NavCustomControl's messages (the Save dialog's).
constexpr NavCustomControlMessage kNavCtlCancel = 15;
constexpr NavCustomControlMessage kNavCtlAccept = 16;
constexpr NavCustomControlMessage kNavCtlAddControlList = 19;    // parms: a 'DITL' handle
constexpr NavCustomControlMessage kNavCtlGetFirstControlID = 20; // parms: UInt16*, the item before the first added
constexpr NavCustomControlMessage kNavCtlGetEditFileName = 23;   // parms: StringPtr (Str255)
constexpr NavCustomControlMessage kNavCtlSetEditFileName = 24;   // parms: ConstStringPtr

constexpr NavUserAction kNavUserActionNone = 0;
constexpr NavUserAction kNavUserActionCancel = 1;
constexpr NavUserAction kNavUserActionOpen = 2;
constexpr NavUserAction kNavUserActionSaveAs = 3;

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

// The classic options record of NavPutFile (texts are Mac Roman).
struct NavDialogOptions {
    UInt16 version;
    NavDialogOptionFlags dialogOptionFlags;
    Point location;
    Str255 clientName;
    Str255 windowTitle;
    Str255 actionButtonLabel;
    Str255 cancelButtonLabel;
    Str255 savedFileName;
    Str255 message;
    UInt32 preferenceKey;
    Handle popupExtension;
};

struct NavEventData {
    union {
        EventRecord* event;
        void* param;
    } eventDataParms;
    SInt16 itemHit;
};

// What the event callback is given; customRect is in the dialog's local coordinates.
struct NavCBRec {
    UInt16 version;
    NavContext context;
    WindowRef window; // null while the area is negotiated (kNavCBCustomize)
    Rect customRect;
    Rect previewRect;
    NavEventData eventData;
    NavUserAction userAction;
};

struct NavReplyRecord {
    UInt16 version;
    Boolean validRecord;
    Boolean replacing;
    Boolean isStationery;
    Boolean translationNeeded;
    AEDescList selection; // Open: typeFSRef items; Save: one typeFSS item, the file to write
    CFStringRef saveFileName;
};

/// Multiple files, no type pop-up; the window titled "Open".
OSStatus NavGetDefaultDialogCreationOptions(NavDialogCreationOptions* outOptions);
/// An Open dialog; the filter (null: every file) is asked about each file with an FSRef item:
/// the files it refuses are listed greyed.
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

/// The version of these services: 2.0 and later take the custom-area messages.
UInt32 NavLibraryVersion();
/// Type pop-up left out, no custom frame; the file name empty.
OSErr NavGetDefaultDialogOptions(NavDialogOptions* dialogOptions);
/// Runs the Save dialog modally: the name field starts with savedFileName (its name part
/// selected), the folder with a StSaveFolder's, else defaultLocation, else where the last dialog
/// was. The callback
/// (may be null) sizes the custom area, adds its items at the start and hears the events the
/// dialog does not use (null, update and activate events of other windows, custom items hit)
/// and, after the dialog took them, the keys and clicks it used (so a client can follow the
/// name). A typed name with '/' is a path from the dialog's folder (or the root, or "~/" the home
/// folder). Names that cannot be made are refused with a message. A name that can be made goes
/// to the callback first (kNavCBAccept with userAction kNavUserActionSaveAs; a client that sets
/// it to kNavUserActionNone keeps the dialog open); an existing file is then replaced only when
/// the user confirms (unless kNavDontConfirmReplacement). noErr with a valid reply (its
/// FSSpec names the file whatever the script of its name; saveFileName holds the name itself),
/// or userCanceledErr. The file type and creator are the caller's to set when it writes.
OSErr NavPutFile(AEDesc* defaultLocation, NavReplyRecord* reply, NavDialogOptions* dialogOptions,
                 NavEventUPP eventProc, OSType fileType, OSType fileCreator, void* callBackUD);
/// The name in the running Save dialog's field (kept by the dialog until the next call or its
/// end); null for any other dialog.
CFStringRef NavDialogGetSaveFileName(NavDialogRef inPutFileDialog);
/// Puts a name (any script) in the running Save dialog's field, its part before the extension
/// selected; paramErr for any other dialog. The callback's context names the dialog.
OSStatus NavDialogSetSaveFileName(NavDialogRef inPutFileDialog, CFStringRef inFileName);
/// Messages to the running Save dialog (the context of the callback's record); paramErr for
/// others or outside a dialog.
OSErr NavCustomControl(NavContext inContext, NavCustomControlMessage inSelector, void* ioParms);

namespace grix::ui {

/// The folder the next Open or Save dialog starts in (by default the last folder a dialog was in,
/// else the user's home folder; an empty path or a folder that is gone: that default).
void SetNavigationFolder(const std::string& path);
/// Whether the next Open or Save dialog starts in a folder a dialog was in (or one set above);
/// false at first, when it starts in the home folder.
bool NavigationFolderUsed();
/// The name (UTF-8, any script) the next Save dialog proposes, in place of the Mac Roman name of
/// its options; empty: the options' name.
void SetNextSaveFileName(const std::string& name);
/// While it lives, Save dialogs start in the folder (a document's own, UTF-8 path), in place of
/// their defaultLocation and the last folder a dialog was in; an empty path, or a folder that is
/// not there, changes nothing.
class StSaveFolder {
public:
    explicit StSaveFolder(const std::string& path);
    ~StSaveFolder();
    StSaveFolder(const StSaveFolder&) = delete;
    StSaveFolder& operator=(const StSaveFolder&) = delete;

private:
    std::string mSaved;
};
/// The texts of the Save dialog's question before the item at path is replaced (UTF-8), for a
/// client that asks it itself (kNavDontConfirmReplacement): "“NAME” already exists. Do you want
/// to replace it?", and below it whether a file or a folder is there, in which folder, and that
/// replacing it overwrites what it holds. The dialog asks it with Replace and Cancel, Cancel the
/// answer to Return and Escape.
struct ReplaceQuestion {
    std::string message;
    std::string explanation;
};
ReplaceQuestion ReplaceQuestionFor(const std::string& path);

} // namespace grix::ui
