// Polygons recorded from the pen's lines.
#pragma once

#include "toolbox/quickdraw/QDTypes.h"

#include <cstddef>

/// The most points a polygon holds: its size is a 16-bit count of bytes.
constexpr size_t kQDMaxPolyPoints = (0x7FFF - offsetof(MacPolygon, polyPoints)) / sizeof(Point);

/// Starts recording the current port's LineTo calls into a new polygon; null when memory runs out.
PolyHandle OpenPoly();
/// Stops recording.
void ClosePoly();
/// Frees the polygon (and stops recording into it).
void KillPoly(PolyHandle poly);
/// A new polygon of the points (the first kQDMaxPolyPoints of them), as lines drawn through them
/// while recording one would make it, in one step; null when memory runs out or there are none.
PolyHandle QDNewPoly(const Point* points, size_t count);
/// Moves the points and bounding box.
void OffsetPoly(PolyHandle poly, short dh, short dv);
