// What a sheet asks of the scroller view that shows it: redraws, scrolling the
// selection into view, picture selection and drag feedback. The views' scroller
// implements it; a sheet without a view holds a null pointer and skips the calls.
#pragma once

#include "model/SVCellArea.h"
#include "toolbox/MacTypes.h"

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
    virtual void AutoScroll(Point inPoint, SVCellView* inView) = 0;
    virtual void ColumnSizingFeedback(SInt16 inPosition) = 0;
    virtual void RowSizingFeedback(SInt16 inPosition) = 0;
    virtual void PictureDraggingFeedback(SVPoint32 inPosition, SVDimension16 inSize) = 0;
    /// The top-left cell pane: the one selection, picture copy and printing use.
    virtual SVCellView* GetMainCellView() = 0;
};
