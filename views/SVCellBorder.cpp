/*
 * Draws cell borders with QuickDraw: horizontal and vertical lines between two knots, and the
 * diagonals inside a cell. For a straight line, the weights of the lines meeting at each knot
 * index junction tables, whose entries move the line's ends by a few pixels so that crossing lines
 * join. Single lines are then painted as rectangles, dash by dash, from an SVDasher that the
 * caller passes from segment to segment; double lines are two strokes either side of the centre.
 * Diagonals use the port's pen instead and leave its size changed. The foreground colour is set
 * once per call, before any painting.
 */
#include "views/SVCellBorder.h"

#include "foundation/EsGeometryUtils.h"
#include "framework/ui/UGeometry.h"
#include "model/SVSheet.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "views/SVDasher.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr RGBColor kGridLineColor = {0xCCCC, 0xCCCC, 0xCCCC};

// The result indexes the junction tables, so it must lie between 0 and 4.
UInt8 Weight(const SVBorderLine& inLine)
{
    return SVDasher::WeightOf(inLine.style);
}

// Whole pixels, halves away from zero.
SInt16 RoundToPixel(double inValue)
{
    return PinToQD(std::llround(inValue));
}

// Takes 32-bit coordinates so that callers can add offsets without 16-bit overflow. It draws with
// the port's current pen size and colour.
void Line(SInt32 inFromH, SInt32 inFromV, SInt32 inToH, SInt32 inToV)
{
    MoveTo(PinToQD(inFromH), PinToQD(inFromV));
    LineTo(PinToQD(inToH), PinToQD(inToV));
}

} // namespace

