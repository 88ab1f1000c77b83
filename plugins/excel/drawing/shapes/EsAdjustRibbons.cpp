// Banners: the straight ribbons (band at the top or the bottom), the curved
// ribbons whose band edges are elliptic arcs 1260 units wide centred on
// W / 2, and the waves, whose crests are cubic Bezier sub-shapes. The plain
// numbers (28 to 120) are coordinates of the ribbons' definitions.
#include "plugins/excel/drawing/shapes/EsAdjusterSupport.h"

using namespace esadjust;

namespace {

// 60 / 239 of the width, used when the shape carries no first value; with W = 720 the end piece is
// then about 181 units wide.
constexpr double k60of239 = 0.2510460251046025;
// One eighth to three eighths of the width, so that the two end pieces together leave at least a
// quarter of W between x = a and x = W - a.
constexpr EsRange kEndPiece = {2700.0 / 21600, 8100.0 / 21600};

} // namespace

// Sub-shapes 1 to 12 follow the outline, each starting where the one before it ends; 13 to 20 are
// the folds, and 21 and 22 the vertical edges below them. Where just one coordinate of a point is
// assigned, the other keeps the value loaded with the definition, so the outer edges at 0, W and H
// are not written here.
bool AdjustRibbon(EsShapeDefAccess& def, const EsAdjustValues& values, const tagDPOINT&)
{
    const double W = def.W(), H = def.H();
    const double a = values.Fx(1, k60of239, kEndPiece) * W;
    const double b = values.Fy(2, 0.125, {0, 1.0 / 3}) * H; // band height at the top
    // The mirror image of a about W / 2: each right-hand x below is u minus the offset that its
    // left-hand partner adds to a.
    const double u = W - a;

    def.SetTextInsets(a, b, a, 0);
    for (int n : {1, 2, 3, 11, 12})
        def.I(n) = {u - 88, H / 2};
    for (int n : {4, 10, 21, 22})
        def.I(n) = {W / 2, H / 2};
    for (int n = 5; n <= 9; ++n)
        def.I(n) = {a + 88, H / 2};
    def.I(13) = {a + 88, b / 4};
    for (int n : {14, 15, 16})
        def.I(n) = {a + 60, 3 * b / 4};
    def.I(17) = {u - 88, b / 4};
    for (int n : {18, 19, 20})
        def.I(n) = {u - 60, 3 * b / 4};

    // The end piece is H - b high and its notch sits at half that height: H = 480 and b = 60 give
    // 420 and 210.
    def.P(1, 0).x = u - 88;
    def.P(1, 2).y = (H - b) / 2;
    def.P(1, 3).y = H - b;
    def.P(1, 4) = {u, H - b};
    def.P(2, 0) = {u, H - b};
    def.P(2, 1) = {u, H - b / 4};
    // A rounded corner is a box 64 wide and b / 2 high, and the straight edges meet it at its
    // middle. That is where the offsets come from: 32 is half of 64, 88 is 120 - 32 and 56 is 120
    // - 64.
    def.P(3, 0) = {u - 64, H - b / 2};
    def.P(3, 1).x = u;
    def.P(4, 0).x = u - 32;
    def.P(4, 1).x = a + 32;
    def.P(5, 0) = {a, H - b / 2};
    def.P(5, 1).x = a + 64;
    def.P(6, 0) = {a, H - b / 4};
    def.P(6, 1) = {a, H - b};
    def.P(7, 0) = {a, H - b};
    def.P(7, 1).y = H - b;
    def.P(7, 2).y = (H - b) / 2;
    def.P(7, 4).x = a + 88;
    def.P(8, 0).x = a + 56;
    def.P(8, 1) = {a + 120, b / 2};
    def.P(9, 0) = {a + 120, b / 4};
    def.P(9, 1) = {a + 120, b};
    def.P(10, 0) = {a + 120, b};
    def.P(10, 1) = {u - 120, b};
    def.P(11, 0) = {u - 120, b};
    def.P(11, 1) = {u - 120, b / 4};
    def.P(12, 0).x = u - 120;
    def.P(12, 1) = {u - 56, b / 2};
    // The left fold (13 to 16) and the right fold (17 to 20) are the same four pieces with x
    // replaced by W - x; a change to one needs the same change in the other.
    def.P(13, 0).x = a + 56;
    def.P(13, 1) = {a + 120, b / 2};
    def.P(14, 0) = {a + 88, b / 2};
    def.P(14, 1) = {a + 32, b / 2};
    def.P(15, 0) = {a, b / 2};
    def.P(15, 1) = {a + 64, b};
    def.P(16, 0) = {a + 32, b};
    def.P(16, 1) = {a + 120, b};
    def.P(17, 0).x = u - 120;
    def.P(17, 1) = {u - 56, b / 2};
    def.P(18, 0) = {u - 88, b / 2};
    def.P(18, 1) = {u - 32, b / 2};
    def.P(19, 0) = {u - 64, b / 2};
    def.P(19, 1) = {u, b};
    def.P(20, 0) = {u - 32, b};
    def.P(20, 1) = {u - 120, b};
    // These edges start at 3b / 4, the middle of the corner box that spans b / 2 to b.
    def.P(21, 0) = {a, 3 * b / 4};
    def.P(21, 1) = {a, H - b};
    def.P(22, 0) = {u, 3 * b / 4};
    def.P(22, 1) = {u, H - b};
    return true;
}

