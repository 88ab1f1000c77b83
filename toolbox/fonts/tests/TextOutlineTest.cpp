// Text at a scale, painted from the glyphs' outlines, and the outlines'
// metrics.
#include "toolbox/fonts/Fonts.h"
#include "toolbox/fonts/QDText.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/quickdraw/testing/QDTestImage.h"

#include <gtest/gtest.h>

namespace {

// The box of the pixels that are not white; empty when there are none.
Rect InkBox(CGrafPtr port)
{
    Rect bounds;
    GetPortBounds(port, &bounds);
    // The box starts inside out, so the first ink pixel sets all four sides. With no ink it stays
    // that way, left greater than right, which is how an empty box shows.
    Rect box{32767, 32767, -32768, -32768};
    for (SInt16 v = bounds.top; v < bounds.bottom; ++v)
        for (SInt16 h = bounds.left; h < bounds.right; ++h)
            if (qdtest::PixelAt(port, h, v) != 0xFFFFFF) {
                box.left = std::min(box.left, h);
                box.top = std::min(box.top, v);
                // Right and bottom lie one past the pixel, as a Rect leaves those edges out: a
                // lone pixel at h = 5 gives left 5 and right 6.
                box.right = std::max<SInt16>(box.right, SInt16(h + 1));
                box.bottom = std::max<SInt16>(box.bottom, SInt16(v + 1));
            }
    return box;
}

const char kText[] = "Hg";

} // namespace

TEST(TextOutlines, MetricsBoxEachGlyphAboutTheBaseline)
{
    qdtest::StWorld world(10, 10, 32);
    TextFont(kFontTimes);
    TextSize(100);
    short yMax = 0, yMin = 0;
    Fixed advances[2], bearings[2];
    Rect bounds[2];
    ASSERT_EQ(OutlineMetrics(2, kText, Point{1, 1}, Point{1, 1}, &yMax, &yMin, advances, bearings, bounds), noErr);
    // An H stands on the baseline, a g hangs below it.
    EXPECT_NEAR(bounds[0].bottom, 0, 1);
    EXPECT_LT(bounds[0].top, -55);
    EXPECT_GT(bounds[1].bottom, 15);
    // Bounds grow downward from the baseline but yMax and yMin grow upward, hence the sign change:
    // a highest top of -66 means a yMax of 66.
    EXPECT_EQ(yMax, -std::min(bounds[0].top, bounds[1].top));
    EXPECT_EQ(yMin, -std::max(bounds[0].bottom, bounds[1].bottom));
    EXPECT_EQ(advances[0] >> 16, CharWidth('H'));
    // Bearings are 16.16 fixed point; adding 0x8000, one half, before the shift rounds to the
    // nearest pixel, so 1.5 becomes 2.
    EXPECT_EQ((bearings[0] + 0x8000) >> 16, bounds[0].left);
    // Twice as wide and half as tall.
    Rect scaled[2];
    // A Point lists v before h, so numer {1, 2} over denom {2, 1} scales by 1/2 down and 2/1
    // across.
    ASSERT_EQ(OutlineMetrics(2, kText, Point{1, 2}, Point{2, 1}, nullptr, nullptr, nullptr, nullptr, scaled), noErr);
    // The plain bounds are whole pixels, so doubling them doubles their rounding error too; the
    // tolerance leaves room for that.
    EXPECT_NEAR(scaled[0].right - scaled[0].left, 2 * (bounds[0].right - bounds[0].left), 2);
    EXPECT_NEAR(scaled[0].bottom - scaled[0].top, (bounds[0].bottom - bounds[0].top) / 2.0, 1);
    // A space has an advance and no outline.
    Fixed spaceAdvance;
    Rect spaceBounds;
    ASSERT_EQ(OutlineMetrics(1, " ", Point{1, 1}, Point{1, 1}, nullptr, nullptr, &spaceAdvance, nullptr, &spaceBounds),
        noErr);
    EXPECT_GT(spaceAdvance, 0);
    EXPECT_TRUE(EmptyRect(&spaceBounds));
    EXPECT_EQ(OutlineMetrics(0, kText, Point{1, 1}, Point{1, 1}, &yMax, &yMin, nullptr, nullptr, nullptr), paramErr);
    // Here only the vertical numerator is zero; the other three terms are valid.
    EXPECT_EQ(OutlineMetrics(2, kText, Point{0, 1}, Point{1, 1}, &yMax, &yMin, nullptr, nullptr, nullptr), paramErr);
}

TEST(TextOutlines, ScaledTextIsPaintedFromItsOutlines)
{
    struct Case {
        Point numer, denom;
        double across, up; // the scale
    };
    // Again v comes first: the last case, {1, 1} over {3, 2}, is 1/3 up and 1/2 across.
    const Case cases[] = {{Point{1, 1}, Point{1, 1}, 1, 1}, {Point{1, 2}, Point{1, 1}, 2, 1},
                          {Point{2, 1}, Point{1, 1}, 1, 2}, {Point{1, 1}, Point{3, 2}, 0.5, 1.0 / 3}};
    // The ink of the plain text, for comparison.
    qdtest::StWorld plain(400, 300, 32);
    TextFont(kFontTimes);
    TextSize(60);
    MoveTo(10, 200);
    DrawText(kText, 0, 2);
    const Rect plainInk = InkBox(plain);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.across);
        qdtest::StWorld world(400, 300, 32);
        // Font, size and pen belong to the port, so each new world needs them set again.
        TextFont(kFontTimes);
        TextSize(60);
        MoveTo(10, 200);
        StdText(2, kText, c.numer, c.denom);
        const Rect ink = InkBox(world);
        EXPECT_NEAR(ink.right - ink.left, c.across * (plainInk.right - plainInk.left), 3);
        EXPECT_NEAR(ink.bottom - ink.top, c.up * (plainInk.bottom - plainInk.top), 3);
        // Scaling is about the pen at h = 10, not the world's edge: plain ink starting at 12
        // should start at 14 at twice the width.
        EXPECT_NEAR(ink.left, 10 + c.across * (plainInk.left - 10), 2);
        Point pen;
        GetPen(&pen);
        EXPECT_NEAR(pen.h, 10 + c.across * TextWidth(kText, 0, 2), 1);
        EXPECT_EQ(pen.v, 200);
    }
}

TEST(TextOutlines, ScaledTextIsRecordedAsItsOutlines)
{
    const Rect frame{0, 0, 120, 300};
    // Declared outside the block because the picture must outlive the world it is recorded in.
    PicHandle picture = nullptr;
    {
        qdtest::StWorld world(300, 120, 32);
        picture = OpenPicture(&frame);
        TextFont(kFontHelvetica);
        TextSize(40);
        MoveTo(10, 80);
        // One and a half times as wide (3/2), at the plain height (1/1).
        StdText(2, kText, Point{1, 3}, Point{1, 2});
        ClosePicture();
    }
    ASSERT_NE(picture, nullptr);
    qdtest::StWorld direct(300, 120, 32);
    TextFont(kFontHelvetica);
    TextSize(40);
    MoveTo(10, 80);
    StdText(2, kText, Point{1, 3}, Point{1, 2});
    // This world gets no text settings of its own, so a match has to come from what the picture
    // holds.
    qdtest::StWorld played(300, 120, 32);
    DrawPicture(picture, &frame);
    KillPicture(picture);
    const Rect a = InkBox(direct), b = InkBox(played);
    EXPECT_EQ(a.left, b.left);
    EXPECT_EQ(a.top, b.top);
    EXPECT_EQ(a.right, b.right);
    EXPECT_EQ(a.bottom, b.bottom);
}
