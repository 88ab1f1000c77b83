// The grid of a sheet window: four cell panes that a vertical and a horizontal
// split divide into pane columns and pane rows, two column headers, two row
// headers, the corner, four scroll bars and two split boxes. Panes of a pane
// column scroll together sideways, panes of a pane row up and down. The
// scroller binds its panes to a sheet and sets their zoom, and answers what
// the sheet asks of its view (redraws, auto-scroll, feedback, pictures).
#pragma once

#include "framework/ui/LListener.h"
#include "framework/ui/LView.h"
#include "model/SVSheetScroller.h"
#include "toolbox/events/CarbonEvents.h"
#include "views/SVHeaderView.h"

class LScrollBar;
class SVCellView;
class SVColumnView;
class SVRowView;
class SVSheet;
class SVTopLeftPlacard;

// Pane IDs the scroller finds in its layout, and the split boxes' messages.
constexpr PaneIDT kSVCellPaneIDs[4] = {'cel1', 'cel2', 'cel3', 'cel4'};
constexpr PaneIDT kSVColumnHeaderIDs[2] = {'col1', 'col2'};
constexpr PaneIDT kSVRowHeaderIDs[2] = {'row1', 'row2'};
constexpr PaneIDT kSVCornerID = 'TpLt';
constexpr PaneIDT kSVVerticalSplitBoxID = 'vSpl';
constexpr PaneIDT kSVHorizontalSplitBoxID = 'hSpl';
constexpr PaneIDT kSVZoomButtonID = 'ZmTo';
constexpr PaneIDT kSVSheetPopupID = 'PNum';

class SVScrollerView : public LView, public LListener, public SVSheetScroller {
public:
    static constexpr ClassIDT class_ID = 'SVsv';

    // Scroll-bar indents and live scrolling as a layout gives them.
    struct SBarLayout {
        SInt16 leftIndent = 0;
        SInt16 rightIndent = 0;
        SInt16 topIndent = 0;
        SInt16 bottomIndent = 0;
        Boolean liveScrolling = true;
        SInt16 barWidth = 16;
    };

    /// Layout data after the view's: four indents, a pane ID (not used), live scrolling; the
    /// layout's image width is the scroll-bar width when above 1.
    explicit SVScrollerView(LStream* inStream);
    SVScrollerView(const SPaneInfo& inPaneInfo, const SViewInfo& inViewInfo, const SBarLayout& inBars);
    ~SVScrollerView() override;

    // Layout and splits
    /// Lays out every pane for the current splits.
    void SplitChanged(Boolean inRefresh);
    /// Clamps and stores new splits (0: none); nothing when they are unchanged unless forced.
    void ChangeSplits(SInt16 inX, SInt16 inY, Boolean inRefresh, Boolean inForce);
    SInt16 GetSplitX() const { return mSplitX; }
    SInt16 GetSplitY() const { return mSplitY; }
    /// Track a split box dragged from a local point (where it was pressed); a release elsewhere
    /// moves the split there.
    void DragVerticalSplit(Point inStart);
    void DragHorizontalSplit(Point inStart);
    void ResizeFrameBy(SInt16 inWidthDelta, SInt16 inHeightDelta, Boolean inRefresh) override;
    void ExpandSubPane(LPane* inSub, Boolean inExpandHoriz, Boolean inExpandVert) override;
    SInt16 GetScrollBarWidth() const { return mBarWidth; }

    // Sheet, zoom and fit
    void SetSheet(SVSheet* inSheet);
    SVSheet* GetSheet() const { return mSheet; }
    void SetZoom(UInt32 inZoom);
    UInt32 GetZoom() const { return mZoom; }
    /// Zooms that fit the sheet's height (width) into the frame, within 2500 to 160000.
    UInt32 CalculateFitToPageZoom() const;
    UInt32 CalculateFitToWidthZoom() const;
    SVCellView* GetCellView(int inIndex) const { return mCells[inIndex]; }
    SVColumnView* GetColumnView(int inIndex) const { return mColumns[inIndex]; }
    SVRowView* GetRowView(int inIndex) const { return mRows[inIndex]; }
    LScrollBar* GetScrollBar(int inIndex) const { return mBars[inIndex]; }

    // Scrolling (SVScrollerViewScrolling.cpp)
    virtual void AdjustScrollBars();
    void SubImageChanged(LView* inSubView) override;
    void ListenToMessage(MessageT inMessage, void* ioParam) override;
    virtual void VertScroll(SInt16 inPart, Boolean inTop);
    virtual void HorizScroll(SInt16 inPart, Boolean inLeft);
    virtual void ThumbScroll(LScrollBar* inBar, SInt32 inValue);
    void SetScrollUnitForViews(const SPoint32& inUnit);
    void ScrollSelectionIntoFrame(Boolean inRefresh);
    /// The wheel over a local point: the pane group under it scrolls by whole scroll units,
    /// sideways for the horizontal axis or with Shift; false when nothing moved.
    Boolean WheelScroll(Point inLocal, SInt32 inDeltaV, SInt32 inDeltaH, Boolean inShift);
    /// WheelScroll for a mouse-wheel Carbon event of the window (location, delta, axis, modifiers).
    Boolean HandleWheelEvent(EventRef inEvent);
    /// Arrow keys (28 to 31), Page Up and Down (11, 12), Home and End (1, 4): the selection moves
    /// (Shift extends it) and scrolls into view; false for other keys.
    Boolean HandleNavigationKey(UInt8 inCharCode, EventModifiers inModifiers);

