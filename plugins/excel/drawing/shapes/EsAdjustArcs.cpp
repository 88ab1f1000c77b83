// Arc, block arc, no-smoking sign and smiley face. Their definitions are
// round: the arc's circle spans 0 to 1440, the others' is centred on
// (360, 360). Arc sub-shapes keep start and sweep, in tenths of a degree
// clockwise from straight up, in their third point.
#include "plugins/excel/drawing/shapes/EsAdjusterSupport.h"

#include <algorithm>

using namespace esadjust;

bool AdjustArc(EsShapeDefAccess& def, const EsAdjustValues& values, const tagDPOINT&)
{
    // Stored angles count from the right; adding 90 counts them from straight up, and a negative
    // sum is raised by a full turn. The absent values -90 and 0 give A = 0 and B = 90, the upper
    // right quarter.
    double A = values.Deg(1, -90) + 90;
    if (A < 0)
        A += 360;
    double B = values.Deg(2, 0) + 90;
    if (B < 0)
        B += 360;
    // Sweep clockwise from A to B, passing the top when A is larger: A = 270 and B = 90 give 360 -
    // 180 = 180.
    const double S = A <= B ? B - A : 360 - (A - B);

    def.P(1, 0) = {720 * (1 + std::sin(Radians(B))), 720 * (1 - std::cos(Radians(B)))};
    def.P(1, 2) = {720 * (1 + std::sin(Radians(A))), 720 * (1 - std::cos(Radians(A)))};

    // The box of the three points and of the circle's extreme points the arc passes.
    double minX = def.P(1, 0).x, maxX = minX, minY = def.P(1, 0).y, maxY = minY;
    auto watch = [&](tagDPOINT p) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    };
    watch(def.P(1, 1));
    watch(def.P(1, 2));
    const tagDPOINT top = {720, 0}, right = {1440, 720}, bottom = {720, 1440}, left = {0, 720};
    auto passes = [](double from, double angle, double to) { return from < angle && angle < to; };
    if (A < B) {
        if (passes(A, 0, B))
            watch(top);
        if (passes(A, 90, B))
            watch(right);
        if (passes(A, 180, B))
            watch(bottom);
        if (passes(A, 270, B))
            watch(left);
        if (passes(A, 360, B))
            watch(top);
    } else {
        // The arc wraps past the top, so its end is moved a turn on. A = 270 and B = 90 give G =
        // 450, and only 360, the top, lies strictly between.
        const double G = B + 360;
        if (passes(A, 90, G))
            watch(right);
        if (passes(A, 180, G))
            watch(bottom);
        if (passes(A, 270, G))
            watch(left);
        if (passes(A, 360, G))
            watch(top);
        if (passes(A, 450, G))
            watch(right);
        if (passes(A, 540, G))
            watch(bottom);
        if (passes(A, 630, G))
            watch(left);
    }

    // The box's corner becomes the origin. The third points of sub-shapes 2 and 3 are left out
    // because they hold angles, not positions.
    for (auto [n, k] : {std::pair{1, 0}, {1, 1}, {1, 2}, {2, 0}, {2, 1}, {3, 0}, {3, 1}}) {
        def.P(n, k).x -= minX;
        def.P(n, k).y -= minY;
    }
    def.P(2, 2) = def.P(3, 2) = {10 * A, 10 * S};
    def.SetSize(maxX - minX, maxY - minY);
    return true;
}

bool AdjustBlockArc(EsShapeDefAccess& def, const EsAdjustValues& values, const tagDPOINT&)
{
    const double A = values.Deg(1, -180);
    const double b = AtX(values, 2, def.W(), 180, {0, 0.5}); // inner radius

    // The opening faces up for A from -90 to 90 and down otherwise. A = 0 gives c = 90 and d =
    // 180, the lower half; A = -180 gives c = -90 and d = 180, the upper half.
    const bool upright = A >= -90 && A <= 90;
    double c = 90 + A;
    if (c > 180)
        c -= 360;
    double d;
    if (upright)
        d = c < 0 ? -(2 * c + 360) : 360 - 2 * c;
    else
        d = -2 * c;

    def.P(1, 2) = {10 * c, 10 * d};
    const double e = std::sin(Radians(c)), f = std::cos(Radians(c));
    const double g = std::sin(Radians(c + d)), h = std::cos(Radians(c + d));
    const double l = 360 * (1 - f);
    if (upright)
        def.SetTextInsets(0, l, 0, 0);
    else
        def.SetTextInsets(0, 0, 0, 720 - l);

    def.P(2, 0) = {360 + 360 * g, 360 - 360 * h};
    def.P(2, 1) = {360 + b * g, 360 - b * h};
    def.P(3, 0) = {360 - b, 360 - b};
    def.P(3, 1) = {360 + b, 360 + b};
    // The inner arc runs back from the outer one's end. The shape is symmetric about the vertical
    // axis, so c + d equals -c apart from full turns, and -c serves as the start.
    def.P(3, 2) = {-10 * c, -10 * d};
    def.P(4, 0) = {360 + b * e, 360 - b * f};
    def.P(4, 1) = {360 + 360 * e, 360 - 360 * f};
    return true;
}

