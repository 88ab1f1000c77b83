// A pane that holds subpanes and shows part of an image that may be far
// larger than any 16-bit port: image positions are 32-bit, and FocusDraw
// picks a port origin that keeps the frame's local coordinates in range
// (the image's own coordinates whenever they fit).
//
// A view deletes its subpanes. A view without superview keeps the region
// waiting to be redrawn (UpdatePort draws it); inside a window the window
// takes it.
#pragma once

#include "framework/ui/LPane.h"

#include <vector>

struct SViewInfo {
    SDimension32 imageSize;
    SPoint32 scrollPos;
    SPoint32 scrollUnit = { 1, 1 };
    Boolean reconcileOverhang = false;
};

class LView : public LPane {
public:
    static constexpr ClassIDT class_ID = 'view';

    LView(const SPaneInfo& inPaneInfo, const SViewInfo& inViewInfo);
    /// Layout data: the pane's, then the view's (see resources/README.md).
    explicit LView(LStream* inStream);
    /// Deletes the subpanes.
    ~LView() override;

    // Subpanes
    const std::vector<LPane*>& GetSubPanes() const { return mSubPanes; }
    LPane* FindPaneByID(PaneIDT inPaneID) override;
    /// The topmost visible subpane (direct only) hit by a point in port coordinates.
    virtual LPane* FindSubPaneHitBy(SInt32 inHoriz, SInt32 inVert) const;
    /// The innermost visible pane under a point in port coordinates (this view when no subpane).
    LPane* FindDeepSubPaneContaining(SInt32 inHoriz, SInt32 inVert);
    void DeleteAllSubPanes();

    // Image
    SDimension32 GetImageSize() const { return mImageSize; }
    /// The image's top-left corner in port coordinates.
    SPoint32 GetImageLocation() const { return mImageLocation; }
    /// The frame's top-left corner in image coordinates.
    SPoint32 GetScrollPosition() const;
    SPoint32 GetScrollUnit() const { return mScrollUnit; }
    void SetScrollUnit(const SPoint32& inUnit) { mScrollUnit = inUnit; }
    Boolean GetReconcileOverhang() const { return mReconcileOverhang; }
    void SetReconcileOverhang(Boolean inReconcile) { mReconcileOverhang = inReconcile; }
    virtual void ResizeImageTo(SInt32 inWidth, SInt32 inHeight, Boolean inRefresh);
    virtual void ResizeImageBy(SInt32 inWidthDelta, SInt32 inHeightDelta, Boolean inRefresh);
    /// Shows the image from (left, top) at the frame's top-left.
    void ScrollImageTo(SInt32 inLeft, SInt32 inTop, Boolean inRefresh);
    virtual void ScrollImageBy(SInt32 inLeftDelta, SInt32 inTopDelta, Boolean inRefresh);
    /// Scrolls, but never so far that the frame shows beyond the image's edges (nor left of or
    /// above its start); false when it did not move.
    virtual Boolean ScrollPinnedImageBy(SInt32 inLeftDelta, SInt32 inTopDelta, Boolean inRefresh);
    /// With reconcile-overhang on, scrolls back where the frame shows past the image's far edges.
    virtual void ReconcileFrameAndImage(Boolean inRefresh);
    /// A subview's image changed size (scrollers adjust their scroll bars).
    virtual void SubImageChanged(LView*) {}
    /// Gives a subpane this view's frame width (height) and left (top) edge along the axes asked.
    virtual void ExpandSubPane(LPane* inSub, Boolean inExpandHoriz, Boolean inExpandVert);

    // Coordinates
    /// The port origin FocusDraw sets.
    SPoint32 GetPortOrigin() const { return mPortOrigin; }
    void ImageToLocalPoint(const SPoint32& inImagePoint, Point& outLocalPoint) const;
    void LocalToImagePoint(const Point& inLocalPoint, SPoint32& outImagePoint) const;
    Boolean ImagePointIsInFrame(SInt32 inHoriz, SInt32 inVert) const;
    /// Whether an image rectangle [left, right) x [top, bottom) shows in the frame.
    Boolean ImageRectIntersectsFrame(SInt32 inLeft, SInt32 inTop, SInt32 inRight, SInt32 inBottom) const;
    /// The part of the frame that can show, in port coordinates.
    const Rect& GetRevealedRect() const { return mRevealedRect; }
    Boolean CalcLocalFrameRect(Rect& outRect) const override;

    // Pane overrides that reach the subpanes
    /// The topmost subpane hit takes the click; otherwise the view itself.
    void Click(SMouseDownEvent& ioMouseDown) override;
    /// The topmost subpane under the mouse sets the cursor; otherwise the view itself.
    void AdjustMouse(Point inPortPt, const EventRecord& inMacEvent, RgnHandle outMouseRgn) override;
    Boolean FocusDraw(LPane* inSubPane = nullptr) override;
    void Draw(RgnHandle inSuperDrawRgn) override;
    void ResizeFrameBy(SInt16 inWidthDelta, SInt16 inHeightDelta, Boolean inRefresh) override;
    void SuperShow() override;
    void SuperHide() override;
    void SuperEnable() override;
    void SuperDisable() override;
    void SuperActivate() override;
    void SuperDeactivate() override;
    void InvalPortRect(const Rect& inPortRect) override;
    void ValidPortRect(const Rect& inPortRect) override;
    /// Prints the view, then each subpane.
    void SuperPrintPanel(const PanelSpec& inSuperPanel, RgnHandle inSuperPrintRgn) override;

    // Updates of a view without superview
    /// Draws and clears the region waiting to be redrawn.
    virtual void UpdatePort();
    /// Copies the region waiting to be redrawn (port coordinates).
    virtual void GetPendingUpdate(RgnHandle outRgn) const;

protected:
    /// Asked of the outermost view when a view scrolls: moves what shows of a port rectangle by
    /// the deltas and marks what that exposes for redrawing; false when it cannot (the caller
    /// then refreshes the whole rectangle).
    virtual Boolean ScrollPortRect(const Rect&, SInt32, SInt32) { return false; }
    SPoint32 GetLocalOrigin() const override { return mPortOrigin; }
    void CalcRevealedPortRect(Rect& outRect) const override;
    void ShiftPortLocation(SInt32 inHorizDelta, SInt32 inVertDelta) override;
    void GeometryChanged() override;

    SDimension32 mImageSize;
    SPoint32 mImageLocation;
    SPoint32 mScrollUnit = { 1, 1 };
    SPoint32 mPortOrigin;
    Rect mRevealedRect = { 0, 0, 0, 0 };
    Boolean mReconcileOverhang = false;

private:
    friend class LPane;
    void InitView(const SViewInfo& inInfo);
    void AddSubPane(LPane* inPane);
    void RemoveSubPane(LPane* inPane);
    void CalcPortOrigin();

    std::vector<LPane*> mSubPanes;
    RgnHandle mPendingUpdate = nullptr;
};
