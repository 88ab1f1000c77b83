// The Dialog Manager and alerts: dialogs from 'DLOG'/'DITL' resources or built
// at run time, modal dialogs with a filter, default and cancel buttons
// (Return and Enter press the default, Escape and Ctrl-period the cancel one),
// ParamText, and the Stop, Note and Caution alerts from 'ALRT' resources or
// standard alerts made from texts.
#pragma once

#include "toolbox/ui/Controls.h"

#include <string>
#include <string_view>

typedef SInt16 DialogItemIndex;
typedef SInt16 DialogItemType;
typedef SInt16 AlertType;
typedef SInt16 DITLMethod;
typedef Boolean (*ModalFilterProcPtr)(DialogRef theDialog, EventRecord* theEvent, DialogItemIndex* itemHit);
typedef ModalFilterProcPtr ModalFilterUPP;

constexpr DialogItemType userItem = 0;
constexpr DialogItemType ctrlItem = 4;
constexpr DialogItemType btnCtrl = 0;
constexpr DialogItemType chkCtrl = 1;
constexpr DialogItemType radCtrl = 2;
constexpr DialogItemType resCtrl = 3;
constexpr DialogItemType statText = 8;
constexpr DialogItemType editText = 16;
constexpr DialogItemType kResourceControlDialogItem = ctrlItem + resCtrl; // data: a 'CNTL' resource ID
constexpr DialogItemType iconItem = 32;
constexpr DialogItemType picItem = 64;
constexpr DialogItemType itemDisable = 128;
constexpr DialogItemType kButtonDialogItem = ctrlItem + btnCtrl;
constexpr DialogItemType kCheckBoxDialogItem = ctrlItem + chkCtrl;
constexpr DialogItemType kRadioButtonDialogItem = ctrlItem + radCtrl;
constexpr DialogItemType kStaticTextDialogItem = statText;
constexpr DialogItemType kEditTextDialogItem = editText;

constexpr DialogItemIndex kAlertStdAlertOKButton = 1;
constexpr DialogItemIndex kAlertStdAlertCancelButton = 2;
constexpr DialogItemIndex kAlertStdAlertOtherButton = 3;
constexpr DialogItemIndex ok = 1;
constexpr DialogItemIndex cancel = 2;

constexpr DITLMethod overlayDITL = 0; // items where their rectangles say; -n: relative to item n's top left

constexpr AlertType kAlertStopAlert = 0;
constexpr AlertType kAlertNoteAlert = 1;
constexpr AlertType kAlertCautionAlert = 2;
constexpr AlertType kAlertPlainAlert = 3;

struct AlertStdAlertParamRec {
    Boolean movable;
    Boolean helpButton;
    ModalFilterUPP filterProc;
    ConstStr255Param defaultText; // null: "OK"; (StringPtr)-1: the standard text
    ConstStr255Param cancelText;  // null: no Cancel button
    ConstStr255Param otherText;   // null: no third button
    SInt16 defaultButton;
    SInt16 cancelButton;
    UInt16 position;
};
inline const ConstStr255Param kAlertDefaultOKText = reinterpret_cast<ConstStr255Param>(-1);

// The parameters of an alert made from CFStrings (any script).
constexpr UInt32 kStdCFStringAlertVersionOne = 1;
struct AlertStdCFStringAlertParamRec {
    UInt32 version;
    Boolean movable;
    Boolean helpButton;
    CFStringRef defaultText; // null or kAlertDefaultOKCFText: "OK"
    CFStringRef cancelText;  // null: no Cancel button; kAlertDefaultOKCFText: "Cancel"
    CFStringRef otherText;   // null: no third button
    SInt16 defaultButton;
    SInt16 cancelButton;
    UInt16 position;
    UInt32 flags;
};
inline const CFStringRef kAlertDefaultOKCFText = reinterpret_cast<CFStringRef>(-1);

// Dialogs
/// A dialog from 'DLOG' id with its 'DITL'; null when the resources are missing or malformed.
DialogRef GetNewDialog(SInt16 dialogID, void* dStorage, WindowRef behind);
/// A dialog over a 'DITL' list in a handle (the dialog keeps its own copy).
DialogRef NewDialog(void* dStorage, const Rect* boundsRect, ConstStr255Param title, Boolean visible, SInt16 procID,
                    WindowRef behind, Boolean goAwayFlag, SRefCon refCon, Handle items);
