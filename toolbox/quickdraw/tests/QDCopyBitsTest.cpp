// CopyBits between depths, with colour tables, scaling, masks and modes.
#include "toolbox/memory/MacMemory.h"
#include "toolbox/quickdraw/QDPixels.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/quickdraw/testing/QDTestImage.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

using qdtest::StWorld;

const std::map<UInt32, char> kLegend{
    {0xFFFFFF, '.'}, {0x000000, '#'}, {0xFF0000, 'r'}, {0x00FF00, 'g'}, {0x0000FF, 'b'},
};

// A 4-entry table (white, red, green, blue) that an 8-bit world indexes.
CTabHandle FourColours()
{
    CTabHandle table = CTabHandle(NewHandleClear(Size(offsetof(ColorTable, ctTable) + 4 * sizeof(ColorSpec))));
    ColorTable& t = **table;
    t.ctSize = 3;
    const RGBColor colours[4] = {{0xFFFF, 0xFFFF, 0xFFFF}, {0xFFFF, 0, 0}, {0, 0xFFFF, 0}, {0, 0, 0xFFFF}};
    for (int i = 0; i < 4; ++i) {
        t.ctTable[i].value = SInt16(i);
        t.ctTable[i].rgb = colours[i];
    }
    return table;
}

// An 8-bit 4x2 world holding the indexes 0 1 2 3 / 3 2 1 0.
GWorldPtr IndexedSource()
{
    CTabHandle table = FourColours();
    GWorldPtr world = nullptr;
    const Rect bounds{0, 0, 2, 4};
    EXPECT_EQ(NewGWorld(&world, 8, &bounds, table, nullptr, 0), noErr);
    DisposeCTable(table); // the world keeps its own copy
    PixMapHandle pm = GetGWorldPixMap(world);
    UInt8* base = reinterpret_cast<UInt8*>(GetPixBaseAddr(pm));
    const long rowBytes = GetPixRowBytes(pm);
    const UInt8 rows[2][4] = {{0, 1, 2, 3}, {3, 2, 1, 0}};
    for (int y = 0; y < 2; ++y)
        std::memcpy(base + y * rowBytes, rows[y], 4);
    return world;
}

TEST(QDCopyBits, EightBitWorldThroughItsColourTable)
{
    GWorldPtr source = IndexedSource();
    StWorld world(4, 2);
    const Rect r{0, 0, 2, 4};
    CopyBits(GetPortBitMapForCopyBits(source), GetPortBitMapForCopyBits(world), &r, &r, srcCopy, nullptr);
    EXPECT_QD_PIXELS(world, {".rgb", "bgr."}, kLegend);
    DisposeGWorld(source);
}

TEST(QDCopyBits, EnlargesByNearestPixelAndShrinksToTheMeanColour)
{
    GWorldPtr source = IndexedSource();
    StWorld world(8, 4);
    const Rect src{0, 0, 2, 4}, dst{0, 0, 4, 8};
    CopyBits(GetPortBitMapForCopyBits(source), GetPortBitMapForCopyBits(world), &src, &dst, srcCopy, nullptr);
    EXPECT_QD_PIXELS(world, {"..rrggbb", "..rrggbb", "bbggrr..", "bbggrr.."}, kLegend);
    // Back to half: each pixel's 2 x 2 source pixels are one colour.
    StWorld half(4, 2);
    CopyBits(GetPortBitMapForCopyBits(world), GetPortBitMapForCopyBits(half), &dst, &src, srcCopy, nullptr);
    EXPECT_QD_PIXELS(half, {".rgb", "bgr."}, kLegend);
    // To a quarter: white, red, green and blue in equal parts.
    StWorld quarter(2, 1);
    const Rect small{0, 0, 1, 2};
    CopyBits(GetPortBitMapForCopyBits(world), GetPortBitMapForCopyBits(quarter), &dst, &small, srcCopy, nullptr);
    EXPECT_QD_PIXELS(quarter, {"ee"}, {{0x808080, 'e'}});
    DisposeGWorld(source);
}

