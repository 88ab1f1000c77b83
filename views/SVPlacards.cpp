// The corner placard's drawing and the split boxes' cursor.
#include "framework/ui/StColorPenState.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/ui/Controls.h"
#include "toolbox/ui/Cursors.h"
#include "views/CBroadcastingPlacard.h"
#include "views/SVHeaderDrawing.h"
#include "views/SVTopLeftPlacard.h"

namespace {

} // namespace

void SVTopLeftPlacard::DrawSelf()
{
    const UInt32 state = IsActive() && IsEnabled() ? 1 : 0;
    const SVHeaderColors colors = GetHeaderColors(state, 32, true);
    Rect frame;
    CalcLocalFrameRect(frame);
    StColorPenState savedPen;
    StColorPenState::Normalize();
    RGBForeColor(&colors.light);
    MoveTo(frame.left, SInt16(frame.bottom - 1));
    LineTo(frame.left, frame.top);
    LineTo(SInt16(frame.right - 1), frame.top);
    RGBForeColor(&colors.frame);
    LineTo(SInt16(frame.right - 1), SInt16(frame.bottom - 1));
    LineTo(frame.left, SInt16(frame.bottom - 1));
    Rect face = frame;
    InsetRect(&face, 1, 1);
    ApplyThemeBackground(kThemeBackgroundPlacard, &face, state, 32, true);
    EraseRect(&face);
}

void SVTopLeftPlacard::ActivateSelf()
{
    if (IsEnabled())
        Refresh();
}

void SVTopLeftPlacard::DeactivateSelf()
{
    if (IsEnabled())
        Refresh();
}

void CBroadcastingPlacard::AdjustMouse(Point, const EventRecord&, RgnHandle)
{
    // A box taller than wide marks a vertical dividing line, which moves sideways. The desktop's
    // own resize cursors stand for the classic ones.
    const bool tall = GetFrameSize().height > GetFrameSize().width;
    SetThemeCursor(tall ? kThemeResizeLeftRightCursor : kThemeResizeUpDownCursor);
}