// Mirrors AdjustRibbon top to bottom, with y becoming H - y. The sub-shapes of the outline are
// numbered from a different starting point, so an index in 1 to 12 does not mean the same piece in
// both methods.
bool AdjustRibbon2(EsShapeDefAccess& def, const EsAdjustValues& values, const tagDPOINT&)
{
    const double W = def.W(), H = def.H();
    const double a = values.Fx(1, k60of239, kEndPiece) * W;
    // The value is a height measured from the top, hence the subtraction: the default 0.875 gives
    // b = H / 8, and the range 2/3 to 1 gives b from H / 3 down to 0.
    const double b = H - values.Fy(2, 0.875, {2.0 / 3, 1}) * H; // band height at the bottom
    const double u = W - a;

    def.SetTextInsets(a, 0, a, b);
    for (int n : {1, 2, 3, 11, 12})
        def.I(n) = {u - 88, H / 2};
    for (int n : {4, 10, 21, 22})
        def.I(n) = {W / 2, H / 2};
    for (int n = 5; n <= 9; ++n)
        def.I(n) = {a + 88, H / 2};
    def.I(13) = {a + 88, H - b / 4};
    for (int n : {14, 15, 16})
        def.I(n) = {a + 60, H - 3 * b / 4};
    def.I(17) = {u - 88, H - b / 4};
    for (int n : {18, 19, 20})
        def.I(n) = {u - 60, H - 3 * b / 4};

    // Here the end piece spans b to H, so its notch is at (H + b) / 2: H = 480 and b = 60 give
    // 270.
    def.P(1, 0) = {u, b};
    def.P(1, 1).y = b;
    def.P(1, 2).y = (H + b) / 2;
    def.P(1, 4).x = u - 88;
    def.P(2, 0) = {u - 120, H - b / 2};
    def.P(2, 1).x = u - 56;
    def.P(3, 0) = {u - 120, H - b / 4};
    def.P(3, 1) = {u - 120, H - b};
    def.P(4, 0) = {u - 120, H - b};
    def.P(4, 1) = {a + 120, H - b};
    def.P(5, 0) = {a + 120, H - b};
    def.P(5, 1) = {a + 120, H - b / 4};
    def.P(6, 0) = {a + 56, H - b / 2};
    def.P(6, 1).x = a + 120;
    def.P(7, 0).x = a + 88;
    def.P(7, 2).y = (H + b) / 2;
    def.P(7, 3).y = b;
    def.P(7, 4) = {a, b};
    def.P(8, 0) = {a, b};
    def.P(8, 1) = {a, b / 4};
    def.P(9, 0).x = a;
    def.P(9, 1) = {a + 64, b / 2};
    def.P(10, 0).x = a + 32;
    def.P(10, 1).x = u - 32;
    def.P(11, 0).x = u - 64;
    def.P(11, 1) = {u, b / 2};
    def.P(12, 0) = {u, b / 4};
    // The folds keep the numbers they have in AdjustRibbon. Mirroring swaps the upper and lower
    // side of a corner box, so the two y values trade places and the first point stays the upper
    // left one.
    def.P(13, 0) = {a + 56, H - b / 2};
    def.P(13, 1).x = a + 120;
    def.P(14, 0) = {a + 88, H - b / 2};
    def.P(14, 1) = {a + 32, H - b / 2};
    def.P(15, 0) = {a, H - b};
    def.P(15, 1) = {a + 64, H - b / 2};
    def.P(16, 0) = {a + 32, H - b};
    def.P(16, 1) = {a + 120, H - b};
    def.P(17, 0) = {u - 120, H - b / 2};
    def.P(17, 1).x = u - 56;
    def.P(18, 0) = {u - 88, H - b / 2};
    def.P(18, 1) = {u - 32, H - b / 2};
    def.P(19, 0) = {u - 64, H - b};
    def.P(19, 1) = {u, H - b / 2};
    def.P(20, 0) = {u - 32, H - b};
    def.P(20, 1) = {u - 120, H - b};
    def.P(21, 0) = {a, b};
    def.P(21, 1) = {a, H - 3 * b / 4};
    def.P(22, 0) = {u, b};
    def.P(22, 1) = {u, H - 3 * b / 4};
    return true;
}

