// The arrow callouts: a box with one, two or four arrows.
#include "plugins/excel/drawing/shapes/tests/EsAdjusterTesting.h"

using namespace estest;

// a is the box's near edge, b the head's outer corner, c the base of the head and d the edge of
// the shaft. b and d are mirrored across the height: 720 - 180 = 540 and 720 - 270 = 450.
TEST(ArrowCalloutAdjusters, LeftArrowCalloutAtItsDefaults)
{
    // 720 x 720: a = 240, b = 180, c = 120, d = 270.
    TestDef def({7, 6}, 720, 720);
    EXPECT_TRUE(def.Run(AdjustLeftArrowCallout));
    EXPECT_EQ(def.Def()->textLeft, 240);
    EXPECT_EQ(def.Def()->textTop, 0);
    EXPECT_EQ(def.Def()->textRight, 0);
    EXPECT_EQ(def.Def()->textBottom, 0);
    const tagDPOINT arrow[7] = {{240, 450}, {120, 450}, {120, 540}, {}, {120, 180}, {120, 270}, {240, 270}};
    // Point 3 is skipped because its entry in the table is an empty place holder; the tip is
    // compared with its loaded position below.
    for (int k : {0, 1, 2, 4, 5, 6})
        EXPECT_POINT(def.P(1, k), arrow[k].x, arrow[k].y) << k;
    EXPECT_POINT(def.P(1, 3), Loaded(1, 3, false), Loaded(1, 3, true)); // the tip
    // The inside points lie midway across their parts: 120 / 2 = 60 in the head and (240 + 720) /
    // 2 = 480 in the box.
    EXPECT_POINT(def.I(1), 60, Loaded(1, -1, true));
    EXPECT_POINT(def.I(2), 480, Loaded(2, -1, true));
    EXPECT_POINT(def.P(2, 0), 240, 270);
    EXPECT_POINT(def.P(2, 1), 240, Loaded(2, 1, true));
    EXPECT_POINT(def.P(2, 2), Loaded(2, 2, false), Loaded(2, 2, true)); // the box's far corners
    EXPECT_POINT(def.P(2, 5), 240, 450);
}

TEST(ArrowCalloutAdjusters, RightArrowCalloutWithTheBoxAtTheFarEdge)
{
    // 21600 is the whole width, so the box's edge is at 720 and no text inset remains. The head's
    // base is a separate value and stays at 720 - 120 = 600, which puts it inside the box.
    TestDef def({6, 7}, 720, 720);
    EXPECT_TRUE(def.Run(AdjustRightArrowCallout, Values({{1, 21600}})));
    EXPECT_EQ(def.Def()->textRight, 0);
    EXPECT_POINT(def.P(1, 0), 720, 450);
    EXPECT_POINT(def.P(2, 1), 600, 270); // the head still starts at c
    EXPECT_POINT(def.P(2, 2), 600, 180);
    EXPECT_POINT(def.P(2, 6), 720, 450);
    EXPECT_POINT(def.I(2), 660, Loaded(2, -1, true));
}

