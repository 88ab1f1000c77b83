#include "toolbox/quickdraw/QDShapeScan.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr double kPi = 3.14159265358979323846;

// Rows [top, bottom) each with one span from spanOf(y) (left, right; empty when left >= right).
template <class SpanOf>
QDSpanRegion ScanRows(SInt32 top, SInt32 bottom, SpanOf spanOf)
{
    QDSpanRegion result;
    for (SInt32 y = top; y < bottom; ++y) {
        SInt32 edges[2];
        spanOf(y, edges[0], edges[1]);
        if (edges[0] < edges[1])
            result.AppendBand(y, y + 1, edges, 2);
    }
    return result;
}

// Half-width of an ellipse of radii (a, b) at vertical distance dy from its centre.
double HalfWidth(double a, double b, double dy)
{
    if (b <= 0)
        return 0;
    const double t = 1.0 - (dy * dy) / (b * b);
    return t <= 0 ? 0 : a * std::sqrt(t);
}

} // namespace

QDSpanRegion QDScanSegments(const std::vector<QDSegment>& segments, const Rect& limit)
{
    // Each segment, upper end first, crosses the rows [first, end) whose centres lie between its
    // ends; horizontal ones cross none. The segments are taken up as the scan reaches their first
    // row and dropped after their last, so a row costs the segments that cross it, not all of them.
    struct Edge {
        SInt32 first, end;
        double x0, y0, run, rise;
    };
    std::vector<Edge> edges;
    edges.reserve(segments.size());
    for (const QDSegment& s : segments) {
        const bool down = s.from.v < s.to.v;
        const Point& a = down ? s.from : s.to;
        const Point& b = down ? s.to : s.from;
        const SInt32 first = std::max<SInt32>(a.v, limit.top), end = std::min<SInt32>(b.v, limit.bottom);
        if (a.v != b.v && first < end)
            edges.push_back({first, end, double(a.h), double(a.v), double(b.h - a.h), double(b.v - a.v)});
    }
    if (edges.empty())
        return QDSpanRegion();
    std::sort(edges.begin(), edges.end(), [](const Edge& l, const Edge& r) { return l.first < r.first; });
    SInt32 bottom = edges.front().end;
    for (const Edge& e : edges)
        bottom = std::max(bottom, e.end);

    QDSpanRegion result;
    std::vector<const Edge*> active;
    std::vector<double> inside, crossings;
    std::vector<SInt32> spans;
    size_t next = 0;
    const double left = limit.left, right = limit.right;
    for (SInt32 y = edges.front().first; y < bottom; ++y) {
        while (next < edges.size() && edges[next].first <= y)
            active.push_back(&edges[next++]);
        active.erase(std::remove_if(active.begin(), active.end(), [y](const Edge* e) { return e->end <= y; }),
                     active.end());
        if (active.empty()) {
            if (next < edges.size())
                y = edges[next].first - 1;
            continue;
        }
        // Crossings left of the limit count only for their parity, those right of it not at all:
        // the row's spans are those of every crossing clamped into the limit.
        const double yc = y + 0.5;
        size_t leftOf = 0, rightOf = 0;
        inside.clear();
        for (const Edge* e : active) {
            const double x = e->x0 + (yc - e->y0) * e->run / e->rise;
            if (x < left)
                ++leftOf;
            else if (x >= right)
                ++rightOf;
            else
                inside.push_back(x);
        }
        std::sort(inside.begin(), inside.end());
        crossings.clear();
        if (leftOf & 1)
            crossings.push_back(left);
        crossings.insert(crossings.end(), inside.begin(), inside.end());
        if (rightOf > 0 && (crossings.size() & 1))
            crossings.push_back(right);
        spans.clear();
        for (size_t i = 0; i + 1 < crossings.size(); i += 2) {
            // Pixels whose centres x + 0.5 lie in [a, b).
            const SInt32 from = SInt32(std::ceil(crossings[i] - 0.5));
            const SInt32 to = SInt32(std::ceil(crossings[i + 1] - 0.5));
            if (from >= to)
                continue;
            if (!spans.empty() && spans.back() >= from)
                spans.back() = std::max(spans.back(), to);
            else {
                spans.push_back(from);
                spans.push_back(to);
            }
        }
        result.AppendBand(y, y + 1, spans.data(), spans.size());
    }
    return result;
}