void DisposeDialog(DialogRef theDialog);
WindowRef GetDialogWindow(DialogRef dialog);
DialogRef GetDialogFromWindow(WindowRef window);
CGrafPtr GetDialogPort(DialogRef dialog);
DialogItemIndex CountDITL(DialogRef theDialog);
void DrawDialog(DialogRef theDialog);
/// An item's type, its control (for control and static-text items) and its rectangle.
void GetDialogItem(DialogRef theDialog, DialogItemIndex itemNo, DialogItemType* itemType, Handle* item, Rect* box);
OSErr GetDialogItemAsControl(DialogRef inDialog, SInt16 inItemNo, ControlRef* outControl);
void HideDialogItem(DialogRef theDialog, DialogItemIndex itemNo);
void ShowDialogItem(DialogRef theDialog, DialogItemIndex itemNo);
/// The text of a static-text or edit-text item (the "item" GetDialogItem gives), in Mac Roman.
void GetDialogItemText(Handle item, Str255 text);
void SetDialogItemText(Handle item, ConstStr255Param text);
/// Gives an edit-text item the focus with [strtSel, endSel) selected (past the end, or negative:
/// the end; 0 and 32767 select all).
void SelectDialogItemText(DialogRef theDialog, DialogItemIndex itemNo, SInt16 strtSel, SInt16 endSel);
/// The item with the keyboard focus (the edit text typed into), 0 for none.
DialogItemIndex GetDialogKeyboardFocusItem(DialogRef dialog);
/// The clipboard commands on the focused edit text of a window (a dialog's, or any window's
/// edit-text control); errDataNotSupported when the focus is not an edit text.
OSErr DialogCut(DialogRef theDialog);
OSErr DialogCopy(DialogRef theDialog);
OSErr DialogPaste(DialogRef theDialog);
OSErr DialogDelete(DialogRef theDialog);
/// Adds the items of a 'DITL' list after the dialog's (nothing when the list is damaged): at
/// their rectangles (overlayDITL), or offset by item n's top left (method -n).
void AppendDITL(DialogRef theDialog, Handle theHandle, DITLMethod method);
OSErr SetDialogDefaultItem(DialogRef theDialog, DialogItemIndex newItem);
OSErr SetDialogCancelItem(DialogRef theDialog, DialogItemIndex newItem);
/// Texts that replace ^0 to ^3 in static texts of dialogs and alerts made afterwards.
void ParamText(ConstStr255Param param0, ConstStr255Param param1, ConstStr255Param param2, ConstStr255Param param3);

/// Runs the dialog modally until an enabled item is hit: the filter sees each event first
/// (true: itemHit is the answer); Return/Enter give the default item, Escape and Ctrl-period the
/// cancel item; Tab and Shift-Tab move the focus (an edit text reached so is selected whole);
/// keys typed, clicks and Ctrl-X, C, V, A in the focused edit text change it and hit its item;
/// clicks outside the dialog beep. Update and activate events of other windows are
/// left for the application... they are handled after the dialog closes.
void ModalDialog(ModalFilterUPP modalFilter, DialogItemIndex* itemHit);
/// Whether the event belongs to a dialog (a click in it, a key while it is in front, its update).
Boolean IsDialogEvent(const EventRecord* theEvent);
/// Handles a dialog event; true with the dialog and item when an enabled item was hit.
Boolean DialogSelect(const EventRecord* theEvent, DialogRef* theDialog, DialogItemIndex* itemHit);
/// The standard filter's answer to Return, Enter, Escape and Ctrl-period.
Boolean StdFilterProc(DialogRef theDialog, EventRecord* event, DialogItemIndex* itemHit);

// Alerts
/// An alert from 'ALRT' alertID (and its 'DITL'), run modally; the item hit, or -1 when the
/// resources are missing.
DialogItemIndex Alert(SInt16 alertID, ModalFilterUPP modalFilter);
DialogItemIndex StopAlert(SInt16 alertID, ModalFilterUPP modalFilter);
DialogItemIndex NoteAlert(SInt16 alertID, ModalFilterUPP modalFilter);
DialogItemIndex CautionAlert(SInt16 alertID, ModalFilterUPP modalFilter);
/// An alert made from a message and an explanation (Mac Roman) with OK and the buttons the
/// parameters ask for; itemHit is kAlertStdAlertOKButton, ...CancelButton or ...OtherButton.
OSErr StandardAlert(AlertType inAlertType, ConstStr255Param inError, ConstStr255Param inExplanation,
                    const AlertStdAlertParamRec* inAlertParam, SInt16* outItemHit);
/// The parameters of an OK alert (version kStdCFStringAlertVersionOne); paramErr for others.
OSStatus GetStandardAlertDefaultParams(AlertStdCFStringAlertParamRec* param, UInt32 version);
/// A standard alert from UTF-16 texts (null param: OK alone), not shown yet; RunStandardAlert shows
/// it, runs it and disposes of it.
OSStatus CreateStandardAlert(AlertType alertType, CFStringRef error, CFStringRef explanation,
                             const AlertStdCFStringAlertParamRec* param, DialogRef* outAlert);
OSStatus RunStandardAlert(DialogRef inAlert, ModalFilterUPP filterProc, DialogItemIndex* outItemHit);
/// Beeps: the display flashes (or rings the bell); duration is ignored.
void SysBeep(short duration);

namespace grix::ui {

/// ParamText in UTF-8, for texts no Mac Roman string holds (a file's name in any script).
void ParamTextUTF8(std::string_view param0, std::string_view param1 = {}, std::string_view param2 = {},
                   std::string_view param3 = {});
/// Disposes of every dialog and forgets ParamText (tests).
void ResetDialogs();
/// StandardAlert with its message and explanation in UTF-8, as they stand (no ^0 substitution):
/// for texts that Mac Roman cannot hold, such as names of files and sheets.
OSErr StandardAlertUTF8(AlertType inAlertType, const std::string& inError, const std::string& inExplanation,
                        const AlertStdAlertParamRec* inAlertParam, SInt16* outItemHit);

} // namespace grix::ui
