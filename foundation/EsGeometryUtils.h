// Plane geometry in doubles for drawing thick lines, joins, arrowheads and
// arcs. A line is y = a x + b; a slope beyond +-1000000 counts as vertical,
// and a vertical line keeps its x in b.
#pragma once

struct tagDPOINT {
    double x;
    double y;
};

struct tagDRECT {
    double left;
    double top;
    double right;
    double bottom;
};

class EsGeometryUtils {
public:
    /// Distance between two points, also stored in outLen.
    static double CalcLen(tagDPOINT* p0, tagDPOINT* p1, double& outLen);
    /// Length of the segment seg[0]-seg[1].
    static double CalcLen(tagDPOINT* seg, double& outLen);
    /// Slope of a segment; +infinity when vertical, 0 for two equal points.
    static void CalcLineACoeff(double& outA, tagDPOINT* seg);
    static void CalcLineACoeff(double& outA, tagDPOINT* p0, tagDPOINT* p1);
    /// Intercept of the line of slope a through p (its x for a vertical line).
    static void CalcLineBCoeff(double a, double& outB, tagDPOINT* p);
    /// Replaces a slope by the slope of its perpendicular.
    static void Calc90DegCrossLineCoeff(double& ioA);
    /// Offsets of a step of the given length along a slope, towards growing x (y when vertical).
    static void CalcDeltasFromLen(double& outDX, double& outDY, double a, double len);
    /// Join point of two consecutive segments; false for distinct parallel lines (out: the gap's midpoint).
    static bool CalcCrossingPoint(tagDPOINT& out, tagDPOINT* s1, tagDPOINT* s2);
    /// Crossing of two lines by slope and intercept; out is left alone when they are (nearly) parallel.
    static bool CalcCrossingPoint(tagDPOINT& out, double a1, double b1, double a2, double b2);
    /// Crossing of the lines p1-p2 and q1-q2; false (out untouched) for distinct parallel lines.
    static bool GeneralCalcCrossingPoint(tagDPOINT& out, tagDPOINT* p1, tagDPOINT* p2, tagDPOINT* q1, tagDPOINT* q2);
    /// Whether p is at least as close to r as q is.
    static bool IsFirstPointCloser(tagDPOINT* p, tagDPOINT* q, tagDPOINT* r);
    /// Moves pt by dist along slope a, towards ref when nearer is not 0, else away from it.
    static void CalcNewPointByDistance(tagDPOINT& pt, double a, double dist, tagDPOINT* ref, unsigned char nearer);
    /// The point of the line s0-s1 at distance r from p (or the end nearest to that distance).
    static void FindPointOnTheLineByDistFromOtherPoint(tagDPOINT* p, tagDPOINT* s0, tagDPOINT* s1, double r,
        tagDPOINT& out);
    /// Real roots of a x^2 + b x + c = 0, the smaller-sign root first; false when there is none.
    static bool SolveSquareEquation(double a, double b, double c, double& x1, double& x2);
    /// Whether the outline a[0], a[1], b[1], b[0] does not cross itself.
    static bool IsFourPointPolygonRegular(tagDPOINT* a, tagDPOINT* b);
    /// Whether two points differ by at most 1 along one axis and not at all along the other.
    static bool ArePointsApproxEqual(tagDPOINT* p, tagDPOINT* q);

private:
    static bool IsVertical(double a) { return a > 1000000.0 || a < -1000000.0; }
    static double SlopeDifference(double a1, double a2);
    static tagDPOINT LinesCrossing(double a1, double b1, double a2, double b2);
};
