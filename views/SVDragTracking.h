// The loop every drag in a sheet's panes and headers runs: selecting cells,
// rows or columns, moving a picture, resizing a row or column.
#pragma once

#include "framework/ui/LView.h"
#include "model/SVSheet.h"
#include "toolbox/events/Events.h"

#include <algorithm>

/// Calls inStep with the mouse in the view's local coordinates while the button is down, the
/// panes scrolling first when it is outside the view. Once at least: a drag released before the
/// first poll (a quick one) still counts. Ends early when the view cannot be focused.
template <class Step>
void SVTrackDrag(LView& inView, SVSheet& inSheet, Step&& inStep)
{
    do {
        if (!inView.FocusDraw())
            break;
        Point mouse;
        GetMouse(&mouse);
        inSheet.AutoScroll(mouse, &inView);
        inView.FocusDraw();
        inStep(mouse);
    } while (StillDown());
}

/// The point moved into the rectangle, onto its last row or column at most.
inline Point SVPinnedInto(Point inPoint, const Rect& inRect)
{
    inPoint.h = std::clamp<SInt16>(inPoint.h, inRect.left, SInt16(std::max<SInt32>(inRect.left, inRect.right - 1)));
    inPoint.v = std::clamp<SInt16>(inPoint.v, inRect.top, SInt16(std::max<SInt32>(inRect.top, inRect.bottom - 1)));
    return inPoint;
}