// [own][up or right][down or left][continuing], from the junction tables.
const SInt8 SVCellBorder::sStartJunctionBehavior[4][5][5][5] = {
    { // own weight 0
        {{ 0,  1,  1,  1,  1}, { 1,  1,  1,  1,  1}, { 1,  1,  1,  1,  1}, { 2,  2,  2,  2,  2}, { 2,  2,  2,  2,  2}},
        {{ 1,  1,  1,  1,  1}, { 1,  1,  1,  1,  1}, { 1,  1,  1,  1,  1}, { 2,  2,  2,  2,  2}, { 2,  2,  2,  2,  2}},
        {{ 1,  1,  1,  1,  1}, { 1,  1,  1,  1,  1}, { 1,  1,  1,  1,  1}, { 2,  2,  2,  2,  2}, { 2,  2,  2,  2,  2}},
        {{ 2,  2,  2,  2,  2}, { 2,  2,  2,  2,  2}, { 2,  2,  2,  2,  2}, { 2,  2,  2,  2,  2}, { 2,  2,  2,  2,  2}},
        {{ 2,  2,  2,  2,  2}, { 2,  2,  2,  2,  2}, { 2,  2,  2,  2,  2}, { 2,  2,  2,  2,  2}, { 2,  2,  2,  2,  2}},
    },
    { // own weight 1
        {{ 0,  0,  1,  1,  1}, { 1,  0,  1,  1,  1}, { 1,  1,  1,  1,  1}, { 2,  2,  2,  2,  2}, {-1, -1,  2,  2,  2}},
        {{ 0,  0,  1,  1,  1}, { 1,  0,  1,  1,  1}, { 1,  1,  1,  1,  1}, { 2,  2,  2,  2,  2}, {-1, -1,  2,  2,  2}},
        {{ 1,  1,  1,  1,  1}, { 1,  1,  1,  1,  1}, { 1,  1,  1,  1,  1}, { 2,  2,  2,  2,  2}, {-1, -1,  2,  2,  2}},
        {{ 2,  2,  2,  2,  2}, { 2,  2,  2,  2,  2}, { 2,  2,  2,  2,  2}, { 2,  2,  2,  2,  2}, {-1, -1,  2,  2,  2}},
        {{-1, -1,  2,  2,  2}, {-1, -1,  2,  2,  2}, {-1, -1,  2,  2,  2}, {-1, -1,  2,  2,  2}, { 2,  2,  2,  2,  2}},
    },
    { // own weight 2
        {{ 0,  0,  0,  1,  1}, { 0,  0,  0,  1,  1}, {-1, -1, -1,  1,  1}, { 2,  2,  2,  2,  2}, {-1, -1, -1,  2,  2}},
        {{ 0,  0,  0,  1,  1}, { 0,  0,  0,  1,  1}, {-1, -1, -1,  1,  1}, { 2,  2,  2,  2,  2}, {-1, -1, -1,  2,  2}},
        {{-1, -1, -1,  1,  1}, {-1, -1, -1,  1,  1}, {-1, -1, -1,  1,  1}, { 2,  2,  2,  2,  2}, {-1, -1, -1,  2,  2}},
        {{ 2,  2,  2,  2,  2}, { 2,  2,  2,  2,  2}, { 2,  2,  2,  2,  2}, { 2,  2,  2,  2,  2}, {-1, -1, -1,  2,  2}},
        {{-1, -1, -1,  2,  2}, {-1, -1, -1,  2,  2}, {-1, -1, -1,  2,  2}, {-1, -1, -1,  2,  2}, { 2,  2,  2,  2,  2}},
    },
    { // own weight 3
        {{ 0,  0,  0,  0,  0}, { 0,  0,  0,  0,  1}, {-1, -1, -1, -1,  1}, {-1, -1, -1, -1,  2}, {-1, -1, -1, -1,  2}},
        {{ 0,  0,  0,  0,  1}, { 0,  0,  0,  0,  1}, {-1, -1, -1, -1,  1}, {-1, -1, -1, -1,  2}, {-1, -1, -1, -1,  2}},
        {{-1, -1, -1, -1,  1}, {-1, -1, -1, -1,  1}, {-1, -1, -1, -1,  1}, {-1, -1, -1, -1,  2}, {-1, -1, -1, -1,  2}},
        {{-1, -1, -1, -1,  2}, {-1, -1, -1, -1,  2}, {-1, -1, -1, -1,  2}, {-1, -1, -1, -1,  2}, {-1, -1, -1, -1,  2}},
        {{-1, -1, -1, -1,  2}, {-1, -1, -1, -1,  2}, {-1, -1, -1, -1,  2}, {-1, -1, -1, -1,  2}, { 2,  2,  2,  2,  2}},
    },
};
// Indexed like the start table, but the entries are added to the end of the line: a negative one
// shortens it, a positive one lengthens it.
const SInt8 SVCellBorder::sEndJunctionBehavior[4][5][5][5] = {
    { // own weight 0
        {{ 0,  0,  0,  0,  0}, { 0,  0,  0,  0,  0}, {-1, -1, -1, -1, -1}, {-1, -1, -1, -1, -1}, {-1, -1, -1, -1, -1}},
        {{ 0,  0,  0,  0,  0}, { 0,  0,  0,  0,  0}, {-1, -1, -1, -1, -1}, {-1, -1, -1, -1, -1}, {-1, -1, -1, -1, -1}},
        {{-1, -1, -1, -1, -1}, {-1, -1, -1, -1, -1}, {-1, -1, -1, -1, -1}, {-1, -1, -1, -1, -1}, {-1, -1, -1, -1, -1}},
        {{-1, -1, -1, -1, -1}, {-1, -1, -1, -1, -1}, {-1, -1, -1, -1, -1}, {-1, -1, -1, -1, -1}, {-1, -1, -1, -1, -1}},
        {{-1, -1, -1, -1, -1}, {-1, -1, -1, -1, -1}, {-1, -1, -1, -1, -1}, {-1, -1, -1, -1, -1}, {-1, -1, -1, -1, -1}},
    },
    { // own weight 1
        {{ 1,  0,  0,  0,  0}, { 1,  0,  0,  0,  0}, {-1, -1, -1, -1, -1}, {-1, -1, -1, -1, -1}, { 2, -1, -1, -1, -1}},
        {{ 0,  0,  0,  0,  0}, { 0,  0,  0,  0,  0}, {-1, -1, -1, -1, -1}, {-1, -1, -1, -1, -1}, { 2, -1, -1, -1, -1}},
        {{-1, -1, -1, -1, -1}, {-1, -1, -1, -1, -1}, {-1, -1, -1, -1, -1}, {-1, -1, -1, -1, -1}, { 2, -1, -1, -1, -1}},
        {{-1, -1, -1, -1, -1}, {-1, -1, -1, -1, -1}, {-1, -1, -1, -1, -1}, {-1, -1, -1, -1, -1}, { 2, -1, -1, -1, -1}},
        {{ 2, -1, -1, -1, -1}, { 2, -1, -1, -1, -1}, { 2, -1, -1, -1, -1}, { 2, -1, -1, -1, -1}, {-1, -1, -1, -1, -1}},
    },
    { // own weight 2
        {{ 1,  1,  0,  0,  0}, { 1,  1,  0,  0,  0}, {-1, -1, -1, -1, -1}, {-1, -1, -1, -1, -1}, { 2,  2, -1, -1, -1}},
        {{ 1,  1,  0,  0,  0}, { 1,  1,  0,  0,  0}, {-1, -1, -1, -1, -1}, {-1, -1, -1, -1, -1}, { 2,  2, -1, -1, -1}},
        {{ 1,  1, -1, -1, -1}, { 1,  1, -1, -1, -1}, {-1, -1, -1, -1, -1}, {-1, -1, -1, -1, -1}, { 2,  2, -1, -1, -1}},
        {{-1, -1, -1, -1, -1}, {-1, -1, -1, -1, -1}, {-1, -1, -1, -1, -1}, {-1, -1, -1, -1, -1}, { 2,  2, -1, -1, -1}},
        {{ 2,  2, -1, -1, -1}, { 2,  2, -1, -1, -1}, { 2,  2, -1, -1, -1}, { 2,  2, -1, -1, -1}, {-1, -1, -1, -1, -1}},
    },
    { // own weight 3
        {{ 1,  1,  1,  0,  0}, { 1,  1,  1,  0,  0}, { 1,  1,  1, -1, -1}, {-1, -1, -1, -1, -1}, { 2,  2,  2, -1, -1}},
        {{ 1,  1,  1,  0,  0}, { 1,  1,  1,  0,  0}, { 1,  1,  1, -1, -1}, {-1, -1, -1, -1, -1}, { 2,  2,  2, -1, -1}},
        {{ 1,  1,  1, -1, -1}, { 1,  1,  1, -1, -1}, { 1,  1,  1, -1, -1}, {-1, -1, -1, -1, -1}, { 2,  2,  2, -1, -1}},
        {{ 2,  2,  2, -1, -1}, { 2,  2,  2, -1, -1}, { 2,  2,  2, -1, -1}, {-1, -1, -1, -1, -1}, { 2,  2,  2, -1, -1}},
        {{ 2,  2,  2, -1, -1}, { 2,  2,  2, -1, -1}, { 2,  2,  2, -1, -1}, { 2,  2,  2, -1, -1}, {-1, -1, -1, -1, -1}},
    },
};

