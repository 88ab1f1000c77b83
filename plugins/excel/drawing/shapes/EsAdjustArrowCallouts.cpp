// Text boxes with one, two or four block arrows growing out of them. Four
// values: a the box's edge facing the arrow and c where the head meets the
// shaft (along the arrow); b the head's outer corners and d the shaft's edges
// (across it, from the outer edge). Each arrow is an outline of seven points
// whose point 3, the tip, stays as loaded.
#include "plugins/excel/drawing/shapes/EsAdjusterSupport.h"

using namespace esadjust;

namespace {

// Distances across the arrow stop at the middle, so the edges of opposite sides cannot cross.
constexpr EsRange kHalf = {0, 0.5};

// Already scaled to the definition's units, no longer fractions. The arrow functions take a and c
// as distances from the edge the arrow points at, b and d as distances from the edges beside it.
struct Values {
    double a, b, c, d;
};

// a and c along x, b and d along y (left and right arrows), or the other way.
Values Read(const EsShapeDefAccess& def, const EsAdjustValues& values, bool alongX, const double (&absent)[4])
{
    const double W = def.W(), H = def.H();
    // The fallbacks come in the order a, b, c, d. With alongX, a and c scale with the width and b
    // and d with the height; for a vertical arrow the axes are swapped.
    if (alongX)
        return {values.Fx(1, absent[0], kEsWithin) * W, values.Fy(2, absent[1], kHalf) * H,
            values.Fx(3, absent[2], kEsWithin) * W, values.Fy(4, absent[3], kHalf) * H};
    return {values.Fy(1, absent[0], kEsWithin) * H, values.Fx(2, absent[1], kHalf) * W,
        values.Fy(3, absent[2], kEsWithin) * H, values.Fx(4, absent[3], kHalf) * W};
}

// The left arrow of sub-shape n, from the box edge at x = a.
void LeftArrow(EsShapeDefAccess& def, int n, const Values& v)
{
    // Goes from the shaft's lower edge at the box round the tip to its upper edge. All four arrow
    // functions run clockwise, so the sub-shapes joined to them have to continue that way.
    const double H = def.H();
    def.P(n, 0) = {v.a, H - v.d};
    def.P(n, 1) = {v.c, H - v.d};
    def.P(n, 2) = {v.c, H - v.b};
    def.P(n, 4) = {v.c, v.b};
    def.P(n, 5) = {v.c, v.d};
    def.P(n, 6) = {v.a, v.d};
}

void RightArrow(EsShapeDefAccess& def, int n, const Values& v)
{
    // The left arrow turned by 180 degrees: each (x, y) becomes (W - x, H - y).
    const double W = def.W(), H = def.H();
    def.P(n, 0) = {W - v.a, v.d};
    def.P(n, 1) = {W - v.c, v.d};
    def.P(n, 2) = {W - v.c, v.b};
    def.P(n, 4) = {W - v.c, H - v.b};
    def.P(n, 5) = {W - v.c, H - v.d};
    def.P(n, 6) = {W - v.a, H - v.d};
}

void TopArrow(EsShapeDefAccess& def, int n, const Values& v)
{
    const double W = def.W();
    def.P(n, 0) = {v.d, v.a};
    def.P(n, 1) = {v.d, v.c};
    def.P(n, 2) = {v.b, v.c};
    def.P(n, 4) = {W - v.b, v.c};
    def.P(n, 5) = {W - v.d, v.c};
    def.P(n, 6) = {W - v.d, v.a};
}

void BottomArrow(EsShapeDefAccess& def, int n, const Values& v)
{
    // The top arrow turned by 180 degrees, so it runs from right to left.
    const double W = def.W(), H = def.H();
    def.P(n, 0) = {W - v.d, H - v.a};
    def.P(n, 1) = {W - v.d, H - v.c};
    def.P(n, 2) = {W - v.b, H - v.c};
    def.P(n, 4) = {v.b, H - v.c};
    def.P(n, 5) = {v.d, H - v.c};
    def.P(n, 6) = {v.d, H - v.a};
}

} // namespace

