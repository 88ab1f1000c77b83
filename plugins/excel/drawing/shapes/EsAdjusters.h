// The adjusters: each bends the preset definition of its shape types by the
// shape's adjust values, in the definition's own coordinate space. An
// adjuster returns true ("scale": the caller then scales the definition
// linearly to the frame) or false ("done": it has put every coordinate at
// the frame's size itself).
#pragma once

#include "plugins/excel/drawing/shapes/EsAdjustValues.h"
#include "plugins/excel/drawing/shapes/EsShapeDefAccess.h"

// The result has to match what was done to def, which is edited in place. Returning true for
// coordinates already at the frame's size would have them scaled twice, and returning false for
// untouched ones would leave them in definition space. The size is the frame's; an adjuster that
// works wholly in definition space can ignore it, as the wedge callouts do. No type number is
// passed, so a function serving several types can tell them apart just by its arguments. A new
// adjuster also needs its slot in MakeTable, or its type keeps AdjustNothing.
typedef bool (*EsAdjustFunction)(EsShapeDefAccess& def, const EsAdjustValues& values, const tagDPOINT& size);

// The adjuster of a shape type; AdjustNothing for types without one of their
// own and for types past the table (203 and above).
EsAdjustFunction EsAdjusterFor(UInt16 type);

// Changes nothing; scale.
bool AdjustNothing(EsShapeDefAccess& def, const EsAdjustValues& values, const tagDPOINT& size);

// Arcs and faces.
bool AdjustArc(EsShapeDefAccess& def, const EsAdjustValues& values, const tagDPOINT& size);
bool AdjustBlockArc(EsShapeDefAccess& def, const EsAdjustValues& values, const tagDPOINT& size);
// Type 57, next to the seals in the table although it is grouped with the arcs here.
bool AdjustNoSmoking(EsShapeDefAccess& def, const EsAdjustValues& values, const tagDPOINT& size);
bool AdjustSmileyFace(EsShapeDefAccess& def, const EsAdjustValues& values, const tagDPOINT& size);

// Sun, moon and seals.
bool AdjustSun(EsShapeDefAccess& def, const EsAdjustValues& values, const tagDPOINT& size);
bool AdjustMoon(EsShapeDefAccess& def, const EsAdjustValues& values, const tagDPOINT& size);
// The seals do not form one run of types: this one is 187, while those of 8, 16 and 32 are 58, 59
// and 60.
bool AdjustSeal4(EsShapeDefAccess& def, const EsAdjustValues& values, const tagDPOINT& size);
bool AdjustSeal8(EsShapeDefAccess& def, const EsAdjustValues& values, const tagDPOINT& size);
bool AdjustSeal16(EsShapeDefAccess& def, const EsAdjustValues& values, const tagDPOINT& size);
// Type 92, away from the run 58 to 60, so its slot cannot be worked out from its neighbours here.
bool AdjustSeal24(EsShapeDefAccess& def, const EsAdjustValues& values, const tagDPOINT& size);
bool AdjustSeal32(EsShapeDefAccess& def, const EsAdjustValues& values, const tagDPOINT& size);

// Wedge callouts.
bool AdjustWedgeRectCallout(EsShapeDefAccess& def, const EsAdjustValues& values, const tagDPOINT& size);
// Writes the wedge alone and leaves the rest of the rounded body as preset. The tip's area picks a
// sub-shape and a first point in it; three points in a row then take the first base point, the tip
// and the second base point. Area 3 has the entry {5, 0}, so points 0 to 2 of sub-shape 6 become
// (720, 80), the tip and (720, 200). In area 0 the tip is moved to (210, 480), midway between the
// base points on the bottom edge, which leaves the wedge flat.
bool AdjustWedgeRRectCallout(EsShapeDefAccess& def, const EsAdjustValues& values, const tagDPOINT& size);
// A tip inside the 720 x 480 oval cuts the definition down to one plain ellipse. Otherwise the
// direction from the centre (360, 240) to the tip becomes an angle clockwise from the top, and the
// wedge's base points lie 11 degrees to either side of it once it is converted for the oval. A tip
// level with the centre is handled apart, because the slope's divisor 240 - y would be zero. The
// body's arc takes the remaining 338 degrees, stored in tenths as 3380.
bool AdjustWedgeEllipseCallout(EsShapeDefAccess& def, const EsAdjustValues& values, const tagDPOINT& size);

