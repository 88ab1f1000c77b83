/*
 * Keeps the windows in one list from front to back and derives from it what shows of each, which
 * one is active and what must be redrawn. A change to what is on the screen is made while a
 * LayoutChange is alive; when that ends, visible regions are worked out again, newly shown content
 * is erased and marked as due, and frames, desktop and menu bar are drawn. Hooks given to the
 * Event Manager turn the marked regions and the queued activations into events. BeginUpdate and
 * EndUpdate then confine a window's drawing to what was due.
 */
#include "toolbox/ui/Windows.h"

#include "toolbox/bundles/CFString.h"
#include "toolbox/display/Display.h"
#include "toolbox/events/Events.h"
#include "toolbox/memory/MacMemory.h"
#include "toolbox/quickdraw/QDPattern.h"
#include "toolbox/quickdraw/QDPen.h"
#include "toolbox/quickdraw/QDPort.h"
#include "toolbox/quickdraw/QDRect.h"
#include "toolbox/quickdraw/QDRegion.h"
#include "toolbox/quickdraw/QDShapes.h"
#include "toolbox/text/UTF8Text.h"
#include "toolbox/ui/Theme.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <deque>
#include <string>
#include <utility>
#include <vector>

using namespace grix::ui;

// One window. The rectangles and both regions are in global coordinates; the port has an origin of
// its own. visible says whether the window has been shown, while visible_ is the part of its
// content that the windows in front leave free.
struct OpaqueWindowPtr {
    WindowClass windowClass = kDocumentWindowClass;
    WindowAttributes attributes = 0;
    CGrafPtr port = nullptr;
    Rect content{0, 0, 0, 0}; // global
    bool visible = false;
    bool hilited = false;
    std::string title; // UTF-8
    SRefCon refCon = nullptr;
    SInt16 kind = 0;
    RgnHandle update = nullptr;  // global
    RgnHandle visible_ = nullptr; // global: what of the content shows
    bool updating = false; // between BeginUpdate and EndUpdate: the visible region is what is due
    Rect standard{0, 0, 0, 0};
    bool hasStandard = false;
    Rect user{0, 0, 0, 0};
    bool hasUser = false;
    // Made with the window and disposed of with it.
    EventTargetRef target = nullptr;
};

