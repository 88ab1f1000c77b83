// The content of a cell, row or column as it crosses the plug-in boundary:
// cell format, character format, style runs, text and the value behind it.
// Records without pointers keep their 2-byte packed sizes; the others hold
// native pointers and use natural alignment.
#pragma once

#include "protocol/SVFormatInfo.h"
#include "toolbox/MacTypes.h"

#pragma pack(push, 2)

// The cell format.
struct SVFCellStyle {
    UInt8 alignment;      // kSVStyleLocked, kSVStyleHidden, horizontal and vertical alignment
    UInt8 rotation;       // 0-90 counter-clockwise, 91-180 clockwise by value - 90, kSVRotationStacked
    UInt8 textControl;    // indent level, wrap, justify last line, shrink to fit
    UInt8 fillFlags;      // reading order, kSVStyleHasPattern
    RGBColor leftBorder;
    RGBColor rightBorder;
    RGBColor topBorder;
    RGBColor bottomBorder;
    UInt8 leftRightLines; // left style in the high nibble, right in the low
    UInt8 topBottomLines; // top style in the high nibble, bottom in the low
    UInt8 diagonal;       // which diagonals in bits 6-7, their style in bits 0-3
    UInt8 padding;
    RGBColor diagonalColor;
    Pattern fillPattern;
    RGBColor patternFore;
    RGBColor patternBack;
};

// The character format.
struct SVFTextStyle {
    SInt16 font;    // installed font number
    SInt16 size;    // tenths of a point
    UInt32 face;    // kSVFace... bits
    RGBColor color;
    SInt16 flags;   // kSVTextSymbolFont
};

// A style run: the style from its start up to the next run's start.
struct SVFFormatRun {
    UInt32 start;
    SVFTextStyle style;
};

#pragma pack(pop)

static_assert(sizeof(SVFCellStyle) == 58);
static_assert(offsetof(SVFCellStyle, leftBorder) == 4 && offsetof(SVFCellStyle, rightBorder) == 10
    && offsetof(SVFCellStyle, topBorder) == 16 && offsetof(SVFCellStyle, bottomBorder) == 22
    && offsetof(SVFCellStyle, leftRightLines) == 28 && offsetof(SVFCellStyle, topBottomLines) == 29
    && offsetof(SVFCellStyle, diagonal) == 30 && offsetof(SVFCellStyle, diagonalColor) == 32
    && offsetof(SVFCellStyle, fillPattern) == 38 && offsetof(SVFCellStyle, patternFore) == 46
    && offsetof(SVFCellStyle, patternBack) == 52);
static_assert(sizeof(SVFTextStyle) == 16 && offsetof(SVFTextStyle, face) == 4
    && offsetof(SVFTextStyle, color) == 8 && offsetof(SVFTextStyle, flags) == 14);
static_assert(sizeof(SVFFormatRun) == 20 && offsetof(SVFFormatRun, style) == 4);

// The value behind a displayed text.
union SVCellValue {
    double number;       // kSVValueNumber
    SInt32 integer;      // kSVValueInteger
    SInt16 shortInteger; // kSVValueShortInteger
    UInt8 boolean;       // kSVValueBoolean: 0 or 1
    UInt8 error;         // kSVValueError: kSVError... number
    UInt8 bytes[8];
};

struct SVFCellAltData {
    UInt32 formatFlags;    // SVFormatInfo flags; kSVFormatGeneral when the cell has no value
    void* formatText;      // number-format code, or null
    UInt32 formatLength;   // bytes
    UInt32 formatEncoding; // import: of the bytes; export: wanted
    SVCellValue value;
    UInt8 kind;            // kSVValue...
    UInt8 decimals;
    // A text cell's own text where its format's text section shows another (the cell's text,
    // "ID-abc" for "abc" under "ID-"@), in the text's encoding; null where it shows its own. The
    // value exporters write with the format, so that the format adds its literals once.
    void* valueText;
    UInt32 valueTextLength; // bytes
};

// Text, runs, value and formula of a cell, row, column or text box.
struct SVFCellText {
    void* text;             // not NUL-terminated, or null
    UInt32 textLength;      // bytes
    UInt32 textEncoding;    // import: of the bytes; export: wanted
    SVFFormatRun* runs;     // ascending starts, the first at 0; or null
    UInt32 runCount;
    SVFCellAltData* altData;
    void* formula;
    UInt32 formulaLength;   // bytes
    UInt32 formulaEncoding; // import: of the bytes; export: wanted
};

// The first member of the row, column, cell and sheet records.
struct SVFCellContentData {
    SVFCellStyle* style; // null: default formatting
    SVFCellText* text;   // null: no content
};

static_assert(sizeof(SVCellValue) == 8);

// SVFCellStyle::alignment
constexpr UInt8 kSVStyleLocked = 0x80;
constexpr UInt8 kSVStyleHidden = 0x40; // a cell's formula, or a row or column record's row or column
constexpr int kSVHorizontalShift = 3;
constexpr UInt8 kSVHorizontalMask = 0x38;
constexpr UInt8 kSVVerticalMask = 0x07;

constexpr UInt8 kSVAlignGeneral = 0;
constexpr UInt8 kSVAlignLeft = 1;
constexpr UInt8 kSVAlignCenter = 2;
constexpr UInt8 kSVAlignRight = 3;
constexpr UInt8 kSVAlignFill = 4;
constexpr UInt8 kSVAlignJustify = 5;
constexpr UInt8 kSVAlignCenterAcross = 6;
constexpr UInt8 kSVAlignDistributed = 7;

