// The Control Manager: push buttons (with the default ring), check boxes, radio
// buttons, pop-up buttons, bevel buttons, scroll bars with live tracking,
// progress bars, static text, edit text (on the text-edit engine), group boxes,
// placards and separators, drawn in the theme by our QuickDraw. Coordinates are
// the owning window's local ones.
#pragma once

#include "toolbox/ui/Menus.h"
#include "toolbox/ui/Windows.h"

struct OpaqueControlRef;
typedef OpaqueControlRef* ControlRef;
typedef ControlRef ControlHandle;
typedef SInt16 ControlPartCode;
typedef UInt32 ControlKind;
typedef ResType ControlDataTag;
typedef void (*ControlActionProcPtr)(ControlRef theControl, ControlPartCode partCode);
typedef ControlActionProcPtr ControlActionUPP;

constexpr ControlPartCode kControlNoPart = 0;
constexpr ControlPartCode kControlLabelPart = 1;
constexpr ControlPartCode kControlMenuPart = 2;
constexpr ControlPartCode kControlEditTextPart = 5;
constexpr ControlPartCode kControlButtonPart = 10;
constexpr ControlPartCode kControlCheckBoxPart = 11;
constexpr ControlPartCode kControlRadioButtonPart = 11;
constexpr ControlPartCode kControlUpButtonPart = 20;
constexpr ControlPartCode kControlDownButtonPart = 21;
constexpr ControlPartCode kControlPageUpPart = 22;
constexpr ControlPartCode kControlPageDownPart = 23;
constexpr ControlPartCode kControlIndicatorPart = 129;
constexpr ControlPartCode kControlFocusNoPart = 0;
constexpr ControlPartCode kControlFocusNextPart = -1;
constexpr ControlPartCode kControlFocusPrevPart = -2;
constexpr ControlPartCode kControlInactivePart = 255;

constexpr SInt16 kControlCheckBoxUncheckedValue = 0;
constexpr SInt16 kControlCheckBoxCheckedValue = 1;
constexpr SInt16 kControlCheckBoxMixedValue = 2;
constexpr SInt16 kControlRadioButtonUncheckedValue = 0;
constexpr SInt16 kControlRadioButtonCheckedValue = 1;

// The kinds (GetControlKind).
constexpr ControlKind kControlKindPushButton = 'push';
constexpr ControlKind kControlKindCheckBox = 'cbox';
constexpr ControlKind kControlKindRadioButton = 'rdio';
constexpr ControlKind kControlKindScrollBar = 'sbar';
constexpr ControlKind kControlKindProgressBar = 'prgb';
constexpr ControlKind kControlKindStaticText = 'stxt';
constexpr ControlKind kControlKindEditText = 'etxt';
constexpr ControlKind kControlKindGroupBox = 'grpb';
constexpr ControlKind kControlKindPlacard = 'plac';
constexpr ControlKind kControlKindPopupButton = 'popb';
constexpr ControlKind kControlKindBevelButton = 'bevl';
constexpr ControlKind kControlKindSeparator = 'sepa';

// Classic procIDs for NewControl.
constexpr SInt16 pushButProc = 0;
constexpr SInt16 checkBoxProc = 1;
constexpr SInt16 radioButProc = 2;
constexpr SInt16 scrollBarProc = 16;
constexpr SInt16 kControlScrollBarLiveProc = 386;
constexpr SInt16 kControlProgressBarProc = 80;
constexpr SInt16 kControlStaticTextProc = 288;
constexpr SInt16 kControlEditTextProc = 272;
constexpr SInt16 kControlGroupBoxTextTitleProc = 160;
constexpr SInt16 kControlPlacardProc = 224;
constexpr SInt16 kControlPopupButtonProc = 400;
constexpr SInt16 kControlBevelButtonNormalBevelProc = 33;
constexpr SInt16 kControlSeparatorLineProc = 144;

