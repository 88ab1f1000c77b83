// One styled text drawn in a box, as cells and pictures' text boxes draw it:
// general alignment resolved by the kind of value, run styles from a cache of
// the drawing pane, the text laid out in the box's width (its height when
// turned a quarter) and placed by the vertical alignment.
#pragma once

#include "foundation/Fix.h"
#include "framework/core/TArray.h"
#include "model/SVCellStyleList.h"
#include "model/SVStyleRuns.h"
#include "views/SVRunStyleCache.h"

class SVSheet;

class SVTextBox {
public:
    explicit SVTextBox(SVRunStyleCache::EAttributes inAttributes) : mRunStyles(inAttributes) {}

    /// Draws the text of the text index with the runs of the runs index in the box (drawing
    /// coordinates), laid out by the style; general alignment follows the kind of value
    /// (kSVValueText...). Throws what the text engine throws.
    void Draw(const SVSheet* inSheet, const SVCellStyle& inStyle, long inTextIndex, long inStyleRunsIndex,
        UInt8 inValueKind, const double& inZoom, FixRect inBox, bool inPrinting);
    SVRunStyleCache& GetRunStyles() { return mRunStyles; }
    const SVRunStyleCache& GetRunStyles() const { return mRunStyles; }

private:
    void CreateStyleRuns(const SVSheet* inSheet, const SVFormatRun* inRuns, unsigned long inCount,
        UInt32 inTextLength, const double& inZoom);

    SVRunStyleCache mRunStyles;
    // Kept from box to box, so drawing allocates nothing per text.
    TArray<UInt32> mRunLengths;
    TArray<ATSUStyle> mATSUStyles;
    TArray<QDTextStyle*> mQDStyles;
};
