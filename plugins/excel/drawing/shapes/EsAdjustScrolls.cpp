// Scrolls and action buttons, which work at the frame's size ("done"), and
// the two adjustable connectors.
#include "plugins/excel/drawing/shapes/EsAdjusterSupport.h"

#include <algorithm>

using namespace esadjust;

// Sub-shapes 1 to 9 follow the outline, and the rest draw the curls at the top left and bottom
// left. Returns false because the points are already at the frame's size; the connectors below
// stay in the definition's units and return true.
bool AdjustVerticalScroll(EsShapeDefAccess& def, const EsAdjustValues& values, const tagDPOINT& size)
{
    // Has to come first: W and H are read from the definition afterwards and must be those of the
    // frame.
    UseFrameSize(def, size);
    const double W = def.W(), H = def.H();
    const double absent = W > H ? 0.1259259259259259 : 0.11333333333333333;
    // Taken from the shorter side, so the curls stay round when the frame is stretched. A frame of
    // 400 by 270 without a value gives c = 34, h = 17 and q = 8.5. The limit of a quarter keeps
    // 2c, where the upper curl ends, at or left of W - 2c, where the lower right corner's box
    // begins.
    const double c = values.Fy(1, absent, {0, 0.25}) * std::min(W, H); // size of the curls
    const double h = c / 2, q = c / 4;

    def.SetTextInsets(c, c, c, c / 2);
    def.I(1) = {c / 2, H - c / 2};
    for (int n : {2, 3, 7, 8, 9})
        def.I(n) = {W / 2, H / 2};
    for (int n : {4, 5, 6})
        def.I(n) = {W / 2, c / 2};
    def.I(18) = {3 * c / 2, c / 2};
    for (int n : {19, 20, 21})
        def.I(n) = {3 * c / 2, 3 * c / 4};
    def.I(22) = {c / 2, H - 3 * c / 4};
    def.I(23) = {c / 2, H - c / 2};
    def.I(24) = def.I(25) = {3 * c / 4, H - 3 * c / 4};

    def.P(1, 0).y = H - c;
    def.P(1, 1) = {c, H};
    def.P(2, 0) = {c, H - h};
    def.P(2, 1) = {c, h};
    def.P(3, 0).x = c;
    def.P(3, 1) = {2 * c, c};
    def.P(4, 0).x = 3 * c / 2;
    def.P(4, 1).x = W - h;
    def.P(5, 0).x = W - c;
    def.P(5, 1) = {W, c};
    def.P(6, 0) = {W - h, c};
    def.P(6, 1) = {W - c, c};
    def.P(7, 0) = {W - c, c};
    def.P(7, 1) = {W - c, H - h};
    def.P(8, 0) = {W - 2 * c, H - c};
    def.P(8, 1) = {W - c, H};
    def.P(9, 0) = {W - c - h, H};
    def.P(9, 1) = {h, H};
    def.P(10, 0) = {3 * c / 2, h};
    def.P(10, 1) = {2 * c, h};
    def.P(11, 0).x = c;
    def.P(11, 1) = {2 * c, c};
    // The inner turn of the curl is a box of half the size, c / 2 by c / 2, centred below the
    // curl's middle at x = 3c / 2.
    def.P(12, 0) = {5 * c / 4, h};
    def.P(12, 1) = {7 * c / 4, c};
    def.P(13, 0).y = H - c;
    def.P(13, 1) = {c, H};
    def.P(14, 0) = {q, H - c};
    def.P(14, 1) = {3 * c / 4, H - h};
    def.P(15, 0) = {h, H - h};
    def.P(15, 1) = {c, H - h};
    def.P(16, 0) = {c, H - h};
    def.P(16, 1) = {c, H - c};
    def.P(17, 0) = {c, H - c};
    def.P(17, 1) = {h, H - c};
    def.P(18, 0).x = c;
    def.P(18, 1) = {2 * c, c};
    def.P(19, 0) = {2 * c, h};
    def.P(19, 1) = {3 * c / 2, h};
    def.P(20, 0) = {5 * c / 4, h};
    def.P(20, 1) = {7 * c / 4, c};
    def.P(21, 0) = {3 * c / 2, c};
    def.P(21, 1) = {W - c, c};
    def.P(22, 0) = {q, H - c};
    def.P(22, 1) = {3 * c / 4, H - h};
    def.P(23, 0).y = H - c;
    def.P(23, 1) = {c, H};
    def.P(24, 0) = {h, H - h};
    def.P(24, 1) = {c, H - h};
    def.P(25, 0) = {h, H - c};
    def.P(25, 1) = {c, H - c};
    return false;
}

