// Arrows whose shaft is an elliptic arc: the curved right, left, up and down
// arrows and the circular arrow. Arc sub-shapes hold start and sweep, in
// tenths of a degree, in their third point.
#include "plugins/excel/drawing/shapes/EsAdjusterSupport.h"

#include <algorithm>

using namespace esadjust;

namespace {

// A square root of what rounding or a value at the end of its range can take
// just below 0: the arc is then as narrow as the shaft.
double Root(double x)
{
    return std::sqrt(std::max(0.0, x));
}

// What the four curved arrows share. D runs along the values, E across them.
struct CurvedArrow {
    // The shaft's long edges follow two equal ellipses, 2 e long and d apart: one spans 0 to 2 e,
    // the other d to p2 around its centre m. D = 1000, p1 = 600 and p2 = 900 give u = 400, v =
    // 100, d = 200, e = 350 and m = 550.
    double p1, p2, third;
    double u, v, d, dh, e, m, q, k, z, alpha;

    // The first two values are normalised along x and the third along y
    // whatever the arrow's direction. fromEnd: the third value counts from the
    // far end (right and down arrows).
    CurvedArrow(const EsAdjustValues& values, double D, double E, double absentThird, bool fromEnd)
    {
        p1 = AtX(values, 1, D, 574, kEsWithin);
        p2 = AtX(values, 2, D, 862, kEsWithin);
        third = AtY(values, 3, E, absentThird, kEsWithin);
        u = D - p1;
        v = D - p2;
        d = u - 2 * v; // shaft thickness
        dh = d / 2;
        e = (p2 - d) / 2; // half the arc's height
        m = (d + p2) / 2;
        // The share of e that an ellipse still reaches 500 units across from its centre; the text
        // insets use it. E = 625 gives sqrt(1 - 0.64) = 0.6, and E = 500 or less gives 0.
        q = Root(1 - 250000 / (E * E));
        // The two ellipses cross halfway between their centres, dh from each; k is the crossing's
        // distance across as a share of E. dh = 60 and e = 100 give 0.8.
        k = Root(1 - d * d / (4 * e * e));
        const double t = fromEnd ? E - third : third;
        // How far the ellipse has drawn back from its end at a distance t across from its centre:
        // 0 at t = 0, e at t = E.
        z = e - (e / E) * Root(E * E - t * t);
        alpha = t == 0 ? 0 : std::atan(t / (e - z)); // an arc of no height would give 0 / 0
    }
};

// a and b are full axes, hence the factor 2 in the calls, and a belongs to the distance in the
// numerator of the angle's tangent. angle is a copy, so the caller's value stays unconverted.
double RectAngleDegrees(double angle, double a, double b)
{
    RealAngleToRectAngle(angle, a, b);
    return Degrees(angle);
}

// The head's five points at the third value (x for the left and right
// arrows, y for the up and down arrows).
void CurvedHead(EsShapeDefAccess& def, int n, const CurvedArrow& c, bool alongX)
{
    // The tip, point 2, gets only its position along the values; the other coordinate stays as
    // loaded. With p1 = 600, p2 = 900, v = 100, dh = 100 and z = 0 the points lie at 900, 1000,
    // 800, 600 and 700: a shaft 200 thick with an overhang of 100 on each side.
    const double t = c.third;
    auto at = [alongX, t](double along) { return alongX ? tagDPOINT{t, along} : tagDPOINT{along, t}; };
    def.P(n, 0) = at(c.p2 - c.z);
    def.P(n, 1) = at(c.v + c.p2 - c.z);
    (alongX ? def.P(n, 2).y : def.P(n, 2).x) = c.p2 - c.dh;
    def.P(n, 3) = at(c.p1 - c.z);
    def.P(n, 4) = at(c.v + c.p1 - c.z);
}

// Between the head's points 0, 2 and 4.
void HeadInside(EsShapeDefAccess& def, int n)
{
    // Reads the points back, so it must run after they are placed. Point 4 counts half, points 0
    // and 2 a quarter each.
    def.I(n) = {((def.P(n, 0).x + def.P(n, 2).x) / 2 + def.P(n, 4).x) / 2,
        ((def.P(n, 0).y + def.P(n, 2).y) / 2 + def.P(n, 4).y) / 2};
}

} // namespace