// A one-pixel line of a bitmap drawn smaller stays as a paler line, where picking every other
// pixel would lose it; along a side that is enlarged the nearest pixel still serves.
TEST(QDCopyBits, ShrinkingKeepsThinLinesAsMeanColours)
{
    // 8 x 2, one-bit: a line down the second column.
    UInt8 bits[2] = {0x40, 0x40};
    BitMap line{reinterpret_cast<Ptr>(bits), 1, {0, 0, 2, 8}};
    // 8 x 2, one-bit: a dot at the top left.
    UInt8 dotBits[2] = {0x80, 0x00};
    BitMap dot{reinterpret_cast<Ptr>(dotBits), 1, {0, 0, 2, 8}};
    struct Case {
        const char* name;
        const BitMap* bits;
        short mode;
        Rect dst;
        const char* row;
    } cases[] = {
        {"half each way", &line, srcCopy, {0, 0, 1, 4}, "e..."},
        {"inverted", &line, notSrcCopy, {0, 0, 1, 4}, "e###"},
        {"shrunk down, enlarged across", &dot, srcCopy, {0, 0, 1, 16}, "ee.............."},
        {"a third across: the boxes split 2, 3, 3", &line, srcCopy, {0, 0, 2, 3}, "e.."},
    };
    const std::map<UInt32, char> legend{{0xFFFFFF, '.'}, {0, '#'}, {0x808080, 'e'}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StWorld world(c.dst.right, c.dst.bottom);
        const Rect src{0, 0, 2, 8};
        CopyBits(c.bits, GetPortBitMapForCopyBits(world), &src, &c.dst, c.mode, nullptr);
        const std::vector<std::string> rows(size_t(c.dst.bottom), c.row);
        EXPECT_QD_PIXELS(world, rows, legend);
    }
}

// Every pixel of a smaller copy is the rounded mean of the source pixels it covers: along each side
// those from floor(d x source / destination) to the next pixel's, at least one.
TEST(QDCopyBits, ShrunkPixelsAreTheMeanOfTheirBoxes)
{
    auto colour = [](SInt32 x, SInt32 y) {
        return UInt32((x * 53 + y * 7) % 256) << 16 | UInt32((x * 11 + y * 97) % 256) << 8 | UInt32((x * y * 29) % 256);
    };
    auto box = [](SInt32 d, SInt32 from, SInt32 to) {
        const SInt32 first = d * from / to;
        return std::pair<SInt32, SInt32>{first, std::max(first + 1, (d + 1) * from / to)};
    };
    using Size = std::pair<SInt16, SInt16>;
    // Boxes of varying widths, and whole factors (boxes of one width side by side: 2, 3 and 4).
    const std::pair<Size, std::vector<Size>> cases[] = {
        {{37, 23}, {{10, 7}, {19, 12}, {37, 5}, {50, 11}, {3, 23}}},
        {{36, 24}, {{18, 12}, {12, 8}, {9, 6}, {12, 24}, {36, 6}, {9, 5}}},
    };
    for (const auto& [size, targets] : cases) {
        const auto [width, height] = size;
        StWorld source(width, height);
        for (SInt16 y = 0; y < height; ++y)
            for (SInt16 x = 0; x < width; ++x) {
                const RGBColor c = QDColorOf(colour(x, y));
                SetCPixel(x, y, &c);
            }
        const Rect src{0, 0, height, width};
        for (const auto& [w, h] : targets) {
            SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height) + " to " + std::to_string(w) + " x "
                         + std::to_string(h));
            StWorld world(w, h);
            const Rect dst{0, 0, h, w};
            CopyBits(GetPortBitMapForCopyBits(source), GetPortBitMapForCopyBits(world), &src, &dst, srcCopy, nullptr);
            for (SInt16 dy = 0; dy < h; ++dy)
                for (SInt16 dx = 0; dx < w; ++dx) {
                    const auto [x0, x1] = box(dx, width, w);
                    const auto [y0, y1] = box(dy, height, h);
                    UInt32 sums[3] = {0, 0, 0};
                    for (SInt32 y = y0; y < y1; ++y)
                        for (SInt32 x = x0; x < x1; ++x)
                            for (int c = 0; c < 3; ++c)
                                sums[c] += (colour(x, y) >> (16 - 8 * c)) & 0xFF;
                    const UInt32 n = UInt32((x1 - x0) * (y1 - y0));
                    UInt32 want = 0;
                    for (int c = 0; c < 3; ++c)
                        want = want << 8 | (2 * sums[c] + n) / (2 * n);
                    ASSERT_EQ(qdtest::PixelAt(world, dx, dy), want) << dx << "," << dy;
                }
        }
    }
}

