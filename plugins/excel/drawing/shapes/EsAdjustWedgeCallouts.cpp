// Callouts whose body (a rectangle, rounded rectangle or ellipse 720 x 480)
// points at the tip with a triangular wedge; where the tip lies around the
// body decides the side and place the wedge leaves from.
#include "plugins/excel/drawing/shapes/EsAdjusterSupport.h"

using namespace esadjust;

namespace {

// Per tip area, the rectangular body's outline from the wedge's second base
// point round to its first.
const tagDPOINT sRectCalloutBodyDefs[9][6] = {
    {{120, 480}, {0, 480}, {0, 0}, {720, 0}, {720, 480}, {300, 480}},
    {{300, 0}, {720, 0}, {720, 480}, {0, 480}, {0, 0}, {120, 0}},
    {{600, 0}, {720, 0}, {720, 480}, {0, 480}, {0, 0}, {420, 0}},
    {{720, 200}, {720, 480}, {0, 480}, {0, 0}, {720, 0}, {720, 80}},
    {{720, 400}, {720, 480}, {0, 480}, {0, 0}, {720, 0}, {720, 280}},
    {{420, 480}, {0, 480}, {0, 0}, {720, 0}, {720, 480}, {600, 480}},
    {{120, 480}, {0, 480}, {0, 0}, {720, 0}, {720, 480}, {300, 480}},
    {{0, 280}, {0, 0}, {720, 0}, {720, 480}, {0, 480}, {0, 400}},
    {{0, 80}, {0, 0}, {720, 0}, {720, 480}, {0, 480}, {0, 200}},
};

// Per tip area, the sub-shape (from 0) and point of the rounded body where
// the wedge's three points go.
const short sRRCalloutIndexes[9][2] = {
    {7, 1}, {3, 0}, {3, 1}, {5, 0}, {5, 1}, {7, 0}, {7, 1}, {1, 0}, {1, 1},
};

struct Wedge {
    short area;
    const tagDPOINT* entry; // six body points
    tagDPOINT tip;          // the wedge's middle point
    tagDPOINT inside;
};

tagDPOINT Tip(const EsAdjustValues& values, const EsShapeDefAccess& def)
{
    return {AtX(values, 1, def.W(), 44, kEsNear), AtY(values, 2, def.H(), 576, kEsNear)};
}

Wedge RectWedge(const tagDPOINT& tip)
{
    static const tagDPOINT body[4] = {{0, 0}, {720, 0}, {720, 480}, {0, 480}};
    Wedge wedge;
    wedge.area = GetCalloutTipArea(body, tip.x, tip.y);
    wedge.entry = sRectCalloutBodyDefs[wedge.area];
    wedge.tip = tip;
    if (wedge.area == 0) {
        wedge.inside = {360, 240};
        wedge.tip = {210, 480};
        return wedge;
    }
    // Between the base points, one unit into the body.
    wedge.inside = {(wedge.entry[5].x + wedge.entry[0].x) / 2, (wedge.entry[5].y + wedge.entry[0].y) / 2};
    switch (wedge.area) {
    case 1:
    case 2:
        wedge.inside.y += 1;
        break;
    case 3:
    case 4:
        wedge.inside.x -= 1;
        break;
    case 5:
    case 6:
        wedge.inside.y -= 1;
        break;
    default:
        wedge.inside.x += 1;
        break;
    }
    return wedge;
}

} // namespace

bool AdjustWedgeRectCallout(EsShapeDefAccess& def, const EsAdjustValues& values, const tagDPOINT&)
{
    const Wedge wedge = RectWedge(Tip(values, def));
    for (int k = 0; k < 6; ++k)
        def.P(1, k) = wedge.entry[k];
    def.P(2, 0) = wedge.entry[5];
    def.P(2, 1) = wedge.tip;
    def.P(2, 2) = wedge.entry[0];
    def.I(2) = wedge.inside;
    return true;
}

bool AdjustWedgeRRectCallout(EsShapeDefAccess& def, const EsAdjustValues& values, const tagDPOINT&)
{
    const Wedge wedge = RectWedge(Tip(values, def));
    const int shape = sRRCalloutIndexes[wedge.area][0] + 1;
    const int point = sRRCalloutIndexes[wedge.area][1];
    def.P(shape, point) = wedge.entry[5];
    def.P(shape, point + 1) = wedge.tip;
    def.P(shape, point + 2) = wedge.entry[0];
    def.I(shape) = wedge.inside;
    return true;
}

bool AdjustWedgeEllipseCallout(EsShapeDefAccess& def, const EsAdjustValues& values, const tagDPOINT&)
{
    const tagDPOINT tip = Tip(values, def);
    const tagDPOINT topLeft = {0, 0};
    if (PointIsInOval(tip.x, tip.y, &topLeft, 720, 480)) {
        // A plain ellipse.
        if (EsOneShape* ellipse = def.Shape(1)) {
            def.Truncate(1);
            ellipse->flags = kEsOval | kEsEndsClosed | kEsBeginsClosed | kEsFramed | kEsFilled;
            ellipse->count = 2;
        }
        return true;
    }
    double w;
    if (tip.y == 240)
        w = tip.x > 360 ? kEsPi / 2 : -kEsPi / 2;
    else {
        w = std::atan((tip.x - 360) / (240 - tip.y));
        if (tip.y > 240)
            w += kEsPi;
    }
    RealAngleToRectAngle(w, 720, 480);
    const double u = 11 * kEsPi / 180; // half the wedge's opening at the ellipse

    def.P(1, 2) = {10 * Degrees(w + u), 10 * (360 - (Degrees(w + u) - Degrees(w - u)))};
    def.I(2) = {360 * (1 + std::sin(w)), 240 * (1 - std::cos(w))};
    def.P(2, 0) = {360 * (1 + std::sin(w - u)), 240 * (1 - std::cos(w - u))};
    def.P(2, 1) = tip;
    def.P(2, 2) = {360 * (1 + std::sin(w + u)), 240 * (1 - std::cos(w + u))};
    return true;
}