bool AdjustCurvedRightArrow(EsShapeDefAccess& def, const EsAdjustValues& values, const tagDPOINT&)
{
    const double W = def.W(), H = def.H();
    const CurvedArrow c(values, H, W, 384, true);
    // With no thickness the ellipses coincide and the quotient would divide by 0; a quarter turn
    // is its limit.
    const double beta = c.dh != 0 ? std::atan(W * c.k / c.dh) : kEsPi / 2;
    const double A = RectAngleDegrees(c.alpha, 2 * W, 2 * c.e);
    const double Bd = RectAngleDegrees(beta, 2 * W, 2 * c.e);

    def.SetTextInsets(78, c.e - c.e * c.q, 78, H - (c.e * c.q + c.d + c.e));
    def.I(1).y = def.P(1, 0).y;
    def.P(1, 0).y = c.e;
    def.P(1, 1).y = c.e + c.d;

    def.I(2).y = c.m;
    def.P(2, 0).y = c.d;
    def.P(2, 1).y = c.p2;
    def.P(2, 2).y = 10 * (A - 90);

    CurvedHead(def, 3, c, true);
    HeadInside(def, 3);

    def.I(4).y = c.e;
    def.P(4, 1).y = 2 * c.e;
    // Start and sweep cancel, so the arc ends at angle 0 whatever A is: A = 60 gives -1200 and
    // 1200.
    def.P(4, 2) = {10 * (A - 180), 10 * (180 - A)};

    def.I(5).y = c.dh;
    def.P(5, 1).y = c.d;

    def.I(6).y = c.m;
    def.P(6, 0).y = c.d;
    def.P(6, 1).y = c.p2;
    def.P(6, 2).y = -10 * Bd;

    // Same height as sub-shape 4, but the arc starts from the crossing angle Bd. Sub-shapes 8 and
    // 9 take the values of 5 and 6 and must change with them.
    def.P(7, 1).y = 2 * c.e;
    def.P(7, 2) = {10 * (Bd - 180), 10 * (180 - Bd)};
    def.P(8, 1).y = c.d;
    def.P(9, 0).y = c.d;
    def.P(9, 1).y = c.p2;
    def.P(9, 2).y = -10 * Bd;
    return true;
}


bool AdjustCurvedLeftArrow(EsShapeDefAccess& def, const EsAdjustValues& values, const tagDPOINT&)
{
    const double W = def.W(), H = def.H();
    const CurvedArrow c(values, H, W, 192, false);
    const double Ek = W * c.k;
    const double beta = Ek != 0 ? kEsPi / 2 + std::atan(c.dh / Ek) : kEsPi / 2;
    const double A = RectAngleDegrees(c.alpha, 2 * W, 2 * c.e);
    const double Bd = RectAngleDegrees(beta, 2 * W, 2 * c.e);
    const double e = c.e, d = c.d;

    def.SetTextInsets(78, e - e * c.q, 78, H - (e * c.q + d + e));
    def.P(1, 0).y = e + d;
    def.I(1).y = e + d;
    def.P(1, 1).y = e;
    def.I(2).y = e;
    def.P(2, 1).y = 2 * e;
    def.P(3, 1).y = d;
    def.I(3).y = c.dh;
    def.I(4).y = c.m;
    def.P(4, 0).y = d;
    def.P(4, 1).y = c.p2;
    def.P(4, 2).y = 10 * (180 - A);
    CurvedHead(def, 5, c, true);
    HeadInside(def, 5);
    def.I(6).y = e;
    def.P(6, 1).y = 2 * e;
    // The sweep is the difference to Bd, so the arc ends at 10 * Bd: A = 60 and Bd = 110 give 1200
    // and -100.
    def.P(6, 2) = {10 * (180 - A), 10 * ((A - 180) + Bd)};
    // Sub-shapes 7 to 12 repeat the values of 1 to 6, so a change to either set belongs in both.
    def.P(7, 0).y = e + d;
    def.P(7, 1).y = e;
    def.P(8, 1).y = 2 * e;
    def.P(9, 1).y = d;
    def.P(10, 0).y = d;
    def.P(10, 1).y = c.p2;
    def.P(10, 2).y = 10 * (180 - A);
    CurvedHead(def, 11, c, true);
    def.P(12, 1).y = 2 * e;
    def.P(12, 2) = {10 * (180 - A), 10 * ((A - 180) + Bd)};
    def.P(13, 0).y = d;
    def.P(13, 1).y = c.p2;
    def.P(13, 2) = {10 * (180 - Bd), 10 * (Bd - 90)};
    def.P(14, 0).y = e + d;
    def.P(14, 1).y = e;
    def.P(15, 1).y = 2 * e;
    def.P(16, 1).y = d;
    def.P(17, 0).y = d;
    def.P(17, 1).y = c.p2;
    return true;
}

