// The bent-up, left-up and left-right-up arrow adjusters.
#include "plugins/excel/drawing/shapes/tests/EsAdjusterTesting.h"

using namespace estest;

// k = 720 - b is the gap on the right. The shaft's left edge mirrors it from the head's left
// corner, a + k = 432, so f = 576 - 432 = 144 is the shaft's thickness. The level bar is given the
// same thickness, which puts its top at n = 720 - f = 576.
TEST(BentArrowAdjusters, BentUpArrowRebuildsItsDefaults)
{
    // W = H = 720, values absent: a = 288, b = 576, c = 192; k = 144, f = 144, n = 576.
    TestDef def({4, 7}, 720, 720);
    EXPECT_TRUE(def.Run(AdjustBentUpArrow));
    const EsShapeDef* d = def.Def();
    EXPECT_EQ(d->textTop, 576);
    EXPECT_EQ(d->textLeft, 0);
    EXPECT_EQ(d->textBottom, 0);
    EXPECT_EQ(d->textRight, 144);
    EXPECT_POINT(def.I(1), 288, (Loaded(1, 1, true) + 576) / 2);
    EXPECT_POINT(def.P(1, 0), 576, Loaded(1, 0, true));
    EXPECT_POINT(def.P(1, 1), Loaded(1, 1, false), Loaded(1, 1, true));
    EXPECT_POINT(def.P(1, 2), Loaded(1, 2, false), 576);
    EXPECT_POINT(def.P(1, 3), 432, 576);
    // The head spans a to the right edge, so its middle is (288 + 720) / 2 = 504; half of c gives
    // 96.
    EXPECT_POINT(def.I(2), 504, 96);
    EXPECT_POINT(def.P(2, 0), 432, 576);
    EXPECT_POINT(def.P(2, 1), 432, 192);
    EXPECT_POINT(def.P(2, 2), 288, 192);
    EXPECT_POINT(def.P(2, 3), 504, Loaded(2, 3, true)); // the tip's height stays
    EXPECT_POINT(def.P(2, 4), Loaded(2, 4, false), 192);
    EXPECT_POINT(def.P(2, 5), 576, 192);
    EXPECT_POINT(def.P(2, 6), 576, Loaded(2, 6, true));
}

// One set of values serves both heads, so the second is the first with x and y exchanged: (431,
// 192) becomes (192, 431). The middle of each is (285 + 720) / 2 = 502.5.
TEST(BentArrowAdjusters, LeftUpArrowBuildsBothHeads)
{
    // a = 285, b = 574, c = 192; k = 146, f = 143, n = 577.
    TestDef def({7, 7}, 720, 720);
    EXPECT_TRUE(def.Run(AdjustLeftUpArrow));
    const EsShapeDef* d = def.Def();
    // Where the shaft's edge meets the head's slope: the shaft is 71.5 and the head 217.5 to each
    // side of the middle, and 192 x 71.5 / 217.5 = 63.117.
    EXPECT_NEAR(d->textLeft, 63.11724137931034, 1e-9);
    EXPECT_EQ(d->textTop, 431);
    EXPECT_EQ(d->textRight, 146);
    EXPECT_EQ(d->textBottom, 146);
    EXPECT_POINT(def.I(1), 502.5, 96);
    EXPECT_POINT(def.P(1, 0), 431, 431);
    EXPECT_POINT(def.P(1, 1), 431, 192);
    EXPECT_POINT(def.P(1, 2), 285, 192);
    EXPECT_POINT(def.P(1, 3), 502.5, Loaded(1, 3, true));
    EXPECT_POINT(def.P(1, 5), 574, 192);
    EXPECT_POINT(def.P(1, 6), 574, 574);
    EXPECT_POINT(def.I(2), 96, 502.5);
    EXPECT_POINT(def.P(2, 0), 574, 574);
    EXPECT_POINT(def.P(2, 1), 192, 574);
    EXPECT_POINT(def.P(2, 2), 192, Loaded(2, 2, true));
    EXPECT_POINT(def.P(2, 3), Loaded(2, 3, false), 502.5);
    EXPECT_POINT(def.P(2, 4), 192, 285);
    EXPECT_POINT(def.P(2, 5), 192, 431);
    EXPECT_POINT(def.P(2, 6), 431, 431);
}

TEST(BentArrowAdjusters, LeftRightUpArrowScalesItsVerticalSizes)
{
    // a = 0: the factor p is its constant term alone.
    const double p = 0.702038682697334;
    TestDef def({5, 3, 5, 3, 5, 2}, 956, 720);
    EXPECT_TRUE(def.Run(AdjustLeftRightUpArrow, Values({{1, 0}})));
    // Heights are multiplied by p and the side heads' length is divided by it. Measured up from
    // the bottom, 720, the levels are 382p, 574p and 956p, which gives y1 = 451.82, y2 = 317.03
    // and y3 = 48.85. ym is halfway between y1 and y2, the middle of the bar.
    const double w = 192 / p, g = 382 * p, y1 = 451.8212232096184, y2 = 317.0297961317303,
                 y3 = 48.85101934134866, ym = 384.42550967067433;
    EXPECT_NEAR(w, 273.4892032762472, 1e-9);
    const EsShapeDef* d = def.Def();
    // The bar's half-thickness against the head's half-width, 96 of 478, applied to w: 273.49 x 96
    // / 478 = 54.927.
    EXPECT_NEAR(d->textLeft, 54.926701913221194, 1e-9);
    EXPECT_NEAR(d->textRight, 54.926701913221194, 1e-9);
    EXPECT_NEAR(d->textTop, 317.0297961317302, 1e-9);
    EXPECT_NEAR(d->textBottom, g, 1e-9);
    EXPECT_POINT(def.I(1), w / 2, ym);
    EXPECT_POINT(def.P(1, 0), w, y1);
    EXPECT_POINT(def.P(1, 3), w, y3);
    EXPECT_POINT(def.P(1, 4), w, y2);
    EXPECT_POINT(def.P(2, 1), 382, y2);
    // With a = 0 the upward head takes the full width, 0 to 956. Its base stays at 192, as p does
    // not scale it.
    EXPECT_POINT(def.P(3, 1), 0, 192);
    EXPECT_POINT(def.P(3, 2), Loaded(3, 2, false), Loaded(3, 2, true)); // the tip
    EXPECT_POINT(def.P(3, 3), 956, 192);
    EXPECT_POINT(def.P(4, 2), 956 - w, y2);
    EXPECT_POINT(def.I(5), 956 - w / 2, ym);
    EXPECT_POINT(def.P(5, 2), Loaded(5, 2, false), ym);
    EXPECT_POINT(def.P(5, 3), 956 - w, Loaded(5, 3, true));
    EXPECT_POINT(def.P(6, 0), 956 - w, y1);
    EXPECT_POINT(def.P(6, 1), w, y1);
}

TEST(BentArrowAdjusters, AnyValueStaysInsideTheDefinitionAndFinite)
{
    // Type 90 runs at 720 x 576, not square, so values bounded by the wrong side can show up
    // there.
    ExpectSoundForAnyValues(90, {720, 576});
    ExpectSoundForAnyValues(89, {720, 720});
    ExpectSoundForAnyValues(182, {956, 720});
}
