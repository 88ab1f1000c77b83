// Brackets and braces: straight sides and quarter arcs of radius r, each arc
// sub-shape the box of its circle (its angles stay as loaded). An arc of
// radius r reaches r (1 - 1 / sqrt 2) into its corner, which the text insets
// keep clear.
#include "plugins/excel/drawing/shapes/EsAdjusterSupport.h"

#include <algorithm>

using namespace esadjust;

namespace {

// The single bracket's three sub-shapes; insets on the open side are set by the caller.
double Bracket(EsShapeDefAccess& def, const EsAdjustValues& values)
{
    const double H = def.H();
    const double r = values.Fy(1, 0.08333333333333333, {0, 0.5}) * H;
    def.P(1, 1).y = 2 * r;
    def.P(2, 0).y = r;
    def.P(2, 1).y = H - r;
    def.P(3, 0).y = H - 2 * r;
    return r * (1 - 1 / kSqrt2);
}

// The single brace's six sub-shapes: top arc, upper side, the two middle
// arcs about the point at m, lower side, bottom arc.
double Brace(EsShapeDefAccess& def, const EsAdjustValues& values)
{
    const double H = def.H();
    const double r = values.Fy(1, 0.08333333333333333, {0, 0.25}) * H;
    const double m = values.Fy(2, 0.5, kEsWithin) * H; // height of the point
    def.I(1).y = r;
    def.P(1, 1).y = 2 * r;
    def.I(2).y = r;
    def.P(2, 0).y = r;
    def.P(2, 1).y = m - r;
    def.I(3).y = m - r;
    def.P(3, 0).y = m - 2 * r;
    def.P(3, 1).y = m;
    def.I(4).y = m + r;
    def.P(4, 0).y = m;
    def.P(4, 1).y = m + 2 * r;
    def.I(5).y = H - r;
    def.P(5, 0).y = m + r;
    def.P(5, 1).y = H - r;
    def.I(6).y = H - r;
    def.P(6, 0).y = H - 2 * r;
    return r * (1 - 1 / kSqrt2);
}

} // namespace

bool AdjustLeftBracket(EsShapeDefAccess& def, const EsAdjustValues& values, const tagDPOINT&)
{
    const double ends = Bracket(def, values);
    def.SetTextInsets(def.W() * (1 - 1 / kSqrt2), ends, 0, ends);
    return true;
}

bool AdjustRightBracket(EsShapeDefAccess& def, const EsAdjustValues& values, const tagDPOINT&)
{
    const double ends = Bracket(def, values);
    def.SetTextInsets(0, ends, def.W() * (1 - 1 / kSqrt2), ends);
    return true;
}

bool AdjustLeftBrace(EsShapeDefAccess& def, const EsAdjustValues& values, const tagDPOINT&)
{
    const double ends = Brace(def, values);
    def.SetTextInsets(def.W() - def.W() / (2 * kSqrt2), ends, 0, ends);
    return true;
}

bool AdjustRightBrace(EsShapeDefAccess& def, const EsAdjustValues& values, const tagDPOINT&)
{
    const double ends = Brace(def, values);
    def.SetTextInsets(0, ends, def.W() - def.W() / (2 * kSqrt2), ends);
    return true;
}

bool AdjustBracketPair(EsShapeDefAccess& def, const EsAdjustValues& values, const tagDPOINT& size)
{
    UseFrameSize(def, size);
    const double W = def.W(), H = def.H();
    const double r = values.Fx(1, 0.16666666666666666, {0, 0.5}) * std::min(W, H);
    const double inset = r * (1 - 1 / kSqrt2);
    def.SetTextInsets(inset, inset, inset, inset);
    for (int n = 1; n <= 6; ++n)
        def.I(n) = {W / 2, H / 2};
    def.P(1, 1) = {2 * r, 2 * r};
    def.P(2, 0).y = r;
    def.P(2, 1).y = H - r;
    def.P(3, 0).y = H - 2 * r;
    def.P(3, 1) = {2 * r, H};
    def.P(4, 0).x = W - 2 * r;
    def.P(4, 1) = {W, 2 * r};
    def.P(5, 0) = {W, r};
    def.P(5, 1) = {W, H - r};
    def.P(6, 0) = {W - 2 * r, H - 2 * r};
    def.P(6, 1) = {W, H};
    def.P(7, 1) = {W, H};
    def.P(7, 2) = {2 * r, 2 * r}; // the fill's corner size
    return false;
}

