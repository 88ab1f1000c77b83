/*
 * Ties the outermost view to a toolbox window. Construction turns the window info into pane and
 * view info, creates the toolbox window, stores the object in its reference constant and installs
 * an update handler. Panes work in port coordinates, with the content's top-left at (0, 0), while
 * the toolbox reports bounds and update regions globally, so the content bounds convert between
 * the two. Refreshes collect in the toolbox update region until UpdatePort draws them. Size
 * changes meet in ResizeFrameBy, which keeps toolbox content, frame and image equal.
 */
#include "framework/ui/LWindow.h"

#include "framework/core/LException.h"
#include "framework/core/LStream.h"
#include "framework/ui/SMouseDownEvent.h"
#include "framework/ui/UReanimator.h"
#include "toolbox/quickdraw/QuickDraw.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

// Marks the toolbox windows whose reference constant is an LWindow.
constexpr SInt16 kFrameworkWindowKind = 8;

// Bounds turned inside out give a size of 0, not a negative one: left 300 and right 100 make width
// 0. The pane keeps only the size, as its place is always port (0, 0).
SPaneInfo PaneInfoOf(const SWindowInfo& inInfo)
{
    SPaneInfo info;
    info.paneID = inInfo.paneID;
    info.width = SInt16(std::max(0, inInfo.bounds.right - inInfo.bounds.left));
    info.height = SInt16(std::max(0, inInfo.bounds.bottom - inInfo.bounds.top));
    info.visible = false; // until Show
    info.enabled = true;
    info.userCon = inInfo.userCon;
    return info;
}

SViewInfo ViewInfoOf(const SWindowInfo& inInfo)
{
    SViewInfo info;
    info.imageSize = { std::max(0, inInfo.bounds.right - inInfo.bounds.left),
        std::max(0, inInfo.bounds.bottom - inInfo.bounds.top) };
    return info;
}

// The reads follow the layout's field order exactly, with the title last. Any change here must be
// matched in the layout data.
SWindowInfo ReadWindowInfo(LStream* inStream)
{
    SWindowInfo info;
    SInt16 windowClass = 0;
    SInt16 left = 0, top = 0, width = 0, height = 0;
    *inStream >> info.paneID >> windowClass >> info.attributes >> left >> top >> width >> height
        >> info.minimumSize.width >> info.minimumSize.height >> info.maximumSize.width >> info.maximumSize.height
        >> info.standardSize.width >> info.standardSize.height >> info.userCon;
    inStream->ReadPString(info.title);
    // Checked before the class is cast and the bounds are built, so a layout without a usable
    // class or size never reaches the toolbox.
    if (windowClass <= 0 || width <= 0 || height <= 0)
        Throw_(readErr);
    info.windowClass = WindowClass(windowClass);
    // The far edges are added as int and capped at 32767: top 32000 with height 1000 gives bottom
    // 32767, a content 767 high.
    info.bounds = Rect { top, left, SInt16(std::min(int(INT16_MAX), top + height)),
        SInt16(std::min(int(INT16_MAX), left + width)) };
    return info;
}

// Classes not named here, document windows among them, count as regular.
UInt32 LayerOf(WindowClass inClass)
{
    switch (inClass) {
    case kAlertWindowClass:
    case kMovableAlertWindowClass:
    case kModalWindowClass:
    case kMovableModalWindowClass:
        return windAttr_Modal;
    case kFloatingWindowClass:
    case kUtilityWindowClass:
        return windAttr_Floating;
    default:
        return windAttr_Regular;
    }
}

} // namespace

LWindow::LWindow(const SWindowInfo& inInfo, LCommander* inSuperCommander)
    : LView(PaneInfoOf(inInfo), ViewInfoOf(inInfo))
    , LCommander(inSuperCommander)
{
    MakeMacWindow(inInfo);
}

LWindow::LWindow(LStream* inStream)
    : LWindow(ReadWindowInfo(inStream), GetDefaultCommander())
{
}

