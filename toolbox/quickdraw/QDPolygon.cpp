#include "toolbox/quickdraw/QDPolygon.h"

#include "toolbox/memory/MacMemory.h"
#include "toolbox/quickdraw/QDOutline.h"
#include "toolbox/quickdraw/QDRect.h"
#include "toolbox/quickdraw/QDState.h"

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
    if (CGrafPtr port = QDCurrentPort(); port && port->polySave == Handle(poly))
        port->polySave = nullptr;
    DisposeHandle(Handle(poly));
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
