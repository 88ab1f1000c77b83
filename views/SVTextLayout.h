// The styled text of one cell (or picture text box) laid out in a width: broken
// into lines at white space, hyphens or inside a word that is too wide, each
// line measured, indented and aligned; drawn line by line from an origin. All
// lengths are 16.16 pixels at the current zoom.
#pragma once

#include "foundation/Fix.h"
#include "framework/core/TArray.h"
#include "model/SVCellStyleList.h"
#include "toolbox/fonts/ATSUnicode.h"
#include "views/QDTextStyle.h"
#include "views/SVTextRunMeasurer.h"

#include <memory>
#include <vector>

// Leading white space or the word after it: width and number of characters.
struct SVTextFragMeasure {
    fix width = fix(SInt32(0));
    UInt32 count = 0;
};

// At most one white character and the word that follows it. The first fragment of
// a line carries the indent (and after alignment the line's offset) in its white width.
struct SVTextFragParams {
    SVTextFragMeasure white;
    SVTextFragMeasure word;
    bool IsEmpty() const { return white.count == 0 && word.count == 0 && long(white.width) == 0 && long(word.width) == 0; }
};

constexpr UInt32 kSVLineHardBreak = 0x1;

struct SVTextLineMeasure {
    std::vector<SVTextFragParams> fragments;
    fix ascent = fix(SInt32(0));
    fix descent = fix(SInt32(0));
    fix spaceAbove = fix(SInt32(0));
    fix spaceBelow = fix(SInt32(0));
    fix width = fix(SInt32(0)); // with the indent
    fix alignOffset = fix(SInt32(0));
    UInt32 flags = 0;
};

class SVTextLayout {
public:
    /// Lays out UTF-16 text when the Unicode layout is available, else 8-bit text (one byte a
    /// character); the width is the cell's inner width (its inner height for vertical text).
    /// Throws what the text engine throws; nothing of a partial layout survives.
    SVTextLayout(const SVCellStyle* inStyle, const UInt16* inText, UInt32 inLength, TArray<UInt32>& inRunLengths,
                 TArray<ATSUStyle>* inATSUStyles, TArray<QDTextStyle*>* inQDStyles, fix inWidth, double inZoom,
                 bool inPrinting, UInt8 inAlignment);
    /// The same over a measurer the layout takes over (tests measure with their own).
    SVTextLayout(const SVCellStyle* inStyle, std::unique_ptr<SVTextRunMeasurer> inMeasurer, fix inWidth,
                 double inZoom, bool inPrinting, UInt8 inAlignment);
    virtual ~SVTextLayout();
    SVTextLayout(const SVTextLayout&) = delete;
    SVTextLayout& operator=(const SVTextLayout&) = delete;

    /// The sum of the lines' heights.
    fix ComputeLayoutHeight() const;
    /// Draws every line from the origin (the text area's top-left corner, its top-right corner
    /// for vertical text) and returns the height drawn.
    fix DrawLayout(FixPoint inOrigin);
    /// Deletes the measurer and the lines.
    void DestroyLayout();

    const std::vector<SVTextLineMeasure>& GetLines() const { return mLines; }
    fix GetIndent() const { return mIndent; }

    static bool IsBreakableSpace(UInt16 inChar);
    static bool IsLineSeparatorChar(UInt16 inChar);
    static bool IsBreakableWhiteChar(UInt16 inChar);
    static bool IsBreakableChar(UInt16 inChar);

private:
    void SetUp(UInt8 inAlignment);
    void MeasureLayout();
    /// Measures [start, start + length): width, ascent and descent.
    void Measure(UInt32 inStart, UInt32 inLength, fix& outWidth, fix& outAscent, fix& outDescent);
    /// Places the break inside an overflowing word; may shorten it and move ioPosition back.
    void FindLineBreak(SVTextFragParams& ioFragment, UInt32 inWordStart, UInt32 inWordLength, fix inRoom,
                       fix& ioWordWidth, fix& ioAscent, fix& ioDescent, UInt32& ioPosition);
    void ComputeLineHeight(SVTextLineMeasure& ioLine, UInt32 inStart);
    fix GetMaxFontSizeInRange(UInt32 inStart, UInt32 inEnd) const;
    void AlignLayout();

    const SVCellStyle* mStyle;
    std::unique_ptr<SVTextRunMeasurer> mMeasurer;
    std::vector<SVTextLineMeasure> mLines;
    fix mWidth;
    fix mLimit = fix(SInt32(0));
    fix mIndent = fix(SInt32(0));
    double mZoom;
    UInt8 mAlignment = kSVAlignLeft;
    bool mRotated = false;
    bool mPrinting;
};
