// The curved and circular arrow adjusters.
#include "plugins/excel/drawing/shapes/tests/EsAdjusterTesting.h"

using namespace estest;

namespace {

// Point counts, one entry for each sub-shape, which the tests number from 1. Sub-shape 3 is the
// head with five points; the arcs have three, the last of which holds angles instead of a
// position.
const std::vector<UInt16> kNine = {2, 3, 5, 3, 2, 3, 3, 2, 3};
// Here the head comes twice, as sub-shapes 5 and 11.
const std::vector<UInt16> kSeventeen = {2, 2, 2, 3, 5, 3, 2, 2, 2, 3, 5, 3, 3, 2, 2, 2, 2};

} // namespace

// The numbers hang together: u = H - p1 = 384 is the head's full height, v = H - p2 = 96 is one
// barb, and d = u - 2 v = 192 is the shaft between the barbs. Then e = (p2 - d) / 2 = 335 and m =
// e + d = 527.
TEST(CurvedArrowAdjusters, CurvedRightArrowAtItsDefaults)
{
    // W 576, H 958, values absent: p1 = 574, p2 = 862, x3 = 384; u = 384,
    // v = 96, d = 192, e = 335, m = 527.
    TestDef def(kNine, 576, 958);
    EXPECT_TRUE(def.Run(AdjustCurvedRightArrow));
    const EsShapeDef* d = def.Def();
    EXPECT_EQ(d->textLeft, 78);
    EXPECT_EQ(d->textRight, 78);
    EXPECT_NEAR(d->textTop, 168.68353125487312, 1e-9);
    EXPECT_NEAR(d->textBottom, 264.68353125487306, 1e-9);
    EXPECT_POINT(def.I(1), Loaded(1, -1, false), Loaded(1, 0, true)); // P[0].y as loaded
    EXPECT_POINT(def.P(1, 0), Loaded(1, 0, false), 335);
    EXPECT_POINT(def.P(1, 1), Loaded(1, 1, false), 527);
    EXPECT_POINT(def.I(2), Loaded(2, -1, false), 527);
    EXPECT_POINT(def.P(2, 0), Loaded(2, 0, false), 192);
    EXPECT_POINT(def.P(2, 1), Loaded(2, 1, false), 862);
    EXPECT_POINT(def.P(2, 2), Loaded(2, 2, false), -705.2877936550931);
    // Down the head's back edge the corners lie v, d and v apart: 554.84, 650.84, 842.84 and
    // 938.84.
    EXPECT_POINT(def.P(3, 0), 384, 842.8410289299911);
    EXPECT_POINT(def.P(3, 1), 384, 938.8410289299911);
    EXPECT_POINT(def.P(3, 2), Loaded(3, 2, false), 766); // the tip's x stays
    EXPECT_POINT(def.P(3, 3), 384, 554.8410289299911);
    EXPECT_POINT(def.P(3, 4), 384, 650.8410289299911);
    // Halfway between point 4 and the middle of points 0 and 2, which keeps the inside point
    // within the head.
    EXPECT_POINT(def.I(3), ((384 + Loaded(3, 2, false)) / 2 + 384) / 2, ((842.8410289299911 + 766) / 2 + 650.8410289299911) / 2);
    EXPECT_POINT(def.P(4, 1), Loaded(4, 1, false), 670);
    // Angles are in tenths of a degree, as start and sweep. A start of -1605.29 with a sweep of
    // the same size ends at 0, the top of the ellipse.
    EXPECT_POINT(def.P(4, 2), -1605.287793655093, 1605.287793655093);
    EXPECT_POINT(def.P(6, 2), Loaded(6, 2, false), -733.4745168393937);
    EXPECT_POINT(def.P(7, 2), -1066.5254831606062, 1066.5254831606062);
    EXPECT_POINT(def.P(8, 1), Loaded(8, 1, false), 192);
    EXPECT_POINT(def.P(9, 2), Loaded(9, 2, false), -733.4745168393937);
}

TEST(CurvedArrowAdjusters, AShaftOfNoThicknessTakesARightAngle)
{
    // p1 = 0.6 D and p2 = 0.8 D make d = 0: the right arrow's beta is pi / 2
    // instead of a division by dh = 0.
    TestDef right(kNine, 576, 958);
    // With H = 958, u is 383.2 and v is 191.6, so d = u - 2 v = 0. The -900 expected below is that
    // right angle in tenths of a degree.
    EXPECT_TRUE(right.Run(AdjustCurvedRightArrow, Values({{1, Share(0.6)}, {2, Share(0.8)}})));
    EXPECT_NEAR(right.P(6, 2).y, -900, 1e-9);
    EXPECT_POINT(right.P(7, 2), -900, 900);
    EXPECT_TRUE(right.AllFinite());
    // With d = 0 the others' E k is E, not 0: beta = pi / 2 + atan(0).
    TestDef left(kSeventeen, 576, 958);
    EXPECT_TRUE(left.Run(AdjustCurvedLeftArrow, Values({{1, Share(0.6)}, {2, Share(0.8)}})));
    EXPECT_TRUE(left.AllFinite());
}