namespace {

// An angle found on the ribbons' ellipse, for its axes, in degrees.
double ArcDegrees(double angle, double ry)
{
    // Takes the full width and height of the ellipse's box, hence 1260 and 2 * ry, and changes the
    // local copy in radians; the change to degrees has to come last.
    RealAngleToRectAngle(angle, 1260, 2 * ry);
    return Degrees(angle);
}

// Where the band's vertical edges cross the ellipse: at W - a - 120 (A2, h1),
// at W - a (A3, h2) and at W - 120 (h3).
struct Crossings {
    double A2, h1, A3, h2, h3;

    // Solves the right-hand crossings alone. The ellipse is centred on W / 2, so the left ones, at
    // a + 120, a and 120, have the same heights and the opposite angles. An h is the vertical
    // distance from the ellipse's centre: an edge whose lowest point is g passes the line at g -
    // ry + h.
    Crossings(double W, double a, double x0, double ry)
    {
        double angle, unused;
        CalcInsideAngleOfOvalCrossedWithVerticalLine(x0, 630, ry, W - a - 120, angle, h1);
        A2 = ArcDegrees(angle, ry);
        CalcInsideAngleOfOvalCrossedWithVerticalLine(x0, 630, ry, W - a, angle, h2);
        A3 = ArcDegrees(angle, ry);
        // The edge at W - 120 needs just a height, for the notch of the end piece; no arc starts
        // or ends there.
        CalcInsideAngleOfOvalCrossedWithVerticalLine(x0, 630, ry, W - 120, unused, h3);
    }
};

} // namespace

