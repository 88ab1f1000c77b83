/*
 * Collects the bounds of the points it is shown while shapes are measured or drawn. Init turns the
 * box inside out, the Watch calls all widen it through WatchDPoint, and GetRect rounds it to a
 * Rect. Without Init between two measurements, the earlier bounds stay in the result.
 */
#include "plugins/excel/drawing/EsRectWatcher.h"

#include <algorithm>

EsRectWatcher gRectWatcher;

namespace {

short Rounded(double value)
{
    const double rounded = value > 0 ? value + 0.5 : value - 0.5;
    // The cut to long after adding a half rounds halves away from zero: -2.5 becomes -3. The inner
    // clamp keeps that conversion in range.
    return short(std::clamp(double(long(std::clamp(rounded, -2147483648.0, 2147483647.0))), -32768.0, 32767.0));
}

} // namespace

void EsRectWatcher::Init()
{
    // The first point then sets all four sides.
    mBox[0] = mBox[1] = 2147483647.0;
    mBox[2] = mBox[3] = -2147483648.0;
}

void EsRectWatcher::WatchDPoint(const tagDPOINT& point)
{
    mBox[0] = std::min(mBox[0], point.x);
    mBox[1] = std::min(mBox[1], point.y);
    mBox[2] = std::max(mBox[2], point.x);
    mBox[3] = std::max(mBox[3], point.y);
}

void EsRectWatcher::WatchDLine(const tagDPOINT* segment)
{
    WatchDPoint(segment[0]);
    WatchDPoint(segment[1]);
}

void EsRectWatcher::WatchShortPoint(const tagSSPOINT& point)
{
    WatchDPoint({double(point.x), double(point.y)});
}

void EsRectWatcher::WatchShortPoints(const tagSSPOINT* points, long count)
{
    for (long i = 0; points && i < count; ++i)
        WatchShortPoint(points[i]);
}

void EsRectWatcher::WatchRect(const Rect& rect)
{
    WatchLRECT({rect.left, rect.top, rect.right, rect.bottom});
}

void EsRectWatcher::WatchLRECT(const LRECT& rect)
{
    WatchDPoint({double(rect.left), double(rect.top)});
    WatchDPoint({double(rect.right), double(rect.top)});
    WatchDPoint({double(rect.right), double(rect.bottom)});
    WatchDPoint({double(rect.left), double(rect.bottom)});
}

void EsRectWatcher::GetRect(Rect& rect) const
{
    // Still inside out: no point was watched.
    if (mBox[0] > mBox[2] || mBox[1] > mBox[3]) {
        rect = {0, 0, 0, 0};
        return;
    }
    rect = {Rounded(mBox[1]), Rounded(mBox[0]), Rounded(mBox[3]), Rounded(mBox[2])};
}
