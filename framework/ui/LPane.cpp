/*
 * Implements the basic pane: its place, its states, and how it is drawn, printed and clicked. The
 * frame location is kept in port coordinates; subtracting the superview's image location gives the
 * place in its image, and adding the superview's port origin gives the local coordinates used for
 * drawing. Visible, enabled and active are three-way states that combine the pane's own setting
 * with its superview's. Drawing, printing and clicks pass their checks first, then the
 * attachments, which can stop the matching Self method. Click counting and mouse tracking use
 * static fields shared by the panes.
 */
#include "framework/ui/LPane.h"
#include "toolbox/ui/Cursors.h"

#include "framework/core/LStream.h"
#include "framework/ui/LView.h"
#include "framework/ui/SMouseDownEvent.h"
#include "framework/ui/UPrinting.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/ui/Windows.h"

#include <cstdlib>

LView* LPane::sDefaultView = nullptr;
LPane* LPane::sLastPaneClicked = nullptr;
LPane* LPane::sLastPaneMoused = nullptr;
UInt32 LPane::sWhenLastClicked = 0;
Point LPane::sWhereLastClicked = { 0, 0 };
SInt16 LPane::sClickCount = 0;

// How far (in pixels, each way) the clicks of a double click may lie apart.
constexpr int kClickSlop = 4;

namespace {

// [left, right) x [top, bottom) in 64 bits, so 32-bit frames never overflow.
struct WideRect {
    int64_t left, top, right, bottom;
    bool IsEmpty() const { return left >= right || top >= bottom; }
    Rect Pinned() const
    {
        // Clipping can leave edges crossed, such as left 50 and right 40; these become a plain
        // empty rectangle.
        if (IsEmpty())
            return Rect { 0, 0, 0, 0 };
        return Rect { PinToQD(top), PinToQD(left), PinToQD(bottom), PinToQD(right) };
    }
};

WideRect FrameOf(const SPoint32& inLocation, const SDimension16& inSize)
{
    return { inLocation.h, inLocation.v, int64_t(inLocation.h) + inSize.width, int64_t(inLocation.v) + inSize.height };
}

} // namespace

LPane::LPane(const SPaneInfo& inInfo)
{
    InitPane(inInfo);
}

LPane::LPane(LStream* inStream)
{
    SPaneInfo info;
    *inStream >> info.paneID >> info.width >> info.height >> info.visible >> info.enabled >> info.bindings.left
        >> info.bindings.top >> info.bindings.right >> info.bindings.bottom >> info.left >> info.top >> info.userCon;
    // The stream names no superview: the pane goes into the current sDefaultView, or stands alone
    // when that is null.
    info.superView = sDefaultView;
    InitPane(info);
}

void LPane::InitPane(const SPaneInfo& inInfo)
{
    mPaneID = inInfo.paneID;
    mFrameSize = { std::max<SInt16>(inInfo.width, 0), std::max<SInt16>(inInfo.height, 0) };
    mFrameBinding = inInfo.bindings;
    mUserCon = inInfo.userCon;
    mVisible = inInfo.visible ? ETriState::On : ETriState::Off;
    mEnabled = inInfo.enabled ? ETriState::On : ETriState::Off;
    mFrameLocation = { inInfo.left, inInfo.top };
    if (inInfo.superView) {
        const SPoint32 image = inInfo.superView->GetImageLocation();
        // The given place is relative to the superview's image: with the image at -100 and left at
        // 20, the pane lies at -80 in the port.
        mFrameLocation = { SInt32(int64_t(image.h) + inInfo.left), SInt32(int64_t(image.v) + inInfo.top) };
        // Comes last, so the superview receives a pane whose frame and states are set.
        inInfo.superView->AddSubPane(this);
    }
}

LPane::~LPane()
{
    // The static pointers outlive the pane, and MouseIsOver would call through a stale one.
    if (sLastPaneClicked == this)
        sLastPaneClicked = nullptr;
    if (sLastPaneMoused == this)
        sLastPaneMoused = nullptr;
    if (mSuperView)
        mSuperView->RemoveSubPane(this);
}

LPane* LPane::FindPaneByID(PaneIDT inPaneID)
{
    // An undefined ID finds nothing, even in a pane whose own ID is undefined.
    return inPaneID != PaneIDT_Undefined && inPaneID == mPaneID ? this : nullptr;
}

