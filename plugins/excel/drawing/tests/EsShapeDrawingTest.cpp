// Shapes drawn through their container as the delivery draws them: the fill
// and outline passes, shadows, arrowheads at the ends of a shape's own line,
// and WordArt. Each drawing is a picture of a 200 x 100 point frame, drawn
// back at its size into a world with a 30-point margin.
#include "plugins/excel/drawing/EsPicture.h"
#include "plugins/excel/drawing/EsShapeContainer.h"
#include "plugins/excel/drawing/EsShapeGroupContainer.h"
#include "plugins/excel/drawing/shapes/tests/EsPresetShapesFile.h"
#include "plugins/excel/drawing/tests/EsTestRecords.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/quickdraw/testing/QDTestImage.h"
#include "toolbox/resources/Resources.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

using namespace estest;

namespace {

constexpr UInt16 kComplex = 0x8000;
constexpr SInt16 kMargin = 30;
constexpr SInt16 kWidth = 200, kHeight = 100;
// Property colours are 0x00BBGGRR, pixels 0xRRGGBB.
constexpr UInt32 kRed = 0x0000FF, kGreen = 0x00FF00, kBlue = 0xFF0000;
constexpr UInt32 kRedPixel = 0xFF0000, kGreenPixel = 0x00FF00, kBluePixel = 0x0000FF, kWhitePixel = 0xFFFFFF;
constexpr UInt32 kPoint = 12700; // EMU

using Entries = std::vector<std::pair<UInt16, UInt32>>;

// The shape drawn as the delivery draws it, then painted back at its size.
class DrawnShape {
public:
    DrawnShape(UInt16 type, const Entries& entries, const Bytes& complex = {})
        : mWorld(kWidth + 2 * kMargin, kHeight + 2 * kMargin)
    {
        UseResFile(PresetShapesFile());
        const Bytes record = Container(0xF004, {ShapeRecord(type, 1025), Properties(entries, complex)});
        std::unique_ptr<EsShapeContainer> shape;
        {
            StEsBuffer buffer(record.data(), record.size());
            long offset = 0;
            EsObject::FindAnyKnownObject(&offset);
            shape = std::make_unique<EsShapeContainer>(offset);
            shape->ScanSelf();
        }
        // The frame in tenths of a point, asked for in points.
        Rect rect {0, 0, kHeight * 10, kWidth * 10};
        FixedRect wanted {0, 0, Fixed(kWidth) << 16, Fixed(kHeight) << 16};
        PicHandle picture = EsPicture::DrawShape(shape.get(), rect, wanted, nullptr);
        if (!picture)
            return;
        mDrawn = true;
        OffsetRect(&rect, kMargin, kMargin);
        DrawPicture(picture, &rect);
        KillPicture(picture);
    }

    bool Drawn() const { return mDrawn; }
    // The colour at a point of the frame.
    UInt32 At(SInt16 h, SInt16 v) const { return qdtest::PixelAt(mWorld.World(), SInt16(h + kMargin), SInt16(v + kMargin)); }
    // How many pixels within a distance of a point of the frame are not white.
    int InkAround(SInt16 h, SInt16 v, SInt16 distance) const
    {
        int ink = 0;
        for (SInt16 y = SInt16(v - distance); y <= v + distance; ++y)
            for (SInt16 x = SInt16(h - distance); x <= h + distance; ++x)
                ink += At(x, y) != kWhitePixel;
        return ink;
    }
    // For looking at: the drawing as a PNG in GRIX_QD_PNG_DIR, when set.
    void Keep(const std::string& name) const
    {
        if (const char* dir = std::getenv("GRIX_QD_PNG_DIR"))
            qdtest::WritePNG(mWorld.World(), std::filesystem::path(dir) / ("shape-" + name + ".png"));
    }

private:
    qdtest::StWorld mWorld;
    bool mDrawn = false;
};

struct Probe {
    SInt16 h, v;
    UInt32 pixel;
};

} // namespace

