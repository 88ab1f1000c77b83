/*
 * Carries out a sheet's requests on a single cell view. Most requests just refresh the view, while
 * a changed column or row first gives it the sheet's new total size. Showing the selection works
 * out each axis separately and scrolls only when one of them needs it.
 */
#include "app/SVPaneScroller.h"

#include "model/SVSheet.h"
#include "views/SVCellView.h"

#include <algorithm>

namespace {

// The scroll along one axis that brings [inStart, inEnd) into [inViewStart, inViewStart + inViewSize),
// preferring the start when the span is longer than the view.
SInt32 ScrollToShow(SInt32 inStart, SInt32 inEnd, SInt32 inViewStart, SInt32 inViewSize)
{
    // With a view from 100 to 200, a span from 50 to 80 gives -50.
    if (inStart < inViewStart || inEnd - inStart > inViewSize)
        return inStart - inViewStart;
    // In the same view a span from 250 to 280 gives 280 - 200 = 80.
    if (inEnd > inViewStart + inViewSize)
        return inEnd - (inViewStart + inViewSize);
    return 0;
}

} // namespace

void SVPaneScroller::RedrawViews()
{
    mPane->Refresh();
}

void SVPaneScroller::ColumnOrRowResized()
{
    if (const SVSheet* sheet = mPane->GetSheet())
        mPane->SetImageSize(SInt32(sheet->GetTotalWidth()), SInt32(sheet->GetTotalHeight()), false);
    mPane->Refresh();
}

void SVPaneScroller::ShowSelectionArea()
{
    const SVSheet* sheet = mPane->GetSheet();
    if (!sheet)
        return;
    ViewRect selection{};
    sheet->GetSelectionRect(mPane->GetZoomFactor(), selection);
    const SPoint32 at = mPane->GetScrollPosition();
    const SDimension16 frame = mPane->GetFrameSize();
    const SInt32 dx = ScrollToShow(selection.left, selection.right, at.h, frame.width);
    const SInt32 dy = ScrollToShow(selection.top, selection.bottom, at.v, frame.height);
    if (dx != 0 || dy != 0)
        mPane->ScrollPinnedImageBy(dx, dy, true);
}