// Every curved edge is the same ellipse moved up or down, with its lowest point at g, t, k or H.
// The end pieces lie between g and k, the middle panel between t and H. Sub-shapes 1 to 12 follow
// the outline, 13 to 16 draw the folds, and 17 and 18 the verticals between fold and end piece.
bool AdjustEllipseRibbon(EsShapeDefAccess& def, const EsAdjustValues& values, const tagDPOINT&)
{
    const double W = def.W(), H = def.H();
    const double a = values.Fx(1, k60of239, kEndPiece) * W;
    const double t = values.Fy(2, 0.25, {0, 0.75}) * H;
    const double e = values.Fy(3, 0.8666666666666667, {0.5, 1}) * H;
    const double x0 = W / 2 - 630; // left edge of every arc box
    const double x1 = x0 + 1260;

    double ry, unusedCentre, angle;
    // Finds the half height ry of an ellipse with its lowest point at (W / 2, H) that passes
    // through (W, e). A1 is then the angle at which an edge meets the side of the shape.
    CalcArcParams(630, W / 2, H, W, e, ry, unusedCentre, angle);
    const double A1 = ArcDegrees(angle, ry);
    const Crossings c(W, a, x0, ry);

    // H = 720 with the default values gives t = 180, e = 624, g = 96 and k = 636. Both k - g and H
    // - t are 540, so the end pieces and the middle panel are equally high.
    const double g = H - e;
    const double k = H - t + g;
    // Heights on the shifted ellipses: m is midway between the edges g and H at W - a, n midway
    // between g and k at W - 120, p1 and p2 lie on k and H at W - a, q1 on g at W - a - 120, and
    // q2 on t at W - a.
    const double m = (H + g) / 2 + c.h2 - ry;
    const double n = (g + k) / 2 - (ry - c.h3);
    const double p1 = H - (ry + (t - g) - c.h2);
    const double p2 = H - (ry - c.h2);
    const double q1 = g - (ry - c.h1);
    const double q2 = t - (ry - c.h2);
    const double q3 = c.h1 + (g + t) / 2 - ry;

    def.SetTextInsets(a, t, a, ry - c.h2);
    def.P(1, 0) = {x0, g - 2 * ry};
    def.P(1, 1) = {x1, g};
    // The third point of an arc holds start and sweep in tenths of a degree, clockwise from the
    // top. The bottom is 180, so 180 + A lies left of the middle and 180 - A right of it; this arc
    // runs from the left side to x = a + 120.
    def.P(1, 2) = {10 * (180 + A1), 10 * (c.A2 - A1)};
    def.P(2, 0) = {a + 120, c.h1 + g - ry};
    def.P(2, 1) = {a + 120, c.h1 + t - ry};
    def.P(3, 0) = {x0, t - 2 * ry};
    def.P(3, 1) = {x1, t};
    def.P(3, 2) = {10 * (180 + c.A2), -20 * c.A2};
    def.P(4, 0) = {W - a - 120, c.h1 + t - ry};
    def.P(4, 1) = {W - a - 120, c.h1 + g - ry};
    def.P(5, 0) = {x0, g - 2 * ry};
    def.P(5, 1) = {x1, g};
    def.P(5, 2) = {10 * (180 - c.A2), 10 * (c.A2 - A1)};
    def.I(6).y = m;
    def.P(6, 1) = {W - 120, n};
    def.P(6, 2).y = H - t;
    def.I(7).y = m;
    def.P(7, 0) = {x0, k - 2 * ry};
    def.P(7, 1) = {x1, k};
    def.P(7, 2) = {10 * (180 - A1), 10 * (A1 - c.A3)};
    def.I(8).y = m;
    def.P(8, 0) = {W - a, p1};
    def.P(8, 1) = {W - a, p2};
    def.I(9).y = m;
    def.P(9, 0) = {x0, H - 2 * ry};
    def.P(9, 1) = {x1, H};
    def.P(9, 2) = {10 * (180 - c.A3), 20 * c.A3};
    def.I(10).y = m;
    def.P(10, 0) = {a, p2};
    def.P(10, 1) = {a, p1};
    def.I(11).y = m;
    def.P(11, 0) = {x0, k - 2 * ry};
    def.P(11, 1) = {x1, k};
    def.P(11, 2) = {10 * (180 + c.A3), 10 * (A1 - c.A3)};
    def.I(12).y = m;
    def.P(12, 0).y = H - t;
    def.P(12, 1) = {120, n};
    // Each fold joins edge g at the inner line to edge t at the outer one, then follows t back
    // between the two lines.
    def.I(13) = {a + 120, q3};
    def.P(13, 0) = {a + 120, q1};
    def.P(13, 1) = {a, q2};
    def.I(14) = {a + 120, q3};
    def.P(14, 0) = {x0, t - 2 * ry};
    def.P(14, 1) = {x1, t};
    def.P(14, 2) = {10 * (180 + c.A3), 10 * (c.A2 - c.A3)};
    def.I(15) = {W - a - 120, q3};
    def.P(15, 0) = {W - a - 120, q1};
    def.P(15, 1) = {W - a, q2};
    def.I(16) = {W - a - 120, q3};
    def.P(16, 0) = {x0, t - 2 * ry};
    def.P(16, 1) = {x1, t};
    def.P(16, 2) = {10 * (180 - c.A3), 10 * (c.A3 - c.A2)};
    def.I(17).y = m;
    def.P(17, 0) = {a, q2};
    def.P(17, 1) = {a, p1};
    def.I(18).y = m;
    def.P(18, 0) = {W - a, q2};
    def.P(18, 1) = {W - a, p1};
    return true;
}

