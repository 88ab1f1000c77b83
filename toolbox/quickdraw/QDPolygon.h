// Polygons recorded from the pen's lines.
#pragma once

#include "toolbox/quickdraw/QDTypes.h"

/// Starts recording the current port's LineTo calls into a new polygon; null when memory runs out.
PolyHandle OpenPoly();
/// Stops recording.
void ClosePoly();
/// Frees the polygon (and stops recording into it).
void KillPoly(PolyHandle poly);
/// Moves the points and bounding box.
void OffsetPoly(PolyHandle poly, short dh, short dv);
