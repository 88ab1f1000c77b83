// Polygons recorded from the pen's lines.
#pragma once

#include "toolbox/quickdraw/QDTypes.h"

/// Starts recording the current port's LineTo calls into a new polygon; null when memory runs out.
PolyHandle OpenPoly();
/// Stops recording.
void ClosePoly();
void KillPoly(PolyHandle poly);
void OffsetPoly(PolyHandle poly, short dh, short dv);