// The same construction with the ellipse's top in use: the edges have their highest points at 0,
// g, s and j and fall by e towards the sides. The middle panel lies between 0 and s, the end
// pieces between g and j.
bool AdjustEllipseRibbon2(EsShapeDefAccess& def, const EsAdjustValues& values, const tagDPOINT&)
{
    const double W = def.W(), H = def.H();
    const double a = values.Fx(1, k60of239, kEndPiece) * W;
    const double s = values.Fy(2, 0.75, {0.25, 1}) * H;
    const double e = values.Fy(3, 0.13333333333333333, {0, 0.5}) * H;
    const double x0 = W / 2 - 630;
    const double x1 = x0 + 1260;

    double ry, unusedCentre, angle;
    // The highest point is (W / 2, 0) and the ellipse passes through (0, e), so ry, A1 and the
    // crossings mean the same as in AdjustEllipseRibbon.
    CalcArcParams(630, W / 2, 0, 0, e, ry, unusedCentre, angle);
    const double A1 = ArcDegrees(angle, ry);
    const Crossings c(W, a, x0, ry);

    // H = 720 with the default values gives s = 540, e = 96, g = 84 and j = 624; j - g equals s,
    // so the panels are equally high here too.
    const double g = H - s - e;
    const double j = H - e;
    const double m = (H - e) / 2 + ry - c.h2;
    const double n = (H + g - e) / 2 + (ry - c.h3);
    const double r1 = ry + j - c.h1;
    const double r2 = ry + s - c.h1;
    const double r3 = ry + s - c.h2;
    const double r4 = g + ry - c.h2;
    const double q = ry + H - (H - s + e) / 2 - c.h1;

    def.SetTextInsets(a, ry - c.h2, a, H - s);
    for (int i : {1, 2, 3, 4, 5, 6, 12, 17, 18})
        def.I(i) = {W / 2, m};
    def.I(13) = def.I(14) = {a + 120, q};
    def.I(15) = def.I(16) = {W - a - 120, q};

    def.P(1, 0) = {x0, g};
    def.P(1, 1) = {x1, 2 * ry + g};
    // Angles count from the top, so the left half is negative: this arc starts at the left side,
    // -A1, and sweeps to -A3, where x = a.
    def.P(1, 2) = {-10 * A1, 10 * (A1 - c.A3)};
    def.P(2, 0) = {a, r4};
    def.P(2, 1) = {a, ry - c.h2};
    def.P(3, 0).x = x0;
    def.P(3, 1) = {x1, 2 * ry};
    def.P(3, 2) = {-10 * c.A3, 20 * c.A3};
    def.P(4, 0) = {W - a, ry - c.h2};
    def.P(4, 1) = {W - a, r4};
    def.P(5, 0) = {x0, g};
    def.P(5, 1) = {x1, 2 * ry + g};
    def.P(5, 2) = {10 * c.A3, 10 * (A1 - c.A3)};
    def.P(6, 0).y = H - s;
    def.P(6, 1) = {W - 120, n};
    def.P(7, 0) = {x0, j};
    def.P(7, 1) = {x1, 2 * ry + j};
    def.P(7, 2) = {10 * A1, 10 * (c.A2 - A1)};
    def.P(8, 0) = {W - a - 120, r1};
    def.P(8, 1) = {W - a - 120, r2};
    def.P(9, 0) = {x0, s};
    def.P(9, 1) = {x1, 2 * ry + s};
    def.P(9, 2) = {10 * c.A2, -20 * c.A2};
    def.P(10, 0) = {a + 120, r2};
    def.P(10, 1) = {a + 120, r1};
    def.P(11, 0) = {x0, j};
    def.P(11, 1) = {x1, 2 * ry + j};
    def.P(11, 2) = {-10 * c.A2, 10 * (c.A2 - A1)};
    def.P(12, 1) = {120, n};
    def.P(12, 2).y = H - s;
    def.P(13, 0) = {a + 120, r1};
    def.P(13, 1) = {a, r3};
    def.P(14, 0) = {x0, s};
    def.P(14, 1) = {x1, 2 * ry + s};
    def.P(14, 2) = {-10 * c.A3, 10 * (c.A3 - c.A2)};
    def.P(15, 0) = {W - a - 120, r1};
    def.P(15, 1) = {W - a, r3};
    def.P(16, 0) = {x0, s};
    def.P(16, 1) = {x1, 2 * ry + s};
    def.P(16, 2) = {10 * c.A3, 10 * (c.A2 - c.A3)};
    def.P(17, 0) = {W - a, r4};
    def.P(17, 1) = {W - a, r3};
    def.P(18, 0) = {a, r4};
    def.P(18, 1) = {a, r3};
    return true;
}

namespace {

// The waves' slant: c left of the middle pushes the top crest right (s) and
// the bottom one left, c right of it the other way (e).
struct Slant {
    double d, s, e;

    // W = 720 and c = 324 give d = s = 72 and e = 0. One of s and e is always 0, and at c = W / 2
    // all three are.
    Slant(double W, double c)
    {
        if (c < W / 2) {
            d = W - 2 * c;
            s = d;
            e = 0;
        } else {
            d = 2 * c - W;
            s = 0;
            e = d;
        }
    }
};

constexpr double k11of72 = 0.1527777777777778;
// From 0.4 to 0.6 of the width, which keeps the slant d within a fifth of W.
constexpr EsRange kShift = {8640.0 / 21600, 12960.0 / 21600};

} // namespace

