// Primitives: their outlines approximated once, their fills with the colour
// modifiers, the device mapping and the drawing switches; and shadows.
#include "plugins/excel/drawing/EsParallelLines.h"
#include "plugins/excel/drawing/EsShadow.h"
#include "plugins/excel/drawing/tests/EsCanvas.h"
#include "toolbox/quickdraw/QuickDraw.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace estest;

namespace {

// The modifier that changes nothing: each channel is scaled by 255 / 255 and nothing is blended
// in.
constexpr tagRGBQUAD kPlain {0xFF, 0xFF, 0xFF, 0};

// Copies the points out, so the result stays valid after the block that holds the shape is freed.
std::vector<tagDPOINT> PointsOf(const EsOneShape* shape)
{
    return std::vector<tagDPOINT>(shape->Points(), shape->Points() + shape->count);
}

// The angle of a point on the ellipse of box (0, 0)-(200, 200), clockwise from the top middle.
double AngleOf(const tagDPOINT& p)
{
    // With y growing downwards, the top middle (100, 0) gives atan2(0, 100) = 0 and the right
    // middle (200, 100) gives 90. The left middle gives -90, not 270, and a full turn comes out as
    // 0 again.
    return std::atan2(p.x - 100, 100 - p.y) * 180 / std::numbers::pi;
}

// A shape's passes as the shape container runs them: the shadow, then the shape.
void DrawWithShadow(const std::function<void()>& drawSelf)
{
    if (EsShadow::HasShadow()) {
        EsPrimitive::TurnShadowDrawingOn();
        if (EsShadow::IsDoubleOffset()) {
            drawSelf();
            EsShadow::SetDrawSingleOffset();
            drawSelf();
            // The choice of offset is static state. It is put back so that the next double shadow
            // again begins with its other offset.
            EsShadow::SetDrawDoubleOffset();
        } else {
            drawSelf();
        }
        EsPrimitive::TurnShadowDrawingOff();
    }
    drawSelf();
}

} // namespace

