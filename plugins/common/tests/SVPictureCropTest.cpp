// CropPicture: a picture shows the part its crop leaves, stretched over its own frame, with empty
// room where a crop is below 0; drawn pictures and bitmaps alike.
#include "plugins/common/SVGraphicsImport.h"
#include "plugins/common/SVPictureCrop.h"
#include "toolbox/imaging/tests/ImageFixtures.h"
#include "toolbox/memory/MacMemory.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/quickdraw/testing/QDTestImage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

constexpr UInt32 kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF, kBlack = 0, kWhite = 0xFFFFFF;
constexpr SInt16 kWidth = 80, kHeight = 40;

// A picture of four quarters over (0, 0, 40, 80): red, green above; blue, black below.
PicHandle Quarters()
{
    qdtest::StWorld scratch(4, 4);
    const Rect frame {0, 0, kHeight, kWidth};
    PicHandle picture = OpenPicture(&frame);
    const struct {
        Rect rect;
        RGBColor color;
    } quarters[] = {
        {{0, 0, 20, 40}, {0xFFFF, 0, 0}},
        {{0, 40, 20, 80}, {0, 0xFFFF, 0}},
        {{20, 0, 40, 40}, {0, 0, 0xFFFF}},
        {{20, 40, 40, 80}, {0, 0, 0}},
    };
    for (const auto& quarter : quarters) {
        RGBForeColor(&quarter.color);
        PaintRect(&quarter.rect);
    }
    ClosePicture();
    return picture;
}

// The picture drawn over a white world of its first frame's size; the colours at the centres of
// an 8 x 4 grid of cells, row by row.
std::string Drawn(PicHandle picture)
{
    qdtest::StWorld world(kWidth, kHeight);
    const Rect all {0, 0, kHeight, kWidth};
    const RGBColor white {0xFFFF, 0xFFFF, 0xFFFF};
    RGBForeColor(&white);
    PaintRect(&all);
    DrawPicture(picture, &all);
    std::string cells;
    for (SInt16 v = 5; v < kHeight; v += 10) {
        for (SInt16 h = 5; h < kWidth; h += 10) {
            switch (qdtest::PixelAt(world.World(), h, v)) {
            case kRed: cells += 'R'; break;
            case kGreen: cells += 'G'; break;
            case kBlue: cells += 'B'; break;
            case kBlack: cells += 'K'; break;
            case kWhite: cells += '.'; break;
            default: cells += '?'; break;
            }
        }
        cells += '/';
    }
    return cells;
}

TEST(CropPicture, ShowsTheCroppedPartOverTheWholeFrame)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* what;
        SVPictureCrop crop;
        const char* drawn;
        bool kept; // the picture is left as it was
    };
    const Case cases[] = {
        {"no crop", {}, "RRRRGGGG/RRRRGGGG/BBBBKKKK/BBBBKKKK/", true},
        {"the top left quarter", {0, 0, 0.5, 0.5}, "RRRRRRRR/RRRRRRRR/RRRRRRRR/RRRRRRRR/", false},
        {"the right half", {0.5, 0, 0, 0}, "GGGGGGGG/GGGGGGGG/KKKKKKKK/KKKKKKKK/", false},
        {"the middle", {0.25, 0.25, 0.25, 0.25}, "RRRRGGGG/RRRRGGGG/BBBBKKKK/BBBBKKKK/", false},
        {"a quarter off the left, the bottom", {0.25, 0.5, 0, 0}, "BBBKKKKK/BBBKKKKK/BBBKKKKK/BBBKKKKK/", false},
        {"room as wide as the picture at its left", {-1, 0, 0, 0}, "....RRGG/....RRGG/....BBKK/....BBKK/", false},
        {"room below and at the right", {0, 0, -1, -1}, "RRGG..../BBKK..../......../......../", false},
        {"nothing left to show", {0.6, 0, 0.6, 0}, "RRRRGGGG/RRRRGGGG/BBBBKKKK/BBBBKKKK/", true},
        {"no number", {nan, 0, 0, 0}, "RRRRGGGG/RRRRGGGG/BBBBKKKK/BBBBKKKK/", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PicHandle picture = Quarters();
        const PicHandle original = picture;
        CropPicture(picture, c.crop);
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(Drawn(picture), c.drawn);
        // The frame keeps its shape, so the host's placing of it does not change.
        Rect frame;
        QDGetPictureBounds(picture, &frame);
        EXPECT_EQ(SInt32(frame.right - frame.left) * kHeight, SInt32(frame.bottom - frame.top) * kWidth);
        EXPECT_EQ(picture == original, c.kept);
        KillPicture(picture);
    }
}

// A bitmap keeps its pixels: the crop is a clip over it, so a small part of it shows sharp.
TEST(CropPicture, BitmapsShowTheirCroppedPixels)
{
    imagetest::PNGSpec spec;
    spec.width = 8;
    spec.height = 2;
    // Columns 0-1 red, 2-7 blue.
    const imagetest::Bytes png = imagetest::EncodePNG(spec, [](SInt32 x, SInt32, int ch) -> UInt32 {
        return (x < 2 ? ch == 0 : ch == 2) ? 255 : 0;
    });
    Handle bytes = nullptr;
    ASSERT_EQ(PtrToHand(png.data(), &bytes, long(png.size())), noErr);
    const Rect frame {0, 0, kHeight, kWidth};
    PicHandle picture = ConvertPictureWithQT(bytes, 'PNGf', &frame);
    DisposeHandle(bytes);
    ASSERT_NE(picture, nullptr);
    CropPicture(picture, {0, 0, 0.75, 0});
    EXPECT_EQ(Drawn(picture), "RRRRRRRR/RRRRRRRR/RRRRRRRR/RRRRRRRR/");
    KillPicture(picture);
}

} // namespace
