// The arc, block arc, no-smoking and smiley adjusters: the points they move,
// and that no value takes them past their definitions or to no number.
#include "plugins/excel/drawing/shapes/tests/EsAdjusterTesting.h"

using namespace estest;

// Angles here run clockwise from the top, the value plus 90 degrees: absent values give A = 0 and
// B = 90, so the arc goes from (720, 0) to (1440, 720) about (720, 720). The box of those points
// and the centre starts at (720, 0), and taking that corner off each of them gives the expected
// start (0, 0), centre (0, 720) and end (720, 720).
TEST(ArcAdjusters, ArcBoxesTheArcAndStoresItsAngles)
{
    struct Case {
        const char* what;
        EsAdjustValues values;
        tagDPOINT end, centre, start; // P[0], P[1], P[2] after the shift
        // In tenths of a degree: x is where the arc starts, y how far it sweeps. From 270 to 0
        // passes through 360, so the pair is 2700 and 900, not a negative sweep.
        tagDPOINT angles;             // P2[2] = P3[2]
        double width, height;
    };
    // In the last case the ends lie at 720 plus or minus 509.117 (720 times the sine of 45
    // degrees), so both have y = 210.883. The arc touches the left and right edges, hence no shift
    // along x and a width of 1440, but its top is 210.883, which comes off each y and off the
    // height.
    const Case cases[] = {
        // A = 0, B = 90: no extreme point strictly inside; the box of the points.
        {"values absent", Values({}), {720, 720}, {0, 720}, {0, 0}, {0, 900}, 720, 720},
        // A = 270 > B = 0: nothing strictly between 270 and 360 either.
        {"start after end", Values({{1, Angle(180)}, {2, Angle(-90)}}), {720, 0}, {720, 720}, {0, 720},
            {2700, 900}, 720, 720},
        // 45 to 315 passes the right, bottom and left points.
        {"three quarters", Values({{1, Angle(-45)}, {2, Angle(225)}}),
            {210.88311754568568 - 0, 210.8831175456859 - 210.8831175456859}, {720, 720 - 210.8831175456859},
            {1229.1168824543142, 0}, {450, 2700}, 1440, 1440 - 210.8831175456859},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestDef def({3, 3, 3}, 1440, 1440);
        // The centre and the boxes of sub-shapes 2 and 3 are set by hand, a circle of radius 720
        // about (720, 720), so the expected numbers don't depend on what the definition is loaded
        // with.
        def.P(1, 1) = {720, 720};
        def.P(2, 0) = def.P(3, 0) = {0, 0};
        def.P(2, 1) = def.P(3, 1) = {1440, 1440};
        // True means the result is still in the definition's own units and the caller has to scale
        // it.
        EXPECT_TRUE(def.Run(AdjustArc, c.values));
        EXPECT_POINT(def.P(1, 0), c.end.x, c.end.y);
        EXPECT_POINT(def.P(1, 1), c.centre.x, c.centre.y);
        EXPECT_POINT(def.P(1, 2), c.start.x, c.start.y);
        EXPECT_POINT(def.P(2, 2), c.angles.x, c.angles.y);
        EXPECT_POINT(def.P(3, 2), c.angles.x, c.angles.y);
        EXPECT_NEAR(def.Def()->width, c.width, 1e-6);
        EXPECT_NEAR(def.Def()->height, c.height, 1e-6);
        // The arcs' boxes move with the points.
        EXPECT_NEAR(def.P(2, 1).x - def.P(2, 0).x, 1440, 1e-9);
        // The box must still be centred on the arc's centre after the shift; if one moved without
        // the other, the curve would no longer meet the lines drawn to the centre.
        EXPECT_POINT(def.P(2, 0), def.P(1, 1).x - 720, def.P(1, 1).y - 720);
        EXPECT_TRUE(def.CanaryIntact());
    }
}

