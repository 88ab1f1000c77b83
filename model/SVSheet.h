// One worksheet: the lists that hold its cells, rows, columns, merged areas,
// texts and styles. Default row height and column width belong to each sheet.
#pragma once

#include "model/SVCellList.h"
#include "model/SVCellStyleList.h"
#include "model/SVColorPalette.h"
#include "model/SVColumnList.h"
#include "model/SVMergedCellsList.h"
#include "model/SVPatternList.h"
#include "model/SVRowList.h"
#include "model/SVStyleRuns.h"
#include "model/SVTextList.h"
#include "model/SVTextStyleList.h"

class SVSheet {
public:
    /// Empty lists; the defaults from the record (0: height 14, width 65, 10 characters).
    explicit SVSheet(const SVFSheetData& inData);
    SVSheet(const SVSheet&) = delete;
    SVSheet& operator=(const SVSheet&) = delete;

    SVCellList& GetCellList() { return mCells; }
    const SVCellList& GetCellList() const { return mCells; }
    SVRowList& GetRowList() { return mRows; }
    const SVRowList& GetRowList() const { return mRows; }
    SVColumnList& GetColumnList() { return mColumns; }
    const SVColumnList& GetColumnList() const { return mColumns; }
    SVMergedCellsList& GetMergedCellsList() { return mMergedCells; }
    const SVMergedCellsList& GetMergedCellsList() const { return mMergedCells; }
    SVTextList& GetTextList() { return mTexts; }
    const SVTextList& GetTextList() const { return mTexts; }
    SVColorPalette& GetColorPalette() { return mPalette; }
    const SVColorPalette& GetColorPalette() const { return mPalette; }
    SVStyleRuns& GetStyleRunsList() { return mStyleRuns; }
    const SVStyleRuns& GetStyleRunsList() const { return mStyleRuns; }
    SVTextStyleList& GetTextStyleList() { return mTextStyles; }
    const SVTextStyleList& GetTextStyleList() const { return mTextStyles; }
    SVCellStyleList& GetCellStyleList() { return mCellStyles; }
    const SVCellStyleList& GetCellStyleList() const { return mCellStyles; }
    SVPatternList& GetPatternList() { return mPatterns; }
    const SVPatternList& GetPatternList() const { return mPatterns; }

    SInt16 FetchRowHitBy(SInt32 inPosition, double& inZoom, SVRowGeometryInfo& outInfo, bool inEdges) const
    {
        return mRows.FetchRowHitBy(inPosition, inZoom, outInfo, inEdges);
    }
    SInt16 FetchColumnHitBy(SInt32 inPosition, double& inZoom, SVColumnGeometryInfo& outInfo, bool inEdges) const
    {
        return mColumns.FetchColumnHitBy(inPosition, inZoom, outInfo, inEdges);
    }

    /// A stored row's height from the protocol's unsigned field, clamped to the signed range.
    static SInt32 ClampHeight(UInt32 inHeight) { return inHeight > 0x7FFFFFFFu ? 0x7FFFFFFF : SInt32(inHeight); }

private:
    SVCellList mCells;
    SVRowList mRows;
    SVColumnList mColumns;
    SVMergedCellsList mMergedCells;
    SVTextList mTexts;
    SVColorPalette mPalette;
    SVStyleRuns mStyleRuns;
    SVTextStyleList mTextStyles;
    SVCellStyleList mCellStyles;
    SVPatternList mPatterns;
};
