// Glyph coverage blended into 32-bit pixels: every coverage over assorted
// backgrounds (pad bytes included) must give the rounded mix of ink and
// background, whichever way the painter groups the pixels of a row.
#include "toolbox/fonts/GlyphPainter.h"
#include "toolbox/quickdraw/QDPort.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/quickdraw/testing/QDTestImage.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr SInt16 kWidth = 23, kHeight = 40;

struct Pixel {
    UInt8 pad, red, green, blue;
};

UInt8* PixelPtr(GWorldPtr world, SInt32 h, SInt32 v)
{
    PixMapHandle pm = GetGWorldPixMap(world);
    return reinterpret_cast<UInt8*>(GetPixBaseAddr(pm)) + v * GetPixRowBytes(pm) + h * 4;
}

// A background that differs from pixel to pixel, with pad bytes that are not 0.
Pixel Background(SInt32 h, SInt32 v)
{
    const UInt32 n = UInt32(h * 2654435761u) ^ UInt32(v * 40503u + 17u);
    return Pixel{UInt8(n >> 3), UInt8(n >> 7), UInt8(n >> 13), UInt8(n >> 19)};
}

void FillBackground(GWorldPtr world)
{
    for (SInt32 v = 0; v < kHeight; ++v)
        for (SInt32 h = 0; h < kWidth; ++h) {
            const Pixel p = Background(h, v);
            UInt8* at = PixelPtr(world, h, v);
            at[0] = p.pad, at[1] = p.red, at[2] = p.green, at[3] = p.blue;
        }
}

// Rows of every coverage at shifting places, then rows that are empty, full, or mixed by fours.
grix::fonts::GlyphBitmap TestGlyph()
{
    grix::fonts::GlyphBitmap glyph;
    glyph.left = 0;
    glyph.top = 0;
    glyph.width = kWidth;
    glyph.height = kHeight;
    glyph.coverage.resize(size_t(kWidth) * kHeight);
    for (SInt32 v = 0; v < kHeight; ++v)
        for (SInt32 h = 0; h < kWidth; ++h) {
            UInt8 c = UInt8((h * 11 + v * 29) & 0xFF);
            if (v == 30)
                c = 0;
            else if (v == 31)
                c = 255;
            else if (v == 32)
                c = (h / 4) % 2 ? 255 : 0;
            glyph.coverage[size_t(v) * kWidth + h] = c;
        }
    return glyph;
}

// Rounded (ink * a + back * (255 - a)) / 255, worked out without the painter's tricks.
UInt8 Expected(UInt8 ink, UInt8 back, UInt8 a)
{
    const UInt32 sum = UInt32(ink) * a + UInt32(back) * (255 - a);
    return UInt8((2 * sum + 255) / 510);
}

} // namespace

TEST(GlyphPainter, BlendsEveryCoverageExactlyIntoDirectPixels)
{
    struct Case {
        UInt32 ink;
        Rect clip;
    };
    const Case cases[] = {
        {0x000000, {0, 0, kHeight, kWidth}},
        {0x336699, {0, 0, kHeight, kWidth}},
        {0xFFFFFF, {0, 0, kHeight, kWidth}},
        {0xC01080, {3, 1, 37, 22}},  // rows start one pixel in: groups of four fall elsewhere
        {0x20F040, {0, 6, kHeight, 9}}, // narrower than four
        {0x8040C0, {0, 5, kHeight, 13}}, // eight wide
        {0x102030, {0, 7, kHeight, 8}},  // one wide
    };
    const grix::fonts::GlyphBitmap glyph = TestGlyph();
    qdtest::StWorld world(kWidth, kHeight, 32);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.ink << std::dec << " clip " << c.clip.left << ","
                                        << c.clip.top << "," << c.clip.right << "," << c.clip.bottom);
        FillBackground(world);
        ClipRect(&c.clip);
        {
            grix::fonts::GlyphPainter painter(world, c.ink, 0xFFFFFF, srcOr);
            ASSERT_TRUE(painter.Visible());
            painter.Paint(glyph, 0, 0);
        }
        const UInt8 ink[3] = {UInt8(c.ink >> 16), UInt8(c.ink >> 8), UInt8(c.ink)};
        int wrong = 0;
        for (SInt32 v = 0; v < kHeight; ++v)
            for (SInt32 h = 0; h < kWidth; ++h) {
                const Pixel back = Background(h, v);
                const bool inside = h >= c.clip.left && h < c.clip.right && v >= c.clip.top && v < c.clip.bottom;
                const UInt8 a = inside ? glyph.coverage[size_t(v) * kWidth + h] : 0;
                const UInt8* at = PixelPtr(world, h, v);
                const UInt8 expected[4] = {a == 0 ? back.pad : UInt8(0), Expected(ink[0], back.red, a),
                                           Expected(ink[1], back.green, a), Expected(ink[2], back.blue, a)};
                for (int k = 0; k < 4; ++k)
                    if (at[k] != expected[k] && ++wrong <= 5)
                        ADD_FAILURE() << "pixel " << h << "," << v << " byte " << k << " coverage " << int(a) << ": "
                                      << int(at[k]) << " instead of " << int(expected[k]);
            }
        EXPECT_EQ(wrong, 0);
    }
}