// Fills the tables for double lines by rule, for every weight of the two perpendiculars and the
// continuing line. Each pair moves the two strokes separately. The order of the tests matters: the
// case of both perpendiculars at weight 4 must come first, or the single ones after it would catch
// it.
SVCellBorder::DoubleJunctionTables::DoubleJunctionTables()
{
    for (int u = 0; u <= 4; ++u) {
        for (int d = 0; d <= 4; ++d) {
            for (int c = 0; c <= 4; ++c) {
                const int heavier = std::max(u, d);
                DoubleJunction& s = start[u][d][c];
                DoubleJunction& e = end[u][d][c];
                if (u == 4 && d == 4) {
                    s = {1, 1};
                    e = {-1, -1};
                } else if (c != 4 && u == 4) {
                    s = {1, -1};
                    e = {-1, 1};
                } else if (c != 4 && d == 4) {
                    s = {-1, 1};
                    e = {1, -1};
                } else if (c != 4) {
                    // Both strokes stop just clear of the heavier perpendicular. At h 10, a
                    // vertical dash of thickness 3 fills columns 9 to 11, so a move of 2 starts
                    // the strokes at 12. The end moves differ because LineTo also paints its last
                    // pixel and a thickness of 2 fills the column before the point: at h 20 that
                    // is 19 and 20, so the strokes end at 18.
                    const SInt8 startMove = heavier == 0 ? 0 : heavier == 3 ? 2 : 1;
                    const SInt8 endMove = heavier == 0 ? 0 : heavier == 1 ? -1 : -2;
                    s = {startMove, startMove};
                    e = {endMove, endMove};
                } else if (u == 4) {
                    s = {2, 0};
                    e = {-2, 0};
                } else if (d == 4) {
                    s = {0, 2};
                    e = {0, -1};
                } else {
                    // The line carries on at weight 4 and no perpendicular has that weight, so
                    // both strokes run through the junction.
                    s = {0, 0};
                    e = {0, 0};
                }
            }
        }
    }
}

