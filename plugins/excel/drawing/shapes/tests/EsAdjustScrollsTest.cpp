// Scrolls, action buttons and the adjustable connectors.
#include "plugins/excel/drawing/shapes/tests/EsAdjusterTesting.h"

using namespace estest;

// These adjusters work in the frame's units and return false. The shorter side of the frame is 200
// in all three runs, so a different curl size can come only from the choice of default.
TEST(ScrollAdjusters, CurlSizeDefaultsFollowTheFramesShape)
{
    // The default share of about 0.1133 times 200.
    const double c = 22.666666666666664;
    std::vector<UInt16> counts(25, 2);
    {
        TestDef def(counts, 720, 720);
        EXPECT_FALSE(def.Run(AdjustVerticalScroll, EsAdjustValues(), {200, 400}));
        EXPECT_NEAR(def.Def()->textLeft, c, 1e-9);
        EXPECT_NEAR(def.Def()->textTop, c, 1e-9);
        EXPECT_NEAR(def.Def()->textRight, c, 1e-9);
        // The margin of half a curl is at the bottom for the vertical scroll and on the right for
        // the horizontal one.
        EXPECT_NEAR(def.Def()->textBottom, c / 2, 1e-9);
        EXPECT_POINT(def.P(1, 1), c, 400);
        EXPECT_POINT(def.P(9, 0), 200 - 1.5 * c, 400);
        EXPECT_POINT(def.P(21, 1), 200 - c, c);
        EXPECT_POINT(def.I(4), 100, c / 2);
        EXPECT_POINT(def.I(10), Loaded(10, -1, false), Loaded(10, -1, true));
    }
    {
        TestDef def(counts, 720, 720);
        EXPECT_FALSE(def.Run(AdjustHorizontalScroll, EsAdjustValues(), {400, 200}));
        EXPECT_NEAR(def.Def()->textLeft, c, 1e-9);
        EXPECT_NEAR(def.Def()->textRight, c / 2, 1e-9);
        EXPECT_NEAR(def.Def()->textBottom, c, 1e-9);
        EXPECT_POINT(def.P(1, 0), 400, c / 2);
        EXPECT_POINT(def.P(8, 1), 400 - c / 2, c);
        EXPECT_POINT(def.P(21, 1), c, 200 - c);
        EXPECT_POINT(def.I(9), 400 - c / 2, c / 2);
    }
    {
        // A tall horizontal scroll takes the other default.
        TestDef def(counts, 720, 720);
        // The same frame gave the vertical scroll a curl of 22.67; here it is about 25.19.
        EXPECT_FALSE(def.Run(AdjustHorizontalScroll, EsAdjustValues(), {200, 400}));
        EXPECT_NEAR(def.Def()->textLeft, 0.1259259259259259 * 200, 1e-9);
    }
}

// Sub-shapes 1 to 10 make up the button, and those from 11 on are the picture, which is scaled as
// a whole into a centred square.
TEST(ScrollAdjusters, ActionButtonsFitTheirPictureIntoTheFace)
{
    std::vector<UInt16> counts = {4, 4, 5, 5, 2, 2, 2, 2, 2, 2, 3, 3};
    TestDef def(counts, 821, 821);
    // Marking the last sub-shape as an arc makes its point 2 a pair of angles, which must not be
    // scaled like a position.
    def.Shape(12)->flags = kEsArc | kEsFramed;
    def.P(11, 0) = {153, 153};
    def.P(11, 1) = {668, 668};
    def.I(11) = {410.5, 410.5};
    def.P(12, 2) = {900, 1800};
    EXPECT_FALSE(def.Run(AdjustActionButtonWithPicture, EsAdjustValues(), {100, 100}));
    // c is the bevel, D the side of the picture's square and o its offset. They fill the frame: 2
    // * 18.71 + 62.58 = 100, with 12.5 between bevel and picture. The picture's 153 to 668 is
    // mapped onto o to o + D, so its middle, 410.5, lands on o + D / 2 = 50.
    const double c = 6.211936662606577, D = 62.57612667478685, o = 18.711936662606576;
    EXPECT_NEAR(def.Def()->textLeft, c, 1e-9);
    EXPECT_POINT(def.P(11, 0), o, o);
    EXPECT_POINT(def.P(11, 1), o + D, o + D);
    EXPECT_POINT(def.I(11), o + D / 2, o + D / 2);
    EXPECT_POINT(def.P(12, 2), 900, 1800); // an arc's angles stay
    EXPECT_POINT(def.P(10, 0), c, c);
    EXPECT_TRUE(def.CanaryIntact());

    // Ten sub-shapes: a bevel without a picture.
    counts.resize(10);
    // The picture step has nothing to work on here and must not reach for an eleventh sub-shape.
    TestDef blank(counts, 821, 821);
    EXPECT_FALSE(blank.Run(AdjustActionButtonWithPicture, EsAdjustValues(), {100, 100}));
    TestDef plain(counts, 821, 821);
    EXPECT_FALSE(plain.Run(AdjustActionButtonBlank, EsAdjustValues(), {821, 821}));
    EXPECT_NEAR(plain.Def()->textLeft, 52, 1e-9);
    EXPECT_POINT(plain.P(10, 1), 769, 769);
}