namespace {

// What the functions here share. The list is kept sorted by Layer, and within a layer from front
// to back; code that inserts a window must keep both.
struct WindowState {
    bool started = false;
    std::vector<WindowRef> windows; // front to back
    CGrafPtr screenPort = nullptr;
    // The window last made active, or null when no window can be.
    WindowRef active = nullptr;
    // A window and whether it becomes active, oldest first; NextActivate takes them out.
    std::deque<std::pair<WindowRef, bool>> activates;
    void* (*focus)() = nullptr;
    EventTargetRef grab = nullptr; // takes the wheel and typed text while set
    void (*menuBarDrawer)() = nullptr;
    std::vector<void (*)(WindowRef)> disposeListeners;
    std::string programName;  // UTF-8
    std::string desktopTitle; // what the desktop was last told
};

WindowState& State()
{
    static WindowState state;
    return state;
}

// Compares the pointer and never follows it, so the public calls can return early for null or for
// a window already disposed of.
bool Exists(WindowRef w)
{
    const auto& list = State().windows;
    return w && std::find(list.begin(), list.end(), w) != list.end();
}

// The lower the number, the nearer the front: dialogs and alerts 0, floating and help windows 1,
// the rest 2. PlaceInLayer relies on this order.
int Layer(const OpaqueWindowPtr& w)
{
    switch (w.windowClass) {
    case kAlertWindowClass:
    case kMovableAlertWindowClass:
    case kModalWindowClass:
    case kMovableModalWindowClass: return 0;
    case kFloatingWindowClass:
    case kUtilityWindowClass:
    case kHelpWindowClass: return 1;
    default: return 2;
    }
}

bool IsFloating(const OpaqueWindowPtr& w)
{
    return Layer(w) == 1;
}

// 0 means that there is no title bar, and callers test for it.
SInt16 TitleHeight(const OpaqueWindowPtr& w)
{
    switch (w.windowClass) {
    case kPlainWindowClass:
    case kHelpWindowClass:
    case kModalWindowClass:
    case kAlertWindowClass: return 0;
    case kFloatingWindowClass:
    case kUtilityWindowClass: return 16;
    default: return kTitleBarHeight;
    }
}

// The content with its frame. A title bar takes the place of the top border instead of adding to
// it: a content top of 100 gives 78 under the 22-pixel bar and 99 without a bar.
Rect Structure(const OpaqueWindowPtr& w)
{
    const SInt16 title = TitleHeight(w);
    return Rect{SInt16(w.content.top - (title ? title : kFrameWidth)), SInt16(w.content.left - kFrameWidth),
                SInt16(w.content.bottom + kFrameWidth), SInt16(w.content.right + kFrameWidth)};
}

Rect TitleBar(const OpaqueWindowPtr& w)
{
    const Rect s = Structure(w);
    return Rect{s.top, s.left, SInt16(s.top + TitleHeight(w)), s.right};
}

// index counts places from the left. In the 22-pixel bar a box is 12 wide and 5 below the bar's
// top, and index 1 starts 8 + 20 = 28 from its left; the lower bar has boxes of 10.
Rect WidgetBox(const OpaqueWindowPtr& w, int index)
{
    const Rect bar = TitleBar(w);
    const SInt16 size = TitleHeight(w) == kTitleBarHeight ? kWidgetSize : 10;
    const SInt16 top = SInt16(bar.top + (TitleHeight(w) - size) / 2);
    const SInt16 left = SInt16(bar.left + kWidgetInset + index * (size + kWidgetGap));
    return Rect{top, left, SInt16(top + size), SInt16(left + size)};
}

Rect CloseBox(const OpaqueWindowPtr& w)
{
    return WidgetBox(w, 0);
}

// Without a close box the zoom box moves into the first place. Drawing, tracking and hit testing
// all ask here, so they agree.
Rect ZoomBox(const OpaqueWindowPtr& w)
{
    return WidgetBox(w, (w.attributes & kWindowCloseBoxAttribute) ? 1 : 0);
}

// This corner lies inside the content. ComputeVisibility takes it out of what the window can draw
// on, and DrawFrame paints it.
Rect GrowBox(const OpaqueWindowPtr& w)
{
    return Rect{SInt16(w.content.bottom - kGrowBoxSize), SInt16(w.content.right - kGrowBoxSize), w.content.bottom,
                w.content.right};
}

bool HasGrowBox(const OpaqueWindowPtr& w)
{
    return (w.attributes & kWindowResizableAttribute) != 0;
}

Rect ScreenBounds()
{
    return grix::display::TheScreen().Bounds();
}

// The screen below the menu bar. ComputeVisibility starts from this, so no window shows over the
// bar.
Rect DesktopBounds()
{
    Rect r = ScreenBounds();
    r.top = kMenuBarHeight;
    return r;
}

// A region freed with the object.
class StRegion {
public:
    StRegion() : mRgn(NewRgn()) {}
    explicit StRegion(const Rect& r) : mRgn(NewRgn()) { RectRgn(mRgn, &r); }
    ~StRegion() { DisposeRgn(mRgn); }
    // A copy would dispose of the same region twice.
    StRegion(const StRegion&) = delete;
    StRegion& operator=(const StRegion&) = delete;
    operator RgnHandle() const { return mRgn; }

private:
    RgnHandle mRgn;
};

// Needed after each change of content: it gives the port the new size and ties it to its place on
// the screen. The port's origin goes back to (0, 0), whatever SetOrigin had made it. Point takes v
// before h.
void BindWindowPort(OpaqueWindowPtr& w)
{
    const Rect local{0, 0, SInt16(w.content.bottom - w.content.top), SInt16(w.content.right - w.content.left)};
    SetPortBounds(w.port, &local);
    grix::display::TheScreen().BindPort(w.port, Point{w.content.top, w.content.left});
}

// A global region in the port's terms at the origin the port has now: a pane may have left
// it anywhere, and the visible region moves with every SetOrigin.
void GlobalToPortRegion(const OpaqueWindowPtr& w, RgnHandle rgn)
{
    Rect local;
    GetPortBounds(w.port, &local);
    // With the content at left 50, top 100 and the port's bounds starting at left 0, top 20, the
    // region moves by -50 and -80: the content's corner lands on the port's.
    OffsetRgn(rgn, SInt16(local.left - w.content.left), SInt16(local.top - w.content.top));
}

void SetPortVisibleFromGlobal(OpaqueWindowPtr& w)
{
    if (w.updating)
        return; // inside BeginUpdate: the update limit stays, EndUpdate sets the whole again
    // A copy, because GlobalToPortRegion shifts its region in place and visible_ has to stay
    // global.
    StRegion local;
    CopyRgn(w.visible_, local);
    GlobalToPortRegion(w, local);
    SetPortVisibleRegion(w.port, local);
}

void FillRegion(RgnHandle rgn, const RGBColor& colour)
{
    RGBForeColor(&colour);
    PaintRgn(rgn);
}

void DrawWidget(const Rect& box, RGBColor fill, bool pressed)
{
    // A pressed box has three quarters of its colour: a component of 57568 becomes 43176. fill is
    // a copy, so the caller's colour stays.
    if (pressed)
        fill = RGBColor{UInt16(fill.red * 3 / 4), UInt16(fill.green * 3 / 4), UInt16(fill.blue * 3 / 4)};
    RGBForeColor(&fill);
    PaintOval(&box);
    const RGBColor frame = Colour(ThemeColour::kWidgetFrame);
    RGBForeColor(&frame);
    FrameOval(&box);
}

// Draws in global coordinates in the current port, which therefore has to be the screen port. clip
// decides how much of the frame is really painted; it stays set afterwards, and callers widen it
// again.
void DrawFrame(OpaqueWindowPtr& w, RgnHandle clip, bool pressedClose = false, bool pressedZoom = false)
{
    SetClip(clip);
    const bool active = w.hilited;
    const Rect s = Structure(w);
    const SInt16 title = TitleHeight(w);
    if (title) {
        const Rect bar = TitleBar(w);
        const RGBColor barColour = Colour(active ? ThemeColour::kTitleBarActive : ThemeColour::kTitleBarInactive);
        RGBForeColor(&barColour);
        PaintRect(&bar);
        const bool hasClose = w.attributes & kWindowCloseBoxAttribute;
        const bool hasZoom = w.attributes & kWindowFullZoomAttribute;
        if (hasClose)
            DrawWidget(CloseBox(w), Colour(active ? ThemeColour::kWidgetClose : ThemeColour::kWidgetInactive),
                       pressedClose);
        if (hasZoom)
            DrawWidget(ZoomBox(w), Colour(active ? ThemeColour::kWidgetZoom : ThemeColour::kWidgetInactive),
                       pressedZoom);
        const SInt16 size = title == kTitleBarHeight ? kSystemFontSize : kSmallFontSize;
        // The same room is kept on both sides, so that a title centred in the bar clears the
        // boxes: 8 + 2 * 20 = 48, which leaves 204 of a bar 300 wide.
        const SInt16 reserved = SInt16(kWidgetInset + 2 * (kWidgetSize + kWidgetGap));
        const SInt16 room = SInt16(std::max(0, (bar.right - bar.left) - 2 * reserved));
        const std::string shown = FitUTF8(w.title, room, size, false);
        const SInt16 width = UTF8Width(shown, size, false);
        SInt16 ascent = 0, descent = 0;
        SystemFontMetrics(size, false, ascent, descent);
        // Centres the line of text in the bar: with an ascent of 10 and a descent of 4 in 22
        // pixels, the baseline is 4 + 10 = 14 below the bar's top.
        const SInt16 baseline = SInt16(bar.top + (title - ascent - descent) / 2 + ascent);
        DrawUTF8(shown, SInt16(bar.left + (bar.right - bar.left - width) / 2), baseline, size, false,
                 Colour(active ? ThemeColour::kTitleTextActive : ThemeColour::kTitleTextInactive));
    }
    const RGBColor frame = Colour(active ? ThemeColour::kFrame : ThemeColour::kFrameInactive);
    RGBForeColor(&frame);
    FrameRect(&s);
    // The bar's last row becomes the line between it and the content.
    if (title) {
        MoveTo(s.left, SInt16(w.content.top - 1));
        LineTo(SInt16(s.right - 1), SInt16(w.content.top - 1));
    }
    if (HasGrowBox(w)) {
        // Three short diagonals in the content's corner, which the content never draws over.
        const Rect g = GrowBox(w);
        const RGBColor face = Colour(ThemeColour::kContent);
        RGBForeColor(&face);
        PaintRect(&g);
        const RGBColor lines = Colour(ThemeColour::kControlFrame);
        RGBForeColor(&lines);
        // k is the distance from the corner, so the three lines are parallel and grow longer away
        // from it.
        for (SInt16 k = 4; k <= 12; k += 4) {
            MoveTo(SInt16(g.right - k), SInt16(g.bottom - 2));
            LineTo(SInt16(g.right - 2), SInt16(g.bottom - k));
        }
    }
}

// Visible regions from the layering: each window's content minus what lies in front of it.
void ComputeVisibility(RgnHandle desktop)
{
    WindowState& s = State();
    StRegion covered;
    const Rect screen = DesktopBounds();
    // desktop starts as everything below the menu bar and loses the structure of each visible
    // window in turn. At each step it is what the windows in front leave free, and at the end it
    // is the bare desktop, which the caller needs for RedrawFrames.
    RectRgn(desktop, &screen);
    for (WindowRef w : s.windows) {
        if (!w->visible) {
            // A hidden window keeps its port, but nothing drawn there shows.
            SetEmptyRgn(w->visible_);
            SetPortVisibleFromGlobal(*w);
            continue;
        }
        StRegion content(w->content);
        SectRgn(content, desktop, w->visible_);
        if (HasGrowBox(*w)) {
            StRegion grow(GrowBox(*w));
            DiffRgn(w->visible_, grow, w->visible_);
        }
        SetPortVisibleFromGlobal(*w);
        StRegion structure(Structure(*w));
        // Comes after the window's own region is set; the other way round the window would cover
        // itself.
        DiffRgn(desktop, structure, desktop);
    }
}

// Paints the desktop, then each frame as far as the windows in front leave it free. Contents are
// left alone apart from the grow boxes. desktop has to be the region ComputeVisibility gave for
// the present layout.
void RedrawFrames(RgnHandle desktop)
{
    WindowState& s = State();
    GrafPtr saved = nullptr;
    GetPort(&saved);
    SetPort(s.screenPort);
    PenNormal();
    StRegion shown;
    const Rect below = DesktopBounds();
    RectRgn(shown, &below);
    const RGBColor desk = Colour(ThemeColour::kDesktop);
    SetClip(desktop);
    FillRegion(desktop, desk);
    for (WindowRef w : s.windows) {
        if (!w->visible)
            continue;
        StRegion structure(Structure(*w));
        StRegion frame;
        SectRgn(structure, shown, frame);
        StRegion content(w->content);
        DiffRgn(frame, content, frame);
        if (HasGrowBox(*w)) {
            // Taking out the content took the grow box with it; the part that shows is added back
            // to the frame.
            StRegion grow(GrowBox(*w));
            SectRgn(grow, shown, grow);
            UnionRgn(frame, grow, frame);
        }
        DrawFrame(*w, frame);
        DiffRgn(shown, structure, shown);
    }
    // DrawFrame left the clip of the last window on the screen port.
    const Rect all = ScreenBounds();
    ClipRect(&all);
    if (!s.menuBarDrawer) {
        // No menus yet: the bar is there, empty.
        const Rect bar{0, 0, kMenuBarHeight, all.right};
        const RGBColor colour = Colour(ThemeColour::kMenuBar);
        RGBForeColor(&colour);
        PaintRect(&bar);
    }
    SetPort(saved);
}

// The desktop's title of the program's window follows the front document window.
void ShowDesktopTitle()
{
    WindowState& s = State();
    std::string title = s.programName;
    for (WindowRef w : s.windows) {
        if (w->visible && w->windowClass == kDocumentWindowClass && !w->title.empty()) {
            title = s.programName.empty() ? w->title : w->title + " \xE2\x80\x94 " + s.programName;
            break;
        }
    }
    // A title the desktop already has is not sent again. Before the display has started
    // desktopTitle stays as it is, so a later call tries again.
    if (title.empty() || title == s.desktopTitle || !grix::display::DisplayStarted())
        return;
    s.desktopTitle = title;
    grix::display::TheBackend().SetTitle(title);
}

// Snapshot of what showed, so what newly shows after a change is erased and updated.
class LayoutChange {
public:
    // Make the object before the change and let it end after it; this is why callers put their
    // edits in inner blocks. The window given as moved gets an empty snapshot, so all that shows
    // of it afterwards counts as new, even where it showed before.
    explicit LayoutChange(WindowRef moved = nullptr)
    {
        for (WindowRef w : State().windows) {
            RgnHandle before = NewRgn();
            if (w != moved)
                CopyRgn(w->visible_, before);
            mBefore.emplace_back(w, before);
        }
    }
    ~LayoutChange()
    {
        StRegion desktop;
        // Has to come first: it gives each visible_ its new value, which is then compared with the
        // snapshot.
        ComputeVisibility(desktop);
        for (auto& [w, before] : mBefore) {
            // The change may have taken the window out of the list. Its snapshot is still disposed
            // of below.
            if (Exists(w) && w->visible) {
                StRegion exposed;
                // What shows now and did not before. When a window's left half is uncovered, that
                // half is erased and due, and the right half keeps its pixels.
                DiffRgn(w->visible_, before, exposed);
                if (!EmptyRgn(exposed)) {
                    UnionRgn(w->update, exposed, w->update);
                    EraseExposed(exposed);
                }
            }
            DisposeRgn(before);
        }
        RedrawFrames(desktop);
        if (State().menuBarDrawer)
            State().menuBarDrawer();
        ShowDesktopTitle();
    }
    LayoutChange(const LayoutChange&) = delete;
    LayoutChange& operator=(const LayoutChange&) = delete;

private:
    static void EraseExposed(RgnHandle globalRgn)
    {
        GrafPtr saved = nullptr;
        GetPort(&saved);
        // The screen port is used because the region is global and may belong to any window.
        SetPort(State().screenPort);
        SetClip(globalRgn);
        const RGBColor back = Colour(ThemeColour::kContent);
        FillRegion(globalRgn, back);
        const Rect all = ScreenBounds();
        ClipRect(&all);
        SetPort(saved);
    }
    std::vector<std::pair<WindowRef, RgnHandle>> mBefore;
};

void Activate(WindowRef w, bool active)
{
    if (!w)
        return;
    // The look changes at once, while the event waits in the queue. The frame itself is drawn
    // again by the caller's next LayoutChange.
    w->hilited = active;
    State().activates.emplace_back(w, active);
}

// The document or modal window that should be active: the frontmost visible non-floating one.
void RecomputeActive()
{
    WindowState& s = State();
    WindowRef front = FrontNonFloatingWindow();
    // Without a new front window no events are queued, so this can be called after any change of
    // order or visibility.
    if (front == s.active)
        return;
    // The old window's deactivation is queued before the new one's activation, and NextActivate
    // hands them out in that order.
    if (s.active && Exists(s.active))
        Activate(s.active, false);
    s.active = front;
    if (front)
        Activate(front, true);
}

// The window must be in the list already. It is taken out and put back before the first window of
// its layer, or behind the last one when front is false. Among others of layers 0, 1, 2 and 2, a
// document window goes to index 2 or to index 4.
void PlaceInLayer(WindowRef w, bool front)
{
    auto& list = State().windows;
    list.erase(std::find(list.begin(), list.end(), w));
    const int layer = Layer(*w);
    auto it = list.begin();
    if (front) {
        while (it != list.end() && Layer(**it) < layer)
            ++it;
    } else {
        while (it != list.end() && Layer(**it) <= layer)
            ++it;
    }
    list.insert(it, w);
}

// Event Manager hooks.
bool NextActivate(EventRecord& event)
{
    auto& pending = State().activates;
    while (!pending.empty()) {
        const auto [w, active] = pending.front();
        pending.pop_front();
        // The window may have been disposed of since the entry was queued.
        if (!Exists(w))
            continue;
        event = EventRecord{activateEvt, uintptr_t(w), TickCount(), grix::events::MouseLocation(),
                            EventModifiers(active ? activeFlag : 0)};
        return true;
    }
    return false;
}

bool PeekUpdate(EventRecord& event)
{
    for (WindowRef w : State().windows) {
        if (!w->visible)
            continue;
        StRegion due;
        SectRgn(w->update, w->visible_, due);
        // What is due but covered is forgotten here. When it is uncovered, LayoutChange finds it
        // newly shown and marks it again.
        if (EmptyRgn(due)) {
            SetEmptyRgn(w->update);
            continue;
        }
        // The update region stays as it is, so the event is reported again until the region is
        // emptied, as BeginUpdate does.
        event = EventRecord{updateEvt, uintptr_t(w), TickCount(), grix::events::MouseLocation(), 0};
        return true;
    }
    return false;
}

void* TargetAt(Point where)
{
    // While a grab is set, the window under the point does not matter.
    if (State().grab)
        return State().grab;
    WindowRef w = WindowAt(where);
    return w ? w->target : nullptr;
}

bool DocumentWindowShown()
{
    for (WindowRef w : State().windows) {
        if (w->visible && w->windowClass == kDocumentWindowClass)
            return true;
    }
    return false;
}

void* FocusTarget()
{
    WindowState& s = State();
    if (s.grab)
        return s.grab;
    // The provider has the last word once it is set: its answer is returned even when it is null.
    if (s.focus)
        return s.focus();
    return s.active ? s.active->target : nullptr;
}

void ScreenResized()
{
    WindowState& s = State();
    const Rect all = ScreenBounds();
    SetPortBounds(s.screenPort, &all);
    grix::display::TheScreen().BindPort(s.screenPort, Point{0, 0});
    StRegion whole(all);
    SetPortVisibleRegion(s.screenPort, whole);
    ClipRect(&all);
    for (WindowRef w : s.windows) {
        // The ports are bound afresh to the changed screen; the windows keep their places and
        // sizes.
        BindWindowPort(*w);
        // Emptied before the LayoutChange below takes its snapshot, so that everything that shows
        // is erased and due again.
        SetEmptyRgn(w->visible_);
    }
    s.desktopTitle.clear(); // a display started again has its own
    LayoutChange change; // every window shows anew
}

// Keeps a zoomed window's title bar below the menu bar.
void ClampToAvailable(Rect& r)
{
    const Rect desk = DesktopBounds();
    // r is a content rectangle with the title bar above it, so its top has to be at least 22 + 22
    // = 44. It is shifted and not shortened: a top of 30 moves down by 14.
    if (r.top < desk.top + kTitleBarHeight)
        OffsetRect(&r, 0, SInt16(desk.top + kTitleBarHeight - r.top));
}

// Follows the mouse while it is held on the close box (close true) or the zoom box. The answer in
// inside depends on where the button is let go, so sliding off the box cancels the press.
void Track(WindowRef w, const Rect& box, bool close, Boolean& inside)
{
    inside = true;
    Point p{0, 0};
    StRegion clip(Structure(*w));
    GrafPtr saved = nullptr;
    GetPort(&saved);
    SetPort(State().screenPort);
    DrawFrame(*w, clip, close, !close);
    while (StillDown()) {
        GetGlobalMouse(&p);
        const bool now = PtInRect(p, &box);
        // The frame is drawn again when the mouse crosses the edge of the box, not on each pass.
        if (now != bool(inside)) {
            inside = now;
            DrawFrame(*w, clip, close && inside, !close && inside);
            grix::display::FlushScreen();
        }
    }
    WaitMouseUp();
    GetGlobalMouse(&p);
    inside = PtInRect(p, &box);
    // Drawn once more with neither box pressed.
    DrawFrame(*w, clip);
    const Rect all = ScreenBounds();
    ClipRect(&all);
    SetPort(saved);
}

bool TrackSize(WindowRef w, Point start, const Rect* limits, bool live, Rect& result)
{
    // limits holds sizes and not a place: left and top are the least width and height, right and
    // bottom the greatest. A greatest size of 0 or less means 32000, and without limits the least
    // is 64.
    const SInt16 minW = limits ? std::max<SInt16>(limits->left, 1) : 64;
    const SInt16 minH = limits ? std::max<SInt16>(limits->top, 1) : 64;
    const SInt16 maxW = limits && limits->right > 0 ? limits->right : 32000;
    const SInt16 maxH = limits && limits->bottom > 0 ? limits->bottom : 32000;
    // Kept apart, because live sizing changes w->content during the loop.
    const Rect original = w->content;
    const SInt16 startW = SInt16(original.right - original.left), startH = SInt16(original.bottom - original.top);
    Point p = start;
    SInt16 width = startW, height = startH;
    auto follow = [&] {
        // Reckoned from where the mouse went down and not step by step, so going past a limit and
        // back leaves no error. A width of 300, pressed at 400 with the mouse now at 450, gives
        // 350.
        width = SInt16(std::clamp<int>(startW + (p.h - start.h), minW, maxW));
        height = SInt16(std::clamp<int>(startH + (p.v - start.v), minH, maxH));
    };
    while (StillDown()) {
        GetGlobalMouse(&p);
        follow();
        // Compared with the size the window has now, so holding the mouse still causes no redraw.
        if (live && (width != w->content.right - w->content.left || height != w->content.bottom - w->content.top)) {
            SizeWindow(w, width, height, true);
            grix::display::FlushScreen();
        }
    }
    WaitMouseUp();
    // The mouse may have moved after the loop's last look, so the size is worked out once more.
    GetGlobalMouse(&p);
    follow();
    result = Rect{original.top, original.left, SInt16(original.top + height), SInt16(original.left + width)};
    return width != startW || height != startH;
}

} // namespace

