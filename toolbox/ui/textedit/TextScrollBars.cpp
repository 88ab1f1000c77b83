/*
 * Keeps two toolbox controls and the engine's scroll position in agreement, with the engine
 * holding the position that counts. A change in the engine arrives through ViewChanged, which
 * hands Update the geometry, value and range of each bar that exists. A press runs the other way:
 * Track gives it to the Control Manager, Action finds this object through the control's reference,
 * and Scroll asks the engine for a new position. The engine is held by reference and still used in
 * the destructor, so it must outlive this object.
 */
#include "toolbox/ui/textedit/TextScrollBars.h"

#include "toolbox/quickdraw/QDRect.h"

#include <algorithm>

namespace grix::textedit {

namespace {

// An arrow of the horizontal bar moves this far.
constexpr SInt32 kColumnStep = 16;

} // namespace

TextScrollBars::TextScrollBars(TextEngine& engine, bool vertical, bool horizontal) : mEngine(engine)
{
    WindowRef window = GetWindowFromPort(engine.Port());
    if (!window || (!vertical && !horizontal))
        return;
    engine.SetScrollBarRoom(vertical, horizontal);
    auto make = [&](const Rect& bounds) -> ControlRef {
        ControlRef bar = nullptr;
        // Value, minimum, maximum and view size all start at 0; ViewChanged at the end of the
        // constructor puts in the real ones. Live tracking is on, so Action also runs while the
        // thumb is dragged.
        if (CreateScrollBarControl(window, &bounds, 0, 0, 0, 0, true, Action, &bar) != noErr)
            return nullptr;
        // Action is static and gets only the control, so this reference is its way back to the
        // object.
        SetControlReference(bar, this);
        return bar;
    };
    if (vertical)
        mVertical = make(engine.VerticalBarRect());
    if (horizontal)
        mHorizontal = make(engine.HorizontalBarRect());
    // Asked again with the bars that really exist: one that could not be created gives its room
    // back to the text.
    engine.SetScrollBarRoom(mVertical != nullptr, mHorizontal != nullptr);
    engine.SetViewListener(this);
    ViewChanged();
}

TextScrollBars::~TextScrollBars()
{
    // Cleared first, so that the engine cannot call ViewChanged on an object that is going away.
    mEngine.SetViewListener(nullptr);
    // A window disposed of first took its controls along: DisposeControl knows them no more.
    DisposeControl(mVertical);
    DisposeControl(mHorizontal);
}

void TextScrollBars::SetAlwaysActive(bool always)
{
    mAlwaysActive = always;
    ViewChanged();
}

void TextScrollBars::Update(ControlRef control, const Rect& bounds, SInt32 value, SInt32 maximum, SInt32 viewSize)
{
    Rect now;
    GetControlBounds(control, &now);
    if (!EqualRect(&now, &bounds)) {
        SetControlBounds(control, &bounds);
        Draw1Control(control);
    }
    // The maximum goes in before the value because the Control Manager pins a value to the range:
    // from 100 of 300 to 450 of 500, a value set first would stop at 300.
    if (GetControl32BitMaximum(control) != maximum)
        SetControl32BitMaximum(control, maximum);
    if (GetControlViewSize(control) != viewSize)
        SetControlViewSize(control, viewSize);
    if (GetControl32BitValue(control) != value)
        SetControl32BitValue(control, value);
    const bool active = mAlwaysActive || mEngine.Focused();
    if (active && !IsControlActive(control))
        ActivateControl(control);
    else if (!active && IsControlActive(control))
        DeactivateControl(control);
}

void TextScrollBars::ViewChanged()
{
    const Rect view = mEngine.ViewRect();
    if (mVertical)
        Update(mVertical, mEngine.VerticalBarRect(), mEngine.ScrollTop(), mEngine.MaxScrollTop(),
               view.bottom - view.top);
    if (mHorizontal)
        Update(mHorizontal, mEngine.HorizontalBarRect(), mEngine.ScrollLeft(), mEngine.MaxScrollLeft(),
               view.right - view.left);
}

void TextScrollBars::Action(ControlRef control, ControlPartCode part)
{
    if (auto* bars = static_cast<TextScrollBars*>(GetControlReference(control)))
        bars->Scroll(control, part);
}

void TextScrollBars::Scroll(ControlRef control, ControlPartCode part)
{
    const bool vertical = control == mVertical;
    const Rect view = mEngine.ViewRect();
    SInt32 line = kColumnStep;
    if (vertical) {
        // A line of the text: the one at the top, or the one above it going up.
        const TextLines& lines = mEngine.Lines();
        const SInt32 top = mEngine.ScrollTop();
        const SInt32 y = part == kControlUpButtonPart ? std::max<SInt32>(0, top - 1) : top;
        line = std::max<SInt32>(1, lines.Count() ? lines[lines.LineAt(y)].Height() : 1);
    }
    // A page keeps one line of the old view in sight: 200 high with lines of 15 moves 185. In a
    // view lower than two lines it still moves a whole line.
    const SInt32 page = std::max<SInt32>(line, (vertical ? view.bottom - view.top : view.right - view.left) - line);
    SInt32 position = vertical ? mEngine.ScrollTop() : mEngine.ScrollLeft();
    switch (part) {
    case kControlUpButtonPart: position -= line; break;
    case kControlDownButtonPart: position += line; break;
    case kControlPageUpPart: position -= page; break;
    case kControlPageDownPart: position += page; break;
    // The thumb has already set the control's value, so that value is the new position, not a step
    // from the old one.
    case kControlIndicatorPart: position = GetControl32BitValue(control); break;
    default: return;
    }
    if (vertical)
        mEngine.ScrollTo(position, mEngine.ScrollLeft());
    else
        mEngine.ScrollTo(mEngine.ScrollTop(), position);
}

bool TextScrollBars::Track(Point where)
{
    for (ControlRef bar : {mVertical, mHorizontal}) {
        Rect bounds;
        if (!bar || !PtInRect(where, GetControlBounds(bar, &bounds)))
            continue;
        // An inactive bar, or one with nothing to scroll, takes the press and does nothing.
        if (TestControl(bar, where) != kControlNoPart)
            TrackControl(bar, where, nullptr);
        return true;
    }
    return false;
}

void TextScrollBars::Draw()
{
    Draw1Control(mVertical);
    Draw1Control(mHorizontal);
}

} // namespace grix::textedit