std::vector<QDSegment> QDPolygonSegments(const Point* points, size_t count)
{
    std::vector<QDSegment> segments;
    if (count < 2)
        return segments;
    segments.reserve(count);
    for (size_t i = 0; i + 1 < count; ++i)
        segments.push_back({points[i], points[i + 1]});
    segments.push_back({points[count - 1], points[0]});
    return segments;
}

QDSpanRegion QDScanOval(const Rect& r)
{
    if (r.bottom <= r.top || r.right <= r.left)
        return QDSpanRegion();
    const double a = (r.right - r.left) / 2.0, b = (r.bottom - r.top) / 2.0;
    const double cy = r.top + b;
    return ScanRows(r.top, r.bottom, [&](SInt32 y, SInt32& left, SInt32& right) {
        const double half = HalfWidth(a, b, y + 0.5 - cy);
        // Symmetric rounding keeps the oval centred.
        const SInt32 inset = SInt32(std::floor(a - half + 0.5));
        left = r.left + inset;
        right = r.right - inset;
    });
}

QDSpanRegion QDScanRoundRect(const Rect& r, SInt32 ovalWidth, SInt32 ovalHeight)
{
    if (r.bottom <= r.top || r.right <= r.left)
        return QDSpanRegion();
    const SInt32 width = r.right - r.left, height = r.bottom - r.top;
    const SInt32 ow = std::clamp<SInt32>(ovalWidth, 0, width), oh = std::clamp<SInt32>(ovalHeight, 0, height);
    if (ow < 2 || oh < 2)
        return QDSpanRegion(r);
    const double a = ow / 2.0, b = oh / 2.0;
    return ScanRows(r.top, r.bottom, [&](SInt32 y, SInt32& left, SInt32& right) {
        const double yc = y + 0.5;
        double dy = 0;
        if (yc < r.top + b)
            dy = r.top + b - yc;
        else if (yc > r.bottom - b)
            dy = yc - (r.bottom - b);
        const SInt32 inset = dy > 0 ? SInt32(std::floor(a - HalfWidth(a, b, dy) + 0.5)) : 0;
        left = r.left + inset;
        right = r.right - inset;
    });
}

QDSpanRegion QDWedge(const Rect& r, SInt32 startAngle, SInt32 arcAngle, const Rect& limit)
{
    if (r.bottom <= r.top || r.right <= r.left || arcAngle == 0)
        return QDSpanRegion();
    if (arcAngle >= 360 || arcAngle <= -360)
        return QDSpanRegion(r);
    if (arcAngle < 0) {
        startAngle += arcAngle;
        arcAngle = -arcAngle;
    }
    startAngle = ((startAngle % 360) + 360) % 360;
    const double a = (r.right - r.left) / 2.0, b = (r.bottom - r.top) / 2.0;
    const double cx = r.left + a, cy = r.top + b;
    QDSpanRegion result;
    std::vector<SInt32> edges;
    const SInt32 top = std::max(r.top, limit.top), bottom = std::min(r.bottom, limit.bottom);
    const SInt32 left = std::max(r.left, limit.left), right = std::min(r.right, limit.right);
    for (SInt32 y = top; y < bottom; ++y) {
        edges.clear();
        bool inside = false;
        for (SInt32 x = left; x < right; ++x) {
            // Angle of the pixel centre, on the oval stretched to a circle.
            const double dx = (x + 0.5 - cx) / a, dy = (y + 0.5 - cy) / b;
            double angle = std::atan2(dx, -dy) * 180.0 / kPi;
            if (angle < 0)
                angle += 360;
            double offset = angle - startAngle;
            if (offset < 0)
                offset += 360;
            const bool in = offset < arcAngle;
            if (in != inside) {
                edges.push_back(x);
                inside = in;
            }
        }
        if (inside)
            edges.push_back(right);
        result.AppendBand(y, y + 1, edges.data(), edges.size());
    }
    return result;
}