void LPane::PutInside(LView* inView)
{
    if (inView == mSuperView)
        return;
    // The place within the image is kept across the move: a pane at 130 in an image at 100 is at
    // 30, so in an image at 200 it shifts by 100 to 230. A pane without a superview has its
    // location taken as the image place.
    SPoint32 inImage = mFrameLocation;
    if (mSuperView) {
        const SPoint32 oldImage = mSuperView->GetImageLocation();
        inImage = { SInt32(int64_t(mFrameLocation.h) - oldImage.h), SInt32(int64_t(mFrameLocation.v) - oldImage.v) };
        // Must come before the removal, because the request to redraw travels through the old
        // superview.
        Refresh();
        mSuperView->RemoveSubPane(this);
    }
    if (inView) {
        const SPoint32 newImage = inView->GetImageLocation();
        ShiftPortLocation(SInt32(int64_t(newImage.h) + inImage.h - mFrameLocation.h),
            SInt32(int64_t(newImage.v) + inImage.v - mFrameLocation.v));
        inView->AddSubPane(this);
        Refresh();
    } else {
        GeometryChanged();
    }
}

GrafPtr LPane::GetMacPort() const
{
    // The port is taken from the outermost pane, whichever pane is asked.
    const LPane* pane = this;
    while (pane->mSuperView)
        pane = pane->mSuperView;
    return pane->mMacPort;
}

Boolean LPane::CalcPortFrameRect(Rect& outRect) const
{
    const WideRect frame = FrameOf(mFrameLocation, mFrameSize);
    outRect = Rect { PinToQD(frame.top), PinToQD(frame.left), PinToQD(frame.bottom), PinToQD(frame.right) };
    // False means that the frame does not fit 16-bit coordinates and outRect holds pinned edges.
    return frame.left >= INT16_MIN && frame.top >= INT16_MIN && frame.right <= INT16_MAX && frame.bottom <= INT16_MAX;
}

Boolean LPane::CalcLocalFrameRect(Rect& outRect) const
{
    const SPoint32 origin = mSuperView ? mSuperView->GetPortOrigin() : SPoint32 {};
    const WideRect local = FrameOf(
        { SInt32(int64_t(mFrameLocation.h) + origin.h), SInt32(int64_t(mFrameLocation.v) + origin.v) }, mFrameSize);
    outRect = Rect { PinToQD(local.top), PinToQD(local.left), PinToQD(local.bottom), PinToQD(local.right) };
    return local.left >= INT16_MIN && local.top >= INT16_MIN && local.right <= INT16_MAX && local.bottom <= INT16_MAX;
}

void LPane::CalcRevealedPortRect(Rect& outRect) const
{
    WideRect frame = FrameOf(mFrameLocation, mFrameSize);
    // Cut to what the superview itself reveals, so clipping by outer views carries down; without a
    // superview the whole frame counts.
    if (mSuperView) {
        const Rect& super = mSuperView->GetRevealedRect();
        frame.left = std::max<int64_t>(frame.left, super.left);
        frame.top = std::max<int64_t>(frame.top, super.top);
        frame.right = std::min<int64_t>(frame.right, super.right);
        frame.bottom = std::min<int64_t>(frame.bottom, super.bottom);
    }
    outRect = frame.Pinned();
}

void LPane::ResizeFrameBy(SInt16 inWidthDelta, SInt16 inHeightDelta, Boolean inRefresh)
{
    if (inWidthDelta == 0 && inHeightDelta == 0)
        return;
    // Refreshed before and after the change, so both the area given up and the area gained are
    // redrawn.
    if (inRefresh)
        Refresh();
    // The sum is formed as int and then limited: 32000 + 1000 gives 32767, and shrinking stops at
    // 0.
    mFrameSize.width = SInt16(std::clamp(mFrameSize.width + inWidthDelta, 0, int(INT16_MAX)));
    mFrameSize.height = SInt16(std::clamp(mFrameSize.height + inHeightDelta, 0, int(INT16_MAX)));
    GeometryChanged();
    if (inRefresh)
        Refresh();
}

void LPane::ResizeFrameTo(SInt16 inWidth, SInt16 inHeight, Boolean inRefresh)
{
    ResizeFrameBy(SInt16(inWidth - mFrameSize.width), SInt16(inHeight - mFrameSize.height), inRefresh);
}

void LPane::MoveBy(SInt32 inHorizDelta, SInt32 inVertDelta, Boolean inRefresh)
{
    if (inHorizDelta == 0 && inVertDelta == 0)
        return;
    if (inRefresh)
        Refresh();
    ShiftPortLocation(inHorizDelta, inVertDelta);
    GeometryChanged();
    if (inRefresh)
        Refresh();
}