namespace grix::ui {

void InitWindows()
{
    WindowState& s = State();
    // Many functions call this first, and the work is done once. When no screen port could be
    // made, started stays false and the next call tries again.
    if (s.started)
        return;
    grix::display::StartDisplay();
    s.screenPort = CreateNewPort();
    s.started = s.screenPort != nullptr;
    if (!s.started)
        return;
    grix::events::EventHooks hooks;
    hooks.nextActivate = NextActivate;
    hooks.peekUpdate = PeekUpdate;
    hooks.targetAt = TargetAt;
    hooks.focusTarget = FocusTarget;
    hooks.documentWindowShown = DocumentWindowShown;
    grix::events::SetEventHooks(hooks);
    grix::display::SetResizeListener(ScreenResized);
    // Gives the screen port its bounds and draws the first screen, the same work as after a change
    // of size.
    ScreenResized();
}

WindowRef WindowAt(Point global)
{
    for (WindowRef w : State().windows) {
        if (w->visible && PtInRect(global, &w->content))
            return w;
    }
    return nullptr;
}

CGrafPtr ScreenPort()
{
    InitWindows();
    return State().screenPort;
}

bool ActivatesPending()
{
    return !State().activates.empty();
}

void RedrawScreen()
{
    InitWindows();
    // Nothing is compared with an earlier state here: contents are not erased and no update region
    // grows.
    StRegion desktop;
    ComputeVisibility(desktop);
    RedrawFrames(desktop);
    if (State().menuBarDrawer)
        State().menuBarDrawer();
}

void SetFocusTargetProvider(void* (*provider)())
{
    State().focus = provider;
}

void SendWindowUpdates(WindowRef except)
{
    // The handlers draw; the list is copied in case one of them closes a window.
    const std::vector<WindowRef> windows = State().windows;
    for (WindowRef w : windows) {
        // Exists has to come before w is followed, since the handler of an earlier window may have
        // disposed of this one.
        if (w == except || !Exists(w) || !w->visible || EmptyRgn(w->update))
            continue;
        EventRef update = nullptr;
        if (CreateEvent(nullptr, kEventClassWindow, kEventWindowUpdate, 0, 0, &update) != noErr)
            return;
        SetEventParameter(update, kEventParamDirectObject, typeWindowRef, sizeof w, &w);
        SendEventToEventTarget(update, w->target);
        ReleaseEvent(update);
    }
}

EventTargetRef SetInputGrabTarget(EventTargetRef target)
{
    // Hands back the target set before, so that a caller can restore it when its own grab ends.
    return std::exchange(State().grab, target);
}

// The function given draws the bar after each layout change. Null brings back the empty bar that
// RedrawFrames paints.
void SetMenuBarDrawer(void (*draw)())
{
    State().menuBarDrawer = draw;
}

void AddWindowDisposeListener(void (*listener)(WindowRef))
{
    auto& listeners = State().disposeListeners;
    // A listener added twice is still called once for a window.
    if (std::find(listeners.begin(), listeners.end(), listener) == listeners.end())
        listeners.push_back(listener);
}

Rect DesktopPlace(SInt16 width, SInt16 height, SInt16 downDivisor)
{
    Rect available;
    GetAvailableWindowPositioningBounds(GetMainDevice(), &available);
    const SInt16 left = SInt16(available.left + std::max(0, (available.right - available.left - width) / 2));
    // The divisor sets the share of the spare height that goes above the window. On a screen of
    // 800 by 600, a window of 400 by 200 has 578 - 200 = 378 to spare; with 3, its top is 22 + 22
    // + 126 = 170 and its left 200. A divisor below 1 counts as 1.
    const int below = std::max(0, available.bottom - available.top - height) / std::max<SInt16>(1, downDivisor);
    const SInt16 top = SInt16(available.top + kTitleBarHeight + below);
    return Rect{top, left, SInt16(top + height), SInt16(left + width)};
}

void SetProgramName(const std::string& inUTF8)
{
    State().programName = inUTF8;
    ShowDesktopTitle();
}

void ResetWindows()
{
    WindowState& s = State();
    // DisposeWindow takes the window out of the list, which ends the loop. It may also queue
    // activations for the windows next in line, so the queue is emptied afterwards.
    while (!s.windows.empty())
        DisposeWindow(s.windows.front());
    s.activates.clear();
    s.active = nullptr;
    s.focus = nullptr;
}

} // namespace grix::ui

