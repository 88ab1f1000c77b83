// The screen under a rectangle of a window saved into a picture (the port's bits
// copied onto themselves while a picture is open) and put back by drawing it, as a
// tooltip does around the box it shows.
#include "toolbox/display/Display.h"
#include "toolbox/events/Events.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/ui/Windows.h"

#include "toolbox/ui/tests/HeadlessScript.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

using grix::display::TheScreen;

namespace {

class ScreenCapture : public ::testing::Test {
protected:
    void SetUp() override
    {
        headless::StartScreen();
        grix::ui::RedrawScreen();
    }
    void TearDown() override { headless::EndScreen(); }
};

// Squares of many colours over the port's rectangle, so a pixel put back one place off shows.
void PaintSquares(CGrafPtr port)
{
    Rect bounds;
    GetPortBounds(port, &bounds);
    for (SInt16 v = bounds.top; v < bounds.bottom; v += 4) {
        for (SInt16 h = bounds.left; h < bounds.right; h += 4) {
            const RGBColor colour = {UInt16(h * 997), UInt16(v * 641), UInt16((h ^ v) * 331)};
            RGBForeColor(&colour);
            const Rect square = {v, h, SInt16(v + 4), SInt16(h + 4)};
            PaintRect(&square);
        }
    }
}

std::vector<UInt32> ScreenPixels(const Rect& global)
{
    std::vector<UInt32> pixels;
    for (SInt16 v = global.top; v < global.bottom; ++v)
        for (SInt16 h = global.left; h < global.right; ++h)
            pixels.push_back(TheScreen().PixelAt(h, v));
    return pixels;
}

Rect ToGlobal(Rect local)
{
    Point topLeft{local.top, local.left}, bottomRight{local.bottom, local.right};
    LocalToGlobal(&topLeft);
    LocalToGlobal(&bottomRight);
    return Rect{topLeft.v, topLeft.h, bottomRight.v, bottomRight.h};
}

TEST_F(ScreenCapture, PixelsUnderABoxAreSavedAndPutBack)
{
    const struct {
        const char* what;
        Rect content;  // the window's content, global
        Point origin;  // the port's origin while capturing (a scrolled view's focus)
        Rect box;      // local to that origin
    } cases[] = {
        {"box inside the window", {60, 40, 260, 340}, {0, 0}, {20, 30, 57, 111}},
        {"port origin moved", {60, 40, 260, 340}, {-30, 100}, {0, 110, 25, 190}},
        {"box past the screen's right edge", {100, 500, 300, 700}, {0, 0}, {10, 100, 40, 180}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        grix::ui::ResetWindows();
        WindowRef window = nullptr;
        ASSERT_EQ(CreateNewWindow(kDocumentWindowClass, kWindowStandardDocumentAttributes, &c.content, &window), noErr);
        ShowWindow(window);
        CGrafPtr port = GetWindowPort(window);
        SetPort(port);
        PaintSquares(port);
        SetOrigin(c.origin.h, c.origin.v);
        const RGBColor black = {0, 0, 0}, white = {0xFFFF, 0xFFFF, 0xFFFF};
        RGBForeColor(&black);
        RGBBackColor(&white);

        // The screen device the box lies on.
        const Rect global = ToGlobal(c.box);
        ASSERT_EQ(GetMaxDevice(&global), GetMainDevice());
        Rect onScreen;
        const Rect screen = TheScreen().Bounds();
        SectRect(&global, &screen, &onScreen);
        const std::vector<UInt32> before = ScreenPixels(onScreen);

        const OpenCPicParams header = {c.box, 72 << 16, 72 << 16, -2, 0, 0};
        PicHandle saved = OpenCPicture(&header);
        ASSERT_NE(saved, nullptr);
        const BitMap* bits = GetPortBitMapForCopyBits(port);
        CopyBits(bits, bits, &c.box, &c.box, srcCopy, nullptr);
        ClosePicture();
        EXPECT_EQ(ScreenPixels(onScreen), before) << "recording draws nothing";

        // The hint covers the box and a pixel around it; putting the picture back
        // restores the box exactly and nothing around it.
        Rect cover = c.box;
        InsetRect(&cover, -1, -1);
        const RGBColor yellow = {0xFFFF, 0xEEEE, 0x8888};
        RGBForeColor(&yellow);
        PaintRect(&cover);
        RGBForeColor(&black);
        DrawPicture(saved, &c.box);
        KillPicture(saved);
        EXPECT_EQ(ScreenPixels(onScreen), before);
        const Point ring[] = {{SInt16(c.box.top - 1), c.box.left}, {c.box.top, SInt16(c.box.left - 1)},
                              {SInt16(c.box.bottom), SInt16(c.box.right - 1)}};
        for (Point local : ring) {
            LocalToGlobal(&local);
            if (PtInRect(local, &screen)) {
                EXPECT_EQ(TheScreen().PixelAt(local.h, local.v), 0xFFEE88u);
            }
        }
        SetOrigin(0, 0);
    }
}

TEST_F(ScreenCapture, NoDeviceOffTheScreen)
{
    const Rect screen = TheScreen().Bounds();
    const Rect beyond = {SInt16(screen.bottom + 10), 0, SInt16(screen.bottom + 40), 50};
    EXPECT_EQ(GetMaxDevice(&beyond), nullptr);
    const Rect straddling = {SInt16(screen.bottom - 5), 0, SInt16(screen.bottom + 40), 50};
    EXPECT_EQ(GetMaxDevice(&straddling), GetMainDevice());
    EXPECT_EQ(GetMaxDevice(nullptr), nullptr);
}

} // namespace
