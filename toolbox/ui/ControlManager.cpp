/*
 * Keeps the controls of all windows: creates and disposes of them, draws them with QuickDraw,
 * follows the mouse and keys over them and moves the keyboard focus. The public calls take a
 * ControlRef, look it up in one shared list and pass it to helpers that draw it, find its parts or
 * track it. Setters that change the look redraw the control themselves, but SetControlBounds
 * leaves that to its caller. Edit texts keep their text and selection in a TextEngine, which has
 * its own path through drawing, clicks and keys. A control needs a window with a port and is
 * disposed of with that window.
 */
#include "toolbox/ui/Controls.h"

#include "toolbox/bundles/CFString.h"
#include "toolbox/display/Display.h"
#include "toolbox/events/CarbonEvents.h"
#include "toolbox/memory/MacMemory.h"
#include "toolbox/quickdraw/QDPattern.h"
#include "toolbox/quickdraw/QDPen.h"
#include "toolbox/quickdraw/QDPort.h"
#include "toolbox/quickdraw/QDRect.h"
#include "toolbox/quickdraw/QDRegion.h"
#include "toolbox/quickdraw/QDShapes.h"
#include "toolbox/text/TextTranscode.h"
#include "toolbox/text/UTF8Text.h"
#include "toolbox/ui/Theme.h"
#include "toolbox/ui/textedit/TextDrag.h"
#include "toolbox/ui/textedit/TextEngine.h"
#include "toolbox/ui/textedit/TextInput.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace grix::ui;

// One record serves all kinds of control, so some fields matter to a few kinds only. A ControlRef
// points straight at it; the list in ControlState holds the record until DisposeControl deletes
// it.
struct OpaqueControlRef {
    ControlKind kind = kControlKindPushButton;
    WindowRef owner = nullptr;
    Rect bounds{0, 0, 0, 0};
    std::string title; // UTF-8
    // Clamp brings the value between minimum and maximum. The view size is how much of the content
    // shows at once, in the same units as the value; zero gives the scroll bar a thumb of fixed
    // length.
    SInt32 value = 0, minimum = 0, maximum = 0, viewSize = 0;
    bool visible = true;
    // Active and enabled are separate switches. The mouse and keys reach a control only when both
    // are on, and either one off gives its text the disabled colour.
    bool active = true;
    bool enabled = true;
    // The part drawn as pressed. Tracking sets it while the button is down and puts it back to
    // kControlNoPart at the end; HiliteControl may set it too.
    ControlPartCode hilite = kControlNoPart;
    // The default button is drawn in the highlight colour. The cancel mark changes nothing in the
    // drawing and is only stored and given back through the data tags.
    bool isDefault = false, isCancel = false;
    bool indeterminate = false;
    // If set, dragging the thumb calls the action at each change of the value; if not, the caller
    // learns of the drag when tracking returns.
    bool live = false;
    // Whether a press changes the value of a check box or radio button by itself; if not, the
    // caller sets it after seeing the part returned.
    bool autoToggle = false;
    bool primary = true;
    // The menu is kept by its ID and looked up again at each use, so each user must be ready for a
    // menu that is not found.
    MenuID menuID = 0;
    // The item last chosen from a bevel button's menu. A pop-up keeps its choice in value instead.
    SInt16 menuValue = 0;
    // Width of the label at a pop-up's left, in pixels; the button proper begins after it.
    SInt16 titleWidth = 0;
    SInt16 textSize = kSystemFontSize;
    bool boldText = false;
    SRefCon reference = nullptr;
    // The fallback for when a tracking call brings no action of its own, and the one that keys on
    // a scroll bar call.
    ControlActionUPP action = nullptr;
    std::unique_ptr<grix::textedit::TextEngine> engine; // edit text; draws only when asked
};

