// The Multilingual Text Engine calls the application makes, over TextEngine.
// Offsets are UTF-16 units; kTXNEndOffset stands for the end of the text. Text
// comes in and goes out as 'utxt' (native UTF-16) or 'TEXT' (Mac Roman).
#pragma once

#include "toolbox/events/Events.h"
#include "toolbox/quickdraw/QDTypes.h"
#include "toolbox/fonts/QDText.h"
#include "toolbox/text/TextEncoding.h"

typedef struct OpaqueTXNObject* TXNObject;
typedef UInt32 TXNFrameID;
typedef UInt32 TXNOffset;
typedef UInt32 TXNFrameOptions;
typedef UInt32 TXNFrameType;
typedef OSType TXNFileType;
typedef OSType TXNDataType;
typedef UInt32 TXNPermanentTextEncodingType;
typedef UInt32 TXNInitOptions;
typedef FourCharCode TXNControlTag;
typedef FourCharCode TXNTypeRunAttributes;
typedef UInt32 TXNActionKey;
typedef Boolean TXNScrollBarState;
typedef void* TObjectRefcon;

constexpr TXNOffset kTXNStartOffset = 0;
constexpr TXNOffset kTXNEndOffset = 0x7FFFFFFF;

// Frame options.
constexpr TXNFrameOptions kTXNWantHScrollBarMask = 1 << 2;
constexpr TXNFrameOptions kTXNWantVScrollBarMask = 1 << 3;
constexpr TXNFrameOptions kTXNNoKeyboardSyncMask = 1 << 6;
constexpr TXNFrameOptions kTXNDontDrawCaretWhenInactiveMask = 1 << 12;
constexpr TXNFrameOptions kTXNSingleLineOnlyMask = 1 << 14; // a one-line field: no wrap, scrolls sideways

constexpr TXNFrameType kTXNTextEditStyleFrameType = 1;
constexpr TXNPermanentTextEncodingType kTXNSystemDefaultEncoding = 0;
constexpr TXNPermanentTextEncodingType kTXNMacOSEncoding = 1;
constexpr TXNPermanentTextEncodingType kTXNUnicodeEncoding = 2;

constexpr TXNDataType kTXNTextData = 'TEXT';
constexpr TXNDataType kTXNUnicodeTextData = 'utxt';
constexpr TXNFileType kTXNTextFile = 'TEXT';

// Object controls.
constexpr TXNControlTag kTXNLineDirectionTag = 'lndr';
constexpr TXNControlTag kTXNMarginsTag = 'marg';
constexpr TXNControlTag kTXNUseInlineInputTag = 'inst'; // kept; input methods hand over finished text
constexpr TXNControlTag kTXNWordWrapStateTag = 'wwrs';
constexpr TXNControlTag kTXNUseFontSubstitution = 'fSub'; // fallback faces are always used
constexpr TXNControlTag kTXNJustificationTag = 'just';
constexpr UInt32 kTXNAutoWrap = 0;
constexpr UInt32 kTXNNoAutoWrap = 1;
constexpr SInt32 kTXNFlushDefault = 0;
constexpr SInt32 kTXNFlushLeft = 1;
constexpr SInt32 kTXNFlushRight = 2;
constexpr SInt32 kTXNCenter = 4;

struct TXNMargins {
    SInt16 topMargin;
    SInt16 leftMargin;
    SInt16 bottomMargin;
    SInt16 rightMargin;
};

union TXNControlData {
    UInt32 uValue;
    SInt32 sValue;
    TXNMargins* marginsPtr;
};

// Type attributes.
constexpr TXNTypeRunAttributes kTXNQDFontFamilyIDAttribute = 'font'; // SInt16 family number
constexpr TXNTypeRunAttributes kTXNQDFontSizeAttribute = 'size';     // Fixed points
constexpr TXNTypeRunAttributes kTXNQDFontStyleAttribute = 'face';    // Style
constexpr TXNTypeRunAttributes kTXNQDFontColorAttribute = 'klor';    // RGBColor, by pointer
constexpr TXNTypeRunAttributes kTXNATSUIFontIDAttribute = 261;       // ATSUFontID (kATSUFontTag)

union TXNAttributeData {
    UInt32 dataValue;
    void* dataPtr;
};

struct TXNTypeAttributes {
    TXNTypeRunAttributes tag;
    ByteCount size;
    TXNAttributeData data;
};