// The top edge runs from s to W - e and the bottom edge back from W - s to e, both W - d wide;
// sub-shapes 2 and 4 are the straight sides that join them.
bool AdjustWave(EsShapeDefAccess& def, const EsAdjustValues& values, const tagDPOINT&)
{
    const double W = def.W(), H = def.H();
    const double h = values.Fy(1, 0.13194444444444445, {0, 4460.0 / 21600}) * H; // amplitude
    const double c = values.Fx(2, 0.5, kShift) * W;
    const Slant slant(W, c);
    const double d = slant.d, s = slant.s, e = slant.e;
    const double m1 = (s + W - e) / 2;
    const double m2 = (e + W - s) / 2;
    // The control points stand k to either side of the edge's middle, in proportion to its width:
    // with W = 720 and d = 72, k is 99.
    const double k = k11of72 * (W - d);

    def.SetTextInsets(d, 2 * h, d, 2 * h);
    def.P(1, 0) = {s, h};
    // The control points lie 3.5h above and below the edge's base line y = h. A cubic Bezier
    // reaches only about 1.01h from that line, so the crest comes close to 0 and the trough close
    // to 2h, which is why the text is inset by 2h.
    def.P(1, 1) = {m1 - k, -2.5 * h};
    def.P(1, 2) = {m1 + k, 4.5 * h};
    def.P(1, 3) = {W - e, h};
    def.P(2, 0) = {W - e, h};
    def.P(2, 1) = {W - s, H - h};
    def.P(3, 0) = {W - s, H - h};
    // Drawn from right to left, so the control point below the base line H - h comes first; that
    // keeps the bottom edge parallel to the top one.
    def.P(3, 1) = {m2 + k, H + 2.5 * h};
    def.P(3, 2) = {m2 - k, H - 4.5 * h};
    def.P(3, 3) = {e, H - h};
    def.P(4, 0) = {e, H - h};
    def.P(4, 1) = {s, h};
    return true;
}

// Each edge is two Bezier waves joined at its middle, m1 above and m2 below. The default and the
// largest amplitude are half of those in AdjustWave.
bool AdjustDoubleWave(EsShapeDefAccess& def, const EsAdjustValues& values, const tagDPOINT&)
{
    const double W = def.W(), H = def.H();
    const double h = values.Fy(1, 0.06597222222222222, {0, 2230.0 / 21600}) * H;
    const double c = values.Fx(2, 0.5, kShift) * W;
    const Slant slant(W, c);
    const double d = slant.d, s = slant.s, e = slant.e;
    const double m1 = (s + W - e) / 2;
    const double m2 = (e + W - s) / 2;
    // The middle of each half edge: q1 and q2 from left to right along the top, q3 and q4 from
    // right to left along the bottom.
    const double q1 = (s + m1) / 2;
    const double q2 = (m1 + W - e) / 2;
    const double q3 = (m2 + W - s) / 2;
    const double q4 = (e + m2) / 2;
    // Halved because each curve covers half of the edge; this keeps the proportions of the single
    // wave.
    const double k = k11of72 * (W - d) / 2;

    def.SetTextInsets(d, 2 * h, d, 2 * h);
    def.P(1, 0) = {s, h};
    def.P(1, 1) = {q1 - k, -2.5 * h};
    def.P(1, 2) = {q1 + k, 4.5 * h};
    def.P(1, 3) = {m1, h};
    def.P(2, 0) = {m1, h};
    def.P(2, 1) = {q2 - k, -2.5 * h};
    def.P(2, 2) = {q2 + k, 4.5 * h};
    def.P(2, 3) = {W - e, h};
    def.P(3, 0) = {W - e, h};
    def.P(3, 1) = {W - s, H - h};
    def.P(4, 0) = {W - s, H - h};
    def.P(4, 1) = {q3 + k, H + 2.5 * h};
    def.P(4, 2) = {q3 - k, H - 4.5 * h};
    def.P(4, 3) = {m2, H - h};
    def.P(5, 0) = {m2, H - h};
    def.P(5, 1) = {q4 + k, H + 2.5 * h};
    def.P(5, 2) = {q4 - k, H - 4.5 * h};
    def.P(5, 3) = {e, H - h};
    def.P(6, 0) = {e, H - h};
    def.P(6, 1) = {s, h};
    return true;
}
