// The block arrow adjusters: heads and shafts move, tips stay.
#include "plugins/excel/drawing/shapes/tests/EsAdjusterTesting.h"

using namespace estest;

namespace {

// Sub-shapes count from 1 and points from 0, as in the calls to P.
struct Named {
    int shape, point;
    tagDPOINT at;
};

// The four insets come left, top, right, bottom. A coordinate the adjuster must leave alone is
// given in points as its loaded value, while untouched lists whole points that must not move.
struct ArrowCase {
    const char* what;
    EsAdjustFunction adjust;
    std::vector<UInt16> counts;
    double width, height;
    EsAdjustValues values;
    double left, top, right, bottom;
    std::vector<Named> points;
    std::vector<std::pair<int, int>> untouched; // the tips
};

// Runs one case on a fresh definition, so no case sees another's changes. The adjuster must return
// true, as these arrows are scaled by the caller.
void Check(const ArrowCase& c)
{
    SCOPED_TRACE(c.what);
    TestDef def(c.counts, c.width, c.height);
    EXPECT_TRUE(def.Run(c.adjust, c.values));
    EXPECT_NEAR(def.Def()->textLeft, c.left, 1e-9);
    EXPECT_NEAR(def.Def()->textTop, c.top, 1e-9);
    EXPECT_NEAR(def.Def()->textRight, c.right, 1e-9);
    EXPECT_NEAR(def.Def()->textBottom, c.bottom, 1e-9);
    for (const Named& n : c.points)
        EXPECT_POINT(def.P(n.shape, n.point), n.at.x, n.at.y) << "P" << n.shape << "[" << n.point << "]";
    // A tip keeps both coordinates however long the head gets; moving it would change the arrow's
    // overall size.
    for (auto [n, k] : c.untouched)
        EXPECT_POINT(def.P(n, k), Loaded(n, k, false), Loaded(n, k, true)) << "P" << n << "[" << k << "]";
    EXPECT_TRUE(def.CanaryIntact());
}

} // namespace

TEST(BlockArrowAdjusters, HeadsAndShaftsAtTheirDefaults)
{
    // The shaft's left end keeps its loaded x; the adjuster changes its y alone.
    const double Lx = Loaded(1, 0, false);
    // The text runs into the head up to where the shaft's edge meets the slope. For the right
    // arrow the head is 769 - 577 = 192 long and 191 to each side, so the inset is 192 x 96 / 191
    // = 96.50. The down arrow's head is 577 long, giving 290.01, and the notched arrow's is 1000 -
    // 577 = 423, giving 212.61.
    const ArrowCase cases[] = {
        {"right arrow", AdjustArrow, {8}, 769, 382, Values({}), 0, 95, 96.50261780104712, 95,
            {{1, 1, {577, 95}}, {1, 5, {577, 287}}, {1, 0, {Lx, 95}}, {1, 7, {Loaded(1, 7, false), 95}}}, {{1, 3}}},
        {"left arrow", AdjustLeftArrow, {7}, 769, 382, Values({}), 96.50261780104712, 95, 0, 95,
            {{1, 2, {192, 95}}, {1, 5, {192, 287}}, {1, 3, {Loaded(1, 3, false), 95}}}, {{1, 0}}},
        {"down arrow: the head starts at a quarter of the height", AdjustDownArrow, {8}, 382, 769, Values({}), 95, 0, 95,
            290.0104712041885, {{1, 1, {95, 192}}, {1, 5, {287, 192}}}, {{1, 3}}},
        {"up arrow", AdjustUpArrow, {7}, 382, 769, Values({}), 95, 96.50261780104712, 95, 0,
            {{1, 2, {95, 192}}, {1, 5, {287, 192}}}, {{1, 0}}},
        {"left-right arrow", AdjustLeftRightArrow, {5, 7}, 956, 382, Values({}), 96.50261780104712, 95,
            96.50261780104712, 95, {{1, 0, {192, 287}}, {1, 4, {192, 95}}, {2, 1, {764, 95}}, {2, 6, {192, 287}}},
            {{1, 2}, {2, 3}}},
        {"up-down arrow", AdjustUpDownArrow, {5, 7}, 382, 956, Values({}), 95, 96.50261780104712, 95,
            96.50261780104712, {{1, 0, {95, 192}}, {1, 4, {287, 192}}, {2, 1, {287, 764}}, {2, 5, {95, 764}}},
            {{1, 2}, {2, 3}}},
        {"home plate", AdjustHomePlate, {4}, 679, 382, Values({}), 0, 0, 51, 0,
            {{1, 1, {577, Loaded(1, 1, true)}}, {1, 3, {577, Loaded(1, 3, true)}}}, {{1, 2}}},
        {"chevron", AdjustChevron, {6}, 769, 382, Values({}), 0, 0, 96, 0,
            {{1, 1, {577, Loaded(1, 1, true)}}, {1, 5, {192, Loaded(1, 5, true)}}}, {{1, 2}, {1, 4}}},
        {"striped arrow", AdjustStripedRightArrow, {2, 2, 8}, 769, 382, Values({}), 128, 95, 96.50261780104712, 95,
            {{1, 0, {Loaded(1, 0, false), 95}}, {2, 1, {Loaded(2, 1, false), 287}}, {3, 1, {577, 95}}}, {{3, 3}}},
        {"notched arrow: its head stays at 577 on a wider definition", AdjustNotchedRightArrow, {9}, 1000, 382,
            Values({}), 212.6073298429319, 95, 212.6073298429319, 95,
            {{1, 1, {577, 95}}, {1, 7, {212.6073298429319, Loaded(1, 7, true)}}}, {{1, 3}}},
        {"bent arrow", AdjustBentArrow, {2, 2, 7, 2}, 856, 682, Values({}), 370, 92, 133.33333333333334, 390,
            {{1, 0, {200, Loaded(1, 0, true)}}, {2, 1, {Loaded(2, 1, false), 666}}, {3, 1, {600, 92}},
                {3, 5, {600, 292}}, {4, 0, {200, 292}}, {4, 1, {520, 476}}},
            {{3, 3}}},
    };
    for (const ArrowCase& c : cases)
        Check(c);
}