    // What the sheet forwards (SVSheetScroller)
    void RedrawViews() override;
    void ColumnOrRowResized() override;
    void ShowSelectionArea() override { ScrollSelectionIntoFrame(true); }
    void SelectPicture(SInt32 inIndex) override;
    void UnselectAllPictures(SInt32 inIndex) override;
    void PictureMoved(SInt32 inIndex) override;
    void CopySelectedPicture() override;
    void AutoScroll(Point inPoint, LView* inView) override;
    /// Positions are image coordinates of the header or pane that tracks them.
    void ColumnSizingFeedback(SInt32 inPosition) override;
    void RowSizingFeedback(SInt32 inPosition) override;
    void PictureDraggingFeedback(SVPoint32 inPosition, SVDimension16 inSize) override;
    SVCellView* GetMainCellView() override { return mCells[0]; }

protected:
    void FinishCreateSelf() override;
    void DrawSelf() override;
    void ActivateSelf() override;
    void DeactivateSelf() override;
    virtual void InvalidateBorder();

private:
    using EAxis = SVHeaderView::EAxis;

    void MakeScrollBars(const SBarLayout& inBars);
    void SetupPane(LPane* inPane, SPoint32 inLocation, SDimension16 inSize, SBooleanRect inBindings, Boolean inShow);
    void AdjustScrollsForOneView(SVCellView* inView, LScrollBar* inVertical, LScrollBar* inHorizontal);
    void SetImageSizes();
    /// The panes of the right column and the bottom row in line with the main pane; a column or
    /// row just brought in starts the given distance past the main pane's view.
    void AlignPanes(SInt32 inRightShift, SInt32 inBottomShift, bool inNewRight, bool inNewBottom);
    /// The xor line of a split being dragged: horizontal for the vertical split box (a position
    /// down the frame), vertical for the horizontal one; drawing it again erases it.
    void SplitSizingFeedback(Boolean inVertical, SInt16 inAt);
    /// Tracks a split box's line from where it was pressed; true, with where it was let go, when
    /// that is elsewhere.
    Boolean TrackSplit(Boolean inVertical, Point inStart, SInt16& outAt);
    /// A pane found anywhere in the window ('asrt' when missing).
    LPane* FindRequiredPane(PaneIDT inID) const;
    /// The top-left corner of a pane in this view's local coordinates.
    Point LocalTopLeft(const LPane* inPane) const;
    Boolean ScrollPane(LView* inPane, SInt32 inDeltaH, SInt32 inDeltaV, Boolean inRefresh);

    // The line at a pane's edge and how far into it the pane starts, kept across a zoom change;
    // number 0 (past the sheet's lines) keeps the position itself at its zoom.
    struct SVLineAnchor {
        UInt16 number = 0;
        double share = 0.0;
        SInt32 position = 0;
        UInt32 zoom = 10000;
    };
    SVLineAnchor AnchorAt(EAxis inAxis, SInt32 inPosition, UInt32 inZoom) const;
    /// Where the anchored line starts (plus its share) at the current zoom.
    SInt32 PositionOf(EAxis inAxis, const SVLineAnchor& inAnchor) const;
    /// Whether the selection's top-left corner shows in the main pane.
    bool SelectionCornerShows() const;
    /// Draws what is due in the window at once during a bar's tracking loop, then focuses the bar again.
    void DrawExposedNow(LPane* inTracked);
    // The panes that scroll together along an axis, and their bar.
    struct PaneGroup {
        SVCellView* first;
        SVCellView* second;
        LView* header;
        LScrollBar* bar;
    };
    /// Pane row (rows) or pane column (columns) 0 or 1.
    PaneGroup GroupOf(EAxis inAxis, int inGroup) const;
    /// An arrow or page step of a pane row (rows) or pane column (columns), the first or the second.
    void StepScroll(EAxis inAxis, SInt16 inPart, Boolean inFirstGroup);
    /// The xor line of a column's (row's) edge being dragged, at an image position.
    void LineSizingFeedback(EAxis inAxis, SInt32 inPosition);

    SVSheet* mSheet = nullptr;
    UInt32 mZoom = 10000;
    SVCellView* mCells[4] = {};
    SVColumnView* mColumns[2] = {};
    SVRowView* mRows[2] = {};
    SVTopLeftPlacard* mCorner = nullptr;
    LScrollBar* mBars[4] = {}; // vScT, vScB, hScL, hScR
    SInt16 mSplitX = 0;
    SInt16 mSplitY = 0;
    SInt16 mBarWidth = 16;
    Boolean mBusy = false;
};

// The scroll bars' pane IDs, in the order of GetScrollBar.
constexpr PaneIDT kSVScrollBarIDs[4] = {'vScT', 'vScB', 'hScL', 'hScR'};
enum { kSVBarTop = 0, kSVBarBottom = 1, kSVBarLeft = 2, kSVBarRight = 3 };