// Makes a hidden window at the front of its layer; ShowWindow brings it to the screen. The window
// lasts until DisposeWindow, which frees all that is made here.
OSStatus CreateNewWindow(WindowClass windowClass, WindowAttributes attributes, const Rect* contentBounds,
                         WindowRef* outWindow)
{
    if (!outWindow || !contentBounds || EmptyRect(contentBounds))
        return paramErr;
    *outWindow = nullptr;
    InitWindows();
    auto w = std::make_unique<OpaqueWindowPtr>();
    w->windowClass = windowClass;
    w->attributes = attributes;
    // Close, zoom and collapse boxes belong to a title bar, so a class without one is refused
    // them.
    if (TitleHeight(*w) == 0
        && (attributes & (kWindowCloseBoxAttribute | kWindowFullZoomAttribute | kWindowCollapseBoxAttribute)))
        return errUnsupportedWindowAttributesForClass;
    w->content = *contentBounds;
    w->port = CreateNewPort();
    w->update = NewRgn();
    w->visible_ = NewRgn();
    if (!w->port || !w->update || !w->visible_) {
        // The unique_ptr frees the struct alone; the port and the regions have to be given back by
        // hand.
        if (w->port)
            DisposePort(w->port);
        DisposeRgn(w->update);
        DisposeRgn(w->visible_);
        return memFullErr;
    }
    w->target = grix::events::NewEventTarget();
    BindWindowPort(*w);
    // visible_ is still empty, so nothing drawn in the port shows yet.
    SetPortVisibleFromGlobal(*w);
    WindowRef ref = w.release();
    // PlaceInLayer expects the window in the list, so it is added at the end first and then moved.
    State().windows.push_back(ref);
    PlaceInLayer(ref, true);
    *outWindow = ref;
    return noErr;
}