void LWindow::MakeMacWindow(const SWindowInfo& inInfo)
{
    mWindowClass = inInfo.windowClass;
    // Layer bits in the layout are ignored. A document window asking for 0x88000000 (modal, close
    // box) ends with 0x28000000 (regular, close box).
    mAttributes = (inInfo.attributes & ~windAttr_Layers) | LayerOf(inInfo.windowClass);
    mMinimumSize = inInfo.minimumSize;
    mMaximumSize = inInfo.maximumSize;
    mStandardSize = inInfo.standardSize;

    // Close, zoom and grow boxes only where the window class has a title bar to hold them.
    const bool hasTitleBar = mWindowClass == kDocumentWindowClass || mWindowClass == kFloatingWindowClass
        || mWindowClass == kUtilityWindowClass || mWindowClass == kMovableModalWindowClass
        || mWindowClass == kMovableAlertWindowClass;
    if (!hasTitleBar)
        mAttributes &= ~(windAttr_CloseBox | windAttr_Zoomable | windAttr_Resizable);
    WindowAttributes macAttributes = kWindowNoAttributes;
    if (mWindowClass == kDocumentWindowClass || mWindowClass == kFloatingWindowClass
        || mWindowClass == kUtilityWindowClass) {
        if (HasAttribute(windAttr_CloseBox))
            macAttributes |= kWindowCloseBoxAttribute;
        if (HasAttribute(windAttr_Zoomable))
            macAttributes |= kWindowFullZoomAttribute;
        if (HasAttribute(windAttr_Resizable))
            macAttributes |= kWindowResizableAttribute;
    } else {
        // Movable modal and movable alert windows pass the title bar test but get no boxes from
        // the toolbox here. Clearing the bits keeps the attributes in step with that, and
        // cmd_Close is then disabled too.
        mAttributes &= ~(windAttr_CloseBox | windAttr_Zoomable | windAttr_Resizable);
    }
    ThrowIfOSStatus_(CreateNewWindow(mWindowClass, macAttributes, &inInfo.bounds, &mMacWindow));
    // FetchWindowObject casts this value straight back to LWindow*. With two base classes, a
    // pointer stored as another base type could come back as a wrong address.
    SetWRefCon(mMacWindow, static_cast<LWindow*>(this));
    SetWindowKind(mMacWindow, kFrameworkWindowKind);
    SetWTitle(mMacWindow, inInfo.title);
    SetMacPort(GetWindowPort(mMacWindow));
    static const EventTypeSpec kUpdate[] = {{kEventClassWindow, kEventWindowUpdate}};
    InstallEventHandler(GetWindowEventTarget(mMacWindow), UpdateRequested, 1, kUpdate, this, &mUpdateHandler);
}

LWindow::~LWindow()
{
    // The handler holds a bare pointer to this object, so it goes first; an update event during
    // the teardown must not reach a half-destroyed window.
    if (mUpdateHandler)
        RemoveEventHandler(mUpdateHandler);
    // Panes first: controls free what they made in the toolbox window.
    DeleteAllSubPanes();
    if (mMacWindow) {
        // From here on FetchWindowObject answers null for the toolbox window, even if disposing of
        // it leads to a lookup.
        SetWRefCon(mMacWindow, 0);
        DisposeWindow(mMacWindow);
    }
}

// Runs as a toolbox callback, so framework and memory exceptions are turned into a status here
// instead of unwinding through the toolbox.
OSStatus LWindow::UpdateRequested(EventHandlerCallRef, EventRef, void* inWindow)
{
    // A failure leaves the update to the event loop.
    try {
        static_cast<LWindow*>(inWindow)->UpdatePort();
    } catch (const LException&) {
        return eventNotHandledErr;
    } catch (const std::bad_alloc&) {
        return eventNotHandledErr;
    }
    return noErr;
}

// Windows are built hidden. Without windAttr_ShowNew the caller must call Show itself.
LWindow* LWindow::CreateWindow(ResIDT inLayoutID, LCommander* inSuperCommander)
{
    LWindow* window = UReanimator::CreateObject<LWindow>(inLayoutID, nullptr, inSuperCommander);
    if (window->HasAttribute(windAttr_ShowNew))
        window->Show();
    return window;
}