// The value is a share of the width in 21600ths, so 5400 puts the middle segment at 180. It is not
// held within the box: 43200 gives 1440.
TEST(ScrollAdjusters, BentConnectorMovesItsMiddleSegment)
{
    struct Case {
        const char* what;
        EsAdjustValues values;
        double middle, insideX;
        bool halfway; // P[1].y at H / 2
    };
    const Case cases[] = {
        {"values absent", Values({}), 360, 360, false},
        {"a quarter", Values({{1, Share(0.25)}}), 180, 180, false},
        {"at the start", Values({{1, 0}}), 0, 360, true},
        {"at the end", Values({{1, 21600}}), 720, 360, true},
        {"beyond the end", Values({{1, 43200}}), 1440, 360, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestDef def({4}, 720, 720);
        EXPECT_TRUE(def.Run(AdjustBentConnector3, c.values));
        EXPECT_NEAR(def.P(1, 1).x, c.middle, 1e-9);
        EXPECT_NEAR(def.P(1, 2).x, c.middle, 1e-9);
        // The inside point follows the middle segment while that lies strictly between 0 and 720,
        // and otherwise falls back to 360.
        EXPECT_NEAR(def.I(1).x, c.insideX, 1e-9);
        // At exactly 0 or 720 point 1 moves down to half the height; elsewhere it keeps its loaded
        // y.
        EXPECT_NEAR(def.P(1, 1).y, c.halfway ? 360 : Loaded(1, 1, true), 1e-9);
        EXPECT_POINT(def.P(1, 3), Loaded(1, 3, false), Loaded(1, 3, true));
    }
}

// Each part is an arc that becomes a polygon when the middle falls on its own edge of the box. An
// absent value counts as 0 here, not as the half that the bent connector takes. In the middle, the
// first arc runs from its box's top to its right side at (360, 240), and the second goes on from
// there to (720, 480).
TEST(ScrollAdjusters, CurvedConnectorStraightensAPartAtItsEnds)
{
    struct Case {
        const char* what;
        EsAdjustValues values;
        UInt16 firstKind, secondKind;
        tagDPOINT first0, first2, second0, second2;
    };
    const double H = 480;
    const Case cases[] = {
        {"values absent: the first part runs down the left edge", Values({}), kEsPolygon, kEsArc, {0, 0},
            {0, H / 2}, {0, 0}, {-900, -900}},
        {"at the end: the second part runs down the right edge", Values({{1, 21600}}), kEsArc, kEsPolygon,
            {-720, 0}, {0, 900}, {720, H / 2}, {720, H}},
        {"in the middle", Values({{1, 10800}}), kEsArc, kEsArc, {-360, 0}, {0, 900},
            {360, 0}, {-900, -900}},
        {"before the start", Values({{1, -10800}}), kEsArc, kEsArc, {-360, 0}, {0, -900},
            {-360, 0}, {-900, -900}},
        {"beyond the end", Values({{1, 43200}}), kEsArc, kEsArc, {-1440, 0}, {0, 900},
            {0, 0}, {900, 900}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestDef def({3, 3}, 720, H);
        // Both parts start as arcs, so a polygon afterwards shows that the adjuster changed the
        // kind. The other two flags must survive that change.
        def.Shape(1)->flags = def.Shape(2)->flags = kEsArc | kEsFramed | kEsOpenLine;
        // The arcs' boxes run down the whole height.
        def.P(1, 0).y = def.P(2, 0).y = 0;
        def.P(1, 1).y = def.P(2, 1).y = H;
        EXPECT_TRUE(def.Run(AdjustCurvedConnector3, c.values));
        EXPECT_EQ(def.Shape(1)->Kind(), c.firstKind);
        EXPECT_EQ(def.Shape(2)->Kind(), c.secondKind);
        EXPECT_EQ(def.Shape(1)->flags & ~kEsKindMask, kEsFramed | kEsOpenLine);
        EXPECT_POINT(def.P(1, 0), c.first0.x, c.first0.y);
        EXPECT_POINT(def.P(1, 2), c.first2.x, c.first2.y);
        EXPECT_POINT(def.P(2, 0), c.second0.x, c.second0.y);
        EXPECT_POINT(def.P(2, 2), c.second2.x, c.second2.y);
        // Whatever the branch, the connector ends at (W, H).
        const EsOneShape* second = def.Shape(2);
        tagDPOINT end = second->Points()[second->count - 1];
        if (second->Kind() == kEsArc) {
            const tagDPOINT* p = second->Points();
            // Start plus sweep is the end angle, in tenths of a degree clockwise from the top. For
            // -900 and -900 it is -180 degrees, the bottom centre of the box; with the box from 0
            // to 1440 that is x = 720.
            const double a = (p[2].x + p[2].y) / 10 * kEsPi / 180;
            end = {p[0].x + (p[1].x - p[0].x) / 2 * (1 + std::sin(a)), p[0].y + (p[1].y - p[0].y) / 2 * (1 - std::cos(a))};
        }
        EXPECT_POINT(end, 720, H);
    }
}

TEST(ScrollAdjusters, AnyValueStaysInsideTheDefinitionAndFinite)
{
    // The size is that of the button definitions above, and the scrolls are run at it too.
    for (UInt16 type : {97, 98, 189, 190, 200})
        ExpectSoundForAnyValues(type, {821, 821});
    ExpectSoundForAnyValues(34, {720, 720});
    ExpectSoundForAnyValues(38, {720, 720});
}