void DisposeWindow(WindowRef window)
{
    if (!Exists(window))
        return;
    WindowState& s = State();
    // Called while the window, its port and its target are still whole. The loop runs over a copy,
    // so a listener can add another.
    for (auto listener : std::vector(s.disposeListeners))
        listener(window);
    {
        LayoutChange change;
        window->visible = false;
        auto& list = s.windows;
        // Out of the list before change ends, so the windows behind are laid out without it and
        // have their uncovered parts marked as due.
        list.erase(std::find(list.begin(), list.end(), window));
        if (s.active == window)
            s.active = nullptr;
    }
    // NextActivate would pass over these, but a later window could be given the same address and
    // receive them.
    s.activates.erase(std::remove_if(s.activates.begin(), s.activates.end(),
                                     [window](const auto& a) { return a.first == window; }),
                      s.activates.end());
    RecomputeActive();
    {
        LayoutChange frames; // the window now in front drawn active
    }
    GrafPtr current = nullptr;
    GetPort(&current);
    // The current port must not be one that is disposed of, so the screen port takes over.
    if (current == window->port)
        SetPort(s.screenPort);
    DisposePort(window->port);
    DisposeRgn(window->update);
    DisposeRgn(window->visible_);
    grix::events::DisposeEventTarget(window->target);
    delete window;
}

OSStatus GetWindowClass(WindowRef window, WindowClass* outClass)
{
    // A missing result pointer is answered with the same error as an unknown window.
    if (!Exists(window) || !outClass)
        return errInvalidWindowRef;
    *outClass = window->windowClass;
    return noErr;
}

OSStatus GetWindowAttributes(WindowRef window, WindowAttributes* outAttributes)
{
    if (!Exists(window) || !outAttributes)
        return errInvalidWindowRef;
    *outAttributes = window->attributes;
    return noErr;
}

CGrafPtr GetWindowPort(WindowRef window)
{
    return Exists(window) ? window->port : nullptr;
}

