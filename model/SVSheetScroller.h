// What a sheet asks of the scroller view that shows it: redraws, scrolling the
// selection into view, picture selection and drag feedback. The views' scroller
// implements it; a sheet without a view holds a null pointer and skips the calls.
#pragma once

#include "model/SVCellArea.h"
#include "toolbox/MacTypes.h"

class LView;
class SVCellView;

class SVSheetScroller {
public:
    virtual ~SVSheetScroller() = default;

    virtual void RedrawViews() = 0;
    virtual void ColumnOrRowResized() = 0;
    /// Scrolls the sheet's selection into view.
    virtual void ShowSelectionArea() = 0;
    virtual void SelectPicture(SInt32 inIndex) = 0;
    /// All pictures when the index is 0 or less.
    virtual void UnselectAllPictures(SInt32 inIndex) = 0;
    virtual void PictureMoved(SInt32 inIndex) = 0;
    virtual void CopySelectedPicture() = 0;
    /// Scrolls the panes that go with the cell pane or header in which the mouse is dragged.
    virtual void AutoScroll(Point inPoint, LView* inView) = 0;
    /// A tracking line at an edge given in image pixels (at the zoom) of the pane tracking it.
    virtual void ColumnSizingFeedback(SInt32 inPosition) = 0;
    virtual void RowSizingFeedback(SInt32 inPosition) = 0;
    virtual void PictureDraggingFeedback(SVPoint32 inPosition, SVDimension16 inSize) = 0;
    /// The top-left cell pane: the one selection, picture copy and printing use.
    virtual SVCellView* GetMainCellView() = 0;
};
