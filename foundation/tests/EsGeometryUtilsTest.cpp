/*
 * Tests plane geometry on lines, segments and points. A line is passed as a slope and an
 * intercept, with an infinite slope for a vertical line, whose intercept is then its x. The tests
 * go from these coefficients to crossings, roots, distances and four-point outlines. Many cases
 * sit where the plain formula fails or is useless: vertical, parallel, nearly parallel or
 * coinciding input.
 */
#include "foundation/EsGeometryUtils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// The slope of a vertical line, both as input and as expected result.
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(EsGeometryUtils, SlopesInterceptsAndPerpendiculars)
{
    struct Case { tagDPOINT p0, p1; double slope; };
    // Two equal points give slope 0, not infinity. The last case is (0 - 1) / (3 - 1) = -0.5.
    const Case cases[] = {
        {{0, 0}, {0, 5}, kInf},
        {{0, 0}, {0, 0}, 0},
        {{0, 0}, {2, 4}, 2},
        {{1, 1}, {3, 0}, -0.5},
    };
    for (Case c : cases) {
        double a;
        EsGeometryUtils::CalcLineACoeff(a, &c.p0, &c.p1);
        EXPECT_EQ(a, c.slope);
        tagDPOINT seg[2] = {c.p0, c.p1};
        EsGeometryUtils::CalcLineACoeff(a, seg);
        EXPECT_EQ(a, c.slope);
    }
    tagDPOINT p{3, 4};
    double b;
    EsGeometryUtils::CalcLineBCoeff(kInf, b, &p);
    // For a vertical line the second coefficient is the x of the point. With slope 2 it is the
    // usual intercept, 4 - 2 * 3 = -2.
    EXPECT_EQ(b, 3);
    EsGeometryUtils::CalcLineBCoeff(2, b, &p);
    EXPECT_EQ(b, -2);

    struct Perp { double in, out; };
    // The perpendicular slope is -1 / a, so 2 gives -0.5. A slope of 0 gives infinity, and very
    // steep ones give exactly 0 rather than a tiny fraction.
    for (Perp c : {Perp{0, kInf}, Perp{2000000, 0}, Perp{-2000000, 0}, Perp{2, -0.5}}) {
        double a = c.in;
        EsGeometryUtils::Calc90DegCrossLineCoeff(a);
        EXPECT_EQ(a, c.out);
    }

    tagDPOINT q0{0, 0}, q1{3, 4};
    double len = 0;
    // The length is both returned and stored in the last argument.
    EXPECT_EQ(EsGeometryUtils::CalcLen(&q0, &q1, len), 5);
    EXPECT_EQ(len, 5);
}

TEST(EsGeometryUtils, DeltasAlongASlope)
{
    struct Case { double a, len, dx, dy; };
    // The length is measured along the line, so slope 1 and length √2 give a step of 1 in each
    // direction. The x step is not negative in these cases; a falling line shows in y.
    const Case cases[] = {
        {1, std::sqrt(2.0), 1, 1},
        {-1, std::sqrt(2.0), 1, -1},
        {0, 3, 3, 0},
        {kInf, 3, 0, 3},
        {1000001, 3, 0, 3}, // steep enough counts as vertical
    };
    for (const Case& c : cases) {
        double dx, dy;
        EsGeometryUtils::CalcDeltasFromLen(dx, dy, c.a, c.len);
        EXPECT_NEAR(dx, c.dx, 1e-12);
        EXPECT_NEAR(dy, c.dy, 1e-12);
    }
}

