// A sheet's cell styles (alignment, borders, fill), each stored once.
#pragma once

#include "framework/core/TArray.h"
#include "model/SVHashList.h"
#include "protocol/SVCellRecords.h"

class SVSheet;

// Colour and pattern fields are 1-based palette and pattern-list indexes (0: none).
struct SVCellStyle {
    UInt8 alignment;      // as SVFCellStyle: locked, hidden, horizontal and vertical alignment
    UInt8 rotation;
    UInt8 indent;         // indent, wrap, justify last line, shrink to fit
    UInt8 readingOrder;   // bits 6-7 only
    UInt8 leftColor;
    UInt8 rightColor;
    UInt8 topColor;
    UInt8 bottomColor;
    UInt8 leftRightLines; // left style in the high nibble, right in the low
    UInt8 topBottomLines;
    UInt8 diagonal;       // directions in bits 6-7, style in bits 0-3
    UInt8 diagonalColor;
    UInt8 pattern;
    UInt8 patternFore;
    UInt8 patternBack;
    UInt8 padding;        // always 0: styles compare as 16 bytes
};

static_assert(sizeof(SVCellStyle) == 16);

class SVCellStyleList : public TArray<SVCellStyle> {
public:
    SVCellStyleList();

    /// Stores the style, its colours in the sheet's palette and its pattern in the pattern list.
    /// Colours and patterns beyond the 255 a byte can name take the nearest of the first 255.
    ArrayIndexT AddCellStyle(SVSheet* inSheet, const SVFCellStyle& inStyle);
    /// Copies the style; 0 or an index past the end gives the default style.
    void GetCellStyle(ArrayIndexT inIndex, SVCellStyle& outStyle) const;
    /// Writes the stored style into the record; fields the style does not use keep their values.
    void GetSVFCellStyle(const SVSheet* inSheet, ArrayIndexT inIndex, SVFCellStyle& ioStyle) const;

    /// Centred both ways, nothing else.
    static const SVCellStyle sDefaultCellStyle;

private:
    SVHashList<SVCellStyle> mHashList;
};