namespace {

// All that the control calls share between them.
struct ControlState {
    std::vector<ControlRef> controls; // in creation order: later ones lie in front
    // At most one control for each window; a window without an entry has no focus.
    // SetKeyboardFocus lets in only controls that the window owns, so a control is never under two
    // windows.
    std::map<WindowRef, ControlRef> focus;
    std::map<WindowRef, EventHandlerRef> textInput; // windows with edit texts
    // Set once the listener for disposed windows is in place, so that it is added only once.
    bool hooked = false;
};

// The state is built at the first call, so it exists whenever a control call is made, even one
// made while static objects are still being set up.
ControlState& State()
{
    static ControlState state;
    return state;
}

// Compares the pointer with those in the list and does not look through it, so null or the
// reference of a disposed control can be asked about. The public calls rely on this before they
// touch the record.
bool Exists(ControlRef c)
{
    const auto& list = State().controls;
    return c && std::find(list.begin(), list.end(), c) != list.end();
}

// Called when a window is disposed of. The controls go first, each taking its focus entry with it;
// then the window's text input handler is removed, so that none stays behind for a window that is
// gone.
void ForgetWindow(WindowRef window)
{
    KillControls(window);
    ControlState& s = State();
    s.focus.erase(window);
    if (auto it = s.textInput.find(window); it != s.textInput.end()) {
        RemoveEventHandler(it->second);
        s.textInput.erase(it);
    }
}

bool IsScrollBar(const OpaqueControlRef& c)
{
    return c.kind == kControlKindScrollBar;
}

// The kinds that the Tab order visits and that get a margin of 4 pixels for the focus ring when
// they are erased. Scroll bars are not among them, though HandleControlKey does take keys for
// them.
bool TakesFocus(const OpaqueControlRef& c)
{
    switch (c.kind) {
    case kControlKindPushButton:
    case kControlKindCheckBox:
    case kControlKindRadioButton:
    case kControlKindPopupButton:
    case kControlKindBevelButton:
    case kControlKindEditText: return true;
    default: return false;
    }
}

bool IsEditText(const OpaqueControlRef& c)
{
    return c.kind == kControlKindEditText;
}

bool HasFocus(const OpaqueControlRef& c)
{
    auto focus = State().focus.find(c.owner);
    return focus != State().focus.end() && focus->second == &c;
}

// Whether the control can be clicked or typed at now. The port is asked for as well, since the
// owner must still be a window that can be drawn in.
bool Usable(const OpaqueControlRef& c)
{
    return c.visible && c.active && c.enabled && GetWindowPort(c.owner);
}

// Null, or a string that gives no UTF-8, becomes an empty string, so callers need not test titles.
std::string UTF8Of(CFStringRef s)
{
    const char* utf8 = s ? CFStringUTF8(s) : nullptr;
    return utf8 ? utf8 : "";
}

// The common part of all creation calls: checks the arguments, builds the record with its defaults
// and puts it at the end of the list, which makes it the front one. It draws nothing. On failure
// after the first check the caller's reference is null.
OSStatus Make(WindowRef window, const Rect* bounds, ControlKind kind, std::string title, ControlRef* out)
{
    if (!out)
        return paramErr;
    *out = nullptr;
    if (!GetWindowPort(window))
        return errInvalidWindowRef;
    if (!bounds)
        return paramErr;
    ControlState& s = State();
    // The first control made hooks up ForgetWindow; without it controls would outlive their window
    // and keep a dead owner.
    if (!s.hooked) {
        AddWindowDisposeListener(ForgetWindow);
        s.hooked = true;
    }
    auto* c = new OpaqueControlRef;
    c->kind = kind;
    c->owner = window;
    c->bounds = *bounds;
    c->title = std::move(title);
    s.controls.push_back(c);
    *out = c;
    return noErr;
}

// Drawing in the owner's port, which comes back afterwards.
class StOwnerPort {
public:
    // Saves the port that was current, then the owner's pen and colour, which can only be read
    // once the owner's port is set. The pen starts out normal, whatever the program left in that
    // port.
    explicit StOwnerPort(const OpaqueControlRef& c)
    {
        GetPort(&mSaved);
        SetPort(GetWindowPort(c.owner));
        GetPenState(&mPen);
        GetForeColor(&mFore);
        PenNormal();
    }
    // The reverse order matters: pen and colour belong to the owner's port, so they go back before
    // the saved port is set again. The clip is not saved here; code that changes it must restore
    // it itself.
    ~StOwnerPort()
    {
        SetPenState(&mPen);
        RGBForeColor(&mFore);
        SetPort(mSaved);
    }
    // A copy would restore the ports twice.
    StOwnerPort(const StOwnerPort&) = delete;
    StOwnerPort& operator=(const StOwnerPort&) = delete;

private:
    GrafPtr mSaved = nullptr;
    PenState mPen{};
    RGBColor mFore{};
};

void Fore(ThemeColour colour)
{
    const RGBColor c = Colour(colour);
    RGBForeColor(&c);
}

// Scales each component to the given percentage, as for a pressed face: 80 turns 0xFFFF into
// 0xCCCC. The percentage should not exceed 100, or a component could run past 16 bits.
RGBColor Darker(RGBColor c, int percent)
{
    return RGBColor{UInt16(c.red * percent / 100), UInt16(c.green * percent / 100), UInt16(c.blue * percent / 100)};
}

// The baseline that centres a line of this size between top and bottom. In a box 20 high with
// ascent 12 and descent 4, 4 pixels are spare: 2 go above, and the baseline lies 14 below the top.
SInt16 Baseline(const Rect& r, SInt16 size)
{
    SInt16 ascent = 0, descent = 0;
    SystemFontMetrics(size, false, ascent, descent);
    return SInt16(r.top + (r.bottom - r.top - ascent - descent) / 2 + ascent);
}

RGBColor TextInk(const OpaqueControlRef& c)
{
    return Colour(c.active && c.enabled ? ThemeColour::kControlText : ThemeColour::kMenuTextDisabled);
}

void DrawCentred(const std::string& text, const Rect& r, const RGBColor& ink, bool bold = false)
{
    // The title is fitted to the width less 8 pixels, and the fitted text is what gets measured,
    // so that a shortened title is centred too.
    const std::string shown = FitUTF8(text, SInt16(r.right - r.left - 8), kSystemFontSize, bold);
    const SInt16 width = UTF8Width(shown, kSystemFontSize, bold);
    DrawUTF8(shown, SInt16(r.left + (r.right - r.left - width) / 2), Baseline(r, kSystemFontSize), kSystemFontSize,
             bold, ink);
}

// Scroll bar geometry.
struct ScrollGeometry {
    bool vertical;
    Rect less, more, track, thumb;
    // Zero when there is nothing to scroll or the thumb fills the track; whoever divides by it
    // must check first.
    SInt16 travel; // pixels the thumb can move
};

// Works out the rectangles of a scroll bar from its bounds and values. Drawing, hit testing and
// dragging all call it, so that what is drawn is also what the mouse hits. An empty thumb is the
// sign that the bar cannot be used.
ScrollGeometry Geometry(const OpaqueControlRef& c)
{
    ScrollGeometry g{};
    const Rect& b = c.bounds;
    // The longer side gives the direction, and a square counts as vertical. The arrows are squares
    // as wide as the bar is thick.
    g.vertical = (b.bottom - b.top) >= (b.right - b.left);
    const SInt16 arrow = g.vertical ? SInt16(b.right - b.left) : SInt16(b.bottom - b.top);
    if (g.vertical) {
        g.less = Rect{b.top, b.left, SInt16(b.top + arrow), b.right};
        g.more = Rect{SInt16(b.bottom - arrow), b.left, b.bottom, b.right};
        g.track = Rect{g.less.bottom, b.left, g.more.top, b.right};
    } else {
        g.less = Rect{b.top, b.left, b.bottom, SInt16(b.left + arrow)};
        g.more = Rect{b.top, SInt16(b.right - arrow), b.bottom, b.right};
        g.track = Rect{b.top, g.less.right, b.bottom, g.more.left};
    }
    const SInt32 range = c.maximum - c.minimum;
    const SInt16 trackLength = g.vertical ? SInt16(g.track.bottom - g.track.top) : SInt16(g.track.right - g.track.left);
    // With no range, or a track under 8 pixels, there is no thumb. This return also keeps the
    // division by range below from dividing by zero.
    if (range <= 0 || trackLength < 8) {
        g.thumb = Rect{0, 0, 0, 0};
        g.travel = 0;
        return g;
    }
    SInt16 thumbLength = 16;
    // The thumb takes the share of the track that the view has of the whole content, but at least
    // 16 pixels. With a track of 100, a range of 100 and a view of 100 it is 100 * 100 / 200 = 50.
    if (c.viewSize > 0)
        thumbLength = SInt16(std::max<long>(16, long(trackLength) * c.viewSize / (range + c.viewSize)));
    // A track of 8 to 15 pixels is shorter than the least thumb; the thumb then fills it and
    // cannot move.
    thumbLength = std::min(thumbLength, trackLength);
    g.travel = SInt16(trackLength - thumbLength);
    // The value's place in the range, scaled to the travel: with a travel of 50, value 50 of 0 to
    // 100 puts the thumb 25 pixels down the track.
    const SInt16 offset = SInt16(long(g.travel) * (std::clamp(c.value, c.minimum, c.maximum) - c.minimum) / range);
    if (g.vertical)
        g.thumb = Rect{SInt16(g.track.top + offset), g.track.left, SInt16(g.track.top + offset + thumbLength),
                       g.track.right};
    else
        g.thumb = Rect{g.track.top, SInt16(g.track.left + offset), g.track.bottom,
                       SInt16(g.track.left + offset + thumbLength)};
    return g;
}

// Draws one arrow box of a scroll bar: face, frame and triangle. The less flag picks the arrow
// towards the minimum, which points up or left.
void DrawArrow(const Rect& r, bool vertical, bool less, bool pressed, bool usable)
{
    const RGBColor face = Colour(ThemeColour::kControlFace);
    const RGBColor pressedFace = Darker(face, 80);
    RGBForeColor(pressed ? &pressedFace : &face);
    PaintRect(&r);
    Fore(ThemeColour::kControlFrame);
    FrameRect(&r);
    Fore(usable ? ThemeColour::kControlText : ThemeColour::kMenuTextDisabled);
    const SInt16 ch = SInt16((r.left + r.right) / 2), cv = SInt16((r.top + r.bottom) / 2);
    // A small filled triangle, one line at a time.
    for (SInt16 k = 0; k < 4; ++k) {
        if (vertical) {
            const SInt16 v = less ? SInt16(cv - 2 + k) : SInt16(cv + 1 - k);
            MoveTo(SInt16(ch - k), v);
            LineTo(SInt16(ch + k), v);
        } else {
            const SInt16 h = less ? SInt16(ch - 2 + k) : SInt16(ch + 1 - k);
            MoveTo(h, SInt16(cv - k));
            LineTo(h, SInt16(cv + k));
        }
    }
}

void DrawScrollBar(const OpaqueControlRef& c)
{
    const ScrollGeometry g = Geometry(c);
    // The thumb is left out and the arrows take the disabled colour when the bar is off or has
    // nothing to scroll.
    const bool usable = c.active && c.enabled && g.travel >= 0 && !EmptyRect(&g.thumb);
    const RGBColor track = Darker(Colour(ThemeColour::kControlFace), 94);
    RGBForeColor(&track);
    PaintRect(&g.track);
    Fore(ThemeColour::kControlFrame);
    FrameRect(&c.bounds);
    DrawArrow(g.less, g.vertical, true, c.hilite == kControlUpButtonPart, usable);
    DrawArrow(g.more, g.vertical, false, c.hilite == kControlDownButtonPart, usable);
    if (usable) {
        Rect thumb = g.thumb;
        InsetRect(&thumb, 2, 2);
        const RGBColor face = c.hilite == kControlIndicatorPart ? Darker(Colour(ThemeColour::kControlFrame), 80)
                                                                 : Colour(ThemeColour::kControlFrame);
        RGBForeColor(&face);
        PaintRoundRect(&thumb, 8, 8);
    }
}

// The rounded face shared by push buttons and pop-ups. A prominent face gets the highlight colour
// only while the control is active and enabled; pressing darkens whichever face was picked.
void DrawButtonFace(const OpaqueControlRef& c, const Rect& r, bool pressed, bool prominent)
{
    RGBColor face = Colour(prominent && c.active && c.enabled ? ThemeColour::kHighlight : ThemeColour::kControlFace);
    if (pressed)
        face = Darker(face, 80);
    RGBForeColor(&face);
    PaintRoundRect(&r, 8, 8);
    Fore(prominent && c.active && c.enabled ? ThemeColour::kHighlight : ThemeColour::kControlFrame);
    FrameRoundRect(&r, 8, 8);
}

// Two small triangles back to back, 11 pixels in from the right edge. Each step shortens the line
// by a pixel at both ends and moves it away from the middle, so the upper one points up and the
// lower one down.
void DrawPopupArrow(const Rect& r, const RGBColor& ink)
{
    RGBForeColor(&ink);
    const SInt16 ch = SInt16(r.right - 11), cv = SInt16((r.top + r.bottom) / 2);
    for (SInt16 k = 0; k < 3; ++k) {
        MoveTo(SInt16(ch - 2 + k), SInt16(cv - 3 - k + 2));
        LineTo(SInt16(ch + 2 - k), SInt16(cv - 3 - k + 2));
        MoveTo(SInt16(ch - 2 + k), SInt16(cv + 1 + k));
        LineTo(SInt16(ch + 2 - k), SInt16(cv + 1 + k));
    }
}

// The text of the chosen item, empty if the menu or the item is not found. The copied string is
// ours and is released once its UTF-8 has been taken.
std::string PopupText(const OpaqueControlRef& c)
{
    MenuRef menu = GetMenuHandle(c.menuID);
    CFStringRef text = nullptr;
    if (!menu || CopyMenuItemTextAsCFString(menu, MenuItemIndex(c.value), &text) != noErr)
        return {};
    std::string utf8 = UTF8Of(text);
    CFRelease(text);
    return utf8;
}

// The ring starts 3 pixels outside the bounds and its pen hangs inwards, so it stays within the 4
// pixels that Redraw erases.
void DrawFocusRing(const OpaqueControlRef& c)
{
    Rect ring = c.bounds;
    InsetRect(&ring, -3, -3);
    const RGBColor colour = Colour(ThemeColour::kHighlight);
    RGBForeColor(&colour);
    PenSize(2, 2);
    FrameRoundRect(&ring, 10, 10);
    PenNormal();
}

// The text inside its bounds, a one-pixel frame around them and the focus ring outside that.
void DrawEditText(const OpaqueControlRef& c)
{
    // The field looks live only in the active window, and focused only when it is live as well.
    // The engine is told both just before it draws, as nothing else here passes on a change of
    // window or focus.
    const bool live = c.active && c.enabled && IsWindowActive(c.owner);
    const bool focused = live && HasFocus(c);
    c.engine->SetActive(live);
    c.engine->SetFocus(focused);
    Rect frame = c.bounds;
    InsetRect(&frame, -1, -1);
    Fore(live ? ThemeColour::kControlFrame : ThemeColour::kMenuTextDisabled);
    FrameRect(&frame);
    if (focused) {
        Rect ring = c.bounds;
        InsetRect(&ring, -3, -3);
        Fore(ThemeColour::kHighlight);
        PenSize(2, 2);
        FrameRect(&ring);
        PenNormal();
    }
    c.engine->Draw(GetWindowPort(c.owner));
}

// Draws one control in its present state, whatever was there before. Each kind paints its own face
// or background; the focus ring comes last. Hidden controls and those without a port are skipped.
void DrawControl(const OpaqueControlRef& c)
{
    if (!c.visible || !GetWindowPort(c.owner))
        return;
    StOwnerPort port(c);
    const RGBColor ink = TextInk(c);
    const Rect& b = c.bounds;
    switch (c.kind) {
    case kControlKindPushButton: {
        const bool pressed = c.hilite == kControlButtonPart;
        DrawButtonFace(c, b, pressed, c.isDefault);
        DrawCentred(c.title, b, c.isDefault && c.active && c.enabled ? Colour(ThemeColour::kHighlightText) : ink);
        break;
    }
    case kControlKindCheckBox:
    case kControlKindRadioButton: {
        const SInt16 cv = SInt16((b.top + b.bottom) / 2);
        const Rect box{SInt16(cv - 7), b.left, SInt16(cv + 7), SInt16(b.left + 14)};
        // The whole bounds are cleared first, since the title is drawn with no background of its
        // own and an old one would show through.
        const Rect clear{b.top, b.left, b.bottom, b.right};
        Fore(ThemeColour::kContent);
        PaintRect(&clear);
        // Any part but the inactive mark counts as pressed here, as this kind has only one part to
        // press.
        const bool pressed = c.hilite != kControlNoPart && c.hilite != kControlInactivePart;
        RGBColor face = Colour(ThemeColour::kContent);
        if (pressed)
            face = Darker(Colour(ThemeColour::kControlFace), 85);
        RGBForeColor(&face);
        const bool radio = c.kind == kControlKindRadioButton;
        if (radio)
            PaintOval(&box);
        else
            PaintRoundRect(&box, 4, 4);
        Fore(ThemeColour::kControlFrame);
        if (radio)
            FrameOval(&box);
        else
            FrameRoundRect(&box, 4, 4);
        RGBForeColor(&ink);
        if (radio && c.value == kControlRadioButtonCheckedValue) {
            Rect dot = box;
            InsetRect(&dot, 4, 4);
            PaintOval(&dot);
        } else if (!radio && c.value == kControlCheckBoxCheckedValue) {
            PenSize(2, 2);
            MoveTo(SInt16(box.left + 3), SInt16(cv - 1));
            LineTo(SInt16(box.left + 5), SInt16(cv + 2));
            LineTo(SInt16(box.left + 10), SInt16(cv - 4));
            PenNormal();
        } else if (!radio && c.value == kControlCheckBoxMixedValue) {
            // The mixed state is a dash 2 pixels high across the middle of the box.
            const Rect dash{SInt16(cv - 1), SInt16(box.left + 3), SInt16(cv + 1), SInt16(box.right - 3)};
            PaintRect(&dash);
        }
        DrawUTF8(c.title, SInt16(b.left + 20), Baseline(b, kSystemFontSize), kSystemFontSize, false, ink);
        break;
    }
    case kControlKindScrollBar: DrawScrollBar(c); break;
    case kControlKindProgressBar: {
        Fore(ThemeColour::kControlFace);
        PaintRoundRect(&b, 6, 6);
        Rect fill = b;
        InsetRect(&fill, 1, 1);
        Fore(ThemeColour::kHighlight);
        if (c.indeterminate) {
            // Stripes that move with time, so a running task shows it is alive.
            const SInt16 phase = SInt16((TickCount() / 4) % 16);
            RgnHandle saved = NewRgn();
            GetClip(saved);
            RgnHandle area = NewRgn();
            RectRgn(area, &fill);
            // The stripes reach beyond the bar, so they are clipped to its inside. Cutting that
            // with the clip already set keeps them out of what the port has excluded.
            SectRgn(area, saved, area);
            SetClip(area);
            PenSize(4, 1);
            // Each stripe leans right by the height of the bar. Starting that much and one more
            // stripe to the left covers the left end at every phase.
            for (SInt16 h = SInt16(fill.left - 16 - (fill.bottom - fill.top) + phase); h < fill.right; h += 16) {
                MoveTo(h, fill.bottom);
                LineTo(SInt16(h + (fill.bottom - fill.top)), fill.top);
            }
            PenNormal();
            // The clip goes back before the regions are freed; the frame below is drawn under the
            // old clip.
            SetClip(saved);
            DisposeRgn(area);
            DisposeRgn(saved);
        } else if (c.maximum > c.minimum) {
            // The filled share of the width: with 98 pixels inside and value 50 of 0 to 100 it is
            // 49. The branch is taken only if maximum exceeds minimum, so the division is never by
            // zero.
            const long share = long(fill.right - fill.left) * (std::clamp(c.value, c.minimum, c.maximum) - c.minimum)
                / (c.maximum - c.minimum);
            fill.right = SInt16(fill.left + share);
            if (!EmptyRect(&fill))
                PaintRoundRect(&fill, 6, 6);
        }
        Fore(ThemeColour::kControlFrame);
        FrameRoundRect(&b, 6, 6);
        break;
    }
    case kControlKindStaticText: {
        Fore(ThemeColour::kContent);
        PaintRect(&b);
        SInt16 ascent = 0, descent = 0;
        SystemFontMetrics(c.textSize, c.boldText, ascent, descent);
        SInt16 baseline = SInt16(b.top + ascent);
        // Lines are drawn while their top lies above the bottom edge, so a last line that only
        // partly fits is still drawn. The next baseline is one line height and 2 pixels further
        // down.
        for (const std::string& line : WrapUTF8(c.title, SInt16(b.right - b.left), c.textSize, c.boldText)) {
            if (baseline - ascent >= b.bottom)
                break;
            DrawUTF8(line, b.left, baseline, c.textSize, c.boldText, ink);
            baseline = SInt16(baseline + ascent + descent + 2);
        }
        break;
    }
    case kControlKindGroupBox: {
        SInt16 ascent = 0, descent = 0;
        SystemFontMetrics(kSmallFontSize, false, ascent, descent);
        // With a title the frame begins below it, by the title's line height and 2 pixels; without
        // one it fills the bounds.
        const Rect frame{SInt16(b.top + (c.title.empty() ? 0 : ascent + descent + 2)), b.left, b.bottom, b.right};
        Fore(c.primary ? ThemeColour::kControlFrame : ThemeColour::kFrameInactive);
        FrameRoundRect(&frame, 6, 6);
        if (!c.title.empty())
            DrawUTF8(c.title, b.left, SInt16(b.top + ascent), kSmallFontSize, false, ink);
        break;
    }
    case kControlKindPlacard: {
        Fore(ThemeColour::kControlFace);
        PaintRect(&b);
        Fore(ThemeColour::kControlFrame);
        FrameRect(&b);
        if (!c.title.empty())
            DrawCentred(c.title, b, ink);
        break;
    }
    case kControlKindSeparator: {
        Fore(ThemeColour::kFrameInactive);
        const bool vertical = (b.bottom - b.top) > (b.right - b.left);
        if (vertical) {
            MoveTo(SInt16((b.left + b.right) / 2), b.top);
            LineTo(SInt16((b.left + b.right) / 2), SInt16(b.bottom - 1));
        } else {
            MoveTo(b.left, SInt16((b.top + b.bottom) / 2));
            LineTo(SInt16(b.right - 1), SInt16((b.top + b.bottom) / 2));
        }
        break;
    }
    case kControlKindPopupButton: {
        Rect button = b;
        if (c.titleWidth > 0 && !c.title.empty()) {
            button.left = SInt16(b.left + c.titleWidth);
            const Rect label{b.top, b.left, b.bottom, button.left};
            Fore(ThemeColour::kContent);
            PaintRect(&label);
            DrawUTF8(FitUTF8(c.title, SInt16(c.titleWidth - 4), kSystemFontSize, false), b.left,
                     Baseline(b, kSystemFontSize), kSystemFontSize, false, ink);
        }
        DrawButtonFace(c, button, c.hilite == kControlMenuPart, false);
        Rect text = button;
        // The last 16 pixels of the button are kept for the arrows. Of the rest, 8 pixels are left
        // free before the item's text and 4 after it.
        text.right = SInt16(text.right - 16);
        const std::string item = FitUTF8(PopupText(c), SInt16(text.right - text.left - 12), kSystemFontSize, false);
        DrawUTF8(item, SInt16(text.left + 8), Baseline(text, kSystemFontSize), kSystemFontSize, false, ink);
        DrawPopupArrow(button, ink);
        break;
    }
    case kControlKindBevelButton: {
        const RGBColor face = c.hilite != kControlNoPart && c.hilite != kControlInactivePart
                                  ? Darker(Colour(ThemeColour::kControlFace), 80)
                                  : Colour(ThemeColour::kControlFace);
        RGBForeColor(&face);
        PaintRect(&b);
        Fore(ThemeColour::kControlFrame);
        FrameRect(&b);
        Rect text = b;
        // A bevel button with a menu shows the arrows too, and its title is centred in what they
        // leave.
        if (c.menuID) {
            text.right = SInt16(text.right - 14);
            DrawPopupArrow(b, ink);
        }
        DrawCentred(c.title, text, ink);
        break;
    }
    // Leaves at once instead of going on to the ring below, because DrawEditText has drawn its own
    // square one.
    case kControlKindEditText: DrawEditText(c); return;
    default: break;
    }
    // The focus stays recorded while the window is inactive, but no ring is shown; it is back the
    // next time the control is drawn in the active window.
    if (HasFocus(c) && c.active && IsWindowActive(c.owner))
        DrawFocusRing(c);
}

// The area around a control that its focus ring draws on.
void Erase(const OpaqueControlRef& c, SInt16 outset)
{
    if (!GetWindowPort(c.owner))
        return;
    StOwnerPort port(c);
    Rect r = c.bounds;
    InsetRect(&r, SInt16(-outset), SInt16(-outset));
    Fore(ThemeColour::kContent);
    PaintRect(&r);
}

// Draws a control again after a change. Kinds that take the focus are erased first with the ring's
// margin, for DrawControl adds a ring but never removes one.
void Redraw(const OpaqueControlRef& c)
{
    if (!c.visible)
        return;
    if (TakesFocus(c))
        Erase(c, 4);
    DrawControl(c);
}

// Restores the rule minimum <= value <= maximum after any of the three was set. A maximum under
// the minimum is raised to it: 5 to 2 becomes 5 to 5, and the value 5.
void Clamp(OpaqueControlRef& c)
{
    // A pop-up's maximum is counted afresh from its menu, as items may have come or gone since. It
    // is at least 1, so that an empty menu still leaves a valid range.
    if (c.kind == kControlKindPopupButton) {
        if (MenuRef menu = GetMenuHandle(c.menuID))
            c.maximum = std::max<SInt32>(1, CountMenuItems(menu));
    }
    if (c.maximum < c.minimum)
        c.maximum = c.minimum;
    c.value = std::clamp(c.value, c.minimum, c.maximum);
}

// Parts under a local point, without the usable check.
ControlPartCode PartAt(const OpaqueControlRef& c, Point p)
{
    if (!PtInRect(p, &c.bounds))
        return kControlNoPart;
    switch (c.kind) {
    case kControlKindPushButton: return kControlButtonPart;
    case kControlKindCheckBox: return kControlCheckBoxPart;
    case kControlKindRadioButton: return kControlRadioButtonPart;
    case kControlKindPopupButton:
        // The label is a part of its own, so that TrackControl can ignore a press on it.
        return c.titleWidth > 0 && p.h < c.bounds.left + c.titleWidth ? kControlLabelPart : kControlMenuPart;
    case kControlKindBevelButton: return c.menuID ? kControlMenuPart : kControlButtonPart;
    case kControlKindEditText: return kControlEditTextPart;
    case kControlKindScrollBar: {
        const ScrollGeometry g = Geometry(c);
        // Without a thumb even the arrows answer nothing, to match their disabled look.
        if (EmptyRect(&g.thumb))
            return kControlNoPart;
        if (PtInRect(p, &g.less))
            return kControlUpButtonPart;
        if (PtInRect(p, &g.more))
            return kControlDownButtonPart;
        if (PtInRect(p, &g.thumb))
            return kControlIndicatorPart;
        // What is left of the track lies before or after the thumb and stands for a page towards
        // the minimum or the maximum.
        const bool before = g.vertical ? p.v < g.thumb.top : p.h < g.thumb.left;
        return before ? kControlPageUpPart : kControlPageDownPart;
    }
    default: return kControlNoPart;
    }
}

// Local mouse of the owner.
Point LocalMouse(const OpaqueControlRef& c)
{
    GrafPtr saved = nullptr;
    GetPort(&saved);
    SetPort(GetWindowPort(c.owner));
    Point p;
    GetMouse(&p);
    SetPort(saved);
    return p;
}

// Sets the value within the limits and redraws only if it came out different, which saves flicker
// when a drag is held at an end.
void SetValueAndDraw(OpaqueControlRef& c, SInt32 value)
{
    const SInt32 before = c.value;
    c.value = value;
    Clamp(c);
    if (c.value != before)
        Redraw(c);
}

// Follows a press in a scroll bar until the button comes up and returns the part that was pressed.
// Dragging the thumb changes the value here; arrows and page areas only call the action, which is
// expected to move the value itself.
ControlPartCode TrackScrollBar(OpaqueControlRef& c, Point start, ControlPartCode part, ControlActionUPP action)
{
    if (part == kControlIndicatorPart) {
        const ScrollGeometry g = Geometry(c);
        // The drag is reckoned from the value and place at the press and not from step to step, so
        // rounding does not add up and the thumb stays under the mouse.
        const SInt32 startValue = c.value;
        const SInt32 range = c.maximum - c.minimum;
        auto follow = [&](Point p) {
            const SInt16 delta = g.vertical ? SInt16(p.v - start.v) : SInt16(p.h - start.h);
            // Pixels turn into value by range over travel: with a range of 100 and a travel of 50,
            // 10 pixels move the value by 20. A thumb that cannot move leaves the value as it was.
            const SInt32 value = g.travel > 0 ? startValue + SInt32(long(delta) * range / g.travel) : startValue;
            const SInt32 before = c.value;
            SetValueAndDraw(c, value);
            // The action hears only of real changes, so resting the mouse or pushing past an end
            // does not call it.
            if (c.live && c.value != before && action)
                action(&c, kControlIndicatorPart);
        };
        c.hilite = kControlIndicatorPart;
        Redraw(c);
        while (StillDown()) {
            follow(LocalMouse(c));
            grix::display::FlushScreen();
        }
        WaitMouseUp();
        // One more step after the release, so that the place where the button came up decides the
        // value.
        follow(LocalMouse(c));
        c.hilite = kControlNoPart;
        Redraw(c);
        return kControlIndicatorPart;
    }
    // Arrows and page areas act at once and, while the mouse stays on that part, again as a
    // held key repeats: after the desktop's delay, then at its rate.
    bool inside = true;
    c.hilite = part;
    Redraw(c);
    if (action)
        action(&c, part);
    // The first repeat waits for the key threshold; those after it follow at the shorter repeat
    // interval.
    UInt32 due = TickCount() + UInt32(LMGetKeyThresh());
    while (StillDown()) {
        const Point p = LocalMouse(c);
        // Leaving the part stops the repeats and the pressed look; coming back starts both again.
        inside = PartAt(c, p) == part;
        const ControlPartCode shown = inside ? part : kControlNoPart;
        if (shown != c.hilite) {
            c.hilite = shown;
            Redraw(c);
        }
        const UInt32 now = TickCount();
        // The signed difference stays right when the tick count wraps round to zero, which a plain
        // comparison would not.
        if (SInt32(now - due) >= 0) {
            if (inside && action)
                action(&c, part);
            due = now + UInt32(LMGetKeyRepThresh());
        }
        grix::display::FlushScreen();
    }
    WaitMouseUp();
    // The part is returned only if the release was on it; the actions already called are not
    // undone.
    inside = PartAt(c, LocalMouse(c)) == part;
    c.hilite = kControlNoPart;
    Redraw(c);
    return inside ? part : kControlNoPart;
}

// Opens the menu of a pop-up or bevel button, shown as pressed meanwhile, and records the choice.
// It returns the menu part if an item was chosen and kControlNoPart if not, with the old choice
// kept. No action is called.
ControlPartCode TrackMenu(OpaqueControlRef& c, grix::ui::MenuOpenedBy openedBy)
{
    MenuRef menu = GetMenuHandle(c.menuID);
    if (!menu)
        return kControlNoPart;
    c.hilite = kControlMenuPart;
    Redraw(c);
    // A pop-up's menu is placed at the button, right of the label; a bevel button's goes under its
    // bottom edge.
    Point topLeft{c.bounds.top, SInt16(c.bounds.left + (c.kind == kControlKindPopupButton ? c.titleWidth : 0))};
    if (c.kind == kControlKindBevelButton)
        topLeft.v = c.bounds.bottom;
    // LocalToGlobal works from the current port, so the owner's has to be set while it runs.
    GrafPtr saved = nullptr;
    GetPort(&saved);
    SetPort(GetWindowPort(c.owner));
    LocalToGlobal(&topLeft);
    SetPort(saved);
    // A pop-up passes its chosen item, so that the menu can open on it; a bevel button has no
    // current item and passes the first.
    const short current = c.kind == kControlKindPopupButton ? short(c.value) : 0;
    const long choice = grix::ui::PopUpMenuSelect(menu, topLeft.v, topLeft.h, current ? current : 1, openedBy);
    c.hilite = kControlNoPart;
    // The choice carries the item number in its low 16 bits; zero means that nothing was chosen.
    if (choice) {
        if (c.kind == kControlKindPopupButton)
            c.value = SInt32(choice & 0xFFFF);
        else
            c.menuValue = SInt16(choice & 0xFFFF);
    }
    Redraw(c);
    return choice ? kControlMenuPart : kControlNoPart;
}

// What a completed press does to a control that looks after its own value. Other kinds, and those
// without autoToggle, are left to the caller.
void Toggle(OpaqueControlRef& c)
{
    if (!c.autoToggle)
        return;
    // Any state but unchecked goes to unchecked, so a mixed box is cleared by the first press and
    // checked by the second. A radio button only ever turns on; clearing the others of its group
    // is up to the caller.
    if (c.kind == kControlKindCheckBox)
        SetValueAndDraw(c, c.value == kControlCheckBoxUncheckedValue ? kControlCheckBoxCheckedValue
                                                                      : kControlCheckBoxUncheckedValue);
    else if (c.kind == kControlKindRadioButton)
        SetValueAndDraw(c, kControlRadioButtonCheckedValue);
}

// A copy of the window's controls in creation order. Callers may dispose of controls while going
// through it, which would upset a loop over the shared list.
std::vector<ControlRef> OwnedBy(WindowRef window)
{
    std::vector<ControlRef> owned;
    for (ControlRef c : State().controls) {
        if (c->owner == window)
            owned.push_back(c);
    }
    return owned;
}

// ---------------------------------------------------------------- edit text

using grix::textedit::TextAttributes;
using grix::textedit::TextEngine;

std::vector<UniChar> UnitsOfMacRoman(const void* bytes, size_t size)
{
    std::vector<UniChar> units;
    grix::text::DecodeText(kTextEncodingMacRoman, bytes, size, units);
    return units;
}

// Copies the text out of the engine as UTF-16 units.
std::vector<UniChar> UnitsOf(const TextEngine& engine)
{
    const UniChar* units = engine.Storage().Units();
    return std::vector<UniChar>(units, units + engine.Length());
}

// Shows what the engine changed (it draws only when asked, so a hidden field stays hidden).
void ShowEngine(const OpaqueControlRef& c)
{
    if (!c.visible || !GetWindowPort(c.owner))
        return;
    StOwnerPort port(c);
    DrawEditText(c);
}

// Turns a control font style into text attributes, starting from the system font at its normal
// size. Only fields flagged in the style count, and a font or size of zero or less is passed over.
// Null gives the plain defaults.
TextAttributes AttributesOf(const ControlFontStyleRec* style)
{
    TextAttributes look;
    look.font = SystemFontFamily();
    // Sizes are 16.16 fixed point, so a size of 12 is stored as 0x000C0000.
    look.size = Fixed(kSystemFontSize) << 16;
    if (!style)
        return look;
    if ((style->flags & kControlUseFontMask) && style->font > 0)
        look.font = style->font;
    if ((style->flags & kControlUseSizeMask) && style->size > 0)
        look.size = Fixed(style->size) << 16;
    if (style->flags & kControlUseFaceMask)
        look.face = Style(style->style);
    if (style->flags & kControlUseForeColorMask)
        look.color = style->foreColor;
    return look;
}

// Gives the look to the text already there and, through the default attributes, to text that comes
// later. All four attributes are set, so nothing of an earlier look remains.
void SetEditTextLook(OpaqueControlRef& c, const TextAttributes& look)
{
    c.engine->SetDefaultAttributes(look);
    grix::textedit::AttributeChange change;
    change.setFont = change.setSize = change.setFace = change.setColor = true;
    change.to = look;
    c.engine->ChangeAttributes(0, c.engine->Length(), change, grix::textedit::EditAction::kChangeStyle);
}

// Replaces the whole text and puts the caret at its end, then shows the field if it is visible.
void SetEditText(OpaqueControlRef& c, const std::vector<UniChar>& text)
{
    c.engine->SetText(0, c.engine->Length(), text);
    c.engine->SetSelection(c.engine->Length(), c.engine->Length());
    ShowEngine(c);
}

// Follows the mouse from a press in the field: places or extends the selection (a double
// press selects words); the place where the button comes up counts.
ControlPartCode TrackEditText(OpaqueControlRef& c, Point start, EventModifiers modifiers)
{
    c.engine->MouseDown(start, modifiers, TickCount());
    ShowEngine(c);
    // The drag asks for the mouse in the owner's coordinates, the same as the starting point, and
    // has the field shown and the screen flushed as it goes.
    grix::textedit::FollowDrag(*c.engine, start, [&c] { return LocalMouse(c); },
                               [&c] {
                                   ShowEngine(c);
                                   grix::display::FlushScreen();
                               });
    return kControlEditTextPart;
}

// The field that typed text and edit commands go to. Null if the window's focus is another kind of
// control or a field that is hidden or switched off.
ControlRef FocusedEditText(WindowRef window)
{
    auto it = State().focus.find(window);
    if (it == State().focus.end() || !IsEditText(*it->second) || !Usable(*it->second))
        return nullptr;
    return it->second;
}

// Text input while a window's focus is an edit text: an input method's text being composed
// shows in the field; typed text Mac Roman can carry is left to arrive as key-downs, so that a
// dialog's filter sees it first, and the rest is typed here.
OSStatus EditTextInput(EventHandlerCallRef, EventRef event, void* userData)
{
    // The window comes in as the handler's user data. An event that is not taken is reported as
    // not handled, so that it goes on to the next handler.
    ControlRef c = FocusedEditText(static_cast<WindowRef>(userData));
    if (!c || grix::textedit::TakeTextInput(*c->engine, event) != noErr)
        return eventNotHandledErr;
    ShowEngine(*c);
    return noErr;
}

// Puts one text input handler on a window, however many edit texts it has; the handler finds the
// focused one by itself. A failed installation is not recorded, so the next edit text tries again.
void ListenForTextInput(WindowRef window)
{
    ControlState& s = State();
    if (s.textInput.count(window))
        return;
    static const EventTypeSpec kinds[] = {{kEventClassTextInput, kEventTextInputUpdateActiveInputArea},
                                          {kEventClassTextInput, kEventTextInputUnicodeForKeyEvent}};
    EventHandlerRef handler = nullptr;
    if (InstallEventHandler(GetWindowEventTarget(window), NewEventHandlerUPP(EditTextInput), 2, kinds, window,
                            &handler) == noErr)
        s.textInput[window] = handler;
}

// An edit text's engine, holding the text with the caret at its end. Edit texts are one-line
// fields: a long text scrolls sideways under the caret rather than wrap out of sight.
void GiveEngine(OpaqueControlRef& c, const std::string& utf8, const ControlFontStyleRec* style)
{
    // The engine gets the control's bounds as its frame; SetControlBounds passes on later changes.
    c.engine = std::make_unique<TextEngine>(nullptr, c.bounds);
    c.engine->SetOneLine(true);
    c.engine->SetMargins(1, 2, 0, 2);
    c.engine->SetDefaultAttributes(AttributesOf(style));
    // The default attributes are set before the text goes in, so that the text can take them on.
    c.engine->SetText(0, 0, grix::text::ToUTF16(utf8));
    c.engine->SetSelection(c.engine->Length(), c.engine->Length());
    ListenForTextInput(c.owner);
}

} // namespace

