/*
 * Plane geometry on lines held as a slope a and an intercept b. A vertical line has an infinite
 * slope and its x as b, so the slope must be computed first and the two read together. The
 * crossing routines compare slopes before they solve; the distance routines move along a slope or
 * cut a segment with a circle. No state is kept between calls.
 */
#include "foundation/EsGeometryUtils.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kNearlyParallel = 0.1;

double SquaredDistance(const tagDPOINT& p, const tagDPOINT& q)
{
    const double dx = p.x - q.x;
    const double dy = p.y - q.y;
    return dx * dx + dy * dy;
}

tagDPOINT Midpoint(const tagDPOINT& p, const tagDPOINT& q)
{
    return {(p.x + q.x) / 2, (p.y + q.y) / 2};
}

} // namespace

double EsGeometryUtils::CalcLen(tagDPOINT* p0, tagDPOINT* p1, double& outLen)
{
    outLen = std::sqrt(SquaredDistance(*p0, *p1));
    return outLen;
}

double EsGeometryUtils::CalcLen(tagDPOINT* seg, double& outLen)
{
    return CalcLen(&seg[0], &seg[1], outLen);
}

void EsGeometryUtils::CalcLineACoeff(double& outA, tagDPOINT* seg)
{
    CalcLineACoeff(outA, &seg[0], &seg[1]);
}

void EsGeometryUtils::CalcLineACoeff(double& outA, tagDPOINT* p0, tagDPOINT* p1)
{
    if (p0->x != p1->x)
        outA = (p1->y - p0->y) / (p1->x - p0->x);
    else
        outA = p0->y != p1->y ? kInfinity : 0.0;
}

void EsGeometryUtils::CalcLineBCoeff(double a, double& outB, tagDPOINT* p)
{
    outB = IsVertical(a) ? p->x : p->y - a * p->x;
}

void EsGeometryUtils::Calc90DegCrossLineCoeff(double& ioA)
{
    if (ioA == 0.0)
        ioA = kInfinity;
    else if (IsVertical(ioA))
        ioA = 0.0;
    else
        ioA = -1.0 / ioA;
}

void EsGeometryUtils::CalcDeltasFromLen(double& outDX, double& outDY, double a, double len)
{
    if (a == 0.0) {
        outDX = len;
        outDY = 0.0;
    } else if (IsVertical(a)) {
        outDX = 0.0;
        outDY = len;
    } else {
        // Slope 0.75 and length 5 give 5 / 1.25 = 4 across and 4 * 0.75 = 3 up.
        outDX = len / std::sqrt(1.0 + a * a);
        outDY = outDX * a;
    }
}

double EsGeometryUtils::SlopeDifference(double a1, double a2)
{
    // Infinity minus infinity is NaN, which would pass neither the equal nor the nearly parallel
    // test.
    if (IsVertical(a1) && IsVertical(a2))
        return 0.0;
    return a2 - a1;
}

// b of a vertical line is its x.
tagDPOINT EsGeometryUtils::LinesCrossing(double a1, double b1, double a2, double b2)
{
    if (IsVertical(a1))
        return {b1, a2 * b1 + b2};
    if (IsVertical(a2))
        return {b2, a1 * b2 + b1};
    // The slopes must differ, or this divides by zero. y = x and y = -x + 4 give (0 - 4) / (-1 -
    // 1) = 2, so the point (2, 2).
    const double x = (b1 - b2) / (a2 - a1);
    return {x, a1 * x + b1};
}

bool EsGeometryUtils::CalcCrossingPoint(tagDPOINT& out, tagDPOINT* s1, tagDPOINT* s2)
{
    if (s1[1].x == s2[0].x && s1[1].y == s2[0].y) {
        out = s1[1];
        return true;
    }
    double a1, b1, a2, b2;
    CalcLineACoeff(a1, s1);
    CalcLineBCoeff(a1, b1, &s1[0]);
    CalcLineACoeff(a2, s2);
    CalcLineBCoeff(a2, b2, &s2[0]);
    const double d = std::fabs(SlopeDifference(a1, a2));
    if (d == 0.0) {
        if (b1 == b2) {
            out = s1[1];
            return true;
        }
        out = Midpoint(s1[1], s2[0]);
        return false;
    }
    // Nearly parallel lines may cross far away, so slopes such as 1 and 1.05 are joined halfway
    // between s1's end and s2's start.
    if (d < kNearlyParallel) {
        out = Midpoint(s1[1], s2[0]);
        return true;
    }
    out = LinesCrossing(a1, b1, a2, b2);
    return true;
}

bool EsGeometryUtils::CalcCrossingPoint(tagDPOINT& out, double a1, double b1, double a2, double b2)
{
    const double d = std::fabs(SlopeDifference(a1, a2));
    if (d == 0.0)
        return b1 == b2;
    // There are no end points to fall back on here, so out keeps the caller's value although the
    // answer is true.
    if (d < kNearlyParallel)
        return true;
    out = LinesCrossing(a1, b1, a2, b2);
    return true;
}

bool EsGeometryUtils::GeneralCalcCrossingPoint(tagDPOINT& out, tagDPOINT* p1, tagDPOINT* p2, tagDPOINT* q1,
    tagDPOINT* q2)
{
    double a1, b1, a2, b2;
    CalcLineACoeff(a1, p1, p2);
    CalcLineBCoeff(a1, b1, p1);
    CalcLineACoeff(a2, q1, q2);
    CalcLineBCoeff(a2, b2, q1);
    if (SlopeDifference(a1, a2) == 0.0) {
        if (b1 != b2)
            return false;
        out = *p2;
        return true;
    }
    out = LinesCrossing(a1, b1, a2, b2);
    return true;
}