LWindow* LWindow::FetchWindowObject(WindowRef inWindow)
{
    // The kind is tested before the reference constant is cast, since other windows may keep
    // anything there.
    if (!inWindow || GetWindowKind(inWindow) != kFrameworkWindowKind)
        return nullptr;
    return static_cast<LWindow*>(GetWRefCon(inWindow));
}

void LWindow::UpdateDueWindows()
{
    // One region serves the whole loop, as each query replaces its contents. Only its emptiness
    // matters, so its global coordinates need no conversion. If it can't be made, nothing is drawn
    // and the updates stay due.
    RgnHandle due = NewRgn();
    if (!due)
        return;
    for (WindowRef window = GetWindowList(); window; window = GetNextWindow(window)) {
        LWindow* object = FetchWindowObject(window);
        if (!object || !IsWindowVisible(window))
            continue;
        GetWindowRegion(window, kWindowUpdateRgn, due);
        // The loop steps on from this window afterwards, so drawing must not dispose of it.
        if (!EmptyRgn(due))
            object->UpdatePort();
    }
    DisposeRgn(due);
}

void LWindow::GetDescriptor(Str255 outTitle) const
{
    GetWTitle(mMacWindow, outTitle);
}

void LWindow::SetDescriptor(ConstStr255Param inTitle)
{
    SetWTitle(mMacWindow, inTitle);
}

// Asked of the toolbox each time and not cached, so moving or dragging the window needs no change
// to the frame.
void LWindow::GetGlobalBounds(Rect& outBounds) const
{
    GetWindowBounds(mMacWindow, kWindowContentRgn, &outBounds);
}

void LWindow::DoSetBounds(const Rect& inBounds)
{
    Rect now;
    GetGlobalBounds(now);
    if (inBounds.left != now.left || inBounds.top != now.top)
        MoveWindow(mMacWindow, inBounds.left, inBounds.top, false);
    // Empty or inverted bounds become a content of 1 x 1.
    ResizeFrameTo(SInt16(std::max(1, inBounds.right - inBounds.left)),
        SInt16(std::max(1, inBounds.bottom - inBounds.top)), true);
}

void LWindow::DoSetPosition(Point inTopLeft)
{
    MoveWindow(mMacWindow, inTopLeft.h, inTopLeft.v, false);
}

void LWindow::GetMinMaxSize(Rect& outSizes) const
{
    outSizes = Rect { mMinimumSize.height, mMinimumSize.width, mMaximumSize.height, mMaximumSize.width };
}

// Affects later growing and zooming only; the current size is left alone.
void LWindow::SetMinMaxSize(const Rect& inSizes)
{
    mMinimumSize = { inSizes.left, inSizes.top };
    mMaximumSize = { inSizes.right, inSizes.bottom };
}

// Clamps the new size first, then works out the deltas again for the view: a frame 300 wide asked
// to change by -400 becomes 1 wide, and the view gets -299.
void LWindow::ResizeFrameBy(SInt16 inWidthDelta, SInt16 inHeightDelta, Boolean inRefresh)
{
    const int width = std::clamp(mFrameSize.width + inWidthDelta, 1, int(INT16_MAX));
    const int height = std::clamp(mFrameSize.height + inHeightDelta, 1, int(INT16_MAX));
    Rect content;
    GetGlobalBounds(content);
    // Skipped when the toolbox window already has this size, as when FollowMacWindowSize calls
    // after a zoom.
    if (content.right - content.left != width || content.bottom - content.top != height)
        SizeWindow(mMacWindow, SInt16(width), SInt16(height), inRefresh);
    const SDimension16 before = mFrameSize;
    LView::ResizeFrameBy(SInt16(width - before.width), SInt16(height - before.height), inRefresh);
    // The image of a window is its frame.
    mImageSize = { mFrameSize.width, mFrameSize.height };
}