// As with the other kinds, nothing appears until the control is drawn, by DrawControls for
// instance.
OSStatus CreatePushButtonControl(WindowRef window, const Rect* boundsRect, CFStringRef title, ControlRef* outControl)
{
    return Make(window, boundsRect, kControlKindPushButton, UTF8Of(title), outControl);
}

// The mixed value is the maximum, so the box can hold all three states from the start; an initial
// value outside them is brought to the nearest.
OSStatus CreateCheckBoxControl(WindowRef window, const Rect* boundsRect, CFStringRef title, SInt32 initialValue,
                               Boolean autoToggle, ControlRef* outControl)
{
    const OSStatus err = Make(window, boundsRect, kControlKindCheckBox, UTF8Of(title), outControl);
    if (err == noErr) {
        (*outControl)->maximum = kControlCheckBoxMixedValue;
        (*outControl)->value = std::clamp<SInt32>(initialValue, 0, kControlCheckBoxMixedValue);
        (*outControl)->autoToggle = autoToggle;
    }
    return err;
}

OSStatus CreateRadioButtonControl(WindowRef window, const Rect* boundsRect, CFStringRef title, SInt32 initialValue,
                                  Boolean autoToggle, ControlRef* outControl)
{
    const OSStatus err = Make(window, boundsRect, kControlKindRadioButton, UTF8Of(title), outControl);
    if (err == noErr) {
        (*outControl)->maximum = 1;
        (*outControl)->value = std::clamp<SInt32>(initialValue, 0, 1);
        (*outControl)->autoToggle = autoToggle;
    }
    return err;
}