bool EsGeometryUtils::IsFirstPointCloser(tagDPOINT* p, tagDPOINT* q, tagDPOINT* r)
{
    return SquaredDistance(*r, *p) <= SquaredDistance(*r, *q);
}

void EsGeometryUtils::CalcNewPointByDistance(tagDPOINT& pt, double a, double dist, tagDPOINT* ref,
    unsigned char nearer)
{
    double dx, dy;
    CalcDeltasFromLen(dx, dy, a, dist);
    tagDPOINT plus{pt.x + dx, pt.y + dy};
    tagDPOINT minus{pt.x - dx, pt.y - dy};
    const bool plusCloser = IsFirstPointCloser(&plus, &minus, ref);
    // From (0, 0) with slope 0, distance 2 and ref (5, 0), a nonzero nearer gives (2, 0) and zero
    // gives (-2, 0).
    pt = (plusCloser == (nearer != 0)) ? plus : minus;
}

void EsGeometryUtils::FindPointOnTheLineByDistFromOtherPoint(tagDPOINT* p, tagDPOINT* s0, tagDPOINT* s1, double r,
    tagDPOINT& out)
{
    const double r2 = r * r;
    const double da = SquaredDistance(*p, *s0);
    const double db = SquaredDistance(*p, *s1);
    // The ends lie on different sides of the circle of radius r around p, or on it, so the segment
    // meets the circle.
    if ((da >= r2 && r2 >= db) || (da <= r2 && r2 <= db)) {
        double a, c;
        CalcLineACoeff(a, s0, s1);
        CalcLineBCoeff(a, c, s0);
        tagDPOINT q1, q2;
        if (IsVertical(a)) {
            const double h = std::sqrt(std::max(0.0, r2 - (s0->x - p->x) * (s0->x - p->x)));
            q1 = {s0->x, p->y + h};
            q2 = {s0->x, p->y - h};
        } else {
            double x1, x2;
            const double k = c - p->y;
            // Puts y = a * x + c into the circle's equation. For p (0, 0), r 5 and a segment from
            // (0, 3) to (10, 3), x * x - 16 = 0 gives -4 and 4, and the result is (4, 3).
            if (!SolveSquareEquation(1 + a * a, 2 * (a * k - p->x), p->x * p->x + k * k - r2, x1, x2)) {
                out = *s0;
                return;
            }
            q1 = {x1, a * x1 + c};
            q2 = {x2, a * x2 + c};
        }
        // The line can meet the circle twice; the point on the segment is the one nearer its
        // middle.
        tagDPOINT middle = Midpoint(*s0, *s1);
        out = IsFirstPointCloser(&q1, &q2, &middle) ? q1 : q2;
        return;
    }
    // Both ends are on the same side of the circle: from outside the nearer end is taken, from
    // inside the farther.
    if (r2 < da)
        out = da <= db ? *s0 : *s1;
    else
        out = da >= db ? *s0 : *s1;
}

bool EsGeometryUtils::SolveSquareEquation(double a, double b, double c, double& x1, double& x2)
{
    const double discriminant = b * b - 4 * a * c;
    if (discriminant < 0)
        return false;
    // A zero a leaves a linear equation, which the division by 2 * a could not handle. The
    // discriminant is then b * b, so the test above lets it through.
    if (a == 0.0) {
        if (b != 0.0) {
            x1 = x2 = -c / b;
            return true;
        }
        if (c != 0.0)
            return false;
        x1 = x2 = 0.0;
        return true;
    }
    const double root = std::sqrt(discriminant);
    x1 = (-b - root) / (2 * a);
    x2 = (-b + root) / (2 * a);
    return true;
}

bool EsGeometryUtils::ArePointsApproxEqual(tagDPOINT* p, tagDPOINT* q)
{
    const double dx = std::fabs(p->x - q->x);
    const double dy = std::fabs(p->y - q->y);
    return (dx <= 1 && dy == 0) || (dx == 0 && dy <= 1);
}

bool EsGeometryUtils::IsFourPointPolygonRegular(tagDPOINT* a, tagDPOINT* b)
{
    tagDPOINT* pairs[6][2] = {{&a[0], &a[1]}, {&b[0], &b[1]}, {&a[0], &b[0]}, {&a[1], &b[1]}, {&a[0], &b[1]},
        {&a[1], &b[0]}};
    for (auto& pair : pairs) {
        if (ArePointsApproxEqual(pair[0], pair[1]))
            return true;
    }
    tagDPOINT crossing;
    if (!GeneralCalcCrossingPoint(crossing, &a[0], &b[0], &a[1], &b[1]))
        return true;
    const double minX = std::min({a[0].x, a[1].x, b[0].x, b[1].x});
    const double maxX = std::max({a[0].x, a[1].x, b[0].x, b[1].x});
    const double minY = std::min({a[0].y, a[1].y, b[0].y, b[1].y});
    const double maxY = std::max({a[0].y, a[1].y, b[0].y, b[1].y});
    // The lines are unbounded, so their crossing can lie outside the corners' box; one on its edge
    // counts as outside too. For a (0, 0), (0, 4) and b (4, 4), (4, 0) it is (2, 2), inside, and
    // the answer is false.
    const bool inside = minX < crossing.x && crossing.x < maxX && minY < crossing.y && crossing.y < maxY;
    return !inside;
}