const SVCellBorder::DoubleJunctionTables SVCellBorder::sDblJunctionBehavior;

// A missing border takes the fixed grid colour without a look at the palette. Without a sheet, a
// real border stays black.
RGBColor SVCellBorder::LineColor(const SVSheet* inSheet, const SVBorderLine& inLine)
{
    if (inLine.style == kSVLineNone)
        return kGridLineColor;
    RGBColor color = {0, 0, 0};
    if (inSheet)
        inSheet->GetColorPalette().GetCellColorByIndex(inLine.color, color);
    return color;
}

// Gives the pixels to add to a line's start. The own weight is capped at 3 because the first
// dimension has only four rows, while the others have five. For example, own weight 1 with a
// second perpendicular of 3 and nothing else gives 2, so a line from h 10 starts at 12, beyond the
// columns 9 to 11 of a vertical dash of thickness 3.
SInt16 SVCellBorder::StartMove(const SVBorderKnot& inKnot)
{
    return sStartJunctionBehavior[std::min<UInt8>(Weight(inKnot.line), 3)][Weight(inKnot.secondPerpendicular)]
                                 [Weight(inKnot.firstPerpendicular)][Weight(inKnot.continuing)];
}

// The end counterpart of StartMove. The result applies to an end that is not itself painted: a
// line of weight 1 that meets nothing gets 1, which takes in the pixel at the end point, while one
// continued at weight 1 gets 0 and leaves that pixel to the next segment.
SInt16 SVCellBorder::EndMove(const SVBorderKnot& inKnot)
{
    return sEndJunctionBehavior[std::min<UInt8>(Weight(inKnot.line), 3)][Weight(inKnot.secondPerpendicular)]
                               [Weight(inKnot.firstPerpendicular)][Weight(inKnot.continuing)];
}

void SVCellBorder::DrawHorizontalBorderLine(const SVSheet* inSheet, SVDasher& ioDasher, const SVBorderKnot& inStart,
    const SVBorderKnot& inEnd)
{
    // The dasher is set up again only when the style changes, so consecutive segments of one style
    // carry on its pattern instead of restarting it at each cell.
    if (inStart.line.style != ioDasher.GetDashStyle())
        ioDasher.Init(inStart.line.style);
    // Style and colour come from the start knot alone; the end knot only decides how the line
    // finishes.
    const RGBColor color = LineColor(inSheet, inStart.line);
    RGBForeColor(&color);
    if (inStart.line.style == kSVLineDouble)
        DrawHorizontalDoubleLine(inStart, inEnd);
    else
        DrawHorizontalSingleLine(ioDasher, inStart, inEnd);
}

