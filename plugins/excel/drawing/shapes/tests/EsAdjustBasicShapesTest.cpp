// The basic shapes' adjusters; those that finish at the frame's size
// ("done") and those the caller scales.
#include "plugins/excel/drawing/shapes/tests/EsAdjusterTesting.h"

using namespace estest;

namespace {

// The four numbers are distances in from the sides, not coordinates: a right inset of 150 in a
// width of 400 ends the text at x = 250.
void ExpectInsets(const EsShapeDef* def, double left, double top, double right, double bottom)
{
    EXPECT_NEAR(def->textLeft, left, 1e-9);
    EXPECT_NEAR(def->textTop, top, 1e-9);
    EXPECT_NEAR(def->textRight, right, 1e-9);
    EXPECT_NEAR(def->textBottom, bottom, 1e-9);
}

} // namespace

// These adjusters write their points at the final size and return false, so the caller must not
// scale them again. One side above zero is enough to count as a frame: (0, 300) works at 0 x 300,
// while (0, 0) falls back to the definition's 720 x 480.
TEST(BasicShapeAdjusters, DoneAdjustersWorkAtTheFrameSizeOrTheirOwn)
{
    struct Case {
        const char* what;
        tagDPOINT size;
        double width, height; // the working size
    };
    const Case cases[] = {
        {"a frame", {600, 300}, 600, 300},
        {"no frame", {0, 0}, 720, 480},
        {"a frame of no width", {0, 300}, 0, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestDef def({3}, 720, 480);
        def.P(1, 0) = {0, 0};
        EXPECT_FALSE(def.Run(AdjustRoundRectangle, EsAdjustValues(), c.size));
        EXPECT_EQ(def.Def()->width, c.width);
        EXPECT_EQ(def.Def()->height, c.height);
        EXPECT_POINT(def.P(1, 1), c.width, c.height);
        EXPECT_POINT(def.P(1, 0), 0, 0);
        // A width of 0 must not leave a division's infinity or not-a-number in the points.
        EXPECT_TRUE(def.AllFinite());
    }
}

TEST(BasicShapeAdjusters, CornersFollowTheShorterSide)
{
    {
        TestDef def({3}, 720, 720);
        EXPECT_FALSE(def.Run(AdjustRoundRectangle, EsAdjustValues(), {600, 300}));
        // The corner radius is a sixth of the shorter side, 300 / 6 = 50, and the inset is 50 x (1
        // - 1/√2) = 14.64, where the arc is at 45 degrees. Point 2 holds the corner oval's full
        // size, 100 by 100, not its radius.
        ExpectInsets(def.Def(), 14.644660940672626, 14.644660940672626, 14.644660940672626, 14.644660940672626);
        EXPECT_POINT(def.I(1), 300, 150);
        EXPECT_POINT(def.P(1, 2), 100, 100);
    }
    {
        TestDef def({9}, 720, 720);
        EXPECT_FALSE(def.Run(AdjustOctagon, EsAdjustValues(), {400, 200}));
        // About 0.293 of the shorter side, 200; the same cut is used along both axes, and the text
        // inset is half of it.
        const double c = 58.611111111111114;
        ExpectInsets(def.Def(), 29.305555555555557, 29.305555555555557, 29.305555555555557, 29.305555555555557);
        const tagDPOINT expected[9] = {{0, c}, {c, 0}, {400 - c, 0}, {400, c}, {400, 200 - c}, {400 - c, 200},
            {c, 200}, {0, 200 - c}, {0, c}};
        for (int k = 3; k < 7; ++k)
            EXPECT_POINT(def.P(1, k), expected[k].x, expected[k].y) << k;
        // The top edge's y and the left edge's x are never written (0 in the definitions).
        for (int k : {1, 2})
            EXPECT_POINT(def.P(1, k), expected[k].x, Loaded(1, k, true)) << k;
        for (int k : {0, 7, 8})
            EXPECT_POINT(def.P(1, k), Loaded(1, k, false), expected[k].y) << k;
    }
    {
        // The share is of the shorter side here too: a tenth of 300 is 30, also along the 500
        // side, so the lower corners are at 470.
        TestDef def({13}, 720, 720);
        EXPECT_FALSE(def.Run(AdjustPlus, Values({{1, Share(0.1)}}), {300, 500}));
        ExpectInsets(def.Def(), 30, 30, 30, 30);
        EXPECT_POINT(def.P(1, 4), 270, 30);
        EXPECT_POINT(def.P(1, 7), 270, 470);
        EXPECT_POINT(def.P(1, 10), 30, 470);
    }
}

TEST(BasicShapeAdjusters, SlantedShapes)
{
    {
        TestDef def({4}, 720, 720);
        EXPECT_FALSE(def.Run(AdjustIsocelesTriangle, Values({{1, Share(0.25)}}), {400, 300}));
        // The text starts at half the height, where the sloping sides are at x = 50 and x = 250
        // for an apex at 100. In a width of 400 that leaves 50 on the left and 150 on the right.
        ExpectInsets(def.Def(), 50, 150, 150, 50);
        EXPECT_POINT(def.I(1), 200, 225);
        EXPECT_POINT(def.P(1, 1), 100, Loaded(1, 1, true));
        EXPECT_POINT(def.P(1, 2), 400, 300);
    }
    {
        TestDef def({5}, 720, 720);
        EXPECT_FALSE(def.Run(AdjustParallelogram, EsAdjustValues(), {600, 300}));
        const double a = 148.1171548117155;
        ExpectInsets(def.Def(), 131.1866872971529, 71.76489176573126, 131.1866872971529, 71.76489176573126);
        EXPECT_NEAR(def.P(1, 0).x, a, 1e-9);
        EXPECT_POINT(def.P(1, 2), 600 - a, 300);
        // Points 0 and 4 are the same corner, since the outline closes on itself; moving one
        // without the other would leave a gap.
        EXPECT_NEAR(def.P(1, 4).x, a, 1e-9);
    }
    {
        TestDef def({4}, 720, 720);
        EXPECT_FALSE(def.Run(AdjustTrapezoid, EsAdjustValues(), {600, 300}));
        const double a = 148.1171548117155;
        ExpectInsets(def.Def(), 143.58142828558098, 84.13381037710012, 143.58142828558098, 84.13381037710012);
        // The trapezoid's slanted corners are the lower ones, points 2 and 3, both brought in by
        // a.
        EXPECT_POINT(def.P(1, 2), 600 - a, 300);
        EXPECT_POINT(def.P(1, 3), a, 300);
    }
    {
        // A frame of no width leaves no number behind.
        TestDef def({5}, 720, 720);
        EXPECT_FALSE(def.Run(AdjustParallelogram, EsAdjustValues(), {0, 300}));
        EXPECT_TRUE(def.AllFinite());
    }
}

// The inset formula changes at a = 216, not at 208, where a - 208 changes sign. 212 lies between
// the two and must still use the negative d; a test against 208 would give it +4. 216 itself
// belongs to the upper side.
TEST(BasicShapeAdjusters, HexagonTestsItsInsetAgainst216)
{
    struct Case {
        SInt32 raw;
        double sides, ends;
    };
    // W 720, H 480: a = 212 gives d = 208 - a = -4; a = 216 gives a - 208 = 8.
    for (const Case& c : {Case{6360, 132.08041958041957, 87.79720279720279}, {6480, 137.69230769230768, 92.3076923076923}}) {
        TestDef def({6}, 720, 480);
        EXPECT_TRUE(def.Run(AdjustHexagon, Values({{1, c.raw}})));
        ExpectInsets(def.Def(), c.sides, c.ends, c.sides, c.ends);
        // Raw values are parts of 21600 of the width: 6360 gives 212 and 6480 gives 216.
        const double a = c.raw / 21600.0 * 720;
        EXPECT_NEAR(def.P(1, 1).x, a, 1e-9);
        EXPECT_NEAR(def.P(1, 2).x, 720 - a, 1e-9);
        EXPECT_NEAR(def.P(1, 4).x, 720 - a, 1e-9);
        EXPECT_NEAR(def.P(1, 5).x, a, 1e-9);
        EXPECT_POINT(def.P(1, 0), Loaded(1, 0, false), Loaded(1, 0, true));
        EXPECT_POINT(def.P(1, 3), Loaded(1, 3, false), Loaded(1, 3, true));
    }
}

TEST(BasicShapeAdjusters, CubeDepthComesFromYAndServesBothAxes)
{
    TestDef def({7, 5, 5, 2, 3}, 720, 720);
    // 5400 is a quarter, and a quarter of the height 200 is 50. The same 50 is taken off the
    // width, so the front face ends at x = 350; a quarter of the width would give 300.
    EXPECT_FALSE(def.Run(AdjustCube, Values({{1, 5400}}), {400, 200}));
    ExpectInsets(def.Def(), 0, 50, 50, 0);
    EXPECT_POINT(def.P(3, 2), 400, 150);
    EXPECT_POINT(def.P(3, 0), 350, 50);
    EXPECT_POINT(def.P(3, 4), 350, 50);
    EXPECT_POINT(def.P(1, 4), 350, 200);
    // The middle of the front face, which spans 0 to 350 and 50 to 200.
    EXPECT_POINT(def.I(4), 175, 125);
    EXPECT_POINT(def.P(4, 1), 350, 200);
    EXPECT_POINT(def.I(5), 200, 25);
    EXPECT_POINT(def.P(5, 1), 350, 50);
}

TEST(BasicShapeAdjusters, PlaqueCornerArcsAreCirclesAboutTheCorners)
{
    TestDef def({2, 2, 2, 2, 2, 2, 2, 2}, 720, 720);
    EXPECT_FALSE(def.Run(AdjustPlaque, EsAdjustValues(), {300, 120}));
    const double c = 20; // a sixth of the shorter side
    ExpectInsets(def.Def(), c / std::sqrt(2.0), c / std::sqrt(2.0), c / std::sqrt(2.0), c / std::sqrt(2.0));
    // Each box reaches c to both sides of its corner, so it lies partly outside the frame; the
    // part of the circle inside the frame makes the bite.
    EXPECT_POINT(def.P(1, 0), -c, -c);
    EXPECT_POINT(def.P(3, 1), 300 + c, c);
    EXPECT_POINT(def.P(5, 0), 300 - c, 120 - c);
    EXPECT_POINT(def.P(7, 1), c, 120 + c);
    EXPECT_POINT(def.I(3), 300, Loaded(3, -1, true));
    EXPECT_POINT(def.I(7), Loaded(7, -1, false), 120);
    EXPECT_POINT(def.P(8, 0), Loaded(8, 0, false), 100);
}

TEST(BasicShapeAdjusters, CanDonutFoldAndBevel)
{
    {
        TestDef def({2, 2, 2, 2, 2, 2}, 720, 720);
        // A share of 0.2 of 720 is 144, the lid's full height. The text starts below the lid at
        // 144 and ends half a lid, 72, above the bottom.
        EXPECT_TRUE(def.Run(AdjustCan, Values({{1, Share(0.2)}})));
        ExpectInsets(def.Def(), 0, 144, 0, 72);
        EXPECT_NEAR(def.P(2, 0).y, 576, 1e-9);
        EXPECT_NEAR(def.P(3, 1).y, 72, 1e-9);
        EXPECT_NEAR(def.P(6, 1).y, 144, 1e-9);
    }
    {
        // Not square: the thickness is measured along x for both axes.
        TestDef def({2, 2, 2, 2, 2, 2}, 720, 480);
        EXPECT_TRUE(def.Run(AdjustDonut));
        // A quarter of the width 720 is 180, and the hole's bottom is then 480 - 180 = 300. A
        // quarter of the height would have been 120.
        EXPECT_POINT(def.P(2, 0), 180, 180);
        EXPECT_POINT(def.P(2, 1), 540, 300);
        EXPECT_POINT(def.P(5, 1), 540, 300);
        EXPECT_NEAR(def.P(4, 1).y, 180, 1e-9);
        EXPECT_NEAR(def.P(6, 0).y, 180, 1e-9);
    }
    {
        TestDef def({4, 2, 4}, 720, 720);
        EXPECT_TRUE(def.Run(AdjustFoldedCorner));
        ExpectInsets(def.Def(), 0, 0, 0, 73.5);
        EXPECT_POINT(def.P(2, 1), 654, 633);
        EXPECT_POINT(def.P(3, 1), 665, 646.2);
        EXPECT_POINT(def.P(3, 2), 687, 646.2);
        // The fold begins 90 above the bottom, at 720 - 90 = 630.
        EXPECT_NEAR(def.P(3, 3).y, 630, 1e-9);
        EXPECT_POINT(def.I(3), 687, 631.5);
    }
    {
        TestDef def({4, 4, 5, 5, 2, 2, 2, 2, 2, 2}, 821, 821);
        // The edge is a tenth of the frame's shorter side, 20, and not of the definition's 821;
        // the inner face runs from (20, 20) to (380, 180).
        EXPECT_FALSE(def.Run(AdjustBevel, Values({{1, Share(0.1)}}), {400, 200}));
        ExpectInsets(def.Def(), 20, 20, 20, 20);
        EXPECT_POINT(def.P(1, 2), 20, 180);
        EXPECT_POINT(def.P(3, 2), 380, 180);
        EXPECT_POINT(def.P(10, 0), 20, 20);
        EXPECT_POINT(def.P(10, 1), 380, 180);
        EXPECT_POINT(def.P(9, 1), 400, 200);
        EXPECT_POINT(def.I(8), 200, 200);
    }
}

TEST(BasicShapeAdjusters, AnyValueStaysInsideTheDefinitionAndFinite)
{
    // Thirteen types, as many as this file has adjusters, covering both those that finish at the
    // frame's size and those that are scaled later.
    for (UInt16 type : {2, 5, 7, 8, 9, 10, 11, 16, 21, 22, 23, 65, 84})
        ExpectSoundForAnyValues(type, {720, 720});
}