TEST(ArrowCalloutAdjusters, VerticalAndDoubleCallouts)
{
    {
        // The left callout's lengths with the axes exchanged: the box starts at y = 240 and the
        // head spans x from 180 to 540.
        TestDef def({7, 6}, 720, 720);
        EXPECT_TRUE(def.Run(AdjustUpArrowCallout));
        EXPECT_EQ(def.Def()->textTop, 240);
        EXPECT_POINT(def.P(1, 0), 270, 240);
        EXPECT_POINT(def.P(1, 2), 180, 120);
        EXPECT_POINT(def.P(1, 4), 540, 120);
        EXPECT_POINT(def.P(2, 5), 270, 240);
        EXPECT_POINT(def.I(1), Loaded(1, -1, false), 60);
    }
    {
        // The box ends at y = 480 here, so the inset is 720 - 480 = 240, and the head's base is
        // 120 from the bottom, at 600.
        TestDef def({6, 7}, 720, 720);
        EXPECT_TRUE(def.Run(AdjustDownArrowCallout));
        EXPECT_EQ(def.Def()->textBottom, 240);
        EXPECT_POINT(def.P(1, 0), 270, 480);
        EXPECT_POINT(def.P(2, 2), 540, 600);
        EXPECT_POINT(def.P(2, 4), 180, 600);
        EXPECT_POINT(def.I(2), Loaded(2, -1, false), 660);
    }
    {
        // 956 x 720: a = 240, c = 120 (along x); b = 180, d = 270 (along y).
        TestDef def({7, 4, 7, 4}, 956, 720);
        EXPECT_TRUE(def.Run(AdjustLeftRightArrowCallout));
        EXPECT_NEAR(def.Def()->textLeft, 240, 1e-9);
        EXPECT_NEAR(def.Def()->textRight, 240, 1e-9);
        EXPECT_POINT(def.P(1, 2), 120, 540);
        // The far side is mirrored from the full width: 956 - 240 = 716 for the box and 956 - 120
        // = 836 for the head's base.
        EXPECT_POINT(def.P(2, 3), 716, 270);
        EXPECT_POINT(def.P(3, 2), 836, 180);
        EXPECT_POINT(def.P(4, 3), 240, 450);
        EXPECT_POINT(def.I(3), 896, Loaded(3, -1, true));
    }
    {
        TestDef def({7, 4, 7, 4}, 720, 956);
        EXPECT_TRUE(def.Run(AdjustUpDownArrowCallout));
        EXPECT_NEAR(def.Def()->textTop, 240, 1e-9);
        EXPECT_POINT(def.P(1, 2), 180, 120);
        EXPECT_POINT(def.P(2, 3), 450, 716);
        EXPECT_POINT(def.P(3, 2), 540, 836);
        EXPECT_POINT(def.P(4, 3), 270, 240);
    }
}

TEST(ArrowCalloutAdjusters, QuadCalloutUsesEachValueOnBothAxes)
{
    // Not square: a, c from x and b, d from y, each used along both axes.
    TestDef def({7, 3, 7, 3, 7, 3, 7, 3}, 956, 720);
    EXPECT_TRUE(def.Run(AdjustQuadArrowCallout));
    // a is 240 and c is 120, taken from the width; b is 271.13 and d is 316.32, taken from the
    // height. Measuring any of them along the other axis would miss these numbers, which a square
    // definition could not show.
    const double a = 0.2510460251046025 * 956, c = 0.12552301255230125 * 956;
    const double b = 0.37656903765690375 * 720, d = 0.4393305439330544 * 720;
    EXPECT_NEAR(def.Def()->textTop, a, 1e-9);
    EXPECT_POINT(def.P(1, 1), c, 720 - d);
    EXPECT_POINT(def.P(2, 1), a, a);
    EXPECT_POINT(def.P(3, 2), b, c);
    EXPECT_POINT(def.P(4, 2), 956 - a, d);
    EXPECT_POINT(def.P(5, 4), 956 - c, 720 - b);
    EXPECT_POINT(def.P(6, 1), 956 - a, 720 - a);
    EXPECT_POINT(def.P(7, 4), b, 720 - c);
    EXPECT_POINT(def.P(8, 2), a, 720 - d);
    // The odd sub-shapes are the four arrows, and point 3 of each is its tip, which must keep its
    // place.
    for (int n : {1, 3, 5, 7})
        EXPECT_POINT(def.P(n, 3), Loaded(n, 3, false), Loaded(n, 3, true));
}

TEST(ArrowCalloutAdjusters, AnyValueStaysInsideTheDefinitionAndFinite)
{
    // Seven types, as many as the adjusters above, all at 720 square, so the double and quad
    // callouts also run at a size other than their 956-unit one.
    for (UInt16 type : {77, 78, 79, 80, 81, 82, 83})
        ExpectSoundForAnyValues(type, {720, 720});
}