// The side across the arrow is 576 in all four cases, so the same 78 is expected whatever the
// values. The upright pair has its width and height swapped, and its constant margins are top and
// bottom.
TEST(CurvedArrowAdjusters, MarginsAcrossTheArrowAreConstant)
{
    struct Case {
        EsAdjustFunction adjust;
        const std::vector<UInt16>* counts;
        double width, height;
        bool acrossX; // L and R are the constant
    };
    const Case cases[] = {
        {AdjustCurvedRightArrow, &kNine, 576, 958, true},
        {AdjustCurvedLeftArrow, &kSeventeen, 576, 958, true},
        {AdjustCurvedUpArrow, &kSeventeen, 958, 576, false},
        {AdjustCurvedDownArrow, &kNine, 958, 576, false},
    };
    const EsAdjustValues sets[] = {Values({}), Values({{1, Share(0.5)}, {2, Share(0.95)}, {3, Share(0.3)}}),
        Values({{3, Share(1)}})};
    for (const Case& c : cases)
        for (const EsAdjustValues& values : sets) {
            TestDef def(*c.counts, c.width, c.height);
            EXPECT_TRUE(def.Run(c.adjust, values));
            const EsShapeDef* d = def.Def();
            EXPECT_EQ(c.acrossX ? d->textLeft : d->textTop, 78);
            EXPECT_EQ(c.acrossX ? d->textRight : d->textBottom, 78);
            EXPECT_TRUE(def.AllFinite());
            EXPECT_TRUE(def.CanaryIntact());
        }
}

TEST(CurvedArrowAdjusters, LeftAndUpArrowsRepeatTheHeadForTheOutline)
{
    TestDef left(kSeventeen, 576, 958);
    EXPECT_TRUE(left.Run(AdjustCurvedLeftArrow, Values({{3, Share(0.4)}})));
    TestDef up(kSeventeen, 958, 576);
    EXPECT_TRUE(up.Run(AdjustCurvedUpArrow, Values({{3, Share(0.4)}})));
    // Corner 2, the tip, is left out of the comparison. In the right arrow's head above, the tip
    // keeps its loaded x.
    for (int k : {0, 1, 3, 4}) {
        EXPECT_POINT(left.P(11, k), left.P(5, k).x, left.P(5, k).y);
        EXPECT_POINT(up.P(11, k), up.P(5, k).x, up.P(5, k).y);
    }
    // The left arrow's head stands at x3, the up arrow's at y3.
    EXPECT_NEAR(left.P(5, 0).x, 0.4 * 576, 1e-9);
    EXPECT_NEAR(up.P(5, 0).y, 0.4 * 576, 1e-9);
    EXPECT_POINT(left.I(11), Loaded(11, -1, false), Loaded(11, -1, true));
}

// The centre is (360, 360), e is the outer radius and c the inner one, so the middle of the ring
// has radius 270. The head reaches l = 190 to either side of that: 270 + 190 gives x = 820, and
// 270 - 190 gives x = 440.
TEST(CurvedArrowAdjusters, CircularArrowAtItsDefaults)
{
    // A = 270, B = 90, sweep 180; e = 360, c = 180, h = 540, l = 190.
    TestDef def({3, 5, 3, 2}, 720, 720);
    EXPECT_TRUE(def.Run(AdjustCircularArrow));
    // The outer arc starts at A and sweeps forward by 180 degrees. The inner arc starts where that
    // ends, at 450 degrees, and sweeps back, so the outline closes.
    EXPECT_POINT(def.P(1, 2), 2700, 1800);
    EXPECT_POINT(def.P(1, 0), Loaded(1, 0, false), Loaded(1, 0, true));
    EXPECT_POINT(def.P(2, 0), 720, 360);
    EXPECT_POINT(def.P(2, 1), 820, 360);
    const double r = std::hypot(270.0, 190.0), g = std::atan(190.0 / 270);
    // This works out as (630, 550): on the middle radius, 190 beyond the end of the arc.
    EXPECT_POINT(def.P(2, 2), 360 + r * std::sin(kEsPi / 2 + g), 360 - r * std::cos(kEsPi / 2 + g));
    EXPECT_POINT(def.P(2, 3), 440, 360);
    EXPECT_POINT(def.P(2, 4), 540, 360);
    EXPECT_POINT(def.P(3, 0), 180, 180);
    EXPECT_POINT(def.P(3, 1), 540, 540);
    EXPECT_POINT(def.P(3, 2), 4500, -1800);
    EXPECT_POINT(def.P(4, 0), 180, 360);
    EXPECT_POINT(def.P(4, 1), 0, 360);
    // On the middle radius at 315 degrees, a quarter of the sweep after A.
    EXPECT_POINT(def.I(4), 360 - 270 * std::sqrt(0.5), 360 - 270 * std::sqrt(0.5));
}

TEST(CurvedArrowAdjusters, AnyValueStaysInsideTheDefinitionAndFinite)
{
    ExpectSoundForAnyValues(102, {576, 958});
    ExpectSoundForAnyValues(103, {576, 958});
    ExpectSoundForAnyValues(104, {958, 576});
    ExpectSoundForAnyValues(105, {958, 576});
    ExpectSoundForAnyValues(99, {720, 720});
}
