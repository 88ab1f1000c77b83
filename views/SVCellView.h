// The pane that shows a window onto one sheet: cell fills, borders and grid
// lines, cell texts with their overflow into empty neighbours, merged areas,
// diagonal borders and the selection highlight. Its image is the sheet at the
// pane's zoom, from the top-left corner of cell A1; rows and columns are
// rounded one by one, so a position is the sum of the rounded sizes before it.
#pragma once

#include "framework/core/TArray.h"
#include "framework/ui/LView.h"
#include "model/SVCellIterator.h"
#include "model/SVCellStyleList.h"
#include "model/SVColumnIterator.h"
#include "model/SVPositionValues.h"
#include "model/SVRowIterator.h"
#include "model/SVStyleRuns.h"
#include "views/SVPageContent.h"
#include "views/SVTextBox.h"

#include "foundation/Fix.h"

class SVDasher;
class SVPicturePane;
class SVSheet;
struct SVBorderLine;

class SVCellView : public LView {
public:
    static constexpr ClassIDT class_ID = 'SVce';

    SVCellView(const SPaneInfo& inPaneInfo, const SViewInfo& inViewInfo);
    explicit SVCellView(LStream* inStream);
    ~SVCellView() override;

    // Binding, zoom and image
    /// Shows the sheet ('nilP' for none).
    void SetSheet(SVSheet* inSheet);
    SVSheet* GetSheet() const { return mSheet; }
    /// 10000 = 100 %; scrolls to the image's origin without redrawing.
    void SetZoom(UInt32 inZoom);
    UInt32 GetZoom() const { return mZoom; }
    double GetZoomFactor() const { return mZoom / double(kZoom100Percent); }
    /// The image from sizes at 100 % (normally the sheet's total width and height).
    void SetImageSize(SInt32 inWidth, SInt32 inHeight, Boolean inRefresh);
    /// The image changes size only through SetImageSize.
    void ResizeImageBy(SInt32, SInt32, Boolean) override {}

    // Printing (SVCellViewPrinting.cpp): pages break between whole columns and rows, from
    // column (row) 1 to the last used one, or the last a picture reaches, at 100 %, against the
    // frame the printout gave.
    void SetPrintGrid(Boolean inPrintGrid) { mPrintGrid = inPrintGrid; }
    Boolean GetPrintGrid() const { return mPrintGrid; }
    void SetPrinting(Boolean inPrinting) { mPrinting = inPrinting; }
    Boolean IsPrinting() const { return mPrinting; }
    /// The panels across and down (0 each without a sheet or with an empty frame); kept, with
    /// which of them have anything to print.
    void CountPanels(UInt32& outHorizPanels, UInt32& outVertPanels) override;
    /// Scrolls to the panel (less a margin of 2 pixels for the first across or down, 1 for the
    /// others) and notes the print frame; false without a sheet, beyond the pages, or for a page
    /// with nothing to print (no value, visible fill or border, or picture), which is left out.
    Boolean ScrollToPanel(const PanelSpec& inPanel) override;
    /// Prints the panel in the print frame, then the subpanes; the frame is restored.
    void SuperPrintPanel(const PanelSpec& inSuperPanel, RgnHandle inSuperPrintRgn) override;
    SDimension16 GetPrintFrameSize() const { return mPrintFrameSize; }

    // Clicks, selection and hit tests (SVCellViewSelection.cpp)
    /// A picture under the click is selected and dragged; elsewhere cells are selected.
    void Click(SMouseDownEvent& ioMouseDown) override;
    /// The cell under a local point, or the merged area holding it; false beyond the sheet's last row
    /// or column (the area is then empty).
    Boolean GetCellAreaHitBy(const Point& inLocal, SVCellArea& outArea) const;
    SInt16 FetchRowHitByViewPos(SInt16 inLocalV, SVRowGeometryInfo& outInfo, Boolean inEdges) const;
    SInt16 FetchColumnHitByViewPos(SInt16 inLocalH, SVColumnGeometryInfo& outInfo, Boolean inEdges) const;
    /// Shift extends the selection (when something is selected); otherwise the area becomes it.
    void ClickSelect(const SVCellArea& inArea, const SMouseDownEvent& inMouseDown);
    /// Selects from the clicked area to wherever the mouse goes until the button is released,
    /// the panes scrolling when it leaves them; true when it never reached another area.
    Boolean DragSelect(const SVCellArea& inArea, const SMouseDownEvent& inMouseDown);
    /// One scroll unit towards a local point outside the frame, 0 along an axis where it is inside.
    void GetAutoScrollValue(const Point& inLocal, long& outDeltaH, long& outDeltaV) const;