void SVCellBorder::DrawVerticalBorderLine(const SVSheet* inSheet, SVDasher& ioDasher, const SVBorderKnot& inStart,
    const SVBorderKnot& inEnd)
{
    // As for horizontal lines, an unchanged style keeps the dasher's place in the pattern.
    if (inStart.line.style != ioDasher.GetDashStyle())
        ioDasher.Init(inStart.line.style);
    const RGBColor color = LineColor(inSheet, inStart.line);
    RGBForeColor(&color);
    if (inStart.line.style == kSVLineDouble)
        DrawVerticalDoubleLine(inStart, inEnd);
    else
        DrawVerticalSingleLine(ioDasher, inStart, inEnd);
}

void SVCellBorder::DrawHorizontalSingleLine(SVDasher& ioDasher, const SVBorderKnot& inStart, const SVBorderKnot& inEnd)
{
    const SInt32 from = inStart.point.h + StartMove(inStart);
    // The length counts from the moved start, so both moves are included. From 10 to 20 with moves
    // 0 and 1 it is 11, and pixels 10 to 20 are painted. A length of zero or less draws nothing.
    const SInt32 length = inEnd.point.h - from + EndMove(inEnd);
    SInt32 total = 0;
    while (total < length) {
        double step = 0;
        const bool drawn = ioDasher.Move(length - total, step);
        // Fractions of a step are dropped. A step of less than one pixel would never advance the
        // total, so it ends the line.
        const SInt32 pixels = SInt32(step);
        if (pixels <= 0)
            break;
        if (drawn)
            DrawOneHorizontalDash(Point{inStart.point.v, PinToQD(from + total)}, ioDasher.GetThickness(),
                PinToQD(pixels));
        total += pixels;
    }
}

void SVCellBorder::DrawVerticalSingleLine(SVDasher& ioDasher, const SVBorderKnot& inStart, const SVBorderKnot& inEnd)
{
    const SInt32 from = inStart.point.v + StartMove(inStart);
    const SInt32 length = inEnd.point.v - from + EndMove(inEnd);
    SInt32 total = 0;
    while (total < length) {
        double step = 0;
        const bool drawn = ioDasher.Move(length - total, step);
        const SInt32 pixels = SInt32(step);
        if (pixels <= 0)
            break;
        // Gaps advance the total just as dashes do; they are merely not painted.
        if (drawn)
            DrawOneVerticalDash(Point{PinToQD(from + total), inStart.point.h}, ioDasher.GetThickness(),
                PinToQD(pixels));
        total += pixels;
    }
}

// The rectangle's bottom is exclusive, so at v 50 thickness 1 fills row 50, thickness 2 rows 49
// and 50, and thickness 3 rows 49 to 51. Thickness 0 is painted like 1, and 4 or more not at all.
void SVCellBorder::DrawOneHorizontalDash(const Point& inAt, UInt8 inThickness, SInt16 inLength)
{
    if (inThickness >= 4 || inLength <= 0)
        return;
    const SInt32 top = inThickness <= 1 ? inAt.v : inAt.v - 1;
    const SInt32 bottom = inThickness == 3 ? inAt.v + 2 : inAt.v + 1;
    const Rect dash = {PinToQD(top), inAt.h, PinToQD(bottom), PinToQD(SInt32(inAt.h) + inLength)};
    PaintRect(&dash);
}

void SVCellBorder::DrawOneVerticalDash(const Point& inAt, UInt8 inThickness, SInt16 inLength)
{
    if (inThickness >= 4 || inLength <= 0)
        return;
    // Extra thickness goes to the left first and then to the right, as it goes up and then down
    // for horizontal dashes; the junction moves count on this placement.
    const SInt32 left = inThickness <= 1 ? inAt.h : inAt.h - 1;
    const SInt32 right = inThickness == 3 ? inAt.h + 2 : inAt.h + 1;
    const Rect dash = {inAt.v, PinToQD(left), PinToQD(SInt32(inAt.v) + inLength), PinToQD(right)};
    PaintRect(&dash);
}

