// The wedge callouts: where the tip lies decides the wedge's side and place.
#include "plugins/excel/drawing/shapes/EsShapeGeometry.h"
#include "plugins/excel/drawing/shapes/tests/EsAdjusterTesting.h"

using namespace estest;

namespace {

// A tip given in the definition's units (720 x 480 over the default rectangle).
EsAdjustValues Tip(double x, double y)
{
    // One unit across is 30 raw and one unit down is 45, so whole units round without loss:
    // Tip(400, 100) sets value 1 to 12000 and value 2 to 4500.
    return Values({{1, Share(x / 720)}, {2, Share(y / 480)}});
}

} // namespace

TEST(WedgeCalloutAdjusters, RectangleBodyOpensWhereTheTipPoints)
{
    struct Case {
        const char* what;
        EsAdjustValues values;
        // Both are ends of the gap where the wedge opens. Going clockwise from P[0], the gap comes
        // last on each side, so the bottom edge has them at 120 and 300 but the top edge at 300
        // and 120.
        tagDPOINT firstBody, lastBody; // body P[0] and P[5]
        tagDPOINT tip, inside;
    };
    // Gaps lie at 1/6 to 5/12 of an edge or at 7/12 to 5/6, in the half nearer the tip: 120 to 300
    // or 420 to 600 of 720, and 80 to 200 or 280 to 400 of 480.
    const Case cases[] = {
        {"values absent: below the left half (area 6)", Values({}), {120, 480}, {300, 480}, {44, 576}, {210, 479}},
        {"over the body (area 0): the wedge lies on the bottom edge", Tip(400, 100), {120, 480}, {300, 480},
            {210, 480}, {360, 240}},
        {"above and left of the body (area 1)", Tip(-10, -10), {300, 0}, {120, 0}, {-10, -10}, {210, 1}},
        {"right of the body, high (area 3)", Tip(1000, 100), {720, 200}, {720, 80}, {1000, 100}, {719, 140}},
        {"right, low (area 4)", Tip(1000, 400), {720, 400}, {720, 280}, {1000, 400}, {719, 340}},
        {"left, low (area 7)", Tip(-300, 300), {0, 280}, {0, 400}, {-300, 300}, {1, 340}},
        {"below the right half (area 5)", Tip(500, 700), {420, 480}, {600, 480}, {500, 700}, {510, 479}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestDef def({6, 3}, 720, 480);
        EXPECT_TRUE(def.Run(AdjustWedgeRectCallout, c.values));
        EXPECT_POINT(def.P(1, 0), c.firstBody.x, c.firstBody.y);
        EXPECT_POINT(def.P(1, 5), c.lastBody.x, c.lastBody.y);
        // The wedge runs from the body's last point over the tip to the body's first, so the two
        // outlines share both ends of the gap and leave no crack.
        EXPECT_POINT(def.P(2, 0), c.lastBody.x, c.lastBody.y);
        EXPECT_POINT(def.P(2, 1), c.tip.x, c.tip.y);
        EXPECT_POINT(def.P(2, 2), c.firstBody.x, c.firstBody.y);
        // The wedge's inside point is one unit into the body from the middle of the gap: 120 to
        // 300 on the bottom edge gives (210, 479). A tip over the body gives the centre instead,
        // and the drawn tip drops to the gap's middle.
        EXPECT_POINT(def.I(2), c.inside.x, c.inside.y);
        EXPECT_TRUE(def.CanaryIntact());
    }
}

TEST(WedgeCalloutAdjusters, RoundedBodyTakesTheWedgeIntoOneEdge)
{
    struct Case {
        const char* what;
        EsAdjustValues values;
        // The wedge fills this point and the next two of a four-point edge, so 0 and 1 are the
        // only starts that fit; the fourth point must keep its loaded value.
        int shape, point; // where the wedge's first point goes
        tagDPOINT first, tip, last;
    };
    const Case cases[] = {
        {"values absent: the bottom edge's second point", Values({}), 8, 1, {300, 480}, {44, 576}, {120, 480}},
        {"above the left half: the top edge's first point", Tip(-10, -10), 4, 0, {120, 0}, {-10, -10}, {300, 0}},
        {"above the right half", Tip(650, -40), 4, 1, {420, 0}, {650, -40}, {600, 0}},
        {"left, high", Tip(-300, 60), 2, 1, {0, 200}, {-300, 60}, {0, 80}},
        {"over the body", Tip(100, 100), 8, 1, {300, 480}, {210, 480}, {120, 480}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestDef def({3, 4, 3, 4, 3, 4, 3, 4}, 720, 480);
        EXPECT_TRUE(def.Run(AdjustWedgeRRectCallout, c.values));
        EXPECT_POINT(def.P(c.shape, c.point), c.first.x, c.first.y);
        EXPECT_POINT(def.P(c.shape, c.point + 1), c.tip.x, c.tip.y);
        EXPECT_POINT(def.P(c.shape, c.point + 2), c.last.x, c.last.y);
        // Everything else as loaded.
        for (int n = 1; n <= 8; ++n)
            for (int k = 0; k < (n % 2 ? 3 : 4); ++k)
                if (n != c.shape || k < c.point || k > c.point + 2)
                    EXPECT_POINT(def.P(n, k), Loaded(n, k, false), Loaded(n, k, true));
    }
}

TEST(WedgeCalloutAdjusters, EllipseLeavesItsArcWhereTheWedgeJoins)
{
    {
        SCOPED_TRACE("a tip inside the ellipse leaves a plain ellipse");
        TestDef def({3, 3}, 720, 480);
        EXPECT_TRUE(def.Run(AdjustWedgeEllipseCallout, Tip(400, 100)));
        // With no gap the wedge's sub-shape is dropped and the arc needs two points instead of
        // three. The tip counts as inside because (40/360)² + (140/240)² is about 0.35, below 1.
        EXPECT_EQ(def.Def()->count, 1);
        EXPECT_EQ(def.Shape(1)->flags, 0x1033);
        EXPECT_EQ(def.Shape(1)->count, 2);
        EXPECT_TRUE(def.CanaryIntact());
    }
    struct Case {
        const char* what;
        EsAdjustValues values;
        // The arc's third point holds angles, not a place: x is the start and y the sweep, in
        // tenths of a degree clockwise from the top.
        tagDPOINT angles, inside, first, tip, last;
    };
    // The gap reaches 11 degrees to each side of the tip's direction. A tip level on the left
    // points to -90 degrees, so the arc starts at -79 (the wedge's last point) and sweeps 338
    // degrees to its first.
    const Case cases[] = {
        {"values absent", Values({}), {2230.8705924614897, 3380}, {168.76539501946127, 443.33806099196516},
            {230.47701004476437, 463.9283566709634}, {44, 576}, {114.08081662568995, 415.2759795275407}},
        {"level with the centre on the left", Tip(-100, 240), {-790, 3380}, {0, 240},
            {6.614213958840969, 285.79415889037074}, {-100, 240}, {6.614213958840969, 194.2058411096292}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestDef def({3, 3}, 720, 480);
        EXPECT_TRUE(def.Run(AdjustWedgeEllipseCallout, c.values));
        EXPECT_EQ(def.Def()->count, 2);
        EXPECT_POINT(def.P(1, 2), c.angles.x, c.angles.y);
        EXPECT_POINT(def.I(2), c.inside.x, c.inside.y);
        EXPECT_POINT(def.P(2, 0), c.first.x, c.first.y);
        EXPECT_POINT(def.P(2, 1), c.tip.x, c.tip.y);
        EXPECT_POINT(def.P(2, 2), c.last.x, c.last.y);
    }
}

TEST(WedgeCalloutAdjusters, TipAreasRunClockwiseAroundTheBody)
{
    const tagDPOINT body[4] = {{0, 0}, {720, 0}, {720, 480}, {0, 480}};
    struct Case {
        double x, y;
        short area;
    };
    // The body's edges count as inside. Past a corner the larger overshoot decides here: (800,
    // -100) is 80 right and 100 above, so area 2, while (800, -10) gives 3. The tie at (-10, -10)
    // goes to 1.
    const Case cases[] = {
        {360, 240, 0}, {0, 0, 0}, {720, 480, 0}, {-10, -10, 1}, {100, -1, 1}, {500, -1, 2}, {800, -100, 2}, {800, -10, 3},
        {800, 100, 3}, {800, 400, 4}, {800, 700, 5}, {500, 481, 5}, {100, 481, 6}, {-10, 700, 6}, {-10, 400, 7},
        {-10, 100, 8},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetCalloutTipArea(body, c.x, c.y), c.area) << c.x << ", " << c.y;
}

TEST(WedgeCalloutAdjusters, AnyValueStaysInsideTheDefinitionAndFinite)
{
    for (UInt16 type : {61, 62, 63})
        ExpectSoundForAnyValues(type, {720, 480});
}