// Data tags.
constexpr ControlDataTag kControlPushButtonDefaultTag = 'dflt';      // Boolean
constexpr ControlDataTag kControlPushButtonCancelTag = 'cncl';       // Boolean
constexpr ControlDataTag kControlProgressBarIndeterminateTag = 'inde'; // Boolean
constexpr ControlDataTag kControlStaticTextTextTag = 'text';         // Mac Roman bytes
constexpr ControlDataTag kControlStaticTextCFStringTag = 'cfst';     // CFStringRef
constexpr ControlDataTag kControlEditTextTextTag = 'text';           // Mac Roman bytes
constexpr ControlDataTag kControlEditTextCFStringTag = 'cfst';       // CFStringRef (a new one from Get)
constexpr ControlDataTag kControlEditTextSelectionTag = 'sele';      // ControlEditTextSelectionRec
constexpr ControlDataTag kControlPopupButtonMenuRefTag = 'mhan';     // MenuRef
constexpr ControlDataTag kControlBevelButtonMenuRefTag = 'mhan';     // MenuRef
constexpr ControlDataTag kControlBevelButtonMenuValueTag = 'mval';   // SInt16: the last item chosen

// What a control can do (GetControlFeatures).
constexpr UInt32 kControlSupportsFocus = 1 << 2;

constexpr OSStatus errControlIsNotEmbedder = -30590;
constexpr OSStatus errDataNotSupported = -30591;
constexpr OSStatus errControlDoesntSupportFocus = -30592;
constexpr OSStatus errCouldntSetFocus = -30585;
constexpr OSStatus errNoRootControl = -30600;
constexpr OSStatus errInvalidControlRef = -30582;

// How a static text draws: the fields the flags name are used.
struct ControlFontStyleRec {
    SInt16 flags;
    SInt16 font;
    SInt16 size;
    SInt16 style;
    SInt16 mode;
    SInt16 just;
    RGBColor foreColor;
    RGBColor backColor;
};
constexpr SInt16 kControlUseFontMask = 0x0001;
constexpr SInt16 kControlUseFaceMask = 0x0002;
constexpr SInt16 kControlUseSizeMask = 0x0004;
constexpr SInt16 kControlUseForeColorMask = 0x0010;

// An edit text's selection, in characters (UTF-16 units) from the start.
struct ControlEditTextSelectionRec {
    SInt16 selStart;
    SInt16 selEnd;
};

// Creating
OSStatus CreatePushButtonControl(WindowRef window, const Rect* boundsRect, CFStringRef title, ControlRef* outControl);
OSStatus CreateCheckBoxControl(WindowRef window, const Rect* boundsRect, CFStringRef title, SInt32 initialValue,
                               Boolean autoToggle, ControlRef* outControl);
OSStatus CreateRadioButtonControl(WindowRef window, const Rect* boundsRect, CFStringRef title, SInt32 initialValue,
                                  Boolean autoToggle, ControlRef* outControl);
/// viewSize sizes the thumb to the visible share; liveTracking sends the action proc the
/// indicator part while the thumb moves.
OSStatus CreateScrollBarControl(WindowRef window, const Rect* boundsRect, SInt32 value, SInt32 minimum,
                                SInt32 maximum, SInt32 viewSize, Boolean liveTracking, ControlActionUPP liveTrackingProc,
                                ControlRef* outControl);
OSStatus CreateProgressBarControl(WindowRef window, const Rect* boundsRect, SInt32 value, SInt32 minimum,
                                  SInt32 maximum, Boolean indeterminate, ControlRef* outControl);
OSStatus CreateStaticTextControl(WindowRef window, const Rect* boundsRect, CFStringRef text,
                                 const ControlFontStyleRec* style,
                                 ControlRef* outControl);
/// One or more lines of editable text in the system font (style: font, face, size and colour as
/// its flags say). It takes the keyboard focus; typed text, Tab focus and the clipboard are the
/// Dialog Manager's. Password fields are not offered (paramErr).
OSStatus CreateEditTextControl(WindowRef window, const Rect* boundsRect, CFStringRef text, Boolean isPassword,
                               Boolean useInlineInput, const ControlFontStyleRec* style, ControlRef* outControl);
OSStatus CreateGroupBoxControl(WindowRef window, const Rect* boundsRect, CFStringRef title, Boolean primary,
                               ControlRef* outControl);
// Appearance backgrounds drawn behind panes.
typedef UInt32 ThemeBackgroundKind;
typedef UInt32 ThemeDrawState;
constexpr ThemeBackgroundKind kThemeBackgroundPlacard = 2;
/// Makes the current port's background colour the theme's for the kind (a placard's face, lighter
/// when the state is inactive, 0), so that EraseRect paints it; paramErr for another kind.
OSStatus ApplyThemeBackground(ThemeBackgroundKind inKind, const Rect* inBounds, ThemeDrawState inState, SInt16 inDepth,
    Boolean inIsColorDevice);
