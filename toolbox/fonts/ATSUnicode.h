// The Unicode text layout (ATSUI): styles, and layouts of UTF-16 text with
// style runs that measure and draw into the current QuickDraw port. Latin,
// Greek, Cyrillic and CJK text is laid out from the fonts' advances; scripts
// that need shaping (Arabic, Hebrew, Indic, Thai, combining marks) go through
// HarfBuzz, right-to-left runs drawn right to left. Characters that a style's
// font lacks are drawn from fontconfig's fallback faces once transient font
// matching is on. A line may be turned a quarter clockwise (text running down).
#pragma once

#include "toolbox/fonts/QDText.h"

typedef struct OpaqueATSUStyle* ATSUStyle;
typedef struct OpaqueATSUTextLayout* ATSUTextLayout;
typedef UInt32 ATSUFontID;
typedef UInt32 ATSUAttributeTag;
typedef void* ATSUAttributeValuePtr;
typedef const void* ConstATSUAttributeValuePtr;
typedef ByteCount* ByteCountPtr;
typedef Fixed ATSUTextMeasurement;
typedef UInt32 UniCharArrayOffset;
typedef UInt16 ATSUGlyphBoundsType;

struct FixedPoint {
    Fixed x;
    Fixed y;
};

// A range's box: along the line from its left to its right edge, across from the
// ascent of its fonts above the baseline to their descent below.
struct ATSTrapezoid {
    FixedPoint upperLeft;
    FixedPoint upperRight;
    FixedPoint lowerRight;
    FixedPoint lowerLeft;
};

// Style attributes.
constexpr ATSUAttributeTag kATSUQDBoldfaceTag = 256;          // Boolean
constexpr ATSUAttributeTag kATSUQDItalicTag = 257;            // Boolean
constexpr ATSUAttributeTag kATSUQDUnderlineTag = 258;         // Boolean
constexpr ATSUAttributeTag kATSUQDCondensedTag = 259;         // Boolean: one pixel less per glyph
constexpr ATSUAttributeTag kATSUQDExtendedTag = 260;          // Boolean: one pixel more per glyph
constexpr ATSUAttributeTag kATSUFontTag = 261;                // ATSUFontID
constexpr ATSUAttributeTag kATSUSizeTag = 262;                // Fixed points
constexpr ATSUAttributeTag kATSUColorTag = 263;               // RGBColor
constexpr ATSUAttributeTag kATSUCrossStreamShiftTag = 269;    // Fixed, positive upwards
constexpr ATSUAttributeTag kATSUStyleUnderlineCountOptionTag = 290; // UInt16: 1 single, 2 double
constexpr ATSUAttributeTag kATSUStyleStrikeThroughTag = 292;  // Boolean
constexpr ATSUAttributeTag kATSUStyleStrikeThroughCountOptionTag = 293; // UInt16
// The style's font's line metrics at its size (ATSUTextMeasurement), read only: ATSUGetAttribute
// gives them with kATSUNotSetErr, as the defaults they are; setting them fails.
constexpr ATSUAttributeTag kATSUAscentTag = 284;
constexpr ATSUAttributeTag kATSUDescentTag = 285;
constexpr ATSUAttributeTag kATSULeadingTag = 286;
// Layout controls.
constexpr ATSUAttributeTag kATSULineRotationTag = 2;          // Fixed degrees: 0 or -90

constexpr ATSUGlyphBoundsType kATSUseDeviceOrigins = 1;
constexpr UniCharArrayOffset kATSUFromTextBeginning = 0xFFFFFFFF;
constexpr UniCharCount kATSUToTextEnd = 0xFFFFFFFF;

constexpr OSStatus kATSUInvalidTextLayoutErr = -8790;
constexpr OSStatus kATSUInvalidStyleErr = -8791;
constexpr OSStatus kATSUInvalidTextRangeErr = -8792;
constexpr OSStatus kATSUFontsMatched = -8793;
constexpr OSStatus kATSUFontsNotMatched = -8794;
constexpr OSStatus kATSUInvalidFontErr = -8796;
constexpr OSStatus kATSUInvalidAttributeValueErr = -8797;
constexpr OSStatus kATSUInvalidAttributeSizeErr = -8798;
constexpr OSStatus kATSUInvalidAttributeTagErr = -8799;
constexpr OSStatus kATSUNotSetErr = -8801;
constexpr OSStatus kATSUNoStyleRunsAssignedErr = -8802;

