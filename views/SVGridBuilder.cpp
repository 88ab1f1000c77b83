/*
 * Builds the pane tree of a sheet: one scroller view holding the cell panes, headers, split boxes,
 * corner and bottom controls. Each pane gets its superview through PaneInfo, so the grid has to
 * exist before the rest, and FinishCreate runs once they are all made.
 */
#include "views/SVGridBuilder.h"

#include "views/CBroadcastingPlacard.h"
#include "views/SVCellView.h"
#include "views/SVColumnView.h"
#include "views/SVRowView.h"
#include "views/SVTopLeftPlacard.h"

namespace {

SPaneInfo PaneInfo(LView* inSuper, PaneIDT inID, SInt32 inLeft, SInt32 inTop, SInt16 inWidth, SInt16 inHeight,
    SBooleanRect inBindings = {})
{
    SPaneInfo info;
    info.paneID = inID;
    info.left = inLeft;
    info.top = inTop;
    info.width = inWidth;
    info.height = inHeight;
    info.bindings = inBindings;
    info.superView = inSuper;
    return info;
}

} // namespace

SVScrollerView* MakeSheetGrid(LView* inSuperView, const Rect& inFrame)
{
    const SInt16 width = SInt16(inFrame.right - inFrame.left), height = SInt16(inFrame.bottom - inFrame.top);
    auto* grid = new SVScrollerView(PaneInfo(inSuperView, 'Scrl', inFrame.left, inFrame.top, width, height,
                                        SBooleanRect{true, true, true, true}),
        SViewInfo{}, SVScrollerView::SBarLayout{});
    // Taken from the grid because the split boxes and the two bottom panes are sized to match its
    // scroll bars.
    const SInt16 bar = grid->GetScrollBarWidth();
    // Provisional places: the first layout puts every pane where the splits say.
    for (PaneIDT id : kSVCellPaneIDs)
        new SVCellView(PaneInfo(grid, id, 37, 17, 10, 10), SViewInfo{});
    for (PaneIDT id : kSVColumnHeaderIDs)
        new SVColumnView(PaneInfo(grid, id, 37, 1, 10, 16), SViewInfo{});
    for (PaneIDT id : kSVRowHeaderIDs)
        new SVRowView(PaneInfo(grid, id, 1, 17, 36, 10), SViewInfo{});
    // The corner's size explains the places above: 1 + 36 = 37 is where cells and column headers
    // start across, 1 + 16 = 17 where cells and row headers start down.
    new SVTopLeftPlacard(PaneInfo(grid, kSVCornerID, 1, 1, 36, 16));
    new CBroadcastingPlacard(PaneInfo(grid, kSVVerticalSplitBoxID, 0, 0, bar, 4), SViewInfo{});
    new CBroadcastingPlacard(PaneInfo(grid, kSVHorizontalSplitBoxID, 0, 0, 4, bar), SViewInfo{});
    const SBooleanRect bottomLeft = {true, false, false, true};
    new LPane(PaneInfo(grid, kSVZoomButtonID, 1, height - bar, 50, bar, bottomLeft));
    // Starts where the zoom button ends, 1 + 50 = 51.
    new LPane(PaneInfo(grid, kSVSheetPopupID, 51, height - bar, 100, bar, bottomLeft));
    grid->FinishCreate();
    return grid;
}
