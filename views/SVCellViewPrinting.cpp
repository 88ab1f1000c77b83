// The cell pane's pages: how many across and down (the used cells and every
// picture's extent) and which of them have anything on them, scrolling to one,
// and printing it at 100 % with the printing flag set, its pictures placed for
// 100 % too.
#include "views/SVCellView.h"

#include "framework/ui/UPrinting.h"
#include "model/SVRowIterator.h"
#include "model/SVSheet.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "views/SVPanelWalk.h"
#include "views/SVPicturePane.h"

#include <utility>
#include <vector>

namespace {

// Columns 1 to the last used one against a page of inFrame pixels.
SVPanelWalk WalkColumns(const SVSheet& inSheet, UInt16 inLast, SInt32 inFrame, UInt32 inTarget)
{
    SVPanelWalk walk(inFrame, inTarget);
    SVColumnIterator columns(&inSheet.GetColumnList(), inLast);
    long width = 0;
    while (!walk.PassedTarget() && columns.NextWidth(width) && columns.GetCurrentNumber() <= inLast)
        walk.Add(SInt32(width));
    return walk;
}

SVPanelWalk WalkRows(const SVSheet& inSheet, UInt16 inLast, SInt32 inFrame, UInt32 inTarget)
{
    SVPanelWalk walk(inFrame, inTarget);
    SVRowIterator rows(&inSheet.GetRowList(), inLast);
    long height = 0;
    while (!walk.PassedTarget() && rows.NextHeight(height) && rows.GetCurrentNumber() <= inLast)
        walk.Add(SInt32(height));
    return walk;
}

// The last cell printed: the last used one, or further right and down where a picture reaches
// (the sheet's extent covers every shown picture), so that every picture prints whole.
GridCell PrintedLastCell(const SVSheet& inSheet)
{
    GridCell last;
    inSheet.GetBottomRightCell(last);
    double zoom = 1.0;
    const auto lastPixel = [](UInt32 inExtent) { return SInt32(std::min<UInt32>(inExtent - 1, INT32_MAX)); };
    if (const UInt32 height = inSheet.GetTotalHeight(); height > 0) {
        SVRowGeometryInfo row{};
        const bool hit = inSheet.FetchRowHitBy(lastPixel(height), zoom, row, false) == kSVHitInside;
        last.row = std::max(last.row, hit ? row.row : SVCellView::kLastCell.row);
    }
    if (const UInt32 width = inSheet.GetTotalWidth(); width > 0) {
        SVColumnGeometryInfo column{};
        const bool hit = inSheet.FetchColumnHitBy(lastPixel(width), zoom, column, false) == kSVHitInside;
        last.column = std::max(last.column, hit ? column.column : SVCellView::kLastCell.column);
    }
    last.row = std::min(last.row, SVCellView::kLastCell.row);
    last.column = std::min(last.column, SVCellView::kLastCell.column);
    return last;
}

// Restores the pane's printing flag and zoom when a printed panel is done, even by a throw.
class StPrintingState {
public:
    StPrintingState(SVCellView& ioView, UInt32& ioZoom)
        : mView(ioView), mZoom(ioZoom), mSavedZoom(ioZoom), mSavedPrinting(ioView.IsPrinting())
    {
        mView.SetPrinting(true);
        mZoom = SVCellView::kZoom100Percent;
    }
    ~StPrintingState()
    {
        mView.SetPrinting(mSavedPrinting);
        mZoom = mSavedZoom;
    }
    StPrintingState(const StPrintingState&) = delete;
    StPrintingState& operator=(const StPrintingState&) = delete;

private:
    SVCellView& mView;
    UInt32& mZoom;
    UInt32 mSavedZoom;
    Boolean mSavedPrinting;
};

// The pictures of a pane placed and sized for 100 %, as the cells print, while a panel prints;
// then back where the screen's zoom has them.
class StPicturesAt100 {
public:
    explicit StPicturesAt100(const LView& inView)
    {
        for (LPane* sub : inView.GetSubPanes()) {
            if (auto* picture = dynamic_cast<SVPicturePane*>(sub)) {
                mZooms.emplace_back(picture, picture->GetZoom());
                picture->SetZoom(SVCellView::kZoom100Percent);
            }
        }
    }
    ~StPicturesAt100()
    {
        for (auto [picture, zoom] : mZooms)
            picture->SetZoom(zoom);
    }
    StPicturesAt100(const StPicturesAt100&) = delete;
    StPicturesAt100& operator=(const StPicturesAt100&) = delete;

private:
    std::vector<std::pair<SVPicturePane*, UInt32>> mZooms;
};

} // namespace

