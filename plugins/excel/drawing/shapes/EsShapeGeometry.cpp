/*
 * Computes angles, areas and ellipse crossings from plain numbers, with no state kept between
 * calls. Results come back through reference parameters where there is more than one, and
 * degenerate input such as a zero axis mostly has a branch of its own ahead of the division it
 * would upset.
 */
#include "plugins/excel/drawing/shapes/EsShapeGeometry.h"

#include <cmath>

void RealAngleToRectAngle(double& angle, double a, double b)
{
    if (a == b || !std::isfinite(angle))
        return;
    // With one axis 0 the ellipse is a line, so only the directions along it remain; the ratio a /
    // b below could not express this.
    if (b == 0) {
        angle = angle > 0 ? kEsPi / 2 : -kEsPi / 2;
        return;
    }
    if (a == 0) {
        angle = 0;
        return;
    }
    // Whole half-turns taken off first and put back at the end.
    const double turnsDown = angle > kEsPi ? std::ceil((angle - kEsPi) / kEsPi) : 0;
    const double turnsUp = angle < -kEsPi ? std::ceil((-kEsPi - angle) / kEsPi) : 0;
    // Leaves an angle between -pi and pi. For 5 pi / 4, one half-turn comes off and pi / 4
    // remains; with a = 2 and b = 1 that becomes atan(1 / 2) = 0.464, and adding pi back gives
    // 3.605.
    angle = angle - turnsDown * kEsPi + turnsUp * kEsPi;
    const bool negative = angle < 0;
    angle = std::fabs(angle);
    if (angle != 0 && angle != kEsPi / 2 && angle != kEsPi) {
        // atan answers only between -pi / 2 and pi / 2, so an angle in the second quadrant comes
        // out negative and needs pi added: 3 pi / 4 with a / b = 2 gives -0.464, then 2.678.
        angle = std::atan(std::tan(angle) / (a / b));
        if (angle < 0)
            angle += kEsPi;
    }
    if (negative)
        angle = -angle;
    if (turnsDown > 0)
        angle += turnsDown * kEsPi;
    else if (turnsUp > 0)
        angle -= turnsUp * kEsPi;
}

namespace {

// Whether (x, y) lies above the line through p and q (y less than the line's).
bool IsAbove(const tagDPOINT& p, const tagDPOINT& q, double x, double y)
{
    tagDPOINT p0 = p, p1 = q;
    double slope, intercept;
    EsGeometryUtils::CalcLineACoeff(slope, &p0, &p1);
    EsGeometryUtils::CalcLineBCoeff(slope, intercept, &p0);
    return y < slope * x + intercept;
}

} // namespace

short GetCalloutTipArea(const tagDPOINT* body, double x, double y)
{
    const tagDPOINT& topLeft = body[0];
    const tagDPOINT& topRight = body[1];
    const tagDPOINT& bottomRight = body[2];
    const tagDPOINT& bottomLeft = body[3];
    const double midHeight = (topLeft.y + bottomLeft.y) / 2;
    const double midWidth = (topLeft.x + topRight.x) / 2;
    if (x < topLeft.x) {
        // Beside the body, its extended diagonals separate side from top and bottom. For a body
        // from (0, 0) to (100, 100), the tip (-10, -20) is above the diagonal y = x and gives 1,
        // while (-20, -10) is below it and gives 8.
        if (IsAbove(topLeft, bottomRight, x, y))
            return 1;
        if (y < midHeight)
            return 8;
        return IsAbove(bottomLeft, topRight, x, y) ? 7 : 6;
    }
    if (x <= midWidth)
        return y < 0 ? 1 : y <= bottomLeft.y ? 0 : 6;
    if (x <= topRight.x)
        return y < 0 ? 2 : y <= bottomRight.y ? 0 : 5;
    if (IsAbove(bottomLeft, topRight, x, y))
        return 2;
    if (y < midHeight)
        return 3;
    return IsAbove(topLeft, bottomRight, x, y) ? 4 : 5;
}

bool PointIsInOval(double x, double y, const tagDPOINT* topLeft, double width, double height)
{
    // The box test keeps u between -1 and 1, so the root below is real. With width 0, u is not a
    // number and the last comparison yields false.
    if (x < topLeft->x || x > topLeft->x + width || y < topLeft->y || y > topLeft->y + height)
        return false;
    const double cx = topLeft->x + width / 2;
    const double cy = topLeft->y + height / 2;
    const double u = (x - cx) / (width / 2);
    return std::fabs(y - cy) <= height / 2 * std::sqrt(1 - u * u);
}

void RotatePoint(double cx, double cy, double angle, double& x, double& y)
{
    // Both offsets are taken before x is overwritten, since the new y needs the old x. As y runs
    // downwards, (1, 0) turned by pi / 2 about the origin becomes (0, 1), which is clockwise on
    // the page.
    const double u = x - cx;
    const double w = y - cy;
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    x = cx + u * c - w * s;
    y = cy + u * s + w * c;
}

bool CalcArcParams(double rx, double cx, double yEnd, double px, double py, double& ry, double& cy, double& angle)
{
    // From the ellipse equation with ry = |yEnd - cy| follows (py - cy)^2 = k (yEnd - cy)^2. The
    // quadratic below is this equation written for -cy, which is why its roots are negated
    // afterwards.
    const double k = 1 - (px - cx) * (px - cx) / (rx * rx);
    double y1, y2;
    if (!EsGeometryUtils::SolveSquareEquation(k - 1, 2 * (k * yEnd - py), k * yEnd * yEnd - py * py, y1, y2)
        || !std::isfinite(y1) || !std::isfinite(y2)) {
        cy = yEnd;
        ry = 0;
        angle = 0;
        return false;
    }
    y1 = -y1;
    y2 = -y2;
    // The root farther from yEnd puts (px, py) on the same side of the centre as the given end.
    // With rx 5, cx 0, yEnd -10 and the point (3, -8), the roots are 0 and -8.89; 0 is taken, so
    // ry is 10.
    if (yEnd > py) { // the given end is the bottom one
        cy = std::fmin(y1, y2);
        ry = yEnd - cy;
    } else {
        cy = std::fmax(y1, y2);
        ry = cy - yEnd;
    }
    if (py != cy)
        angle = std::atan((px - cx) / (py - cy));
    else
        angle = cx < px ? kEsPi / 2 : -kEsPi / 2;
    return true;
}

void CalcInsideAngleOfOvalCrossedWithVerticalLine(double left, double rx, double ry, double x, double& angle,
    double& h)
{
    // Lines at or beyond the sides are clamped to them, which also keeps rx = 0 away from the
    // division below.
    if (x >= left + 2 * rx) {
        angle = kEsPi / 2;
        h = 0;
    } else if (x <= left) {
        angle = -kEsPi / 2;
        h = 0;
    } else {
        // With left 0, rx 5, ry 10 and x 8: u is 3, h is 10 * sqrt(1 - 9 / 25) = 8 and the angle
        // is atan(3 / 8) = 0.359.
        const double u = x - (left + rx);
        h = ry * std::sqrt(1 - u * u / (rx * rx));
        // A flat oval (ry 0) is crossed at its side, or at its top in the middle.
        angle = h != 0 ? std::atan(u / h) : u > 0 ? kEsPi / 2 : u < 0 ? -kEsPi / 2 : 0;
    }
}
