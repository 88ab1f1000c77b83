// The ribbon and wave adjusters and the curved ribbons' ellipse functions.
#include "plugins/excel/drawing/shapes/tests/EsAdjusterTesting.h"

using namespace estest;

TEST(RibbonAdjusters, ArcParametersOfTheRibbonsEllipse)
{
    double ry = -1, cy = -1, angle = -1;
    // The point level with the ellipse's side: k = 0.
    EXPECT_TRUE(CalcArcParams(630, 630, 720, 1260, 100, ry, cy, angle));
    EXPECT_NEAR(cy, 100, 1e-9);
    EXPECT_NEAR(ry, 620, 1e-9);
    EXPECT_NEAR(angle, kEsPi / 2, 1e-12);
    // A point further out than the semi-axis: no such ellipse.
    EXPECT_FALSE(CalcArcParams(630, 0, 720, 1260, 100, ry, cy, angle));
    EXPECT_EQ(ry, 0);
    EXPECT_EQ(cy, 720);
    EXPECT_EQ(angle, 0);
    // The top end given: the centre lies below it.
    EXPECT_TRUE(CalcArcParams(630, 630, 0, 315, 200, ry, cy, angle));
    EXPECT_GT(cy, 200);
    EXPECT_NEAR(ry, cy, 1e-9);
    EXPECT_NEAR(std::pow((315.0 - 630) / 630, 2) + std::pow((200 - cy) / ry, 2), 1, 1e-9);
    EXPECT_NEAR(angle, std::atan(-315 / (200 - cy)), 1e-12);
}

TEST(RibbonAdjusters, CrossingsOfTheOvalWithVerticalLines)
{
    struct Case {
        double x, angle, h;
    };
    // The oval spans 0 to 1260 with a vertical semi-axis of 100.
    for (const Case& c : {Case{630, 0, 100}, {1260, kEsPi / 2, 0}, {2000, kEsPi / 2, 0}, {0, -kEsPi / 2, 0},
             {-5, -kEsPi / 2, 0}}) {
        double angle = 9, h = 9;
        CalcInsideAngleOfOvalCrossedWithVerticalLine(0, 630, 100, c.x, angle, h);
        EXPECT_NEAR(angle, c.angle, 1e-12) << c.x;
        EXPECT_NEAR(h, c.h, 1e-9) << c.x;
    }
    double angle, h;
    CalcInsideAngleOfOvalCrossedWithVerticalLine(0, 630, 100, 945, angle, h); // a quarter from the right
    EXPECT_NEAR(h, 100 * std::sqrt(1 - 0.25), 1e-9);
    EXPECT_NEAR(angle, std::atan(315 / h), 1e-12);
    // A flat oval is crossed at its side, or at its top in the middle.
    CalcInsideAngleOfOvalCrossedWithVerticalLine(0, 630, 0, 630, angle, h);
    EXPECT_EQ(angle, 0);
    CalcInsideAngleOfOvalCrossedWithVerticalLine(0, 630, 0, 100, angle, h);
    EXPECT_NEAR(angle, -kEsPi / 2, 1e-12);
}

TEST(RibbonAdjusters, WavesPushTheirCrests)
{
    {
        // 1440 x 288, values absent: h = 38, no slant, k = 220.
        TestDef def({4, 2, 4, 2}, 1440, 288);
        EXPECT_TRUE(def.Run(AdjustWave));
        EXPECT_NEAR(def.Def()->textTop, 76, 1e-9);
        EXPECT_EQ(def.Def()->textLeft, 0);
        EXPECT_POINT(def.P(1, 0), 0, 38);
        EXPECT_POINT(def.P(1, 1), 500, -95);
        EXPECT_POINT(def.P(1, 2), 940, 171);
        EXPECT_POINT(def.P(1, 3), 1440, 38);
        EXPECT_POINT(def.P(3, 1), 940, 383);
        EXPECT_POINT(def.P(3, 3), 0, 250);
        EXPECT_POINT(def.P(4, 1), 0, 38);
    }
    {
        // Shifted left of the middle: the top crest starts d in, the bottom one ends d short.
        TestDef def({4, 2, 4, 2}, 1440, 288);
        EXPECT_TRUE(def.Run(AdjustWave, Values({{2, Share(0.45)}})));
        EXPECT_NEAR(def.Def()->textLeft, 144, 1e-6);
        EXPECT_POINT(def.P(1, 0), 144, 38);
        EXPECT_POINT(def.P(1, 3), 1440, 38);
        EXPECT_POINT(def.P(2, 1), 1296, 250);
        EXPECT_POINT(def.P(3, 3), 0, 250);
        EXPECT_NEAR(def.P(1, 1).x, 792 - 0.1527777777777778 * 1296, 1e-6);
    }
    {
        TestDef def({4, 4, 2, 4, 4, 2}, 1440, 288);
        EXPECT_TRUE(def.Run(AdjustDoubleWave));
        const double h = 0.06597222222222222 * 288, k = 0.1527777777777778 * 1440 / 2;
        EXPECT_POINT(def.P(1, 1), 360 - k, -2.5 * h);
        EXPECT_POINT(def.P(2, 0), 720, h);
        EXPECT_POINT(def.P(2, 2), 1080 + k, 4.5 * h);
        EXPECT_POINT(def.P(4, 3), 720, 288 - h);
        EXPECT_POINT(def.P(5, 1), 360 + k, 288 + 2.5 * h);
        EXPECT_POINT(def.P(6, 1), 0, h);
    }
}