// A pixel covering hundreds of source pixels (more than its running sums hold side by side, or a
// column taller than it adds up row by row) still takes their mean.
TEST(QDCopyBits, FarSmallerCopiesStillTakeTheMean)
{
    // 600 x 1, its left half black; and 1 x 600, its top half black.
    std::vector<UInt8> wideBits(76, 0);
    std::fill(wideBits.begin(), wideBits.begin() + 37, 0xFF);
    wideBits[37] = 0xF0;
    BitMap wide{reinterpret_cast<Ptr>(wideBits.data()), 76, {0, 0, 1, 600}};
    std::vector<UInt8> tallBits(600 * 2, 0);
    for (size_t row = 0; row < 300; ++row)
        tallBits[row * 2] = 0x80;
    BitMap tall{reinterpret_cast<Ptr>(tallBits.data()), 2, {0, 0, 600, 1}};
    for (const BitMap* bits : {&wide, &tall}) {
        StWorld world(1, 1);
        const Rect one{0, 0, 1, 1};
        CopyBits(bits, GetPortBitMapForCopyBits(world), &bits->bounds, &one, srcCopy, nullptr);
        EXPECT_EQ(qdtest::PixelAt(world, 0, 0), 0x808080u);
    }
}

TEST(QDCopyBits, MaskAndClipLimitTheCopy)
{
    GWorldPtr source = IndexedSource();
    StWorld world(4, 2);
    const Rect r{0, 0, 2, 4};
    RgnHandle mask = NewRgn();
    SetRectRgn(mask, 1, 0, 4, 1);
    Rect clip{0, 0, 2, 3};
    ClipRect(&clip);
    CopyBits(GetPortBitMapForCopyBits(source), GetPortBitMapForCopyBits(world), &r, &r, srcCopy, mask);
    EXPECT_QD_PIXELS(world, {".rg.", "...."}, kLegend);
    DisposeRgn(mask);
    DisposeGWorld(source);
}

TEST(QDCopyBits, PlainBitmapAndSourceModes)
{
    // A 1-bit BitMap: set bits are black.
    UInt8 bits[2] = {0xA0, 0x50}; // #.#. / .#.#
    BitMap bitmap{reinterpret_cast<Ptr>(bits), 1, {0, 0, 2, 4}};
    struct Case {
        short mode;
        RGBColor fore;
        const char* row0;
        const char* row1;
    };
    // The destination starts as red | white.
    const Case cases[] = {
        {srcCopy, {0, 0, 0}, "#.#.", ".#.#"},
        {srcOr, {0, 0, 0}, "#r#.", "r#.#"},
        {srcBic, {0, 0, 0}, ".r..", "r..."},
        {notSrcCopy, {0, 0, 0}, ".#.#", "#.#."},
        {srcCopy, {0, 0, 0xFFFF}, "b.b.", ".b.b"},
        {srcOr, {0, 0xFFFF, 0}, "grg.", "rg.g"},
        {srcXor, {0, 0, 0}, "cr#.", "rc.#"}, // black inverts: red turns cyan
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        StWorld world(4, 2);
        const RGBColor red{0xFFFF, 0, 0};
        RGBForeColor(&red);
        Rect left{0, 0, 2, 2};
        PaintRect(&left);
        RGBForeColor(&c.fore);
        const Rect r{0, 0, 2, 4};
        CopyBits(&bitmap, GetPortBitMapForCopyBits(world), &r, &r, c.mode, nullptr);
        std::map<UInt32, char> legend = kLegend;
        legend[0x00FFFF] = 'c';
        EXPECT_QD_PIXELS(world, {c.row0, c.row1}, legend);
    }
}

TEST(QDCopyBits, OverlappingCopyWithinOnePortScrolls)
{
    StWorld world(4, 4);
    const RGBColor red{0xFFFF, 0, 0};
    Rect top{0, 0, 1, 4}, second{1, 0, 2, 4};
    PaintRect(&top);
    RGBForeColor(&red);
    PaintRect(&second);
    ForeColor(blackColor); // no colourising
    const BitMap* bits = GetPortBitMapForCopyBits(world);
    const Rect src{0, 0, 3, 4}, dst{1, 0, 4, 4};
    CopyBits(bits, bits, &src, &dst, srcCopy, nullptr);
    EXPECT_QD_PIXELS(world, {"####", "####", "rrrr", "...."}, kLegend);
    const Rect up{1, 1, 4, 4}, left{0, 0, 3, 3};
    CopyBits(bits, bits, &up, &left, srcCopy, nullptr);
    EXPECT_QD_PIXELS(world, {"####", "rrr#", "...r", "...."}, kLegend);
}