// The four sub-shapes make one closed outline: the outer arc, a line in to the inner circle, the
// inner arc back, and a line out to the start. The inner sweep therefore has the outer one's size
// with the opposite sign.
TEST(ArcAdjusters, BlockArcTurnsItsEndsAndInnerArc)
{
    struct Case {
        const char* what;
        EsAdjustValues values;
        tagDPOINT outerAngles, endOuter, endInner, innerAngles, startInner, startOuter;
        double top, bottom;
        double innerRadius;
    };
    // For angle 170 the outer arc starts at -100 degrees and sweeps 200, so it ends at 100
    // degrees: x = 360 + 360 sin 100 = 714.53 and y = 360 - 360 cos 100 = 422.51. The text stops
    // at the height of the ends, 720 - 422.51 = 297.49 from the bottom.
    const Case cases[] = {
        {"values absent: a lower half ring", Values({}), {-900, 1800}, {720, 360}, {540, 360}, {900, -1800},
            {180, 360}, {0, 360}, 0, 360, 180},
        {"angle 0: the upper half, upright", Values({{1, 0}}), {900, 1800}, {0, 360}, {180, 360}, {-900, -1800},
            {540, 360}, {720, 360}, 360, 0, 180},
        {"angle 170, inner radius a quarter", Values({{1, Angle(170)}, {2, Share(0.25)}}), {-1000, 2000},
            {714.5307910843949, 422.5133439600949}, {537.2653955421974, 391.25667198004743}, {1000, -2000},
            {182.73460445780256, 391.25667198004743}, {5.4692089156051225, 422.5133439600949}, 0,
            297.4866560399051, 180},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestDef def({3, 2, 3, 2}, 720, 720);
        EXPECT_TRUE(def.Run(AdjustBlockArc, c.values));
        EXPECT_POINT(def.P(1, 2), c.outerAngles.x, c.outerAngles.y);
        EXPECT_POINT(def.P(2, 0), c.endOuter.x, c.endOuter.y);
        EXPECT_POINT(def.P(2, 1), c.endInner.x, c.endInner.y);
        // The inner box is the centre, 360, less and plus the inner radius: 180 to 540 in these
        // cases.
        EXPECT_POINT(def.P(3, 0), 360 - c.innerRadius, 360 - c.innerRadius);
        EXPECT_POINT(def.P(3, 1), 360 + c.innerRadius, 360 + c.innerRadius);
        EXPECT_POINT(def.P(3, 2), c.innerAngles.x, c.innerAngles.y);
        EXPECT_POINT(def.P(4, 0), c.startInner.x, c.startInner.y);
        EXPECT_POINT(def.P(4, 1), c.startOuter.x, c.startOuter.y);
        EXPECT_NEAR(def.Def()->textTop, c.top, 1e-6);
        EXPECT_NEAR(def.Def()->textBottom, c.bottom, 1e-6);
        EXPECT_EQ(def.Def()->textLeft, 0);
        EXPECT_EQ(def.Def()->textRight, 0);
        // The outer box is the definition's, never moved.
        EXPECT_POINT(def.P(1, 0), Loaded(1, 0, false), Loaded(1, 0, true));
    }
}

