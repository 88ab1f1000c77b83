// The straight block arrows: a places where the head meets the shaft along
// the arrow, b the shaft's inset from the outer edges across it. Text may run
// into a head of length u as far as the head is as wide as the shaft:
// u - 2 b u / E for a shaft inset b across an extent E. The tips stay as
// loaded.
#include "plugins/excel/drawing/shapes/EsAdjusterSupport.h"

#include <utility>

using namespace esadjust;

namespace {

constexpr double k577of769 = 0.7503250975292588;
constexpr double k192of769 = 0.24967490247074123;
constexpr double k95of382 = 0.2486910994764398;
constexpr double k48of239 = 0.200836820083682;
constexpr EsRange kHalf = {0, 0.5};

// A straight arrow's points along x (right, left, left-right arrows) or, the
// axes swapped, along y (down, up, up-down arrows): lengths along the arrow
// from its start, widths across it from the edge its outline starts at. The
// up-down arrow's outline runs the other way across (mirrored).
class ArrowAxes {
public:
    ArrowAxes(const EsShapeDefAccess& def, bool alongY, bool mirrored = false)
        : mAlongY(alongY), mMirrored(mirrored), mLength(alongY ? def.H() : def.W()), mWidth(alongY ? def.W() : def.H())
    {
    }

    double Length() const { return mLength; }
    double Width() const { return mWidth; }
    // Adjust value n as a share of the length or of the width.
    double Along(const EsAdjustValues& values, int n, double absent, EsRange range) const
    {
        return (mAlongY ? values.Fy(n, absent, range) : values.Fx(n, absent, range)) * mLength;
    }
    double Across(const EsAdjustValues& values, int n, double absent, EsRange range) const
    {
        return (mAlongY ? values.Fx(n, absent, range) : values.Fy(n, absent, range)) * mWidth;
    }
    tagDPOINT At(double along, double across) const
    {
        const double c = Turned(across);
        return mAlongY ? tagDPOINT{c, along} : tagDPOINT{along, c};
    }
    void SetAlong(tagDPOINT& p, double along) const { (mAlongY ? p.y : p.x) = along; }
    void SetAcross(tagDPOINT& p, double across) const { (mAlongY ? p.x : p.y) = Turned(across); }
    // Insets at the arrow's start and end and on its two sides.
    void SetTextInsets(EsShapeDefAccess& def, double start, double side, double end, double otherSide) const
    {
        if (mMirrored)
            std::swap(side, otherSide);
        if (mAlongY)
            def.SetTextInsets(side, start, otherSide, end);
        else
            def.SetTextInsets(start, side, end, otherSide);
    }

private:
    double Turned(double across) const { return mMirrored ? mWidth - across : across; }