WindowRef GetWindowFromPort(CGrafPtr port)
{
    // The port is only compared, so null or a port without a window simply finds nothing.
    for (WindowRef w : State().windows) {
        if (w->port == port)
            return w;
    }
    return nullptr;
}

void SetPortWindowPort(WindowRef window)
{
    if (Exists(window))
        SetPort(window->port);
}

void SetWRefCon(WindowRef window, SRefCon data)
{
    if (Exists(window))
        window->refCon = data;
}

SRefCon GetWRefCon(WindowRef window)
{
    return Exists(window) ? window->refCon : nullptr;
}

void SetWindowKind(WindowRef window, SInt16 kind)
{
    if (Exists(window))
        window->kind = kind;
}

SInt16 GetWindowKind(WindowRef window)
{
    return Exists(window) ? window->kind : 0;
}

EventTargetRef GetWindowEventTarget(WindowRef window)
{
    return Exists(window) ? window->target : nullptr;
}

namespace {

void SetTitle(WindowRef window, std::string title)
{
    window->title = std::move(title);
    // Nothing moves, but the end of a LayoutChange draws the frames and passes the title on to the
    // desktop. For a hidden window this happens when it is shown.
    if (window->visible) {
        LayoutChange change;
    }
}

} // namespace

void SetWTitle(WindowRef window, ConstStr255Param title)
{
    if (!Exists(window))
        return;
    // A Pascal string: the first byte is the length and the text follows. Null gives an empty
    // title.
    SetTitle(window, title ? grix::text::MacRomanToUTF8(title + 1, title[0]) : std::string());
}

void GetWTitle(WindowRef window, Str255 title)
{
    if (!title)
        return;
    // Set first, so that an unknown window gives an empty title.
    title[0] = 0;
    if (!Exists(window))
        return;
    const std::string roman = grix::text::UTF8ToMacRoman(window->title);
    // The length has to fit in one byte, so the title is cut at 255. Mac Roman uses one byte for a
    // character, so none is split.
    title[0] = UInt8(std::min<size_t>(roman.size(), 255));
    std::memcpy(title + 1, roman.data(), title[0]);
}

OSStatus SetWindowTitleWithCFString(WindowRef window, CFStringRef title)
{
    if (!Exists(window))
        return errInvalidWindowRef;
    const char* utf8 = title ? CFStringUTF8(title) : "";
    SetTitle(window, utf8 ? utf8 : "");
    return noErr;
}

// The string belongs to the caller, who releases it, as with other Copy functions of Core
// Foundation.
OSStatus CopyWindowTitleAsCFString(WindowRef window, CFStringRef* outTitle)
{
    if (!Exists(window) || !outTitle)
        return errInvalidWindowRef;
    *outTitle = CFStringCreateWithCString(nullptr, window->title.c_str(), kCFStringEncodingUTF8);
    return *outTitle ? noErr : memFullErr;
}

void ShowWindow(WindowRef window)
{
    if (!Exists(window) || window->visible)
        return;
    {
        LayoutChange change;
        window->visible = true;
    }
    // Showing does not change the order. The window becomes active only if it is now the frontmost
    // visible one that does not float.
    RecomputeActive();
    LayoutChange frames; // hilite states drawn
}

void HideWindow(WindowRef window)
{
    if (!Exists(window) || !window->visible)
        return;
    {
        LayoutChange change;
        window->visible = false;
    }
    if (State().active == window) {
        // The deactivation is queued here and active cleared, so that RecomputeActive adds the
        // next window's activation without a second deactivation.
        Activate(window, false);
        State().active = nullptr;
    }
    RecomputeActive();
    LayoutChange frames;
}

Boolean IsWindowVisible(WindowRef window)
{
    return Exists(window) && window->visible;
}

// The front is that of the window's own layer: a document window selected behind a visible dialog
// stays behind it, and the dialog stays active.
void SelectWindow(WindowRef window)
{
    if (!Exists(window))
        return;
    {
        LayoutChange change;
        PlaceInLayer(window, true);
    }
    RecomputeActive();
    LayoutChange frames;
}

void BringToFront(WindowRef window)
{
    if (!Exists(window))
        return;
    // Changes the order alone. Unlike SelectWindow it does not choose the active window again, so
    // no activate event is queued here.
    LayoutChange change;
    PlaceInLayer(window, true);
}

void SendBehind(WindowRef window, WindowRef behindWindow)
{
    if (!Exists(window))
        return;
    {
        LayoutChange change;
        // Put directly behind the other window only within one layer, since anything else would
        // break the order of the list. Null, an unknown window or the window itself sends it to
        // the back of its layer.
        if (behindWindow && Exists(behindWindow) && behindWindow != window
            && Layer(*behindWindow) == Layer(*window)) {
            auto& list = State().windows;
            list.erase(std::find(list.begin(), list.end(), window));
            // behindWindow is known to be in the list and was not the one erased, so the place
            // after it exists.
            list.insert(std::find(list.begin(), list.end(), behindWindow) + 1, window);
        } else {
            PlaceInLayer(window, false);
        }
    }
    RecomputeActive();
    LayoutChange frames;
}

WindowRef FrontWindow()
{
    for (WindowRef w : State().windows) {
        // Floating and help windows count here; FrontNonFloatingWindow passes over them.
        if (w->visible)
            return w;
    }
    return nullptr;
}

WindowRef FrontNonFloatingWindow()
{
    for (WindowRef w : State().windows) {
        if (w->visible && !IsFloating(*w))
            return w;
    }
    return nullptr;
}

WindowRef GetNextWindow(WindowRef window)
{
    const auto& list = State().windows;
    // Null starts a walk through the list at the front. Hidden windows are part of it, and null
    // comes back after the last.
    if (!window)
        return list.empty() ? nullptr : list.front();
    auto it = std::find(list.begin(), list.end(), window);
    return it == list.end() || it + 1 == list.end() ? nullptr : *(it + 1);
}

WindowRef GetWindowList()
{
    return GetNextWindow(nullptr);
}

void HiliteWindow(WindowRef window, Boolean fHilite)
{
    if (!Exists(window) || window->hilited == bool(fHilite))
        return;
    // Changes the look alone: no activate event is queued, and the active window stays the same.
    window->hilited = fHilite;
    LayoutChange frames;
}

Boolean IsWindowHilited(WindowRef window)
{
    return Exists(window) && window->hilited;
}

Boolean IsWindowActive(WindowRef window)
{
    // Floating windows take no turn at being active; they count as active as long as they are
    // visible.
    return Exists(window) && (State().active == window || (IsFloating(*window) && window->visible));
}

