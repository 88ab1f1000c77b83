/*
 * Turns curves into lists of points and fills sets of polygons through QuickDraw. The three
 * outline functions work out centres and radii, ask StepsFor how finely to divide the curve, and
 * let AppendSteps place the points, which Coord rounds to the coordinate range. FillPolygonSet is
 * separate from them: it gathers point lists into picture polygons and paints each with FillPoly.
 */
#include "toolbox/imaging/MetafileShapes.h"

#include "toolbox/quickdraw/QDPolygon.h"
#include "toolbox/quickdraw/QDShapes.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace {

constexpr double kTurn = 2 * M_PI;

SInt16 Coord(double value)
{
    // The inner clamp keeps lround's argument within a long; the outer one pins the result, so
    // 40000 becomes 32767 instead of wrapping.
    return SInt16(std::clamp(std::lround(std::clamp(value, -1e6, 1e6)), -32767L, 32767L));
}

// Steps for a stretch of an ellipse: about one every two natural pixels, at least four, at most
// the most given.
size_t StepsFor(double rx, double ry, double sweep, double pixel, size_t mostSteps)
{
    // Sweep times the mean radius: exact for a circle, near enough for an ellipse. A full circle
    // of radius 50 with pixel 1 is about 314 long and takes 158 steps.
    const double length = std::abs(sweep) * (rx + ry) / 2;
    const double steps = pixel > 0 ? std::ceil(length / (2 * pixel)) : 64;
    // The caller's limit wins over the minimum of four, and the last floor of one keeps
    // AppendSteps from dividing by zero.
    return std::max<size_t>(1, size_t(std::min(std::max(steps, 4.0), double(mostSteps))));
}

// Points of the ellipse centred on (cx, cy) from angle from (radians; y down, so growing angles
// turn clockwise on the page) through sweep, both ends included.
void AppendSteps(double cx, double cy, double rx, double ry, double from, double sweep, size_t steps,
                 std::vector<Point>& out)
{
    for (size_t i = 0; i <= steps; ++i) {
        const double t = from + sweep * double(i) / double(steps);
        out.push_back(Point{Coord(cy + ry * std::sin(t)), Coord(cx + rx * std::cos(t))});
    }
}

} // namespace

void AppendArcPoints(const Rect& box, Point start, Point end, double pixel, size_t mostSteps, std::vector<Point>& out)
{
    const double cx = (box.left + box.right) / 2.0, cy = (box.top + box.bottom) / 2.0;
    const double rx = (box.right - box.left) / 2.0, ry = (box.bottom - box.top) / 2.0;
    if (rx <= 0 || ry <= 0)
        return;
    // Dividing by the radii turns the ellipse into a unit circle, so the angle is the one
    // AppendSteps expects and the point lies on the line through p.
    auto angle = [&](Point p) { return std::atan2((p.v - cy) / ry, (p.h - cx) / rx); };
    const double from = angle(start);
    // Counter-clockwise on the page is towards smaller angles; radials that meet give the whole ellipse.
    double sweep = std::fmod(from - angle(end), kTurn);
    // fmod keeps the sign of its first operand, so a negative difference needs one turn added.
    // From the right (0) to the bottom (a quarter turn) this gives three quarters, passing over
    // the top.
    if (sweep < 0)
        sweep += kTurn;
    if (sweep < 1e-9)
        sweep = kTurn;
    AppendSteps(cx, cy, rx, ry, from, -sweep, StepsFor(rx, ry, sweep, pixel, mostSteps), out);
}

std::vector<Point> EllipsePoints(const Rect& box, double pixel, size_t mostSteps)
{
    std::vector<Point> points;
    const double rx = (box.right - box.left) / 2.0, ry = (box.bottom - box.top) / 2.0;
    if (rx <= 0 || ry <= 0)
        return points;
    AppendSteps((box.left + box.right) / 2.0, (box.top + box.bottom) / 2.0, rx, ry, 0, kTurn,
                StepsFor(rx, ry, kTurn, pixel, mostSteps), points);
    // A full turn ends on the point it began with.
    points.pop_back();
    return points;
}

std::vector<Point> RoundRectPoints(const Rect& box, SInt16 ovalWidth, SInt16 ovalHeight, double pixel,
                                   size_t mostSteps)
{
    // Capped at half the box, so an oval larger than the box makes a plain ellipse; a zero radius
    // gives the four bare corners.
    const double rx = std::min(std::abs(ovalWidth) / 2.0, (box.right - box.left) / 2.0);
    const double ry = std::min(std::abs(ovalHeight) / 2.0, (box.bottom - box.top) / 2.0);
    if (rx <= 0 || ry <= 0)
        return {Point{box.top, box.left}, Point{box.top, box.right}, Point{box.bottom, box.right},
                Point{box.bottom, box.left}};
    std::vector<Point> points;
    const size_t steps = StepsFor(rx, ry, kTurn / 4, pixel, mostSteps);
    // Clockwise from the top-left corner's quarter.
    AppendSteps(box.left + rx, box.top + ry, rx, ry, M_PI, kTurn / 4, steps, points);
    // Each quarter starts where a straight side ends; the side itself is just the edge between the
    // last point of one quarter and the first of the next.
    AppendSteps(box.right - rx, box.top + ry, rx, ry, -M_PI / 2, kTurn / 4, steps, points);
    AppendSteps(box.right - rx, box.bottom - ry, rx, ry, 0, kTurn / 4, steps, points);
    AppendSteps(box.left + rx, box.bottom - ry, rx, ry, M_PI / 2, kTurn / 4, steps, points);
    return points;
}

// The even-odd rule acts only within one FillPoly call, so a hole is cut only when it falls in the
// same group as the polygon around it.
void FillPolygonSet(const std::vector<std::vector<Point>>& parts, const Pattern* pattern)
{
    std::vector<Point> joined;
    auto fill = [&] {
        PolyHandle poly = QDNewPoly(joined.data(), joined.size());
        if (!poly)
            throw std::bad_alloc();
        FillPoly(poly, pattern);
        KillPoly(poly);
        joined.clear();
    };
    for (const std::vector<Point>& part : parts) {
        if (!joined.empty() && joined.size() + part.size() + 1 > kQDMaxPolyPoints)
            fill();
        // Empty parts at the start leave joined empty, so the first part with points still counts
        // as the first.
        const bool first = joined.empty();
        joined.insert(joined.end(), part.begin(), part.end());
        if (!first)
            joined.push_back(joined.front());
    }
    if (!joined.empty())
        fill();
}
