// The basic shapes: rounded rectangle, triangle, parallelogram, trapezoid,
// hexagon, octagon, plus, cube, plaque, can, donut, folded corner and bevel.
// The "done" ones (false) work at the frame's size, so every coordinate of
// their definitions they leave alone is 0.
#include "plugins/excel/drawing/shapes/EsAdjusterSupport.h"

#include <algorithm>

using namespace esadjust;

// Leaves the definition as loaded; true, since nothing was brought to the frame's size.
bool AdjustNothing(EsShapeDefAccess&, const EsAdjustValues&, const tagDPOINT&)
{
    return true;
}

bool AdjustRoundRectangle(EsShapeDefAccess& def, const EsAdjustValues& values, const tagDPOINT& size)
{
    // Has to come before W and H are read, because the coordinates below are worked out at the
    // frame's size.
    UseFrameSize(def, size);
    const double W = def.W(), H = def.H();
    const double c = values.Fx(1, 0.16666666666666666, {0, 0.5}) * std::min(W, H); // corner radius
    // The corner circle crosses its diagonal this far in, so the text box touches the arc. A 200
    // by 100 frame gives c = 16.7 and an inset of 4.9.
    const double inset = c * (1 - 1 / kSqrt2);
    def.SetTextInsets(inset, inset, inset, inset);
    def.I(1) = {W / 2, H / 2};
    def.P(1, 1) = {W, H};
    // Full width and height of the corner oval, twice the radius.
    def.P(1, 2) = {2 * c, 2 * c};
    return false;
}

bool AdjustIsocelesTriangle(EsShapeDefAccess& def, const EsAdjustValues& values, const tagDPOINT& size)
{
    UseFrameSize(def, size);
    const double W = def.W(), H = def.H();
    const double c = values.Fx(1, 0.5, kEsWithin) * W; // x of the apex
    // At half height the sides stand at c / 2 and (W + c) / 2, so the text box's upper corners lie
    // on them.
    def.SetTextInsets(c / 2, H / 2, (W - c) / 2, H / 6);
    def.I(1) = {W / 2, 3 * H / 4};
    def.P(1, 0).y = H;
    def.P(1, 1).x = c;
    def.P(1, 2) = {W, H};
    def.P(1, 3).y = H;
    return false;
}

bool AdjustParallelogram(EsShapeDefAccess& def, const EsAdjustValues& values, const tagDPOINT& size)
{
    UseFrameSize(def, size);
    const double W = def.W(), H = def.H();
    const double a = values.Fx(1, 0.24686192468619247, kEsWithin) * W; // slant
    // The quotient is the x at which the frame's diagonal meets the slanted side; the other term
    // adds a margin that grows with the slant. For W = 200, a is 49.4 and m = 4.1 + 39.6 = 43.7.
    const double m = 80 * a / 956 + Quotient(a * W, W + a);
    const double tb = Quotient(m * H, W) + Quotient(60 * a * H, 720 * W);
    def.SetTextInsets(m, tb, m, tb);
    def.I(1) = {W / 2, H / 2};
    def.P(1, 0).x = a;
    def.P(1, 1).x = W;
    def.P(1, 2) = {W - a, H};
    def.P(1, 3).y = H;
    def.P(1, 4).x = a;
    return false;
}

bool AdjustTrapezoid(EsShapeDefAccess& def, const EsAdjustValues& values, const tagDPOINT& size)
{
    UseFrameSize(def, size);
    const double W = def.W(), H = def.H();
    const double a = values.Fx(1, 0.24686192468619247, {0, 0.5}) * W;
    const double m = 160 * a / 956 + Quotient(a * W, W + a);
    const double tb = Quotient(m * H, W) + Quotient(120 * a * H, 720 * W);
    def.SetTextInsets(m, tb, m, tb);
    def.I(1) = {W / 2, H / 2};
    def.P(1, 1).x = W;
    // The lower side is the short one; the range up to one half keeps its ends from crossing.
    def.P(1, 2) = {W - a, H};
    def.P(1, 3) = {a, H};
    return false;
}