OSStatus CreatePlacardControl(WindowRef window, const Rect* boundsRect, ControlRef* outControl);
OSStatus CreateSeparatorControl(WindowRef window, const Rect* boundsRect, ControlRef* outControl);
/// The value is the chosen item of the menu (the menu's ID given; the menu is found by it).
OSStatus CreatePopupButtonControl(WindowRef window, const Rect* boundsRect, CFStringRef title, SInt16 menuID,
                                  Boolean variableWidth, SInt16 titleWidth, SInt16 titleJustification,
                                  Style titleStyle, ControlRef* outControl);
/// A bevel button, with a pop-up menu when menuID is not 0 (the choice: kControlBevelButtonMenuValueTag).
OSStatus CreateBevelButtonControl(WindowRef window, const Rect* boundsRect, CFStringRef title, UInt16 thickness,
                                  UInt16 behavior, const void* info, SInt16 menuID, UInt16 menuBehavior,
                                  UInt16 menuPlacement, ControlRef* outControl);
/// The classic form: procID picks the kind (see the procIDs above); title in Mac Roman.
ControlRef NewControl(WindowRef owningWindow, const Rect* boundsRect, ConstStr255Param controlTitle,
                      Boolean initiallyVisible, SInt16 initialValue, SInt16 minimumValue, SInt16 maximumValue,
                      SInt16 procID, SRefCon controlReference);
void DisposeControl(ControlRef theControl);
/// Disposes of every control of the window.
void KillControls(WindowRef theWindow);

// Looking at and changing controls
OSStatus GetControlKind(ControlRef inControl, ControlKind* outControlKind);
/// kControlSupportsFocus for the kinds that take the keyboard focus (buttons, check boxes, radio
/// buttons, pop-up and bevel buttons, edit texts); errInvalidControlRef for no control.
OSErr GetControlFeatures(ControlRef inControl, UInt32* outFeatures);
WindowRef GetControlOwner(ControlRef control);
void ShowControl(ControlRef theControl);
void HideControl(ControlRef theControl);
Boolean IsControlVisible(ControlRef inControl);
OSStatus ActivateControl(ControlRef inControl);
OSStatus DeactivateControl(ControlRef inControl);
Boolean IsControlActive(ControlRef inControl);
OSStatus EnableControl(ControlRef inControl);
OSStatus DisableControl(ControlRef inControl);
Boolean IsControlEnabled(ControlRef inControl);
/// Draws the part pressed (0: none; 255: inactive).
void HiliteControl(ControlRef theControl, ControlPartCode hiliteState);
Boolean IsControlHilited(ControlRef control);
void Draw1Control(ControlRef theControl);
void DrawControls(WindowRef theWindow);
/// Draws the window's controls that meet the region (the visible region during an update).
void UpdateControls(WindowRef inWindow, RgnHandle inUpdateRegion);

