// Sun, moon and the seals (stars of 4 to 32 rays): one value each, about the
// centre (360, 360) of their definitions; absent, the definition stays as
// loaded.
#include "plugins/excel/drawing/shapes/EsAdjusterSupport.h"

using namespace esadjust;

bool AdjustSun(EsShapeDefAccess& def, const EsAdjustValues& values, const tagDPOINT&)
{
    const std::optional<double> f1 = values.FractionX(1, {2700.0 / 21600, 10125.0 / 21600});
    if (!f1)
        return true;
    const double W = def.W(), H = def.H();
    const double a = W * *f1;                         // distance of the disc from the edge
    const double b = W - 2 * a;                       // disc diameter
    const double c = 0.6926 * b / 2 + 90;             // straight rays' base from the centre
    const double e = c - 26;                          // diagonal rays' base from the centre
    const double g = (e - 64) * 2 / (1 + kSqrt2);     // base width of a ray
    const double h = g / 2 + 64;

    const double inset = a + b / 2 * (1 - 1 / kSqrt2);
    def.SetTextInsets(inset, inset, inset, inset);
    def.P(1, 0) = {a, a};
    def.P(1, 1) = {W - a, H - a};

    def.P(2, 1) = {360 - c, 360 - g / 2};
    def.P(2, 2) = {360 - c, 360 + g / 2};
    def.P(3, 1) = {360 - g / 2, 360 - c};
    def.P(3, 2) = {360 + g / 2, 360 - c};
    def.P(4, 1) = {360 + c, 360 - g / 2};
    def.P(4, 2) = {360 + c, 360 + g / 2};
    def.P(5, 1) = {360 - g / 2, 360 + c};
    def.P(5, 2) = {360 + g / 2, 360 + c};

    def.P(6, 1) = {360 - h, 360 - e};
    def.P(6, 2) = {360 - e, 360 - h};
    def.P(7, 1) = {360 + h, 360 - e};
    def.P(7, 2) = {360 + e, 360 - h};
    def.P(8, 1) = {360 + e, 360 + h};
    def.P(8, 2) = {360 + h, 360 + e};
    def.P(9, 1) = {360 - e, 360 + h};
    def.P(9, 2) = {360 - h, 360 + e};
    return true;
}

bool AdjustMoon(EsShapeDefAccess& def, const EsAdjustValues& values, const tagDPOINT&)
{
    // Up to 7/8 of the width: the inner edge stays left of the outer arc's ends.
    const std::optional<double> f1 = values.FractionX(1, {0, 0.875});
    if (!f1)
        return true;
    const double W = def.W(), H = def.H();
    const double a = W * *f1; // x of the crescent's inner edge
    const double d = W - a;

    double x1, x2;
    if (EsGeometryUtils::SolveSquareEquation(1, d, (d * d - W * W) / 2, x1, x2)) {
        const double r = x2 > 0 ? x2 : x1 > 0 ? x1 : -x2;
        def.SetTextInsets(W - r - d, H / 2 - r, d, H / 2 - r);
    }

    const double k = (360 - a) + 518400 / (4 * (360 - a)); // the inner arc's diameter
    const double q = Degrees(std::asin(720 / k));
    def.P(2, 0) = {a, 360 - k / 2 - 1};
    def.P(2, 1) = {a + k, 360 + k / 2 + 1};
    def.P(2, 2) = {10 * (-90 - q), 20 * q};
    return true;
}

namespace {

// The inner corners (odd points) of an n-ray star onto a circle about the
// centre; the outer corners stay.
bool AdjustSeal(EsShapeDefAccess& def, const EsAdjustValues& values, int n)
{
    const std::optional<double> f1 = values.FractionX(1, {0, 0.5});
    if (!f1)
        return true;
    const double W = def.W();
    const double r = W / 2 - W * *f1; // radius of the inner circle
    const double inset = W / 2 - r / kSqrt2;
    def.SetTextInsets(inset, inset, inset, inset);
    for (int k = 0; k < n; ++k) {
        const double t = (2 * k + 1) * kEsPi / n;
        def.P(1, 2 * k + 1) = {360 - r * std::cos(t), 360 - r * std::sin(t)};
    }
    return true;
}

} // namespace

bool AdjustSeal4(EsShapeDefAccess& def, const EsAdjustValues& values, const tagDPOINT&)
{
    return AdjustSeal(def, values, 4);
}

bool AdjustSeal8(EsShapeDefAccess& def, const EsAdjustValues& values, const tagDPOINT&)
{
    return AdjustSeal(def, values, 8);
}

bool AdjustSeal16(EsShapeDefAccess& def, const EsAdjustValues& values, const tagDPOINT&)
{
    return AdjustSeal(def, values, 16);
}

bool AdjustSeal24(EsShapeDefAccess& def, const EsAdjustValues& values, const tagDPOINT&)
{
    return AdjustSeal(def, values, 24);
}

bool AdjustSeal32(EsShapeDefAccess& def, const EsAdjustValues& values, const tagDPOINT&)
{
    return AdjustSeal(def, values, 32);
}
