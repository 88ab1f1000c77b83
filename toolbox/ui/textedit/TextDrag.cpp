#include "toolbox/ui/textedit/TextDrag.h"

#include "toolbox/events/Events.h"

namespace grix::textedit {

namespace {

// Whether the mouse is beyond the view on a side the text can still scroll toward: only there
// does a step with the mouse held still change anything.
bool CanScrollToward(const TextEngine& engine, Point mouse)
{
    const Rect view = engine.ViewRect();
    return (mouse.h < view.left && engine.ScrollLeft() > 0)
        || (mouse.h >= view.right && engine.ScrollLeft() < engine.MaxScrollLeft())
        || (mouse.v < view.top && engine.ScrollTop() > 0)
        || (mouse.v >= view.bottom && engine.ScrollTop() < engine.MaxScrollTop());
}

} // namespace

void FollowDrag(TextEngine& engine, Point start, const std::function<Point()>& mouse,
                const std::function<void()>& shown)
{
    Point last = start;
    UInt32 due = TickCount() + kDragStepTicks;
    for (bool down = true; down;) {
        down = StillDown();
        const Point now = mouse();
        const UInt32 ticks = TickCount();
        const bool moved = now.h != last.h || now.v != last.v;
        // Held still beyond the view, the drag goes on: each step scrolls as far again, until the
        // text's end shows on that side.
        const bool held = down && SInt32(ticks - due) >= 0 && CanScrollToward(engine, now);
        if (!moved && !held)
            continue;
        engine.MouseDragged(now);
        shown();
        last = now;
        due = ticks + kDragStepTicks;
    }
}

} // namespace grix::textedit
