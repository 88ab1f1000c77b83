// Shape definitions in memory: the block's layout, its bounded walk and the
// linear scaler.
#include "plugins/excel/drawing/shapes/EsScaler.h"
#include "plugins/excel/drawing/shapes/EsShapeDef.h"

#include "framework/core/StHandleBlock.h"
#include "toolbox/memory/MacMemory.h"

#include <gtest/gtest.h>

#include <array>

namespace {

// Builds definition blocks with EsNewShapeDef, damages or fills them in place, and checks what the
// walk, the lookup by index and the scaler make of them. Def turns the handle into a raw pointer,
// which holds only as long as the block is neither moved nor disposed of. The walk is given the
// readable size beside the pointer, so tests can shorten a block without reallocating it. The
// scaler tests use the same blocks and check which fields and points change and which stay.
EsShapeDef* Def(Handle block)
{
    return reinterpret_cast<EsShapeDef*>(*block);
}

} // namespace

TEST(EsShapeDef, SubShapesFollowEachOtherAfterTheirPoints)
{
    const std::array<UInt16, 2> counts = {3, 5};
    // The definition header takes 56 bytes, each sub-shape 24 plus 16 per point: 56 + 72 + 104 =
    // 232.
    EXPECT_EQ(EsShapeDefBytes(counts), 56u + (24 + 48) + (24 + 80));
    StHandleBlock block(EsNewShapeDef(counts));
    ASSERT_TRUE(block.IsValid());
    EXPECT_EQ(size_t(GetHandleSize(block)), EsShapeDefBytes(counts));
    EsShapeDef* def = Def(block);
    EXPECT_EQ(def->count, 2);
    std::vector<EsOneShape*> shapes;
    ASSERT_TRUE(EsIndexShapeDef(def, GetHandleSize(block), shapes));
    ASSERT_EQ(shapes.size(), 2u);
    EXPECT_EQ(reinterpret_cast<char*>(shapes[0]), reinterpret_cast<char*>(def) + 56);
    EXPECT_EQ(reinterpret_cast<char*>(shapes[1]) - reinterpret_cast<char*>(shapes[0]), 72);
    EXPECT_EQ(shapes[0]->count, 3);
    EXPECT_EQ(shapes[1]->count, 5);
    EXPECT_EQ(GetShapeByIndex(def, GetHandleSize(block), 1), shapes[1]);
    EXPECT_EQ(GetShapeByIndex(def, GetHandleSize(block), 0), shapes[0]);
    // A negative index falls back to the first sub-shape, while an index equal to the count gives
    // null.
    EXPECT_EQ(GetShapeByIndex(def, GetHandleSize(block), -4), shapes[0]);
    EXPECT_EQ(GetShapeByIndex(def, GetHandleSize(block), 2), nullptr);
}