    bool mAlongY;
    bool mMirrored;
    double mLength;
    double mWidth;
};

// Where the shaft meets a head at its end: the shaft's edges b and
// width - b across, the head's base at a along. Point 3 is the tip.
void ShaftIntoHead(EsShapeDefAccess& def, const ArrowAxes& axes, int n, double a, double b, double width)
{
    axes.SetAcross(def.P(n, 0), b);
    def.P(n, 1) = axes.At(a, b);
    axes.SetAlong(def.P(n, 2), a);
    axes.SetAlong(def.P(n, 4), a);
    def.P(n, 5) = axes.At(a, width - b);
    axes.SetAcross(def.P(n, 6), width - b);
}

// The right arrow, or turned, the down arrow: the head from a to the end.
bool AdjustHeadAtTheEnd(EsShapeDefAccess& def, const EsAdjustValues& values, const ArrowAxes& axes, double absentA)
{
    const double L = axes.Length(), E = axes.Width();
    const double a = axes.Along(values, 1, absentA, kEsWithin);
    const double b = axes.Across(values, 2, k95of382, kHalf);
    const double u = L - a;
    axes.SetTextInsets(def, 0, b, u - 2 * b * u / E, b);
    axes.SetAlong(def.I(1), L - u / 2);
    ShaftIntoHead(def, axes, 1, a, b, E);
    axes.SetAcross(def.P(1, 7), b);
    return true;
}

// The left arrow, or turned, the up arrow: the head from the start to a.
bool AdjustHeadAtTheStart(EsShapeDefAccess& def, const EsAdjustValues& values, const ArrowAxes& axes)
{
    const double E = axes.Width();
    const double a = axes.Along(values, 1, k192of769, kEsWithin);
    const double b = axes.Across(values, 2, k95of382, kHalf);
    axes.SetTextInsets(def, a - 2 * a * b / E, b, 0, b);
    axes.SetAlong(def.I(1), a / 2);
    axes.SetAlong(def.P(1, 1), a);
    def.P(1, 2) = axes.At(a, b);
    axes.SetAcross(def.P(1, 3), b);
    axes.SetAcross(def.P(1, 4), E - b);
    def.P(1, 5) = axes.At(a, E - b);
    axes.SetAlong(def.P(1, 6), a);
    return true;
}

// The left-right arrow, or turned, the up-down arrow: heads of length a at
// both ends, values alongValue and acrossValue.
bool AdjustHeadsAtBothEnds(EsShapeDefAccess& def, const EsAdjustValues& values, const ArrowAxes& axes,
    int alongValue, int acrossValue)
{
    const double L = axes.Length(), E = axes.Width();
    const double a = axes.Along(values, alongValue, k48of239, kHalf);
    const double b = axes.Across(values, acrossValue, k95of382, kHalf);
    const double end = a - 2 * a * b / E;
    axes.SetTextInsets(def, end, b, end, b);
    axes.SetAlong(def.I(1), a / 2);
    axes.SetAlong(def.I(2), L - a / 2);
    def.P(1, 0) = axes.At(a, E - b);
    axes.SetAlong(def.P(1, 1), a);
    axes.SetAlong(def.P(1, 3), a);
    def.P(1, 4) = axes.At(a, b);
    def.P(2, 0) = axes.At(a, b);
    def.P(2, 1) = axes.At(L - a, b);
    axes.SetAlong(def.P(2, 2), L - a);
    axes.SetAlong(def.P(2, 4), L - a);
    def.P(2, 5) = axes.At(L - a, E - b);
    def.P(2, 6) = axes.At(a, E - b);
    return true;
}

} // namespace

bool AdjustArrow(EsShapeDefAccess& def, const EsAdjustValues& values, const tagDPOINT&)
{
    return AdjustHeadAtTheEnd(def, values, ArrowAxes(def, false), k577of769);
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
    return AdjustHeadAtTheStart(def, values, ArrowAxes(def, false));
}

bool AdjustDownArrow(EsShapeDefAccess& def, const EsAdjustValues& values, const tagDPOINT&)
{
    return AdjustHeadAtTheEnd(def, values, ArrowAxes(def, true), k192of769);
}

bool AdjustUpArrow(EsShapeDefAccess& def, const EsAdjustValues& values, const tagDPOINT&)
{
    return AdjustHeadAtTheStart(def, values, ArrowAxes(def, true));
}

bool AdjustLeftRightArrow(EsShapeDefAccess& def, const EsAdjustValues& values, const tagDPOINT&)
{
    return AdjustHeadsAtBothEnds(def, values, ArrowAxes(def, false), 1, 2);
}

bool AdjustUpDownArrow(EsShapeDefAccess& def, const EsAdjustValues& values, const tagDPOINT&)
{
    return AdjustHeadsAtBothEnds(def, values, ArrowAxes(def, true, true), 2, 1);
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
    ShaftIntoHead(def, ArrowAxes(def, false), 3, a, b, 384);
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
    ShaftIntoHead(def, ArrowAxes(def, false), 3, a, b, H);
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
    ShaftIntoHead(def, ArrowAxes(def, false), 1, a, b, H);
    def.P(1, 7).x = n;
    def.P(1, 8).y = b;
    return true;
}