TEST(EsPrimitive, ArcsAndOvalsInOneDegreeSteps)
{
    struct Case {
        const char* what;
        UInt16 kind;
        tagDPOINT angles; // tenths of a degree
        size_t count;
        double first;
        double last;
    };
    // The two angles are a start and a sweep, so {-900, 900} runs from -90 to 0 degrees. A sweep
    // of 90.5 degrees still has 91 points, with the last one at the exact end. A sweep of 4000
    // degrees is limited to one turn and ends at 0; wrapped around, it would end at 40. The oval
    // needs no angles.
    const Case cases[] = {
        {"a quarter", kEsArc, {0, 900}, 91, 0, 90},
        {"from the left", kEsArc, {-900, 900}, 91, -90, 0},
        {"backwards", kEsArc, {0, -900}, 91, 0, -90},
        {"a sweep with a rest", kEsArc, {0, 905}, 91, 0, 90.5},
        {"a sweep past the whole ellipse", kEsArc, {0, 40000}, 361, 0, 0},
        {"an oval", kEsOval, {0, 0}, 361, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An arc's third point is no position: it carries the two angles, behind the two corners
        // of the box.
        auto block = OneShape(c.kind, {0, 0}, {{0, 0}, {200, 200}, c.angles});
        auto arc = EsPrimitive::ApproximateArcOrOval(ShapeIn(block), 0);
        const std::vector<tagDPOINT> points = PointsOf(ShapeIn(arc));
        // Asserted, because front and back on an empty vector are undefined.
        ASSERT_EQ(points.size(), c.count);
        EXPECT_NEAR(AngleOf(points.front()), c.first, 1e-9);
        EXPECT_NEAR(AngleOf(points.back()), c.last, 1e-9);
    }
    // Points nearer than the line width are dropped, but the last is kept.
    auto small = OneShape(kEsOval, {0, 0}, {{0, 0}, {20, 20}});
    // On a radius of 10, one degree is about 0.17 units, far below 7.5, so most points go. The
    // last one must stay at the top middle (10, 0), or the outline would not close.
    auto sparse = EsPrimitive::ApproximateArcOrOval(ShapeIn(small), 7.5);
    const std::vector<tagDPOINT> points = PointsOf(ShapeIn(sparse));
    EXPECT_LT(points.size(), 20u);
    EXPECT_NEAR(points.back().x, 10, 1e-9);
    EXPECT_NEAR(points.back().y, 0, 1e-9);
    // A sub-shape too short for its kind gives no points.
    auto bare = OneShape(kEsArc, {0, 0}, {{0, 0}});
    EXPECT_EQ(ShapeIn(EsPrimitive::ApproximateArcOrOval(ShapeIn(bare), 0))->count, 0);
}

TEST(EsPrimitive, RectanglesAndCurves)
{
    auto rectangle = OneShape(kEsRectangle | kEsFilled, {0, 0}, {{10, 20}, {110, 70}});
    EsRectangle box(ShapeIn(rectangle), nullptr, nullptr);
    box.ApproximateSelf();
    const std::vector<tagDPOINT> corners = PointsOf(box.GetShapeDef());
    ASSERT_EQ(corners.size(), 5u);
    // Clockwise from the first corner, which is repeated at the end to close the outline. The
    // values are copied corners, so they are compared exactly.
    const double expected[5][2] = {{10, 20}, {110, 20}, {110, 70}, {10, 70}, {10, 20}};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(corners[i].x, expected[i][0]);
        EXPECT_EQ(corners[i].y, expected[i][1]);
    }
    auto dot = OneShape(kEsBezier, {0, 0}, {{5, 5}, {5, 5}, {5, 5}, {5, 5}});
    EsCubicBezierCurve same(ShapeIn(dot), nullptr, nullptr);
    same.ApproximateSelf();
    // When all control points coincide, the curve is reduced to two equal points, which still make
    // a segment for code that reads the first two.
    EXPECT_EQ(same.GetShapeDef()->count, 2);
    auto three = OneShape(kEsBezier, {0, 0}, {{0, 0}, {50, 100}, {100, 0}});
    // Three points are treated as a cubic whose two middle points are the same, so this curve
    // spells out what the one above turns into.
    auto four = OneShape(kEsBezier, {0, 0}, {{0, 0}, {50, 100}, {50, 100}, {100, 0}});
    EsCubicBezierCurve quadratic(ShapeIn(three), nullptr, nullptr);
    EsCubicBezierCurve cubic(ShapeIn(four), nullptr, nullptr);
    quadratic.ApproximateSelf();
    cubic.ApproximateSelf();
    const std::vector<tagDPOINT> a = PointsOf(quadratic.GetShapeDef());
    const std::vector<tagDPOINT> b = PointsOf(cubic.GetShapeDef());
    // 32 steps and the starting point.
    ASSERT_EQ(a.size(), 33u);
    ASSERT_EQ(b.size(), a.size());
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].x, b[i].x);
        EXPECT_EQ(a[i].y, b[i].y);
    }
    // A curve of other than 3 or 4 points keeps its points.
    auto five = OneShape(kEsBezier, {0, 0}, {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}});
    EsCubicBezierCurve odd(ShapeIn(five), nullptr, nullptr);
    odd.ApproximateSelf();
    EXPECT_EQ(odd.GetShapeDef()->count, 5);
}