// Bent arrows.
bool AdjustBentUpArrow(EsShapeDefAccess& def, const EsAdjustValues& values, const tagDPOINT& size);
// Type 89, while AdjustBentUpArrow is 90: the table's order is the reverse of the order here.
bool AdjustLeftUpArrow(EsShapeDefAccess& def, const EsAdjustValues& values, const tagDPOINT& size);
bool AdjustLeftRightUpArrow(EsShapeDefAccess& def, const EsAdjustValues& values, const tagDPOINT& size);

// Curved and circular arrows.
bool AdjustCurvedRightArrow(EsShapeDefAccess& def, const EsAdjustValues& values, const tagDPOINT& size);
// The four curved arrows take types 102 to 105 in the order right, left, up, down, the same as
// here.
bool AdjustCurvedLeftArrow(EsShapeDefAccess& def, const EsAdjustValues& values, const tagDPOINT& size);
bool AdjustCurvedUpArrow(EsShapeDefAccess& def, const EsAdjustValues& values, const tagDPOINT& size);
bool AdjustCurvedDownArrow(EsShapeDefAccess& def, const EsAdjustValues& values, const tagDPOINT& size);
bool AdjustCircularArrow(EsShapeDefAccess& def, const EsAdjustValues& values, const tagDPOINT& size);

// Basic shapes.
bool AdjustRoundRectangle(EsShapeDefAccess& def, const EsAdjustValues& values, const tagDPOINT& size);
bool AdjustIsocelesTriangle(EsShapeDefAccess& def, const EsAdjustValues& values, const tagDPOINT& size);
bool AdjustParallelogram(EsShapeDefAccess& def, const EsAdjustValues& values, const tagDPOINT& size);
bool AdjustTrapezoid(EsShapeDefAccess& def, const EsAdjustValues& values, const tagDPOINT& size);
bool AdjustHexagon(EsShapeDefAccess& def, const EsAdjustValues& values, const tagDPOINT& size);
bool AdjustOctagon(EsShapeDefAccess& def, const EsAdjustValues& values, const tagDPOINT& size);
bool AdjustPlus(EsShapeDefAccess& def, const EsAdjustValues& values, const tagDPOINT& size);
bool AdjustCube(EsShapeDefAccess& def, const EsAdjustValues& values, const tagDPOINT& size);
bool AdjustPlaque(EsShapeDefAccess& def, const EsAdjustValues& values, const tagDPOINT& size);
bool AdjustCan(EsShapeDefAccess& def, const EsAdjustValues& values, const tagDPOINT& size);
bool AdjustDonut(EsShapeDefAccess& def, const EsAdjustValues& values, const tagDPOINT& size);
bool AdjustFoldedCorner(EsShapeDefAccess& def, const EsAdjustValues& values, const tagDPOINT& size);
bool AdjustBevel(EsShapeDefAccess& def, const EsAdjustValues& values, const tagDPOINT& size);

// Block arrows.
bool AdjustArrow(EsShapeDefAccess& def, const EsAdjustValues& values, const tagDPOINT& size);
bool AdjustHomePlate(EsShapeDefAccess& def, const EsAdjustValues& values, const tagDPOINT& size);
bool AdjustChevron(EsShapeDefAccess& def, const EsAdjustValues& values, const tagDPOINT& size);
bool AdjustLeftArrow(EsShapeDefAccess& def, const EsAdjustValues& values, const tagDPOINT& size);
// Down comes before up among the plain arrows: type 67 is down and 68 is up.
bool AdjustDownArrow(EsShapeDefAccess& def, const EsAdjustValues& values, const tagDPOINT& size);
bool AdjustUpArrow(EsShapeDefAccess& def, const EsAdjustValues& values, const tagDPOINT& size);
bool AdjustLeftRightArrow(EsShapeDefAccess& def, const EsAdjustValues& values, const tagDPOINT& size);
bool AdjustUpDownArrow(EsShapeDefAccess& def, const EsAdjustValues& values, const tagDPOINT& size);
// Type 76. The types 71 to 75 between this and AdjustUpDownArrow have no adjuster.
bool AdjustQuadArrow(EsShapeDefAccess& def, const EsAdjustValues& values, const tagDPOINT& size);
bool AdjustBentArrow(EsShapeDefAccess& def, const EsAdjustValues& values, const tagDPOINT& size);
bool AdjustStripedRightArrow(EsShapeDefAccess& def, const EsAdjustValues& values, const tagDPOINT& size);
bool AdjustNotchedRightArrow(EsShapeDefAccess& def, const EsAdjustValues& values, const tagDPOINT& size);

