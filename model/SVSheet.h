// One worksheet: the lists that hold its cells, rows, columns, merged areas,
// texts and styles, filled by an importer between BeginAcquisition and
// EndAcquisition. Default row height and column width belong to each sheet.
#pragma once

#include "model/SVCellList.h"
#include "model/SVCellStyleList.h"
#include "model/SVColorPalette.h"
#include "model/SVColumnList.h"
#include "model/SVColumnLookMemo.h"
#include "model/SVMergedCellsList.h"
#include "model/SVPatternList.h"
#include "model/SVPictureGeoList.h"
#include "model/SVRowList.h"
#include "model/SVSheetExport.h"
#include "model/SVSheetScroller.h"
#include "model/SVStyleRuns.h"
#include "model/SVTextList.h"
#include "model/SVTextStyleList.h"

#include <utility>
#include <vector>

class SVSheet {
public:
    /// Empty lists; the defaults from the record (0: height 14, width 65, 10 characters; rows
    /// without a record of their own not fixed in height with kSVSheetRowHeightsNotFixed);
    /// a copy of the record's name. Pictures go to the document's picture list: without one
    /// the sheet is not made ('nilP'). Throws the memory error when the name cannot be copied.
    SVSheet(const SVFSheetData& inData, SVPictureList* inPictures);
    ~SVSheet();
    SVSheet(const SVSheet&) = delete;
    SVSheet& operator=(const SVSheet&) = delete;

    // Acquisition. Each call stores the record or throws, leaving the sheet as it was
    // (only de-duplicated styles and texts may remain). What a sheet cannot hold (row or column 0,
    // a column past 256) is refused with kErrNotReadable, the code of a damaged file.
    void BeginAcquisition() {}
    void AddRow(const SVFRowData& inRow);
    void AddColumn(const SVFColumnData& inColumn);
    void AddCell(const SVFCellData& inCell);
    /// A reversed area is stored with its corners in order.
    void AddMergedCellsArea(const SVFMergedArea& inArea);
    /// Stores the picture in the document's list and places it by its anchor.
    void AddPictureData(const SVFPictureData& inPicture);
    /// Turns a cell-relative anchor into sheet pixels (flag kSVAnchorAbsolute); an absolute one stays.
    void ConvertObjectAnchor(SVObjectAnchor& ioAnchor);
    /// Stores a text and its runs (the default style when it has none) as a cell's text is stored.
    void AddTextAndRuns(const SVFCellText& inText, SInt32& outTextIndex, SInt32& outStyleRunsIndex);
    /// Gives every row with cells a record and a seed, and marks the merged areas.
    void EndAcquisition();
    /// The style of a text that came without runs: the default style of the script its encoding
    /// (or, for Unicode, its characters) suggests; cleared (font 0, size 0, black) while the
    /// application has no font preferences.
    void GetDefaultTextStyle(const void* inText, UInt32 inLength, UInt32 inEncoding, SVFTextStyle& outStyle);
    /// A new handle of the name in its own encoding (the caller disposes it); null without a name.
    /// Throws the converter's error when the encoding has no converter.
    Handle GetSheetName() const;

    /// Drops the placements of pictures that cannot be shown.
    void RemoveUnsupportedPictures() { mPictures.RemoveUnsupportedPictures(); }

    /// The largest row and column that received visible content; (1,1) at first.
    void GetBottomRightCell(GridCell& outCell) const { outCell = mLastUsedCell; }

    // Selection (SVSheetSelection.cpp). Redraws go to the scroller view when there is one.
    void SetSelection(const SVCellArea& inArea, bool inRedraw);
    /// Sets the selection and grows it over the merged areas it touches.
    void SetSelectionWithAutoExtension(const SVCellArea& inArea, bool inRedraw);
    /// Grows the selection to hold the area too (and the merged areas it then touches); redraws.
    void ExtendSelectionArea(const SVCellArea& inArea);
    /// Merges the first merged area that overlaps the selection without lying inside it; false when none.
    bool ExtendSelectionWithMergedCellAreas();
    void SelectAll();
    void UnselectAllCells();
    bool IsAnythingSelected() const;
    void GetSelection(SVCellArea& outArea) const { outArea = mSelection; }
    bool IsRowSelected(UInt16 inRow) const { return inRow >= mSelection.topLeft.row && inRow <= mSelection.bottomRight.row; }
    bool IsColumnSelected(UInt16 inColumn) const
    {
        return inColumn >= mSelection.topLeft.column && inColumn <= mSelection.bottomRight.column;
    }
    /// The selection's rectangle in view pixels at the zoom.
    void GetSelectionRect(double inZoom, ViewRect& outRect) const;
    void ShowSelectionArea();
    bool DoFind(Handle inFindText, SInt16 inScript, SInt32& ioIndex, GridCell& outCell, UInt16 inColumn,
        UInt8 inWholeCell) const
    {
        return mCells.DoFind(mTexts, inFindText, inScript, ioIndex, outCell, inColumn, inWholeCell);
    }

    // Sizes and hiding (SVSheetSelection.cpp); pictures follow the cells they lie on, and each
    // change tells the scroller view and redraws.
    /// Width of columns 1 to the last used one (hidden ones count 0), or the shown pictures' right edge when larger.
    UInt32 GetTotalWidth() const;
    /// Height of rows 1 to the last used one (hidden ones count 0), or the shown pictures' bottom edge when larger.
    UInt32 GetTotalHeight() const;
    /// Sets the hit column's width (below 1: hides it), or every selected column's when whole columns
    /// are selected and the hit column is one of them.
    void ResizeColumn(const SVColumnGeometryInfo& inHit, SInt32 inWidth);
    void ResizeRow(const SVRowGeometryInfo& inHit, SInt32 inHeight);
    /// Gives stored rows the heights their contents need (record index and height, as the views
    /// measured them once the sheet was read); an index out of range is passed over.
    void FitRowHeights(const std::vector<std::pair<ArrayIndexT, SInt32>>& inHeights);
    void ShowHiddenColumns();
    void ShowHiddenRows();
    /// Hides again what the file hid and what the user hid.
    void HideHiddenColumns();
    void HideHiddenRows();
    /// Hides the selected columns, at most up to column 256.
    void HideSelectedColumns();
    /// Hides the selected rows; rows without a record past the last stored one share the row list's tail.
    void HideSelectedRows();