bool AdjustHexagon(EsShapeDefAccess& def, const EsAdjustValues& values, const tagDPOINT&)
{
    const double W = def.W(), H = def.H();
    const double a = values.Fx(1, 0.25, {0, 0.5}) * W;
    // The slant covers only half the height here, hence 2 * a. With W = 720, a = 180 and m = 120;
    // d = 28 then makes lr about 129.4.
    const double m = Quotient(a * W, 2 * a + W);
    const double d = a < 216 ? 208 - a : a - 208; // tested against 216, not 208
    const double lr = m + 70 * d / 208;
    const double tb = Quotient(m * H, W) + 60 * d / 208;
    def.SetTextInsets(lr, tb, lr, tb);
    def.P(1, 1).x = a;
    def.P(1, 2).x = W - a;
    def.P(1, 4).x = W - a;
    def.P(1, 5).x = a;
    return true;
}

bool AdjustOctagon(EsShapeDefAccess& def, const EsAdjustValues& values, const tagDPOINT& size)
{
    UseFrameSize(def, size);
    const double W = def.W(), H = def.H();
    const double c = values.Fx(1, 0.29305555555555557, {0, 0.5}) * std::min(W, H); // corner cut
    // Half the cut in both directions is the middle of the cut edge, where the text box's corner
    // sits.
    def.SetTextInsets(c / 2, c / 2, c / 2, c / 2);
    def.I(1) = {W / 2, H / 2};
    def.P(1, 0).y = c;
    def.P(1, 1).x = c;
    def.P(1, 2).x = W - c;
    def.P(1, 3) = {W, c};
    def.P(1, 4) = {W, H - c};
    def.P(1, 5) = {W - c, H};
    def.P(1, 6) = {c, H};
    def.P(1, 7).y = H - c;
    def.P(1, 8).y = c;
    return false;
}

bool AdjustPlus(EsShapeDefAccess& def, const EsAdjustValues& values, const tagDPOINT& size)
{
    UseFrameSize(def, size);
    const double W = def.W(), H = def.H();
    const double c = values.Fx(1, 0.25, {0, 0.5}) * std::min(W, H);
    // The text box's corners are the four inner corners, so it fills the middle where the arms
    // cross.
    def.SetTextInsets(c, c, c, c);
    def.I(1) = {W / 2, H / 2};
    def.P(1, 0).y = c;
    def.P(1, 1) = {c, c};
    def.P(1, 2).x = c;
    def.P(1, 3).x = W - c;
    def.P(1, 4) = {W - c, c};
    def.P(1, 5) = {W, c};
    def.P(1, 6) = {W, H - c};
    def.P(1, 7) = {W - c, H - c};
    def.P(1, 8) = {W - c, H};
    def.P(1, 9) = {c, H};
    def.P(1, 10) = {c, H - c};
    def.P(1, 11).y = H - c;
    def.P(1, 12).y = c;
    return false;
}

bool AdjustCube(EsShapeDefAccess& def, const EsAdjustValues& values, const tagDPOINT& size)
{
    UseFrameSize(def, size);
    const double W = def.W(), H = def.H();
    const double d = values.Fy(1, 0.24686192468619247, kEsWithin) * std::min(W, H); // depth
    // Text stays on the front face, which leaves out d at the top and at the right.
    def.SetTextInsets(0, d, d, 0);
    def.I(1) = {W / 2, H / 2};
    def.P(1, 0).y = d;
    def.P(1, 1).x = d;
    def.P(1, 2).x = W;
    def.P(1, 3) = {W, H - d};
    def.P(1, 4) = {W - d, H};
    def.P(1, 5).y = H;
    def.P(1, 6).y = d;

    // The top face; sub-shape 3 is the right face, and 4 and 5 draw the inner edges that meet at
    // (W - d, d).
    def.P(2, 0).y = d;
    def.P(2, 1).x = d;
    def.P(2, 2).x = W;
    def.P(2, 3) = {W - d, d};
    def.P(2, 4).y = d;

    def.P(3, 0) = {W - d, d};
    def.P(3, 1).x = W;
    def.P(3, 2) = {W, H - d};
    def.P(3, 3) = {W - d, H};
    def.P(3, 4) = {W - d, d};

    def.I(4) = {(W - d) / 2, (d + H) / 2};
    def.P(4, 0) = {W - d, d};
    def.P(4, 1) = {W - d, H};

    def.I(5) = {W / 2, d / 2};
    def.P(5, 0).y = d;
    def.P(5, 1) = {W - d, d};
    def.P(5, 2).x = W;
    return false;
}

