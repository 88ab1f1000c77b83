// Palettes, the resolution scaler, the bounds watcher, the polygon holder and
// the font encoding that the cell formats and the drawing layer share.
#include "plugins/excel/drawing/EsRectWatcher.h"
#include "plugins/excel/drawing/EsResScaler.h"
#include "plugins/excel/drawing/EsUtils.h"
#include "plugins/excel/drawing/StPoly.h"
#include "plugins/excel/globals/ExPalette.h"
#include "plugins/excel/tests/support/ExTestFiles.h"
#include "toolbox/quickdraw/testing/QDTestImage.h"

#include <gtest/gtest.h>

using namespace extest;

namespace {

// Exercises the drawing helpers one at a time, without a workbook. The palette is checked both
// with its built-in colours and after reading a hand-built record, while the scaler and the
// watcher are fed small coordinates whose rounding can be checked by hand. The polygon is recorded
// from QuickDraw calls and painted into a tiny world whose pixels are compared.
ExRecord PaletteRecord(const Bytes& data)
{
    ExRecord record;
    record.header = {0x0092, UInt16(data.size())};
    // The record borrows these bytes, so the vector has to outlive every use of the record.
    record.data = data.data();
    return record;
}

} // namespace

TEST(EsPalette, IndexesToColours)
{
    const Bytes sixteen = [] {
        // Entry i holds (i, 2i, 3i) and answers to index 8 + i: index 23 is entry 15, giving 15,
        // 30, 45.
        LE data;
        data.U16(16);
        for (int i = 0; i < 16; ++i)
            data.U8(i).U8(2 * i).U8(3 * i).U8(0);
        return Bytes(data);
    }();
    ExPalette defaults;
    ExPalette custom;
    custom.ReadRecord(PaletteRecord(sixteen));
    struct Case {
        const ExPalette* palette;
        UInt16 index;
        bool found;
        UInt8 red = 0, green = 0, blue = 0;
    };
    const Case cases[] = {
        {&defaults, 8, true, 0, 0, 0},
        {&defaults, 10, true, 221, 8, 6}, // not pure red
        {&defaults, 63, true, 51, 51, 51},
        {&defaults, 0, false},
        {&defaults, 0x7FFF, false},
        {&defaults, 7, false},
        {&defaults, 66, false},
        {&custom, 9, true, 1, 2, 3},
        {&custom, 23, true, 15, 30, 45},
        {&custom, 24, false}, // past the record's colours, not a default one
        {&custom, 64, true, 0, 0, 0},
        {&custom, 65, true, 255, 255, 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        RGBColor color {1, 2, 3};
        ASSERT_EQ(c.palette->GetColorByIndex(color, c.index), c.found);
        if (!c.found) {
            EXPECT_EQ(color.red, 1); // left as it was
            continue;
        }
        // Multiplying by 257 repeats the byte in both halves of the 16-bit component, so 221
        // (0xDD) becomes 0xDDDD and 255 becomes 65535.
        EXPECT_EQ(color.red, c.red * 257);
        EXPECT_EQ(color.green, c.green * 257);
        EXPECT_EQ(color.blue, c.blue * 257);
        WinRGB win = 0xFFFFFFFF;
        ASSERT_TRUE(c.palette->GetWinRGBByIndex(win, c.index));
        // Red sits in the low byte: 221, 8, 6 packs to 0x0608DD.
        EXPECT_EQ(win, WinRGB(c.blue) << 16 | WinRGB(c.green) << 8 | c.red);
    }
}

TEST(EsResScaler, ScalesAndRoundsHalvesAwayFromZero)
{
    EsResScaler scaler;
    Rect rect {10, 10, 30, 30};
    scaler.Scale(rect);
    EXPECT_EQ(rect.bottom, 30);
    scaler.SetResolutionFactor(0.5, 0.25);
    // The first factor is horizontal and the second vertical: top 10 * 0.25 = 2.5 gives 3, left 10
    // * 0.5 gives 5.
    scaler.Scale(rect);
    EXPECT_EQ(rect.top, 3);
    EXPECT_EQ(rect.left, 5);
    EXPECT_EQ(rect.bottom, 8);
    EXPECT_EQ(rect.right, 15);
    tagDPOINT points[2] = {{2, 4}, {-2, -4}};
    scaler.Scale(points, 2);
    EXPECT_EQ(points[1].x, -1);
    EXPECT_EQ(points[1].y, -1);
    scaler.SetResolutionFactor(1, 1);
    Rect tenths {0, 0, 725, 1444};
    // Ten units make one point: 725 is 72.5 and rounds to 73, 1444 is 144.4 and rounds to 144.
    scaler.ScaleTo72DPI(tenths);
    EXPECT_EQ(tenths.bottom, 73);
    EXPECT_EQ(tenths.right, 144);
}

TEST(EsRectWatcher, WatchesPointsLinesAndRectangles)
{
    EsRectWatcher watcher;
    Rect rect {1, 1, 1, 1};
    watcher.GetRect(rect);
    EXPECT_EQ(rect.bottom, 0); // nothing seen
    // A null array must add nothing despite its count; the bounds below come from the next point
    // alone.
    watcher.WatchShortPoints(nullptr, 5);
    watcher.WatchDPoint({-1.5, 2.5});
    watcher.GetRect(rect);
    EXPECT_EQ(rect.top, 3);
    EXPECT_EQ(rect.left, -2);
    EXPECT_EQ(rect.bottom, 3);
    EXPECT_EQ(rect.right, -2);
    const tagSSPOINT shorts[2] = {{10, -4}, {-20, 40}};
    watcher.WatchShortPoints(shorts, 2);
    watcher.WatchLRECT({0, 0, 100000, 5});
    watcher.GetRect(rect);
    EXPECT_EQ(rect.top, -4);
    EXPECT_EQ(rect.left, -20);
    EXPECT_EQ(rect.bottom, 40);
    EXPECT_EQ(rect.right, 32767); // kept to 16 bits
    // The pointer gives the unclamped doubles in left, top, right, bottom order, unlike Rect,
    // which starts with top.
    EXPECT_EQ(watcher.GetRectPtr()[2], 100000.0);
    // Without this reset the earlier left edge of -20 would still win over 6.
    watcher.Init();
    watcher.WatchRect({5, 6, 7, 8});
    EXPECT_EQ(watcher.GetRectPtr()[0], 6.0);
    EXPECT_EQ(watcher.GetRectPtr()[3], 7.0);
}

TEST(StPoly, RecordsPaintsAndOffsetsAPolygon)
{
    qdtest::StWorld world(6, 4);
    StPoly poly(1);
    MoveTo(0, 0);
    LineTo(3, 0);
    LineTo(3, 3);
    LineTo(0, 3);
    LineTo(0, 0);
    poly.Close();
    // Moves the 3 by 3 square from columns 0-2 to columns 2-4.
    poly.Offset(2, 0);
    poly.PaintSelf();
    EXPECT_QD_PIXELS(world.World(), {"..###.", "..###.", "..###.", "......"});
    poly.Open(); // a new, empty polygon replaces the old one
    poly.Close();
}

TEST(EsUtils, FontNumbersToTheirScriptsEncoding)
{
    EXPECT_EQ(EsUtils::FontToEncoding(3), 0u);
    EXPECT_EQ(EsUtils::FontToEncoding(0x4000), 1u); // script 1, Japanese
}