// The action and the live flag are separate: arrows, page areas and keys use the action whatever
// the flag says.
OSStatus CreateScrollBarControl(WindowRef window, const Rect* boundsRect, SInt32 value, SInt32 minimum,
                                SInt32 maximum, SInt32 viewSize, Boolean liveTracking, ControlActionUPP liveTrackingProc,
                                ControlRef* outControl)
{
    const OSStatus err = Make(window, boundsRect, kControlKindScrollBar, std::string(), outControl);
    if (err == noErr) {
        ControlRef c = *outControl;
        c->minimum = minimum;
        c->maximum = maximum;
        c->value = value;
        c->viewSize = std::max<SInt32>(0, viewSize);
        c->live = liveTracking;
        c->action = liveTrackingProc;
        // Needed because the values come in unchecked: 15 in a range of 0 to 10 becomes 10.
        Clamp(*c);
    }
    return err;
}

OSStatus CreateProgressBarControl(WindowRef window, const Rect* boundsRect, SInt32 value, SInt32 minimum,
                                  SInt32 maximum, Boolean indeterminate, ControlRef* outControl)
{
    const OSStatus err = Make(window, boundsRect, kControlKindProgressBar, std::string(), outControl);
    if (err == noErr) {
        ControlRef c = *outControl;
        c->minimum = minimum;
        c->maximum = maximum;
        c->value = value;
        c->indeterminate = indeterminate;
        Clamp(*c);
    }
    return err;
}