    // Pictures and drag feedback, forwarded to the scroller view.
    void SetScrollerView(SVSheetScroller* inView) { mScroller = inView; }
    SVSheetScroller* GetScrollerView() const { return mScroller; }
    SVCellView* GetMainCellView() const { return mScroller ? mScroller->GetMainCellView() : nullptr; }
    void SelectPicture(SInt32 inIndex);
    void UnselectAllPictures(SInt32 inIndex);
    void PictureMoved(SInt32 inIndex);
    bool IsPictureSelected() const { return mPictureSelected; }
    void CopySelectedPicture();
    /// The pane or header (inView) in which the mouse is dragged scrolls towards the point.
    void AutoScroll(Point inPoint, LView* inView);
    void ColumnSizingFeedback(SInt32 inPosition);
    void RowSizingFeedback(SInt32 inPosition);
    void PictureDraggingFeedback(SVPoint32 inPosition, SVDimension16 inSize);

    // Export (SVSheetExport.cpp): one cursor per kind of item, each walk delivering only what lies
    // in the export area, renumbered so that its top-left cell is (1,1).
    void SetExportArea(const SVCellArea& inArea) { mExportArea = inArea; }
    void SetExportAreaToSelection() { mExportArea = mSelection; }
    const SVCellArea& GetExportArea() const { return mExportArea; }
    /// All cursors to the start; the export buffers empty.
    void BeginExport();
    // The next item in the record the exporter prepared (its content pointers say what it wants);
    // false at the end, and again on every further call.
    bool GetNextRow(SVFRowData& ioRow);
    bool GetNextColumn(SVFColumnData& ioColumn);
    bool GetNextCell(SVFCellData& ioCell);
    /// Clipped to the export area.
    bool GetNextMergedCellsArea(SVFMergedArea& outArea);
    /// Every picture of the sheet (the area does not filter them) as a QuickDraw picture with an
    /// absolute anchor; a text box's text as a cell's text is handed out.
    bool GetNextPictureData(SVFPictureData& ioPicture);
    /// Frees the export buffers.
    void EndExport();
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
    void RedrawViews();
    void LinesResized();
    // The largest right (or bottom) edge of the placed pictures.
    UInt32 PictureExtent(bool inWidth) const;
    // Fills the records the content points at; texts in the wanted encodings, the value when not null.
    // What it hands out stays valid until the walk's next call, EndExport or a change of the sheet.
    // Throws the memory error.
    void FillContentData(SVFCellContentData& ioContent, const SVCellContentData& inStored,
        const SVStoredValue* inValue, SVExportBuffers& ioBuffers);
    // The value a row's, column's or text box's text entry holds, null without one.
    const SVStoredValue* EntryValue(SInt32 inTextIndex, SVStoredValue& outValue) const
    {
        return mTexts.GetValue(inTextIndex, outValue) ? &outValue : nullptr;
    }
    void DeliverText(const UInt8* inStored, UInt32 inUnits, bool inWide, UInt32 inWanted, TextEncoding inMacEncoding,
        std::vector<UInt8>& ioBuffer, void*& outText, UInt32& outLength);
    // The stored triple of a row, column or cell; true when it shows something. A cell's value goes to
    // outCellValue (not null for a cell), a row's or column's into its text entry. A cell's column
    // (0 for rows and columns) lets it take the looks of the column's last cell when they are alike.
    bool AddCellContentData(const SVFCellContentData& inContent, SVCellContentData& outContent,
        SVStoredValue* outCellValue, UInt16 inColumn);
    // The run list of a text: its own, or the default style's.
    SInt32 AddStyleRunsOf(const SVFCellText& inText, UInt16 inColumn);
    // The entry of a value's number format (the text has a value).
    ArrayIndexT AddFormatOf(const SVFCellText& inText, UInt16 inColumn);
    // The entry of a text cell's own text (the text has a value with one).
    ArrayIndexT AddValueTextOf(const SVFCellText& inText);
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
    SVColumnLookMemo mLookMemo; // while cells are added
    SVPictureGeoList mPictures;
    SVCellArea mSelection = {{1, 1}, {1, 1}};
    GridCell mLastUsedCell = {1, 1};
    SVSheetScroller* mScroller = nullptr;
    bool mPictureSelected = false;
    SVCellArea mExportArea = kSVWholeSheet;
    SVExportCursors mExportCursors;
    SVExportBuffers mExportBuffers[kSVExportItemCount];
    // The runs of the last default text style, which most texts without runs share.
    SVFTextStyle mDefaultStyle = {};
    SInt32 mDefaultStyleRuns = 0;
    // The 8-bit encoding mDefaultStyleRuns was chosen for (its style follows from the encoding
    // alone), so texts in it skip the choice; 0xFFFFFFFF when none.
    TextEncoding mDefaultStyleEncoding = 0xFFFFFFFF;
    std::vector<UInt8> mDefaultStyleUnits; // a Unicode text made UTF-16 to choose its script
    Handle mName = nullptr;
    UInt32 mNameEncoding = 0;
};