SInt16 GetControlValue(ControlRef theControl);
void SetControlValue(ControlRef theControl, SInt16 newValue);
SInt16 GetControlMinimum(ControlRef theControl);
void SetControlMinimum(ControlRef theControl, SInt16 newMinimum);
SInt16 GetControlMaximum(ControlRef theControl);
void SetControlMaximum(ControlRef theControl, SInt16 newMaximum);
SInt32 GetControl32BitValue(ControlRef theControl);
void SetControl32BitValue(ControlRef theControl, SInt32 newValue);
SInt32 GetControl32BitMinimum(ControlRef theControl);
void SetControl32BitMinimum(ControlRef theControl, SInt32 newMinimum);
SInt32 GetControl32BitMaximum(ControlRef theControl);
void SetControl32BitMaximum(ControlRef theControl, SInt32 newMaximum);
SInt32 GetControlViewSize(ControlRef theControl);
void SetControlViewSize(ControlRef theControl, SInt32 newViewSize);
void SetControlTitle(ControlRef theControl, ConstStr255Param title);
void GetControlTitle(ControlRef theControl, Str255 title);
OSStatus SetControlTitleWithCFString(ControlRef inControl, CFStringRef inString);
OSStatus CopyControlTitleAsCFString(ControlRef inControl, CFStringRef* outString);
Rect* GetControlBounds(ControlRef control, Rect* bounds);
void SetControlBounds(ControlRef control, const Rect* bounds);
void MoveControl(ControlRef theControl, SInt16 h, SInt16 v);
void SizeControl(ControlRef theControl, SInt16 w, SInt16 h);
void SetControlReference(ControlRef theControl, SRefCon data);
SRefCon GetControlReference(ControlRef theControl);
void SetControlAction(ControlRef theControl, ControlActionUPP actionProc);
ControlActionUPP GetControlAction(ControlRef theControl);
/// The face and size a static text draws in; the font, face, size and colour of an edit text's
/// whole text (see ControlFontStyleRec's flags).
OSErr SetControlFontStyle(ControlRef inControl, const ControlFontStyleRec* inStyle);
/// A pop-up button's menu (its value follows the menu's items as they change).
MenuRef GetControlPopupMenuHandle(ControlRef control);
void SetControlPopupMenuHandle(ControlRef control, MenuRef popupMenu);
OSErr SetControlData(ControlRef inControl, ControlPartCode inPart, ControlDataTag inTagName, Size inSize,
                     const void* inData);
OSErr GetControlData(ControlRef inControl, ControlPartCode inPart, ControlDataTag inTagName, Size inBufferSize,
                     void* inBuffer, Size* outActualSize);

// Mouse and keyboard
/// The part of the control under a local point (0: none; inactive and hidden controls have none).
ControlPartCode TestControl(ControlRef theControl, Point testPoint);
/// The frontmost visible control of the window under a local point, and its part.
ControlPartCode FindControl(Point testPoint, WindowRef theWindow, ControlRef* theControl);
ControlRef FindControlUnderMouse(Point inWhere, WindowRef inWindow, ControlPartCode* outPart);
/// Follows the mouse from a press: buttons highlight while the mouse is over them, scroll bar
/// arrows and page areas repeat the action (actionProc, else the control's own), the thumb
/// follows the mouse (live: the action hears kControlIndicatorPart on each change). The part
/// where the button was released over the pressed part (0: none). Check boxes and radio
/// buttons made with autoToggle change their value.
ControlPartCode TrackControl(ControlRef theControl, Point startPoint, ControlActionUPP actionProc);
ControlPartCode HandleControlClick(ControlRef inControl, Point inWhere, EventModifiers inModifiers,
                                   ControlActionUPP inAction);
/// Moves the keyboard focus (a control, or null for none); errControlDoesntSupportFocus for a
/// control that takes no focus.
OSErr SetKeyboardFocus(WindowRef inWindow, ControlRef inControl, ControlPartCode inPart);
OSErr GetKeyboardFocus(WindowRef inWindow, ControlRef* outControl);
OSErr AdvanceKeyboardFocus(WindowRef inWindow);
OSErr ReverseKeyboardFocus(WindowRef inWindow);
/// Space presses a focused button, check box or radio button; Space, Return, Enter or the Up and
/// Down arrows open a focused pop-up's menu for the keys (Space, Return and Enter a menu
/// button's); arrows move a focused scroll bar;
/// an edit text types, deletes or moves the caret (the character is Mac Roman; command keys are
/// left to the menus: kControlNoPart).
ControlPartCode HandleControlKey(ControlRef inControl, SInt16 inKeyCode, SInt16 inCharCode, EventModifiers inModifiers);
/// Blinks the caret of the window's focused edit text.
void IdleControls(WindowRef inWindow);

namespace grix::ui {

/// The clipboard commands on an edit text (the Dialog Manager's DialogCut and its kin).
enum class EditCommand { kCut, kCopy, kPaste, kClear, kSelectAll };
/// Carries out the command on the window's focused edit text; errDataNotSupported when the
/// focus is not one, or the scrap's error.
OSStatus EditTextCommand(WindowRef window, EditCommand command);
/// Whether HandleControlKey opens the control's menu for the key (it then takes the key even
/// when the menu closes without a choice, so that Return does not also press a default button).
bool KeyOpensMenu(ControlRef control, UInt8 charCode);

} // namespace grix::ui