constexpr UInt8 kSVVAlignTop = 0;
constexpr UInt8 kSVVAlignCenter = 1;
constexpr UInt8 kSVVAlignBottom = 2;
constexpr UInt8 kSVVAlignJustify = 3;
constexpr UInt8 kSVVAlignDistributed = 4;

// SVFCellStyle::rotation
constexpr UInt8 kSVRotationStacked = 255;

// SVFCellStyle::textControl
constexpr int kSVIndentShift = 4;
constexpr UInt8 kSVWrapText = 0x08;
constexpr UInt8 kSVJustifyLastLine = 0x04;
constexpr UInt8 kSVShrinkToFit = 0x02;

// SVFCellStyle::fillFlags
constexpr int kSVReadingOrderShift = 6; // 0 context, 1 left to right, 2 right to left
constexpr UInt8 kSVStyleHasPattern = 0x20;

// SVFCellStyle::diagonal
constexpr int kSVDiagonalShift = 6;
constexpr UInt8 kSVDiagonalDown = 1; // top-left to bottom-right
constexpr UInt8 kSVDiagonalUp = 2;   // bottom-left to top-right
constexpr UInt8 kSVDiagonalBoth = 3;

// Border line styles, numbered as the Excel binary format numbers them.
constexpr UInt8 kSVLineNone = 0;
constexpr UInt8 kSVLineThin = 1;
constexpr UInt8 kSVLineMedium = 2;
constexpr UInt8 kSVLineDashed = 3;
constexpr UInt8 kSVLineDotted = 4;
constexpr UInt8 kSVLineThick = 5;
constexpr UInt8 kSVLineDouble = 6;
constexpr UInt8 kSVLineHair = 7;
constexpr UInt8 kSVLineMediumDashed = 8;
constexpr UInt8 kSVLineDashDot = 9;
constexpr UInt8 kSVLineMediumDashDot = 10;
constexpr UInt8 kSVLineDashDotDot = 11;
constexpr UInt8 kSVLineMediumDashDotDot = 12;
constexpr UInt8 kSVLineSlantedDashDot = 13;

// SVFTextStyle::face: the QuickDraw style bits in the low seven, then ours.
constexpr UInt32 kSVFaceBold = 0x1;
constexpr UInt32 kSVFaceItalic = 0x2;
constexpr UInt32 kSVFaceUnderline = 0x4;
constexpr UInt32 kSVFaceOutline = 0x8;
constexpr UInt32 kSVFaceShadow = 0x10;
constexpr UInt32 kSVFaceCondense = 0x20;
constexpr UInt32 kSVFaceExtend = 0x40;
constexpr UInt32 kSVFaceSuperscript = 0x80;
constexpr UInt32 kSVFaceSubscript = 0x100;
constexpr UInt32 kSVFaceSingleUnderline = 0x200; // the word underline of word processors
constexpr UInt32 kSVFaceDoubleUnderline = 0x400;
constexpr UInt32 kSVFaceStrikeout = 0x800;
constexpr UInt32 kSVFaceDoubleStrikeout = 0x1000;
constexpr UInt32 kSVFaceHidden = 0x2000;
constexpr UInt32 kSVFaceEmboss = 0x4000;
constexpr UInt32 kSVFaceImprint = 0x8000;
constexpr UInt32 kSVFaceAllCaps = 0x10000;
constexpr UInt32 kSVFaceSmallCaps = 0x20000;
constexpr UInt32 kSVFaceQuickDrawMask = 0x7F;

// SVFTextStyle::flags: a symbol font, whose text is not re-encoded.
constexpr SInt16 kSVTextSymbolFont = 0x1;

// SVFCellAltData::kind
constexpr UInt8 kSVValueText = 0;
constexpr UInt8 kSVValueNumber = 1;
constexpr UInt8 kSVValueInteger = 2;
constexpr UInt8 kSVValueShortInteger = 3;
constexpr UInt8 kSVValueBoolean = 4;
constexpr UInt8 kSVValueError = 5;
constexpr UInt8 kSVValueBlank = 6;

// Whether a value is a number that General writes (under General or '@'), and the number it shows:
// after a General section's x100 for its '%'. Where its text is too wide for its cell or column,
// General writes that number again with fewer digits.
inline bool SVGeneralShownNumber(UInt32 flags, UInt8 kind, const SVCellValue& value, double& shown)
{
    if (!(flags & (kSVFormatGeneral | kSVFormatTextPlaceholder)))
        return false;
    if (kind == kSVValueNumber)
        shown = value.number;
    else if (kind == kSVValueInteger)
        shown = value.integer;
    else if (kind == kSVValueShortInteger)
        shown = value.shortInteger;
    else
        return false;
    if ((flags & kSVFormatPercent) && !(flags & kSVFormatTextPlaceholder))
        shown *= 100;
    return true;
}

// Error numbers of kSVValueError values that the readers map to.
constexpr UInt8 kSVErrorNA = 1;
constexpr UInt8 kSVErrorDivZero = 2;
constexpr UInt8 kSVErrorValue = 3;
constexpr UInt8 kSVErrorNum = 4;
constexpr UInt8 kSVErrorRef = 5;
constexpr UInt8 kSVErrorName = 10;
constexpr UInt8 kSVErrorNull = 13;

// Text encodings below this are Mac script encodings; from it on, Unicode.
constexpr UInt32 kSVFirstUnicodeEncoding = 256;
