// Clicks in the cell pane: selecting cells by click, shift-click and drag,
// hit tests, and the floating pictures the pane carries.
#include "framework/ui/SMouseDownEvent.h"
#include "framework/ui/StColorPenState.h"
#include "model/SVSheet.h"
#include "toolbox/events/Events.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "views/SVCellView.h"
#include "views/SVDragTracking.h"
#include "views/SVPicturePane.h"

#include <cmath>

namespace {

// A 100 % distance from one at a zoom, halves away from zero.
SInt32 Unzoomed(SInt32 inValue, UInt32 inZoom)
{
    // Zooms count 10000 as 100 %: at 20000 a distance of 25 becomes 12.5 and rounds to 13, and -25
    // becomes -13. The zoom must not be 0.
    return SInt32(std::lround(double(inValue) * 10000.0 / double(inZoom)));
}

} // namespace

// Rebuilds one pane for each picture in the list. A pane's ID is its picture's index, counted from
// 1, and the selecting, moving and dragging code relies on that. Needs a sheet.
void SVCellView::MakePicturePanes()
{
    DeleteAllSubPanes();
    SVPictureGeoList& pictures = mSheet->GetPictureGeoList();
    for (SInt32 index = 1; index <= SInt32(pictures.GetCount()); ++index) {
        SPaneInfo info;
        info.paneID = PaneIDT(index);
        info.width = 128;
        info.height = 128;
        info.left = 20;
        info.top = 20;
        info.superView = this;
        auto* pane = new SVPicturePane(info, index, &pictures, mSheet);
        pane->SetZoom(mZoom);
    }
}

// A hit on a picture selects and drags it and never reaches the cells; any other click drops the
// picture selection and takes the usual view route.
void SVCellView::Click(SMouseDownEvent& ioMouseDown)
{
    if (!mSheet || !IsEnabled())
        return;
    if (auto* picture = dynamic_cast<SVPicturePane*>(FindSubPaneHitBy(ioMouseDown.wherePort.h, ioMouseDown.wherePort.v))) {
        // The picture pane counts the click and selects itself; the pane then drags it.
        picture->Click(ioMouseDown);
        // The drag works in local coordinates, so a copy is converted and the event keeps its port
        // position.
        Point local = ioMouseDown.wherePort;
        PortToLocalPoint(local);
        mSheet->UnselectAllCells();
        mSheet->UnselectAllPictures(SInt32(picture->GetPaneID()));
        mSheet->SelectPicture(SInt32(picture->GetPaneID()));
        DragPicture(picture, local);
        return;
    }
    // Pane IDs start at 1, so -1 exempts no picture.
    mSheet->UnselectAllPictures(-1);
    LView::Click(ioMouseDown);
}

void SVCellView::ClickSelf(const SMouseDownEvent& inMouseDown)
{
    SVCellArea area;
    if (GetCellAreaHitBy(inMouseDown.whereLocal, area))
        DragSelect(area, inMouseDown);
}

SInt16 SVCellView::FetchRowHitByViewPos(SInt16 inLocalV, SVRowGeometryInfo& outInfo, Boolean inEdges) const
{
    double zoom = GetZoomFactor();
    // Subtracted in 64 bits and then clamped, so that a large scroll offset ends at the limit
    // instead of wrapping round.
    const SInt64 image = SInt64(inLocalV) - DrawingOffsetV();
    return mSheet->FetchRowHitBy(SInt32(std::clamp<SInt64>(image, INT32_MIN, INT32_MAX)), zoom, outInfo, inEdges);
}

SInt16 SVCellView::FetchColumnHitByViewPos(SInt16 inLocalH, SVColumnGeometryInfo& outInfo, Boolean inEdges) const
{
    double zoom = GetZoomFactor();
    const SInt64 image = SInt64(inLocalH) - DrawingOffsetH();
    return mSheet->FetchColumnHitBy(SInt32(std::clamp<SInt64>(image, INT32_MIN, INT32_MAX)), zoom, outInfo, inEdges);
}

// Finds the cell under a point, widened to its whole merged area. outArea is written even when the
// result is false, and then has a 0 for the row or column missed.
Boolean SVCellView::GetCellAreaHitBy(const Point& inLocal, SVCellArea& outArea) const
{
    SVRowGeometryInfo row{};
    SVColumnGeometryInfo column{};
    FetchRowHitByViewPos(inLocal.v, row, false);
    FetchColumnHitByViewPos(inLocal.h, column, false);
    // The pane shows no row past its last one.
    const UInt16 rowNumber = row.row > mLastCell.row ? 0 : row.row;
    outArea = {{rowNumber, column.column}, {rowNumber, column.column}};
    if (rowNumber == 0 || column.column == 0)
        return false;
    // The list counts from 1 and index 0 means not merged. A hit on row 2, column 2 inside a
    // merged area from 1,1 to 3,3 yields that whole area.
    const SVMergedCellsList& merged = mSheet->GetMergedCellsList();
    if (const ArrayIndexT index = merged.GetMergedAreaIndex(outArea.topLeft); index != 0)
        outArea = merged[index];
    return true;
}

void SVCellView::ClickSelect(const SVCellArea& inArea, const SMouseDownEvent& inMouseDown)
{
    // Shift with nothing selected has nothing to extend, so it starts a new selection like a plain
    // click.
    if ((inMouseDown.macEvent.modifiers & shiftKey) && mSheet->IsAnythingSelected())
        mSheet->ExtendSelectionArea(inArea);
    else
        mSheet->SetSelection(inArea, true);
}