OSStatus GetWindowBounds(WindowRef window, WindowRegionCode regionCode, Rect* globalBounds)
{
    if (!Exists(window) || !globalBounds)
        return errInvalidWindowRef;
    // The boxes are worked out from the geometry even when the window does not have them; the
    // attributes tell that.
    switch (regionCode) {
    case kWindowContentRgn:
    case kWindowGlobalPortRgn: *globalBounds = window->content; break;
    case kWindowStructureRgn: *globalBounds = Structure(*window); break;
    case kWindowTitleBarRgn:
    case kWindowDragRgn: *globalBounds = TitleBar(*window); break;
    case kWindowCloseBoxRgn: *globalBounds = CloseBox(*window); break;
    case kWindowZoomBoxRgn: *globalBounds = ZoomBox(*window); break;
    case kWindowGrowRgn: *globalBounds = GrowBox(*window); break;
    case kWindowUpdateRgn: GetRegionBounds(window->update, globalBounds); break;
    default: return paramErr;
    }
    return noErr;
}

OSStatus SetWindowBounds(WindowRef window, WindowRegionCode regionCode, const Rect* globalBounds)
{
    if (!Exists(window) || !globalBounds || EmptyRect(globalBounds))
        return errInvalidWindowRef;
    Rect content = *globalBounds;
    if (regionCode == kWindowStructureRgn) {
        const Rect s = Structure(*window);
        // Takes the frame off on each side. For a document window a structure top of 78 gives a
        // content top of 78 + 22 = 100, and the other three sides come in by one pixel.
        content.top = SInt16(content.top + (window->content.top - s.top));
        content.left = SInt16(content.left + kFrameWidth);
        content.bottom = SInt16(content.bottom - kFrameWidth);
        content.right = SInt16(content.right - kFrameWidth);
    } else if (regionCode != kWindowContentRgn) {
        return paramErr;
    }
    MoveWindow(window, content.left, content.top, false);
    SizeWindow(window, SInt16(content.right - content.left), SInt16(content.bottom - content.top), true);
    return noErr;
}

OSStatus GetWindowRegion(WindowRef window, WindowRegionCode inRegionCode, RgnHandle ioWinRgn)
{
    if (!Exists(window) || !ioWinRgn)
        return errInvalidWindowRef;
    // The update region is copied in its true shape; the other codes give a plain rectangle.
    if (inRegionCode == kWindowUpdateRgn) {
        CopyRgn(window->update, ioWinRgn);
        return noErr;
    }
    Rect r;
    const OSStatus err = GetWindowBounds(window, inRegionCode, &r);
    if (err == noErr)
        RectRgn(ioWinRgn, &r);
    return err;
}

void MoveWindow(WindowRef window, short hGlobal, short vGlobal, Boolean front)
{
    if (!Exists(window))
        return;
    if (hGlobal != window->content.left || vGlobal != window->content.top) {
        // Given as moved, because its pixels are not carried to the new place: all that shows of
        // it there is erased and due.
        LayoutChange change(window);
        OffsetRect(&window->content, SInt16(hGlobal - window->content.left), SInt16(vGlobal - window->content.top));
        // The old region lies at the old place. It can go, as the end of change marks the whole
        // visible content.
        SetEmptyRgn(window->update);
        // While change is still alive, since its end works out the visible region in the port's
        // coordinates.
        BindWindowPort(*window);
    }
    if (front)
        SelectWindow(window);
}

void SizeWindow(WindowRef window, short w, short h, Boolean fUpdate)
{
    if (!Exists(window) || w <= 0 || h <= 0)
        return;
    if (w == window->content.right - window->content.left && h == window->content.bottom - window->content.top)
        return;
    {
        // The grow box moves with the corner: what it covered shows again.
        LayoutChange change(HasGrowBox(*window) ? window : nullptr);
        window->content.right = SInt16(window->content.left + w);
        window->content.bottom = SInt16(window->content.top + h);
        BindWindowPort(*window);
    }
    // Must follow the block: the end of change is what adds to the update region. Anything that
    // was due earlier is dropped as well.
    if (!fUpdate)
        SetEmptyRgn(window->update);
}

OSStatus GetAvailableWindowPositioningBounds(GDHandle, Rect* outAvailableRect)
{
    if (!outAvailableRect)
        return paramErr;
    InitWindows();
    *outAvailableRect = DesktopBounds();
    return noErr;
}

WindowPartCode FindWindow(Point thePoint, WindowRef* window)
{
    if (window)
        *window = nullptr;
    InitWindows();
    if (thePoint.v >= 0 && thePoint.v < kMenuBarHeight)
        return inMenuBar;
    for (WindowRef w : State().windows) {
        if (!w->visible || w->windowClass == kHelpWindowClass)
            continue; // a help tag lets the mouse through to what it covers
        // The list runs from front to back, so the first window whose structure holds the point is
        // the one seen there.
        const Rect s = Structure(*w);
        if (!PtInRect(thePoint, &s))
            continue;
        if (window)
            *window = w;
        const Rect bar = TitleBar(*w);
        if (TitleHeight(*w) && PtInRect(thePoint, &bar)) {
            const Rect close = CloseBox(*w), zoom = ZoomBox(*w);
            if ((w->attributes & kWindowCloseBoxAttribute) && PtInRect(thePoint, &close))
                return inGoAway;
            // A window already in its standard state zooms back to the user's; any other zooms
            // out.
            if ((w->attributes & kWindowFullZoomAttribute) && PtInRect(thePoint, &zoom))
                return IsWindowInStandardState(w, nullptr, nullptr) ? inZoomIn : inZoomOut;
            return inDrag;
        }
        const Rect grow = GrowBox(*w);
        // Tested before the content, because the grow box lies inside it.
        if (HasGrowBox(*w) && PtInRect(thePoint, &grow))
            return inGrow;
        // The thin border around the content drags the window like the title bar.
        return PtInRect(thePoint, &w->content) ? inContent : inDrag;
    }
    return inDesk;
}

void DragWindow(WindowRef window, Point startPt, const Rect* boundsRect)
{
    if (!Exists(window))
        return;
    // With the command key held the window moves without coming to the front.
    if (!(GetCurrentKeyModifiers() & cmdKey))
        SelectWindow(window);
    const Rect limits = boundsRect ? *boundsRect : DesktopBounds();
    // Where in the window the mouse took hold. Taking it off each new point keeps that spot under
    // the mouse.
    const Point offset{SInt16(startPt.v - window->content.top), SInt16(startPt.h - window->content.left)};
    const SInt16 width = SInt16(window->content.right - window->content.left);
    auto place = [&](Point p) {
        // The title bar stays reachable: below the menu bar, at least 40 pixels of it on screen.
        const int top = std::clamp<int>(p.v - offset.v, limits.top + TitleHeight(*window), limits.bottom - 8);
        // With limits starting at 0, a window 300 wide can go left to -260, which leaves 40
        // pixels.
        const int left = std::clamp<int>(p.h - offset.h, limits.left - width + 40, limits.right - 40);
        MoveWindow(window, SInt16(left), SInt16(top), false);
    };
    Point p = startPt;
    while (StillDown()) {
        GetGlobalMouse(&p);
        place(p);
        grix::display::FlushScreen();
    }
    WaitMouseUp();
    GetGlobalMouse(&p);
    place(p);
}