TEST(RibbonAdjusters, StraightRibbonsMoveTheirBandAndEnds)
{
    std::vector<UInt16> counts = {5, 2, 2, 2, 2, 2, 5, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2};
    {
        TestDef def(counts, 956, 480);
        EXPECT_TRUE(def.Run(AdjustRibbon));
        const double a = 240, u = 716, b = 60, H = 480;
        EXPECT_NEAR(def.Def()->textLeft, a, 1e-9);
        EXPECT_NEAR(def.Def()->textTop, b, 1e-9);
        EXPECT_POINT(def.P(1, 4), u, H - b);
        EXPECT_POINT(def.P(2, 1), u, H - b / 4);
        EXPECT_POINT(def.P(8, 1), a + 120, b / 2);
        EXPECT_POINT(def.P(10, 1), u - 120, b);
        EXPECT_POINT(def.P(19, 1), u, b);
        EXPECT_POINT(def.P(22, 0), u, 3 * b / 4);
        EXPECT_POINT(def.I(13), a + 88, b / 4);
        EXPECT_POINT(def.I(20), u - 60, 3 * b / 4);
        EXPECT_POINT(def.P(1, 1), Loaded(1, 1, false), Loaded(1, 1, true));
        EXPECT_POINT(def.P(7, 3), Loaded(7, 3, false), Loaded(7, 3, true));
    }
    counts[11] = 2;
    {
        TestDef def(counts, 956, 480);
        EXPECT_TRUE(def.Run(AdjustRibbon2));
        const double a = 240, u = 716, b = 60, H = 480;
        EXPECT_NEAR(def.Def()->textBottom, b, 1e-9);
        EXPECT_POINT(def.P(1, 0), u, b);
        EXPECT_POINT(def.P(4, 1), a + 120, H - b);
        EXPECT_POINT(def.P(12, 0), u, b / 4);
        EXPECT_POINT(def.P(12, 1), Loaded(12, 1, false), Loaded(12, 1, true));
        EXPECT_POINT(def.P(22, 1), u, H - 3 * b / 4);
        EXPECT_POINT(def.I(18), u - 60, H - 3 * b / 4);
    }
}

TEST(RibbonAdjusters, CurvedRibbonsShareOneEllipse)
{
    const std::vector<UInt16> counts = {3, 2, 3, 2, 3, 3, 3, 2, 3, 2, 3, 2, 2, 3, 2, 3, 2, 2};
    const std::vector<UInt16> counts2 = {3, 2, 3, 2, 3, 2, 3, 2, 3, 2, 3, 3, 2, 3, 2, 3, 2, 2};
    for (EsAdjustFunction adjust : {AdjustEllipseRibbon, AdjustEllipseRibbon2}) {
        TestDef def(adjust == AdjustEllipseRibbon ? counts : counts2, 956, 720);
        EXPECT_TRUE(def.Run(adjust));
        EXPECT_NEAR(def.Def()->textLeft, 240, 1e-9);
        EXPECT_NEAR(def.Def()->textRight, 240, 1e-9);
        // Every arc box is 1260 wide and centred on W / 2.
        for (int n : {1, 3, 5, 7, 9, 11, 14, 16}) {
            EXPECT_NEAR(def.P(n, 0).x, -152, 1e-9) << n;
            EXPECT_NEAR(def.P(n, 1).x, 1108, 1e-9) << n;
        }
        // The band's edges stand at a and a + 120 and their mirrors.
        EXPECT_NEAR(def.P(2, 0).x, adjust == AdjustEllipseRibbon ? 360 : 240, 1e-9);
        EXPECT_TRUE(def.AllFinite());
    }
    // The ribbon's ellipse has its bottom end at (W / 2, H) and passes (W, e).
    TestDef def(counts, 956, 720);
    EXPECT_TRUE(def.Run(AdjustEllipseRibbon));
    const double ry = (def.P(9, 1).y - def.P(9, 0).y) / 2;
    const double cy = 720 - ry, e = 0.8666666666666667 * 720;
    EXPECT_NEAR(std::pow(478.0 / 630, 2) + std::pow((e - cy) / ry, 2), 1, 1e-9);
}

TEST(RibbonAdjusters, AnyValueStaysInsideTheDefinitionAndFinite)
{
    ExpectSoundForAnyValues(53, {956, 480});
    ExpectSoundForAnyValues(54, {956, 480});
    ExpectSoundForAnyValues(107, {956, 720});
    ExpectSoundForAnyValues(108, {956, 720});
    ExpectSoundForAnyValues(64, {1440, 288});
    ExpectSoundForAnyValues(188, {1440, 288});
}
