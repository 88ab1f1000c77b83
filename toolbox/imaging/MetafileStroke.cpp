/*
 * Draws metafile lines with QuickDraw's pen. Lines sets the pen from the MetafilePen and sends the
 * points to Solid or Dashed, depending on the dash, the pixel size and how much detail mWork still
 * allows. Apply and FrameBox serve callers that frame shapes themselves, with the same width and
 * centring. The pen and fore colour are set in the current port and left so.
 */
#include "toolbox/imaging/MetafileStroke.h"

#include "toolbox/quickdraw/QDPen.h"
#include "toolbox/quickdraw/QDPolygon.h"
#include "toolbox/quickdraw/QDShapes.h"
#include "toolbox/quickdraw/QuickDraw.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace {

// Windows' dashes, on and off in turn, in pixels.
struct DashPattern {
    // Even in every entry, so that an even index is still a dash after wrapping round. Solid's
    // count of 0 must not reach Dashed, which takes a remainder by it.
    size_t count;
    double lengths[6];
};
// Indexed by the value of PenDash, so the order must follow its enumerators.
constexpr DashPattern kDashes[] = {
    {0, {}}, {2, {18, 6}}, {2, {3, 3}}, {4, {9, 6, 3, 6}}, {6, {9, 3, 3, 3, 3, 3}},
};

SInt16 Coord(double value)
{
    return SInt16(std::clamp(std::lround(std::clamp(value, -1e6, 1e6)), -32767L, 32767L));
}

} // namespace

SInt16 MetafileStroke::Width(const MetafilePen& pen) const
{
    if (pen.dash != PenDash::Solid)
        return 1;
    // The inner clamp keeps the upper bound at 1 or more, as std::clamp needs bounds in order. A
    // width of 0 gives 1, and 50 with mWidest at 20 gives 20.
    return SInt16(std::clamp<SInt32>(pen.width, 1, std::clamp<SInt32>(mWidest, 1, 32767)));
}

void MetafileStroke::Apply(const MetafilePen& pen) const
{
    ApplyWidth(pen, Width(pen));
}

void MetafileStroke::ApplyWidth(const MetafilePen& pen, SInt16 width) const
{
    Pattern black;
    PenPat(GetQDGlobalsBlack(&black));
    PenSize(width, width);
    RGBForeColor(&pen.color);
}

Rect MetafileStroke::FrameBox(const MetafilePen& pen, const Rect& box) const
{
    const SInt16 width = Width(pen);
    if (pen.insideFrame || width <= 1)
        return box;
    // A frame is drawn inside its box, so the box grows to centre the line on the edge: width 5
    // adds 2 and 2, width 4 adds 2 before and 1 after.
    const SInt16 before = SInt16(width / 2), after = SInt16(width - 1 - width / 2);
    return Rect{Coord(box.top - before), Coord(box.left - before), Coord(box.bottom + after), Coord(box.right + after)};
}

void MetafileStroke::Lines(const MetafilePen& pen, const std::vector<Point>& points, bool closed)
{
    if (!pen.inUse || points.empty())
        return;
    const bool full = mWork.Now() == MetafileWork::Detail::kFull;
    const SInt16 width = full ? Width(pen) : 1;
    ApplyWidth(pen, width);
    // mPixel must be above 0 for dashes: it scales their lengths, and with lengths of 0 Dashed
    // would not advance along the line.
    if (pen.dash != PenDash::Solid && mPixel > 0 && full)
        Dashed(pen, points, closed);
    else
        Solid(width, points, closed);
}

void MetafileStroke::Solid(SInt16 width, const std::vector<Point>& points, bool closed)
{
    // QuickDraw's pen hangs right of and below its place: half its width back centres it.
    const SInt16 shift = SInt16(-(width / 2));
    // Framed as one polygon, with the first point repeated to give the closing edge. Two points or
    // fewer go through the plain lines below.
    if (closed && points.size() > 2) {
        std::vector<Point> ring(points);
        ring.push_back(points.front());
        PolyHandle poly = QDNewPoly(ring.data(), ring.size());
        if (!poly)
            throw std::bad_alloc();
        OffsetPoly(poly, shift, shift);
        FramePoly(poly);
        KillPoly(poly);
        return;
    }
    MoveTo(Coord(points[0].h + shift), Coord(points[0].v + shift));
    for (size_t i = 1; i < points.size(); ++i)
        LineTo(Coord(points[i].h + shift), Coord(points[i].v + shift));
    if (closed && points.size() > 1)
        LineTo(Coord(points[0].h + shift), Coord(points[0].v + shift));
}

// The dashes run on from one line to the next, as Windows draws them. Each dash and each gap takes a
// unit of the work; once the work asks for plain lines, the rest of each line is drawn solid.
void MetafileStroke::Dashed(const MetafilePen& pen, const std::vector<Point>& points, bool closed)
{
    const DashPattern& pattern = kDashes[size_t(pen.dash)];
    size_t index = 0;
    double left = pattern.lengths[0] * mPixel; // of the current dash or gap
    // Lines has turned away empty lists, so the subtraction cannot wrap; a single open point gives
    // no lines.
    const size_t lines = closed ? points.size() : points.size() - 1;
    for (size_t i = 0; i < lines; ++i) {
        const Point a = points[i], b = points[(i + 1) % points.size()];
        const double dx = b.h - a.h, dy = b.v - a.v;
        const double length = std::hypot(dx, dy);
        // Divides by length, but is called only inside the loop below, which a line of length 0
        // does not enter.
        auto at = [&](double t) { return Point{Coord(a.v + dy * t / length), Coord(a.h + dx * t / length)}; };
        double done = 0;
        while (done < length) {
            // The break leaves only this line; later ones come here with done at 0 and are drawn
            // solid from end to end.
            if (mWork.Now() != MetafileWork::Detail::kFull || !mWork.Take(1)) {
                const Point from = at(done);
                MoveTo(from.h, from.v);
                LineTo(b.h, b.v);
                break;
            }
            const double step = std::min(left, length - done);
            // No shift as in Solid: a dashed pen is one wide, so there is nothing to centre.
            if (index % 2 == 0) {
                const Point from = at(done), to = at(done + step);
                MoveTo(from.h, from.v);
                LineTo(to.h, to.v);
            }
            done += step;
            // What is left carries over the corner. With lengths 3 and 3 and mPixel 2, a line of
            // 10 draws 6, skips 4, and the next line begins with the remaining 2 of the gap.
            left -= step;
            if (left <= 0) {
                index = (index + 1) % pattern.count;
                left = pattern.lengths[index] * mPixel;
            }
        }
    }
}
