// The straight block arrows: a places where the head meets the shaft along
// the arrow, b the shaft's inset from the outer edges across it. Text may run
// into a head of length u as far as the head is as wide as the shaft:
// u - 2 b u / E for a shaft inset b across an extent E. The tips stay as
// loaded.
#include "plugins/excel/drawing/shapes/EsAdjusterSupport.h"

using namespace esadjust;

namespace {

constexpr double k577of769 = 0.7503250975292588;
constexpr double k192of769 = 0.24967490247074123;
constexpr double k95of382 = 0.2486910994764398;
constexpr double k48of239 = 0.200836820083682;
constexpr EsRange kHalf = {0, 0.5};

} // namespace

bool AdjustArrow(EsShapeDefAccess& def, const EsAdjustValues& values, const tagDPOINT&)
{
    const double W = def.W(), H = def.H();
    const double a = values.Fx(1, k577of769, kEsWithin) * W;
    const double b = values.Fy(2, k95of382, kHalf) * H;
    const double u = W - a;
    def.SetTextInsets(0, b, u - 2 * b * u / H, b);
    def.I(1).x = W - u / 2;
    def.P(1, 0).y = b;
    def.P(1, 1) = {a, b};
    def.P(1, 2).x = a;
    def.P(1, 4).x = a;
    def.P(1, 5) = {a, H - b};
    def.P(1, 6).y = H - b;
    def.P(1, 7).y = b;
    return true;
}

bool AdjustHomePlate(EsShapeDefAccess& def, const EsAdjustValues& values, const tagDPOINT&)
{
    const double W = def.W();
    const double a = values.Fx(1, 0.8497790868924889, kEsWithin) * W;
    def.SetTextInsets(0, 0, (W - a) / 2, 0);
    def.P(1, 1).x = a;
    def.P(1, 3).x = a;
    return true;
}

bool AdjustChevron(EsShapeDefAccess& def, const EsAdjustValues& values, const tagDPOINT&)
{
    const double W = def.W();
    const double a = values.Fx(1, k577of769, kEsWithin) * W;
    def.SetTextInsets(0, 0, (W - a) / 2, 0);
    def.P(1, 1).x = a;
    def.P(1, 3).x = a;
    def.P(1, 5).x = W - a;
    return true;
}

bool AdjustLeftArrow(EsShapeDefAccess& def, const EsAdjustValues& values, const tagDPOINT&)
{
    const double W = def.W(), H = def.H();
    const double a = values.Fx(1, k192of769, kEsWithin) * W;
    const double b = values.Fy(2, k95of382, kHalf) * H;
    def.SetTextInsets(a - 2 * a * b / H, b, 0, b);
    def.I(1).x = a / 2;
    def.P(1, 1).x = a;
    def.P(1, 2) = {a, b};
    def.P(1, 3).y = b;
    def.P(1, 4).y = H - b;
    def.P(1, 5) = {a, H - b};
    def.P(1, 6).x = a;
    return true;
}

bool AdjustDownArrow(EsShapeDefAccess& def, const EsAdjustValues& values, const tagDPOINT&)
{
    const double W = def.W(), H = def.H();
    const double a = values.Fy(1, k192of769, kEsWithin) * H;
    const double b = values.Fx(2, k95of382, kHalf) * W;
    const double u = H - a;
    def.SetTextInsets(b, 0, b, u - 2 * b * u / W);
    def.I(1).y = H - u / 2;
    def.P(1, 0).x = b;
    def.P(1, 1) = {b, a};
    def.P(1, 2).y = a;
    def.P(1, 4).y = a;
    def.P(1, 5) = {W - b, a};
    def.P(1, 6).x = W - b;
    def.P(1, 7).x = b;
    return true;
}

bool AdjustUpArrow(EsShapeDefAccess& def, const EsAdjustValues& values, const tagDPOINT&)
{
    const double W = def.W(), H = def.H();
    const double a = values.Fy(1, k192of769, kEsWithin) * H;
    const double b = values.Fx(2, k95of382, kHalf) * W;
    def.SetTextInsets(b, a - 2 * a * b / W, b, 0);
    def.I(1).y = a / 2;
    def.P(1, 1).y = a;
    def.P(1, 2) = {b, a};
    def.P(1, 3).x = b;
    def.P(1, 4).x = W - b;
    def.P(1, 5) = {W - b, a};
    def.P(1, 6).y = a;
    return true;
}

bool AdjustLeftRightArrow(EsShapeDefAccess& def, const EsAdjustValues& values, const tagDPOINT&)
{
    const double W = def.W(), H = def.H();
    const double a = values.Fx(1, k48of239, kHalf) * W;
    const double b = values.Fy(2, k95of382, kHalf) * H;
    const double side = a - 2 * a * b / H;
    def.SetTextInsets(side, b, side, b);
    def.I(1).x = a / 2;
    def.I(2).x = W - a / 2;
    def.P(1, 0) = {a, H - b};
    def.P(1, 1).x = a;
    def.P(1, 3).x = a;
    def.P(1, 4) = {a, b};
    def.P(2, 0) = {a, b};
    def.P(2, 1) = {W - a, b};
    def.P(2, 2).x = W - a;
    def.P(2, 4).x = W - a;
    def.P(2, 5) = {W - a, H - b};
    def.P(2, 6) = {a, H - b};
    return true;
}

