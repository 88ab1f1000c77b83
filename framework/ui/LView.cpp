/*
 * Manages a frame that looks onto a larger image, together with the panes inside it. Frame and
 * image locations are kept in port coordinates; their difference is the scroll position, and
 * mPortOrigin turns port into local coordinates. Scrolling or resizing changes these values, and
 * GeometryChanged then works out the revealed rectangle and origin from this view down through its
 * subpanes. Clicks go to the frontmost pane hit. Areas to redraw gather in the topmost view's
 * pending region until UpdatePort draws them.
 */
#include "framework/ui/LView.h"

#include "framework/core/LStream.h"
#include "framework/ui/SMouseDownEvent.h"
#include "toolbox/quickdraw/QuickDraw.h"

namespace {

SInt32 ClampToSInt32(int64_t value)
{
    return SInt32(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

// The origin of one axis: the image's own coordinates when the frame's local
// coordinates then stay within QuickDraw's range, else the frame's corner at 0.
SInt32 OriginFor(SInt32 inFrameLocation, SInt32 inImageLocation, SInt32 inFrameExtent)
{
    const int64_t ideal = -int64_t(inImageLocation);
    const int64_t localStart = int64_t(inFrameLocation) + ideal;
    // With the image at -100, the frame at 20 and an extent of 200, the origin is 100 and the
    // frame runs from 120 to 320 locally, so local equals image coordinates. With the image at
    // -40000 the ideal origin is beyond 16 bits, and the frame's corner becomes 0 instead.
    if (ideal >= INT16_MIN && ideal <= INT16_MAX && localStart >= INT16_MIN && localStart + inFrameExtent <= INT16_MAX)
        return SInt32(ideal);
    return PinToQD(-int64_t(inFrameLocation));
}

// How far a pinned scroll may move one axis from pos toward pos + delta.
SInt32 PinnedDelta(int64_t inPos, int64_t inDelta, int64_t inImageExtent, int64_t inFrameExtent)
{
    // For an image of 500 in a frame of 200 the limit is 300: from 250, a delta of 100 gives 50
    // and a delta of -400 gives -250. A position already past a limit is not pulled back, it just
    // cannot go further.
    const int64_t high = std::max<int64_t>(0, inImageExtent - inFrameExtent);
    if (inDelta > 0)
        return SInt32(std::min(inDelta, std::max<int64_t>(0, high - inPos)));
    if (inDelta < 0)
        return SInt32(-std::min(-inDelta, std::max<int64_t>(0, inPos)));
    return 0;
}

} // namespace

LView::LView(const SPaneInfo& inPaneInfo, const SViewInfo& inViewInfo)
    : LPane(inPaneInfo)
{
    InitView(inViewInfo);
}

LView::LView(LStream* inStream)
    : LPane(inStream)
{
    SViewInfo info;
    *inStream >> info.imageSize.width >> info.imageSize.height >> info.scrollPos.h >> info.scrollPos.v
        >> info.scrollUnit.h >> info.scrollUnit.v >> info.reconcileOverhang;
    InitView(info);
}

void LView::InitView(const SViewInfo& inInfo)
{
    mImageSize = { std::max(inInfo.imageSize.width, 0), std::max(inInfo.imageSize.height, 0) };
    // A frame at 20 scrolled by 120 puts the image at -100.
    mImageLocation = { ClampToSInt32(int64_t(mFrameLocation.h) - inInfo.scrollPos.h),
        ClampToSInt32(int64_t(mFrameLocation.v) - inInfo.scrollPos.v) };
    mScrollUnit = inInfo.scrollUnit;
    mReconcileOverhang = inInfo.reconcileOverhang;
    GeometryChanged();
}

LView::~LView()
{
    // The subpanes must go while this view's list still exists, since deleting them changes it.
    DeleteAllSubPanes();
    if (mPendingUpdate)
        DisposeRgn(mPendingUpdate);
}

void LView::AddSubPane(LPane* inPane)
{
    mSubPanes.push_back(inPane);
    inPane->mSuperView = this;
    // Any state but Off counts as the pane's own wish to be on; StateUnder combines that with the
    // state of this view.
    inPane->mVisible = StateUnder(inPane->mVisible != ETriState::Off, mVisible);
    inPane->mEnabled = StateUnder(inPane->mEnabled != ETriState::Off, mEnabled);
    inPane->mActive = StateUnder(inPane->mActive != ETriState::Off, mActive);
    inPane->GeometryChanged();
}

void LView::RemoveSubPane(LPane* inPane)
{
    std::erase(mSubPanes, inPane);
    // The pane is only detached, not deleted; it belongs to the caller afterwards.
    inPane->mSuperView = nullptr;
}

void LView::DeleteAllSubPanes()
{
    // The loop ends only because a pane's destruction takes it out of mSubPanes; nothing is erased
    // here.
    while (!mSubPanes.empty())
        delete mSubPanes.back();
}

LPane* LView::FindPaneByID(PaneIDT inPaneID)
{
    if (LPane* self = LPane::FindPaneByID(inPaneID))
        return self;
    // The undefined ID is not searched for among the subpanes, as many of them could carry it.
    if (inPaneID == PaneIDT_Undefined)
        return nullptr;
    for (LPane* sub : mSubPanes)
        if (LPane* found = sub->FindPaneByID(inPaneID))
            return found;
    return nullptr;
}

LPane* LView::FindSubPaneHitBy(SInt32 inHoriz, SInt32 inVert) const
{
    // Later subpanes are drawn over earlier ones, so the search runs backward to find the one in
    // front.
    for (auto it = mSubPanes.rbegin(); it != mSubPanes.rend(); ++it)
        if ((*it)->IsVisible() && (*it)->IsHitBy(inHoriz, inVert))
            return *it;
    return nullptr;
}

LPane* LView::FindDeepSubPaneContaining(SInt32 inHoriz, SInt32 inVert)
{
    LPane* hit = FindSubPaneHitBy(inHoriz, inVert);
    // When no subpane is hit the view returns itself, without testing the point against its own
    // frame.
    if (!hit)
        return this;
    if (auto* view = dynamic_cast<LView*>(hit))
        return view->FindDeepSubPaneContaining(inHoriz, inVert);
    return hit;
}

SPoint32 LView::GetScrollPosition() const
{
    return { ClampToSInt32(int64_t(mFrameLocation.h) - mImageLocation.h),
        ClampToSInt32(int64_t(mFrameLocation.v) - mImageLocation.v) };
}

void LView::ResizeImageTo(SInt32 inWidth, SInt32 inHeight, Boolean inRefresh)
{
    mImageSize = { std::max(inWidth, 0), std::max(inHeight, 0) };
    ReconcileFrameAndImage(inRefresh);
    // The superview hears of the change last, when the scroll position has been reconciled.
    if (mSuperView)
        mSuperView->SubImageChanged(this);
}

void LView::ResizeImageBy(SInt32 inWidthDelta, SInt32 inHeightDelta, Boolean inRefresh)
{
    ResizeImageTo(ClampToSInt32(int64_t(mImageSize.width) + inWidthDelta),
        ClampToSInt32(int64_t(mImageSize.height) + inHeightDelta), inRefresh);
}

void LView::ScrollImageTo(SInt32 inLeft, SInt32 inTop, Boolean inRefresh)
{
    const SPoint32 pos = GetScrollPosition();
    ScrollImageBy(ClampToSInt32(int64_t(inLeft) - pos.h), ClampToSInt32(int64_t(inTop) - pos.v), inRefresh);
}

void LView::ScrollImageBy(SInt32 inLeftDelta, SInt32 inTopDelta, Boolean inRefresh)
{
    if (inLeftDelta == 0 && inTopDelta == 0)
        return;
    // Where the port can move the pixels, only the strip the scroll exposes is drawn again.
    bool refreshAll = inRefresh;
    if (inRefresh && IsVisible() && !EmptyRect(&mRevealedRect)) {
        LView* top = this;
        while (top->mSuperView)
            top = top->mSuperView;
        // Content moves against the scroll: scrolling right by 10 shifts the pixels 10 to the
        // left. If the port cannot do it, the whole view is refreshed below.
        refreshAll = !top->ScrollPortRect(mRevealedRect, -inLeftDelta, -inTopDelta);
    }
    mImageLocation.h = ClampToSInt32(int64_t(mImageLocation.h) - inLeftDelta);
    mImageLocation.v = ClampToSInt32(int64_t(mImageLocation.v) - inTopDelta);
    // The subpanes lie on the image and move with it. GeometryChanged follows once all locations
    // are final, so it does not mix old and new ones.
    for (LPane* sub : mSubPanes)
        sub->ShiftPortLocation(-inLeftDelta, -inTopDelta);
    GeometryChanged();
    if (refreshAll)
        Refresh();
}

Boolean LView::ScrollPinnedImageBy(SInt32 inLeftDelta, SInt32 inTopDelta, Boolean inRefresh)
{
    const SPoint32 pos = GetScrollPosition();
    // Each axis is limited by itself, so a diagonal scroll goes on along one axis when the other
    // has reached its end. False means that neither moved.
    const SInt32 dh = PinnedDelta(pos.h, inLeftDelta, mImageSize.width, mFrameSize.width);
    const SInt32 dv = PinnedDelta(pos.v, inTopDelta, mImageSize.height, mFrameSize.height);
    if (dh == 0 && dv == 0)
        return false;
    ScrollImageBy(dh, dv, inRefresh);
    return true;
}

void LView::ReconcileFrameAndImage(Boolean inRefresh)
{
    if (!mReconcileOverhang)
        return;
    const SPoint32 pos = GetScrollPosition();
    auto pinned = [](SInt32 inPos, SInt32 inImage, SInt16 inFrame) {
        // Only a position past the end is corrected: when the image shrinks to 250 in a frame of
        // 200, a position of 300 becomes 50. When nothing has to change, ScrollImageTo ends
        // without a move or redraw.
        const int64_t high = std::max<int64_t>(0, int64_t(inImage) - inFrame);
        return inPos > high ? SInt32(high) : inPos;
    };
    ScrollImageTo(pinned(pos.h, mImageSize.width, mFrameSize.width), pinned(pos.v, mImageSize.height, mFrameSize.height),
        inRefresh);
}

void LView::ImageToLocalPoint(const SPoint32& inImagePoint, Point& outLocalPoint) const
{
    // Local points have 16 bits, so far image points are pinned to the limit and LocalToImagePoint
    // cannot bring those back.
    outLocalPoint.h = PinToQD(int64_t(inImagePoint.h) + mImageLocation.h + mPortOrigin.h);
    outLocalPoint.v = PinToQD(int64_t(inImagePoint.v) + mImageLocation.v + mPortOrigin.v);
}

void LView::LocalToImagePoint(const Point& inLocalPoint, SPoint32& outImagePoint) const
{
    outImagePoint.h = ClampToSInt32(int64_t(inLocalPoint.h) - mPortOrigin.h - mImageLocation.h);
    outImagePoint.v = ClampToSInt32(int64_t(inLocalPoint.v) - mPortOrigin.v - mImageLocation.v);
}


Boolean LView::ImagePointIsInFrame(SInt32 inHoriz, SInt32 inVert) const
{
    return Contains(ClampToSInt32(int64_t(mImageLocation.h) + inHoriz), ClampToSInt32(int64_t(mImageLocation.v) + inVert));
}

Boolean LView::ImageRectIntersectsFrame(SInt32 inLeft, SInt32 inTop, SInt32 inRight, SInt32 inBottom) const
{
    const SPoint32 pos = GetScrollPosition();
    // Edges are half open: a rectangle that only touches the frame does not intersect it, and
    // neither does an empty one.
    return inLeft < int64_t(pos.h) + mFrameSize.width && inRight > pos.h && inTop < int64_t(pos.v) + mFrameSize.height
        && inBottom > pos.v && inLeft < inRight && inTop < inBottom;
}

Boolean LView::CalcLocalFrameRect(Rect& outRect) const
{
    const int64_t left = int64_t(mFrameLocation.h) + mPortOrigin.h;
    const int64_t top = int64_t(mFrameLocation.v) + mPortOrigin.v;
    outRect = Rect { PinToQD(top), PinToQD(left), PinToQD(top + mFrameSize.height), PinToQD(left + mFrameSize.width) };
    // The rectangle is filled in either way; false says that it had to be pinned and is not the
    // true frame.
    return left >= INT16_MIN && top >= INT16_MIN && left + mFrameSize.width <= INT16_MAX
        && top + mFrameSize.height <= INT16_MAX;
}

void LView::CalcRevealedPortRect(Rect& outRect) const
{
    outRect = mRevealedRect;
}

void LView::ShiftPortLocation(SInt32 inHorizDelta, SInt32 inVertDelta)
{
    LPane::ShiftPortLocation(inHorizDelta, inVertDelta);
    // The image moves by the same amount as the frame, which keeps the scroll position unchanged
    // while an enclosing view scrolls.
    mImageLocation.h += inHorizDelta;
    mImageLocation.v += inVertDelta;
    for (LPane* sub : mSubPanes)
        sub->ShiftPortLocation(inHorizDelta, inVertDelta);
}

void LView::GeometryChanged()
{
    // The base version is named because this class's override only hands out the stored rectangle.
    // It is brought up to date before the subpanes work out theirs.
    LPane::CalcRevealedPortRect(mRevealedRect);
    CalcPortOrigin();
    for (LPane* sub : mSubPanes)
        sub->GeometryChanged();
}

void LView::CalcPortOrigin()
{
    mPortOrigin.h = OriginFor(mFrameLocation.h, mImageLocation.h, mFrameSize.width);
    mPortOrigin.v = OriginFor(mFrameLocation.v, mImageLocation.v, mFrameSize.height);
}

Boolean LView::FocusDraw(LPane*)
{
    GrafPtr port = GetMacPort();
    if (!port)
        return false;
    SetPort(port);
    // SetOrigin comes before ClipRect, which reads its rectangle in the port's current local
    // coordinates; the revealed rectangle is in port coordinates and is shifted to match.
    SetOrigin(SInt16(mPortOrigin.h), SInt16(mPortOrigin.v));
    Rect clip = mRevealedRect;
    OffsetRect(&clip, SInt16(mPortOrigin.h), SInt16(mPortOrigin.v));
    ClipRect(&clip);
    return !EmptyRect(&mRevealedRect);
}

void LView::Draw(RgnHandle inSuperDrawRgn)
{
    if (!IsVisible() || EmptyRect(&mRevealedRect))
        return;
    if (inSuperDrawRgn && !RectInRgn(&mRevealedRect, inSuperDrawRgn))
        return;
    if (FocusDraw()) {
        ClipToPortRegion(inSuperDrawRgn); // only what the region asks for
        Rect frame;
        CalcLocalFrameRect(frame);
        // An attachment can stop DrawSelf by refusing the message, but the subpanes below are
        // drawn all the same.
        if (ExecuteAttachments(msg_DrawOrPrint, &frame))
            DrawSelf();
    }
    for (LPane* sub : mSubPanes)
        sub->Draw(inSuperDrawRgn);
}

void LView::AdjustMouse(Point inPortPt, const EventRecord& inMacEvent, RgnHandle outMouseRgn)
{
    if (LPane* hit = FindSubPaneHitBy(inPortPt.h, inPortPt.v))
        hit->AdjustMouse(inPortPt, inMacEvent, outMouseRgn);
    else
        LPane::AdjustMouse(inPortPt, inMacEvent, outMouseRgn);
}

void LView::SuperPrintPanel(const PanelSpec& inSuperPanel, RgnHandle inSuperPrintRgn)
{
    PrintPanel(inSuperPanel, inSuperPrintRgn);
    for (LPane* sub : mSubPanes)
        sub->SuperPrintPanel(inSuperPanel, inSuperPrintRgn);
}

void LView::ResizeFrameBy(SInt16 inWidthDelta, SInt16 inHeightDelta, Boolean inRefresh)
{
    // The change is measured from the actual sizes, not from the deltas asked for, so the subpanes
    // follow what the base class really did.
    const SDimension16 before = mFrameSize;
    LPane::ResizeFrameBy(inWidthDelta, inHeightDelta, inRefresh);
    const SInt32 dw = mFrameSize.width - before.width;
    const SInt32 dh = mFrameSize.height - before.height;
    if (dw == 0 && dh == 0)
        return;
    // Walks a copy, so a subpane that changes the list while adapting does not break the loop.
    for (LPane* sub : std::vector<LPane*>(mSubPanes))
        sub->AdaptToSuperFrameSize(dw, dh, inRefresh);
    ReconcileFrameAndImage(inRefresh);
}

void LView::SuperShow()
{
    const bool wasVisible = IsVisible();
    LPane::SuperShow();
    // Showing works from the top down, and only when this view has just become visible; under a
    // hidden superview the subpanes are not told.
    if (!wasVisible && IsVisible())
        for (LPane* sub : mSubPanes)
            sub->SuperShow();
}

void LView::SuperHide()
{
    if (!IsVisible())
        return;
    // Hiding goes the other way: the subpanes are hidden while this view still counts as visible.
    // Disabling and deactivating keep the same order.
    for (LPane* sub : mSubPanes)
        sub->SuperHide();
    LPane::SuperHide();
}

void LView::SuperEnable()
{
    const bool wasEnabled = IsEnabled();
    LPane::SuperEnable();
    // Passed on only when the view's state really changed, so a view that is off by itself keeps
    // its subpanes off.
    if (!wasEnabled && IsEnabled())
        for (LPane* sub : mSubPanes)
            sub->SuperEnable();
}

void LView::SuperDisable()
{
    if (!IsEnabled())
        return;
    for (LPane* sub : mSubPanes)
        sub->SuperDisable();
    LPane::SuperDisable();
}

void LView::SuperActivate()
{
    const bool wasActive = IsActive();
    LPane::SuperActivate();
    // The subpanes follow only after this view itself has become active.
    if (!wasActive && IsActive())
        for (LPane* sub : mSubPanes)
            sub->SuperActivate();
}

void LView::SuperDeactivate()
{
    if (!IsActive())
        return;
    for (LPane* sub : mSubPanes)
        sub->SuperDeactivate();
    LPane::SuperDeactivate();
}

void LView::InvalPortRect(const Rect& inPortRect)
{
    // Only a view without a superview keeps a pending region; the others leave the request to the
    // base class.
    if (mSuperView) {
        LPane::InvalPortRect(inPortRect);
        return;
    }
    if (!mPendingUpdate)
        mPendingUpdate = NewRgn();
    RgnHandle area = NewRgn();
    RectRgn(area, &inPortRect);
    UnionRgn(mPendingUpdate, area, mPendingUpdate);
    DisposeRgn(area);
}

void LView::ValidPortRect(const Rect& inPortRect)
{
    if (mSuperView) {
        LPane::ValidPortRect(inPortRect);
        return;
    }
    // With no region yet, nothing is waiting to be drawn and there is nothing to subtract.
    if (!mPendingUpdate)
        return;
    RgnHandle area = NewRgn();
    RectRgn(area, &inPortRect);
    DiffRgn(mPendingUpdate, area, mPendingUpdate);
    DisposeRgn(area);
}

void LView::UpdatePort()
{
    if (!mPendingUpdate || EmptyRgn(mPendingUpdate))
        return;
    RgnHandle area = NewRgn();
    // The region is copied and emptied before drawing, so areas invalidated during Draw stay
    // pending for the next call and are not wiped out afterwards.
    CopyRgn(mPendingUpdate, area);
    SetEmptyRgn(mPendingUpdate);
    Draw(area);
    DisposeRgn(area);
}

void LView::GetPendingUpdate(RgnHandle outRgn) const
{
    if (mPendingUpdate)
        CopyRgn(mPendingUpdate, outRgn);
    else
        SetEmptyRgn(outRgn);
}

void LView::Click(SMouseDownEvent& ioMouseDown)
{
    // The call repeats in each nested view until no subpane is under the point; that view then
    // takes the click itself.
    if (LPane* hit = FindSubPaneHitBy(ioMouseDown.wherePort.h, ioMouseDown.wherePort.v))
        hit->Click(ioMouseDown);
    else
        LPane::Click(ioMouseDown);
}

void LView::ExpandSubPane(LPane* inSub, Boolean inExpandHoriz, Boolean inExpandVert)
{
    if (!inSub || inSub->GetSuperView() != this)
        return;
    const SPoint32 at = inSub->GetFrameLocation();
    const SDimension16 size = inSub->GetFrameSize();
    // An axis that is not expanded gets a move of 0 and keeps its size. Both steps skip their own
    // redraw, since the single Refresh at the end covers them.
    inSub->MoveBy(inExpandHoriz ? mFrameLocation.h - at.h : 0, inExpandVert ? mFrameLocation.v - at.v : 0, false);
    inSub->ResizeFrameTo(inExpandHoriz ? mFrameSize.width : size.width, inExpandVert ? mFrameSize.height : size.height,
        false);
    Refresh();
}
