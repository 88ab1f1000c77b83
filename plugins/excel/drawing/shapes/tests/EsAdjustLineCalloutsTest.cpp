// The line callouts and the cloud callout.
#include "plugins/excel/drawing/shapes/tests/EsAdjusterTesting.h"

using namespace estest;

// An absent value gives a fixed coordinate, not a share of the sides, so both sizes must yield the
// same points. A value that is present is a share of the side, as the next test shows.
TEST(LineCalloutAdjusters, LinesTakeTheirDefaultsInTheDefinitionsUnits)
{
    struct Case {
        const char* what;
        EsAdjustFunction adjust;
        UInt16 points;
        std::vector<tagDPOINT> line;
    };
    const Case cases[] = {
        {"one segment", AdjustCallout1, 2, {{-276, 540}, {-60, 90}}},
        {"two segments", AdjustCallout2, 3, {{-336, 540}, {-120, 90}, {-60, 90}}},
        {"three segments, right of the box", AdjustCallout3, 4, {{780, 540}, {840, 480}, {840, 90}, {780, 90}}},
        {"the 90-degree callout", AdjustCallout90, 2, {{-60, 765}, {-60, 90}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Whatever the definition's size.
        for (tagDPOINT size : {tagDPOINT{720, 720}, tagDPOINT{300, 1000}}) {
            // Sub-shape 1 is the box, which must stay as loaded, and sub-shape 2 is the line.
            // There is no third one here, so these runs also cover definitions without an accent
            // bar.
            TestDef def({2, c.points}, size.x, size.y);
            EXPECT_TRUE(def.Run(c.adjust));
            for (size_t k = 0; k < c.line.size(); ++k)
                EXPECT_POINT(def.P(2, int(k)), c.line[k].x, c.line[k].y) << k;
            EXPECT_POINT(def.P(1, 0), Loaded(1, 0, false), Loaded(1, 0, true)); // the box
            EXPECT_TRUE(def.CanaryIntact());
        }
    }
}

// The values run in x, y pairs along the line: 1 is the x of point 0, while 3 and 4 are the x and
// y of point 1. Setting one leaves the others at their defaults.
TEST(LineCalloutAdjusters, EachValuePlacesOneCoordinate)
{
    TestDef def({2, 2}, 720, 720);
    EXPECT_TRUE(def.Run(AdjustCallout1, Values({{1, Share(0.5)}})));
    EXPECT_POINT(def.P(2, 0), 360, 540);
    EXPECT_POINT(def.P(2, 1), -60, 90);
    // Outside the rectangle: the line reaches out of the box.
    TestDef outside({2, 2}, 720, 720);
    EXPECT_TRUE(outside.Run(AdjustCallout1, Values({{3, Share(-1)}, {4, Share(2)}})));
    EXPECT_POINT(outside.P(2, 1), -720, 1440);
}

// The bar is sub-shape 3. Both its ends take the x of the line's last point and keep their loaded
// y.
TEST(LineCalloutAdjusters, TheAccentBarFollowsTheLinesEnd)
{
    {
        TestDef def({2, 2, 2}, 720, 720);
        EXPECT_TRUE(def.Run(AdjustCallout1));
        EXPECT_POINT(def.P(3, 0), -60, Loaded(3, 0, true));
        EXPECT_POINT(def.P(3, 1), -60, Loaded(3, 1, true));
    }
    {
        TestDef def({2, 3, 2}, 720, 720);
        EXPECT_TRUE(def.Run(AdjustCallout2, Values({{5, Share(0.25)}})));
        EXPECT_NEAR(def.P(3, 0).x, 180, 1e-9);
        // The inside point is halfway between the line's first and last points; the bend at (-120,
        // 90) has no part in it.
        EXPECT_POINT(def.I(2), (-336 + 180) / 2.0, (540 + 90) / 2.0);
    }
    {
        TestDef def({2, 4, 2}, 720, 720);
        EXPECT_TRUE(def.Run(AdjustCallout3));
        EXPECT_NEAR(def.P(3, 1).x, 780, 1e-9);
        EXPECT_POINT(def.I(2), 780, 315);
    }
    {
        // The 90-degree callout has no bar to move.
        TestDef def({2, 2, 2}, 720, 720);
        EXPECT_TRUE(def.Run(AdjustCallout90));
        EXPECT_POINT(def.P(3, 0), Loaded(3, 0, false), Loaded(3, 0, true));
    }
}

// The last three sub-shapes are the bubbles, with semi-axes of 60 x 40, 40 x 27 and 20 x 14. The
// gap between the cloud's ellipse and the tip is split in three along the line from the centre:
// the first bubble stands a third less 10 from the ellipse, the second two thirds plus 10, and the
// last on the tip.
TEST(LineCalloutAdjusters, CloudBubblesStepTowardsTheTip)
{
    std::vector<UInt16> counts(25, 2);
    {
        SCOPED_TRACE("values absent: the tip (44, 576) lies outside the cloud");
        TestDef def(counts, 720, 480);
        EXPECT_TRUE(def.Run(AdjustCloudCallout));
        const tagDPOINT b1 = {134.02787147836216, 480.27416197237443}, b2 = {78.73752354109911, 539.0638990195907};
        EXPECT_POINT(def.I(23), b1.x, b1.y);
        EXPECT_POINT(def.P(23, 0), b1.x - 60, b1.y - 40);
        EXPECT_POINT(def.P(23, 1), b1.x + 60, b1.y + 40);
        EXPECT_POINT(def.I(24), b2.x, b2.y);
        EXPECT_POINT(def.P(24, 1), b2.x + 40, b2.y + 27);
        EXPECT_POINT(def.I(25), 44, 576);
        EXPECT_POINT(def.P(25, 0), 24, 562);
        EXPECT_POINT(def.P(22, 0), Loaded(22, 0, false), Loaded(22, 0, true));
    }
    {
        SCOPED_TRACE("the tip on the centre: the bubbles on the horizontal line through it");
        TestDef def(counts, 720, 480);
        // The tip has no direction from the centre here, so the line runs to the right. The gap is
        // 360: the bubbles stand 110 and 250 in from the edge at 720, at 610 and 470.
        EXPECT_TRUE(def.Run(AdjustCloudCallout, Values({{1, 10800}, {2, 10800}})));
        EXPECT_POINT(def.I(23), 610, 240);
        EXPECT_POINT(def.I(24), 470, 240);
        EXPECT_POINT(def.I(25), 360, 240);
    }
    {
        SCOPED_TRACE("level with the centre, right of it");
        TestDef def(counts, 720, 480);
        EXPECT_TRUE(def.Run(AdjustCloudCallout, Values({{1, Share(500.0 / 720)}, {2, 10800}})));
        EXPECT_NEAR(def.I(23).y, 240, 1e-9);
        // The tip is inside the cloud, 140 from the centre, so the gap is 220 and the first bubble
        // steps inwards, to about 656.67.
        EXPECT_NEAR(def.I(23).x, 360 + (360 - (360 - 140.0) / 3 + 10), 1e-6);
    }
}

TEST(LineCalloutAdjusters, AnyValueStaysInsideTheDefinitionAndFinite)
{
    for (UInt16 type : {41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 178, 179, 180, 181})
        ExpectSoundForAnyValues(type, {720, 720});
    ExpectSoundForAnyValues(106, {720, 480});
}