bool AdjustLeftArrowCallout(EsShapeDefAccess& def, const EsAdjustValues& values, const tagDPOINT&)
{
    const double W = def.W(), H = def.H();
    // With W = H = 720 the absent values give a = 240, b = 180, c = 120 and d = 270: the box
    // starts at x = 240 and the shaft is 180 high.
    const Values v = Read(def, values, true, {0.3333333333333333, 0.25, 0.16666666666666666, 0.375});
    def.SetTextInsets(v.a, 0, 0, 0);
    def.I(1).x = v.c / 2;
    def.I(2).x = W - (W - v.a) / 2;
    LeftArrow(def, 1, v);
    // The box takes over at the arrow's last point, (a, d), and ends at its first, (a, H - d),
    // which closes the outline.
    def.P(2, 0) = {v.a, v.d};
    def.P(2, 1).x = v.a;
    def.P(2, 4).x = v.a;
    def.P(2, 5) = {v.a, H - v.d};
    return true;
}

bool AdjustRightArrowCallout(EsShapeDefAccess& def, const EsAdjustValues& values, const tagDPOINT&)
{
    const double W = def.W(), H = def.H();
    // A width of 720 gives a = 480 and c = 600, so the head is 120 long and the text keeps 240 off
    // the right edge.
    const Values v = Read(def, values, true, {0.6666666666666666, 0.25, 0.8333333333333334, 0.375});
    def.SetTextInsets(0, 0, W - v.a, 0);
    def.I(1).x = v.a / 2;
    def.I(2).x = W - (W - v.c) / 2;
    def.P(1, 0) = {v.a, H - v.d};
    def.P(1, 1).x = v.a;
    def.P(1, 4).x = v.a;
    def.P(1, 5) = {v.a, v.d};
    // Here a and c are x coordinates, not distances from the right edge.
    def.P(2, 0) = {v.a, v.d};
    def.P(2, 1) = {v.c, v.d};
    def.P(2, 2) = {v.c, v.b};
    def.P(2, 4) = {v.c, H - v.b};
    def.P(2, 5) = {v.c, H - v.d};
    def.P(2, 6) = {v.a, H - v.d};
    return true;
}

bool AdjustUpArrowCallout(EsShapeDefAccess& def, const EsAdjustValues& values, const tagDPOINT&)
{
    const double W = def.W(), H = def.H();
    const Values v = Read(def, values, false, {0.3333333333333333, 0.25, 0.16666666666666666, 0.375});
    def.SetTextInsets(0, v.a, 0, 0);
    def.I(1).y = v.c / 2;
    def.I(2).y = H - (H - v.a) / 2;
    TopArrow(def, 1, v);
    // Starts at the right side of the shaft, where TopArrow ends, and comes back to its left side.
    def.P(2, 0) = {W - v.d, v.a};
    def.P(2, 1).y = v.a;
    def.P(2, 4).y = v.a;
    def.P(2, 5) = {v.d, v.a};
    return true;
}

bool AdjustDownArrowCallout(EsShapeDefAccess& def, const EsAdjustValues& values, const tagDPOINT&)
{
    const double W = def.W(), H = def.H();
    const Values v = Read(def, values, false, {0.6666666666666666, 0.25, 0.8333333333333334, 0.375});
    // As in the right callout, a and c are coordinates here, counted from the top, so BottomArrow,
    // which measures from the bottom edge, does not fit.
    def.SetTextInsets(0, 0, 0, H - v.a);
    def.I(1).y = v.a / 2;
    def.I(2).y = H - (H - v.c) / 2;
    def.P(1, 0) = {v.d, v.a};
    def.P(1, 1).y = v.a;
    def.P(1, 4).y = v.a;
    def.P(1, 5) = {W - v.d, v.a};
    def.P(2, 0) = {W - v.d, v.a};
    def.P(2, 1) = {W - v.d, v.c};
    def.P(2, 2) = {W - v.b, v.c};
    def.P(2, 4) = {v.b, v.c};
    def.P(2, 5) = {v.d, v.c};
    def.P(2, 6) = {v.d, v.a};
    return true;
}