// Draws one stroke above and one below the centre row, which stays empty. Unlike the single lines,
// the strokes use the port's pen, so it must be one pixel wide on entry. Both end pixels are
// painted.
void SVCellBorder::DrawHorizontalDoubleLine(const SVBorderKnot& inStart, const SVBorderKnot& inEnd)
{
    const DoubleJunction& s = sDblJunctionBehavior.start[Weight(inStart.secondPerpendicular)]
                                                        [Weight(inStart.firstPerpendicular)][Weight(inStart.continuing)];
    const DoubleJunction& e = sDblJunctionBehavior.end[Weight(inEnd.secondPerpendicular)]
                                                      [Weight(inEnd.firstPerpendicular)][Weight(inEnd.continuing)];
    const SInt32 v = inStart.point.v;
    Line(inStart.point.h + s.second, v - 1, inEnd.point.h + e.second, v - 1);
    Line(inStart.point.h + s.first, v + 1, inEnd.point.h + e.first, v + 1);
}

void SVCellBorder::DrawVerticalDoubleLine(const SVBorderKnot& inStart, const SVBorderKnot& inEnd)
{
    const DoubleJunction& s = sDblJunctionBehavior.start[Weight(inStart.secondPerpendicular)]
                                                        [Weight(inStart.firstPerpendicular)][Weight(inStart.continuing)];
    const DoubleJunction& e = sDblJunctionBehavior.end[Weight(inEnd.secondPerpendicular)]
                                                      [Weight(inEnd.firstPerpendicular)][Weight(inEnd.continuing)];
    const SInt32 h = inStart.point.h;
    // The second move belongs to the right stroke here and to the upper one in a horizontal line;
    // the first belongs to the left or lower one.
    Line(h + 1, inStart.point.v + s.second, h + 1, inEnd.point.v + e.second);
    Line(h - 1, inStart.point.v + s.first, h - 1, inEnd.point.v + e.first);
}

void SVCellBorder::DrawDiagonalBorders(const SVSheet* inSheet, Rect inCellRect, const SVCellBorders& inBorders)
{
    RGBColor color = {0, 0, 0};
    if (inSheet)
        inSheet->GetColorPalette().GetCellColorByIndex(inBorders.diagonalColor, color);
    RGBForeColor(&color);
    Rect r = inCellRect;
    // The right and bottom edges of a QuickDraw rectangle lie outside it, so the last pixel that
    // belongs to the cell is one less.
    r.bottom -= 1;
    r.right -= 1;
    // One byte holds both values: the line style in the low four bits and the directions above
    // them.
    const UInt8 style = inBorders.diagonal & 0x0F;
    const UInt8 directions = inBorders.diagonal >> kSVDiagonalShift;
    if (style == kSVLineDouble) {
        DrawDoubleDiagonalBorders(r, directions);
        return;
    }
    // The pen hangs right and down from its point, so wider pens need more room. With a cell right
    // edge of 80, a medium line ends at 78 and its two-pixel pen fills 78 and 79.
    if (style == kSVLineMedium || style == kSVLineThick) {
        r.bottom -= 1;
        r.right -= 1;
    }
    // The two directions are tested separately, so a cell with both bits gets both lines, and one
    // with neither gets none.
    if (directions & kSVDiagonalDown)
        DrawOneDiagonalBorder(Point{r.top, r.left}, Point{r.bottom, r.right}, style);
    if (directions & kSVDiagonalUp)
        DrawOneDiagonalBorder(Point{r.bottom, r.left}, Point{r.top, r.right}, style);
}

void SVCellBorder::DrawOneDiagonalBorder(const Point& inFrom, const Point& inTo, UInt8 inStyle)
{
    short pen;
    switch (inStyle) {
    case kSVLineThin:
    case kSVLineHair:
        pen = 1;
        break;
    case kSVLineMedium:
        pen = 2;
        break;
    case kSVLineThick:
        pen = 3;
        break;
    // Every style without a solid pen width above is drawn as dashes, including any style added
    // later without its own case.
    default:
        DrawDashedDiagonalBorder(inFrom, inTo, inStyle);
        return;
    }
    PenSize(pen, pen);
    MoveTo(inFrom.h, inFrom.v);
    LineTo(inTo.h, inTo.v);
}