TEST(EsGeometryUtils, JoinsOfConsecutiveSegments)
{
    tagDPOINT out{-1, -1};
    tagDPOINT touching1[2] = {{0, 0}, {5, 5}}, touching2[2] = {{5, 5}, {10, 0}};
    EXPECT_TRUE(EsGeometryUtils::CalcCrossingPoint(out, touching1, touching2));
    EXPECT_EQ(out.x, 5);
    EXPECT_EQ(out.y, 5);

    tagDPOINT parallel1[2] = {{0, 0}, {4, 0}}, parallel2[2] = {{6, 2}, {10, 2}};
    // Parallel segments return false but still give a point: halfway between the end of the first,
    // (4, 0), and the start of the second, (6, 2).
    EXPECT_FALSE(EsGeometryUtils::CalcCrossingPoint(out, parallel1, parallel2));
    EXPECT_EQ(out.x, 5);
    EXPECT_EQ(out.y, 1);

    tagDPOINT same1[2] = {{0, 0}, {4, 0}}, same2[2] = {{6, 0}, {10, 0}};
    // Segments on one line count as joined, at the end of the first and not at the midpoint.
    EXPECT_TRUE(EsGeometryUtils::CalcCrossingPoint(out, same1, same2));
    EXPECT_EQ(out.x, 4);
    EXPECT_EQ(out.y, 0);

    // Slopes 0 and 0.05: nearly parallel.
    tagDPOINT near1[2] = {{0, 0}, {4, 0}}, near2[2] = {{6, 2}, {26, 3}};
    // The exact crossing would lie far off at x = -34. The midpoint of the facing ends is used
    // instead, and the result is still true.
    EXPECT_TRUE(EsGeometryUtils::CalcCrossingPoint(out, near1, near2));
    EXPECT_EQ(out.x, 5);
    EXPECT_EQ(out.y, 1);
    tagDPOINT untouched{-7, -7};
    // The same two lines given as coefficients: there are no ends to take a midpoint from, so the
    // call returns true and leaves the point unset. True alone does not mean that a point was
    // written.
    EXPECT_TRUE(EsGeometryUtils::CalcCrossingPoint(untouched, 0, 0, 0.05, 1.7));
    EXPECT_EQ(untouched.x, -7);

    tagDPOINT vertical1[2] = {{2, 0}, {2, 4}}, slanted[2] = {{0, 10}, {4, 6}};
    EXPECT_TRUE(EsGeometryUtils::CalcCrossingPoint(out, vertical1, slanted));
    EXPECT_EQ(out.x, 2);
    // The slanted line is y = 10 - x, taken at the vertical line's x of 2.
    EXPECT_EQ(out.y, 8);

    EXPECT_TRUE(EsGeometryUtils::CalcCrossingPoint(out, 1, 0, -1, 4));
    EXPECT_EQ(out.x, 2);
    EXPECT_EQ(out.y, 2);
    // For vertical lines the intercepts are x values: 1 and 2 never meet, 1 and 1 are the same
    // line.
    EXPECT_FALSE(EsGeometryUtils::CalcCrossingPoint(out, kInf, 1, kInf, 2));
    EXPECT_TRUE(EsGeometryUtils::CalcCrossingPoint(out, kInf, 1, kInf, 1));
}

TEST(EsGeometryUtils, GeneralCrossing)
{
    tagDPOINT out{-1, -1};
    tagDPOINT p1{0, 0}, p2{4, 4}, q1{0, 4}, q2{4, 0};
    EXPECT_TRUE(EsGeometryUtils::GeneralCalcCrossingPoint(out, &p1, &p2, &q1, &q2));
    EXPECT_EQ(out.x, 2);
    EXPECT_EQ(out.y, 2);
    tagDPOINT r1{0, 1}, r2{4, 5};
    out = {-1, -1};
    EXPECT_FALSE(EsGeometryUtils::GeneralCalcCrossingPoint(out, &p1, &p2, &r1, &r2));
    // Unlike the segment form above, this one leaves the point alone when the lines are parallel.
    EXPECT_EQ(out.x, -1);
    tagDPOINT s1{8, 8}, s2{9, 9};
    EXPECT_TRUE(EsGeometryUtils::GeneralCalcCrossingPoint(out, &p1, &p2, &s1, &s2));
    EXPECT_EQ(out.x, 4); // the same line: p2
}

TEST(EsGeometryUtils, QuadraticRoots)
{
    struct Case { double a, b, c; bool solvable; double x1, x2; };
    // With a = 0 the equation is linear and both roots are the same: 2x - 4 = 0 gives 2 twice. All
    // zeros count as solvable with roots 0, while 3 = 0 does not. Two roots come with the smaller
    // first.
    const Case cases[] = {
        {0, 2, -4, true, 2, 2},
        {1, 0, 1, false, 0, 0},
        {0, 0, 0, true, 0, 0},
        {0, 0, 3, false, 0, 0},
        {1, -3, 2, true, 1, 2},
    };
    for (const Case& c : cases) {
        double x1 = 99, x2 = 99;
        EXPECT_EQ(EsGeometryUtils::SolveSquareEquation(c.a, c.b, c.c, x1, x2), c.solvable);
        if (c.solvable) {
            EXPECT_EQ(x1, c.x1);
            EXPECT_EQ(x2, c.x2);
        }
    }
}