    // Pictures: subpanes numbered by their place in the sheet's picture geometry list
    /// Unselects every picture but the one of the pane ID (-1: all).
    void UnselectAllPictures(long inPaneID);
    void SelectPicture(long inPaneID);
    void CopySelectedPicture();
    void PictureMoved(long inPaneID);
    /// Re-places every picture after rows or columns changed size or hid.
    void PicturesMoved();
    /// Drags a picture's outline from a local point; a release elsewhere moves the picture.
    void DragPicture(SVPicturePane* inPane, Point inStart);

    // Selection highlight
    /// The selection filled (active) or outlined (inactive) over what is drawn.
    void HiliteSelection(Boolean inActive);
    /// The selection in local coordinates, pinned to the port's range; false when nothing is selected.
    Boolean GetHiliteRect(Rect& outRect) const;

    /// The index of the cell's style, runs or text: the cell's own when stored and not 0,
    /// else the row's when stored and not 0, else the column's when stored, else 0.
    static long ChooseCellStyleIndex(const SVRow& inRow, const SVColumn& inColumn, const SVCell& inCell);
    static long ChooseStyleRunsIndex(const SVRow& inRow, const SVColumn& inColumn, const SVCell& inCell);
    static long ChooseCellDataIndex(const SVRow& inRow, const SVColumn& inColumn, const SVCell& inCell);
    /// The kind of value (kSVValue...) of the text ChooseCellDataIndex chose (inTextIndex): a cell
    /// keeps its own, a row's or column's text entry holds it.
    UInt8 ValueKindOf(const SVCell& inCell, long inTextIndex) const;
    /// Whether the text index names a text of at least one character.
    bool CellHasText(long inTextIndex) const;

    static constexpr UInt32 kZoom100Percent = 10000;
    static constexpr GridCell kLastCell = {65534, 256};

protected:
    void DrawSelf() override;
    void ClickSelf(const SMouseDownEvent& inMouseDown) override;
    /// Draws at 100 % with the printing flag set (no highlight, outer lines).
    void PrintPanelSelf(const PanelSpec& inPanel) override;
    void ActivateSelf() override;
    void DeactivateSelf() override;

public:
    // The three drawing passes over an area of the image; each starts its columns from a saved
    // column-iterator state at an image x.
    struct PassStart {
        SVColumnIteratorState columns; // before the first column walked
        long x;                        // image x of that column
    };
    void DrawBackground(const ViewRect& inArea, const double& inZoom, const PassStart& inStart);
    void DrawHorizontalPass(const ViewRect& inArea, const double& inZoom, const PassStart& inStart);
    void DrawContent(const ViewRect& inArea, const double& inZoom, const PassStart& inStart);
    /// Draws one cell's text in the box (drawing coordinates).
    /// General alignment places the text by its kind of value (kSVValue...); a number's value is
    /// the cell's of inValueCell (a cell-list index), or its text entry's when that is 0.
    void DrawTextBox(long inCellStyleIndex, long inTextIndex, long inStyleRunsIndex, UInt8 inValueKind,
        ArrayIndexT inValueCell, const double& inZoom, FixRect inBox);
    /// The run styles the pane built (tests count rebuilds).
    const SVRunStyleCache& GetRunStyleCache() const { return mTextBox.GetRunStyles(); }

private:
    // One position of a pass: what the walk knows of it.
    struct PassCell {
        SVRowIterator& rows;
        SVColumnIterator& columns;
        SVCellIterator& cells;
        const SVRow& row;
        const SVColumn& column;
        const SVCell& cell;
        long x, y, width, height; // image, at the zoom
    };
    // Walks the rows and columns that meet the area; inRow runs at each such row, inCell at each cell.
    template <class RowFn, class CellFn>
    void WalkArea(const ViewRect& inArea, const double& inZoom, const PassStart& inStart, bool inNeighbourRows,
        RowFn&& inRow, CellFn&& inCell);
    // The cell's flags, column's then row's then cell's; a cell of a merged area that has no record
    // (the import stored only its anchor) gets the marks of its place in the area.
    UInt16 CellFlags(const PassCell& inPos) const;
    // Widens the area so that texts overflowing into it from outside are drawn too.
    void WidenForOverflow(ViewRect& ioArea, const double& inZoom, PassStart& outStart);
    bool PeekNextCellWithContent(const SVRow& inRow, const ViewRect& inArea, const double& inZoom,
        const SVColumnIterator& inColumns, const SVCellIterator& inCells, long inX, long& outLeft, long& outRight) const;
    bool GetLastEmptyCellSelectionCentered(const SVRow& inRow, const double& inZoom, const SVColumnIterator& inColumns,
        const SVCellIterator& inCells, long inX, long& outRight) const;