TEST(EsPrimitive, ColourModifiersCompound)
{
    EsCanvas canvas(4, 4);
    struct Case {
        tagRGBQUAD modifier;
        WinRGB from;
        UInt8 first;
        UInt8 second;
    };
    const Case cases[] = {
        {{0x80, 0x80, 0x80, 0}, 0xFFFFFF, 128, 64},
        {{0, 0, 0, 0x40}, 0x000000, 64, 112},
        {{0xFF, 0xFF, 0xFF, 0}, 0x336699, 0x99, 0x99},
    };
    // The colour is passed by reference and keeps the result, so a second call starts from the
    // first one's colour. Scaling by 0x80 takes 255 to 128 and then to 64. Blending 0x40 towards
    // white takes 0 to 64, and then 64 + (255 - 64) * 64 / 255 to about 112.
    for (const Case& c : cases) {
        // Works without a shape: the result rests on the modifier and colour handed in.
        EsPrimitive primitive(nullptr, nullptr, nullptr);
        WinRGB color = c.from;
        primitive.SetFillProperties(c.modifier, color);
        EXPECT_EQ(WinRGBRed(color), c.first);
        RGBColor fore;
        GetForeColor(&fore);
        EXPECT_EQ(fore.red, c.first * 257);
        primitive.SetFillProperties(c.modifier, color);
        EXPECT_EQ(WinRGBRed(color), c.second);
    }
}

TEST(EsPrimitive, DryRunsOnlyMeasure)
{
    EsCanvas canvas(100, 100);
    EsPrimitive::TurnDrawingOff();
    // Empties the watched area, so that the rectangle read below comes from this triangle alone.
    gRectWatcher.Init();
    auto triangle = OneShape(kEsPolygon | kEsFilled, {50, 50}, {{10, 10}, {90, 20}, {40, 95}, {10, 10}});
    EsPolygon polygon(ShapeIn(triangle), nullptr, nullptr);
    WinRGB black = 0;
    polygon.FillSelf(black);
    Rect seen;
    gRectWatcher.GetRect(seen);
    // With drawing off, the fill still reports its bounds, here the smallest x and the greatest y
    // of the corners, while the pixels stay untouched.
    EXPECT_EQ(seen.left, 10);
    EXPECT_EQ(seen.bottom, 95);
    EXPECT_TRUE(canvas.IsWhite(40, 40));
    // A circle widens the watcher by its box.
    gRectWatcher.Init();
    const tagDPOINT centre {50, 50};
    // The second argument is a radius: 10 around 50 gives 40 to 60.
    EsPrimitive::FillCircle(&centre, 10);
    gRectWatcher.GetRect(seen);
    EXPECT_EQ(seen.left, 40);
    EXPECT_EQ(seen.bottom, 60);
    EXPECT_TRUE(canvas.IsWhite(50, 50));
    // Halves round away from zero on both sides. Values too large for a 16-bit coordinate stop at
    // its limit, and a NaN becomes 0, since converting it straight to an integer would be
    // undefined.
    EXPECT_EQ(EsPrimitive::RoundToDevice(2.5), 3);
    EXPECT_EQ(EsPrimitive::RoundToDevice(-2.5), -3);
    EXPECT_EQ(EsPrimitive::RoundToDevice(1e9), 32767);
    EXPECT_EQ(EsPrimitive::RoundToDevice(std::nan("")), 0);
}

