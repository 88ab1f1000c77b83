// One worksheet: the lists that hold its cells, rows, columns, merged areas,
// texts and styles, filled by an importer between BeginAcquisition and
// EndAcquisition. Default row height and column width belong to each sheet.
#pragma once

#include "model/SVCellList.h"
#include "model/SVCellStyleList.h"
#include "model/SVColorPalette.h"
#include "model/SVColumnList.h"
#include "model/SVMergedCellsList.h"
#include "model/SVPatternList.h"
#include "model/SVPictureGeoList.h"
#include "model/SVRowList.h"
#include "model/SVStyleRuns.h"
#include "model/SVTextList.h"
#include "model/SVTextStyleList.h"

class SVSheet {
public:
    /// Empty lists; the defaults from the record (0: height 14, width 65, 10 characters);
    /// a copy of the record's name. Throws the memory error when the name cannot be copied.
    /// Pictures go to the document's picture list; without one they are not kept.
    explicit SVSheet(const SVFSheetData& inData, SVPictureList* inPictures = nullptr);
    ~SVSheet();
    SVSheet(const SVSheet&) = delete;
    SVSheet& operator=(const SVSheet&) = delete;

    // Acquisition. Each call stores the record or throws, leaving the sheet as it was
    // (only de-duplicated styles and texts may remain). Rows, columns and cells numbered 0 throw paramErr.
    void BeginAcquisition() {}
    void AddRow(const SVFRowData& inRow);
    void AddColumn(const SVFColumnData& inColumn);
    void AddCell(const SVFCellData& inCell);
    void AddMergedCellsArea(const SVFMergedArea& inArea);
    /// Stores the picture in the document's list and places it by its anchor.
    void AddPictureData(const SVFPictureData& inPicture);
    /// Turns a cell-relative anchor into sheet pixels (flag kSVAnchorAbsolute); an absolute one stays.
    void ConvertObjectAnchor(SVObjectAnchor& ioAnchor);
    /// Stores a text and its runs (the default style when it has none) as a cell's text is stored.
    void AddTextAndRuns(const SVFCellText& inText, SInt32& outTextIndex, SInt32& outStyleRunsIndex);
    /// Gives every row with cells a record and a seed, and marks the merged areas.
    void EndAcquisition();
    /// The style of a text that came without runs; cleared (font 0, size 0, black) until
    /// the application's font preferences are there to choose from.
    void GetDefaultTextStyle(const void* inText, UInt32 inLength, UInt32 inEncoding, SVFTextStyle& outStyle) const;

    /// Drops the placements of pictures that cannot be shown.
    void RemoveUnsupportedPictures() { mPictures.RemoveUnsupportedPictures(); }

    /// The largest row and column that received visible content; (1,1) at first.
    void GetBottomRightCell(GridCell& outCell) const { outCell = mLastUsedCell; }
    void GetSelection(SVCellArea& outArea) const { outArea = mSelection; }
    bool IsColumnSelected(UInt16 inColumn) const
    {
        return inColumn >= mSelection.topLeft.column && inColumn <= mSelection.bottomRight.column;
    }
    /// The stored name (not a copy), null when the sheet has none.
    Handle GetSheetNameH() const { return mName; }
    UInt32 GetSheetNameEncoding() const { return mNameEncoding; }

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
    SVPictureGeoList& GetPictureGeoList() { return mPictures; }
    const SVPictureGeoList& GetPictureGeoList() const { return mPictures; }
    const SVPatternList& GetPatternList() const { return mPatterns; }

    SInt16 FetchRowHitBy(SInt32 inPosition, double& inZoom, SVRowGeometryInfo& outInfo, bool inEdges) const
    {
        return mRows.FetchRowHitBy(inPosition, inZoom, outInfo, inEdges);
    }
    SInt16 FetchColumnHitBy(SInt32 inPosition, double& inZoom, SVColumnGeometryInfo& outInfo, bool inEdges) const
    {
        return mColumns.FetchColumnHitBy(inPosition, inZoom, outInfo, inEdges);
    }

    /// A height or width from the protocol's unsigned field, clamped to the signed range it is stored in.
    static SInt32 ClampExtent(UInt32 inExtent) { return inExtent > 0x7FFFFFFFu ? 0x7FFFFFFF : SInt32(inExtent); }

private:
    // The stored triple of a row, column or cell; true when it shows something.
    bool AddCellContentData(const SVFCellContentData& inContent, SVCellContentData& outContent);
    void SetupCellSeedsInRows();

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
    SVPictureGeoList mPictures;
    SVCellArea mSelection = {{1, 1}, {1, 1}};
    GridCell mLastUsedCell = {1, 1};
    Handle mName = nullptr;
    UInt32 mNameEncoding = 0;
};
