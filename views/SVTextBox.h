// One styled text drawn in a box, as cells and pictures' text boxes draw it:
// general alignment resolved by the kind of value, run styles from a cache of
// the drawing pane, the text laid out in the box's width (its height when
// turned a quarter) and placed by the vertical alignment. A number's text
// that does not fit its box on one line is replaced (SVNumberFit).
#pragma once

#include "foundation/Fix.h"
#include "framework/core/TArray.h"
#include "model/SVCellStyleList.h"
#include "model/SVStyleRuns.h"
#include "foundation/SVNumberFit.h"
#include "views/SVRunStyleCache.h"
#include "views/SVTextLayout.h"

#include <optional>

class SVSheet;
struct SVStoredValue;

class SVTextBox {
public:
    explicit SVTextBox(SVRunStyleCache::EAttributes inAttributes) : mRunStyles(inAttributes) {}

    /// Draws the text of the text index with the runs of the runs index in the box (drawing
    /// coordinates), laid out by the style; general alignment follows the kind of value
    /// (kSVValueText...). A number's value is the cell's of inValueCell (a cell-list index), or
    /// the text entry's when that is 0; it is read only when the text does not fit. Throws what
    /// the text engine throws.
    void Draw(const SVSheet* inSheet, const SVCellStyle& inStyle, long inTextIndex, long inStyleRunsIndex,
        UInt8 inValueKind, ArrayIndexT inValueCell, const double& inZoom, FixRect inBox, bool inPrinting);
    /// The text laid out as Draw lays it out in the box, which a right alignment narrows by a
    /// pixel as Draw does; false, and no layout, for an empty text. Throws what the text engine
    /// throws.
    bool LayOut(const SVSheet* inSheet, const SVCellStyle& inStyle, long inTextIndex, long inStyleRunsIndex,
        UInt8 inValueKind, ArrayIndexT inValueCell, const double& inZoom, FixRect& ioBox, bool inPrinting,
        std::optional<SVTextLayout>& outLayout);
    /// A cell's text box in its rectangle: two pixels in from the left and right where it is
    /// wider than four.
    static FixRect CellTextBox(const Rect& inCell);
    SVRunStyleCache& GetRunStyles() { return mRunStyles; }
    const SVRunStyleCache& GetRunStyles() const { return mRunStyles; }

    /// Whether a kind of value (kSVValue...) is a number, whose text is fitted to its box.
    static bool IsNumber(UInt8 inValueKind)
    {
        return inValueKind == kSVValueNumber || inValueKind == kSVValueInteger || inValueKind == kSVValueShortInteger;
    }

private:
    // Whether a laid-out text fits its width: one line, no wider.
    static bool Fits(const SVTextLayout& inLayout, fix inWidth);
    // What every layout of one box shares.
    struct Setting {
        const SVSheet* sheet;
        const SVCellStyle* style;
        const SVFormatRun* runs;
        unsigned long runCount;
        double zoom;
        fix width;
        bool printing;
        UInt8 alignment;
    };
    void CreateStyleRuns(const SVSheet* inSheet, const SVFormatRun* inRuns, unsigned long inCount,
        UInt32 inTextLength, const double& inZoom);
    void LayOut(const Setting& inSetting, const UniChar* inText, UInt32 inLength,
        std::optional<SVTextLayout>& outLayout);
    // Lays out what a number shows instead of a stored text that does not fit: under General
    // or '@', General with fewer digits, else '#' across the box (inValue null: the value is
    // unknown).
    void FitNumber(const Setting& inSetting, const UniChar* inText, UInt32 inLength, const SVStoredValue* inValue,
        std::optional<SVTextLayout>& ioLayout);

    SVRunStyleCache mRunStyles;
    // Kept from box to box, so drawing allocates nothing per text.
    TArray<UInt32> mRunLengths;
    TArray<ATSUStyle> mATSUStyles;
    TArray<QDTextStyle*> mQDStyles;
    SVNumberFit mNumberFit;
    // The system's separators, read when a General number is first written again (0: not yet).
    UniChar mDecimalPoint = 0;
    UniChar mThousandsSeparator = 0;
};