bool AdjustPlaque(EsShapeDefAccess& def, const EsAdjustValues& values, const tagDPOINT& size)
{
    UseFrameSize(def, size);
    const double W = def.W(), H = def.H();
    const double c = values.Fx(1, 0.16666666666666666, {0, 0.5}) * std::min(W, H);
    // Where the corner circle crosses its diagonal, so the text box touches the arcs: c = 16.7
    // gives 11.8.
    const double inset = c / kSqrt2;
    def.SetTextInsets(inset, inset, inset, inset);
    // Corner arcs (odd sub-shapes) are boxes of circles about the corners.
    def.P(1, 0) = {-c, -c};
    // The box reaches beyond the frame because the circle's centre is the frame's corner; cutting
    // it off there would move the arc.
    def.P(1, 1) = {c, c};
    def.I(2) = {W / 2, H / 2};
    def.P(2, 0).x = c;
    def.P(2, 1).x = W - c;
    def.I(3).x = W;
    def.P(3, 0) = {W - c, -c};
    def.P(3, 1) = {W + c, c};
    def.I(4) = {W / 2, H / 2};
    def.P(4, 0) = {W, c};
    def.P(4, 1) = {W, H - c};
    def.I(5) = {W, H};
    def.P(5, 0) = {W - c, H - c};
    def.P(5, 1) = {W + c, H + c};
    def.I(6) = {W / 2, H / 2};
    def.P(6, 0) = {W - c, H};
    def.P(6, 1) = {c, H};
    def.I(7).y = H;
    def.P(7, 0) = {-c, H - c};
    def.P(7, 1) = {c, H + c};
    def.I(8) = {W / 2, H / 2};
    def.P(8, 0).y = H - c;
    def.P(8, 1).y = c;
    return false;
}

bool AdjustCan(EsShapeDefAccess& def, const EsAdjustValues& values, const tagDPOINT&)
{
    const double H = def.H();
    const double e = values.Fy(1, 0.24686192468619247, {0, 0.5}) * H; // height of the top ellipse
    def.SetTextInsets(0, e, 0, e / 2);
    // The sides begin and end half an ellipse's height in, where the ellipse is widest, so they
    // join it without a step.
    def.P(1, 0).y = e / 2;
    def.P(1, 1).y = H - e / 2;
    def.P(2, 0).y = H - e;
    def.P(3, 0).y = H - e / 2;
    def.P(3, 1).y = e / 2;
    def.P(4, 1).y = e;
    def.P(5, 1).y = e;
    def.P(6, 1).y = e;
    return true;
}

bool AdjustDonut(EsShapeDefAccess& def, const EsAdjustValues& values, const tagDPOINT&)
{
    const double W = def.W(), H = def.H();
    const double c = values.Fx(1, 0.25, {0, 0.5}) * W; // ring thickness, on both axes
    // Sub-shapes 2 and 5 share the hole's box and have to change together; the y of c set in 4 and
    // 6 is the hole's top.
    def.P(2, 0) = {c, c};
    def.P(2, 1) = {W - c, H - c};
    def.P(4, 1).y = c;
    def.P(5, 0) = {c, c};
    def.P(5, 1) = {W - c, H - c};
    def.P(6, 0).y = c;
    return true;
}