void LPane::PlaceInSuperImageAt(SInt32 inHoriz, SInt32 inVert, Boolean inRefresh)
{
    const SPoint32 image = mSuperView ? mSuperView->GetImageLocation() : SPoint32 {};
    MoveBy(SInt32(int64_t(image.h) + inHoriz - mFrameLocation.h), SInt32(int64_t(image.v) + inVert - mFrameLocation.v),
        inRefresh);
}

void LPane::ShiftPortLocation(SInt32 inHorizDelta, SInt32 inVertDelta)
{
    mFrameLocation.h += inHorizDelta;
    mFrameLocation.v += inVertDelta;
}

void LPane::AdaptToSuperFrameSize(SInt32 inWidthDelta, SInt32 inHeightDelta, Boolean inRefresh)
{
    // With the superview 50 wider, a pane bound left and right grows by 50, and one bound on the
    // right alone moves by 50. One without a right binding keeps its place and width.
    SInt32 grow[2] = { 0, 0 };
    SInt32 move[2] = { 0, 0 };
    // Both edges bound: the pane stretches; only the far edge: it moves along.
    if (mFrameBinding.right)
        (mFrameBinding.left ? grow[0] : move[0]) = inWidthDelta;
    if (mFrameBinding.bottom)
        (mFrameBinding.top ? grow[1] : move[1]) = inHeightDelta;
    MoveBy(move[0], move[1], inRefresh);
    ResizeFrameBy(PinToQD(grow[0]), PinToQD(grow[1]), inRefresh);
}

Boolean LPane::Contains(SInt32 inHoriz, SInt32 inVert) const
{
    const WideRect frame = FrameOf(mFrameLocation, mFrameSize);
    // The right and bottom edges are outside: a pane at 10 with width 5 contains 10 to 14, so
    // neighbours that touch do not share a point.
    return inHoriz >= frame.left && inHoriz < frame.right && inVert >= frame.top && inVert < frame.bottom;
}

// Off means the pane itself does not want the state, Latent that it does but its superview is not
// On, and On that both hold.
ETriState LPane::StateUnder(Boolean inWanted, ETriState inSuperState)
{
    if (!inWanted)
        return ETriState::Off;
    return inSuperState == ETriState::On ? ETriState::On : ETriState::Latent;
}

void LPane::Show()
{
    if (mVisible != ETriState::Off)
        return;
    // SuperShow acts on Latent panes alone, so this step must come first. Under a hidden superview
    // the pane stays Latent and waits for the superview to show.
    mVisible = ETriState::Latent;
    if (!mSuperView || mSuperView->IsVisible())
        SuperShow();
}

void LPane::Hide()
{
    if (mVisible == ETriState::On) {
        // Nothing may draw here again (a window that does not erase on update would keep the
        // pixels), so what the pane covered on screen is erased now; what lies beneath is
        // refreshed. A printout's page keeps what it has.
        if (mSuperView && GetWindowFromPort(CGrafPtr(GetMacPort())) && FocusExposed()) {
            Rect frame;
            CalcLocalFrameRect(frame);
            EraseRect(&frame);
        }
        // Follows the erasing, since FocusExposed refuses a pane that is not visible.
        SuperHide();
    }
    // Off rather than Latent, so a later SuperShow from the superview does not bring the pane
    // back.
    mVisible = ETriState::Off;
}

void LPane::SuperShow()
{
    if (mVisible != ETriState::Latent)
        return;
    mVisible = ETriState::On;
    ShowSelf();
    // Needs the state set above, as Refresh ignores an invisible pane.
    Refresh();
}

void LPane::SuperHide()
{
    if (mVisible != ETriState::On)
        return;
    // Asked for while the pane still counts as visible; after the state change Refresh would do
    // nothing.
    Refresh();
    mVisible = ETriState::Latent;
    HideSelf();
}

void LPane::Enable()
{
    if (mEnabled != ETriState::Off)
        return;
    mEnabled = ETriState::Latent;
    if (!mSuperView || mSuperView->IsEnabled())
        SuperEnable();
}

void LPane::Disable()
{
    // Going through SuperDisable first runs DisableSelf for a pane that was On; one that was
    // Latent gets no second call.
    if (mEnabled == ETriState::On)
        SuperDisable();
    mEnabled = ETriState::Off;
}

void LPane::SuperEnable()
{
    if (mEnabled != ETriState::Latent)
        return;
    mEnabled = ETriState::On;
    EnableSelf();
}