bool AdjustCurvedUpArrow(EsShapeDefAccess& def, const EsAdjustValues& values, const tagDPOINT&)
{
    const double W = def.W(), H = def.H();
    const CurvedArrow c(values, W, H, 192, false);
    const double Ek = H * c.k;
    const double beta = Ek != 0 ? -kEsPi - std::atan(c.dh / Ek) : kEsPi / 2;
    const double A = RectAngleDegrees(c.alpha, 2 * H, 2 * c.e);
    // beta's tangent has the x distance on top, so the axes go in the opposite order to the call
    // for A.
    const double Bd = RectAngleDegrees(beta, 2 * c.e, 2 * H);
    const double e = c.e, d = c.d;

    def.SetTextInsets(e - e * c.q, 78, W - (e * c.q + d + e), 78);
    def.P(1, 0).x = e + d;
    def.I(1).x = e + d;
    def.P(1, 1).x = e;
    def.P(2, 1).x = 2 * e;
    def.I(2).x = e;
    def.P(3, 1).x = d;
    def.I(3).x = c.dh;
    def.P(4, 0).x = d;
    def.P(4, 1).x = c.p2;
    def.P(4, 2).y = 10 * (A - 180);
    def.I(4).x = c.m;
    CurvedHead(def, 5, c, false);
    HeadInside(def, 5);
    def.P(6, 1).x = 2 * e;
    def.P(6, 2) = {10 * (A - 270), 10 * (270 - A + Bd)};
    def.I(6).x = e;
    def.P(7, 0).x = e + d;
    def.P(7, 1).x = e;
    def.P(8, 1).x = 2 * e;
    def.P(9, 1).x = d;
    def.P(10, 0).x = d;
    def.P(10, 1).x = c.p2;
    def.P(10, 2).y = 10 * (A - 180);
    CurvedHead(def, 11, c, false);
    def.P(12, 1).x = 2 * e;
    def.P(12, 2) = {10 * (A - 270), 10 * (270 - A + Bd)};
    def.P(13, 0).x = d;
    def.P(13, 1).x = c.p2;
    // Ends at 1800 whatever Bd is: Bd = -200 gives 2000 and -200.
    def.P(13, 2) = {-10 * Bd, 10 * (180 + Bd)};
    def.P(14, 0).x = e + d;
    def.P(14, 1).x = e;
    def.P(15, 1).x = 2 * e;
    def.P(16, 1).x = d;
    def.P(17, 0).x = d;
    def.P(17, 1).x = c.p2;
    return true;
}