void SVCellView::CountPanels(UInt32& outHorizPanels, UInt32& outVertPanels)
{
    outHorizPanels = 0;
    outVertPanels = 0;
    mPageContent.Clear();
    // A frame with no room (margins wider than the paper) has no pages.
    if (mSheet && mFrameSize.width > 0 && mFrameSize.height > 0) {
        const GridCell last = PrintedLastCell(*mSheet);
        outHorizPanels = WalkColumns(*mSheet, last.column, mFrameSize.width, 0).GetPage();
        outVertPanels = WalkRows(*mSheet, last.row, mFrameSize.height, 0).GetPage();
        mPageContent.Build(*mSheet, last, mFrameSize.width, mFrameSize.height);
    }
    mHorizontalPanels = outHorizPanels;
    mVerticalPanels = outVertPanels;
}

Boolean SVCellView::ScrollToPanel(const PanelSpec& inPanel)
{
    if (!mSheet || mFrameSize.width <= 0 || mFrameSize.height <= 0 || inPanel.horizIndex < 1 || inPanel.vertIndex < 1)
        return false;
    if (!mPageContent.HasContent(inPanel.horizIndex, inPanel.vertIndex))
        return false;
    const GridCell last = PrintedLastCell(*mSheet);
    SInt64 left = 0, top = 0;
    SInt32 width = 0, height = 0;
    if (!WalkColumns(*mSheet, last.column, mFrameSize.width, inPanel.horizIndex).GetTarget(left, width)
        || !WalkRows(*mSheet, last.row, mFrameSize.height, inPanel.vertIndex).GetTarget(top, height))
        return false;
    // The last page across (down) prints the whole frame: text overflowing past the last used
    // column shows there.
    if (inPanel.horizIndex == mHorizontalPanels)
        width = mFrameSize.width;
    if (inPanel.vertIndex == mVerticalPanels)
        height = mFrameSize.height;
    // The first page's margin leaves room for the outer top and left lines.
    const SInt32 marginH = inPanel.horizIndex == 1 ? 2 : 1;
    const SInt32 marginV = inPanel.vertIndex == 1 ? 2 : 1;
    ScrollImageTo(SInt32(left - marginH), SInt32(top - marginV), false);
    mPrintFrameSize = {SInt16(std::min<SInt32>(width + marginH, INT16_MAX)),
                       SInt16(std::min<SInt32>(height + marginV, INT16_MAX))};
    return true;
}

void SVCellView::SuperPrintPanel(const PanelSpec& inSuperPanel, RgnHandle inSuperPrintRgn)
{
    const SDimension16 frame = mFrameSize;
    // The screen's frame comes back however the panel ends: drawing text may throw.
    auto restoreFrame = [&] {
        ResizeFrameTo(frame.width, frame.height, false);
        mPrintFrameSize = mFrameSize;
    };
    if (IsVisible()) {
        Rect revealed;
        CalcRevealedPortRect(revealed);
        RgnHandle update = NewRgn();
        RectRgn(update, &revealed);
        if (inSuperPrintRgn)
            SectRgn(update, inSuperPrintRgn, update);
        try {
            if (!EmptyRgn(update) && FocusDraw()) {
                ResizeFrameTo(mPrintFrameSize.width, mPrintFrameSize.height, false);
                if (FocusDraw()) {
                    ClipToPortRegion(update);
                    Rect local;
                    CalcLocalFrameRect(local);
                    if (ExecuteAttachments(msg_DrawOrPrint, &local))
                        PrintPanelSelf(inSuperPanel);
                    StPicturesAt100 pictures(*this);
                    for (LPane* sub : GetSubPanes())
                        sub->SuperPrintPanel(inSuperPanel, update);
                }
            }
        } catch (...) {
            DisposeRgn(update);
            restoreFrame();
            throw;
        }
        DisposeRgn(update);
    }
    restoreFrame();
}

void SVCellView::PrintPanelSelf(const PanelSpec&)
{
    StPrintingState printing(*this, mZoom);
    DrawSelf();
}