TEST(EsShapeDef, TheWalkStopsWhereTheBlockEnds)
{
    const std::array<UInt16, 2> counts = {3, 5};
    const size_t whole = EsShapeDefBytes(counts);
    struct Case {
        const char* fault;
        size_t size;          // bytes the walk may read
        UInt16 claimedShapes; // the header's count
        UInt16 secondCount;   // the second sub-shape's point count
        size_t found;
        bool whole;
    };
    // The whole block is 232 bytes and the second header starts at 128. Six points there would end
    // at 128 + 24 + 96 = 248, past the end, so the walk keeps one sub-shape. A count of 1 leaves
    // bytes unread but still passes as whole.
    const Case cases[] = {
        {"intact", whole, 2, 5, 2, true},
        {"fewer sub-shapes claimed than held", whole, 1, 5, 1, true},
        {"more sub-shapes claimed than held", whole, 3, 5, 2, false},
        {"second point list past the end", whole, 2, 6, 1, false},
        {"block cut inside the second header", 56 + 72 + 10, 2, 5, 1, false},
        {"block cut inside the definition header", 40, 2, 5, 0, false},
        {"huge claimed point count", whole, 2, 0xFFFF, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        StHandleBlock block(EsNewShapeDef(counts));
        EsShapeDef* def = Def(block);
        def->count = c.claimedShapes;
        std::vector<EsOneShape*> shapes;
        // A walk that appended instead of starting afresh would find 3 sub-shapes in the intact
        // case, not 2.
        if (c.size >= sizeof(EsShapeDef))
            shapes.push_back(def->First()); // replaced by the walk
        // The second sub-shape is reached by its offset, 56 + 72, because a lookup by index would
        // refuse it in the damaged cases.
        EsOneShape* second = reinterpret_cast<EsOneShape*>(reinterpret_cast<char*>(def) + 56 + 72);
        second->count = c.secondCount;
        EXPECT_EQ(EsIndexShapeDef(def, c.size, shapes), c.whole);
        EXPECT_EQ(shapes.size(), c.found);
        // The lookup obeys the same limits as the walk: with one sub-shape claimed, index 1 gives
        // null although its bytes are there.
        EXPECT_EQ(GetShapeByIndex(def, c.size, 1) != nullptr, c.found == 2);
    }
    std::vector<EsOneShape*> shapes;
    EXPECT_FALSE(EsIndexShapeDef(nullptr, 100, shapes));
    EXPECT_EQ(GetShapeByIndex(nullptr, 100, 0), nullptr);
}

TEST(EsScaler, FactorsAreTargetOverSourceAndOneForAZeroSource)
{
    // The source is 0 wide, so dividing 50 by it is impossible and x keeps the factor 1; y gets
    // 200 / 100 = 2.
    const EsScaler scaler({0, 100}, {50, 200});
    EXPECT_EQ(scaler.XFactor(), 1.0);
    EXPECT_EQ(scaler.YFactor(), 2.0);
    tagDPOINT points[2] = {{3, 4}, {-5, 0.5}};
    scaler.ScalePointsLinear(points, 2);
    EXPECT_EQ(points[0].x, 3);
    EXPECT_EQ(points[0].y, 8);
    EXPECT_EQ(points[1].x, -5);
    EXPECT_EQ(points[1].y, 1);
}

TEST(EsScaler, ScalesTheSizeInsetsAndPointsByKind)
{
    struct Case {
        UInt16 kind;
        int scaledPoints; // of three
    };
    const Case cases[] = {
        {kEsBezier, 3}, {kEsPolygon, 3}, {kEsRectangle, 3}, {kEsRoundRect, 3}, {kEsOval, 3},
        {kEsArc, 2}, // the last point holds the angles
        {0, 0}, {kEsArc | kEsOval, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const std::array<UInt16, 1> counts = {3};
        StHandleBlock block(EsNewShapeDef(counts));
        EsShapeDef* def = Def(block);
        *def = {.width = 720, .height = 480, .textLeft = 10, .textTop = 20, .textRight = 30, .textBottom = 40,
            .value = 7, .count = 1, .reserved = 0};
        EsOneShape* shape = def->First();
        // The fill flag sits in the same field as the kind, so the scaler has to tell the kind
        // apart from it to choose which points to scale.
        shape->flags = c.kind | kEsFilled;
        shape->inside = {360, 240};
        for (int k = 0; k < 3; ++k)
            shape->Points()[k] = {100.0 * k, 10.0 * k + 1};
        // The factors are 360 / 720 = 0.5 across and 960 / 480 = 2 down. Sizes, insets and the
        // inside point scale for every kind listed, even where no point does.
        EsScaler({720, 480}, {360, 960}).ScaleShapeLinear(def, GetHandleSize(block));
        EXPECT_EQ(def->width, 360);
        EXPECT_EQ(def->height, 960);
        EXPECT_EQ(def->textLeft, 5);
        EXPECT_EQ(def->textTop, 40);
        EXPECT_EQ(def->textRight, 15);
        EXPECT_EQ(def->textBottom, 80);
        EXPECT_EQ(def->value, 7);
        EXPECT_EQ(shape->inside.x, 180);
        EXPECT_EQ(shape->inside.y, 480);
        for (int k = 0; k < 3; ++k) {
            // Point 1 goes from (100, 11) to (50, 22). For an arc, point 2 stays at (200, 21),
            // since scaling would spoil its angles.
            const bool scaled = k < c.scaledPoints;
            EXPECT_EQ(shape->Points()[k].x, scaled ? 50.0 * k : 100.0 * k) << k;
            EXPECT_EQ(shape->Points()[k].y, scaled ? 2 * (10.0 * k + 1) : 10.0 * k + 1) << k;
        }
    }
}

TEST(EsScaler, LeavesWhatLiesPastADamagedBlockAlone)
{
    const std::array<UInt16, 1> counts = {2};
    StHandleBlock block(EsNewShapeDef(counts));
    EsShapeDef* def = Def(block);
    def->width = 10;
    def->count = 2; // claims a second sub-shape that is not there
    def->First()->flags = kEsPolygon;
    def->First()->Points()[1] = {4, 4};
    // The scaler gets the handle's real size, so the count of 2 does not lead it on; the sub-shape
    // that exists is still scaled, 4 to 8.
    EsScaler({10, 10}, {20, 20}).ScaleShapeLinear(def, GetHandleSize(block));
    EXPECT_EQ(def->width, 20);
    EXPECT_EQ(def->First()->Points()[1].x, 8);
}