void LWindow::FollowMacWindowSize()
{
    Rect content;
    GetGlobalBounds(content);
    ResizeFrameBy(SInt16(content.right - content.left - mFrameSize.width),
        SInt16(content.bottom - content.top - mFrameSize.height), true);
}

void LWindow::CalcStandardBounds(Rect& outBounds) const
{
    Rect screen;
    GetAvailableWindowPositioningBounds(nullptr, &screen);
    Rect content, structure;
    GetGlobalBounds(content);
    GetWindowBounds(mMacWindow, kWindowStructureRgn, &structure);
    // What the frame adds around the content on each side.
    const int addLeft = content.left - structure.left, addTop = content.top - structure.top;
    const int addRight = structure.right - content.right, addBottom = structure.bottom - content.bottom;
    // Room for the content alone: a screen 1000 wide with 6 of window frame on each side leaves
    // 988.
    const int roomWidth = screen.right - screen.left - addLeft - addRight;
    const int roomHeight = screen.bottom - screen.top - addTop - addBottom;
    // The standard size (0: all the room), within the limits, then within the room.
    auto sized = [](int inStandard, int inRoom, int inMin, int inMax) {
        int size = inStandard > 0 ? inStandard : inRoom;
        // The upper limit is raised to at least the lower one, because std::clamp needs them in
        // order; a minimum above the maximum therefore wins. The room is applied last and beats
        // both. With room 988, a standard of 0 and a maximum of 800 give 800; a standard of 1200
        // with no tighter maximum gives 988.
        size = std::clamp(size, std::max(1, inMin), std::max({ 1, inMin, inMax }));
        return std::max(1, std::min(size, inRoom));
    };
    const int width = sized(mStandardSize.width, roomWidth, mMinimumSize.width, mMaximumSize.width);
    const int height = sized(mStandardSize.height, roomHeight, mMinimumSize.height, mMaximumSize.height);
    // Stay where it is, moved only as far as needed to fit on the screen.
    const int left = std::max(screen.left + addLeft, std::min<int>(content.left, screen.right - addRight - width));
    // The outer max favours the top and left edges. Across, with the screen from 0 to 1000, 6 of
    // frame and width 800, a window at 500 moves to 194, so its frame ends exactly at 1000.
    const int top = std::max(screen.top + addTop, std::min<int>(content.top, screen.bottom - addBottom - height));
    outBounds = Rect { SInt16(top), SInt16(left), SInt16(top + height), SInt16(left + width) };
}

void LWindow::DoSetZoom(Boolean inToStandard)
{
    if (inToStandard) {
        Rect standard;
        CalcStandardBounds(standard);
        // ZoomWindow zooms out to the recorded standard state, so that must be set before the
        // call.
        SetWindowStandardState(mMacWindow, &standard);
    }
    ZoomWindow(mMacWindow, inToStandard ? inZoomOut : inZoomIn, false);
    // The toolbox has changed only its own window; this brings the frame and subpanes to the new
    // size.
    FollowMacWindowSize();
}

// With the content at global (100, 60), the point (130, 75) becomes (30, 15). The port's current
// drawing origin plays no part.
void LWindow::GlobalToPortPoint(Point& ioPoint) const
{
    Rect content;
    GetGlobalBounds(content);
    ioPoint.h = SInt16(ioPoint.h - content.left);
    ioPoint.v = SInt16(ioPoint.v - content.top);
}

void LWindow::PortToGlobalPoint(Point& ioPoint) const
{
    Rect content;
    GetGlobalBounds(content);
    ioPoint.h = SInt16(ioPoint.h + content.left);
    ioPoint.v = SInt16(ioPoint.v + content.top);
}

void LWindow::Select()
{
    SelectWindow(mMacWindow);
}

Boolean LWindow::IsFront() const
{
    return FrontWindow() == mMacWindow;
}