// This is AdjustVerticalScroll with x and y exchanged: the curls sit at the top left and top
// right, and the value is read along x. Sub-shapes 10 to 25 correspond number by number, so a
// change to one method belongs in the other; the outline, 1 to 9, is numbered differently.
bool AdjustHorizontalScroll(EsShapeDefAccess& def, const EsAdjustValues& values, const tagDPOINT& size)
{
    UseFrameSize(def, size);
    const double W = def.W(), H = def.H();
    const double absent = W > H ? 0.11333333333333333 : 0.1259259259259259;
    const double c = values.Fx(1, absent, {0, 0.25}) * std::min(W, H);
    const double h = c / 2, q = c / 4;

    def.SetTextInsets(c, c, c / 2, c);
    for (int n : {1, 2, 3, 7, 8})
        def.I(n) = {W / 2, H / 2};
    for (int n : {4, 5, 6})
        def.I(n) = {h, H / 2};
    def.I(9) = {W - h, h};
    def.I(18) = {h, 3 * c / 2};
    for (int n : {19, 20, 21})
        def.I(n) = {3 * c / 4, 3 * c / 2};
    def.I(22) = {W - 3 * c / 4, h};
    def.I(23) = {W - h, h};
    def.I(24) = def.I(25) = {W - 3 * c / 4, 3 * c / 4};

    def.P(1, 0) = {W, h};
    def.P(1, 1) = {W, H - c - h};
    def.P(2, 0) = {W - c, H - 2 * c};
    def.P(2, 1) = {W, H - c};
    def.P(3, 0) = {W - h, H - c};
    def.P(3, 1) = {c, H - c};
    def.P(4, 0) = {c, H - c};
    def.P(4, 1) = {c, H - h};
    def.P(5, 0).y = H - c;
    def.P(5, 1) = {c, H};
    def.P(6, 0).y = H - h;
    def.P(6, 1).y = 3 * c / 2;
    def.P(7, 0).y = c;
    def.P(7, 1) = {c, 2 * c};
    def.P(8, 0) = {h, c};
    def.P(8, 1) = {W - h, c};
    def.P(9, 0).x = W - c;
    def.P(9, 1) = {W, c};
    def.P(10, 0) = {h, 3 * c / 2};
    def.P(10, 1) = {h, 2 * c};
    def.P(11, 0).y = c;
    def.P(11, 1) = {c, 2 * c};
    def.P(12, 0) = {h, 5 * c / 4};
    def.P(12, 1) = {c, 7 * c / 4};
    def.P(13, 0).x = W - c;
    def.P(13, 1) = {W, c};
    def.P(14, 0) = {W - c, q};
    def.P(14, 1) = {W - h, 3 * c / 4};
    def.P(15, 0) = {W - h, h};
    def.P(15, 1) = {W - h, c};
    def.P(16, 0) = {W - h, c};
    def.P(16, 1) = {W - c, c};
    def.P(17, 0) = {W - c, c};
    def.P(17, 1) = {W - c, h};
    def.P(18, 0).y = c;
    def.P(18, 1) = {c, 2 * c};
    def.P(19, 0) = {h, 2 * c};
    def.P(19, 1) = {h, 3 * c / 2};
    def.P(20, 0) = {h, 5 * c / 4};
    def.P(20, 1) = {c, 7 * c / 4};
    def.P(21, 0) = {c, 3 * c / 2};
    def.P(21, 1) = {c, H - c};
    def.P(22, 0) = {W - c, q};
    def.P(22, 1) = {W - h, 3 * c / 4};
    def.P(23, 0).x = W - c;
    def.P(23, 1) = {W, c};
    def.P(24, 0) = {W - h, h};
    def.P(24, 1) = {W - h, c};
    def.P(25, 0) = {W - c, h};
    def.P(25, 1) = {W - c, c};
    return false;
}

bool AdjustActionButtonBlank(EsShapeDefAccess& def, const EsAdjustValues& values, const tagDPOINT& size)
{
    // The frame is the whole shape here, so the bevel width that BevelFrame returns is not needed.
    BevelFrame(def, values, size, 0.06333739342265529, {0, 0.25});
    return false;
}

bool AdjustActionButtonWithPicture(EsShapeDefAccess& def, const EsAdjustValues& values, const tagDPOINT& size)
{
    // Runs before W and H are read and supplies the bevel width c, which the picture has to clear.
    const double c = BevelFrame(def, values, size, 0.06211936662606577, {0, 0.25});
    const double W = def.W(), H = def.H();
    // The picture was drawn in the square 153 to 668 of an 821-unit button.
    double D, ox, oy;
    // The picture gets a centred square, an eighth of the shorter side inside the bevel. W = 400,
    // H = 200 and c = 12 give D = 126, ox = 137 and oy = 37.
    if (W > H) {
        D = H - 2 * (c + H / 8);
        ox = (W - D) / 2;
        oy = c + H / 8;
    } else {
        D = W - 2 * (c + W / 8);
        ox = c + W / 8;
        oy = (H - D) / 2;
    }
    // 515 is 668 - 153, the side of the drawn square. One factor serves both axes, so the picture
    // keeps its proportions; in the example above 153 maps to 137 in x and 668 to 263.
    const double k = D / 515;
    auto fit = [&](tagDPOINT& p) {
        p.x = (p.x - 153) * k + ox;
        p.y = (p.y - 153) * k + oy;
    };
    // The picture starts at sub-shape 11; the ten before it are left as BevelFrame set them. Each
    // point is converted in place, so it must pass through fit just once.
    for (int n = 11; n <= def.Count(); ++n) {
        EsOneShape* shape = def.Shape(n);
        fit(def.I(n));
        // An arc's last point holds its angles.
        const int points = shape->Kind() == kEsArc && shape->count > 0 ? shape->count - 1 : shape->count;
        for (int i = 0; i < points; ++i)
            fit(def.P(n, i));
    }
    return false;
}

