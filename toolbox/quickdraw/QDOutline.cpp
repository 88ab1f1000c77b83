/*
 * Collects lines and framed shapes while a region is open and turns them into one region on close;
 * the polygon functions record lines into a polygon handle instead. The outline is a heap object
 * whose pointer is stored inside a small handle, so opening must come first and closing or
 * dropping frees both. Polygons have no such side object: adding a line reads the points back,
 * extends them and rewrites the handle.
 */
#include "toolbox/quickdraw/QDOutline.h"

#include "toolbox/memory/MacMemory.h"

#include <algorithm>
#include <cstring>

namespace {

struct Outline {
    std::vector<QDSegment> lines;
    QDSpanRegion shapes;
};

Outline* OutlineOf(Handle save)
{
    if (!save || !*save)
        return nullptr;
    Outline* outline;
    std::memcpy(&outline, *save, sizeof outline);
    return outline;
}

constexpr size_t kPolyHeader = offsetof(MacPolygon, polyPoints);

} // namespace

void QDOpenOutline(Handle& rgnSave)
{
    QDDropOutline(rgnSave);
    Handle save = NewHandle(sizeof(Outline*));
    // Without memory rgnSave stays null, so later additions do nothing and closing gives an empty
    // region.
    if (!save)
        return;
    Outline* outline = new Outline;
    std::memcpy(*save, &outline, sizeof outline);
    rgnSave = save;
}

QDSpanRegion QDCloseOutline(Handle& rgnSave)
{
    QDSpanRegion result;
    if (Outline* outline = OutlineOf(rgnSave))
        result = QDSpanRegion::Combine(QDScanSegments(outline->lines), outline->shapes, QDSpanRegion::Op::Xor);
    QDDropOutline(rgnSave);
    return result;
}

void QDDropOutline(Handle& rgnSave)
{
    if (!rgnSave)
        return;
    delete OutlineOf(rgnSave);
    DisposeHandle(rgnSave);
    rgnSave = nullptr;
}

void QDOutlineAddLine(Handle rgnSave, Point from, Point to)
{
    if (Outline* outline = OutlineOf(rgnSave))
        outline->lines.push_back({from, to});
}

void QDOutlineAddShape(Handle rgnSave, const QDSpanRegion& shape)
{
    // Xor makes overlaps cancel: a shape framed inside another leaves a hole.
    if (Outline* outline = OutlineOf(rgnSave))
        outline->shapes = QDSpanRegion::Combine(outline->shapes, shape, QDSpanRegion::Op::Xor);
}

std::vector<Point> QDPolyPoints(PolyHandle poly)
{
    std::vector<Point> points;
    if (!poly || !*poly)
        return points;
    const Size handleSize = GetHandleSize(Handle(poly));
    if (handleSize < Size(kPolyHeader))
        return points;
    // The smaller of the stated and the real size counts, so neither can lead the copy past the
    // block. With the 10-byte header, 18 bytes give two points.
    const SInt32 stated = UInt16((**poly).polySize);
    const Size bytes = std::min<Size>(handleSize, stated) - Size(kPolyHeader);
    const size_t count = bytes > 0 ? size_t(bytes) / sizeof(Point) : 0;
    points.resize(count);
    if (count > 0)
        std::memcpy(points.data(), reinterpret_cast<const char*>(*poly) + kPolyHeader, count * sizeof(Point));
    return points;
}

void QDPolyAddLine(PolyHandle poly, Point from, Point to)
{
    if (!poly)
        return;
    std::vector<Point> points = QDPolyPoints(poly);
    if (points.empty() || points.back().h != from.h || points.back().v != from.v)
        points.push_back(from);
    points.push_back(to);
    const Size size = Size(kPolyHeader + points.size() * sizeof(Point));
    if (size > 0x7FFF)
        return; // polySize is 16-bit: further lines are dropped
    // Resizing may move the block, which is why the points were copied out first and *poly is read
    // again afterwards.
    SetHandleSize(Handle(poly), size);
    if (MemError() != noErr)
        return;
    MacPolygon& p = **poly;
    p.polySize = SInt16(size);
    Rect box{points[0].v, points[0].h, points[0].v, points[0].h};
    for (const Point& pt : points) {
        box.top = std::min(box.top, pt.v);
        box.left = std::min(box.left, pt.h);
        box.bottom = std::max(box.bottom, pt.v);
        box.right = std::max(box.right, pt.h);
    }
    p.polyBBox = box;
    std::memcpy(reinterpret_cast<char*>(*poly) + kPolyHeader, points.data(), points.size() * sizeof(Point));
}