TEST(EsPrimitive, EachKindFilledAndFramed)
{
    EsCanvas canvas(300, 200);
    EsLineProperties line;
    line.mWidth = 4;
    // One stroker serves all six shapes, so its inside point and starting segment are set anew for
    // each before framing.
    EsParallelLines stroker(&line);
    struct Item {
        UInt16 kind;
        std::vector<tagDPOINT> points;
        tagRGBQUAD modifier;
        tagDPOINT inside;
    };
    // The third point of the rounded rectangle gives its corner size. The arc starts at -45
    // degrees and sweeps 270.
    const Item items[] = {
        {kEsPolygon, {{10, 10}, {90, 10}, {50, 80}, {10, 10}}, kPlain, {50, 35}},
        {kEsBezier, {{110, 80}, {130, 0}, {170, 0}, {190, 80}}, {0x80, 0x80, 0x80, 0}, {150, 50}},
        {kEsRectangle, {{210, 10}, {290, 80}}, {0, 0, 0, 0x80}, {250, 45}},
        {kEsRoundRect, {{10, 110}, {90, 190}, {30, 30}}, kPlain, {50, 150}},
        {kEsOval, {{110, 110}, {190, 170}}, {0xC0, 0x40, 0x40, 0}, {150, 140}},
        {kEsArc, {{210, 110}, {290, 190}, {-450, 2700}}, kPlain, {250, 150}},
    };
    // Owns the memory the primitives' shape pointers lead into, and is declared first so that it
    // is destroyed last. When the vector grows, only the owning pointers move and the shapes stay
    // where they are.
    std::vector<std::unique_ptr<std::byte[]>> blocks;
    std::vector<std::unique_ptr<EsPrimitive>> primitives;
    for (const Item& item : items) {
        const UInt16 flags = UInt16(item.kind | kEsFilled | kEsFramed);
        blocks.push_back(OneShape(flags, item.inside, item.points, item.modifier));
        EsOneShape* shape = ShapeIn(blocks.back());
        std::unique_ptr<EsPrimitive> primitive;
        switch (item.kind) {
        case kEsPolygon: primitive = std::make_unique<EsPolygon>(shape, nullptr, &stroker); break;
        case kEsBezier: primitive = std::make_unique<EsCubicBezierCurve>(shape, nullptr, &stroker); break;
        case kEsRectangle: primitive = std::make_unique<EsRectangle>(shape, nullptr, &stroker); break;
        case kEsRoundRect: primitive = std::make_unique<EsRoundRect>(shape, nullptr, &stroker); break;
        case kEsOval: primitive = std::make_unique<EsOval>(shape, nullptr, &stroker); break;
        default: primitive = std::make_unique<EsArc>(shape, nullptr, &stroker); break;
        }
        // Turns boxes and control points into an outline. It comes before filling and framing
        // because the framing below starts from the outline's first two points.
        primitive->ApproximateSelf();
        primitives.push_back(std::move(primitive));
    }
    for (auto& primitive : primitives) {
        // Made anew for each shape: filling applies the shape's modifier to the colour in place,
        // so a shared one would carry the changes on to the next shape.
        WinRGB fill = MakeWinRGB(0, 0x40, 0x80, 0xFF);
        primitive->FillSelf(fill);
    }
    const RGBColor black {0, 0, 0};
    for (auto& primitive : primitives) {
        RGBForeColor(&black);
        const EsOneShape* shape = primitive->GetShapeDef();
        stroker.SetInsidePoint(shape->inside, 1);
        // Null because the outline is started without a neighbour before it. The first two points
        // start the stroke, and FrameSelf goes on from there.
        stroker.Init(nullptr, shape->Points()[0], shape->Points()[1]);
        primitive->FrameSelf();
    }
    EXPECT_GOLDEN(canvas, "primitives");
}

