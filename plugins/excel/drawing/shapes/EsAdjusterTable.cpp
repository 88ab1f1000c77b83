/*
 * Maps a shape type number to the function that adjusts its definition. The table is built from a
 * full set of AdjustNothing entries, over which the types with an adjuster of their own are
 * written. A lookup therefore returns a callable function for every type number, and callers need
 * no null check. Some adjusters serve several types.
 */
#include "plugins/excel/drawing/shapes/EsAdjusters.h"

#include <array>

namespace {

// Slots run from 0 to 202. An assignment past them in MakeTable would not compile, because the
// table is a constant expression.
constexpr size_t kTypes = 203;

constexpr std::array<EsAdjustFunction, kTypes> MakeTable()
{
    std::array<EsAdjustFunction, kTypes> table{};
    // Must come before the entries below: a gap such as type 1 or 20 would otherwise stay a null
    // pointer.
    for (EsAdjustFunction& f : table)
        f = AdjustNothing;
    table[2] = AdjustRoundRectangle;
    table[5] = AdjustIsocelesTriangle;
    table[7] = AdjustParallelogram;
    table[8] = AdjustTrapezoid;
    table[9] = AdjustHexagon;
    table[10] = AdjustOctagon;
    table[11] = AdjustPlus;
    table[13] = AdjustArrow;
    table[15] = AdjustHomePlate;
    table[16] = AdjustCube;
    table[19] = AdjustArc;
    table[21] = AdjustPlaque;
    table[22] = AdjustCan;
    table[23] = AdjustDonut;
    table[34] = AdjustBentConnector3;
    table[38] = AdjustCurvedConnector3;
    // Types 41 to 52 repeat in threes, so (type - 41) % 3 picks the adjuster: 47 gives 0 for
    // AdjustCallout1, 48 gives 1 for AdjustCallout2.
    for (int type : {41, 44, 47, 50})
        table[type] = AdjustCallout1;
    for (int type : {42, 45, 48, 51})
        table[type] = AdjustCallout2;
    for (int type : {43, 46, 49, 52})
        table[type] = AdjustCallout3;
    table[53] = AdjustRibbon;
    table[54] = AdjustRibbon2;
    table[55] = AdjustChevron;
    table[57] = AdjustNoSmoking;
    table[58] = AdjustSeal8;
    table[59] = AdjustSeal16;
    table[60] = AdjustSeal32;
    table[61] = AdjustWedgeRectCallout;
    table[62] = AdjustWedgeRRectCallout;
    table[63] = AdjustWedgeEllipseCallout;
    table[64] = AdjustWave;
    table[65] = AdjustFoldedCorner;
    table[66] = AdjustLeftArrow;
    table[67] = AdjustDownArrow;
    table[68] = AdjustUpArrow;
    table[69] = AdjustLeftRightArrow;
    table[70] = AdjustUpDownArrow;
    table[76] = AdjustQuadArrow;
    table[77] = AdjustLeftArrowCallout;
    table[78] = AdjustRightArrowCallout;
    table[79] = AdjustUpArrowCallout;
    table[80] = AdjustDownArrowCallout;
    table[81] = AdjustLeftRightArrowCallout;
    table[82] = AdjustUpDownArrowCallout;
    table[83] = AdjustQuadArrowCallout;
    table[84] = AdjustBevel;
    table[85] = AdjustLeftBracket;
    table[86] = AdjustRightBracket;
    table[87] = AdjustLeftBrace;
    table[88] = AdjustRightBrace;
    table[89] = AdjustLeftUpArrow;
    table[90] = AdjustBentUpArrow;
    table[91] = AdjustBentArrow;
    table[92] = AdjustSeal24;
    table[93] = AdjustStripedRightArrow;
    table[94] = AdjustNotchedRightArrow;
    table[95] = AdjustBlockArc;
    table[96] = AdjustSmileyFace;
    table[97] = AdjustVerticalScroll;
    table[98] = AdjustHorizontalScroll;
    table[99] = AdjustCircularArrow;
    table[102] = AdjustCurvedRightArrow;
    table[103] = AdjustCurvedLeftArrow;
    table[104] = AdjustCurvedUpArrow;
    table[105] = AdjustCurvedDownArrow;
    table[106] = AdjustCloudCallout;
    table[107] = AdjustEllipseRibbon;
    table[108] = AdjustEllipseRibbon2;
    for (int type = 178; type <= 181; ++type)
        table[type] = AdjustCallout90;
    table[182] = AdjustLeftRightUpArrow;
    table[183] = AdjustSun;
    table[184] = AdjustMoon;
    table[185] = AdjustBracketPair;
    table[186] = AdjustBracePair;
    table[187] = AdjustSeal4;
    table[188] = AdjustDoubleWave;
    table[189] = AdjustActionButtonBlank;
    // Both ends are included, which makes eleven entries; 201 and 202 stay with AdjustNothing.
    for (int type = 190; type <= 200; ++type)
        table[type] = AdjustActionButtonWithPicture;
    return table;
}

constexpr std::array<EsAdjustFunction, kTypes> sAdjustFunctions = MakeTable();

} // namespace

EsAdjustFunction EsAdjusterFor(UInt16 type)
{
    // The type is unsigned, so one comparison covers both ends: 202 reads the last slot, 203 and
    // 65535 get AdjustNothing.
    return type < kTypes ? sAdjustFunctions[type] : AdjustNothing;
}