bool AdjustNoSmoking(EsShapeDefAccess& def, const EsAdjustValues& values, const tagDPOINT&)
{
    const std::optional<double> f1 = values.FractionX(1, {0, 1.0 / 3});
    if (!f1)
        return true;
    const double W = def.W(), H = def.H();
    const double a = W * *f1; // ring thickness
    const double b = W - 2 * a;                          // inner diameter
    // The bar is as wide as the ring, so half its angle at the centre is asin(a / b). That needs a
    // <= b, and the range ends at 1/3, where both are W / 3.
    const double t = std::asin(a / b);
    const double p = Degrees(t);
    const double k1 = b / 2 * (1 - std::cos(kEsPi / 4 - t));
    const double k2 = b / 2 * (1 - std::cos(kEsPi / 4 + t));

    for (int n : {2, 4, 8, 10, 12}) {
        def.P(n, 0) = {a, a};
        def.P(n, 1) = {W - a, H - a};
    }
    def.P(2, 2) = {10 * (p - 45), 10 * (180 - 2 * p)};
    def.P(4, 2) = {10 * (135 + p), 10 * (180 - 2 * p)};
    def.P(10, 2) = {10 * (-45 - p), 20 * p};
    def.P(12, 2) = {10 * (135 - p), 20 * p};

    // Chord ends have to meet arc ends: with W = 720 and a = 120, k1 is about 33.2 and k2 118.1,
    // so this point, (566.8, 481.9), is the end of sub-shape 2's arc.
    def.P(3, 0) = {a + b - k1, a + b - k2};
    def.P(3, 1) = {a + k2, a + k1};
    def.P(5, 0) = {a + k1, a + k2};
    def.P(5, 1) = {a + b - k2, a + b - k1};
    def.P(11, 0) = {a + k2, a + k1};
    def.P(11, 1) = {a + b - k1, a + b - k2};
    def.P(13, 0) = {a + b - k2, a + b - k1};
    def.P(13, 1) = {a + k1, a + k2};

    def.P(7, 1).y = a;
    def.P(9, 0).y = a;
    return true;
}

bool AdjustSmileyFace(EsShapeDefAccess& def, const EsAdjustValues& values, const tagDPOINT&)
{
    // The range keeps the mouth's circle wide enough to reach its corners (390 / m below 1).
    const std::optional<double> f1 = values.FractionY(1, {15510.0 / 21600, 17520.0 / 21600});
    if (!f1)
        return true;
    const double c = def.H() * *f1; // height of the mouth's middle
    const double d = c - 550;
    double m, start;
    if (d > 0) {
        m = d / 2 + 152100 / (8 * d);
        def.P(4, 0).y = c - m;
        def.P(4, 1).y = c;
        start = 180;
    } else if (d < 0) {
        m = -(d / 2 + 152100 / (8 * d));
        def.P(4, 0).y = c;
        def.P(4, 1).y = c + m;
        start = 0;
    } else {
        // The formula above would divide by 0 here; a circle this large makes the mouth nearly
        // straight.
        m = 10000;
        def.P(4, 0).y = c;
        def.P(4, 1).y = c + 10000;
        start = 0;
    }
    def.P(4, 0).x = 360 - m / 2;
    def.P(4, 1).x = 360 + m / 2;
    // Half the angle that a chord 390 wide takes in a circle of diameter m. For c = 584, d is 34,
    // m about 576 and q about 42.6, so the arc starts at 137.4 and sweeps 85.2 degrees through the
    // bottom.
    const double q = Degrees(std::asin(390 / m));
    def.P(4, 2) = {10 * (start - q), 20 * q};
    return true;
}