void LPane::SuperDisable()
{
    if (mEnabled != ETriState::On)
        return;
    mEnabled = ETriState::Latent;
    DisableSelf();
}

void LPane::Activate()
{
    if (mActive == ETriState::On)
        return;
    mActive = ETriState::Latent;
    // Under an inactive superview the pane stays Latent, and SuperActivate completes the change
    // later.
    if (!mSuperView || mSuperView->IsActive())
        SuperActivate();
}

void LPane::Deactivate()
{
    if (mActive == ETriState::On)
        SuperDeactivate();
    mActive = ETriState::Off;
}

void LPane::SuperActivate()
{
    if (mActive != ETriState::Latent)
        return;
    mActive = ETriState::On;
    ActivateSelf();
}

void LPane::SuperDeactivate()
{
    if (mActive != ETriState::On)
        return;
    mActive = ETriState::Latent;
    DeactivateSelf();
}

Boolean LPane::FocusDraw(LPane*)
{
    // The request climbs to the outermost pane, which sets the port, the origin and the clip to
    // its own frame. False means there is no port or nothing to draw in, and callers must not draw
    // then.
    if (mSuperView)
        return mSuperView->FocusDraw(this);
    if (!mMacPort)
        return false;
    SetPort(mMacPort);
    SetOrigin(0, 0);
    Rect frame;
    CalcPortFrameRect(frame);
    ClipRect(&frame);
    return !EmptyRect(&frame);
}

void LPane::AdjustMouse(Point inPortPt, const EventRecord& inMacEvent, RgnHandle outMouseRgn)
{
    if (ExecuteAttachments(msg_AdjustCursor, const_cast<EventRecord*>(&inMacEvent)))
        AdjustMouseSelf(inPortPt, inMacEvent, outMouseRgn);
}

void LPane::AdjustMouseSelf(Point, const EventRecord&, RgnHandle)
{
    SetThemeCursor(kThemeArrowCursor);
}

Boolean LPane::FocusExposed()
{
    if (!IsVisible())
        return false;
    Rect revealed;
    CalcRevealedPortRect(revealed);
    return !EmptyRect(&revealed) && FocusDraw();
}

void LPane::Draw(RgnHandle inSuperDrawRgn)
{
    if (!IsVisible())
        return;
    Rect revealed;
    CalcRevealedPortRect(revealed);
    // A null region sets no limit; otherwise a pane outside the region is skipped before the port
    // is touched.
    if (EmptyRect(&revealed) || (inSuperDrawRgn && !RectInRgn(&revealed, inSuperDrawRgn)))
        return;
    if (!FocusDraw())
        return;
    Rect frame;
    CalcLocalFrameRect(frame);
    // Attachments get the frame in local coordinates and can replace DrawSelf by returning false.
    if (ExecuteAttachments(msg_DrawOrPrint, &frame))
        DrawSelf();
}

void LPane::CountPanels(UInt32& outHorizPanels, UInt32& outVertPanels)
{
    outHorizPanels = 1;
    outVertPanels = 1;
}

Boolean LPane::ScrollToPanel(const PanelSpec& inPanel)
{
    // A plain pane has a single panel, so just 1, 1 can be reached.
    return inPanel.horizIndex == 1 && inPanel.vertIndex == 1;
}

void LPane::PrintPanel(const PanelSpec& inPanel, RgnHandle inSuperPrintRgn)
{
    if (!IsVisible())
        return;
    Rect revealed;
    CalcRevealedPortRect(revealed);
    if (EmptyRect(&revealed) || (inSuperPrintRgn && !RectInRgn(&revealed, inSuperPrintRgn)))
        return;
    if (!FocusDraw())
        return;
    // Must follow FocusDraw, since it narrows the clip that focusing has set.
    ClipToPortRegion(inSuperPrintRgn);
    Rect frame;
    CalcLocalFrameRect(frame);
    if (ExecuteAttachments(msg_DrawOrPrint, &frame))
        PrintPanelSelf(inPanel);
}

void LPane::SuperPrintPanel(const PanelSpec& inSuperPanel, RgnHandle inSuperPrintRgn)
{
    PrintPanel(inSuperPanel, inSuperPrintRgn);
}

void LPane::ClipToPortRegion(RgnHandle inPortRgn) const
{
    if (!inPortRgn)
        return;
    const SPoint32 origin = GetLocalOrigin();
    RgnHandle clip = NewRgn();
    RgnHandle area = NewRgn();
    GetClip(clip);
    // The shift to local coordinates is done on a copy, so the caller's region stays in port
    // coordinates. Intersecting with the present clip can shrink it but not widen it.
    CopyRgn(inPortRgn, area);
    OffsetRgn(area, SInt16(origin.h), SInt16(origin.v));
    SectRgn(clip, area, clip);
    SetClip(clip);
    DisposeRgn(area);
    DisposeRgn(clip);
}