bool AdjustLeftRightArrowCallout(EsShapeDefAccess& def, const EsAdjustValues& values, const tagDPOINT&)
{
    const double W = def.W(), H = def.H();
    const Values v = Read(def, values, true, {0.2510460251046025, 0.25, 0.12552301255230125, 0.375});
    def.SetTextInsets(v.a, 0, v.a, 0);
    def.I(1).x = v.c / 2;
    def.I(3).x = W - v.c / 2;
    LeftArrow(def, 1, v);
    // Sub-shape 2 is the box's top edge and 4 its bottom edge. Each begins where the arrow before
    // it ended, and 4 leads back to the left arrow's first point.
    def.P(2, 0) = {v.a, v.d};
    def.P(2, 1).x = v.a;
    def.P(2, 2).x = W - v.a;
    def.P(2, 3) = {W - v.a, v.d};
    RightArrow(def, 3, v);
    def.P(4, 0) = {W - v.a, H - v.d};
    def.P(4, 1).x = W - v.a;
    def.P(4, 2).x = v.a;
    def.P(4, 3) = {v.a, H - v.d};
    return true;
}

bool AdjustUpDownArrowCallout(EsShapeDefAccess& def, const EsAdjustValues& values, const tagDPOINT&)
{
    const double W = def.W(), H = def.H();
    const Values v = Read(def, values, false, {0.2510460251046025, 0.25, 0.12552301255230125, 0.375});
    def.SetTextInsets(0, v.a, 0, v.a);
    def.I(1).y = v.c / 2;
    def.I(3).y = H - v.c / 2;
    TopArrow(def, 1, v);
    // Here sub-shape 2 is the box's right side and 4 its left side.
    def.P(2, 0) = {W - v.d, v.a};
    def.P(2, 1).y = v.a;
    def.P(2, 2).y = H - v.a;
    def.P(2, 3) = {W - v.d, H - v.a};
    BottomArrow(def, 3, v);
    def.P(4, 0) = {v.d, H - v.a};
    def.P(4, 1).y = H - v.a;
    def.P(4, 2).y = v.a;
    def.P(4, 3) = {v.d, v.a};
    return true;
}

bool AdjustQuadArrowCallout(EsShapeDefAccess& def, const EsAdjustValues& values, const tagDPOINT&)
{
    const double W = def.W(), H = def.H();
    // a and c are measured along x, b and d along y, and each is used on both axes.
    const Values v = {values.Fx(1, 0.2510460251046025, kHalf) * W, values.Fy(2, 0.37656903765690375, kHalf) * H,
        values.Fx(3, 0.12552301255230125, kHalf) * W, values.Fy(4, 0.4393305439330544, kHalf) * H};
    def.SetTextInsets(v.a, v.a, v.a, v.a);
    def.I(1).x = v.c / 2;
    def.I(3).y = v.c / 2;
    def.I(5).x = W - v.c / 2;
    def.I(7).y = H - v.c / 2;
    LeftArrow(def, 1, v);
    // Each even sub-shape is one corner of the box between two arrows: this one goes from the left
    // arrow's end (a, d) over (a, a) to the top arrow's start (d, a).
    def.P(2, 0) = {v.a, v.d};
    def.P(2, 1) = {v.a, v.a};
    def.P(2, 2) = {v.d, v.a};
    TopArrow(def, 3, v);
    def.P(4, 0) = {W - v.d, v.a};
    def.P(4, 1) = {W - v.a, v.a};
    def.P(4, 2) = {W - v.a, v.d};
    RightArrow(def, 5, v);
    def.P(6, 0) = {W - v.a, H - v.d};
    def.P(6, 1) = {W - v.a, H - v.a};
    def.P(6, 2) = {W - v.d, H - v.a};
    BottomArrow(def, 7, v);
    // The last corner ends at (a, H - d), the left arrow's first point, and so closes the ring.
    def.P(8, 0) = {v.d, H - v.a};
    def.P(8, 1) = {v.a, H - v.a};
    def.P(8, 2) = {v.a, H - v.d};
    return true;
}
