// Scan conversion: the pixel sets of QuickDraw's shapes, by its rules.
#pragma once

#include "toolbox/quickdraw/QDSpanRegion.h"

#include <vector>

struct QDSegment {
    Point from;
    Point to;
};

/// Everything: no limit on the rows or pixels a scan looks at.
constexpr Rect kQDNoLimit{-32767, -32767, 32767, 32767};

/// Even-odd fill of the segments: a pixel is inside when its centre is. Only the pixels inside limit are
/// kept, and a row costs the segments that cross it.
QDSpanRegion QDScanSegments(const std::vector<QDSegment>& segments, const Rect& limit = kQDNoLimit);
/// The segments of a polygon's points, closed back to the first point.
std::vector<QDSegment> QDPolygonSegments(const Point* points, size_t count);
/// An oval inscribed in r.
QDSpanRegion QDScanOval(const Rect& r);
/// A rectangle whose corners are quarters of an ovalWidth x ovalHeight oval.
QDSpanRegion QDScanRoundRect(const Rect& r, SInt32 ovalWidth, SInt32 ovalHeight);
/// The wedge of r's oval from startAngle over arcAngle degrees (0 at 12 o'clock, clockwise,
/// angles stretched to the rectangle so 45 degrees meets its corner).
/// Only the pixels inside limit are looked at (the wedge is tested pixel by pixel).
QDSpanRegion QDWedge(const Rect& r, SInt32 startAngle, SInt32 arcAngle, const Rect& limit);
/// The pixels a pen of the size covers when dragged from one point to the other (both ends included);
/// only the pixels inside limit are kept (the cost follows them, not the line or the pen).
QDSpanRegion QDScanLine(Point from, Point to, Point penSize, const Rect& limit = kQDNoLimit);
/// The frame of a shape: the shape minus itself inset by the pen size.
QDSpanRegion QDFrameOf(const QDSpanRegion& shape, Point penSize);