TEST(EsGeometryUtils, PointsCloserApproxEqualAndMoved)
{
    tagDPOINT o{0, 0}, a{1, 0}, b{1, 1}, c{0, 1};
    EXPECT_TRUE(EsGeometryUtils::ArePointsApproxEqual(&o, &a));
    EXPECT_TRUE(EsGeometryUtils::ArePointsApproxEqual(&o, &c));
    // A distance of 1 still counts as equal, but one step in both directions does not.
    EXPECT_FALSE(EsGeometryUtils::ArePointsApproxEqual(&o, &b));
    EXPECT_TRUE(EsGeometryUtils::IsFirstPointCloser(&a, &c, &o)); // a tie counts for the first

    tagDPOINT ref{10, 0};
    tagDPOINT pt{0, 0};
    // The last argument chooses the direction along the slope: 1 moves towards the reference
    // point, 0 away from it.
    EsGeometryUtils::CalcNewPointByDistance(pt, 0, 2, &ref, 1);
    EXPECT_EQ(pt.x, 2);
    pt = {0, 0};
    EsGeometryUtils::CalcNewPointByDistance(pt, 0, 2, &ref, 0);
    EXPECT_EQ(pt.x, -2);
}

TEST(EsGeometryUtils, PointOnALineAtADistance)
{
    // Of the two crossings of the circle, the one nearer the segment's middle.
    tagDPOINT p{0, 0}, s0{0, 3}, s1{10, 3}, out;
    EsGeometryUtils::FindPointOnTheLineByDistFromOtherPoint(&p, &s0, &s1, 5, out);
    // The circle of radius 5 meets y = 3 at x = -4 and x = 4. The segment's middle is at x = 5, so
    // 4 is taken.
    EXPECT_NEAR(out.x, 4, 1e-12);
    EXPECT_NEAR(out.y, 3, 1e-12);

    tagDPOINT near0{1, 0}, far1{3, 0};
    EsGeometryUtils::FindPointOnTheLineByDistFromOtherPoint(&p, &near0, &far1, 10, out);
    EXPECT_EQ(out.x, 3); // r beyond both ends: the farther end
    EsGeometryUtils::FindPointOnTheLineByDistFromOtherPoint(&p, &near0, &far1, 2, out);
    EXPECT_EQ(out.x, 2);

    tagDPOINT v0{3, 0}, v1{3, 10};
    EsGeometryUtils::FindPointOnTheLineByDistFromOtherPoint(&p, &v0, &v1, 5, out);
    EXPECT_EQ(out.x, 3);
    // At x = 3 the crossings are y = -4 and y = 4, and the middle at y = 5 is nearer to 4.
    EXPECT_EQ(out.y, 4);
}

TEST(EsGeometryUtils, FourPointOutlines)
{
    tagDPOINT rectA[2] = {{0, 0}, {10, 0}}, rectB[2] = {{0, 10}, {10, 10}};
    EXPECT_TRUE(EsGeometryUtils::IsFourPointPolygonRegular(rectA, rectB));
    // The second side runs the other way, so the lines joining first to first and second to second
    // point cross at (5, 5). In the rectangle above they do not meet.
    tagDPOINT bowA[2] = {{0, 0}, {10, 0}}, bowB[2] = {{10, 10}, {0, 10}};
    EXPECT_FALSE(EsGeometryUtils::IsFourPointPolygonRegular(bowA, bowB));
    tagDPOINT degenerateA[2] = {{0, 0}, {0, 1}}, degenerateB[2] = {{10, 10}, {0, 10}};
    EXPECT_TRUE(EsGeometryUtils::IsFourPointPolygonRegular(degenerateA, degenerateB));
}

} // namespace