void SVCellBorder::DrawDashedDiagonalBorder(Point inFrom, Point inTo, UInt8 inStyle)
{
    tagDPOINT a = {double(inFrom.h), double(inFrom.v)};
    tagDPOINT b = {double(inTo.h), double(inTo.v)};
    double slope = 0;
    double length = 0;
    EsGeometryUtils::CalcLineACoeff(slope, &a, &b);
    EsGeometryUtils::CalcLen(&a, &b, length);
    // A dasher of its own starts the pattern afresh at the corner of each diagonal.
    SVDasher dasher(inStyle);
    tagDPOINT current = a;
    double travelled = 0;
    while (travelled < length) {
        double step = 0;
        const bool drawn = dasher.Move(length - travelled, step);
        // Without progress the loop would never end. Steps keep their fractions here, unlike in
        // the straight lines; only the drawn points are rounded.
        if (step <= 0)
            break;
        travelled += step;
        // Each point is worked out from the line's start and the whole distance travelled, so
        // rounding errors do not build up from dash to dash.
        tagDPOINT next = a;
        if (drawn) {
            short pen = 1;
            if (inStyle == kSVLineDashDot || inStyle == kSVLineDashDotDot)
                pen = 2;
            else if (inStyle == kSVLineMediumDashed || inStyle == kSVLineMediumDashDot
                || inStyle == kSVLineMediumDashDotDot || inStyle == kSVLineSlantedDashDot)
                pen = 3;
            PenSize(pen, pen);
            // Each dash ends a pen's width early, so the pen does not fill the gap after it.
            EsGeometryUtils::CalcNewPointByDistance(next, slope, std::max(0.0, travelled - pen), &b, 1);
            MoveTo(RoundToPixel(current.x), RoundToPixel(current.y));
            LineTo(RoundToPixel(next.x), RoundToPixel(next.y));
        } else {
            // A gap moves to the full distance, which makes up for the shortened dash before it.
            // After a dash of 10 with a pen of 3, drawn to 7, a gap of 5 puts the next start at
            // 15.
            EsGeometryUtils::CalcNewPointByDistance(next, slope, travelled, &b, 1);
        }
        current = next;
    }
}

void SVCellBorder::DrawDoubleDiagonalBorders(const Rect& inRect, UInt8 inDirections)
{
    // Set the pen here: a diagonal drawn before may have left a thicker one.
    PenSize(1, 1);
    // The strokes run two pixels either side of the true diagonal, and 32-bit copies keep these
    // offsets from overflowing.
    const SInt32 left = inRect.left, top = inRect.top, right = inRect.right, bottom = inRect.bottom;
    switch (inDirections) {
    case kSVDiagonalDown:
        Line(left + 2, top, right, bottom - 2);
        Line(left, top + 2, right - 2, bottom);
        break;
    case kSVDiagonalUp:
        Line(left, bottom - 2, right - 2, top);
        Line(left + 2, bottom, right, top + 2);
        break;
    case kSVDiagonalBoth: {
        // Each double line is cut at the centre, leaving a small diamond around it.
        const SInt32 ch = (left + right) / 2, cv = (top + bottom) / 2;
        // The eight pieces meet in pairs at the points two pixels from the centre. For a rectangle
        // from 0, 0 to 20 across and 10 down, the centre is 10, 5 and the corners of the diamond
        // are 10, 3 and 8, 5 and 12, 5 and 10, 7.
        Line(left + 2, top, ch, cv - 2);
        Line(left, top + 2, ch - 2, cv);
        Line(ch + 2, cv, right, bottom - 2);
        Line(ch, cv + 2, right - 2, bottom);
        Line(left, bottom - 2, ch - 2, cv);
        Line(left + 2, bottom, ch, cv + 2);
        Line(ch, cv - 2, right - 2, top);
        Line(ch + 2, cv, right, top + 2);
        break;
    }
    default:
        break;
    }
}