OSStatus CreateStaticTextControl(WindowRef window, const Rect* boundsRect, CFStringRef text,
                                 const ControlFontStyleRec* style, ControlRef* outControl)
{
    const OSStatus err = Make(window, boundsRect, kControlKindStaticText, UTF8Of(text), outControl);
    // The style goes through the public call, which also draws the text at once; without one the
    // text keeps the record's defaults.
    if (err == noErr && style)
        SetControlFontStyle(*outControl, style);
    return err;
}

OSStatus CreateEditTextControl(WindowRef window, const Rect* boundsRect, CFStringRef text, Boolean isPassword,
                               Boolean, const ControlFontStyleRec* style, ControlRef* outControl)
{
    // Password fields are not offered and are refused before any record is made.
    if (isPassword)
        return paramErr;
    const OSStatus err = Make(window, boundsRect, kControlKindEditText, std::string(), outControl);
    if (err != noErr)
        return err;
    GiveEngine(**outControl, UTF8Of(text), style);
    return noErr;
}

OSStatus CreateGroupBoxControl(WindowRef window, const Rect* boundsRect, CFStringRef title, Boolean primary,
                               ControlRef* outControl)
{
    const OSStatus err = Make(window, boundsRect, kControlKindGroupBox, UTF8Of(title), outControl);
    if (err == noErr)
        (*outControl)->primary = primary;
    return err;
}

OSStatus CreatePlacardControl(WindowRef window, const Rect* boundsRect, ControlRef* outControl)
{
    return Make(window, boundsRect, kControlKindPlacard, std::string(), outControl);
}

OSStatus CreateSeparatorControl(WindowRef window, const Rect* boundsRect, ControlRef* outControl)
{
    return Make(window, boundsRect, kControlKindSeparator, std::string(), outControl);
}

// The value is an item number counted from 1. If the menu is not there yet the maximum is 1 for
// now, and Clamp counts the items when the value or a limit is next set. The unnamed parameters
// are ignored.
OSStatus CreatePopupButtonControl(WindowRef window, const Rect* boundsRect, CFStringRef title, SInt16 menuID,
                                  Boolean, SInt16 titleWidth, SInt16, Style, ControlRef* outControl)
{
    const OSStatus err = Make(window, boundsRect, kControlKindPopupButton, UTF8Of(title), outControl);
    if (err == noErr) {
        ControlRef c = *outControl;
        c->menuID = menuID;
        c->titleWidth = std::max<SInt16>(0, titleWidth);
        MenuRef menu = GetMenuHandle(menuID);
        c->minimum = 1;
        c->maximum = menu ? std::max<SInt32>(1, CountMenuItems(menu)) : 1;
        c->value = 1;
    }
    return err;
}

OSStatus CreateBevelButtonControl(WindowRef window, const Rect* boundsRect, CFStringRef title, UInt16, UInt16,
                                  const void*, SInt16 menuID, UInt16, UInt16, ControlRef* outControl)
{
    const OSStatus err = Make(window, boundsRect, kControlKindBevelButton, UTF8Of(title), outControl);
    if (err == noErr)
        (*outControl)->menuID = menuID;
    return err;
}

// The classic way to make a control: the procID picks the kind, and the three numbers mean
// different things for different kinds. An unknown procID or a failure in Make gives null. Like
// the Create calls, it leaves the drawing to the caller.
ControlRef NewControl(WindowRef owningWindow, const Rect* boundsRect, ConstStr255Param controlTitle,
                      Boolean initiallyVisible, SInt16 initialValue, SInt16 minimumValue, SInt16 maximumValue,
                      SInt16 procID, SRefCon controlReference)
{
    ControlKind kind;
    // The pop-up's variants (fixed or variable width, the window's font) are one kind here.
    switch ((procID & ~15) == kControlPopupButtonProc ? kControlPopupButtonProc : procID) {
    case pushButProc: kind = kControlKindPushButton; break;
    case checkBoxProc: kind = kControlKindCheckBox; break;
    case radioButProc: kind = kControlKindRadioButton; break;
    case scrollBarProc:
    case kControlScrollBarLiveProc: kind = kControlKindScrollBar; break;
    case kControlProgressBarProc: kind = kControlKindProgressBar; break;
    case kControlStaticTextProc: kind = kControlKindStaticText; break;
    case kControlEditTextProc: kind = kControlKindEditText; break;
    case kControlGroupBoxTextTitleProc: kind = kControlKindGroupBox; break;
    case kControlPlacardProc: kind = kControlKindPlacard; break;
    case kControlPopupButtonProc: kind = kControlKindPopupButton; break;
    case kControlBevelButtonNormalBevelProc: kind = kControlKindBevelButton; break;
    case kControlSeparatorLineProc: kind = kControlKindSeparator; break;
    default: return nullptr;
    }
    ControlRef c = nullptr;
    const std::string title = controlTitle ? grix::text::MacRomanToUTF8(controlTitle + 1, controlTitle[0]) : "";
    if (Make(owningWindow, boundsRect, kind, title, &c) != noErr)
        return nullptr;
    c->visible = initiallyVisible;
    c->reference = controlReference;
    c->live = procID == kControlScrollBarLiveProc;
    // For an edit text the title is the starting text. The engine holds it from here on, so the
    // title is emptied.
    if (kind == kControlKindEditText) {
        GiveEngine(*c, c->title, nullptr);
        c->title.clear();
    } else if (kind == kControlKindPopupButton) {
        // The classic pop-up: the menu ID in the minimum, the title's width in the maximum.
        c->menuID = minimumValue;
        c->titleWidth = std::max<SInt16>(0, maximumValue);
        MenuRef menu = GetMenuHandle(c->menuID);
        c->minimum = 1;
        c->maximum = menu ? std::max<SInt32>(1, CountMenuItems(menu)) : 1;
        // The number is taken as the item to start on; Clamp below holds it to the items there
        // are.
        c->value = std::max<SInt16>(1, initialValue);
    } else if (kind == kControlKindBevelButton) {
        c->menuID = maximumValue;
    } else {
        c->minimum = minimumValue;
        c->maximum = maximumValue;
        c->value = initialValue;
    }
    Clamp(*c);
    return c;
}

// Takes the control out of the focus map and the list before deleting it, so neither is left with
// a dangling pointer. The screen is not touched: to make the control vanish, hide it first.
void DisposeControl(ControlRef theControl)
{
    if (!Exists(theControl))
        return;
    ControlState& s = State();
    for (auto it = s.focus.begin(); it != s.focus.end(); ++it) {
        if (it->second == theControl) {
            s.focus.erase(it);
            // Stopping here is enough, since a control can be the focus of its owner only.
            break;
        }
    }
    std::erase(s.controls, theControl);
    delete theControl;
}

void KillControls(WindowRef theWindow)
{
    for (ControlRef c : OwnedBy(theWindow))
        DisposeControl(c);
}

OSStatus GetControlKind(ControlRef inControl, ControlKind* outControlKind)
{
    if (!Exists(inControl) || !outControlKind)
        return errInvalidControlRef;
    *outControlKind = inControl->kind;
    return noErr;
}

// The focus is the only feature reported; other controls answer zero.
OSErr GetControlFeatures(ControlRef inControl, UInt32* outFeatures)
{
    if (!Exists(inControl) || !outFeatures)
        return errInvalidControlRef;
    *outFeatures = TakesFocus(*inControl) ? kControlSupportsFocus : 0;
    return noErr;
}