// A shape is filled where its fill settings say, then framed with its line;
// its shadow is drawn first, behind it.
TEST(EsShapeDrawing, FillAndOutlinePasses)
{
    struct Case {
        const char* name;
        UInt16 type;
        Entries properties;
        std::vector<Probe> probes;
    };
    const UInt32 wide = 6 * kPoint; // straddles the edge by 3 points
    const Case cases[] = {
        {"filled-and-framed", 1, {{385, kRed}, {448, kBlue}, {459, wide}},
            {{100, 50, kRedPixel}, {100, 10, kRedPixel}, {100, 1, kBluePixel}, {1, 50, kBluePixel},
                {199, 99, kBluePixel}, {100, -6, kWhitePixel}}},
        {"fill-off", 1, {{385, kRed}, {447, 0x100000}, {448, kBlue}, {459, wide}},
            {{100, 50, kWhitePixel}, {100, 1, kBluePixel}}},
        {"line-off", 1, {{385, kGreen}, {459, wide}, {511, 0x80000}},
            {{100, 50, kGreenPixel}, {100, 1, kGreenPixel}, {100, -2, kWhitePixel}}},
        {"no-fill-colour", 1, {{385, 0xFF000000}, {448, kBlue}, {459, wide}},
            {{100, 50, kWhitePixel}, {100, 1, kBluePixel}}},
        {"white-by-default", 1, {{448, kBlue}, {459, wide}}, {{100, 50, kWhitePixel}, {100, 1, kBluePixel}}},
        {"oval", 3, {{385, kGreen}, {511, 0x80000}},
            {{100, 50, kGreenPixel}, {3, 3, kWhitePixel}, {196, 96, kWhitePixel}, {2, 50, kGreenPixel}}},
        // An offset shadow of 10 points, grey, beside and below the shape.
        {"shadow", 1, {{385, kRed}, {511, 0x80000}, {517, 10 * kPoint}, {518, 10 * kPoint}, {575, 0x20002}},
            {{100, 50, kRedPixel}, {205, 105, 0x808080}, {15, 105, 0x808080}, {205, 15, 0x808080},
                {5, 105, kWhitePixel}, {205, 5, kWhitePixel}}},
        // A type without a definition: the fallback rectangle, framed with the default line and never filled.
        {"fallback", 250, {{385, kRed}}, {{100, 50, kWhitePixel}, {100, 0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DrawnShape shape(c.type, c.properties);
        ASSERT_TRUE(shape.Drawn());
        shape.Keep(c.name);
        for (const Probe& p : c.probes)
            EXPECT_EQ(shape.At(p.h, p.v), p.pixel) << "at " << p.h << "," << p.v;
    }
    // A picture fill without fill or line settings: nothing of its own to draw.
    EXPECT_FALSE(DrawnShape(1, {{0x4000 | 260, 1}}).Drawn());
}

// An outline as thin as a device pixel stays whole: every column the shape
// spans shows ink in its top half and in its bottom half.
TEST(EsShapeDrawing, ThinOutlinesHaveNoGaps)
{
    struct Case {
        const char* name;
        UInt16 type;
        UInt32 width; // EMU
    };
    const Case cases[] = {
        {"oval-hairline", 3, 9525},
        {"oval-one-point", 3, kPoint},
        {"diamond-hairline", 4, 9525},
        {"rounded-hairline", 2, 9525},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DrawnShape shape(c.type, {{447, 0x100000}, {459, c.width}});
        ASSERT_TRUE(shape.Drawn());
        shape.Keep(c.name);
        std::vector<SInt16> gaps;
        for (SInt16 h = 1; h < kWidth - 1; ++h) {
            bool top = false, bottom = false;
            for (SInt16 v = -1; v <= kHeight; ++v) {
                const bool ink = shape.At(h, v) != kWhitePixel;
                (v < kHeight / 2 ? top : bottom) |= ink;
            }
            if (!top || !bottom)
                gaps.push_back(h);
        }
        EXPECT_TRUE(gaps.empty()) << gaps.size() << " columns without ink, the first " << gaps.front();
    }
}

// A shape's own open line (two segments, a roof over the frame) gets its
// heads where the line starts and ends, and only there.
TEST(EsShapeDrawing, ArrowheadsAtTheEndsOfItsOwnLine)
{
    // (0, 100), (100, 0), (200, 100) in points, as vertices of twice that.
    const Bytes vertices = LE().U16(3).U16(3).U16(4).U16(0).U16(200).U16(200).U16(0).U16(400).U16(200).Get();
    const Bytes segments = LE().U16(7).U16(7).U16(2).U16(0x4000).U16(0xAC00).U16(0x0001).U16(0xAC00).U16(0x0001)
                               .U16(0xAC00).U16(0x8000).Get();
    const Bytes complex = Join({vertices, segments});
    struct Case {
        const char* name;
        UInt32 start, end; // head kinds: 0 none, 1 plain, 2 stealth, 3 diamond, 4 oval, 5 open
        bool startHead, endHead;
    };
    const Case cases[] = {
        {"none", 0, 0, false, false},
        {"plain-at-the-end", 0, 1, false, true},
        {"stealth-at-the-start", 2, 0, true, false},
        {"diamond-and-oval", 3, 4, true, true},
        {"open-at-both", 5, 5, true, true},
    };
    const auto draw = [&](const Case& c) {
        return DrawnShape(0, {{kComplex | 325, UInt32(vertices.size())}, {kComplex | 326, UInt32(segments.size())},
                                 {459, 2 * kPoint}, {464, c.start}, {465, c.end}, {466, 2}, {467, 2}, {468, 2},
                                 {469, 2}},
            complex);
    };
    const DrawnShape bare = draw(cases[0]);
    ASSERT_TRUE(bare.Drawn());
    bare.Keep("roof");
    // Ink near each end and at the apex; the heads stand about 4 points from the line's ends.
    const int bareStart = bare.InkAround(4, 96, 4), bareEnd = bare.InkAround(196, 96, 4);
    const int bareApex = bare.InkAround(100, 2, 4);
    ASSERT_GT(bareStart, 0);
    ASSERT_GT(bareApex, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DrawnShape shape = draw(c);
        ASSERT_TRUE(shape.Drawn());
        shape.Keep(std::string("roof-") + c.name);
        EXPECT_EQ(shape.InkAround(4, 96, 4) > bareStart, c.startHead);
        EXPECT_EQ(shape.InkAround(196, 96, 4) > bareEnd, c.endHead);
        EXPECT_EQ(shape.InkAround(100, 2, 4), bareApex);
    }
}

// WordArt is measured by its text and drawn in its fill colour at the place
// the container gives it.
TEST(EsShapeDrawing, WordArtThroughTheContainer)
{
    LE text, font;
    text.Utf16(std::u16string(u"HIT\0", 4));
    font.Utf16(u"Helvetica");
    const Bytes complex = Join({text.Get(), font.Get()});
    const auto art = [&](UInt32 flags, const Entries& more) {
        Entries entries {{kComplex | 192, UInt32(text.Get().size())}, {195, 40 << 16},
            {kComplex | 197, UInt32(font.Get().size())}, {255, flags}};
        entries.insert(entries.end(), more.begin(), more.end());
        return DrawnShape(136, entries, complex);
    };
    const DrawnShape shown = art(0x4000, {{385, kRed}});
    ASSERT_TRUE(shown.Drawn());
    shown.Keep("wordart");
    int red = 0, other = 0;
    for (SInt16 v = -kMargin; v < kHeight + kMargin; ++v)
        for (SInt16 h = -kMargin; h < kWidth + kMargin; ++h) {
            const UInt32 pixel = shown.At(h, v);
            const bool inFrame = h >= 0 && h < kWidth && v >= 0 && v < kHeight;
            red += pixel == kRedPixel && inFrame;
            other += pixel != kRedPixel && pixel != kWhitePixel && !inFrame;
        }
    EXPECT_GT(red, 200);
    EXPECT_EQ(other, 0);
    // Without the flag that shows it, WordArt draws nothing and makes no picture.
    EXPECT_FALSE(art(0, {{385, kRed}}).Drawn());
}

// Every shape of a group may paint as many pieces as one shape may: 32 dotted outlines of
// some 3600 dots each, more than one shape's budget together, are dotted all the way round, the
// last as the first.
TEST(EsShapeDrawing, EachShapeOfAGroupGetsItsOwnBudgetOfDashes)
{
    UseResFile(PresetShapesFile());
    constexpr SInt16 kLong = 3600, kRow = 20; // tenths of a point, drawn 1:1 below
    constexpr int kShapes = 32;
    Bytes records = Container(0xF004, {GroupRect(0, 0, 2 * kLong, 2 * kRow * kShapes), ShapeRecord(0, 10, 0x201)});
    for (int i = 0; i < kShapes; ++i) {
        // Unfilled, outlined a tenth of a point wide, dotted (dots and gaps as long as the line is wide).
        const Entries dotted {{447, 0x100000}, {459, kPoint / 10}, {462, 2}};
        const Bytes child = Container(0xF004, {ShapeRecord(1, UInt32(11 + i)), Properties(dotted),
            ChildAnchor(0, 2 * kRow * i, 2 * kLong, 2 * kRow * i + kRow)});
        records.insert(records.end(), child.begin(), child.end());
    }
    const Bytes groupRecord = Record(0xF003, 0xF, records);
    StEsBuffer buffer(groupRecord.data(), groupRecord.size());
    long offset = 0;
    EsObject::FindAnyKnownObject(&offset);
    EsShapeGroupContainer group(offset);
    group.ScanSelf();

    Rect rect {0, 0, SInt16(kRow * kShapes), kLong};
    FixedRect wanted {0, 0, Fixed(kLong) << 16, Fixed(kRow * kShapes) << 16}; // a tenth is a device unit
    PicHandle picture = EsPicture::DrawShape(&group, rect, wanted, nullptr);
    ASSERT_NE(picture, nullptr);
    constexpr SInt16 kEdge = 10;
    qdtest::StWorld world(SInt16(kLong + 2 * kEdge), SInt16(kRow * kShapes + 2 * kEdge));
    // Drawn back over the rectangle it says it covers (in points: ten device units each).
    Rect back {SInt16(kEdge + 10 * rect.top), SInt16(kEdge + 10 * rect.left), SInt16(kEdge + 10 * rect.bottom),
        SInt16(kEdge + 10 * rect.right)};
    DrawPicture(picture, &back);
    KillPicture(picture);
    if (const char* dir = std::getenv("GRIX_QD_PNG_DIR"))
        qdtest::WritePNG(world.World(), std::filesystem::path(dir) / "shape-group-dotted.png");
    const auto inkNear = [&](SInt16 h, SInt16 v) {
        for (SInt16 y = SInt16(v - 1); y <= v + 1; ++y)
            for (SInt16 x = SInt16(h - 4); x <= h + 4; ++x)
                if (qdtest::PixelAt(world.World(), SInt16(kEdge + x), SInt16(kEdge + y)) != kWhitePixel)
                    return true;
        return false;
    };
    ASSERT_FALSE(inkNear(kLong / 2, kRow / 4)) << "between the edges";
    for (int i = 0; i < kShapes; ++i) {
        SCOPED_TRACE(i);
        const SInt16 top = SInt16(kRow * i), bottom = SInt16(kRow * i + kRow / 2);
        for (SInt16 h : {SInt16(100), SInt16(kLong / 2), SInt16(kLong - 100)}) {
            EXPECT_TRUE(inkNear(h, top)) << "top edge at " << h;
            EXPECT_TRUE(inkNear(h, bottom)) << "bottom edge at " << h;
        }
    }
}