TEST(QDCopyBits, SmallDepthsAndTransparentMode)
{
    for (short depth : {1, 2, 4}) {
        SCOPED_TRACE(depth);
        StWorld source(4, 1, depth);
        Rect r{0, 0, 1, 2};
        PaintRect(&r); // black in the source's own table
        StWorld world(4, 1);
        const Rect all{0, 0, 1, 4};
        const RGBColor blue{0, 0, 0xFFFF};
        RGBForeColor(&blue);
        Rect fill{0, 2, 1, 4};
        PaintRect(&fill);
        ForeColor(blackColor);
        CopyBits(GetPortBitMapForCopyBits(source), GetPortBitMapForCopyBits(world), &all, &all, transparent, nullptr);
        EXPECT_QD_PIXELS(world, {"##bb"}, kLegend);
    }
}

} // namespace

TEST(QDCopyBits, ScrollRectMovesInsideTheRectAndErasesWhatItLeft)
{
    StWorld world(4, 4);
    const RGBColor red{0xFFFF, 0, 0};
    Rect top{0, 0, 1, 4}, second{1, 0, 2, 4};
    PaintRect(&top);
    RGBForeColor(&red);
    PaintRect(&second);
    const Rect all{0, 0, 4, 4};
    RgnHandle update = NewRgn();
    ScrollRect(&all, 0, 1, update);
    EXPECT_QD_PIXELS(world, {"....", "####", "rrrr", "...."}, kLegend);
    Rect box;
    GetRegionBounds(update, &box);
    EXPECT_EQ(box.top, 0);
    EXPECT_EQ(box.bottom, 1);
    EXPECT_EQ(box.right, 4);
    RGBColor fore;
    GetForeColor(&fore);
    EXPECT_EQ(fore.red, 0xFFFF); // the port's colours are its own again
    EXPECT_EQ(fore.green, 0);

    // Only the rect moves, and only inside the clip; the left column is what it vacated.
    const Rect part{1, 0, 3, 3}, clip{0, 0, 2, 4};
    ClipRect(&clip);
    ScrollRect(&part, 1, 0, update);
    EXPECT_QD_PIXELS(world, {"....", ".###", "rrrr", "...."}, kLegend);
    GetRegionBounds(update, &box);
    EXPECT_EQ(box.left, 0);
    EXPECT_EQ(box.right, 1);
    EXPECT_EQ(box.top, 1);
    EXPECT_EQ(box.bottom, 2);
    ScrollRect(&all, 0, 0, nullptr); // nothing moves, nothing to report
    DisposeRgn(update);
}

// Scrolling moves the pixels of a rectangle in place whichever way it goes; every pixel is
// distinct, so a row read after it was overwritten shows.
TEST(QDCopyBits, ScrollRectMovesEveryWayInPlace)
{
    constexpr SInt16 kWidth = 12, kHeight = 10;
    const Rect r{1, 1, 9, 11};
    auto original = [](SInt16 h, SInt16 v) { return UInt32(0x102030 + h * 0x0B0000 + v * 0x000D00 + (h ^ v)); };
    const SInt16 moves[] = {-3, -1, 0, 2};
    for (SInt16 dh : moves)
        for (SInt16 dv : moves) {
            SCOPED_TRACE(testing::Message() << "by " << dh << "," << dv);
            StWorld world(kWidth, kHeight);
            for (SInt16 v = 0; v < kHeight; ++v)
                for (SInt16 h = 0; h < kWidth; ++h) {
                    const RGBColor colour = QDColorOf(original(h, v) & 0xFFFFFF);
                    SetCPixel(h, v, &colour);
                }
            ScrollRect(&r, dh, dv, nullptr);
            int wrong = 0;
            for (SInt16 v = 0; v < kHeight; ++v)
                for (SInt16 h = 0; h < kWidth; ++h) {
                    const bool inside = h >= r.left && h < r.right && v >= r.top && v < r.bottom;
                    const SInt16 fromH = SInt16(h - dh), fromV = SInt16(v - dv);
                    const bool cameFromInside = fromH >= r.left && fromH < r.right && fromV >= r.top && fromV < r.bottom;
                    const UInt32 expected = !inside ? original(h, v) & 0xFFFFFF
                        : cameFromInside            ? original(fromH, fromV) & 0xFFFFFF
                                                    : 0xFFFFFF;
                    if (qdtest::PixelAt(world, h, v) != expected && ++wrong <= 3)
                        ADD_FAILURE() << "pixel " << h << "," << v;
                }
            EXPECT_EQ(wrong, 0);
        }
}
