#include "toolbox/ui/textedit/TextDrag.h"

#include "toolbox/events/Events.h"
#include "toolbox/quickdraw/QDRect.h"

namespace grix::textedit {

void FollowDrag(TextEngine& engine, Point start, const std::function<Point()>& mouse,
                const std::function<void()>& shown)
{
    Point last = start;
    UInt32 due = TickCount() + kDragStepTicks;
    for (bool down = true; down;) {
        down = StillDown();
        const Point now = mouse();
        const Rect view = engine.ViewRect();
        const UInt32 ticks = TickCount();
        const bool moved = now.h != last.h || now.v != last.v;
        // Held still beyond the view, the drag goes on: each step scrolls as far again.
        const bool held = down && !PtInRect(now, &view) && SInt32(ticks - due) >= 0;
        if (!moved && !held)
            continue;
        engine.MouseDragged(now);
        shown();
        last = now;
        due = ticks + kDragStepTicks;
    }
}

} // namespace grix::textedit
