/*
 * Drives the display through its global accessors with the headless back end, checking sizes,
 * pixels, change tracking, resizing, PNG output, the icon and the input queue. The fixture stops
 * any running display, sets the environment and only then starts a new one, because the back end
 * and the screen size are picked at the start. Drawing goes through QuickDraw ports into the
 * screen's own bytes, which the tests read back pixel by pixel. Changed rectangles gather until
 * they are taken or flushed. Tests that count presents, seeds or beeps therefore compare with a
 * baseline, and the input queue is emptied first.
 */
#include "toolbox/display/Display.h"
#include "toolbox/display/HeadlessBackend.h"
#include "toolbox/quickdraw/QDPattern.h"
#include "toolbox/quickdraw/QDPort.h"
#include "toolbox/quickdraw/QDRect.h"
#include "toolbox/quickdraw/QDShapes.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

using namespace grix::display;

namespace {

class HeadlessScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        StopDisplay();
        setenv("GRIX_DISPLAY", "headless", 1);
        // Without this, a size set in the shell that runs the tests would replace the default
        // 1024x768.
        unsetenv("GRIX_SCREEN");
        StartDisplay();
    }
    void TearDown() override
    {
        // The listener is a bare function registered with the display; clearing it keeps resizes
        // in later tests from reaching CountResize.
        SetResizeListener(nullptr);
        StopDisplay();
        unsetenv("GRIX_SCREEN");
    }
};

// CountResize takes no argument that could carry a context, so the count lives at namespace scope.
// The test that reads it sets it to zero first.
int gResizes = 0;
void CountResize()
{
    ++gResizes;
}

} // namespace

TEST_F(HeadlessScreen, StartsHeadlessWithTheDefaultSizeBoundToTheMainDevice)
{
    EXPECT_STREQ(TheBackend().Name(), "headless");
    EXPECT_FALSE(TheBackend().Live());
    ASSERT_NE(Headless(), nullptr);
    EXPECT_EQ(TheScreen().Width(), 1024);
    EXPECT_EQ(TheScreen().Height(), 768);
    GDHandle main = GetMainDevice();
    EXPECT_EQ((**main).gdRect.right, 1024);
    EXPECT_EQ((**main).gdRect.bottom, 768);
    // The device's pixel map points at the screen's own memory, not a copy of it, so the two
    // addresses must be equal.
    EXPECT_EQ((**(**main).gdPMap).baseAddr, Ptr(TheScreen().Bytes()));
}

TEST_F(HeadlessScreen, ScreenSizeComesFromTheEnvironmentWhenSensible)
{
    // A setting is taken whole or not at all: "99999x480" has a usable height, yet both numbers
    // fall back to 1024x768. "12x9" is well formed but too small, "640x" lacks a height and "wide"
    // has no numbers.
    struct Case {
        const char* text;
        SInt16 width, height;
    } cases[] = {
        {"640x480", 640, 480},     {"800x600", 800, 600}, {"12x9", 1024, 768},
        {"99999x480", 1024, 768},  {"wide", 1024, 768},   {"640x", 1024, 768},
    };
    for (const Case& c : cases) {
        // The size is read when the display starts, so each case needs a full stop and start.
        StopDisplay();
        setenv("GRIX_SCREEN", c.text, 1);
        StartDisplay();
        EXPECT_EQ(TheScreen().Width(), c.width) << c.text;
        EXPECT_EQ(TheScreen().Height(), c.height) << c.text;
    }
}

TEST_F(HeadlessScreen, DrawingInAWindowPortLandsInTheScreenAtItsGlobalPlace)
{
    CGrafPtr port = CreateNewPort();
    ASSERT_NE(port, nullptr);
    // A window whose content starts at (100, 50) on the screen, local (0,0) there.
    const Rect local{0, 0, 40, 60};
    SetPortBounds(port, &local);
    // Point takes v before h, so this is 50 down and 100 across. Local (10, 10) then lands at h
    // 110, v 60.
    TheScreen().BindPort(port, Point{50, 100});
    SetPort(port);
    const RGBColor red{0xFFFF, 0, 0};
    RGBForeColor(&red);
    const Rect r{10, 10, 20, 20};
    PaintRect(&r);
    // PixelAt takes h before v. The rectangle covers local 10 to 19 on both axes, its right and
    // bottom edges being outside, so (119, 69) is the last red pixel and (120, 70) is already
    // clear of it.
    EXPECT_EQ(TheScreen().PixelAt(110, 60), 0xFF0000u);
    EXPECT_EQ(TheScreen().PixelAt(119, 69), 0xFF0000u);
    EXPECT_NE(TheScreen().PixelAt(120, 70), 0xFF0000u);
    // This pixel would be red if the port's place on the screen were ignored.
    EXPECT_NE(TheScreen().PixelAt(10, 10), 0xFF0000u);
    Point p{10, 10};
    LocalToGlobal(&p);
    EXPECT_EQ(p.h, 110);
    EXPECT_EQ(p.v, 60);
    GlobalToLocal(&p);
    EXPECT_EQ(p.h, 10);
    EXPECT_EQ(p.v, 10);
    DisposePort(port);
}