// Arrow callouts.
bool AdjustLeftArrowCallout(EsShapeDefAccess& def, const EsAdjustValues& values, const tagDPOINT& size);
bool AdjustRightArrowCallout(EsShapeDefAccess& def, const EsAdjustValues& values, const tagDPOINT& size);
bool AdjustUpArrowCallout(EsShapeDefAccess& def, const EsAdjustValues& values, const tagDPOINT& size);
// Type 80, after up at 79. This is the opposite order to the plain arrows, so the two runs cannot
// be filled by the same pattern.
bool AdjustDownArrowCallout(EsShapeDefAccess& def, const EsAdjustValues& values, const tagDPOINT& size);
bool AdjustLeftRightArrowCallout(EsShapeDefAccess& def, const EsAdjustValues& values, const tagDPOINT& size);
bool AdjustUpDownArrowCallout(EsShapeDefAccess& def, const EsAdjustValues& values, const tagDPOINT& size);
bool AdjustQuadArrowCallout(EsShapeDefAccess& def, const EsAdjustValues& values, const tagDPOINT& size);

// Brackets and braces.
bool AdjustLeftBracket(EsShapeDefAccess& def, const EsAdjustValues& values, const tagDPOINT& size);
bool AdjustRightBracket(EsShapeDefAccess& def, const EsAdjustValues& values, const tagDPOINT& size);
bool AdjustLeftBrace(EsShapeDefAccess& def, const EsAdjustValues& values, const tagDPOINT& size);
bool AdjustRightBrace(EsShapeDefAccess& def, const EsAdjustValues& values, const tagDPOINT& size);
// Type 185, a single shape holding both brackets; the separate left and right ones are 85 and 86.
bool AdjustBracketPair(EsShapeDefAccess& def, const EsAdjustValues& values, const tagDPOINT& size);
bool AdjustBracePair(EsShapeDefAccess& def, const EsAdjustValues& values, const tagDPOINT& size);

// Ribbons and waves.
bool AdjustRibbon(EsShapeDefAccess& def, const EsAdjustValues& values, const tagDPOINT& size);
bool AdjustRibbon2(EsShapeDefAccess& def, const EsAdjustValues& values, const tagDPOINT& size);
bool AdjustEllipseRibbon(EsShapeDefAccess& def, const EsAdjustValues& values, const tagDPOINT& size);
bool AdjustEllipseRibbon2(EsShapeDefAccess& def, const EsAdjustValues& values, const tagDPOINT& size);
bool AdjustWave(EsShapeDefAccess& def, const EsAdjustValues& values, const tagDPOINT& size);
// Type 188, far from the single wave at 64.
bool AdjustDoubleWave(EsShapeDefAccess& def, const EsAdjustValues& values, const tagDPOINT& size);

// Line and cloud callouts.
bool AdjustCallout90(EsShapeDefAccess& def, const EsAdjustValues& values, const tagDPOINT& size);
// Serves types 41, 44, 47 and 50, so a change here reaches all four.
bool AdjustCallout1(EsShapeDefAccess& def, const EsAdjustValues& values, const tagDPOINT& size);
// Serves types 42, 45, 48 and 51, each one above a type of AdjustCallout1.
bool AdjustCallout2(EsShapeDefAccess& def, const EsAdjustValues& values, const tagDPOINT& size);
// Serves types 43, 46, 49 and 52, which close the groups of three.
bool AdjustCallout3(EsShapeDefAccess& def, const EsAdjustValues& values, const tagDPOINT& size);
bool AdjustCloudCallout(EsShapeDefAccess& def, const EsAdjustValues& values, const tagDPOINT& size);

// Scrolls, action buttons and connectors.
bool AdjustVerticalScroll(EsShapeDefAccess& def, const EsAdjustValues& values, const tagDPOINT& size);
bool AdjustHorizontalScroll(EsShapeDefAccess& def, const EsAdjustValues& values, const tagDPOINT& size);
bool AdjustActionButtonBlank(EsShapeDefAccess& def, const EsAdjustValues& values, const tagDPOINT& size);
// Serves the eleven types 190 to 200; the blank button, type 189, has its own function.
bool AdjustActionButtonWithPicture(EsShapeDefAccess& def, const EsAdjustValues& values, const tagDPOINT& size);
bool AdjustBentConnector3(EsShapeDefAccess& def, const EsAdjustValues& values, const tagDPOINT& size);
// Type 38. Between 32 and 40 just 34 and 38 have an adjuster; the other types there keep their
// preset definition.
bool AdjustCurvedConnector3(EsShapeDefAccess& def, const EsAdjustValues& values, const tagDPOINT& size);