long GrowWindow(WindowRef window, Point startPt, const Rect* sizeRect)
{
    if (!Exists(window))
        return 0;
    Rect result;
    if (!TrackSize(window, startPt, sizeRect, false, result))
        return 0;
    // The height goes in the upper half and the width in the lower: 200 high and 300 wide gives
    // 200 * 65536 + 300 = 13107500. The window keeps its size until the caller changes it, and 0
    // means no change.
    return long(result.bottom - result.top) << 16 | (result.right - result.left);
}

Boolean ResizeWindow(WindowRef window, Point startPoint, const Rect* sizeConstraints, Rect* newContentRect)
{
    if (!Exists(window))
        return false;
    Rect result;
    const bool changed = TrackSize(window, startPoint, sizeConstraints, true, result);
    // The size at the release may differ from the last one set during the loop. If it is the same,
    // SizeWindow returns at once.
    SizeWindow(window, SInt16(result.right - result.left), SInt16(result.bottom - result.top), true);
    if (newContentRect)
        *newContentRect = window->content;
    return changed;
}

// Tells whether the button was let go inside the box; closing the window is left to the caller.
Boolean TrackGoAway(WindowRef window, Point)
{
    if (!Exists(window))
        return false;
    Boolean inside = false;
    Track(window, CloseBox(*window), true, inside);
    return inside;
}

Boolean TrackBox(WindowRef window, Point, WindowPartCode)
{
    if (!Exists(window))
        return false;
    Boolean inside = false;
    Track(window, ZoomBox(*window), false, inside);
    return inside;
}

OSStatus SetWindowStandardState(WindowRef window, const Rect* rect)
{
    if (!Exists(window) || !rect)
        return errInvalidWindowRef;
    window->standard = *rect;
    window->hasStandard = true;
    return noErr;
}

OSStatus GetWindowStandardState(WindowRef window, Rect* rect)
{
    if (!Exists(window) || !rect)
        return errInvalidWindowRef;
    if (window->hasStandard) {
        *rect = window->standard;
    } else {
        // Without a state set by the program, the window fills the desktop less 4 pixels on each
        // side, with room for its title bar. For a document window on a screen of 800 by 600, that
        // is top 48, left 4, bottom 596, right 796.
        Rect desk = DesktopBounds();
        *rect = Rect{SInt16(desk.top + TitleHeight(*window) + 4), SInt16(desk.left + 4),
                     SInt16(desk.bottom - 4), SInt16(desk.right - 4)};
    }
    return noErr;
}

OSStatus SetWindowUserState(WindowRef window, const Rect* rect)
{
    if (!Exists(window) || !rect)
        return errInvalidWindowRef;
    window->user = *rect;
    window->hasUser = true;
    return noErr;
}

OSStatus GetWindowUserState(WindowRef window, Rect* rect)
{
    if (!Exists(window) || !rect)
        return errInvalidWindowRef;
    *rect = window->hasUser ? window->user : window->content;
    return noErr;
}

Boolean IsWindowInStandardState(WindowRef window, const Point*, Rect* idealStandardState)
{
    if (!Exists(window))
        return false;
    Rect standard;
    GetWindowStandardState(window, &standard);
    if (idealStandardState)
        *idealStandardState = standard;
    const Rect& c = window->content;
    // Each edge may be up to 7 pixels off, so a window nudged slightly still counts as zoomed.
    return std::abs(c.top - standard.top) <= 7 && std::abs(c.left - standard.left) <= 7
        && std::abs(c.bottom - standard.bottom) <= 7 && std::abs(c.right - standard.right) <= 7;
}

void ZoomWindow(WindowRef window, WindowPartCode partCode, Boolean front)
{
    if (!Exists(window))
        return;
    Rect target;
    if (partCode == inZoomOut) {
        // The present place is noted before the window grows, so that the next zoom in can return
        // to it.
        window->user = window->content;
        window->hasUser = true;
        GetWindowStandardState(window, &target);
    } else {
        GetWindowUserState(window, &target);
    }
    ClampToAvailable(target);
    MoveWindow(window, target.left, target.top, false);
    SizeWindow(window, SInt16(target.right - target.left), SInt16(target.bottom - target.top), true);
    // target has done its work and serves here as the buffer for the port's bounds. The whole
    // content is marked, even if the zoom changed nothing.
    InvalWindowRect(window, GetPortBounds(window->port, &target));
    if (front)
        SelectWindow(window);
}

OSStatus InvalWindowRect(WindowRef window, const Rect* bounds)
{
    if (!bounds)
        return errInvalidWindowRef;
    StRegion rgn(*bounds);
    return InvalWindowRgn(window, rgn);
}

OSStatus InvalWindowRgn(WindowRef window, RgnHandle region)
{
    if (!Exists(window) || !region)
        return errInvalidWindowRef;
    StRegion rgn;
    // Works on a copy, so the caller's region keeps its place. Adding the content's corner makes
    // it global like update: (10, 10) in a window at left 50, top 100 becomes (60, 110).
    CopyRgn(region, rgn);
    OffsetRgn(rgn, window->content.left, window->content.top);
    // Parts that are covered are added too; PeekUpdate and BeginUpdate cut them down to what
    // shows.
    UnionRgn(window->update, rgn, window->update);
    return noErr;
}

OSStatus ValidWindowRect(WindowRef window, const Rect* bounds)
{
    if (!bounds)
        return errInvalidWindowRef;
    StRegion rgn(*bounds);
    return ValidWindowRgn(window, rgn);
}

OSStatus ValidWindowRgn(WindowRef window, RgnHandle region)
{
    if (!Exists(window) || !region)
        return errInvalidWindowRef;
    StRegion rgn;
    CopyRgn(region, rgn);
    OffsetRgn(rgn, window->content.left, window->content.top);
    // Takes the area off what is due, so no update event comes for it unless something else marks
    // it again.
    DiffRgn(window->update, rgn, window->update);
    return noErr;
}

void BeginUpdate(WindowRef window)
{
    if (!Exists(window) || window->updating)
        return;
    // From here SetPortVisibleFromGlobal leaves the port alone, so a layout change during the
    // drawing does not lift the limit. A second BeginUpdate before EndUpdate does nothing.
    window->updating = true;
    StRegion due;
    SectRgn(window->update, window->visible_, due);
    GlobalToPortRegion(*window, due);
    SetPortVisibleRegion(window->port, due);
    // Emptied at the start and not in EndUpdate, so that what is marked during the drawing stays
    // due for the next event.
    SetEmptyRgn(window->update);
}

void EndUpdate(WindowRef window)
{
    if (!Exists(window) || !window->updating)
        return;
    // Cleared first, since SetPortVisibleFromGlobal does nothing while it is set.
    window->updating = false;
    SetPortVisibleFromGlobal(*window);
}

// Nothing is left to do here: DrawFrame paints the grow box together with the frame.
void DrawGrowIcon(WindowRef) {}
