// Callouts joined to the point they annotate: a line of one, two or three
// segments (the second sub-shape; a third, when there is one, is the accent
// bar that follows the line's last x), or three bubbles shrinking from a
// cloud towards the tip. The line may reach outside the definition's box.
#include "plugins/excel/drawing/shapes/EsAdjusterSupport.h"

using namespace esadjust;

namespace {

// (W fx(aj), H fy(ak)), each coordinate whose value is absent taking its default.
tagDPOINT Pt(const EsShapeDefAccess& def, const EsAdjustValues& values, int j, int k, double dx, double dy)
{
    return {AtX(values, j, def.W(), dx, kEsNear), AtY(values, k, def.H(), dy, kEsNear)};
}

void MoveAccentBar(EsShapeDefAccess& def, double x)
{
    if (def.Count() > 2)
        def.P(3, 0).x = def.P(3, 1).x = x;
}

} // namespace

bool AdjustCallout90(EsShapeDefAccess& def, const EsAdjustValues& values, const tagDPOINT&)
{
    def.P(2, 0) = Pt(def, values, 1, 2, -60, 765);
    def.P(2, 1) = Pt(def, values, 3, 4, -60, 90);
    return true;
}

bool AdjustCallout1(EsShapeDefAccess& def, const EsAdjustValues& values, const tagDPOINT&)
{
    def.P(2, 0) = Pt(def, values, 1, 2, -276, 540);
    def.P(2, 1) = Pt(def, values, 3, 4, -60, 90);
    MoveAccentBar(def, def.P(2, 1).x);
    return true;
}

bool AdjustCallout2(EsShapeDefAccess& def, const EsAdjustValues& values, const tagDPOINT&)
{
    def.P(2, 0) = Pt(def, values, 1, 2, -336, 540);
    def.P(2, 1) = Pt(def, values, 3, 4, -120, 90);
    def.P(2, 2) = Pt(def, values, 5, 6, -60, 90);
    def.I(2) = {(def.P(2, 0).x + def.P(2, 2).x) / 2, (def.P(2, 0).y + def.P(2, 2).y) / 2};
    MoveAccentBar(def, def.P(2, 2).x);
    return true;
}

bool AdjustCallout3(EsShapeDefAccess& def, const EsAdjustValues& values, const tagDPOINT&)
{
    def.P(2, 0) = Pt(def, values, 1, 2, 780, 540);
    def.P(2, 1) = Pt(def, values, 3, 4, 840, 480);
    def.P(2, 2) = Pt(def, values, 5, 6, 840, 90);
    def.P(2, 3) = Pt(def, values, 7, 8, 780, 90);
    def.I(2) = {(def.P(2, 0).x + def.P(2, 3).x) / 2, (def.P(2, 0).y + def.P(2, 3).y) / 2};
    MoveAccentBar(def, def.P(2, 3).x);
    return true;
}

bool AdjustCloudCallout(EsShapeDefAccess& def, const EsAdjustValues& values, const tagDPOINT&)
{
    const double c = AtX(values, 1, def.W(), 44, kEsNear);
    const double d = AtY(values, 2, def.H(), 576, kEsNear);
    tagDPOINT centre = {360, 240}, tip = {c, d};
    const double g = std::hypot(c - 360, d - 240); // centre to tip
    double slope;
    EsGeometryUtils::CalcLineACoeff(slope, &centre, &tip);

    double t;
    if (d != 240)
        t = std::atan((c - 360) / (240 - d));
    else
        t = c == 360 ? -kEsPi / 2 : kEsPi / 2;
    if (d > 240)
        t += kEsPi;
    RealAngleToRectAngle(t, 720, 480);
    const double u = std::hypot(360 * std::sin(t), 240 * std::cos(t)); // centre to the cloud's edge

    double e1, e2;
    const tagDPOINT topLeft = {0, 0};
    if (PointIsInOval(c, d, &topLeft, 720, 480)) {
        e1 = u - (u - g) / 3 + 10;
        e2 = u - 2 * (u - g) / 3 - 10;
    } else {
        e1 = u + (g - u) / 3 - 10;
        e2 = u + 2 * (g - u) / 3 + 10;
    }
    tagDPOINT b1 = centre, b2 = centre;
    EsGeometryUtils::CalcNewPointByDistance(b1, slope, e1, &tip, 1);
    EsGeometryUtils::CalcNewPointByDistance(b2, slope, e2, &tip, 1);

    def.I(23) = b1;
    def.P(23, 0) = {b1.x - 60, b1.y - 40};
    def.P(23, 1) = {b1.x + 60, b1.y + 40};
    def.I(24) = b2;
    def.P(24, 0) = {b2.x - 40, b2.y - 27};
    def.P(24, 1) = {b2.x + 40, b2.y + 27};
    def.I(25) = tip;
    def.P(25, 0) = {c - 20, d - 14};
    def.P(25, 1) = {c + 20, d + 14};
    return true;
}