WindowRef GetControlOwner(ControlRef control)
{
    return Exists(control) ? control->owner : nullptr;
}

void ShowControl(ControlRef theControl)
{
    if (!Exists(theControl) || theControl->visible)
        return;
    theControl->visible = true;
    Redraw(*theControl);
}

// Erases the place with the content colour, ring margin included. Whatever lay under the control
// is not drawn again here.
void HideControl(ControlRef theControl)
{
    if (!Exists(theControl) || !theControl->visible)
        return;
    Erase(*theControl, TakesFocus(*theControl) ? 4 : 0);
    theControl->visible = false;
}

Boolean IsControlVisible(ControlRef inControl)
{
    return Exists(inControl) && inControl->visible;
}

OSStatus ActivateControl(ControlRef inControl)
{
    if (!Exists(inControl))
        return errInvalidControlRef;
    if (!inControl->active) {
        inControl->active = true;
        Redraw(*inControl);
    }
    return noErr;
}

OSStatus DeactivateControl(ControlRef inControl)
{
    if (!Exists(inControl))
        return errInvalidControlRef;
    if (inControl->active) {
        inControl->active = false;
        Redraw(*inControl);
    }
    return noErr;
}

Boolean IsControlActive(ControlRef inControl)
{
    return Exists(inControl) && inControl->active;
}

OSStatus EnableControl(ControlRef inControl)
{
    if (!Exists(inControl))
        return errInvalidControlRef;
    if (!inControl->enabled) {
        inControl->enabled = true;
        Redraw(*inControl);
    }
    return noErr;
}

OSStatus DisableControl(ControlRef inControl)
{
    if (!Exists(inControl))
        return errInvalidControlRef;
    if (inControl->enabled) {
        inControl->enabled = false;
        Redraw(*inControl);
    }
    return noErr;
}

Boolean IsControlEnabled(ControlRef inControl)
{
    return Exists(inControl) && inControl->enabled;
}

// Sets the pressed part, and also serves as the classic switch for activity: the inactive part
// deactivates the control.
void HiliteControl(ControlRef theControl, ControlPartCode hiliteState)
{
    if (!Exists(theControl))
        return;
    if (hiliteState == kControlInactivePart) {
        DeactivateControl(theControl);
        return;
    }
    // On an inactive control, no part means switching it on again, and the redraw comes from
    // ActivateControl.
    if (!theControl->active && hiliteState == kControlNoPart) {
        ActivateControl(theControl);
        return;
    }
    if (theControl->hilite != hiliteState) {
        theControl->hilite = hiliteState;
        Redraw(*theControl);
    }
}

Boolean IsControlHilited(ControlRef control)
{
    return Exists(control) && control->hilite != kControlNoPart;
}

void Draw1Control(ControlRef theControl)
{
    if (Exists(theControl))
        DrawControl(*theControl);
}

// Creation order puts later controls on top, which agrees with FindControl searching from the last
// one back.
void DrawControls(WindowRef theWindow)
{
    for (ControlRef c : OwnedBy(theWindow))
        DrawControl(*c);
}

void UpdateControls(WindowRef inWindow, RgnHandle inUpdateRegion)
{
    for (ControlRef c : OwnedBy(inWindow)) {
        Rect outer = c->bounds;
        // The focus ring lies outside the bounds, so a control whose ring alone touches the region
        // must be drawn too. A null region draws them all.
        InsetRect(&outer, -4, -4);
        if (!inUpdateRegion || RectInRgn(&outer, inUpdateRegion))
            DrawControl(*c);
    }
}

// The 16-bit calls hold large numbers at the ends instead of cutting off bits: 40000 reads as
// 32767 and not as a negative number.
SInt16 GetControlValue(ControlRef theControl)
{
    return Exists(theControl) ? SInt16(std::clamp<SInt32>(theControl->value, -32768, 32767)) : 0;
}

void SetControlValue(ControlRef theControl, SInt16 newValue)
{
    SetControl32BitValue(theControl, newValue);
}

SInt16 GetControlMinimum(ControlRef theControl)
{
    return Exists(theControl) ? SInt16(std::clamp<SInt32>(theControl->minimum, -32768, 32767)) : 0;
}

void SetControlMinimum(ControlRef theControl, SInt16 newMinimum)
{
    SetControl32BitMinimum(theControl, newMinimum);
}

SInt16 GetControlMaximum(ControlRef theControl)
{
    return Exists(theControl) ? SInt16(std::clamp<SInt32>(theControl->maximum, -32768, 32767)) : 0;
}

void SetControlMaximum(ControlRef theControl, SInt16 newMaximum)
{
    SetControl32BitMaximum(theControl, newMaximum);
}

SInt32 GetControl32BitValue(ControlRef theControl)
{
    return Exists(theControl) ? theControl->value : 0;
}

void SetControl32BitValue(ControlRef theControl, SInt32 newValue)
{
    if (Exists(theControl))
        SetValueAndDraw(*theControl, newValue);
}

SInt32 GetControl32BitMinimum(ControlRef theControl)
{
    return Exists(theControl) ? theControl->minimum : 0;
}

// A minimum above the maximum takes the maximum along: with 0 to 10, a new minimum of 20 gives 20
// to 20, and the value follows to 20.
void SetControl32BitMinimum(ControlRef theControl, SInt32 newMinimum)
{
    if (!Exists(theControl))
        return;
    theControl->minimum = newMinimum;
    if (theControl->maximum < newMinimum)
        theControl->maximum = newMinimum;
    Clamp(*theControl);
    Redraw(*theControl);
}

SInt32 GetControl32BitMaximum(ControlRef theControl)
{
    return Exists(theControl) ? theControl->maximum : 0;
}

// The mirror of the minimum's setter: with 5 to 10, a new maximum of 3 brings the minimum down to
// 3. It has to be lowered before Clamp, which would raise the maximum back to 5.
void SetControl32BitMaximum(ControlRef theControl, SInt32 newMaximum)
{
    if (!Exists(theControl))
        return;
    theControl->maximum = newMaximum;
    if (theControl->minimum > newMaximum)
        theControl->minimum = newMaximum;
    Clamp(*theControl);
    Redraw(*theControl);
}

SInt32 GetControlViewSize(ControlRef theControl)
{
    return Exists(theControl) ? theControl->viewSize : 0;
}

void SetControlViewSize(ControlRef theControl, SInt32 newViewSize)
{
    if (!Exists(theControl))
        return;
    theControl->viewSize = std::max<SInt32>(0, newViewSize);
    Redraw(*theControl);
}

void SetControlTitle(ControlRef theControl, ConstStr255Param title)
{
    if (!Exists(theControl))
        return;
    theControl->title = title ? grix::text::MacRomanToUTF8(title + 1, title[0]) : "";
    Redraw(*theControl);
}

// Fills a Pascal string: the length in byte 0, then the Mac Roman text, cut at 255 bytes. The
// length is cleared first, so an unknown control gives an empty title.
void GetControlTitle(ControlRef theControl, Str255 title)
{
    if (!title)
        return;
    title[0] = 0;
    if (!Exists(theControl))
        return;
    const std::string roman = grix::text::UTF8ToMacRoman(theControl->title);
    title[0] = UInt8(std::min<size_t>(roman.size(), 255));
    std::memcpy(title + 1, roman.data(), title[0]);
}

OSStatus SetControlTitleWithCFString(ControlRef inControl, CFStringRef inString)
{
    if (!Exists(inControl))
        return errInvalidControlRef;
    inControl->title = UTF8Of(inString);
    Redraw(*inControl);
    return noErr;
}

// Makes a new string, which the caller has to release.
OSStatus CopyControlTitleAsCFString(ControlRef inControl, CFStringRef* outString)
{
    if (!Exists(inControl) || !outString)
        return errInvalidControlRef;
    *outString = CFStringCreateWithCString(nullptr, inControl->title.c_str(), kCFStringEncodingUTF8);
    return *outString ? noErr : memFullErr;
}

// Returns the pointer it was given, so the call can stand inside an expression. An unknown control
// gives an empty rectangle at the origin.
Rect* GetControlBounds(ControlRef control, Rect* bounds)
{
    if (bounds)
        *bounds = Exists(control) ? control->bounds : Rect{0, 0, 0, 0};
    return bounds;
}

// Only sets the bounds: whoever moves a control redraws what it uncovered, since what lay
// under it may have been drawn already (a window's panes after a resize).
void SetControlBounds(ControlRef control, const Rect* bounds)
{
    if (!Exists(control) || !bounds)
        return;
    control->bounds = *bounds;
    // The engine has a frame of its own; without this the text would be laid out and drawn in the
    // old place.
    if (control->engine)
        control->engine->SetFrame(*bounds);
}

namespace {

// MoveControl and SizeControl, as the classic calls do: the old place erased and left to the
// window's next update, the control drawn at the new one.
void Relocate(OpaqueControlRef& c, const Rect& bounds)
{
    if (c.visible) {
        Rect old = c.bounds;
        const SInt16 outset = TakesFocus(c) ? 4 : 0;
        InsetRect(&old, SInt16(-outset), SInt16(-outset));
        // This must come before the new bounds are set, because Erase works from the control's
        // present ones.
        Erase(c, outset);
        Rect port;
        GetPortBounds(GetWindowPort(c.owner), &port);
        // Bounds are in the port's coordinates, whose corner need not be 0, 0: with the port's
        // left at -10, a control at 5 is 15 from the window's edge.
        OffsetRect(&old, SInt16(-port.left), SInt16(-port.top)); // to the window's terms
        InvalWindowRect(c.owner, &old);
    }
    SetControlBounds(&c, &bounds);
    // A hidden control gets its new bounds, but this call draws nothing for it.
    Redraw(c);
}

} // namespace

void MoveControl(ControlRef theControl, SInt16 h, SInt16 v)
{
    if (!Exists(theControl))
        return;
    Rect r = theControl->bounds;
    OffsetRect(&r, SInt16(h - r.left), SInt16(v - r.top));
    Relocate(*theControl, r);
}

void SizeControl(ControlRef theControl, SInt16 w, SInt16 h)
{
    if (!Exists(theControl))
        return;
    Rect r = theControl->bounds;
    r.right = SInt16(r.left + w);
    r.bottom = SInt16(r.top + h);
    Relocate(*theControl, r);
}

void SetControlReference(ControlRef theControl, SRefCon data)
{
    if (Exists(theControl))
        theControl->reference = data;
}

SRefCon GetControlReference(ControlRef theControl)
{
    return Exists(theControl) ? theControl->reference : nullptr;
}

void SetControlAction(ControlRef theControl, ControlActionUPP actionProc)
{
    if (Exists(theControl))
        theControl->action = actionProc;
}

ControlActionUPP GetControlAction(ControlRef theControl)
{
    return Exists(theControl) ? theControl->action : nullptr;
}

