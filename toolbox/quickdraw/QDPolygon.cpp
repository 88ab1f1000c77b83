/*
 * Makes, moves and frees polygons, each one handle holding a byte count, a bounding box and the
 * points. OpenPoly puts a new handle in the port's polySave, which marks the port as recording;
 * ClosePoly clears that field but leaves the handle with the caller, who ends it with KillPoly.
 * QDNewPoly builds the same kind of block from an array without touching a port.
 */
#include "toolbox/quickdraw/QDPolygon.h"

#include "toolbox/memory/MacMemory.h"
#include "toolbox/quickdraw/QDOutline.h"
#include "toolbox/quickdraw/QDRect.h"
#include "toolbox/quickdraw/QDState.h"

#include <algorithm>
#include <cstring>

PolyHandle OpenPoly()
{
    CGrafPtr port = QDCurrentPort();
    if (!port)
        return nullptr;
    PolyHandle poly = PolyHandle(NewHandleClear(offsetof(MacPolygon, polyPoints)));
    if (!poly)
        return nullptr;
    (**poly).polySize = SInt16(offsetof(MacPolygon, polyPoints));
    port->polySave = Handle(poly);
    return poly;
}

void ClosePoly()
{
    if (CGrafPtr port = QDCurrentPort())
        port->polySave = nullptr;
}

void KillPoly(PolyHandle poly)
{
    if (!poly)
        return;
    // Cleared before the block goes, so the port does not keep a handle to freed memory.
    if (CGrafPtr port = QDCurrentPort(); port && port->polySave == Handle(poly))
        port->polySave = nullptr;
    DisposeHandle(Handle(poly));
}

PolyHandle QDNewPoly(const Point* points, size_t count)
{
    // Keeps the byte count within polySize's signed 16 bits; a longer array is cut without notice.
    count = std::min(count, kQDMaxPolyPoints);
    if (!points || count == 0)
        return nullptr;
    const size_t size = offsetof(MacPolygon, polyPoints) + count * sizeof(Point);
    PolyHandle poly = PolyHandle(NewHandle(Size(size)));
    if (!poly)
        return nullptr;
    MacPolygon& p = **poly;
    p.polySize = SInt16(size);
    // Starts from the first point, not from zero, so points all beyond 100 do not get a box
    // reaching back to 0.
    Rect box{points[0].v, points[0].h, points[0].v, points[0].h};
    for (size_t i = 0; i < count; ++i) {
        box.top = std::min(box.top, points[i].v);
        box.left = std::min(box.left, points[i].h);
        box.bottom = std::max(box.bottom, points[i].v);
        box.right = std::max(box.right, points[i].h);
    }
    p.polyBBox = box;
    std::memcpy(reinterpret_cast<char*>(*poly) + offsetof(MacPolygon, polyPoints), points, count * sizeof(Point));
    return poly;
}

void OffsetPoly(PolyHandle poly, short dh, short dv)
{
    if (!poly || !*poly)
        return;
    std::vector<Point> points = QDPolyPoints(poly);
    for (Point& pt : points) {
        pt.h = SInt16(pt.h + dh);
        pt.v = SInt16(pt.v + dv);
    }
    OffsetRect(&(**poly).polyBBox, dh, dv);
    std::memcpy(reinterpret_cast<char*>(*poly) + offsetof(MacPolygon, polyPoints), points.data(), points.size() * sizeof(Point));
}