TEST_F(HeadlessScreen, ChangedPartsMergeWhereTheyMeetAndAreClippedToTheScreen)
{
    // Empties whatever was marked before, so that the counts below cover only this test's
    // rectangles.
    TheScreen().TakeChanged();
    TheScreen().MarkChanged(Rect{10, 10, 20, 20});
    TheScreen().MarkChanged(Rect{5, 20, 15, 40}); // touches the first
    TheScreen().MarkChanged(Rect{300, 500, 310, 510}); // far away: a part of its own
    TheScreen().MarkChanged(Rect{-50, -50, -10, -10}); // off screen: ignored
    std::vector<Rect> changed = TheScreen().TakeChanged();
    ASSERT_EQ(changed.size(), 2u);
    // Rect is top, left, bottom, right. The first two share the edge at h 20, and their union runs
    // from the smaller top 5 and left 10 to the larger bottom 20 and right 40.
    EXPECT_EQ((std::vector<SInt16>{changed[0].top, changed[0].left, changed[0].bottom, changed[0].right}),
              (std::vector<SInt16>{5, 10, 20, 40}));
    EXPECT_EQ(changed[1].left, 500);
    EXPECT_TRUE(TheScreen().TakeChanged().empty());
    // Reaches past both far edges: right 1200 is cut to 1024 and bottom 900 to 768.
    TheScreen().MarkChanged(Rect{700, 1000, 900, 1200});
    changed = TheScreen().TakeChanged();
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed[0].right, 1024);
    EXPECT_EQ(changed[0].bottom, 768);
    // Many scattered parts stay a few.
    for (SInt16 i = 0; i < 40; ++i)
        TheScreen().MarkChanged(Rect{SInt16(i * 15), SInt16(i * 20), SInt16(i * 15 + 5), SInt16(i * 20 + 5)});
    // The 40 squares are 5 by 5 and lie 15 down and 20 across from one another, so no two touch.
    // Keeping to eight parts means joining some that are apart, at the cost of covering pixels
    // nobody drew.
    changed = TheScreen().TakeChanged();
    EXPECT_LE(changed.size(), 8u);
}

// Drawing says where it went: an idle screen shows nothing again, a small change only itself.
TEST_F(HeadlessScreen, OnlyWhatDrawingChangedIsShown)
{
    CGrafPtr port = CreateNewPort();
    ASSERT_NE(port, nullptr);
    // Presents anything still pending, so the baseline below starts from a screen with no changes.
    // The two flushes after it must then present nothing.
    FlushScreen();
    HeadlessBackend* backend = Headless();
    ASSERT_NE(backend, nullptr);
    const int presents = backend->Presents();
    FlushScreen();
    FlushScreen();
    EXPECT_EQ(backend->Presents(), presents);
    SetPort(port);
    // One pixel wide (200 to 201) and 16 high (100 to 116), which gives the 16 presented pixels
    // expected below.
    const Rect caret{100, 200, 116, 201};
    PaintRect(&caret);
    EXPECT_EQ(TheScreen().Changed().size(), 1u);
    const long pixels = backend->PresentedPixels();
    FlushScreen();
    EXPECT_EQ(backend->Presents(), presents + 1);
    EXPECT_EQ(backend->PresentedPixels() - pixels, 16);
    DisposePort(port);
}

TEST_F(HeadlessScreen, ResizeRebindsTheMainDeviceAndTellsTheListener)
{
    gResizes = 0;
    SetResizeListener(CountResize);
    EXPECT_TRUE(TheScreen().Resize(800, 600));
    EXPECT_EQ(gResizes, 1);
    // Asking for the current size counts as success, but the listener is not called again.
    EXPECT_TRUE(TheScreen().Resize(800, 600)); // same size: nothing to do
    EXPECT_EQ(gResizes, 1);
    // A refused size returns false and leaves the 800x600 screen as it was, which the width check
    // below confirms.
    EXPECT_FALSE(TheScreen().Resize(0, 600));
    EXPECT_FALSE(TheScreen().Resize(30000, 600));
    EXPECT_EQ(TheScreen().Width(), 800);
    GDHandle main = GetMainDevice();
    EXPECT_EQ((**main).gdRect.right, 800);
    // The device must follow the screen to its present memory after a resize; a stale address
    // would send drawing to the old pixels.
    EXPECT_EQ((**(**main).gdPMap).baseAddr, Ptr(TheScreen().Bytes()));
    BitMap bits{};
    GetQDGlobalsScreenBits(&bits);
    EXPECT_EQ(bits.bounds.right, 800);
    EXPECT_EQ(bits.bounds.bottom, 600);
}