bool AdjustBracePair(EsShapeDefAccess& def, const EsAdjustValues& values, const tagDPOINT& size)
{
    UseFrameSize(def, size);
    const double W = def.W(), H = def.H();
    const double r = values.Fy(1, 0.07142857142857142, {0, 0.25}) * std::min(W, H);
    const double inset = r * (1 - 1 / kSqrt2) + r;
    const double M = H / 2; // the braces' points
    def.SetTextInsets(inset, inset, inset, inset);

    // The left brace, its point on the left edge.
    def.I(1) = {2 * r, r};
    def.P(1, 0).x = r;
    def.P(1, 1) = {3 * r, 2 * r};
    def.I(2) = {2 * r, r};
    def.P(2, 0) = {r, r};
    def.P(2, 1) = {r, M - r};
    def.I(3) = {0, M - r};
    def.P(3, 0) = {-r, M - 2 * r};
    def.P(3, 1) = {r, M};
    def.I(4) = {0, M + r};
    def.P(4, 0) = {-r, M};
    def.P(4, 1) = {r, M + 2 * r};
    def.I(5) = {2 * r, H - r};
    def.P(5, 0) = {r, M + r};
    def.P(5, 1) = {r, H - r};
    def.I(6) = {2 * r, H - r};
    def.P(6, 0) = {r, H - 2 * r};
    def.P(6, 1) = {3 * r, H};

    // The right brace, in the same order.
    def.I(7) = {W - 2 * r, r};
    def.P(7, 0).x = W - 3 * r;
    def.P(7, 1) = {W - r, 2 * r};
    def.I(8) = {W - 2 * r, r};
    def.P(8, 0) = {W - r, r};
    def.P(8, 1) = {W - r, M - r};
    def.I(9) = {W, M - r};
    def.P(9, 0) = {W - r, M - 2 * r};
    def.P(9, 1) = {W + r, M};
    def.I(10) = {W, M + r};
    def.P(10, 0) = {W - r, M};
    def.P(10, 1) = {W + r, M + 2 * r};
    def.I(11) = {W - 2 * r, H - r};
    def.P(11, 0) = {W - r, M + r};
    def.P(11, 1) = {W - r, H - r};
    def.I(12) = {W - 2 * r, H - r};
    def.P(12, 0) = {W - 3 * r, H - 2 * r};
    def.P(12, 1) = {W - r, H};

    // The outline once more as one path for the fill: down the left brace,
    // back up the right one.
    def.P(13, 0).x = r;
    def.P(13, 1) = {3 * r, 2 * r};
    def.P(14, 0) = {r, r};
    def.P(14, 1) = {r, M - r};
    def.P(15, 0) = {-r, M - 2 * r};
    def.P(15, 1) = {r, M};
    def.P(16, 0) = {-r, M};
    def.P(16, 1) = {r, M + 2 * r};
    def.P(17, 0) = {r, M + r};
    def.P(17, 1) = {r, H - r};
    def.P(18, 0) = {r, H - 2 * r};
    def.P(18, 1) = {3 * r, H};
    def.P(19, 0) = {W - 3 * r, H - 2 * r};
    def.P(19, 1) = {W - r, H};
    def.P(20, 0) = {W - r, H - r};
    def.P(20, 1) = {W - r, M + r};
    def.P(21, 0) = {W - r, M};
    def.P(21, 1) = {W + r, M + 2 * r};
    def.P(22, 0) = {W - r, M - 2 * r};
    def.P(22, 1) = {W + r, M};
    def.P(23, 0) = {W - r, M - r};
    def.P(23, 1) = {W - r, r};
    def.P(24, 0).x = W - 3 * r;
    def.P(24, 1) = {W - r, 2 * r};
    return false;
}
