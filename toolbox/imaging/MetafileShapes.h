// Shapes both metafile players draw as polygons: the outlines of arcs, ellipses and rounded
// rectangles, and sets of polygons filled as one.
#pragma once

#include "toolbox/quickdraw/QDTypes.h"

#include <cstddef>
#include <vector>

/// The most steps a stretch of curve takes (an arc, an ellipse, a rounded corner).
constexpr size_t kMostCurveSteps = 512;

/// The points of an elliptical arc in the box, in the picture's coordinates (y down): from where
/// the line from the box's centre through start meets the ellipse to where the line through end
/// meets it, counter-clockwise as the picture shows it; the whole ellipse when the two meet at
/// one point. Steps of about two of pixel (the picture's units in one pixel of its natural
/// size), at least four and at most mostSteps (but one at least) of them. Appended to out.
void AppendArcPoints(const Rect& box, Point start, Point end, double pixel, size_t mostSteps, std::vector<Point>& out);

/// The closed outline of the ellipse in the box (the first point not repeated), in steps as
/// AppendArcPoints.
std::vector<Point> EllipsePoints(const Rect& box, double pixel, size_t mostSteps);

/// The closed outline of the box with its corners rounded by quarters of an ellipse of the
/// given width and height (the first point not repeated), each quarter in steps as AppendArcPoints.
std::vector<Point> RoundRectPoints(const Rect& box, SInt16 ovalWidth, SInt16 ovalHeight, double pixel,
                                   size_t mostSteps);

/// Fills polygons (each closed back to its first point) as one by the even-odd rule, so that one
/// inside another makes a hole, with the pattern in the port's fore colour. As many as one
/// picture polygon holds go together, each joined to the first point by an edge run there and
/// back (such a pair cancels under the rule); a polygon larger than that is cut. Throws
/// std::bad_alloc when no polygon can be made.
void FillPolygonSet(const std::vector<std::vector<Point>>& parts, const Pattern* pattern);