namespace {

// a / b rounded up (b > 0).
SInt64 CeilDiv(SInt64 a, SInt64 b)
{
    return a >= 0 ? (a + b - 1) / b : -((-a) / b);
}

// Bresenham's walk from (0, 0) to (run, rise), both positive: each step moves one pixel along
// the longer axis, and along the shorter one where the line has gone half a pixel past the
// row (or column) the walk is on. Closed forms of the steps, so a caller can look at any
// row without walking to it.
class LineWalk {
public:
    LineWalk(SInt64 run, SInt64 rise) : mRun(run), mRise(rise) {}

    /// The first and last step position x on row y (0 <= y <= rise): the walk's x only grows.
    SInt64 FirstX(SInt64 y) const
    {
        if (mRise > mRun)
            return CeilDiv(2 * y * mRun - mRise, 2 * mRise); // one position per row
        return y == 0 ? 0 : mRun * (2 * y - 1) / (2 * mRise) + 1;
    }
    SInt64 LastX(SInt64 y) const
    {
        if (mRise > mRun)
            return FirstX(y);
        return y == mRise ? mRun : FirstX(y + 1) - 1;
    }

private:
    SInt64 mRun;
    SInt64 mRise;
};

} // namespace

QDSpanRegion QDScanLine(Point from, Point to, Point penSize, const Rect& limit)
{
    const SInt32 pw = penSize.h, ph = penSize.v;
    if (pw <= 0 || ph <= 0)
        return QDSpanRegion();
    const SInt32 x0 = from.h, y0 = from.v, x1 = to.h, y1 = to.v;
    if (x0 == x1 || y0 == y1) {
        const SInt32 top = std::max<SInt32>(std::min(y0, y1), limit.top);
        const SInt32 left = std::max<SInt32>(std::min(x0, x1), limit.left);
        const SInt32 bottom = std::min<SInt32>(std::max(y0, y1) + ph, limit.bottom);
        const SInt32 right = std::min<SInt32>(std::max(x0, x1) + pw, limit.right);
        return top < bottom && left < right ? QDSpanRegion(top, left, bottom, right) : QDSpanRegion();
    }
    // The pen is dragged along Bresenham's walk from the top end downwards. A row is covered by
    // the pen positions of the ph rows of the walk up to it, and since the walk's x moves one
    // way, their leftmost and rightmost positions are those of the first and the last of those
    // rows. So each row of the limit costs the same whatever the line's length or the pen's
    // height, and rows and columns the limit leaves out cost nothing.
    const bool downward = y0 <= y1;
    const SInt32 sx = downward ? x0 : x1, sy = downward ? y0 : y1;
    const SInt32 ex = downward ? x1 : x0, ey = downward ? y1 : y0;
    const SInt32 dy = ey - sy;
    const bool rightward = ex > sx;
    const LineWalk walk(std::abs(ex - sx), dy);
    // Rows kept: [firstRow, lastRow) of the line's rows, counted from sy.
    const SInt32 firstRow = std::max<SInt32>(0, limit.top - sy);
    const SInt32 lastRow = std::min<SInt32>(dy + ph, limit.bottom - sy);
    QDSpanRegion result;
    for (SInt32 row = firstRow; row < lastRow; ++row) {
        const SInt64 first = walk.FirstX(std::max<SInt32>(0, row - ph + 1));
        const SInt64 last = walk.LastX(std::min(dy, row));
        SInt64 left = rightward ? sx + first : sx - last;
        SInt64 right = (rightward ? sx + last : sx - first) + pw;
        left = std::max<SInt64>(left, limit.left);
        right = std::min<SInt64>(right, limit.right);
        if (left >= right)
            continue;
        const SInt32 edges[2] = {SInt32(left), SInt32(right)};
        result.AppendBand(sy + row, sy + row + 1, edges, 2);
    }
    return result;
}

QDSpanRegion QDFrameOf(const QDSpanRegion& shape, Point penSize)
{
    QDSpanRegion inner = shape;
    inner.Inset(penSize.h, penSize.v);
    return QDSpanRegion::Combine(shape, inner, QDSpanRegion::Op::Diff);
}