// Heads longer than the default: the shaft's corners at both heads move with
// them, the up-down arrow's last corner too (left where it was, its edge ran
// on into the head).
TEST(BlockArrowAdjusters, TheShaftMeetsBothHeadsWhereverTheyEnd)
{
    // 8100 of 21600 is 0.375, so each head is 358.5 long. The shaft's edge at 95 of the
    // half-height 191 meets the slope 178.31 from the tip's end, which leaves 180.19 as the text
    // inset on both sides.
    const double a = 8100.0 / 21600 * 956, side = a - 2 * a * 95 / 382;
    const ArrowCase cases[] = {
        {"left-right arrow", AdjustLeftRightArrow, {5, 7}, 956, 382, Values({{1, 8100}}), side, 95, side, 95,
            {{1, 0, {a, 287}}, {1, 4, {a, 95}}, {2, 0, {a, 95}}, {2, 1, {956 - a, 95}}, {2, 5, {956 - a, 287}},
                {2, 6, {a, 287}}},
            {{1, 2}, {2, 3}}},
        {"up-down arrow", AdjustUpDownArrow, {5, 7}, 382, 956, Values({{2, 8100}}), 95, side, 95, side,
            {{1, 0, {95, a}}, {1, 4, {287, a}}, {2, 0, {287, a}}, {2, 1, {287, 956 - a}}, {2, 5, {95, 956 - a}},
                {2, 6, {95, a}}},
            {{1, 2}, {2, 3}}},
    };
    for (const ArrowCase& c : cases)
        Check(c);
}

// The head is 192 long, 193 to each side of the middle at 478, and the shaft 96, so the left and
// right insets are 192 x 96 / 193 = 95.50. Sub-shape 3 has the corner (285, 192) where sub-shape 1
// has (192, 671): the same lengths on exchanged axes, with 671 = 956 - 285.
TEST(BlockArrowAdjusters, QuadArrowUsesEachValueOnBothAxes)
{
    ArrowCase atDefaults = {"quad arrow", AdjustQuadArrow, {5, 3, 5, 3, 5, 3, 5, 3}, 956, 956, Values({}),
        95.50259067357513, 382, 95.50259067357513, 382,
        {{1, 0, {192, 574}}, {1, 1, {192, 671}}, {2, 1, {382, 382}}, {3, 1, {285, 192}}, {5, 1, {764, 285}},
            {7, 3, {285, 764}}, {8, 2, {192, 574}}},
        {{1, 2}, {3, 2}, {5, 2}, {7, 2}}};
    Check(atDefaults);
    // Heads' corners at half the height: no margin instead of a division by 0.
    ArrowCase wide = atDefaults;
    // The copy keeps the counts, the size, the top and bottom insets and the tips of the first
    // case, so those are checked again with the new value.
    wide.what = "heads as wide as the shape";
    wide.values = Values({{1, 10800}});
    wide.left = wide.right = 0;
    // 10800 is half of 21600, and half of 956 is 478, so both corners of the head land on the
    // middle line.
    wide.points = {{1, 1, {192, 478}}, {1, 3, {192, 478}}};
    Check(wide);
}

TEST(BlockArrowAdjusters, ValuesBeyondTheRectangleStopAtItsEdges)
{
    // 40000 stops at 21600, the full width 769, and -5000 stops at 0. The head then has no length,
    // so nothing is left for a right inset.
    TestDef def({8}, 769, 382);
    EXPECT_TRUE(def.Run(AdjustArrow, Values({{1, 40000}, {2, -5000}})));
    EXPECT_POINT(def.P(1, 1), 769, 0); // head at the far end, shaft as wide as the arrow
    EXPECT_NEAR(def.Def()->textRight, 0, 1e-9);
}

TEST(BlockArrowAdjusters, AnyValueStaysInsideTheDefinitionAndFinite)
{
    // Twelve types, as many as the adjusters tested above. Each has its own size because the
    // arrows are not square and the level and upright ones exchange width and height.
    const std::pair<UInt16, tagDPOINT> types[] = {{13, {769, 382}}, {15, {679, 382}}, {55, {769, 382}},
        {66, {769, 382}}, {67, {382, 769}}, {68, {382, 769}}, {69, {956, 382}}, {70, {382, 956}}, {76, {956, 956}},
        {91, {856, 682}}, {93, {769, 382}}, {94, {769, 382}}};
    for (const auto& [type, size] : types)
        ExpectSoundForAnyValues(type, size);
}