TEST(EsPrimitive, ChainedSubShapesFillOnePolygon)
{
    EsCanvas canvas(100, 100);
    // Two curves and a line chained into one closed path, painted once in the last one's colour.
    auto top = OneShape(kEsBezier | kEsFilled | kEsContinued, {50, 50}, {{10, 50}, {10, 0}, {90, 0}, {90, 50}});
    auto bottom = OneShape(kEsBezier | kEsFilled | kEsContinues | kEsContinued, {50, 50},
        {{90, 50}, {90, 100}, {50, 100}, {50, 70}});
    auto close = OneShape(kEsPolygon | kEsFilled | kEsContinues, {50, 50}, {{50, 70}, {10, 50}}, {0xFF, 0, 0, 0});
    EsCubicBezierCurve a(ShapeIn(top), nullptr, nullptr);
    EsCubicBezierCurve b(ShapeIn(bottom), nullptr, nullptr);
    EsPolygon c(ShapeIn(close), nullptr, nullptr);
    a.ApproximateSelf();
    b.ApproximateSelf();
    WinRGB white = 0xFFFFFF;
    for (EsPrimitive* p : std::initializer_list<EsPrimitive*> {&a, &b, &c})
        p->FillSelf(white);
    // One point lies within the upper curve and one within the lower. The same colour at both
    // shows that the last sub-shape's modifier, applied to white, painted the whole path.
    EXPECT_EQ(canvas.At(50, 40), 0xFF0000u);
    EXPECT_EQ(canvas.At(80, 60), 0xFF0000u);
    // A path left open by its last sub-shape is painted when the fill pass ends.
    EsCanvas open(40, 40);
    auto unfinished = OneShape(kEsPolygon | kEsFilled | kEsContinued, {20, 20}, {{5, 5}, {35, 5}, {20, 35}});
    EsPolygon left(ShapeIn(unfinished), nullptr, nullptr);
    const RGBColor black {0, 0, 0};
    // EndFillPath is given no colour, so the waiting path is painted in the foreground colour set
    // here.
    RGBForeColor(&black);
    left.FillSelf(white);
    // Still white, because a sub-shape marked as continued only adds to the path and leaves the
    // painting to a later call.
    EXPECT_TRUE(open.IsWhite(20, 10));
    EsPrimitive::EndFillPath();
    EXPECT_FALSE(open.IsWhite(20, 10));
}