// For an edit text the whole look is replaced. For other kinds only the size and boldness are
// kept, and they go back to the defaults when the style does not flag them.
OSErr SetControlFontStyle(ControlRef inControl, const ControlFontStyleRec* inStyle)
{
    if (!Exists(inControl) || !inStyle)
        return errInvalidControlRef;
    if (inControl->engine) {
        SetEditTextLook(*inControl, AttributesOf(inStyle));
        Redraw(*inControl);
        return noErr;
    }
    inControl->textSize = (inStyle->flags & kControlUseSizeMask) && inStyle->size > 0 ? inStyle->size : kSystemFontSize;
    inControl->boldText = (inStyle->flags & kControlUseFaceMask) && (inStyle->style & bold);
    Redraw(*inControl);
    return noErr;
}

MenuRef GetControlPopupMenuHandle(ControlRef control)
{
    return Exists(control) && control->kind == kControlKindPopupButton ? GetMenuHandle(control->menuID) : nullptr;
}

// Kind and size are checked in SetControlData; a control that is neither a pop-up nor a bevel
// button stays as it was.
void SetControlPopupMenuHandle(ControlRef control, MenuRef popupMenu)
{
    SetControlData(control, 0, kControlPopupButtonMenuRefTag, sizeof popupMenu, &popupMenu);
}

// Sets one property named by its tag. The size must match what the tag carries, and a tag that
// does not belong to the control's kind gives errDataNotSupported. The part code is ignored.
OSErr SetControlData(ControlRef inControl, ControlPartCode, ControlDataTag inTagName, Size inSize, const void* inData)
{
    if (!Exists(inControl))
        return errInvalidControlRef;
    if (inSize < 0 || (inSize > 0 && !inData))
        return paramErr;
    ControlRef c = inControl;
    // The shared path for on/off properties. The kind is checked by the caller beforehand, so this
    // tests only the size, then stores and redraws.
    auto boolean = [&](bool& field) -> OSErr {
        if (inSize != sizeof(Boolean))
            return paramErr;
        field = *static_cast<const Boolean*>(inData);
        Redraw(*c);
        return noErr;
    };
    // Edit texts have their own tags and never reach the second switch.
    if (c->engine) {
        switch (inTagName) {
        case kControlEditTextTextTag:
            // The bytes are plain Mac Roman text with no length byte; a size of zero empties the
            // field.
            SetEditText(*c, UnitsOfMacRoman(inData, size_t(inSize)));
            return noErr;
        case kControlEditTextCFStringTag:
            if (inSize != sizeof(CFStringRef))
                return paramErr;
            SetEditText(*c, grix::text::ToUTF16(UTF8Of(*static_cast<const CFStringRef*>(inData))));
            return noErr;
        case kControlEditTextSelectionTag: {
            if (inSize != sizeof(ControlEditTextSelectionRec))
                return paramErr;
            ControlEditTextSelectionRec selection;
            // Copied out instead of read in place, so the caller's buffer need not be aligned for
            // the record.
            std::memcpy(&selection, inData, sizeof selection);
            // Negative or past the end means the end, as 32767 did.
            const UInt32 length = c->engine->Length();
            auto place = [length](SInt16 at) { return at < 0 ? length : std::min<UInt32>(UInt32(at), length); };
            const UInt32 start = place(selection.selStart), end = place(selection.selEnd);
            // The ends may come in either order; the engine gets the smaller first. In a text of 5
            // units, 32767 and 2 select from 2 to 5.
            c->engine->SetSelection(std::min(start, end), std::max(start, end));
            ShowEngine(*c);
            return noErr;
        }
        default: return errDataNotSupported;
        }
    }
    switch (inTagName) {
    case kControlPushButtonDefaultTag:
        return c->kind == kControlKindPushButton ? boolean(c->isDefault) : errDataNotSupported;
    case kControlPushButtonCancelTag:
        return c->kind == kControlKindPushButton ? boolean(c->isCancel) : errDataNotSupported;
    case kControlProgressBarIndeterminateTag:
        return c->kind == kControlKindProgressBar ? boolean(c->indeterminate) : errDataNotSupported;
    case kControlStaticTextTextTag:
        if (c->kind != kControlKindStaticText)
            return errDataNotSupported;
        c->title = grix::text::MacRomanToUTF8(static_cast<const UInt8*>(inData), size_t(inSize));
        Redraw(*c);
        return noErr;
    case kControlStaticTextCFStringTag:
        // A wrong kind and a wrong size give different errors, and the kind is judged first.
        if (c->kind != kControlKindStaticText || inSize != sizeof(CFStringRef))
            return c->kind != kControlKindStaticText ? errDataNotSupported : paramErr;
        c->title = UTF8Of(*static_cast<const CFStringRef*>(inData));
        Redraw(*c);
        return noErr;
    case kControlPopupButtonMenuRefTag: {
        if ((c->kind != kControlKindPopupButton && c->kind != kControlKindBevelButton) || inSize != sizeof(MenuRef))
            return errDataNotSupported;
        MenuRef menu = *static_cast<const MenuRef*>(inData);
        c->menuID = GetMenuID(menu);
        // A pop-up's choice must fit the new menu, so its limits are renewed; a bevel button does
        // not use its value for the menu.
        if (c->kind == kControlKindPopupButton) {
            c->maximum = std::max<SInt32>(1, CountMenuItems(menu));
            Clamp(*c);
        }
        Redraw(*c);
        return noErr;
    }
    default: return errDataNotSupported;
    }
}

// Reads one property by its tag. Called with a null buffer it gives only the size, so a caller can
// ask first and allocate after.
OSErr GetControlData(ControlRef inControl, ControlPartCode, ControlDataTag inTagName, Size inBufferSize,
                     void* inBuffer, Size* outActualSize)
{
    if (!Exists(inControl))
        return errInvalidControlRef;
    ControlRef c = inControl;
    // The size needed is reported before the buffer is tested, so a caller whose buffer was too
    // small knows how much to bring. Nothing is copied in part.
    auto give = [&](const void* data, Size size) -> OSErr {
        if (outActualSize)
            *outActualSize = size;
        if (!inBuffer)
            return noErr;
        if (inBufferSize < size)
            return paramErr;
        std::memcpy(inBuffer, data, size_t(size));
        return noErr;
    };
    if (c->engine) {
        const TextEngine& engine = *c->engine;
        switch (inTagName) {
        case kControlEditTextTextTag: {
            std::string roman;
            grix::text::EncodeText(kTextEncodingMacRoman, engine.Storage().Units(), engine.Length(), roman);
            return give(roman.data(), Size(roman.size()));
        }
        case kControlEditTextCFStringTag: {
            if (outActualSize)
                *outActualSize = sizeof(CFStringRef);
            // Asking for the size returns before a string is made; otherwise there would be one
            // that nobody releases.
            if (!inBuffer)
                return noErr;
            if (inBufferSize < Size(sizeof(CFStringRef)))
                return paramErr;
            *static_cast<CFStringRef*>(inBuffer) = CFStringCreateWithCString(
                nullptr, grix::text::ToUTF8(UnitsOf(engine)).c_str(), kCFStringEncodingUTF8);
            return noErr;
        }
        case kControlEditTextSelectionTag: {
            // The record has 16-bit fields, so places beyond 32767 read as 32767.
            const ControlEditTextSelectionRec selection{SInt16(std::min<UInt32>(engine.SelectionStart(), 32767)),
                                                        SInt16(std::min<UInt32>(engine.SelectionEnd(), 32767))};
            return give(&selection, sizeof selection);
        }
        default: return errDataNotSupported;
        }
    }
    switch (inTagName) {
    case kControlPushButtonDefaultTag: {
        const Boolean b = c->isDefault;
        return c->kind == kControlKindPushButton ? give(&b, sizeof b) : errDataNotSupported;
    }
    case kControlPushButtonCancelTag: {
        const Boolean b = c->isCancel;
        return c->kind == kControlKindPushButton ? give(&b, sizeof b) : errDataNotSupported;
    }
    case kControlProgressBarIndeterminateTag: {
        const Boolean b = c->indeterminate;
        return c->kind == kControlKindProgressBar ? give(&b, sizeof b) : errDataNotSupported;
    }
    case kControlStaticTextTextTag: {
        if (c->kind != kControlKindStaticText)
            return errDataNotSupported;
        const std::string roman = grix::text::UTF8ToMacRoman(c->title);
        return give(roman.data(), Size(roman.size()));
    }
    case kControlStaticTextCFStringTag: {
        if (c->kind != kControlKindStaticText)
            return errDataNotSupported;
        if (outActualSize)
            *outActualSize = sizeof(CFStringRef);
        if (!inBuffer)
            return noErr;
        if (inBufferSize < Size(sizeof(CFStringRef)))
            return paramErr;
        // A new string the caller releases.
        *static_cast<CFStringRef*>(inBuffer) = CFStringCreateWithCString(nullptr, c->title.c_str(),
                                                                         kCFStringEncodingUTF8);
        return noErr;
    }
    case kControlPopupButtonMenuRefTag: {
        if (c->kind != kControlKindPopupButton && c->kind != kControlKindBevelButton)
            return errDataNotSupported;
        MenuRef menu = GetMenuHandle(c->menuID);
        return give(&menu, sizeof menu);
    }
    case kControlBevelButtonMenuValueTag: {
        if (c->kind != kControlKindBevelButton)
            return errDataNotSupported;
        return give(&c->menuValue, sizeof c->menuValue);
    }
    default: return errDataNotSupported;
    }
}

// The part under a point in the window's local coordinates; a control that is hidden or switched
// off has none.
ControlPartCode TestControl(ControlRef theControl, Point testPoint)
{
    if (!Exists(theControl) || !Usable(*theControl))
        return kControlNoPart;
    return PartAt(*theControl, testPoint);
}

ControlPartCode FindControl(Point testPoint, WindowRef theWindow, ControlRef* theControl)
{
    if (theControl)
        *theControl = nullptr;
    const std::vector<ControlRef> owned = OwnedBy(theWindow);
    // From the last created to the first, so the front control wins where two overlap. Controls
    // that cannot be used are passed over, and the click goes to what lies behind them.
    for (auto it = owned.rbegin(); it != owned.rend(); ++it) {
        const ControlPartCode part = TestControl(*it, testPoint);
        if (part != kControlNoPart) {
            if (theControl)
                *theControl = *it;
            return part;
        }
    }
    return kControlNoPart;
}

// The same search as FindControl, with the control returned and the part handed back through the
// pointer.
ControlRef FindControlUnderMouse(Point inWhere, WindowRef inWindow, ControlPartCode* outPart)
{
    ControlRef found = nullptr;
    const ControlPartCode part = FindControl(inWhere, inWindow, &found);
    if (outPart)
        *outPart = part;
    return found;
}