bool AdjustCurvedDownArrow(EsShapeDefAccess& def, const EsAdjustValues& values, const tagDPOINT&)
{
    const double W = def.W(), H = def.H();
    const CurvedArrow c(values, W, H, 384, true);
    const double Ek = H * c.k;
    const double beta = Ek != 0 ? std::atan(c.dh / Ek) : kEsPi / 2;
    const double A = RectAngleDegrees(c.alpha, 2 * H, 2 * c.e);
    const double Bd = RectAngleDegrees(beta, 2 * c.e, 2 * H);
    const double e = c.e, d = c.d;

    def.SetTextInsets(e - e * c.q, 78, W - (e * c.q + d + e), 78);
    def.P(1, 0).x = e;
    def.I(1).x = e;
    def.P(1, 1).x = e + d;
    def.P(2, 0).x = d;
    def.P(2, 1).x = c.p2;
    def.I(2).x = c.m;
    def.P(2, 2).y = 10 * (90 - A);
    CurvedHead(def, 3, c, false);
    HeadInside(def, 3);
    def.P(4, 1).x = 2 * e;
    def.P(4, 2) = {10 * (90 - A), 10 * (A - 180)};
    def.I(4).x = e;
    def.P(5, 1).x = d;
    def.I(5).x = c.dh;
    def.P(6, 0).x = d;
    def.P(6, 1).x = c.p2;
    def.P(6, 2).y = 10 * (90 - Bd);
    def.I(6).x = c.m;
    def.P(7, 1).x = 2 * e;
    // Ends at -900 like the arc of sub-shape 4; only the start differs.
    def.P(7, 2) = {10 * Bd, 10 * (-90 - Bd)};
    def.P(8, 1).x = d;
    def.P(9, 0).x = d;
    def.P(9, 1).x = c.p2;
    def.P(9, 2).y = 10 * (90 - Bd);
    return true;
}

bool AdjustCircularArrow(EsShapeDefAccess& def, const EsAdjustValues& values, const tagDPOINT&)
{
    const double W = def.W();
    double A = values.Deg(1, -180) + 90;
    // The added 90 makes angles count from the top, as polar below does. The default -180 becomes
    // -90 and wraps to 270.
    if (A < 0)
        A += 360;
    double B = values.Deg(2, 0) + 90;
    if (B < 0)
        B += 360;
    const double c = AtX(values, 3, W, 180, {0, 0.5});
    // Sweep from A up to B, passing through 360 when B is the smaller: 270 to 90 gives 360 - 180 =
    // 180.
    const double S = A <= B ? B - A : 360 - (A - B);
    const double a = Radians(A), b = Radians(B);

    const double e = W / 2;
    const double h = e + c;
    const double l = (e - c) / 2 + 100;
    // The tip lies l beyond the shaft's end, square to the radius at the shaft's middle h / 2; r
    // and g restate that as radius and extra angle. e = 600 and c = 200 give h / 2 = 400, l = 300
    // and r = 500.
    const double r = std::sqrt((h / 2) * (h / 2) + l * l);
    const double g = std::atan(l / (h / 2));

    def.P(1, 2) = {10 * A, 10 * S};
    auto polar = [e](double radius, double angle) {
        return tagDPOINT{e + radius * std::sin(angle), e - radius * std::cos(angle)};
    };
    def.P(2, 0) = polar(e, b);
    def.P(2, 1) = polar(100 + e, b);
    def.P(2, 2) = polar(r, b + g);
    def.P(2, 3) = polar(c - 100, b);
    def.P(2, 4) = polar(c, b);
    HeadInside(def, 2);
    def.P(3, 0) = {e - c, e - c};
    def.P(3, 1) = {h, h};
    // The inner edge runs back from the end angle to A, so the outline continues from the head to
    // the shaft's start.
    def.P(3, 2) = {10 * (A + S), -10 * S};
    def.P(4, 0) = polar(c, a);
    def.P(4, 1) = polar(e, a);
    // Middle of the shaft, a quarter of the sweep past its start: S is in degrees, and S = 180
    // adds pi / 4.
    def.I(4) = polar(h / 2, a + S * kEsPi / 720);
    return true;
}