bool AdjustBentConnector3(EsShapeDefAccess& def, const EsAdjustValues& values, const tagDPOINT&)
{
    const double W = def.W(), H = def.H();
    // Read without a range: a value below 0 or above 1 is kept and puts the vertical leg outside
    // the box.
    const std::optional<double> given = values.FractionX(1);
    const double f = given.value_or(0.5);
    const double a = given ? W * f : 360;
    def.P(1, 1).x = a;
    def.P(1, 2).x = a;
    // Follows the leg while it lies strictly inside the box, otherwise stays at the middle.
    def.I(1).x = f > 0 && f < 1 ? a : W / 2;
    if (f == 0 || f == 1)
        def.P(1, 1).y = H / 2;
    return true;
}

// The second arc's box spans b to 2W - b, centred on the connector's end
// at W, in every branch (2 (W - b) would end the connector b / 2 short).
bool AdjustCurvedConnector3(EsShapeDefAccess& def, const EsAdjustValues& values, const tagDPOINT&)
{
    const double W = def.W(), H = def.H();
    // An absent value counts as 0 and takes the f == 0 branch.
    const double f = values.Fx(1, 0);
    const double b = W * f;
    // Swaps the kind bits and leaves the other flags alone; the third point then holds a position
    // instead of angles. The remaining branches write angles there and rely on the arc kind loaded
    // with the definition.
    auto makePolyline = [&def](int n) {
        if (EsOneShape* shape = def.Shape(n))
            shape->flags = UInt16((shape->flags & ~kEsKindMask) | kEsPolygon);
    };
    // b is negative, so b comes first to keep the box's left side left of its right; the first arc
    // turns from the top to the left.
    if (f < 0) {
        def.I(1).x = W / 2;
        def.P(1, 0).x = b;
        def.P(1, 1).x = -b;
        def.P(1, 2) = {0, -900};
        def.I(2).x = W / 2;
        def.P(2, 0).x = b;
        def.P(2, 1).x = 2 * W - b;
        def.P(2, 2) = {-900, -900};
    } else if (f > 0 && f < 1) {
        // W = 720 and f = 0.25 give b = 180: the first box spans -180 to 180, the second 180 to
        // 1260, and the two quarter arcs meet at x = 180.
        def.I(1) = {0, H};
        def.P(1, 0).x = -b;
        def.P(1, 1).x = b;
        def.P(1, 2) = {0, 900};
        def.I(2) = {0, H};
        def.P(2, 0).x = b;
        def.P(2, 1).x = 2 * W - b;
        def.P(2, 2) = {-900, -900};
    } else if (f > 1) {
        // b lies beyond W, so 2W - b is now the left side of the second box, and its arc runs from
        // the right side to the bottom.
        def.I(1).x = 0;
        def.P(1, 0).x = -b;
        def.P(1, 1).x = b;
        def.P(1, 2) = {0, 900};
        def.I(2).x = W;
        def.P(2, 0).x = 2 * W - b;
        def.P(2, 1).x = b;
        def.P(2, 2) = {900, 900};
    } else if (f == 0) {
        // With b = 0 the first arc's box would have no width, so a straight line down to H / 2
        // takes its place.
        makePolyline(1);
        def.I(1).x = W / 2;
        def.P(1, 0) = {0, 0};
        def.P(1, 1) = {0, H / 4};
        def.P(1, 2) = {0, H / 2};
        def.I(2).x = W / 2;
        def.P(2, 0).x = 0;
        def.P(2, 1).x = 2 * W;
        def.P(2, 2) = {-900, -900};
    } else {
        // What remains is f == 1: now the second box would have no width, and the straight line
        // runs from H / 2 to H at x = W.
        def.I(1).x = 0;
        def.P(1, 0).x = -W;
        def.P(1, 1).x = W;
        def.P(1, 2) = {0, 900};
        makePolyline(2);
        def.I(2).x = W / 2;
        def.P(2, 0) = {W, H / 2};
        def.P(2, 1) = {W, 3 * H / 4};
        def.P(2, 2) = {W, H};
    }
    return true;
}