TEST(ArcAdjusters, NoSmokingMovesTheRingAndTheBar)
{
    const std::vector<UInt16> counts = {2, 3, 2, 3, 2, 2, 2, 2, 2, 3, 2, 3, 2};
    {
        TestDef def(counts, 720, 720);
        EXPECT_TRUE(def.Run(AdjustNoSmoking));
        // Sub-shapes count from 1 and points from 0, so the count of sub-shape n is at n - 1. With
        // no value given, no point may change.
        for (int n = 1; n <= 13; ++n)
            for (int k = 0; k < counts[n - 1]; ++k)
                EXPECT_POINT(def.P(n, k), Loaded(n, k, false), Loaded(n, k, true)) << n << ", " << k;
    }
    TestDef def(counts, 720, 720);
    // 2700 of 21600 is an eighth, so the ring is 90 thick and the inner circle has a radius of
    // 270. The bar is also 90 wide; each edge lies 45 from the centre and cuts the inner circle
    // asin(45 / 270) = 9.594 degrees from the diagonal.
    EXPECT_TRUE(def.Run(AdjustNoSmoking, Values({{1, 2700}}))); // a = 90, b = 540
    for (int n : {2, 4, 8, 10, 12}) {
        EXPECT_POINT(def.P(n, 0), 90, 90);
        EXPECT_POINT(def.P(n, 1), 630, 630);
    }
    // Start and sweep follow from those 9.594 degrees: -45 + 9.594 = -35.406 and 180 - 2 x 9.594 =
    // 160.81. The short arcs at the bar's ends sweep 2 x 9.594 = 19.19, so the four arcs together
    // close the circle.
    EXPECT_POINT(def.P(2, 2), -354.0593177313954, 1608.1186354627907);
    EXPECT_POINT(def.P(4, 2), 1445.9406822686046, 1608.1186354627907);
    EXPECT_POINT(def.P(10, 2), -545.9406822686046, 191.8813645372092);
    EXPECT_POINT(def.P(12, 2), 1254.0593177313954, 191.8813645372092);
    EXPECT_POINT(def.P(3, 0), 580.0683111235617, 516.4287008167723);
    EXPECT_POINT(def.P(3, 1), 203.5712991832276, 139.93168887643836);
    EXPECT_POINT(def.P(5, 0), 139.93168887643836, 203.5712991832276);
    EXPECT_POINT(def.P(5, 1), 516.4287008167723, 580.0683111235617);
    // Sub-shapes 11 and 13 run along the same two bar edges as 3 and 5, in the opposite direction,
    // so swapping the ends here would break the outline's order.
    EXPECT_POINT(def.P(11, 0), 203.5712991832276, 139.93168887643836);
    EXPECT_POINT(def.P(11, 1), 580.0683111235617, 516.4287008167723);
    EXPECT_POINT(def.P(13, 0), 516.4287008167723, 580.0683111235617);
    EXPECT_POINT(def.P(13, 1), 139.93168887643836, 203.5712991832276);
    EXPECT_POINT(def.P(7, 1), Loaded(7, 1, false), 90);
    EXPECT_POINT(def.P(9, 0), Loaded(9, 0, false), 90);
    EXPECT_POINT(def.P(1, 0), Loaded(1, 0, false), Loaded(1, 0, true));
    EXPECT_POINT(def.P(6, 1), Loaded(6, 1, false), Loaded(6, 1, true));
}

TEST(ArcAdjusters, SmileyFaceBendsTheMouth)
{
    struct Case {
        const char* what;
        SInt32 height;
        tagDPOINT boxTopLeft, boxBottomRight, angles;
    };
    // The height is a share of 720: 17520 gives 584 and 15510 gives 517. With h the distance from
    // 550, the box's side is (195² + h²) / 2h, so 34 gives 576.19. At 550 that would divide by
    // zero, so a fixed 10000 stands in and the mouth is almost a straight line.
    const Case cases[] = {
        {"mouth at 550 exactly: the fixed diameter", 16500, {-4640, 550}, {5360, 10550},
            {-22.35102243795682, 44.70204487591364}},
        {"a smile, at the range's end", 17520, {71.90441176470586, 7.808823529411711}, {648.0955882352941, 584},
            {1374.0134564992336, 851.9730870015328}},
        {"a frown, at the range's other end", 15510, {63.68181818181819, 517}, {656.3181818181818, 1109.6363636363635},
            {-411.533320041048, 823.066640082096}},
        {"below the range: the frown at its end", -40000, {63.68181818181819, 517},
            {656.3181818181818, 1109.6363636363635}, {-411.533320041048, 823.066640082096}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestDef def({2, 2, 2, 3}, 720, 720);
        EXPECT_TRUE(def.Run(AdjustSmileyFace, Values({{1, c.height}})));
        EXPECT_POINT(def.P(4, 0), c.boxTopLeft.x, c.boxTopLeft.y);
        EXPECT_POINT(def.P(4, 1), c.boxBottomRight.x, c.boxBottomRight.y);
        EXPECT_POINT(def.P(4, 2), c.angles.x, c.angles.y);
        EXPECT_POINT(def.P(3, 1), Loaded(3, 1, false), Loaded(3, 1, true));
    }
    // Without a value the mouth keeps its loaded angles; it is not recomputed from a default
    // height.
    TestDef def({2, 2, 2, 3}, 720, 720);
    EXPECT_TRUE(def.Run(AdjustSmileyFace));
    EXPECT_POINT(def.P(4, 2), Loaded(4, 2, false), Loaded(4, 2, true));
}

TEST(ArcAdjusters, AnyValueStaysInsideTheDefinitionAndFinite)
{
    // The sizes repeat those of the tests above: 1440 square for the arc, 720 square for the
    // others.
    ExpectSoundForAnyValues(19, {1440, 1440});
    ExpectSoundForAnyValues(95, {720, 720});
    ExpectSoundForAnyValues(57, {720, 720});
    ExpectSoundForAnyValues(96, {720, 720});
}