bool AdjustUpDownArrow(EsShapeDefAccess& def, const EsAdjustValues& values, const tagDPOINT&)
{
    const double W = def.W(), H = def.H();
    const double b = values.Fx(1, k95of382, kHalf) * W;
    const double a = values.Fy(2, k48of239, kHalf) * H;
    const double end = a - 2 * a * b / W;
    def.SetTextInsets(b, end, b, end);
    def.I(1).y = a / 2;
    def.I(2).y = H - a / 2;
    def.P(1, 0) = {b, a};
    def.P(1, 1).y = a;
    def.P(1, 3).y = a;
    def.P(1, 4) = {W - b, a};
    def.P(2, 0) = {W - b, a};
    def.P(2, 1) = {W - b, H - a};
    def.P(2, 2).y = H - a;
    def.P(2, 4).y = H - a;
    def.P(2, 5) = {b, H - a};
    def.P(2, 6).x = b;
    return true;
}

bool AdjustQuadArrow(EsShapeDefAccess& def, const EsAdjustValues& values, const tagDPOINT&)
{
    const double W = def.W(), H = def.H();
    const double a = values.Fx(1, 0.29811715481171547, kHalf) * W; // heads' outer corners
    const double b = values.Fx(2, 0.399581589958159, kHalf) * W;   // shaft's edges
    const double c = values.Fy(3, k48of239, kHalf) * H;            // head length
    const double side = H / 2 > a ? c * (H / 2 - b) / (H / 2 - a) : 0;
    def.SetTextInsets(side, b, side, b);

    def.I(1).x = c / 2;
    def.P(1, 0) = {c, H - b};
    def.P(1, 1) = {c, H - a};
    def.P(1, 3) = {c, a};
    def.P(1, 4) = {c, b};
    def.P(2, 0) = {c, b};
    def.P(2, 1) = {b, b};
    def.P(2, 2) = {b, c};

    def.I(3).y = c / 2;
    def.P(3, 0) = {b, c};
    def.P(3, 1) = {a, c};
    def.P(3, 3) = {W - a, c};
    def.P(3, 4) = {W - b, c};
    def.P(4, 0) = {W - b, c};
    def.P(4, 1) = {W - b, b};
    def.P(4, 2) = {W - c, b};

    def.I(5).x = W - c / 2;
    def.P(5, 0) = {W - c, b};
    def.P(5, 1) = {W - c, a};
    def.P(5, 3) = {W - c, H - a};
    def.P(5, 4) = {W - c, H - b};
    def.P(6, 0) = {W - c, H - b};
    def.P(6, 1) = {W - b, H - b};
    def.P(6, 2) = {W - b, H - c};

    def.I(7).y = H - c / 2;
    def.P(7, 0) = {W - b, H - c};
    def.P(7, 1) = {W - a, H - c};
    def.P(7, 3) = {a, H - c};
    def.P(7, 4) = {b, H - c};
    def.P(8, 0) = {b, H - c};
    def.P(8, 1) = {b, H - b};
    def.P(8, 2) = {c, H - b};
    return true;
}

bool AdjustBentArrow(EsShapeDefAccess& def, const EsAdjustValues& values, const tagDPOINT&)
{
    const double W = def.W(), H = def.H();
    // The shaft's top stays above the head's middle (192) of the definition.
    const double a = values.Fx(1, 0.7009345794392523, {12427.0 / 21600, 1}) * W;
    const double b = values.Fy(2, 0.1348973607038123, {0, 6079.0 / 21600}) * H;
    const double e = 192 - b;
    const double g = 384 - 2 * b;
    def.SetTextInsets(370, b, Quotient(e * (W - a), b + e), H - b - 2 * e);
    def.I(1).x = e;
    def.P(1, 0).x = g;
    def.P(1, 1).x = g;
    def.P(2, 0).y = b;
    def.P(2, 1).y = 758 - b;
    def.I(3).x = (W + a) / 2;
    def.P(3, 0).y = b;
    def.P(3, 1) = {a, b};
    def.P(3, 2).x = a;
    def.P(3, 4).x = a;
    def.P(3, 5) = {a, 384 - b};
    def.P(3, 6).y = 384 - b;
    def.P(4, 0) = {g, 384 - b};
    def.P(4, 1) = {2 * b + 336, 384 + b};
    return true;
}

bool AdjustStripedRightArrow(EsShapeDefAccess& def, const EsAdjustValues& values, const tagDPOINT&)
{
    const double W = def.W(), H = def.H();
    const double a = values.Fx(1, k577of769, {3375.0 / 21600, 1}) * W;
    const double b = values.Fy(2, k95of382, kHalf) * H;
    const double u = W - a;
    def.SetTextInsets(128, b, u - 2 * b * u / H, b);
    def.P(1, 0).y = b;
    def.P(1, 1).y = H - b;
    def.P(2, 0).y = b;
    def.P(2, 1).y = H - b;
    def.P(3, 0).y = b;
    def.P(3, 1) = {a, b};
    def.P(3, 2).x = a;
    def.P(3, 4).x = a;
    def.P(3, 5) = {a, H - b};
    def.P(3, 6).y = H - b;
    def.P(3, 7).y = b;
    return true;
}

bool AdjustNotchedRightArrow(EsShapeDefAccess& def, const EsAdjustValues& values, const tagDPOINT&)
{
    const double W = def.W(), H = def.H();
    const double a = AtX(values, 1, W, 577, kEsWithin);
    const double b = AtY(values, 2, H, 95, kHalf);
    const double u = W - a;
    const double n = u - 2 * b * u / H; // depth of the notch
    def.SetTextInsets(n, b, n, b);
    def.P(1, 0).y = b;
    def.P(1, 1) = {a, b};
    def.P(1, 2).x = a;
    def.P(1, 4).x = a;
    def.P(1, 5) = {a, H - b};
    def.P(1, 6).y = H - b;
    def.P(1, 7).x = n;
    def.P(1, 8).y = b;
    return true;
}