TEST_F(HeadlessScreen, WritesAPNGOfTheScreen)
{
    // The fixture has already started a display at the default size, so it is restarted for the
    // small one.
    StopDisplay();
    setenv("GRIX_SCREEN", "320x200", 1);
    StartDisplay();
    CGrafPtr port = CreateNewPort();
    SetPort(port);
    const RGBColor blue{0, 0, 0xFFFF};
    RGBForeColor(&blue);
    const Rect r{0, 0, 1, 1};
    PaintRect(&r);
    const std::string path = (std::filesystem::temp_directory_path() / "grix-display-test.png").string();
    ASSERT_TRUE(TheScreen().WritePNG(path));
    DisposePort(port);

    FILE* file = std::fopen(path.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports a read error by jumping back here with a value other than zero, which fails
    // the assertion. It has to come before the first read call.
    ASSERT_EQ(setjmp(png_jmpbuf(png)), 0);
    png_init_io(png, file);
    png_read_info(png, info);
    EXPECT_EQ(png_get_image_width(png, info), 320u);
    EXPECT_EQ(png_get_image_height(png, info), 200u);
    std::vector<png_byte> row(png_get_rowbytes(png, info));
    png_read_row(png, row.data(), nullptr);
    // The pixel painted at (0, 0) reads back as red, green, blue, so pure blue is 0, 0, 255.
    EXPECT_EQ(row[0], 0);
    EXPECT_EQ(row[1], 0);
    EXPECT_EQ(row[2], 255);
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(file);
    std::filesystem::remove(path);

    EXPECT_FALSE(TheScreen().WritePNG("/nonexistent-folder/x.png"));
}

// The program's icon goes to the back end as 0xAARRGGBB pixels; what is no PNG is refused.
TEST_F(HeadlessScreen, TheProgramsIconComesFromAPNG)
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path();
    const std::string path = (folder / "grix-icon-test.png").string();
    // Two by two, RGBA: opaque red, half-transparent green, clear, opaque white.
    const png_byte pixels[] = {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 0, 0, 255, 255, 255, 255};
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = image.height = 2;
    image.format = PNG_FORMAT_RGBA;
    // The first 0 keeps the samples from being converted to 8 bits, as they already are; the
    // second says the rows are packed without gaps.
    ASSERT_TRUE(png_image_write_to_file(&image, path.c_str(), 0, pixels, 0, nullptr));
    ASSERT_TRUE(SetProgramIcon(path));
    const HeadlessBackend* backend = Headless();
    ASSERT_NE(backend, nullptr);
    EXPECT_EQ(backend->IconWidth(), 2);
    EXPECT_EQ(backend->IconHeight(), 2);
    // Alpha moves from the last byte to the top one: 0, 255, 0, 128 becomes 0x8000FF00. Green
    // stays at full value, so colours are not multiplied by alpha.
    EXPECT_EQ(backend->Icon(), (std::vector<UInt32>{0xFFFF0000, 0x8000FF00, 0x00000000, 0xFFFFFFFF}));

    const std::string text = (folder / "grix-icon-test.txt").string();
    std::FILE* file = std::fopen(text.c_str(), "w");
    ASSERT_NE(file, nullptr);
    std::fputs("not a picture", file);
    std::fclose(file);
    EXPECT_FALSE(SetProgramIcon(text));
    EXPECT_FALSE(SetProgramIcon((folder / "grix-no-such-icon.png").string()));
    EXPECT_EQ(backend->IconWidth(), 2); // the icon stays
    std::filesystem::remove(path);
    std::filesystem::remove(text);
}

TEST_F(HeadlessScreen, HeadlessBackEndKeepsClipboardCursorAndBeeps)
{
    HeadlessBackend* headless = Headless();
    ASSERT_NE(headless, nullptr);
    std::string text;
    EXPECT_FALSE(headless->GetClipboardText(text));
    // A seed's value means nothing by itself; only a difference from an earlier one shows that the
    // clipboard changed.
    const UInt32 seed = headless->ClipboardSeed();
    headless->SetClipboardFromOutside("caf\xC3\xA9");
    EXPECT_NE(headless->ClipboardSeed(), seed);
    ASSERT_TRUE(headless->GetClipboardText(text));
    EXPECT_EQ(text, "caf\xC3\xA9");
    // With no image given the system cursor is used, so HasCursorImage must be false.
    headless->SetCursor(nullptr, SystemCursor::kIBeam);
    EXPECT_EQ(headless->Cursor(), SystemCursor::kIBeam);
    EXPECT_FALSE(headless->HasCursorImage());
    const int beeps = headless->Beeps();
    headless->Beep();
    EXPECT_EQ(headless->Beeps(), beeps + 1);
}

TEST_F(HeadlessScreen, PostedInputWaitsInOrder)
{
    PendingInput().clear();
    Input down;
    down.kind = InputKind::kMouseDown;
    down.where = Point{5, 6};
    Input text;
    text.kind = InputKind::kText;
    text.text = "x";
    PostInput(down);
    PostInput(text);
    // Pumping without waiting must neither drop nor reorder what was posted.
    Pump(0);
    ASSERT_EQ(PendingInput().size(), 2u);
    EXPECT_EQ(PendingInput().front().kind, InputKind::kMouseDown);
    EXPECT_EQ(PendingInput().back().text, "x");
    PendingInput().clear();
}