struct TXNMacOSPreferredFontDescription {
    UInt32 fontID; // ATSUFontID
    Fixed pointSize;
    TextEncoding encoding;
    Style fontStyle;
};

constexpr UInt32 kTXNBackgroundTypeRGB = 1;
struct TXNBackground {
    UInt32 bgType;
    RGBColor bg;
};

// Undoable actions, as TXNCanUndo and TXNCanRedo name them.
constexpr TXNActionKey kTXNTypingAction = 0;
constexpr TXNActionKey kTXNCutAction = 1;
constexpr TXNActionKey kTXNPasteAction = 2;
constexpr TXNActionKey kTXNClearAction = 3;
constexpr TXNActionKey kTXNChangeFontAction = 4;
constexpr TXNActionKey kTXNChangeFontColorAction = 5;
constexpr TXNActionKey kTXNChangeFontSizeAction = 6;
constexpr TXNActionKey kTXNChangeStyleAction = 7;

constexpr TXNScrollBarState kScrollBarsAlwaysActive = true;
constexpr TXNScrollBarState kScrollBarsSyncWithFocus = false;

constexpr OSStatus kTXNInvalidFrameIDErr = -22002;
constexpr OSStatus kTXNAlreadyInitializedErr = -22012;
constexpr OSStatus kTXNDataTypeNotAllowedErr = -22015;
constexpr OSStatus kTXNAttributeTagInvalidForRunErr = -22009;

// Start and end
/// Starts the engine (the default font descriptions and options are accepted and not needed);
/// kTXNAlreadyInitializedErr when it was started before.
OSStatus TXNInitTextension(const TXNMacOSPreferredFontDescription iDefaultFonts[], ItemCount iCountDefaultFonts,
                           TXNInitOptions iUsageFlags);
void TXNTerminateTextension();

// Objects
/// A new empty object drawing into the window's port inside the frame (the port's bounds when
/// null), with scroll bars of its own along the frame's right and bottom edges as the options ask
/// (kTXNWantVScrollBarMask, kTXNWantHScrollBarMask; only in a window's port); one line that never
/// wraps with kTXNSingleLineOnlyMask, whatever the word-wrap control says. Files are not read
/// (iFileSpec must be null); paramErr otherwise, and for an unknown data type.
OSStatus TXNNewObject(const FSSpec* iFileSpec, WindowPtr iWindow, const Rect* iFrame, TXNFrameOptions iFrameOptions,
                      TXNFrameType iFrameType, TXNFileType iFileType, TXNPermanentTextEncodingType iPermanentEncoding,
                      TXNObject* oTXNObject, TXNFrameID* oTXNFrameID, TObjectRefcon iRefCon);
void TXNDeleteObject(TXNObject iTXNObject);
/// Sets controls (above); paramErr for a tag it does not know (the ones before it stay set).
OSStatus TXNSetTXNObjectControls(TXNObject iTXNObject, Boolean iClearAll, ItemCount iControlCount,
                                 const TXNControlTag iControlTags[], const TXNControlData iControlData[]);
OSStatus TXNSetFontDefaults(TXNObject iTXNObject, ItemCount iCount, const TXNMacOSPreferredFontDescription iFontDefaults[]);
/// With null descriptions, the count; otherwise copies at most *ioCount of them.
OSStatus TXNGetFontDefaults(TXNObject iTXNObject, ItemCount* ioCount, TXNMacOSPreferredFontDescription iFontDefaults[]);
OSStatus TXNSetBackground(TXNObject iTXNObject, const TXNBackground* iBackgroundInfo);
void TXNSetFrameBounds(TXNObject iTXNObject, SInt32 iTop, SInt32 iLeft, SInt32 iBottom, SInt32 iRight,
                       TXNFrameID iTXNFrameID);

// Text
/// Replaces [start, end) with 'utxt' or 'TEXT' data (kTXNDataTypeNotAllowedErr for others,
/// paramErr for 'utxt' of an odd size); the caret goes after it.
OSStatus TXNSetData(TXNObject iTXNObject, TXNDataType iDataType, const void* iDataPtr, ByteCount iDataSize,
                    TXNOffset iStartOffset, TXNOffset iEndOffset);
/// A new handle with [start, end) as 'utxt'; the caller disposes of it.
OSStatus TXNGetData(TXNObject iTXNObject, TXNOffset iStartOffset, TXNOffset iEndOffset, Handle* oDataHandle);
/// A new handle with [start, end) as 'utxt' or 'TEXT' (characters Mac Roman lacks become '?').
OSStatus TXNGetDataEncoded(TXNObject iTXNObject, TXNOffset iStartOffset, TXNOffset iEndOffset, Handle* oDataHandle,
                           TXNDataType iEncoding);
