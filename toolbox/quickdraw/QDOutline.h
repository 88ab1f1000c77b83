// Recording of region outlines (OpenRgn) and polygons (OpenPoly) from the pen's lines.
#pragma once

#include "toolbox/quickdraw/QDShapeScan.h"

/// Starts an outline in the port's rgnSave (a previous one is dropped).
void QDOpenOutline(Handle& rgnSave);
/// The even-odd interior of the recorded lines, xor the framed shapes; frees the outline.
QDSpanRegion QDCloseOutline(Handle& rgnSave);
/// Frees an outline that will not be closed.
void QDDropOutline(Handle& rgnSave);
void QDOutlineAddLine(Handle rgnSave, Point from, Point to);
void QDOutlineAddShape(Handle rgnSave, const QDSpanRegion& shape);

/// Appends a line to the polygon being recorded (its first point is added first when it is new).
void QDPolyAddLine(PolyHandle poly, Point from, Point to);
/// The points of a polygon, as many as its size and handle hold.
std::vector<Point> QDPolyPoints(PolyHandle poly);