bool AdjustFoldedCorner(EsShapeDefAccess& def, const EsAdjustValues& values, const tagDPOINT&)
{
    const double W = def.W(), H = def.H();
    const double c = values.Fx(1, 0.875, {0.5, 1}) * W; // start of the fold, on both axes
    // Extent of the fold along each axis. With W = H = 720, c is 630 and u and v are 90, so g =
    // 654, h = 633 and j = 646.2.
    const double u = W - c, v = H - c;
    const double g = W - 22 * u / 30;
    const double h = H - 29 * v / 30;
    const double k = W - g;
    const double j = H - 0.82 * v;
    def.SetTextInsets(0, 0, 0, 294 * u / 360);
    def.P(1, 2).y = c;
    def.P(1, 3).x = c;
    def.I(2) = {(W + c) / 2, (H + c) / 2};
    def.P(2, 0).x = c;
    def.P(2, 1) = {g, h};
    def.I(3) = {(g + W) / 2, (h + c) / 2};
    // Has to equal the end of sub-shape 2, or the fold's outline would break.
    def.P(3, 0) = {g, h};
    def.P(3, 1) = {W - 0.8333333333333334 * k, j};
    def.P(3, 2) = {W - k / 2, j};
    def.P(3, 3).y = c;
    return true;
}

// Places sub-shapes 1 to 10 at the frame's size and returns the bevel width, so a caller can fit
// more inside the bevel. The caller itself has to return false.
double esadjust::BevelFrame(EsShapeDefAccess& def, const EsAdjustValues& values, const tagDPOINT& size, double absent,
    EsRange range)
{
    UseFrameSize(def, size);
    const double W = def.W(), H = def.H();
    const double c = values.Fx(1, absent, range) * std::min(W, H); // bevel width
    def.SetTextInsets(c, c, c, c);
    // The left, top, right and bottom faces.
    def.P(1, 1) = {c, c};
    def.P(1, 2) = {c, H - c};
    def.P(1, 3).y = H;
    def.P(2, 1) = {c, c};
    def.P(2, 2) = {W - c, c};
    def.P(2, 3).x = W;
    def.P(3, 0).x = W;
    def.P(3, 1) = {W - c, c};
    def.P(3, 2) = {W - c, H - c};
    def.P(3, 3) = {W, H};
    def.P(3, 4).x = W;
    def.P(4, 0).y = H;
    def.P(4, 1) = {c, H - c};
    def.P(4, 2) = {W - c, H - c};
    def.P(4, 3) = {W, H};
    def.P(4, 4).y = H;
    // The corner lines.
    def.I(5).x = W / 2;
    // Runs to the corner (0, 0), which needs no assignment because untouched coordinates are 0.
    def.P(5, 0) = {c, c};
    def.I(6).x = W / 2;
    def.P(6, 0) = {W - c, c};
    def.P(6, 1).x = W;
    def.I(7) = {W / 2, H};
    def.P(7, 0) = {W - c, H - c};
    def.P(7, 1) = {W, H};
    def.I(8) = {W / 2, H};
    def.P(8, 0) = {c, H - c};
    def.P(8, 1).y = H;
    // The outer and the inner box.
    def.I(9) = {W / 2, H / 2};
    def.P(9, 1) = {W, H};
    def.I(10) = {W / 2, H / 2};
    // Joins the inner edges of the four faces; it loses its width or height when c is half the
    // shorter side.
    def.P(10, 0) = {c, c};
    def.P(10, 1) = {W - c, H - c};
    return c;
}

bool AdjustBevel(EsShapeDefAccess& def, const EsAdjustValues& values, const tagDPOINT& size)
{
    // Nothing is placed inside the bevel, so the returned width is not needed.
    BevelFrame(def, values, size, 0.1218026796589525, {0, 0.5});
    return false;
}
