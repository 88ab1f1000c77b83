// What a shown sheet asks of its view, answered by the window's one cell pane:
// redraws and scrolling the selection into view. It stands where the scroller
// with headers and splits will stand; the sheet reaches either through
// SVSheetScroller.
#pragma once

#include "model/SVSheetScroller.h"

class SVCellView;

class SVPaneScroller : public SVSheetScroller {
public:
    explicit SVPaneScroller(SVCellView* inPane)
        : mPane(inPane)
    {
    }

    void RedrawViews() override;
    void ColumnOrRowResized() override;
    /// Scrolls the pane by the least amount that shows the selection, its top-left corner first.
    void ShowSelectionArea() override;
    void SelectPicture(SInt32) override { RedrawViews(); }
    void UnselectAllPictures(SInt32) override { RedrawViews(); }
    void PictureMoved(SInt32) override { RedrawViews(); }
    void CopySelectedPicture() override {}
    void AutoScroll(Point, SVCellView*) override {}
    void ColumnSizingFeedback(SInt16) override {}
    void RowSizingFeedback(SInt16) override {}
    void PictureDraggingFeedback(SVPoint32, SVDimension16) override {}
    SVCellView* GetMainCellView() override { return mPane; }

private:
    SVCellView* mPane;
};
