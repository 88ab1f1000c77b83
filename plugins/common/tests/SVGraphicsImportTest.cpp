// ConvertPictureWithQT: image bytes in a handle to a picture, at the image's size or a frame.
#include "plugins/common/SVGraphicsImport.h"
#include "toolbox/imaging/tests/ImageFixtures.h"
#include "toolbox/memory/MacMemory.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/quickdraw/testing/QDTestImage.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Makes a new handle holding a copy of the bytes, which the test that asked for it disposes of.
Handle HandleOf(const imagetest::Bytes& bytes)
{
    Handle h = nullptr;
    EXPECT_EQ(PtrToHand(bytes.data(), &h, long(bytes.size())), noErr);
    return h;
}

TEST(ConvertPictureWithQT, ImagesBecomePicturesOfTheirSizeOrTheFrame)
{
    imagetest::PNGSpec spec;
    spec.width = 6;
    spec.height = 3;
    // Only channel 2 is filled, so the image is solid blue, the 0x0000FF looked for below.
    const imagetest::Bytes png = imagetest::EncodePNG(spec, [](SInt32, SInt32, int ch) -> UInt32 { return ch == 2 ? 255 : 0; });
    Handle bytes = HandleOf(png);
    PicHandle natural = ConvertPictureWithQT(bytes, 'PNGf', nullptr);
    ASSERT_NE(natural, nullptr);
    Rect bounds;
    QDGetPictureBounds(natural, &bounds);
    EXPECT_TRUE(bounds.top == 0 && bounds.left == 0 && bounds.bottom == 3 && bounds.right == 6);
    KillPicture(natural);

    // A Rect lists top, left, bottom, right: this frame is 20 high and 40 wide and starts at (5,
    // 5), so both the stretch of the 6 by 3 image and the offset must show in the bounds.
    const Rect frame{5, 5, 25, 45};
    PicHandle framed = ConvertPictureWithQT(bytes, 'PNGf', &frame);
    ASSERT_NE(framed, nullptr);
    QDGetPictureBounds(framed, &bounds);
    EXPECT_TRUE(bounds.top == 5 && bounds.left == 5 && bounds.bottom == 25 && bounds.right == 45);
    qdtest::StWorld world(4, 4);
    // The whole frame is scaled into the 4 by 4 world, so pixel (2, 2) lies inside the image
    // wherever the frame began.
    const Rect dst{0, 0, 4, 4};
    DrawPicture(framed, &dst);
    EXPECT_EQ(qdtest::PixelAt(world.World(), 2, 2), 0x0000FFu);
    KillPicture(framed);

    // The bytes stay the caller's, unchanged and unlocked.
    EXPECT_EQ(std::memcmp(*bytes, png.data(), png.size()), 0);
    // Bit 0x80 of a handle's state is its lock.
    EXPECT_EQ(HGetState(bytes) & 0x80, 0);
    DisposeHandle(bytes);
}

TEST(ConvertPictureWithQT, NoImporterGivesNull)
{
    Handle text = HandleOf({'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!', '!', '!'});
    EXPECT_EQ(ConvertPictureWithQT(text, 'JPEG', nullptr), nullptr);
    EXPECT_EQ(ConvertPictureWithQT(text, 'PICT', nullptr), nullptr);
    // A GIF signature and a 1 by 1 screen size with no image after them: a known signature alone
    // must not yield a picture.
    Handle gif = HandleOf({'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0});
    EXPECT_EQ(ConvertPictureWithQT(gif, 'GIFf', nullptr), nullptr);
    EXPECT_EQ(ConvertPictureWithQT(nullptr, 'JPEG', nullptr), nullptr);
    // A real handle of length zero, a separate case from the null handle above.
    Handle empty = NewHandle(0);
    EXPECT_EQ(ConvertPictureWithQT(empty, 'JPEG', nullptr), nullptr);
    DisposeHandle(text);
    DisposeHandle(gif);
    DisposeHandle(empty);
}

} // namespace
