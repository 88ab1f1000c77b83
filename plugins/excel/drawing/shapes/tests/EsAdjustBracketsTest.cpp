// The bracket and brace adjusters.
#include "plugins/excel/drawing/shapes/tests/EsAdjusterTesting.h"

using namespace estest;

// An arc is given by the box of its whole ellipse, so an arc of radius r has a box 2 r tall. With
// H = 720 and r = 60 the top box ends at 120, the straight part runs from 60 to 660 and the bottom
// box starts at 600.
TEST(BracketAdjusters, SingleBracketsAndBraces)
{
    // How far in the middle of a quarter arc lies, as a share of its radius: about 0.293. The
    // text's corner sits there, so a width of 200 gives an inset of about 58.6.
    const double corner = 1 - 1 / std::sqrt(2.0);
    {
        TestDef def({2, 2, 2}, 200, 720);
        EXPECT_TRUE(def.Run(AdjustLeftBracket));
        const double r = 60; // a twelfth of the height
        EXPECT_NEAR(def.Def()->textLeft, 200 * corner, 1e-9);
        EXPECT_NEAR(def.Def()->textTop, r * corner, 1e-9);
        EXPECT_EQ(def.Def()->textRight, 0);
        EXPECT_NEAR(def.P(1, 1).y, 120, 1e-9);
        EXPECT_POINT(def.P(2, 0), Loaded(2, 0, false), 60);
        EXPECT_NEAR(def.P(2, 1).y, 660, 1e-9);
        EXPECT_NEAR(def.P(3, 0).y, 600, 1e-9);
        EXPECT_POINT(def.P(1, 0), Loaded(1, 0, false), Loaded(1, 0, true));
    }
    {
        TestDef def({2, 2, 2}, 200, 720);
        // The value makes r = 0.25 * 720 = 180, so the bottom arc's box starts at 720 - 2 * 180 =
        // 360.
        EXPECT_TRUE(def.Run(AdjustRightBracket, Values({{1, Share(0.25)}})));
        EXPECT_EQ(def.Def()->textLeft, 0);
        EXPECT_NEAR(def.Def()->textRight, 200 * corner, 1e-9);
        EXPECT_NEAR(def.P(3, 0).y, 360, 1e-9);
    }
    {
        // The point at half the height when the second value is absent.
        TestDef def({2, 2, 2, 2, 2, 2}, 200, 720);
        EXPECT_TRUE(def.Run(AdjustLeftBrace));
        // A brace's arcs are half the width across: 100 + 100 * corner gives the same 129.29.
        EXPECT_NEAR(def.Def()->textLeft, 200 - 200 / (2 * std::sqrt(2.0)), 1e-9);
        EXPECT_NEAR(def.P(3, 1).y, 360, 1e-9);
        EXPECT_NEAR(def.P(4, 0).y, 360, 1e-9);
        EXPECT_NEAR(def.P(3, 0).y, 240, 1e-9);
        EXPECT_NEAR(def.P(4, 1).y, 480, 1e-9);
        EXPECT_NEAR(def.I(5).y, 660, 1e-9);
    }
    {
        // The point near the top: the upper middle arc starts above the top arc's end.
        TestDef def({2, 2, 2, 2, 2, 2}, 200, 720);
        // The point stands at 0.05 * 720 = 36. The box that ends there is still 120 tall, so its
        // top is expected at -84 and not cut off at 0.
        EXPECT_TRUE(def.Run(AdjustRightBrace, Values({{2, Share(0.05)}})));
        EXPECT_NEAR(def.P(3, 0).y, 36 - 120, 1e-9);
        EXPECT_NEAR(def.Def()->textRight, 200 - 200 / (2 * std::sqrt(2.0)), 1e-9);
        EXPECT_TRUE(def.AllFinite());
    }
}

TEST(BracketAdjusters, BracketPairWorksAtTheFrameSize)
{
    TestDef def({2, 2, 2, 2, 2, 2, 3}, 720, 720);
    // The results are in the frame's units: the shorter side is 120 and r = 120 / 6 = 20. The
    // pairs return false, while the single brackets and braces return true and stay in the
    // definition's units.
    EXPECT_FALSE(def.Run(AdjustBracketPair, EsAdjustValues(), {300, 120}));
    const double inset = 5.857864376269051; // r = 20
    EXPECT_NEAR(def.Def()->textLeft, inset, 1e-9);
    EXPECT_NEAR(def.Def()->textBottom, inset, 1e-9);
    EXPECT_POINT(def.P(7, 2), 40, 40);
    EXPECT_POINT(def.P(6, 0), 260, 80);
    EXPECT_POINT(def.P(7, 1), 300, 120);
    EXPECT_POINT(def.P(5, 1), 300, 100);
    for (int n = 1; n <= 6; ++n)
        EXPECT_POINT(def.I(n), 150, 60);
    EXPECT_POINT(def.P(1, 0), Loaded(1, 0, false), Loaded(1, 0, true));
}

TEST(BracketAdjusters, BracePairDrawsBothBracesAndTheirFill)
{
    std::vector<UInt16> counts(24, 2);
    TestDef def(counts, 720, 720);
    EXPECT_FALSE(def.Run(AdjustBracePair, EsAdjustValues(), {280, 140}));
    // r = 10, a fourteenth of the shorter side.
    EXPECT_NEAR(def.Def()->textLeft, 12.928932188134524, 1e-9);
    EXPECT_POINT(def.P(3, 0), -10, 50);
    EXPECT_POINT(def.P(4, 1), 10, 90);
    EXPECT_POINT(def.P(9, 1), 290, 70);
    EXPECT_POINT(def.P(12, 1), 270, 140);
    EXPECT_POINT(def.I(10), 280, 80);
    // The fill runs down the left brace and back up the right one.
    EXPECT_POINT(def.P(15, 0), -10, 50);
    // The right brace is walked in reverse, so fill part n has the box of outline part 31 - n: 19
    // matches 12, and 22 matches 9.
    EXPECT_POINT(def.P(19, 0), 250, 120);
    EXPECT_POINT(def.P(22, 1), 290, 70);
    EXPECT_POINT(def.P(24, 1), 270, 20);
    EXPECT_POINT(def.P(13, 0), 10, Loaded(13, 0, true));
    EXPECT_POINT(def.I(13), Loaded(13, -1, false), Loaded(13, -1, true));
}

TEST(BracketAdjusters, PairsWithoutAFrameKeepTheirOwnSize)
{
    TestDef brackets({2, 2, 2, 2, 2, 2, 3}, 720, 360);
    // Without a frame the definition's own 720 x 360 counts: 2 r = 360 / 3 = 120.
    EXPECT_FALSE(brackets.Run(AdjustBracketPair));
    EXPECT_EQ(brackets.Def()->width, 720);
    EXPECT_POINT(brackets.P(7, 2), 120, 120);
    std::vector<UInt16> counts(24, 2);
    TestDef braces(counts, 720, 360);
    EXPECT_FALSE(braces.Run(AdjustBracePair));
    EXPECT_EQ(braces.Def()->height, 360);
}

TEST(BracketAdjusters, AnyValueStaysInsideTheDefinitionAndFinite)
{
    // The adjuster is chosen by shape type here, at the sizes used above.
    for (UInt16 type : {85, 86, 87, 88})
        ExpectSoundForAnyValues(type, {200, 720});
    for (UInt16 type : {185, 186})
        ExpectSoundForAnyValues(type, {720, 720});
}