// A click in the close box can end in DoClose, which deletes this object, so nothing after the
// switch may touch members.
void LWindow::HandleClick(const EventRecord& inMacEvent, WindowPartCode inPart)
{
    switch (inPart) {
    case inContent:
        ClickInContent(inMacEvent);
        break;
    case inDrag:
        ClickInDrag(inMacEvent);
        break;
    case inGrow:
        ClickInGrow(inMacEvent);
        break;
    case inGoAway:
        ClickInGoAway(inMacEvent);
        break;
    case inZoomIn:
    case inZoomOut:
        ClickInZoom(inMacEvent, inPart);
        break;
    default:
        break;
    }
}

void LWindow::ClickInContent(const EventRecord& inMacEvent)
{
    // A click in a window behind first brings it forward; floating windows take clicks as they are.
    if (!IsWindowActive(mMacWindow) && !HasAttribute(windAttr_Floating)) {
        Select();
        if (!HasAttribute(windAttr_GetSelectClick))
            return;
    }
    SMouseDownEvent mouseDown;
    mouseDown.macEvent = inMacEvent;
    // Starts as the global point and is converted in place by the next line.
    mouseDown.wherePort = inMacEvent.where;
    GlobalToPortPoint(mouseDown.wherePort);
    Click(mouseDown);
}

void LWindow::ClickInDrag(const EventRecord& inMacEvent)
{
    DragWindow(mMacWindow, inMacEvent.where, nullptr);
}

void LWindow::ClickInGrow(const EventRecord& inMacEvent)
{
    Rect limits;
    GetMinMaxSize(limits);
    const long size = GrowWindow(mMacWindow, inMacEvent.where, &limits);
    // GrowWindow packs the new size with the width in the low word and the height in the high
    // word: 0x00C80140 means 320 wide and 200 high. Zero means the size did not change.
    if (size != 0)
        ResizeFrameTo(SInt16(size & 0xFFFF), SInt16((size >> 16) & 0xFFFF), true);
}

void LWindow::ClickInGoAway(const EventRecord& inMacEvent)
{
    if (TrackGoAway(mMacWindow, inMacEvent.where))
        ProcessCommand(cmd_Close);
}

void LWindow::ClickInZoom(const EventRecord& inMacEvent, WindowPartCode inPart)
{
    if (!TrackBox(mMacWindow, inMacEvent.where, inPart))
        return;
    Rect standard;
    CalcStandardBounds(standard);
    // Recorded before the test below, which compares the window with this state. The window's real
    // state, not inPart, then decides the direction.
    SetWindowStandardState(mMacWindow, &standard);
    DoSetZoom(!IsWindowInStandardState(mMacWindow, nullptr, nullptr));
}

void LWindow::UpdatePort()
{
    RgnHandle due = NewRgn();
    ThrowIfNil_(due);
    // Copied before BeginUpdate, which empties the update region.
    GetPendingUpdate(due);
    if (!EmptyRgn(due)) {
        // The toolbox keeps the visible region in terms of the origin at (0, 0); panes move it
        // while they draw.
        SetPort(GetMacPort());
        SetOrigin(0, 0);
        BeginUpdate(mMacWindow);
        if (HasAttribute(windAttr_EraseOnUpdate)) {
            // Opens the clip fully, so that a clip left by earlier drawing can't cut the erasing
            // short.
            Rect all = { INT16_MIN, INT16_MIN, INT16_MAX, INT16_MAX };
            ClipRect(&all);
            EraseRgn(due);
        }
        Draw(due);
        // Drawing may have left another port or origin current; both are put back before EndUpdate
        // restores the visible region.
        SetPort(GetMacPort());
        SetOrigin(0, 0);
        EndUpdate(mMacWindow);
    }
    DisposeRgn(due);
}

// The toolbox gives the update region in global coordinates; shifting it by the content's top-left
// turns it into port coordinates.
void LWindow::GetPendingUpdate(RgnHandle outRgn) const
{
    GetWindowRegion(mMacWindow, kWindowUpdateRgn, outRgn);
    Rect content;
    GetGlobalBounds(content);
    OffsetRgn(outRgn, SInt16(-content.left), SInt16(-content.top));
}

