// The border lines of cells: single, dashed and double straight lines joined
// at cell corners by junction tables, the grey grid lines, and the diagonal
// borders. Everything draws with QuickDraw into the current port and leaves
// pen size and foreground colour as it set them.
#pragma once

#include "toolbox/quickdraw/QDTypes.h"

class SVDasher;
class SVSheet;

// A line's style code and the cell-colour slot of its colour; style 0 is no border.
struct SVBorderLine {
    UInt8 style = 0;
    UInt8 color = 0;
};

// One end of a straight border: the crossing point and the lines that meet there.
struct SVBorderKnot {
    Point point{};
    SVBorderLine line;
    SVBorderLine continuing;          // beyond this end on the same axis
    SVBorderLine firstPerpendicular;  // below a horizontal line, left of a vertical one
    SVBorderLine secondPerpendicular; // above a horizontal line, right of a vertical one
};

// The border bytes of a cell style.
struct SVCellBorders {
    UInt8 leftColor;
    UInt8 rightColor;
    UInt8 topColor;
    UInt8 bottomColor;
    UInt8 leftRightLines;
    UInt8 topBottomLines;
    UInt8 diagonal;       // style in bits 0-3, directions in bits 6-7
    UInt8 diagonalColor;
};

class SVCellBorder {
public:
    /// A horizontal border from the start knot (left) to the end knot (right); both carry its style.
    static void DrawHorizontalBorderLine(const SVSheet* inSheet, SVDasher& ioDasher, const SVBorderKnot& inStart,
        const SVBorderKnot& inEnd);
    /// A vertical border from the start knot (top) to the end knot (bottom).
    static void DrawVerticalBorderLine(const SVSheet* inSheet, SVDasher& ioDasher, const SVBorderKnot& inStart,
        const SVBorderKnot& inEnd);
    static void DrawHorizontalSingleLine(SVDasher& ioDasher, const SVBorderKnot& inStart, const SVBorderKnot& inEnd);
    static void DrawVerticalSingleLine(SVDasher& ioDasher, const SVBorderKnot& inStart, const SVBorderKnot& inEnd);
    static void DrawHorizontalDoubleLine(const SVBorderKnot& inStart, const SVBorderKnot& inEnd);
    static void DrawVerticalDoubleLine(const SVBorderKnot& inStart, const SVBorderKnot& inEnd);
    /// One drawn piece, inLength pixels from inAt, 1 to 3 pixels thick.
    static void DrawOneHorizontalDash(const Point& inAt, UInt8 inThickness, SInt16 inLength);
    static void DrawOneVerticalDash(const Point& inAt, UInt8 inThickness, SInt16 inLength);

    /// The diagonals of one cell; callers call it only when the style and a direction are set.
    static void DrawDiagonalBorders(const SVSheet* inSheet, Rect inCellRect, const SVCellBorders& inBorders);
    static void DrawOneDiagonalBorder(const Point& inFrom, const Point& inTo, UInt8 inStyle);
    static void DrawDashedDiagonalBorder(Point inFrom, Point inTo, UInt8 inStyle);
    /// Pairs of one-pixel lines either side of the diagonals; inDirections 1 descending, 2 ascending, 3 both.
    static void DrawDoubleDiagonalBorders(const Rect& inRect, UInt8 inDirections);

    /// The colour of a line: grey for the grid line (style 0), else its slot's colour, black when unknown.
    static RGBColor LineColor(const SVSheet* inSheet, const SVBorderLine& inLine);

private:
    // Moves of a single line's start and end: [own][up or right][down or left][continuing] weights.
    static const SInt8 sStartJunctionBehavior[4][5][5][5];
    static const SInt8 sEndJunctionBehavior[4][5][5][5];
    // Moves of a double line's two lines: [second perpendicular][first perpendicular][continuing].
    struct DoubleJunction {
        SInt8 second; // the line on the second perpendicular's side (above, or right)
        SInt8 first;  // the line on the first perpendicular's side (below, or left)
    };
    struct DoubleJunctionTables {
        DoubleJunctionTables();
        DoubleJunction start[5][5][5];
        DoubleJunction end[5][5][5];
    };
    static const DoubleJunctionTables sDblJunctionBehavior;

    static SInt16 StartMove(const SVBorderKnot& inKnot);
    static SInt16 EndMove(const SVBorderKnot& inKnot);
};
