// Arrows whose shaft bends up: the bent-up, left-up and left-right-up
// arrows. a and b place the heads' base and shaft edges across x, c the
// heads' length along y; absent values rebuild the defaults.
#include "plugins/excel/drawing/shapes/EsAdjusterSupport.h"

using namespace esadjust;

// Works from the upward head: k is its overhang on either side of the shaft and f the width left
// between. The horizontal bar gets the same thickness by starting at n = H - f. Coordinates not
// assigned here keep their loaded values.
bool AdjustBentUpArrow(EsShapeDefAccess& def, const EsAdjustValues& values, const tagDPOINT&)
{
    const double W = def.W(), H = def.H();
    const double a = AtX(values, 1, W, 288, kEsWithin);
    const double b = AtX(values, 2, W, 576, kEsWithin);
    const double c = AtY(values, 3, H, 192, kEsWithin);
    const double k = W - b;
    // With W = 768, a = 288 and b = 576, k is 192 and f is 480 - 384 = 96, so the shaft runs from
    // a + k = 480 to b = 576.
    const double f = (W - a) - 2 * k;
    const double n = H - f;

    def.SetTextInsets(0, n, k, 0);
    def.I(1) = {n / 2, (def.P(1, 1).y + n) / 2};
    def.P(1, 0).x = b;
    def.P(1, 2).y = n;
    def.P(1, 3) = {a + k, n};

    def.I(2) = {(a + W) / 2, c / 2};
    def.P(2, 0) = {a + k, n};
    def.P(2, 1) = {a + k, c};
    def.P(2, 2) = {a, c};
    def.P(2, 3).x = (a + W) / 2;
    def.P(2, 4).y = c;
    def.P(2, 5) = {b, c};
    def.P(2, 6).x = b;
    return true;
}

bool AdjustLeftUpArrow(EsShapeDefAccess& def, const EsAdjustValues& values, const tagDPOINT&)
{
    const double W = def.W(), H = def.H();
    const double a = AtX(values, 1, W, 285, kEsWithin);
    const double b = AtX(values, 2, W, 574, kEsWithin);
    const double c = AtY(values, 3, H, 192, kEsWithin);
    const double k = W - b;
    const double f = (W - a) - 2 * k;
    const double n = H - f;

    // The left head narrows towards its tip, so text starts where the head is as high as the bar.
    // For c = 200, f = 100 and k = 150 that is 200 * 50 / 200 = 50.
    def.SetTextInsets(Quotient(c * (f / 2), f / 2 + k), n - k, k, k);
    def.I(1) = {(a + W) / 2, c / 2};
    def.P(1, 0) = {a + k, n - k};
    def.P(1, 1) = {a + k, c};
    def.P(1, 2) = {a, c};
    def.P(1, 3).x = (a + W) / 2;
    def.P(1, 4).y = c;
    def.P(1, 5) = {b, c};
    def.P(1, 6) = {b, H - k};

    def.I(2) = {c / 2, (H + a) / 2};
    def.P(2, 0) = {b, H - k};
    def.P(2, 1) = {c, H - k};
    def.P(2, 2).x = c;
    def.P(2, 3).y = (H + a) / 2;
    def.P(2, 4) = {c, n - 2 * k};
    def.P(2, 5) = {c, n - k};
    def.P(2, 6) = {a + k, n - k};
    return true;
}

bool AdjustLeftRightUpArrow(EsShapeDefAccess& def, const EsAdjustValues& values, const tagDPOINT&)
{
    const double W = def.W(), H = def.H();
    const double a = AtX(values, 1, W, 286, kEsWithin);
    const double b = AtX(values, 2, W, 382, kEsWithin);
    const double c = AtY(values, 3, H, 192, kEsWithin);
    // The vertical sizes are the horizontal ones times a factor that grows with a.
    const double p = 0.702038682697334 + (a * 2.216435048898455e-06 * a + 0.000407922363786601 * a);
    // p turns x sizes into y sizes; c is a y size, hence the division. At a = 286, p comes to
    // about 1 and w is close to c.
    const double w = c / p;
    const double h = (W - 2 * b) * p;
    const double g = (b - a) * p;
    const double y1 = H - g;
    const double y2 = H - h - g;
    // The bar lies between y2 and y1; the side heads reach g beyond it both ways, so ym halves
    // both.
    const double y3 = H - h - 2 * g;
    const double ym = (H - g) - h / 2;

    const double side = Quotient((h / 2) * w, h / 2 + g);
    def.SetTextInsets(side, (H - g) - h, side, g);
    def.I(1) = {w / 2, ym};
    def.P(1, 0) = {w, y1};
    def.P(1, 1).x = w;
    def.P(1, 2).y = ym;
    def.P(1, 3) = {w, y3};
    def.P(1, 4) = {w, y2};

    def.I(2).y = ym;
    def.P(2, 0) = {w, y2};
    def.P(2, 1) = {b, y2};
    def.P(2, 2) = {b, c};

    def.I(3).y = c / 2;
    def.P(3, 0) = {b, c};
    def.P(3, 1) = {a, c};
    def.P(3, 3) = {W - a, c};
    def.P(3, 4) = {W - b, c};

    // From here the right half mirrors the left: x becomes W - x and the points run in reverse,
    // each sub-shape starting where the previous one ended.
    def.I(4).y = ym;
    def.P(4, 0) = {W - b, c};
    def.P(4, 1) = {W - b, y2};
    def.P(4, 2) = {W - w, y2};

    def.I(5) = {W - w / 2, ym};
    def.P(5, 0) = {W - w, y2};
    def.P(5, 1) = {W - w, y3};
    def.P(5, 2).y = ym;
    def.P(5, 3).x = W - w;
    def.P(5, 4) = {W - w, y1};

    def.I(6).y = ym;
    def.P(6, 0) = {W - w, y1};
    def.P(6, 1) = {w, y1};
    return true;
}