    // Borders (SVCellViewBorders.cpp)
    void DrawCellBottomBorder(const Rect& inCell, SVDasher& ioDasher, const PassCell& inPos);
    void DrawCellRightBorder(const Rect& inCell, SVDasher& ioDasher, const PassCell& inPos);
    void DrawCellTopBorder(const Rect& inCell, SVDasher& ioDasher, const PassCell& inPos);
    void DrawCellLeftBorder(const Rect& inCell, SVDasher& ioDasher, const PassCell& inPos);
    void GatherStyleIndexes(const PassCell& inPos);
    SVBorderLine ChooseBottomBorder(long inCell, long inRow, long inColumn, long inCellBelow, long inRowBelow) const;
    SVBorderLine ChooseRightBorder(long inCell, long inRow, long inColumn, long inRightCell, long inColumnRight) const;
    SVBorderLine ChooseTopBorder(long inCell, long inRow, long inColumn) const;
    SVBorderLine ChooseLeftBorder(long inCell, long inRow, long inColumn) const;
    bool IsCellFilled(long inCell, long inRow, long inColumn) const;
    const SVCellStyle& StyleAt(long inIndex) const;

    void MakePicturePanes();
    // The image-to-drawing offset of the current focus.
    SInt64 DrawingOffsetH() const { return SInt64(mImageLocation.h) + mPortOrigin.h; }
    SInt64 DrawingOffsetV() const { return SInt64(mImageLocation.v) + mPortOrigin.v; }
    void ClipTo(const Rect& inRect);
    // The highlight under the current focus and clip.
    void DrawHilite(Boolean inActive);

    SVSheet* mSheet = nullptr;
    UInt32 mZoom = kZoom100Percent;
    GridCell mLastCell = kLastCell;
    UInt32 mHorizontalPanels = 0;
    UInt32 mVerticalPanels = 0;
    SVPageContent mPageContent;
    SDimension16 mPrintFrameSize;
    Boolean mPrinting = false;
    Boolean mPrintGrid = false;
    SVCellStyle mStyle{}; // scratch of the border and text code

    // Scratch of the border pass: the style indexes of the current cell (0) and its neighbours (1 to 8),
    // and of the rows above, at and below it and the columns left of, at and right of it.
    long mStyleIndexes[9] = {};
    long mRowStyles[3] = {};
    long mColumnStyles[3] = {};

    // Scratch of the content pass, kept so a redraw allocates nothing per cell.
    SVTextBox mTextBox{SVRunStyleCache::EAttributes::kCell};
    RgnHandle mSavedClip = nullptr;
    RgnHandle mScratchClip = nullptr;
    bool mClipIsRect = true;
    Rect mClipBounds{};
};