// Follows a press until the button comes up and returns the part that was hit, or kControlNoPart
// if the release was elsewhere. Edit texts, scroll bars and menus have loops of their own; the
// loop below is for buttons, check boxes and radio buttons.
ControlPartCode TrackControl(ControlRef theControl, Point startPoint, ControlActionUPP actionProc)
{
    if (!Exists(theControl) || !Usable(*theControl))
        return kControlNoPart;
    OpaqueControlRef& c = *theControl;
    const ControlPartCode part = PartAt(c, startPoint);
    if (part == kControlNoPart || part == kControlLabelPart)
        return kControlNoPart;
    // This call has no modifiers parameter, so the keys held now are read for extending a
    // selection.
    if (c.engine)
        return TrackEditText(c, startPoint, EventModifiers(GetCurrentKeyModifiers()));
    // The caller's action goes before the control's own.
    ControlActionUPP action = actionProc ? actionProc : c.action;
    if (IsScrollBar(c))
        return TrackScrollBar(c, startPoint, part, action);
    if (part == kControlMenuPart)
        return TrackMenu(c, grix::ui::MenuOpenedBy::kMouse);
    // Buttons: lit while the mouse is over them; the release decides.
    bool inside = true;
    c.hilite = part;
    Redraw(c);
    while (StillDown()) {
        const bool now = PartAt(c, LocalMouse(c)) == part;
        // Redrawn only when the mouse crosses the edge, not at each turn of the loop.
        if (now != inside) {
            inside = now;
            c.hilite = inside ? part : kControlNoPart;
            Redraw(c);
            grix::display::FlushScreen();
        }
        // The action runs again and again while the button is held inside, with no delay between
        // calls.
        if (inside && action)
            action(&c, part);
    }
    WaitMouseUp();
    // The mouse may have moved since the last turn, so the place of the release is looked up once
    // more.
    inside = PartAt(c, LocalMouse(c)) == part;
    c.hilite = kControlNoPart;
    Redraw(c);
    if (!inside)
        return kControlNoPart;
    // The value changes only for a completed press, and before the caller sees the part.
    Toggle(c);
    return part;
}

// Like TrackControl, but for an edit text it uses the modifiers of the click itself and not the
// keys held now.
ControlPartCode HandleControlClick(ControlRef inControl, Point inWhere, EventModifiers inModifiers,
                                   ControlActionUPP inAction)
{
    if (Exists(inControl) && inControl->engine && Usable(*inControl) && PtInRect(inWhere, &inControl->bounds))
        return TrackEditText(*inControl, inWhere, inModifiers);
    return TrackControl(inControl, inWhere, inAction);
}

// Moves the focus to a control, takes it away, or steps it, depending on the part. Stepping ends
// up here again with a definite control.
OSErr SetKeyboardFocus(WindowRef inWindow, ControlRef inControl, ControlPartCode inPart)
{
    if (!GetWindowPort(inWindow))
        return errInvalidWindowRef;
    ControlState& s = State();
    // Read before the map changes, as the old control has to be drawn again at the end.
    ControlRef before = s.focus.count(inWindow) ? s.focus[inWindow] : nullptr;
    if (inPart == kControlFocusNextPart)
        return AdvanceKeyboardFocus(inWindow);
    if (inPart == kControlFocusPrevPart)
        return ReverseKeyboardFocus(inWindow);
    // The owner must match, which keeps each control's focus entry under its own window.
    if (inControl && (!Exists(inControl) || inControl->owner != inWindow))
        return errInvalidControlRef;
    if (inControl && inPart != kControlFocusNoPart && !TakesFocus(*inControl))
        return errControlDoesntSupportFocus;
    if (inPart == kControlFocusNoPart || !inControl)
        s.focus.erase(inWindow);
    else
        s.focus[inWindow] = inControl;
    // Both redraws come after the map is changed, since drawing asks the map who has the focus:
    // the old control loses its ring and the new one gets it.
    if (before && Exists(before))
        Redraw(*before);
    if (inControl && inPart != kControlFocusNoPart)
        Redraw(*inControl);
    return noErr;
}

// A window with no focus is not an error; the control returned is then null.
OSErr GetKeyboardFocus(WindowRef inWindow, ControlRef* outControl)
{
    if (!outControl)
        return paramErr;
    auto it = State().focus.find(inWindow);
    *outControl = it == State().focus.end() ? nullptr : it->second;
    return noErr;
}

namespace {

// Steps through the window's usable, focusable controls in creation order and goes round at the
// ends. With no focus yet, or one that is not usable, it starts at the first going forward and at
// the last going back.
OSErr MoveFocus(WindowRef window, bool forward)
{
    std::vector<ControlRef> candidates;
    for (ControlRef c : OwnedBy(window)) {
        if (TakesFocus(*c) && Usable(*c))
            candidates.push_back(c);
    }
    if (candidates.empty())
        return errCouldntSetFocus;
    ControlRef current = nullptr;
    GetKeyboardFocus(window, &current);
    auto it = std::find(candidates.begin(), candidates.end(), current);
    // Of three candidates, forward from 2 gives 3 % 3 = 0, and backward from 0 gives 2 % 3 = 2.
    // Adding the size before taking one away keeps the unsigned index from going below zero.
    size_t next;
    if (it == candidates.end())
        next = forward ? 0 : candidates.size() - 1;
    else if (forward)
        next = (size_t(it - candidates.begin()) + 1) % candidates.size();
    else
        next = (size_t(it - candidates.begin()) + candidates.size() - 1) % candidates.size();
    // An edit text reached from the keyboard has its whole text selected.
    if (candidates[next]->engine)
        candidates[next]->engine->SelectAll();
    // Any part that does not mean none, next or previous sets the focus; which one it is makes no
    // difference here.
    return SetKeyboardFocus(window, candidates[next], kControlButtonPart);
}

} // namespace

OSErr AdvanceKeyboardFocus(WindowRef inWindow)
{
    return MoveFocus(inWindow, true);
}

OSErr ReverseKeyboardFocus(WindowRef inWindow)
{
    return MoveFocus(inWindow, false);
}

// Gives a key to a control and returns the part it worked, or kControlNoPart if the key was not
// used, so that the caller can try it elsewhere.
ControlPartCode HandleControlKey(ControlRef inControl, SInt16, SInt16 inCharCode, EventModifiers inModifiers)
{
    if (!Exists(inControl) || !Usable(*inControl))
        return kControlNoPart;
    OpaqueControlRef& c = *inControl;
    if (c.engine) {
        // The character code is one Mac Roman byte; the engine takes UTF-16, so it is converted
        // first.
        const UInt8 code = UInt8(inCharCode);
        const std::vector<UniChar> unit = UnitsOfMacRoman(&code, 1);
        if (unit.empty() || !c.engine->KeyDown(unit.data(), 1, inModifiers))
            return kControlNoPart;
        ShowEngine(c);
        return kControlEditTextPart;
    }
    if (IsScrollBar(c)) {
        ControlPartCode part = kControlNoPart;
        switch (inCharCode) {
        case kUpArrowCharCode:
        case kLeftArrowCharCode: part = kControlUpButtonPart; break;
        case kDownArrowCharCode:
        case kRightArrowCharCode: part = kControlDownButtonPart; break;
        case kPageUpCharCode: part = kControlPageUpPart; break;
        case kPageDownCharCode: part = kControlPageDownPart; break;
        default: return kControlNoPart;
        }
        // Keys on a scroll bar do as its arrows and page areas do: the value is left to the
        // action.
        if (c.action)
            c.action(&c, part);
        return part;
    }
    if (!TakesFocus(c))
        return kControlNoPart;
    if (c.kind == kControlKindPopupButton || (c.kind == kControlKindBevelButton && c.menuID)) {
        if (!grix::ui::KeyOpensMenu(inControl, UInt8(inCharCode)))
            return kControlNoPart;
        return TrackMenu(c, grix::ui::MenuOpenedBy::kKeyboard);
    }
    // Space works as a completed press. No action is called; for a push button the returned part
    // is all the caller gets, and it must act on it.
    if (inCharCode != ' ')
        return kControlNoPart;
    Toggle(c);
    return c.kind == kControlKindCheckBox ? kControlCheckBoxPart : kControlButtonPart;
}

// To be called regularly so that the caret blinks in the focused field of the active window.
void IdleControls(WindowRef inWindow)
{
    ControlRef c = FocusedEditText(inWindow);
    if (!c || !IsWindowActive(inWindow))
        return;
    // Idling may or may not flip the caret, so the field is drawn only when it did.
    const bool shown = c->engine->CaretShown();
    c->engine->Idle(TickCount());
    if (c->engine->CaretShown() != shown)
        ShowEngine(*c);
}

namespace grix::ui {

// Tells whether a key would open the control's menu, without opening it. HandleControlKey asks it
// before opening one.
bool KeyOpensMenu(ControlRef control, UInt8 charCode)
{
    if (!Exists(control) || !(control->kind == kControlKindPopupButton
                              || (control->kind == kControlKindBevelButton && control->menuID)))
        return false;
    // Space opens a menu as it presses a button; Return and Enter open a menu too (a button
    // leaves them to the dialog's default button), and a pop-up opens on the arrows that move
    // through its choices: stepping the choice closed would run an item such as "Other..." on
    // the way.
    const bool arrow = control->kind == kControlKindPopupButton
                       && (charCode == kUpArrowCharCode || charCode == kDownArrowCharCode);
    return charCode == ' ' || charCode == kReturnCharCode || charCode == kEnterCharCode || arrow;
}

// Carries out an edit menu command on the window's focused edit text. With none there it answers
// errDataNotSupported, so the caller can tell that nothing was done.
OSStatus EditTextCommand(WindowRef window, EditCommand command)
{
    ControlRef c = FocusedEditText(window);
    if (!c)
        return errDataNotSupported;
    TextEngine& engine = *c->engine;
    OSStatus err = noErr;
    switch (command) {
    case EditCommand::kCut: err = engine.Cut(); break;
    case EditCommand::kCopy: err = engine.Copy(); break;
    case EditCommand::kPaste: err = engine.Paste(); break;
    case EditCommand::kClear: engine.Clear(); break;
    case EditCommand::kSelectAll: engine.SelectAll(); break;
    }
    // Shown even after an error, so that the field agrees with whatever the engine holds now.
    ShowEngine(*c);
    return err;
}

} // namespace grix::ui

// Sets the background colour of the current port and paints nothing itself. Only the placard kind
// is known here.
OSStatus ApplyThemeBackground(ThemeBackgroundKind inKind, const Rect*, ThemeDrawState inState, SInt16, Boolean)
{
    if (inKind != kThemeBackgroundPlacard)
        return paramErr;
    RGBColor face = grix::ui::Colour(grix::ui::ThemeColour::kControlFace);
    if (inState == 0) {
        // Inactive windows show their placards paler.
        face = {UInt16(face.red + (0xFFFF - face.red) / 2), UInt16(face.green + (0xFFFF - face.green) / 2),
            UInt16(face.blue + (0xFFFF - face.blue) / 2)};
    }
    // For an inactive window each component has gone half the way to white, so 0x8000 arrives here
    // as 0xBFFF.
    RGBBackColor(&face);
    return noErr;
}