TEST(EsShadow, SettingsFromTheProperties)
{
    struct Case {
        const char* what;
        EsPropertyList entries;
        bool has;
        bool isDouble;
        double offset[4];
        UInt8 shadow;
        UInt8 highlight;
    };
    // A shadow needs bit 1 of entry 575, and types 3 and 4 have none even then. Offsets are 1270
    // to the unit, so 25400 is 20, and the second offset is the opposite of the first. The third
    // byte of entry 514 lightens the highlight: 0x20 + 0x10 = 48. Taken from the fill, the shadow
    // is darkened by 0xCB and stops at 0: 200 gives 0 and 255 gives 52.
    const Case cases[] = {
        {"no shadow flags", {{513, 0}}, false, false, {}, 0, 0},
        {"the flag clear", {{575, 0x1}}, false, false, {}, 0, 0},
        {"type 3", {{512, 3}, {575, 2}}, false, false, {}, 0, 0},
        {"type 4", {{512, 4}, {575, 2}}, false, false, {}, 0, 0},
        {"type 5 is double", {{512, 5}, {575, 2}}, true, true, {20, 20, -20, -20}, 128, 255},
        {"one offset", {{517, 25400}, {575, 2}}, true, false, {20, 20, -20, -20}, 128, 255},
        {"a dark colour", {{513, 0x202020}, {514, 0x100000}, {575, 2}}, true, false, {20, 20, -20, -20}, 32, 48},
        {"from the fill colour", {{385, 0x3264C8}, {513, 0x08000000}, {575, 2}}, true, false, {20, 20, -20, -20},
            0, 255},
        {"from a fill in the window background colour", {{385, 0x10000011}, {513, 0x08000000}, {575, 2}}, true,
            false, {20, 20, -20, -20}, 255 - 0xCB, 255},
        {"an offset far beyond any drawing", {{517, 0x7FFFFFFF}, {518, 0x80000000}, {575, 2}}, true, false,
            {32767, -32767, -32767, 32767}, 128, 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The settings are static, and this call replaces those of the case before.
        EsShadow::InitShadow(&c.entries);
        EXPECT_EQ(EsShadow::HasShadow(), c.has);
        if (!c.has)
            continue;
        EXPECT_EQ(EsShadow::IsDoubleOffset(), c.isDouble);
        EXPECT_DOUBLE_EQ(EsShadow::sOffsetX, c.offset[0]);
        EXPECT_DOUBLE_EQ(EsShadow::sOffsetY, c.offset[1]);
        EXPECT_DOUBLE_EQ(EsShadow::sSecondOffsetX, c.offset[2]);
        EXPECT_DOUBLE_EQ(EsShadow::sSecondOffsetY, c.offset[3]);
        EXPECT_EQ(EsShadow::sShadowColor.red, c.shadow * 257);
        EXPECT_EQ(EsShadow::sShadowHighlight.red, c.highlight * 257);
    }
    // Without properties there is no shadow. This also clears the static settings for whatever
    // runs next.
    EsShadow::InitShadow(nullptr);
    EXPECT_FALSE(EsShadow::HasShadow());
    WinRGB to = 0x08000000;
    const WinRGB from = 0x00102030;
    // A change of -300 is more than a colour byte can hold, and the target keeps the value it had.
    ChangeLight(&from, -300, &to);
    EXPECT_EQ(to, 0x08000000u);
}

TEST(EsShadow, ARichShadowWithoutDistortionIsAnOffset)
{
    // 12700 and 25400 are offsets of 10 and 20, so (30, 40) moves to (40, 60).
    const EsPropertyList rich {{512, 2}, {517, 12700}, {518, 25400}, {575, 2}};
    EsShadow::InitShadow(&rich);
    EsShadow::SetShapeSkeletonDim({100, 50}, {0, 0});
    tagDPOINT points[2] = {{0, 0}, {30, 40}};
    EsShadow::ShiftAndTransform(points, 2);
    EXPECT_DOUBLE_EQ(points[0].x, 10);
    EXPECT_DOUBLE_EQ(points[0].y, 20);
    EXPECT_DOUBLE_EQ(points[1].x, 40);
    EXPECT_DOUBLE_EQ(points[1].y, 60);
    // A perspective without a shape size leaves the points alone.
    const EsPropertyList perspective {{512, 2}, {526, 0xFFFFFF00}, {575, 2}};
    // Starting a new shadow drops the size of 100 by 50 given above, which is why the perspective
    // has nothing to work with here.
    EsShadow::InitShadow(&perspective);
    double x = 5;
    double y = 7;
    EsShadow::ApplyYPerspective(x, y);
    EXPECT_EQ(x, 5);
    EXPECT_EQ(y, 7);
    EsShadow::InitShadow(nullptr);
}

TEST(EsShadow, EachTypeDrawn)
{
    struct Case {
        const char* name;
        EsPropertyList entries;
    };
    const Case cases[] = {
        {"shadow-offset", {{575, 2}}},
        {"shadow-double", {{512, 1}, {513, 0x404040}, {514, 0x600000}, {575, 2}}},
        {"shadow-rich", {{512, 2}, {517, 12700}, {518, 12700}, {521, 0xC000}, {522, 0x4000}, {575, 2}}},
        {"shadow-slanted", {{512, 2}, {517, 0}, {518, 0}, {526, 0xFFFFF000}, {575, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EsCanvas canvas(120, 120);
        EsShadow::InitShadow(&c.entries);
        // Must come after InitShadow, which forgets an earlier size. The 60 by 60 matches the
        // square drawn below, from 20 to 80.
        EsShadow::SetShapeSkeletonDim({60, 60}, {0, 0});
        auto square = OneShape(kEsRectangle | kEsFilled, {50, 50}, {{20, 20}, {80, 80}});
        EsRectangle rectangle(ShapeIn(square), nullptr, nullptr);
        rectangle.ApproximateSelf();
        DrawWithShadow([&] {
            // Declared inside the callback, so the shadow passes and the shape's own pass all
            // start from the same colour.
            WinRGB fill = MakeWinRGB(0, 0x20, 0x60, 0xC0);
            rectangle.FillSelf(fill);
        });
        EXPECT_GOLDEN(canvas, c.name);
    }
    // Shadow settings outlive the test, so they are cleared to keep later drawing free of a
    // shadow.
    EsShadow::InitShadow(nullptr);
}