void LPane::Refresh()
{
    if (!IsVisible())
        return;
    Rect revealed;
    CalcRevealedPortRect(revealed);
    if (!EmptyRect(&revealed))
        InvalPortRect(revealed);
}

void LPane::DontRefresh()
{
    Rect revealed;
    CalcRevealedPortRect(revealed);
    if (!EmptyRect(&revealed))
        ValidPortRect(revealed);
}

void LPane::InvalPortRect(const Rect& inPortRect)
{
    // Passed up from superview to superview; a pane without one drops the request here.
    if (mSuperView)
        mSuperView->InvalPortRect(inPortRect);
}

void LPane::ValidPortRect(const Rect& inPortRect)
{
    if (mSuperView)
        mSuperView->ValidPortRect(inPortRect);
}

void LPane::FinishCreate()
{
    if (ExecuteAttachments(msg_FinishCreate, this))
        FinishCreateSelf();
}

SPoint32 LPane::GetLocalOrigin() const
{
    return mSuperView ? mSuperView->GetPortOrigin() : SPoint32 {};
}

void LPane::PortToLocalPoint(Point& ioPoint) const
{
    const SPoint32 origin = GetLocalOrigin();
    // With an origin of 40, port 10 becomes local 50, and LocalToPortPoint takes it back. Results
    // outside the 16-bit range are pinned, and those do not convert back.
    ioPoint.h = PinToQD(int64_t(ioPoint.h) + origin.h);
    ioPoint.v = PinToQD(int64_t(ioPoint.v) + origin.v);
}

void LPane::LocalToPortPoint(Point& ioPoint) const
{
    const SPoint32 origin = GetLocalOrigin();
    ioPoint.h = PinToQD(int64_t(ioPoint.h) - origin.h);
    ioPoint.v = PinToQD(int64_t(ioPoint.v) - origin.v);
}

void LPane::Click(SMouseDownEvent& ioMouseDown)
{
    if (!IsEnabled())
        return;
    ioMouseDown.whereLocal = ioMouseDown.wherePort;
    PortToLocalPoint(ioMouseDown.whereLocal);
    // Counted before the attachments and ClickSelf run, so both see the count that includes this
    // click. A disabled pane returns earlier and leaves the count alone.
    CountClick(ioMouseDown);
    if (ExecuteAttachments(msg_Click, &ioMouseDown))
        ClickSelf(ioMouseDown);
}

void LPane::CountClick(const SMouseDownEvent& inMouseDown)
{
    const UInt32 when = inMouseDown.macEvent.when;
    const Point where = inMouseDown.macEvent.where;
    // The unsigned difference stays right when the tick counter wraps. With a slop of 4, a click
    // at (104, 97) after one at (100, 100) still counts as near, and one at (105, 100) does not.
    const bool again = sLastPaneClicked == this && when - sWhenLastClicked <= GetDblTime()
        && std::abs(where.h - sWhereLastClicked.h) <= kClickSlop && std::abs(where.v - sWhereLastClicked.v) <= kClickSlop;
    // Quick clicks count on as 1, 2, 3; at INT16_MAX the count starts again at 1 instead of
    // overflowing.
    sClickCount = again && sClickCount < INT16_MAX ? SInt16(sClickCount + 1) : SInt16(1);
    sLastPaneClicked = this;
    sWhenLastClicked = when;
    sWhereLastClicked = where;
}

void LPane::MouseIsOver(LPane* inPane, Point inPortPoint, const EventRecord& inMacEvent)
{
    // A null pane means that the mouse is over none; staying there sends no calls.
    if (inPane == sLastPaneMoused) {
        if (inPane)
            inPane->MouseWithin(inPortPoint, inMacEvent);
        return;
    }
    if (LPane* left = sLastPaneMoused) {
        // Cleared before the call, so a nested MouseIsOver from MouseLeave does not send the old
        // pane a second leave.
        sLastPaneMoused = nullptr;
        left->MouseLeave();
    }
    // Set before MouseEnter, so if the pane is deleted during that call its destructor clears the
    // pointer.
    sLastPaneMoused = inPane;
    if (inPane)
        inPane->MouseEnter(inPortPoint, inMacEvent);
}