/// Bytes of the text as UTF-16.
ByteCount TXNDataSize(TXNObject iTXNObject);
/// Changes made by the user since the object was made.
ItemCount TXNGetChangeCount(TXNObject iTXNObject);
/// Changes the look of [start, end) (of the text typed next when empty): 'font', 'size',
/// 'face', 'klor' and the ATSUI font id; kTXNAttributeTagInvalidForRunErr for other tags.
OSStatus TXNSetTypeAttributes(TXNObject iTXNObject, ItemCount iAttrCount, const TXNTypeAttributes iAttributes[],
                              TXNOffset iStartOffset, TXNOffset iEndOffset);

// Selection
OSStatus TXNSetSelection(TXNObject iTXNObject, TXNOffset iStartOffset, TXNOffset iEndOffset);
void TXNGetSelection(TXNObject iTXNObject, TXNOffset* oStartOffset, TXNOffset* oEndOffset);
void TXNShowSelection(TXNObject iTXNObject, Boolean iShowEnd);
void TXNSelectAll(TXNObject iTXNObject);

// Focus, activity, drawing
/// Gives or takes the focus. Focused in a window, the object takes that window's text input:
/// an input method's text while composed, and typed text Mac Roman cannot carry (the rest
/// arrives as key-downs for TXNKeyDown, through the owner's key filter).
void TXNFocus(TXNObject iTXNObject, Boolean iBecomingFocused);
/// The object's scroll bars stay active, or are active only while it has the focus.
OSStatus TXNActivate(TXNObject iTXNObject, TXNFrameID iTXNFrameID, TXNScrollBarState iActiveState);
/// Draws into the port given, or the object's own when null.
void TXNDraw(TXNObject iTXNObject, GWorldPtr iDrawPort);
/// Blinks the caret (on the Event Manager's ticks).
void TXNIdle(TXNObject iTXNObject);
/// Ticks until the caret next turns (0: at the next idle time); 0xFFFFFFFF without a caret to blink.
UInt32 TXNGetSleepTicks(TXNObject iTXNObject);
/// Number of lines at the current width.
OSStatus TXNGetLineCount(TXNObject iTXNObject, ItemCount* oLineTotal);

// Events
/// A mouse-down (global coordinates in the event): on a scroll bar, tracks it (the text scrolls
/// live); otherwise places, extends (shift) or selects a word (a second click within the
/// double-click time), then follows the mouse while the button is down.
void TXNClick(TXNObject iTXNObject, const EventRecord* iEvent);
/// A key-down or auto-key: its character (Mac Roman) with the event's modifiers.
void TXNKeyDown(TXNObject iTXNObject, const EventRecord* iEvent);
/// Shows the I-beam while the mouse is over the object's frame, the arrow elsewhere; a region
/// given becomes the part of the port where that cursor holds (global coordinates, for
/// WaitNextEvent's mouse region).
void TXNAdjustCursor(TXNObject iTXNObject, RgnHandle ioCursorRgn);

// Editing
Boolean TXNCanUndo(TXNObject iTXNObject, TXNActionKey* oTXNActionKey);
Boolean TXNCanRedo(TXNObject iTXNObject, TXNActionKey* oTXNActionKey);
void TXNUndo(TXNObject iTXNObject);
void TXNRedo(TXNObject iTXNObject);
OSStatus TXNCut(TXNObject iTXNObject);
OSStatus TXNCopy(TXNObject iTXNObject);
OSStatus TXNPaste(TXNObject iTXNObject);
OSStatus TXNClear(TXNObject iTXNObject);
/// The engine works on the scrap itself: both are kept for callers and do nothing.
OSStatus TXNConvertToPublicScrap();
OSStatus TXNConvertFromPublicScrap();
/// Whether the scrap holds text.
Boolean TXNIsScrapPastable();

namespace grix::textedit {
class TextEngine;
class TextScrollBars;
/// The engine behind an object: for the Unicode text of a Carbon text-input event
/// (`TextEngine::KeyDown`), and for tests.
TextEngine* EngineOf(TXNObject object);
/// The object's scroll bars (whose controls are null where it has none).
TextScrollBars* ScrollBarsOf(TXNObject object);
} // namespace grix::textedit
