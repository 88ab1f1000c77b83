// The sun, moon and seal adjusters.
#include "plugins/excel/drawing/shapes/tests/EsAdjusterTesting.h"

using namespace estest;

namespace {

// Takes the text rectangle as distances from the four sides, not as coordinates: on a 720 wide
// shape a right inset of 180 means x = 540.
void ExpectInsets(EsShapeDef* def, double left, double top, double right, double bottom)
{
    EXPECT_NEAR(def->textLeft, left, 1e-9);
    EXPECT_NEAR(def->textTop, top, 1e-9);
    EXPECT_NEAR(def->textRight, right, 1e-9);
    EXPECT_NEAR(def->textBottom, bottom, 1e-9);
}

} // namespace

// With no value the adjusters still return true but write nothing, neither points nor text insets.
TEST(SealAdjusters, WithTheValueAbsentTheDefinitionStaysAsLoaded)
{
    struct Case {
        EsAdjustFunction adjust;
        std::vector<UInt16> counts;
    };
    // A seal has two points for each ray, a tip and an inner corner, plus one that closes the
    // outline: 8 rays make 17.
    const Case cases[] = {
        {AdjustSun, {2, 3, 3, 3, 3, 3, 3, 3, 3}}, {AdjustMoon, {2, 3}}, {AdjustSeal4, {9}}, {AdjustSeal8, {17}},
        {AdjustSeal16, {33}}, {AdjustSeal24, {49}}, {AdjustSeal32, {65}},
    };
    for (const Case& c : cases) {
        TestDef def(c.counts, 720, 720);
        EXPECT_TRUE(def.Run(c.adjust));
        // The insets hold -1 before the run, so a write of any real margin would show.
        ExpectInsets(def.Def(), -1, -1, -1, -1);
        for (size_t n = 1; n <= c.counts.size(); ++n)
            for (int k = 0; k < c.counts[n - 1]; ++k)
                EXPECT_POINT(def.P(int(n), k), Loaded(int(n), k, false), Loaded(int(n), k, true));
    }
}

// The value gives a = 5400 / 21600 * 720 = 180, so the disc spans 180 to 540 and has a radius of
// 180. The text's corners lie on it: 360 - 180 / sqrt(2) = 232.72.
TEST(SealAdjusters, SunMovesTheDiscAndTheRaysBases)
{
    TestDef def({2, 3, 3, 3, 3, 3, 3, 3, 3}, 720, 720);
    EXPECT_TRUE(def.Run(AdjustSun, Values({{1, 5400}})));
    // a = 180, b = 360, c = 214.668, e = 188.668, g = 103.278..., h = 115.639...
    const double c = 214.668, e = 188.668, g = 103.27835278785804, h = 115.63917639392902;
    ExpectInsets(def.Def(), 232.72077938642144, 232.72077938642144, 232.72077938642144, 232.72077938642144);
    EXPECT_POINT(def.P(1, 0), 180, 180);
    EXPECT_POINT(def.P(1, 1), 540, 540);
    // The straight rays' bases are g wide and stand c from the centre, a little outside the disc.
    EXPECT_POINT(def.P(2, 1), 360 - c, 360 - g / 2);
    EXPECT_POINT(def.P(2, 2), 360 - c, 360 + g / 2);
    EXPECT_POINT(def.P(3, 1), 360 - g / 2, 360 - c);
    EXPECT_POINT(def.P(4, 2), 360 + c, 360 + g / 2);
    EXPECT_POINT(def.P(5, 1), 360 - g / 2, 360 + c);
    // The slanted rays' bases have the same width: e - h is about 73.03 along both axes, and 73.03
    // * sqrt(2) = 103.28 = g.
    EXPECT_POINT(def.P(6, 1), 360 - h, 360 - e);
    EXPECT_POINT(def.P(6, 2), 360 - e, 360 - h);
    EXPECT_POINT(def.P(7, 2), 360 + e, 360 - h);
    EXPECT_POINT(def.P(8, 1), 360 + e, 360 + h);
    EXPECT_POINT(def.P(9, 2), 360 - h, 360 + e);
    // Only the bases move: the rays' tips stay.
    for (int n = 2; n <= 9; ++n)
        EXPECT_POINT(def.P(n, 0), Loaded(n, 0, false), Loaded(n, 0, true));
}

