// Scan conversion checked against the plainest statement of each rule.
#include "toolbox/quickdraw/QDShapeScan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <vector>

namespace {

// The pen's rectangle stamped at every step of Bresenham's walk from the top end down (both
// ends included), with no limit: what a slanted line covers, by definition.
QDSpanRegion StampedLine(Point from, Point to, Point pen)
{
    if (from.v > to.v)
        std::swap(from, to);
    const SInt32 dx = std::abs(to.h - from.h), dy = to.v - from.v, stepX = to.h > from.h ? 1 : -1;
    SInt32 x = from.h, y = from.v, err = dx - dy;
    QDSpanRegion covered;
    while (true) {
        covered = QDSpanRegion::Combine(covered, QDSpanRegion(y, x, y + pen.v, x + pen.h), QDSpanRegion::Op::Union);
        if (x == to.h && y == to.v)
            return covered;
        const SInt32 e2 = 2 * err;
        if (e2 > -dy) {
            err -= dy;
            x += stepX;
        }
        if (e2 < dx) {
            err += dx;
            ++y;
        }
    }
}

TEST(QDScanLine, CoversThePenStampedAtEveryStep)
{
    struct Case {
        const char* line;
        Point from, to, pen;
    };
    const Case cases[] = {
        {"shallow, down and right", {1, 1}, {3, 6}, {1, 1}},
        {"steep, down and left", {0, 9}, {11, 4}, {2, 3}},
        {"diagonal", {2, 2}, {9, 9}, {3, 1}},
        {"shallow, up and right, wide pen", {7, 0}, {4, 12}, {2, 5}},
        {"one step sideways", {0, 0}, {1, 1}, {1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_TRUE(QDScanLine(c.from, c.to, c.pen) == StampedLine(c.from, c.to, c.pen));
        EXPECT_TRUE(QDScanLine(c.to, c.from, c.pen) == StampedLine(c.from, c.to, c.pen));
    }
    std::mt19937 random(36);
    std::uniform_int_distribution<int> coord(-40, 40), pen(1, 9);
    for (int i = 0; i < 2000; ++i) {
        const Point from{SInt16(coord(random)), SInt16(coord(random))};
        const Point to{SInt16(coord(random)), SInt16(coord(random))};
        const Point size{SInt16(pen(random)), SInt16(pen(random))};
        const Rect limit{SInt16(coord(random)), SInt16(coord(random)), SInt16(coord(random) + 45),
                         SInt16(coord(random) + 45)};
        const QDSpanRegion expected = QDSpanRegion::Combine(StampedLine(from, to, size), QDSpanRegion(limit),
                                                            QDSpanRegion::Op::Sect);
        ASSERT_TRUE(QDScanLine(from, to, size, limit) == expected)
            << "from (" << from.h << ", " << from.v << ") to (" << to.h << ", " << to.v << "), pen " << size.h
            << "x" << size.v << ", limit (" << limit.left << ", " << limit.top << ", " << limit.right << ", "
            << limit.bottom << ")";
    }
}

TEST(QDScanLine, KeepsOnlyWhatTheLimitHolds)
{
    // The longest line with the largest pen: every pixel of a small limit is covered, nothing
    // outside it is kept, and the walk's 64,000 steps and 30,000 pen rows cost nothing.
    const Rect limit{0, 0, 64, 64};
    const QDSpanRegion covered = QDScanLine(Point{-32000, -32000}, Point{31999, 32000}, Point{30000, 30000}, limit);
    EXPECT_TRUE(covered == QDSpanRegion(limit));
    EXPECT_TRUE(QDScanLine(Point{-32000, -32000}, Point{-31000, -31000}, Point{30, 30}, limit).IsEmpty());
}

// Inside by the even-odd rule, plainly: a pixel is inside when an odd number of segments cross its
// row's centre line at or left of its centre.
bool InsideByCount(const std::vector<QDSegment>& segments, SInt32 x, SInt32 y)
{
    const double xc = x + 0.5, yc = y + 0.5;
    int crossings = 0;
    for (QDSegment s : segments) {
        if (s.from.v > s.to.v)
            std::swap(s.from, s.to);
        if (s.from.v <= yc && yc < s.to.v)
            crossings += s.from.h + (yc - s.from.v) * (s.to.h - s.from.h) / (s.to.v - s.from.v) <= xc;
    }
    return crossings & 1;
}

// Polygons partly or far outside the limit (a zigzag of slivers up to the plane's edges, random
// ones, two squares joined by an edge run there and back): the scan keeps exactly the inside
// pixels within the limit, however far the polygon reaches.
TEST(QDScanSegments, KeepsExactlyTheInsidePixelsTheLimitHolds)
{
    const Rect limit{0, 0, 40, 40};
    std::vector<std::vector<Point>> polygons;
    std::vector<Point> zigzag;
    for (short i = -30; i < 70; ++i)
        zigzag.push_back(Point{short(i & 1 ? 30000 : -30000), short(i * 3)});
    polygons.push_back(zigzag);
    // Outer square with a hole, joined to a second square through (-5, -5).
    polygons.push_back({{-5, -5}, {-5, 30}, {30, 30}, {30, -5}, {-5, -5}, {10, 10}, {20, 10}, {20, 20}, {10, 20},
                        {10, 10}, {-5, -5}, {35, 32}, {35, 45}, {45, 45}, {45, 32}, {35, 32}, {-5, -5}});
    std::mt19937 random(58);
    std::uniform_int_distribution<int> near(-60, 100), far(-32000, 32000);
    for (int trial = 0; trial < 30; ++trial) {
        std::vector<Point> points;
        for (int i = 0; i < 3 + trial; ++i)
            points.push_back(trial % 3 == 0 ? Point{short(far(random)), short(near(random))}
                                            : Point{short(near(random)), short(near(random))});
        polygons.push_back(points);
    }
    for (size_t k = 0; k < polygons.size(); ++k) {
        SCOPED_TRACE("polygon " + std::to_string(k));
        const auto segments = QDPolygonSegments(polygons[k].data(), polygons[k].size());
        const QDSpanRegion scanned = QDScanSegments(segments, limit);
        EXPECT_TRUE(scanned.IsWithin(limit));
        int wrong = 0;
        for (SInt32 y = limit.top; y < limit.bottom; ++y)
            for (SInt32 x = limit.left; x < limit.right; ++x)
                wrong += scanned.Contains(x, y) != InsideByCount(segments, x, y);
        EXPECT_EQ(wrong, 0);
    }
}

} // namespace