void LWindow::InvalPortRect(const Rect& inPortRect)
{
    InvalWindowRect(mMacWindow, &inPortRect);
}

void LWindow::ValidPortRect(const Rect& inPortRect)
{
    ValidWindowRect(mMacWindow, &inPortRect);
}

Boolean LWindow::ScrollPortRect(const Rect& inPortRect, SInt32 inHorizDelta, SInt32 inVertDelta)
{
    const SInt32 width = inPortRect.right - inPortRect.left, height = inPortRect.bottom - inPortRect.top;
    // A shift as large as the rectangle leaves no pixels worth moving: at width 200, a delta of
    // 199 scrolls and 200 returns false. An empty rectangle always returns false.
    if (!IsVisible() || inHorizDelta <= -width || inHorizDelta >= width || inVertDelta <= -height
        || inVertDelta >= height)
        return false;
    const auto dh = SInt16(inHorizDelta), dv = SInt16(inVertDelta);
    RgnHandle exposed = NewRgn();
    RgnHandle due = NewRgn();
    RgnHandle area = NewRgn();
    if (!exposed || !due || !area) {
        for (RgnHandle r : { exposed, due, area })
            if (r)
                DisposeRgn(r);
        return false;
    }
    // What was already due moves with the pixels it stood for.
    GetPendingUpdate(due);
    RectRgn(area, &inPortRect);
    SectRgn(due, area, due);
    // Clears the old place before the shifted region is marked again below; otherwise pixels that
    // had moved away would still be drawn as due.
    ValidWindowRgn(mMacWindow, due);
    OffsetRgn(due, dh, dv);
    // Cuts off what moved out of the rectangle. For rows 0 to 100 scrolled by -30, due rows 80 to
    // 100 become 50 to 70; the scroll exposes 70 to 100, so 50 to 100 ends up due.
    SectRgn(due, area, due);

    SetPort(GetMacPort());
    SetOrigin(0, 0);
    ClipRect(&inPortRect);
    ScrollRect(&inPortRect, dh, dv, exposed);
    UnionRgn(due, exposed, due);
    InvalWindowRgn(mMacWindow, due);
    DisposeRgn(area);
    DisposeRgn(due);
    DisposeRgn(exposed);
    return true;
}

void LWindow::ShowSelf()
{
    ShowWindow(mMacWindow);
}

void LWindow::HideSelf()
{
    HideWindow(mMacWindow);
}

void LWindow::ActivateSelf()
{
    if (HasAttribute(windAttr_Targetable))
        RestoreTarget();
}

void LWindow::DeactivateSelf()
{
    // Moves the target out of an inactive window. Without a super commander there is nowhere to
    // send it, and it stays.
    if (IsOnDuty() && GetSuperCommander())
        SwitchTarget(GetSuperCommander());
}

void LWindow::AttemptClose()
{
    LCommander* super = GetSuperCommander();
    // The super commander may have closed the window itself before refusing, so nothing here may
    // touch the object after a false answer.
    if (!super || super->AllowSubRemoval(this))
        DoClose();
}

// The window must have been made with new, and callers must not use it after this returns.
void LWindow::DoClose()
{
    delete this;
}

Boolean LWindow::ObeyCommand(CommandT inCommand, void* ioParam)
{
    if (inCommand == cmd_Close && HasAttribute(windAttr_CloseBox)) {
        // The window may be gone when this returns, so only a constant is returned.
        AttemptClose();
        return true;
    }
    return LCommander::ObeyCommand(inCommand, ioParam);
}

void LWindow::FindCommandStatus(CommandT inCommand, Boolean& outEnabled, Boolean& outUsesMark, UInt16& outMark,
    Str255 outName)
{
    // Answered here even without a close box, so LCommander's lookup can't enable the command.
    // ObeyCommand differs: without a close box it passes cmd_Close on.
    if (inCommand == cmd_Close) {
        outEnabled = HasAttribute(windAttr_CloseBox);
        return;
    }
    LCommander::FindCommandStatus(inCommand, outEnabled, outUsesMark, outMark, outName);
}