// Returns true if the drag never changed the area. Leaving the first cell and coming back still
// counts as a change.
Boolean SVCellView::DragSelect(const SVCellArea& inArea, const SMouseDownEvent& inMouseDown)
{
    ClickSelect(inArea, inMouseDown);
    SVCellArea selection;
    mSheet->GetSelection(selection);
    // Taken after the click has been applied, so a shift-drag pivots on the top left of the
    // extended selection and not on the clicked cell.
    const SVCellArea anchor = {selection.topLeft, selection.topLeft};
    SVCellArea last = inArea;
    bool changed = false;
    SVTrackDrag(*this, *mSheet, [&](Point inMouse) {
        Rect frame;
        CalcLocalFrameRect(frame);
        SVCellArea area;
        if (!GetCellAreaHitBy(SVPinnedInto(inMouse, frame), area)
            || (area.topLeft == last.topLeft && area.bottomRight == last.bottomRight))
            return;
        // Starting over from the anchor lets the selection shrink: from 2,2 out to 5,5 and back to
        // 3,3 it ends as 2,2 to 3,3.
        mSheet->SetSelection(anchor, false);
        mSheet->ExtendSelectionArea(area);
        last = area;
        changed = true;
    });
    return !changed;
}

void SVCellView::GetAutoScrollValue(const Point& inLocal, long& outDeltaH, long& outDeltaV) const
{
    Rect frame;
    CalcLocalFrameRect(frame);
    const SPoint32 unit = GetScrollUnit();
    // A frame's right and bottom edges are outside it: with right at 300, 299 gives no scrolling
    // and 300 one unit. How far out the mouse is makes no difference.
    outDeltaH = inLocal.h < frame.left ? -unit.h : inLocal.h >= frame.right ? unit.h : 0;
    outDeltaV = inLocal.v < frame.top ? -unit.v : inLocal.v >= frame.bottom ? unit.v : 0;
}

void SVCellView::UnselectAllPictures(long inPaneID)
{
    for (LPane* sub : GetSubPanes())
        if (auto* picture = dynamic_cast<SVPicturePane*>(sub); picture && long(picture->GetPaneID()) != inPaneID)
            picture->Unselect();
}

void SVCellView::SelectPicture(long inPaneID)
{
    if (auto* picture = dynamic_cast<SVPicturePane*>(FindPaneByID(PaneIDT(inPaneID))); picture)
        picture->Select();
}

void SVCellView::CopySelectedPicture()
{
    // Stops at the first selected picture, so one at most is copied.
    for (LPane* sub : GetSubPanes()) {
        if (auto* picture = dynamic_cast<SVPicturePane*>(sub); picture && picture->IsSelected()) {
            picture->CopyToClipboard();
            return;
        }
    }
}

void SVCellView::PictureMoved(long inPaneID)
{
    if (auto* picture = dynamic_cast<SVPicturePane*>(FindPaneByID(PaneIDT(inPaneID))))
        picture->PictureMoved();
}

void SVCellView::PicturesMoved()
{
    for (LPane* sub : GetSubPanes())
        if (auto* picture = dynamic_cast<SVPicturePane*>(sub))
            picture->PictureMoved();
}

// Moves only an outline while the mouse is down; the picture's stored position, kept at 100 %,
// changes once at the end.
void SVCellView::DragPicture(SVPicturePane* inPane, Point inStart)
{
    SVPoint32 position;
    SVDimension16 size;
    if (!inPane->GetPositionFromGeoList(position) || !inPane->GetSizeFromGeoList(size))
        return;
    const double zoom = GetZoomFactor();
    const SVPoint32 zoomedPosition = {SVScaleSize(position.h, zoom), SVScaleSize(position.v, zoom)};
    const SVDimension16 zoomedSize = {PinToQD(SVScaleSize(size.width, zoom)), PinToQD(SVScaleSize(size.height, zoom))};
    // A start value far from any usual mouse position, so that the first report draws the outline
    // even if the mouse has not moved.
    Point last = {32767, 32767};
    bool drawn = false;
    auto outline = [&](Point inAt) {
        mSheet->PictureDraggingFeedback(
            SVPoint32{zoomedPosition.h + inAt.h - inStart.h, zoomedPosition.v + inAt.v - inStart.v}, zoomedSize);
    };
    SVTrackDrag(*this, *mSheet, [&](Point inMouse) {
        Rect frame;
        CalcLocalFrameRect(frame);
        const Point mouse = SVPinnedInto(inMouse, frame);
        if (mouse.h == last.h && mouse.v == last.v)
            return;
        if (drawn)
            outline(last); // the outline is drawn in xor: drawing it again erases it
        outline(mouse);
        drawn = true;
        last = mouse;
    });
    if (!drawn)
        return;
    // Drawn once more to erase the last outline before anything else changes.
    outline(last);
    if (last.h == inStart.h && last.v == inStart.v)
        return;
    // A picture stays on the sheet: nothing can be shown or reached before its first cell.
    position.h = std::max<SInt32>(0, position.h + Unzoomed(last.h - inStart.h, mZoom));
    // Only the distance dragged is converted, so rounding never shifts the stored position itself.
    // At zoom 20000, 50 pixels up from position 10 gives 10 - 25, held at 0.
    position.v = std::max<SInt32>(0, position.v + Unzoomed(last.v - inStart.v, mZoom));
    // The list has to hold the new position before the sheet is told of the move.
    inPane->SetPositionInGeoList(position);
    mSheet->PictureMoved(SInt32(inPane->GetPaneID()));
}