// Fonts
/// Number of installed faces.
OSStatus ATSUFontCount(ItemCount* fontCount);
/// The ids of up to arraySize installed faces.
OSStatus ATSUGetFontIDs(ATSUFontID fontIDs[], ItemCount arraySize, ItemCount* fontCount);
/// The face of a family for the bold and italic bits of a QuickDraw style, with the bits the
/// face has by itself; kATSUInvalidFontErr when the family has no face.
OSStatus ATSUFONDtoFontID(short fondID, Style fondStyle, ATSUFontID* font, Style* intrinsicStyle);
/// The family and intrinsic style of a face; kATSUInvalidFontErr for an unknown face.
OSStatus ATSUFontIDtoFOND(ATSUFontID font, short* fondID, Style* fondStyle);

// Styles: 12 pt, the application font, black, plain until set
OSStatus ATSUCreateStyle(ATSUStyle* style);
OSStatus ATSUDisposeStyle(ATSUStyle style);
/// Returns every attribute to its default.
OSStatus ATSUClearStyle(ATSUStyle style);
/// Sets attributes; an unknown tag or a wrong size fails and leaves the rest of the call undone.
OSStatus ATSUSetAttributes(ATSUStyle style, ItemCount count, const ATSUAttributeTag tags[],
                           const ByteCount sizes[], const ConstATSUAttributeValuePtr values[]);
/// Copies an attribute's value (the default when it was not set: kATSUNotSetErr); the line
/// metrics are always the font's.
OSStatus ATSUGetAttribute(ATSUStyle style, ATSUAttributeTag tag, ByteCount expectedSize,
                          ATSUAttributeValuePtr value, ByteCount* actualSize);

// Layouts over text that the caller keeps alive
OSStatus ATSUCreateTextLayoutWithTextPtr(ConstUniCharPtr text, UniCharArrayOffset textOffset,
                                         UniCharCount textLength, UniCharCount textTotalLength,
                                         ItemCount numberOfRuns, const UniCharCount runLengths[],
                                         const ATSUStyle styles[], ATSUTextLayout* layout);
OSStatus ATSUDisposeTextLayout(ATSUTextLayout layout);
/// Only the line rotation (0 or -90 degrees) is a control here; other tags fail.
OSStatus ATSUSetLayoutControls(ATSUTextLayout layout, ItemCount count, const ATSUAttributeTag tags[],
                               const ByteCount sizes[], const ATSUAttributeValuePtr values[]);
/// Whether characters the styles' fonts lack are drawn from fallback faces.
OSStatus ATSUSetTransientFontMatching(ATSUTextLayout layout, Boolean transientFontMatching);
/// kATSUFontsMatched when some characters need a fallback face, kATSUFontsNotMatched when some
/// have none at all (with the first such range), noErr when the styles' fonts cover everything.
OSStatus ATSUMatchFontsToText(ATSUTextLayout layout, UniCharArrayOffset start, UniCharCount length,
                              ATSUStyle* changedStyle, UniCharArrayOffset* changedOffset, UniCharCount* changedLength);
/// A line starts at the offset.
OSStatus ATSUSetSoftLineBreak(ATSUTextLayout layout, UniCharArrayOffset lineEnd);
/// The box of a range on its line, placed at the offsets (device coordinates, y down): along the
/// line from the range's start to its end, measured from the line's start; across from the
/// largest ascent to the largest descent of its fonts. One box; the rotation does not turn it.
OSStatus ATSUGetGlyphBounds(ATSUTextLayout layout, ATSUTextMeasurement xOffset, ATSUTextMeasurement yOffset,
                            UniCharArrayOffset start, UniCharCount length, ATSUGlyphBoundsType type,
                            ItemCount maxBounds, ATSTrapezoid bounds[], ItemCount* actualBounds);
/// Draws a range into the current port, where the range lies on its line whose origin (the
/// baseline's start) is at (xOffset, yOffset); each style's colour, inside the port's clip.
OSStatus ATSUDrawText(ATSUTextLayout layout, UniCharArrayOffset start, UniCharCount length,
                      ATSUTextMeasurement xOffset, ATSUTextMeasurement yOffset);