// The inner arc passes through the right-hand corners and through (a, H / 2) = (180, 360). A
// circle through these has the radius (180 * 180 + 360 * 360) / (2 * 180) = 450, which puts its
// centre at x = 630.
TEST(SealAdjusters, MoonBendsItsInnerArc)
{
    TestDef def({2, 3}, 360, 720);
    EXPECT_TRUE(def.Run(AdjustMoon, Values({{1, 10800}}))); // a = 180
    // The text's left corners are 360 from (360, 360), as 328.12 and 148.12 are the sides of a
    // right triangle with that hypotenuse. Its right edge is at x = 180, where the inner arc
    // bulges furthest.
    ExpectInsets(def.Def(), 31.882382004186837, 211.88238200418684, 180, 211.88238200418684);
    EXPECT_POINT(def.P(2, 0), 180, -91);
    EXPECT_POINT(def.P(2, 1), 1080, 811);
    // The arc is symmetrical about its leftmost point at -900: it starts 531.3 before that and
    // ends 531.3 after.
    EXPECT_POINT(def.P(2, 2), -1431.3010235415597, 1062.6020470831197);
    EXPECT_POINT(def.P(1, 0), Loaded(1, 0, false), Loaded(1, 0, true));
}

TEST(SealAdjusters, SealsPutTheInnerCornersOnACircle)
{
    {
        // r = 100: a1 puts the inner corners 260 in from the edge.
        TestDef def({17}, 720, 720);
        EXPECT_TRUE(def.Run(AdjustSeal8, Values({{1, 7800}})));
        // Inner corners sit half a step from the tips. With 8 rays the first is 22.5 degrees above
        // the horizontal: 360 - 100 * cos(22.5) = 267.61 and 360 - 100 * sin(22.5) = 321.73.
        EXPECT_POINT(def.P(1, 1), 267.6120467488713, 321.731656763491);
        EXPECT_POINT(def.P(1, 3), 321.731656763491, 267.6120467488713);
        const double inset = 360 - 100 / std::sqrt(2.0);
        ExpectInsets(def.Def(), inset, inset, inset, inset);
        // The even points are the tips and the closing point, which do not depend on the value.
        for (int k = 0; k <= 16; k += 2)
            EXPECT_POINT(def.P(1, k), Loaded(1, k, false), Loaded(1, k, true));
    }
    {
        TestDef def({9}, 720, 720);
        EXPECT_TRUE(def.Run(AdjustSeal4, Values({{1, 7800}})));
        // With 4 rays the half step is 45 degrees, so both offsets are equal.
        const double s = 100 / std::sqrt(2.0);
        EXPECT_POINT(def.P(1, 1), 360 - s, 360 - s);
        EXPECT_POINT(def.P(1, 3), 360 + s, 360 - s);
        EXPECT_POINT(def.P(1, 5), 360 + s, 360 + s);
        EXPECT_POINT(def.P(1, 7), 360 - s, 360 + s);
    }
    struct Case {
        EsAdjustFunction adjust;
        int rays;
    };
    for (const Case& c : {Case{AdjustSeal4, 4}, {AdjustSeal8, 8}, {AdjustSeal16, 16}, {AdjustSeal24, 24},
             {AdjustSeal32, 32}}) {
        SCOPED_TRACE(c.rays);
        // The middle of the rectangle: radius 0, every inner corner at the centre.
        TestDef def({UInt16(2 * c.rays + 1)}, 720, 720);
        EXPECT_TRUE(def.Run(c.adjust, Values({{1, 10800}})));
        for (int k = 1; k < 2 * c.rays; k += 2)
            EXPECT_POINT(def.P(1, k), 360, 360);
        // Insets of half the side on all four sides leave a text rectangle of no size, in keeping
        // with the radius of 0.
        ExpectInsets(def.Def(), 360, 360, 360, 360);
        EXPECT_POINT(def.P(1, 2 * c.rays), Loaded(1, 2 * c.rays, false), Loaded(1, 2 * c.rays, true));
        EXPECT_TRUE(def.CanaryIntact());
    }
}

TEST(SealAdjusters, AnyValueStaysInsideTheDefinitionAndFinite)
{
    ExpectSoundForAnyValues(183, {720, 720});
    // The moon's definition is half as wide as it is tall, as in its own test.
    ExpectSoundForAnyValues(184, {360, 720});
    for (UInt16 type : {187, 58, 59, 92, 60})
        ExpectSoundForAnyValues(type, {720, 720});
}
