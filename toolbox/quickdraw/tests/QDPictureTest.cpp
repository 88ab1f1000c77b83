// Pictures: recording, playback at other scales, damaged data, real files.
#include "testing/CorpusTest.h"
#include "toolbox/memory/MacMemory.h"
#include "toolbox/quickdraw/QDPackBits.h"
#include "toolbox/quickdraw/QDProcs.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/quickdraw/testing/QDTestImage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>
#include <vector>

namespace {

using qdtest::StWorld;

// Copies the bytes into a new handle, which the caller frees with KillPicture. It checks with
// EXPECT because an ASSERT can't be used in a function that returns a value. The vector may be
// empty, as in the first cut of the truncation test.
PicHandle PictureOf(const std::vector<UInt8>& bytes)
{
    Handle h = nullptr;
    EXPECT_EQ(PtrToHand(bytes.data(), &h, long(bytes.size())), noErr);
    return PicHandle(h);
}

// A small scene with every kind of call a picture records; coordinates and
// pen sizes times scale, so that drawing it at 2 matches playing it at 2x.
void DrawScene(short s)
{
    // Takes left, top, right, bottom, multiplies them by s and stores them in the record's own
    // order: top, left, bottom, right.
    auto R = [s](short l, short t, short r, short b) { return Rect{short(t * s), short(l * s), short(b * s), short(r * s)}; };
    Rect r = R(1, 1, 9, 7);
    PaintRect(&r);
    const RGBColor red{0xFFFF, 0, 0}, blue{0, 0, 0xFFFF};
    RGBForeColor(&red);
    PenSize(s, s);
    r = R(10, 1, 19, 7);
    FrameRect(&r);
    Pattern gray;
    // The pattern is not scaled with the scene. It keeps the size of the port's pixels in direct
    // drawing, so playback at 2x must not enlarge it either.
    GetQDGlobalsGray(&gray);
    r = R(11, 2, 18, 6);
    FillRect(&r, &gray);
    RGBForeColor(&blue);
    MoveTo(1 * s, 9 * s);
    LineTo(18 * s, 9 * s);
    MoveTo(1 * s, 10 * s);
    LineTo(6 * s, 15 * s);
    ForeColor(blackColor);
    r = R(8, 10, 14, 15);
    PaintOval(&r);
    RgnHandle rgn = NewRgn(), hole = NewRgn();
    SetRectRgn(rgn, 15 * s, 10 * s, 19 * s, 15 * s);
    SetRectRgn(hole, 16 * s, 11 * s, 18 * s, 13 * s);
    DiffRgn(rgn, hole, rgn);
    PaintRgn(rgn);
    PolyHandle poly = OpenPoly();
    MoveTo(2 * s, 2 * s);
    LineTo(8 * s, 2 * s);
    LineTo(8 * s, 6 * s);
    LineTo(2 * s, 2 * s);
    ClosePoly();
    // The triangle lies over the black rectangle painted first, so in patXor it shows up as white.
    PenMode(patXor);
    PaintPoly(poly);
    // Puts the pen back to 1 by 1, black and patCopy, so the scene leaves no odd pen state behind
    // for its caller.
    PenNormal();
    r = R(3, 4, 5, 6);
    InvertRect(&r);
    // Pixels: a 4-bit world (packed, with a colour table) and a 32-bit one (direct).
    GWorldPtr port;
    GDHandle device;
    // The port and device are remembered because drawing into each source world makes that world
    // current.
    GetGWorld(&port, &device);
    for (short depth : {4, 32}) {
        GWorldPtr source = nullptr;
        const Rect bounds{0, 0, 2, 3};
        ASSERT_EQ(NewGWorld(&source, depth, &bounds, nullptr, nullptr, 0), noErr);
        SetGWorld(source, nullptr);
        const RGBColor green{0, 0x8000, 0};
        RGBForeColor(&green);
        // Only the first two of the source's six pixels are green, so an image that was flipped or
        // shifted in the copy would look different.
        Rect px{0, 0, 1, 2};
        PaintRect(&px);
        // The scene's port must be current again before CopyBits, so that the copy is drawn there
        // and an open picture records it.
        SetGWorld(port, device);
        // The target is scaled like the rest: at 2 the source of 3 by 2 pixels is stretched to 6
        // by 4. The two depths go one below the other, at rows 12 and 14.
        const Rect dst = depth == 4 ? R(1, 12, 4, 14) : R(1, 14, 4, 16);
        CopyBits(GetPortBitMapForCopyBits(source), GetPortBitMapForCopyBits(port), &bounds, &dst, srcCopy, nullptr);
        DisposeGWorld(source);
    }
    KillPoly(poly);
    DisposeRgn(rgn);
    DisposeRgn(hole);
}

// Needs a current port, which the callers supply with a StWorld. The frame is 20 wide and 16 tall,
// and the caller owns the picture that comes back.
PicHandle RecordScene()
{
    const Rect frame{0, 0, 16, 20};
    PicHandle picture = OpenPicture(&frame);
    DrawScene(1);
    ClosePicture();
    return picture;
}

// Turns a port into one string per row so that two drawings can be compared as text. The bounds
// come from the port, so its origin need not be (0, 0).
std::vector<std::string> Pixels(CGrafPtr port)
{
    std::map<UInt32, char> legend;
    std::vector<std::string> rows;
    Rect bounds;
    GetPortBounds(port, &bounds);
    // Every colour gets its own character, so any difference shows.
    const char* symbols = ".#rbgcmyRGBCMYabdefhijklnopqstuvwxz";
    for (short v = bounds.top; v < bounds.bottom; ++v)
        for (short h = bounds.left; h < bounds.right; ++h) {
            const UInt32 c = qdtest::PixelAt(port, h, v);
            if (!legend.count(c))
                legend[c] = symbols[std::min<size_t>(legend.size(), std::strlen(symbols) - 1)];
        }
    legend[0xFFFFFF] = '.';
    legend[0x000000] = '#';
    return qdtest::AsciiOf(port, legend);
}

TEST(QDPicture, RecordingDrawsNothingAndWritesVersion2)
{
    StWorld world(20, 16);
    PicHandle picture = RecordScene();
    ASSERT_NE(picture, nullptr);
    EXPECT_QD_PIXELS(world, std::vector<std::string>(16, std::string(20, '.')));
    const UInt8* bytes = reinterpret_cast<const UInt8*>(*picture);
    const Size size = GetHandleSize(Handle(picture));
    // A picture with nothing in it already takes 42 bytes: 2 for the size, 8 for the frame, 4 for
    // the version, 26 for the header opcode and 2 for the end.
    ASSERT_GT(size, 42);
    // The size field has 16 bits, high byte first, and holds the low part of the handle's true
    // size.
    EXPECT_EQ((bytes[0] << 8 | bytes[1]), size & 0xFFFF);
    // The frame (0, 0, 16, 20), the version opcode 0x0011 with 0x02FF, then the header opcode
    // 0x0C00 and its first word. The comparison starts after the two size bytes.
    const UInt8 head[] = {0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x14, 0x00, 0x11, 0x02, 0xFF, 0x0C, 0x00, 0xFF, 0xFE};
    EXPECT_EQ(0, std::memcmp(bytes + 2, head, sizeof head));
    // The last word is the end opcode, 0x00FF.
    EXPECT_EQ(bytes[size - 2], 0x00);
    EXPECT_EQ(bytes[size - 1], 0xFF);
    Rect frame;
    QDGetPictureBounds(picture, &frame);
    EXPECT_EQ(frame.right, 20);
    EXPECT_EQ(frame.bottom, 16);
    KillPicture(picture);
}

TEST(QDPicture, PlaybackMatchesDirectDrawingAtOneAndTwoTimes)
{
    PicHandle picture;
    {
        // The recording world is gone before playback starts, so the picture can't lean on the
        // port it was recorded in.
        StWorld recorder(20, 16);
        picture = RecordScene();
    }
    for (short scale : {1, 2}) {
        SCOPED_TRACE(scale);
        std::vector<std::string> direct;
        {
            StWorld world(20 * scale, 16 * scale);
            DrawScene(scale);
            direct = Pixels(world);
        }
        StWorld world(20 * scale, 16 * scale);
        // In the order top, left, bottom, right: at scale 2 the frame of 20 by 16 fills all of the
        // 40 by 32 world.
        const Rect dst{0, 0, short(16 * scale), short(20 * scale)};
        DrawPicture(picture, &dst);
        EXPECT_EQ(QDError(), noErr);
        EXPECT_EQ(Pixels(world), direct);
        // The port's state comes back as it was.
        PenState pen;
        // The scene changes pen size, mode and colour as it plays. A new world starts with a pen
        // of 1 by 1 in patCopy and black, and DrawPicture must leave it so.
        GetPenState(&pen);
        EXPECT_EQ(pen.pnSize.h, 1);
        EXPECT_EQ(pen.pnMode, patCopy);
        RGBColor fore;
        GetForeColor(&fore);
        EXPECT_EQ(fore.red, 0);
    }
    KillPicture(picture);
}

TEST(QDPicture, PlaysIntoARecordingPort)
{
    PicHandle original, copy;
    StWorld world(20, 16);
    original = RecordScene();
    const Rect frame{0, 0, 16, 20};
    copy = OpenPicture(&frame);
    // Playing a picture while another one is open records the played calls into the second. Both
    // are then drawn in new worlds, where the copy must look the same as the original.
    DrawPicture(original, &frame);
    ClosePicture();
    std::vector<std::string> a, b;
    {
        StWorld w(20, 16);
        DrawPicture(original, &frame);
        a = Pixels(w);
    }
    {
        StWorld w(20, 16);
        DrawPicture(copy, &frame);
        b = Pixels(w);
    }
    EXPECT_EQ(a, b);
    KillPicture(original);
    KillPicture(copy);
}

TEST(QDPicture, OriginResolutionAndPlacement)
{
    // Recorded at 144 dpi with an origin change in the middle.
    PicHandle picture;
    {
        StWorld recorder(8, 8);
        // Resolutions are fixed-point numbers with 16 fraction bits, so 144 << 16 is 144.0 dpi.
        // The source rectangle of 8 by 8 then makes a frame of 8 * 72 / 144 = 4 on each side.
        const OpenCPicParams params{{0, 0, 8, 8}, 144 << 16, 144 << 16, -2, 0, 0};
        picture = OpenCPicture(&params);
        Rect r{0, 0, 2, 2};
        PaintRect(&r);
        // From here on local column 10 is the world's column 0. Playback has to follow the change,
        // or the second square would land ten pixels too far right.
        SetOrigin(10, 0);
        Rect moved{4, 14, 6, 16}; // pixels 4 and 5 of both axes
        PaintRect(&moved);
        ClosePicture();
    }
    Rect frame;
    QDGetPictureBounds(picture, &frame);
    EXPECT_EQ(frame.right, 4); // the frame is at 72 dpi
    EXPECT_EQ(frame.bottom, 4);
    StWorld world(10, 10);
    // The target is twice the 72 dpi frame, which brings one recorded pixel back to one drawn
    // pixel. The squares at 0 and 4 therefore land at 2 and 6.
    const Rect dst{2, 2, 10, 10}; // the source rectangle's size, moved by (2, 2)
    DrawPicture(picture, &dst);
    EXPECT_EQ(QDError(), noErr);
    EXPECT_QD_PIXELS(world, {
        "..........",
        "..........",
        "..##......",
        "..##......",
        "..........",
        "..........",
        "......##..",
        "......##..",
        "..........",
        "..........",
    });
    KillPicture(picture);
}

TEST(QDPicture, OutlinesOfPolygonsAndRegionsAreNotRecordedAsLines)
{
    PicHandle picture;
    {
        StWorld recorder(8, 8);
        const Rect frame{0, 0, 8, 8};
        picture = OpenPicture(&frame);
        PenSize(3, 3); // lines drawn with this pen would spill outside the shapes
        PolyHandle poly = OpenPoly();
        MoveTo(1, 1);
        LineTo(4, 1);
        LineTo(4, 4);
        LineTo(1, 4);
        LineTo(1, 1);
        ClosePoly();
        RgnHandle rgn = NewRgn();
        OpenRgn();
        Rect r{5, 5, 7, 7};
        FrameRect(&r);
        CloseRgn(rgn);
        // The pen is small again before anything is painted. Had the outline's lines been recorded
        // with the wide pen, the side at column 4 would ink columns 4 to 6.
        PenNormal();
        PaintPoly(poly);
        PaintRgn(rgn);
        ClosePicture();
        KillPoly(poly);
        DisposeRgn(rgn);
    }
    StWorld world(8, 8);
    const Rect dst{0, 0, 8, 8};
    DrawPicture(picture, &dst);
    EXPECT_QD_PIXELS(world, {
        "........",
        ".###....",
        ".###....",
        ".###....",
        "........",
        ".....##.",
        ".....##.",
        "........",
    });
    KillPicture(picture);
}

TEST(QDPicture, EveryTruncationStopsCleanly)
{
    PicHandle picture;
    {
        StWorld recorder(20, 16);
        picture = RecordScene();
    }
    const Size size = GetHandleSize(Handle(picture));
    // The bytes are copied out so that each prefix can get a handle of exactly its own length,
    // instead of a short length over the full data.
    std::vector<UInt8> bytes(reinterpret_cast<UInt8*>(*picture), reinterpret_cast<UInt8*>(*picture) + size);
    StWorld world(20, 16);
    const Rect dst{0, 0, 16, 20};
    // Runs from no bytes at all to all but the last one. Even the longest cut is an error, because
    // it splits the end opcode.
    for (Size cut = 0; cut < size; ++cut) {
        PicHandle part = PictureOf(std::vector<UInt8>(bytes.begin(), bytes.begin() + cut));
        DrawPicture(part, &dst);
        EXPECT_EQ(QDError(), pictureDataErr) << "cut at " << cut;
        KillPicture(part);
    }
    KillPicture(picture);
}

// Builds PICT bytes: a v2 header over (0,0,8,8) and the given opcode bytes.
std::vector<UInt8> Version2(std::initializer_list<UInt8> ops)
{
    // The size field stays zero, and the test of version 1 and unknown opcodes plays such data
    // without error, so playback must not depend on it. The header has 14 bytes, an even number,
    // so the opcodes that follow start on a word boundary, as version 2 requires.
    std::vector<UInt8> bytes{0x00, 0x00, 0, 0, 0, 0, 0, 8, 0, 8, 0x00, 0x11, 0x02, 0xFF};
    bytes.insert(bytes.end(), ops);
    return bytes;
}

TEST(QDPicture, DamagedPicturesStopAtTheBadOpcode)
{
    struct Case {
        const char* fault;
        std::vector<UInt8> bytes;
    };
    // Most cases give a length that the data can't honour. The long comment announces 0x1000 =
    // 4096 bytes with two left, the short clip region gives its size as 4 although size and bounds
    // alone take 10, and the packed row 0xF0 repeats a byte 257 - 240 = 17 times into a row of 8.
    const Case cases[] = {
        {"too short for a header", {0x00, 0x0A, 0, 0}},
        {"unknown version", {0x00, 0x00, 0, 0, 0, 0, 0, 8, 0, 8, 0x00, 0x11, 0x03, 0xFF, 0x00, 0xFF}},
        {"empty frame", {0x00, 0x00, 0, 0, 0, 0, 0, 0, 0, 8, 0x11, 0x01, 0xFF}},
        {"no end opcode", Version2({0x00, 0x00})},
        {"clip region larger than the data", Version2({0x00, 0x01, 0x7F, 0xFF, 0, 0, 0, 0, 0, 8, 0, 8})},
        {"clip region smaller than its header", Version2({0x00, 0x01, 0x00, 0x04, 0, 0, 0, 0, 0, 8, 0, 8, 0x00, 0xFF})},
        {"clip region data damaged",
         Version2({0x00, 0x01, 0x00, 0x10, 0, 0, 0, 0, 0, 8, 0, 8, 0x00, 0x02, 0x00, 0x01, 0x7F, 0xFF, 0x00, 0xFF})},
        {"polygon smaller than its header", Version2({0x00, 0x71, 0x00, 0x04, 0, 0, 0, 0, 0, 8, 0, 8, 0x00, 0xFF})},
        {"long comment past the end", Version2({0x00, 0xA1, 0x00, 0x64, 0x10, 0x00, 0x00, 0xFF})},
        {"QuickTime data past the end", Version2({0x82, 0x00, 0x10, 0x00, 0x00, 0x00, 0x00, 0xFF})},
        {"huge packed image with few bytes",
         Version2({0x00, 0x98, 0xBF, 0xFF, 0, 0, 0, 0, 0x7F, 0xFF, 0x3F, 0xFF, // rowBytes, bounds
                   0, 0, 0, 0, 0, 0, 0, 0, 0, 0x48, 0, 0, 0, 0x48, 0, 0, 0, 0, 0, 8, 0, 1, 0, 8,
                   0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, // planeBytes, pmTable, pmReserved
                   0, 0, 0, 0, 0, 0, 0, 0, // ctSeed, ctFlags, ctSize 0
                   0, 0, 0, 0, 0, 0, 0, 0, // one colour
                   0, 0, 0, 0, 0, 8, 0, 8, 0, 0, 0, 0, 0, 8, 0, 8, 0, 0, // src, dst, mode
                   0x02, 0x01, 0x00, 0x00, 0xFF})},
        {"packed row longer than the row",
         Version2({0x00, 0x98, 0x80, 0x08, 0, 0, 0, 0, 0, 1, 0, 8, // rowBytes 8, 1 row of 8 pixels
                   0, 0, 0, 0, 0, 0, 0, 0, 0, 0x48, 0, 0, 0, 0x48, 0, 0, 0, 0, 0, 8, 0, 1, 0, 8,
                   0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                   0, 0, 0, 0, 0, 0, 0, 0,
                   0, 0, 0, 0, 0, 0, 0, 0,
                   0, 0, 0, 0, 0, 1, 0, 8, 0, 0, 0, 0, 0, 1, 0, 8, 0, 0,
                   0x02, 0xF0, 0x00, 0x00, 0xFF})},
        {"pixel map wider than its rows",
         Version2({0x00, 0x9A, 0, 0, 0, 0xFF, 0x80, 0x08, 0, 0, 0, 0, 0, 1, 0, 9, // 9 pixels in 8 bytes
                   0, 0, 0, 4, 0, 0, 0, 0, 0, 0x48, 0, 0, 0, 0x48, 0, 0, 0, 16, 0, 32, 0, 3, 0, 8,
                   0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                   0, 0, 0, 0, 0, 1, 0, 9, 0, 0, 0, 0, 0, 1, 0, 9, 0, 0, 0x00, 0xFF})},
        {"unknown version 1 opcode", {0x00, 0x00, 0, 0, 0, 0, 0, 8, 0, 8, 0x11, 0x01, 0xC0, 0xFF}},
    };
    StWorld world(8, 8);
    // The target matches the 8 by 8 frame that most of the cases declare, so they play at their
    // own size and the damage is what stops them.
    const Rect dst{0, 0, 8, 8};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        PicHandle picture = PictureOf(c.bytes);
        DrawPicture(picture, &dst);
        EXPECT_EQ(QDError(), pictureDataErr);
        KillPicture(picture);
    }
}

TEST(QDPicture, PlaysVersion1AndSkipsUnknownVersion2Opcodes)
{
    struct Case {
        const char* name;
        std::vector<UInt8> bytes;
        std::vector<std::string> expected;
    };
    // The cases draw this one square by different routes. Those with an 8 by 8 frame paint 2..6,
    // which the 4 by 4 target halves to 1..3.
    const std::vector<std::string> square{"....", ".##.", ".##.", "...."};
    // Version 1 opcodes are one byte long, version 2 opcodes two, with odd data padded to a whole
    // word. A skip of the wrong length would read the later paint opcode from the wrong place. In
    // the last case the rectangle opcodes 0x3A and 0x3C carry no coordinates: they erase and then
    // fill the rectangle of the 0x31 before them.
    const Case cases[] = {
        {"version 1 paint rect and comment",
         {0x00, 0x00, 0, 0, 0, 0, 0, 4, 0, 4, 0x11, 0x01, 0xA0, 0x00, 0x05, 0x31, 0, 1, 0, 1, 0, 3, 0, 3, 0xFF},
         square},
        {"version 1 bits", // two rows of a 1-bit bitmap, unpacked
         {0x00, 0x00, 0, 0, 0, 0, 0, 4, 0, 4, 0x11, 0x01, 0x90, 0x00, 0x02, 0, 0, 0, 0, 0, 2, 0, 16,
          0, 0, 0, 0, 0, 2, 0, 4, 0, 1, 0, 0, 0, 3, 0, 4, 0, 0, 0x60, 0x00, 0x60, 0x00, 0xFF},
         square},
        {"reserved version 2 opcodes skipped by size",
         Version2({0x00, 0x24, 0x00, 0x02, 0xAB, 0xCD, 0x00, 0xB0, 0x00, 0xD0, 0x00, 0x00, 0x00, 0x01, 0x77, 0x00,
                   0x01, 0x00, 0x12, 0x34, 0x80, 0x00, 0x81, 0x00, 0x00, 0x00, 0x00, 0x00,
                   0x00, 0x1C, 0x00, 0x1E, 0x00, 0x28, 0, 0, 0, 0, 0x02, 'h', 'i', 0x00,
                   0x00, 0x31, 0, 2, 0, 2, 0, 6, 0, 6, 0x00, 0xFF}),
         square},
        {"same-rect opcode reuses the last rectangle",
         Version2({0x00, 0x34, 0, 2, 0, 2, 0, 6, 0, 6, 0x00, 0x32, 0, 0, 0, 0, 0, 8, 0, 8, 0x00, 0x0A,
                   0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x31, 0, 2, 0, 2, 0, 6, 0, 6,
                   0x00, 0x3A, 0x00, 0x3C, 0x00, 0xFF}),
         square},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a white world of its own, so ink from the case before can't make up for a
        // missing square.
        StWorld world(4, 4);
        PicHandle picture = PictureOf(c.bytes);
        Rect frame;
        QDGetPictureBounds(picture, &frame);
        const Rect dst{0, 0, 4, 4};
        DrawPicture(picture, &dst);
        EXPECT_EQ(QDError(), noErr);
        EXPECT_QD_PIXELS(world, c.expected);
        KillPicture(picture);
    }
}

// Random damage to a recorded picture: playback may stop anywhere, but never
// reads outside the data, crashes or hangs (the sanitizer build checks).
TEST(QDPicture, RandomDamageIsSurvived)
{
    PicHandle picture;
    {
        StWorld recorder(20, 16);
        picture = RecordScene();
    }
    const Size size = GetHandleSize(Handle(picture));
    const std::vector<UInt8> bytes(reinterpret_cast<UInt8*>(*picture), reinterpret_cast<UInt8*>(*picture) + size);
    KillPicture(picture);
    // The fixed seed makes each run damage the same bytes, so a failing trial number can be run
    // again.
    std::mt19937 random(12345);
    // Twice the recorded size, so the damaged data also goes through the scaling of coordinates
    // and pixels.
    StWorld world(40, 32);
    const Rect dst{0, 0, 32, 40};
    for (int trial = 0; trial < 300; ++trial) {
        std::vector<UInt8> damaged = bytes;
        const int changes = 1 + int(random() % 4);
        for (int i = 0; i < changes; ++i) {
            // Starts at offset 10, after the size field and the frame. A damaged frame could end
            // playback before any opcode was read.
            const size_t at = 10 + random() % (damaged.size() - 10);
            // Half of the changes put in a random byte. The others flip the top bit, which makes a
            // big change to a length or coordinate when it hits the high byte.
            damaged[at] = (random() & 1) ? UInt8(random()) : UInt8(damaged[at] ^ 0x80);
        }
        PicHandle copy = PictureOf(damaged);
        DrawPicture(copy, &dst);
        const QDErr err = QDError();
        // Damage may fall on harmless data such as a colour, so a full playback is as good as a
        // data error; any other result fails.
        EXPECT_TRUE(err == noErr || err == pictureDataErr) << "trial " << trial;
        KillPicture(copy);
    }
}

// Writes the fields of handmade pixel-map opcodes.
struct Bytes {
    // The bytes written so far. Callers may patch them afterwards, as the pictures below do with
    // their size field.
    std::vector<UInt8> data;
    // Each writer returns the object itself, so a whole opcode can be written as one chain of
    // calls.
    Bytes& U8(UInt8 v)
    {
        data.push_back(v);
        return *this;
    }
    // High byte first, as pictures store numbers: 0x1234 becomes 0x12, 0x34.
    Bytes& U16(UInt16 v) { return U8(UInt8(v >> 8)).U8(UInt8(v)); }
    Bytes& U32(UInt32 v) { return U16(UInt16(v >> 16)).U16(UInt16(v)); }
    // Writes top, left, bottom, right. Negative values keep their bits in the change to UInt16, so
    // -1 is stored as 0xFFFF.
    Bytes& Box(short t, short l, short b, short r) { return U16(t).U16(l).U16(b).U16(r); }
    Bytes& Raw(std::initializer_list<UInt8> v)
    {
        data.insert(data.end(), v);
        return *this;
    }
    // rowBytes, bounds (1 row of `width` pixels), then the rest of the PixMap record.
    Bytes& PixMap(UInt16 rowBytes, short width, short packType, short pixelSize, short cmpCount)
    {
        // The top bit of rowBytes marks a pixel map; without it the same opcode holds a plain
        // 1-bit bitmap, as one case below does.
        U16(UInt16(0x8000 | rowBytes)).Box(0, 0, 1, width);
        U16(0).U16(UInt16(packType)).U32(0).U32(72u << 16).U32(72u << 16);
        // Above 8 bits the pixels are direct colours, with pixel type 16; up to 8 bits they are
        // indexes into a colour table, with type 0.
        U16(pixelSize > 8 ? 16 : 0).U16(UInt16(pixelSize)).U16(UInt16(cmpCount)).U16(pixelSize > 8 ? 8 : UInt16(pixelSize));
        return U32(0).U32(0).U32(0);
    }
    // srcRect and dstRect over one row of `width` pixels, srcCopy.
    Bytes& Rects(short width) { return Box(0, 0, 1, width).Box(0, 0, 1, width).U16(0); }
};

TEST(QDPicture, PixelMapFormats)
{
    struct Case {
        const char* name;
        // The bytes from the opcode to the end of its pixel data; the loop adds the picture's
        // header, the padding and the end opcode.
        std::vector<UInt8> op;
        const char* row;
    };
    // In the first case 5 is the packed length, 0x01 copies the two bytes 7 and 3, and 0xFB
    // repeats 7 for 257 - 251 = 6 times, giving "rb" and six more "r". Planar rows hold all of one
    // component before the next: 0xF9 repeats a byte 8 times, once per plane, with alpha first
    // when there are four. In the 16-bit case the same count repeats the word 0x7C00. The mask
    // region of the last case is empty, so nothing is drawn.
    const Case cases[] = {
        {"8-bit packed with a colour table (value-indexed)",
         Bytes().U16(0x98).PixMap(8, 8, 0, 8, 1).U32(0).U16(0).U16(1)
             .U16(7).U16(0xFFFF).U16(0).U16(0).U16(3).U16(0).U16(0).U16(0xFFFF) // 7 red, 3 blue
             .Rects(8).U8(5).Raw({0x01, 7, 3, 0xFB, 7}).data,
         "rbrrrrrr"},
        {"1-bit bitmap, unpacked because rows are short",
         Bytes().U16(0x98).U16(1).Box(0, 0, 1, 8).Rects(8).U8(0xF0).data, "####...."},
        {"32-bit planar, packed",
         Bytes().U16(0x9A).U32(0xFF).PixMap(32, 8, 4, 32, 3).Rects(8).U8(6)
             .Raw({0xF9, 0xFF, 0xF9, 0x00, 0xF9, 0x00}).data,
         "rrrrrrrr"},
        {"32-bit planar with alpha",
         Bytes().U16(0x9A).U32(0xFF).PixMap(32, 8, 4, 32, 4).Rects(8).U8(8)
             .Raw({0xF9, 0x55, 0xF9, 0x00, 0xF9, 0x00, 0xF9, 0xFF}).data,
         "bbbbbbbb"},
        {"32-bit as 24-bit RGB, unpacked",
         Bytes().U16(0x9A).U32(0xFF).PixMap(8, 2, 2, 32, 3).Rects(2)
             .Raw({0x00, 0xFF, 0x00, 0xFF, 0xFF, 0xFF}).data,
         "g."},
        {"32-bit, rows too short to pack",
         Bytes().U16(0x9A).U32(0xFF).PixMap(4, 1, 0, 32, 3).Rects(1).Raw({0x00, 0x00, 0x00, 0xFF}).data, "b"},
        {"16-bit, packed by words",
         Bytes().U16(0x9A).U32(0xFF).PixMap(16, 8, 3, 16, 3).Rects(8).U8(3).Raw({0xF9, 0x7C, 0x00}).data,
         "rrrrrrrr"},
        {"with a mask region",
         Bytes().U16(0x9B).U32(0xFF).PixMap(4, 1, 0, 32, 3).Rects(1).U16(10).Box(0, 0, 0, 0)
             .Raw({0x00, 0x00, 0x00, 0xFF}).data,
         "."},
    };
    const std::map<UInt32, char> legend{{0xFFFFFF, '.'}, {0, '#'}, {0xFF0000, 'r'}, {0x00FF00, 'g'}, {0x0000FF, 'b'}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The expected row also sets the width of the frame, the world and the target, one pixel
        // per character.
        const short width = short(std::strlen(c.row));
        std::vector<UInt8> bytes{0x00, 0x00, 0, 0, 0, 0, 0, 1, 0, UInt8(width), 0x00, 0x11, 0x02, 0xFF};
        bytes.insert(bytes.end(), c.op.begin(), c.op.end());
        // Version 2 opcodes start at even offsets, so pixel data of odd length needs a byte of
        // padding before the end opcode.
        if (bytes.size() & 1)
            bytes.push_back(0);
        bytes.insert(bytes.end(), {0x00, 0xFF});
        StWorld world(width, 1);
        PicHandle picture = PictureOf(bytes);
        const Rect dst{0, 0, 1, width};
        DrawPicture(picture, &dst);
        EXPECT_EQ(QDError(), noErr);
        EXPECT_QD_PIXELS(world, {c.row}, legend);
        KillPicture(picture);
    }
}

// A few bytes that draw lines across the whole coordinate plane with a pen of 30,000 pixels
// into a 64x64 picture: playing them costs what shows, not the line's steps times the pen.
TEST(QDPicture, HugePenLinesCostOnlyWhatShows)
{
    Bytes pict;
    // The first word holds the place of the size, which is known only once all opcodes are
    // written.
    pict.U16(0).Box(0, 0, 64, 64).U16(0x0011).U16(0x02FF);
    pict.U16(0x0C00).U16(0xFFFE).U16(0).U32(72u << 16).U32(72u << 16).Box(0, 0, 64, 64).U32(0);
    pict.U16(0x0007).U16(30000).U16(30000); // PnSize
    for (int i = 0; i < 40; ++i) {
        // Each line ends a little higher than the one before, up to 39 * 37 = 1443 units, so no
        // two of them are the same.
        const short slant = short(i * 37);
        // Start and end are stored vertical first. The pen hangs below and to the right: at about
        // (-15000, -15000) it already reaches 15000 on both axes and covers the whole frame.
        pict.U16(0x0020).U16(UInt16(-32000)).U16(UInt16(-32000)).U16(UInt16(31999 - slant)).U16(32000); // Line
    }
    pict.U16(0x00FF);
    // The finished size goes into the first two bytes, high byte first. Here it is 448 bytes,
    // stored as 0x01, 0xC0.
    pict.data[0] = UInt8(pict.data.size() >> 8);
    pict.data[1] = UInt8(pict.data.size());
    StWorld world(64, 64);
    PicHandle picture = PictureOf(pict.data);
    const Rect dst{0, 0, 64, 64};
    DrawPicture(picture, &dst);
    EXPECT_EQ(QDError(), noErr);
    EXPECT_QD_PIXELS(world, std::vector<std::string>(64, std::string(64, '#')));
    KillPicture(picture);
}

// Outlines recorded at ten times the screen's resolution (as drawn shapes are
// delivered), each drawn by a callback with a pen and its own path for checking.
struct ThinOutline {
    const char* name;
    // A plain function pointer, which the lambdas in the table can turn into because they capture
    // nothing.
    void (*draw)(short pen);
    // Points along the outline's path in picture units, for checking.
    std::vector<std::pair<double, double>> (*path)();
};

// Side of the square frame that the outlines and their paths are laid out in. Drawn at 40 pixels
// it shrinks ten times, and a pen of 1 becomes a tenth of a pixel.
constexpr short kOutlineFrame = 400;

// Walks the edges between the corners in 200 steps each. An edge leaves out its end point, which
// the next edge supplies as its start, so an open path stops one step short of its last corner.
// There must be at least one corner, because the edge count of an open path would wrap around for
// none.
std::vector<std::pair<double, double>> Along(const std::vector<std::pair<double, double>>& corners, bool closed)
{
    std::vector<std::pair<double, double>> points;
    const size_t edges = closed ? corners.size() : corners.size() - 1;
    for (size_t i = 0; i < edges; ++i) {
        const auto [h0, v0] = corners[i];
        // The remainder leads the last edge of a closed path back to the first corner.
        const auto [h1, v1] = corners[(i + 1) % corners.size()];
        for (int step = 0; step < 200; ++step)
            points.emplace_back(h0 + (h1 - h0) * step / 200, v0 + (v1 - v0) * step / 200);
    }
    return points;
}

// Has its centre at (200, 200) and radii of 170 and 130, which fit the table's oval rectangle: 30
// to 370 across and 70 to 330 down. The two must be changed together.
std::vector<std::pair<double, double>> EllipsePath()
{
    std::vector<std::pair<double, double>> points;
    for (int step = 0; step < 2000; ++step) {
        const double a = step * 2 * 3.14159265358979 / 2000;
        points.emplace_back(200 + 170 * std::cos(a), 200 + 130 * std::sin(a));
    }
    return points;
}

// An oval's outline as painted strips, the way a stroke is painted piece by piece.
void PaintStripOval(short pen)
{
    const auto path = EllipsePath();
    // Steps of 50 out of 2000 points make 40 strips, each starting where the one before ends; the
    // remainder below joins the last to the first.
    for (size_t i = 0; i < path.size(); i += 50) {
        const auto [h0, v0] = path[i];
        const auto [h1, v1] = path[(i + 50) % path.size()];
        const double len = std::hypot(h1 - h0, v1 - v0);
        // A vector at right angles to the strip and half a pen long. It is added on one side and
        // taken away on the other, so the strip is about one pen wide and centred on the path.
        const double nh = -(v1 - v0) / len * pen / 2, nv = (h1 - h0) / len * pen / 2;
        PolyHandle poly = OpenPoly();
        MoveTo(short(std::lround(h0 + nh)), short(std::lround(v0 + nv)));
        LineTo(short(std::lround(h1 + nh)), short(std::lround(v1 + nv)));
        LineTo(short(std::lround(h1 - nh)), short(std::lround(v1 - nv)));
        // The fourth side is not recorded; painting a polygon closes it.
        LineTo(short(std::lround(h0 - nh)), short(std::lround(v0 - nv)));
        ClosePoly();
        PaintPoly(poly);
        KillPoly(poly);
    }
}

// Each outline comes with a path in the same coordinates, so a change to a shape needs the same
// change to its path. The diagonal is the one open path.
const ThinOutline kThinOutlines[] = {
    {"rect",
     [](short pen) {
         PenSize(pen, pen);
         const Rect r{30, 30, 370, 370};
         FrameRect(&r);
     },
     [] { return Along({{30, 30}, {370, 30}, {370, 370}, {30, 370}}, true); }},
    {"oval",
     [](short pen) {
         PenSize(pen, pen);
         const Rect r{70, 30, 330, 370};
         FrameOval(&r);
     },
     EllipsePath},
    {"diagonal",
     [](short pen) {
         PenSize(pen, pen);
         MoveTo(20, 50);
         LineTo(380, 330);
     },
     [] { return Along({{20, 50}, {380, 330}}, false); }},
    {"polygon",
     [](short pen) {
         PenSize(pen, pen);
         PolyHandle poly = OpenPoly();
         MoveTo(200, 20);
         LineTo(380, 300);
         LineTo(60, 370);
         // FramePoly draws only the recorded lines, so the polygon must return to its first point
         // itself, while Along closes its path on its own.
         LineTo(200, 20);
         ClosePoly();
         FramePoly(poly);
         KillPoly(poly);
     },
     [] { return Along({{200, 20}, {380, 300}, {60, 370}}, true); }},
    {"painted-strips", PaintStripOval, EllipsePath},
};

// Records at full size in a world of its own, which is gone when the caller plays the picture. The
// caller frees the picture.
PicHandle RecordOutline(const ThinOutline& outline, short pen)
{
    StWorld recorder(kOutlineFrame, kOutlineFrame);
    const Rect frame{0, 0, kOutlineFrame, kOutlineFrame};
    PicHandle picture = OpenPicture(&frame);
    outline.draw(pen);
    ClosePicture();
    return picture;
}

// Drawn smaller than recorded, every outline stays one unbroken line: each
// step along its path has ink within two pixels (the scan of a curve lies
// a little inside it), and the ink is all one piece.
TEST(QDPicture, ScaledDownOutlinesStayContinuous)
{
    const char* pngDir = std::getenv("GRIX_QD_PNG_DIR");
    for (const ThinOutline& outline : kThinOutlines)
        for (short pen : {1, 10, 20}) {
            PicHandle picture = RecordOutline(outline, pen);
            // 40 and 100 divide the frame evenly, 57 and 133 do not, so scaled coordinates also
            // fall at uneven places between pixels.
            for (short size : {40, 57, 100, 133}) {
                SCOPED_TRACE(std::string(outline.name) + " pen " + std::to_string(pen) + " at "
                             + std::to_string(size));
                StWorld world(size, size);
                const Rect dst{0, 0, size, size};
                DrawPicture(picture, &dst);
                EXPECT_EQ(QDError(), noErr);
                // The images are written for looking at and only when the environment variable
                // names a directory; the checks don't use them.
                if (pngDir)
                    qdtest::WritePNG(world, std::filesystem::path(pngDir)
                                                / (std::string(outline.name) + "-" + std::to_string(pen) + "-"
                                                   + std::to_string(size) + ".png"));
                const double scale = double(size) / kOutlineFrame;
                int bare = 0;
                for (const auto& [h, v] : outline.path()) {
                    // Finds the pixel that holds the scaled point: at 57 pixels the scale is
                    // 0.1425, so (200, 20) becomes (28.5, 2.85) and then pixel (28, 2).
                    const short ph = short(std::floor(h * scale)), pv = short(std::floor(v * scale));
                    bool ink = false;
                    // Searches the 5 by 5 pixels around the point and stops at the first black
                    // one.
                    for (short dv = -2; dv <= 2 && !ink; ++dv)
                        for (short dh = -2; dh <= 2 && !ink; ++dh)
                            ink = qdtest::PixelAt(world, short(ph + dh), short(pv + dv)) == 0x000000;
                    bare += !ink;
                }
                EXPECT_EQ(bare, 0);
                // The search above would overlook a small gap, since ink on either side of it is
                // near enough. Counting the connected pieces catches such a break.
                EXPECT_EQ(qdtest::InkPieces(world), 1);
            }
            KillPicture(picture);
        }
}

// Drawn at its own size, a picture of the same outlines is pixel for pixel the drawing itself.
TEST(QDPicture, UnscaledOutlinesMatchDirectDrawing)
{
    for (const ThinOutline& outline : kThinOutlines)
        for (short pen : {1, 10, 20}) {
            SCOPED_TRACE(std::string(outline.name) + " pen " + std::to_string(pen));
            PicHandle picture = RecordOutline(outline, pen);
            std::vector<std::string> direct;
            {
                // The direct drawing gets a world of its own, so its ink and pen size can't affect
                // the playback.
                StWorld world(kOutlineFrame, kOutlineFrame);
                outline.draw(pen);
                direct = Pixels(world);
            }
            StWorld world(kOutlineFrame, kOutlineFrame);
            const Rect dst{0, 0, kOutlineFrame, kOutlineFrame};
            DrawPicture(picture, &dst);
            EXPECT_EQ(Pixels(world), direct);
            KillPicture(picture);
        }
}

// A version 2 picture of a size x size frame that paints the polygon.
std::vector<UInt8> PaintedPolygon(short size, const std::vector<Point>& points)
{
    Bytes pict;
    pict.U16(0).Box(0, 0, size, size).U16(0x0011).U16(0x02FF);
    pict.U16(0x0C00).U16(0xFFFE).U16(0).U32(72u << 16).U32(72u << 16).Box(0, 0, size, size).U32(0);
    // The bounds start from the first point and not from zero, so a polygon away from the origin
    // gets a tight box. The list must hold at least one point.
    Rect box{points[0].v, points[0].h, points[0].v, points[0].h};
    for (const Point& p : points)
        box = Rect{std::min(box.top, p.v), std::min(box.left, p.h), std::max(box.bottom, p.v), std::max(box.right, p.h)};
    // The polygon's size counts its own two bytes, the 8 of the box and 4 for each point: 1,250
    // points make 5010. It has 16 bits, so at most 16,381 points fit.
    pict.U16(0x0074).U16(UInt16(10 + 4 * points.size())).Box(box.top, box.left, box.bottom, box.right);
    for (const Point& p : points)
        pict.U16(UInt16(p.v)).U16(UInt16(p.h));
    pict.U16(0x00FF);
    pict.data[0] = UInt8(pict.data.size() >> 8);
    pict.data[1] = UInt8(pict.data.size());
    return pict.data;
}

// The bounds of the regions a port is asked to paint, through its bottleneck.
std::vector<Rect> gPaintedRegions;

// Stands in for the port's region drawing: it notes the bounds and paints nothing. The bounds are
// copied, since the region belongs to the caller.
void NoteRegion(GrafVerb, RgnHandle rgn)
{
    Rect bounds;
    gPaintedRegions.push_back(*GetRegionBounds(rgn, &bounds));
}

// A zigzag of 1,250 points reaching 30,000 units above and below its 200-unit frame, painted and
// drawn at 64 x 64: its slivers are thin once shrunk, and the pass that keeps them a pixel wide
// builds its shapes only where the port shows them (it took seconds to build them whole).
TEST(QDPicture, ThinPolygonsAreBuiltOnlyWhereTheyShow)
{
    std::vector<Point> zigzag;
    // Points are vertical first: the spikes move one unit to the right each time, so 200 of the
    // 1,250 lie within the frame's width.
    for (short i = 0; i < 1250; ++i)
        zigzag.push_back(Point{short(i & 1 ? 30000 : -30000), i});
    PicHandle picture = PictureOf(PaintedPolygon(200, zigzag));
    const Rect dst{0, 0, 64, 64};
    StWorld world(64, 64);
    CQDProcs procs{};
    procs.rgnProc = NoteRegion;
    // The list is global and may hold entries from an earlier run of the test.
    gPaintedRegions.clear();
    SetPortGrafProcs(world.World(), &procs);
    DrawPicture(picture, &dst);
    // The port must let go of the procs before they leave scope, and the second playback needs
    // normal drawing again to put ink in the world.
    SetPortGrafProcs(world.World(), nullptr);
    // With no regions noted, the loop below would pass without checking anything.
    ASSERT_FALSE(gPaintedRegions.empty());
    for (const Rect& r : gPaintedRegions)
        EXPECT_TRUE(r.top >= 0 && r.left >= 0 && r.bottom <= 64 && r.right <= 64)
            << r.top << "," << r.left << "," << r.bottom << "," << r.right;
    // A sliver a third of a pixel apart: every pixel is inked.
    DrawPicture(picture, &dst);
    EXPECT_QD_PIXELS(world, std::vector<std::string>(64, std::string(64, '#')));
    KillPicture(picture);
}

// Two thin strips painted as one polygon, joined through a corner by an edge run there and back
// (as a metafile's set of polygons is recorded): shrunk, each strip keeps a pixel's width, and the
// join, which outlines nothing, draws nothing.
TEST(QDPicture, ThinPolygonsDrawNoEdgeRunBothWays)
{
    // Points are vertical first. At a quarter of the size the strips, 4 units tall, become row 10
    // and row 75, and the join at h = 40 would show up in column 10.
    const std::vector<Point> strips{{40, 40}, {40, 360}, {44, 360}, {44, 40}, {40, 40}, {300, 40},
                                    {300, 360}, {304, 360}, {304, 40}, {300, 40}, {40, 40}};
    PicHandle picture = PictureOf(PaintedPolygon(400, strips));
    StWorld world(100, 100);
    const Rect dst{0, 0, 100, 100};
    DrawPicture(picture, &dst);
    KillPicture(picture);
    int joinInk = 0, stripInk = 0;
    // Looks at the join's column between the strips, staying a little away from both so that their
    // own ink isn't counted.
    for (short v = 13; v < 74; ++v)
        joinInk += qdtest::PixelAt(world, 10, v) != 0xFFFFFF;
    // Counts both strips over columns 10 to 89, so two unbroken lines give 2 * 80 = 160.
    for (short h = 10; h < 90; ++h)
        stripInk += (qdtest::PixelAt(world, h, 10) != 0xFFFFFF) + (qdtest::PixelAt(world, h, 75) != 0xFFFFFF);
    EXPECT_EQ(joinInk, 0);
    EXPECT_EQ(stripInk, 160);
}

TEST(QDPackBits, RoundTripsAndRefusesOverruns)
{
    // The rows cover the empty row, a single byte, one run and a mix of both kinds. One packed
    // count covers at most 128 bytes, so the run of 300 and the 257 bytes without repeats must
    // each be split.
    const std::vector<std::vector<UInt8>> rows{
        {},
        {7},
        {1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
        {1, 2, 3, 4, 5, 5, 5, 6},
        std::vector<UInt8>(300, 0xAA),
        [] {
            std::vector<UInt8> v(257);
            for (size_t i = 0; i < v.size(); ++i)
                v[i] = UInt8(i * 7);
            return v;
        }(),
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.size());
        std::vector<UInt8> packed;
        QDPackBits(row.data(), row.size(), packed);
        std::vector<UInt8> unpacked(row.size());
        EXPECT_TRUE(QDUnpackBits(packed.data(), packed.size(), unpacked.data(), unpacked.size(), 1));
        EXPECT_EQ(unpacked, row);
    }
    UInt8 out[4];
    // A count byte n above 128 repeats the next unit 257 - n times: 0xF0 gives 17. A count below
    // 128 promises n + 1 literal units.
    const UInt8 longRun[] = {0xF0, 0x11};        // 17 bytes into 4
    const UInt8 shortLiteral[] = {0x05, 1, 2};   // 6 bytes promised, 2 given
    const UInt8 words[] = {0xFF, 0x12, 0x34};    // two words
    EXPECT_FALSE(QDUnpackBits(longRun, sizeof longRun, out, sizeof out, 1));
    EXPECT_FALSE(QDUnpackBits(shortLiteral, sizeof shortLiteral, out, sizeof out, 1));
    // With a unit of two bytes, 0xFF repeats the word 257 - 255 = 2 times, which fills the four
    // bytes exactly. The checks look at the second copy.
    EXPECT_TRUE(QDUnpackBits(words, sizeof words, out, sizeof out, 2));
    EXPECT_EQ(out[2], 0x12);
    EXPECT_EQ(out[3], 0x34);
}

// Reads the bytes unchanged, with no skipping of white space. A file that can't be opened gives an
// empty vector, which the caller's size check catches.
std::vector<UInt8> ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<UInt8>(std::istreambuf_iterator<char>(in), {});
}

TEST(QDPictureCorpus, EveryFilePlaysToTheEnd)
{
    const auto files = grixtest::CorpusFiles("pict");
    GRIX_SKIP_WITHOUT_CORPUS(files.empty());
    grixtest::ScratchDir scratch;
    const char* pngDir = std::getenv("GRIX_QD_PNG_DIR");
    for (const auto& path : files) {
        SCOPED_TRACE(path.filename().string());
        const std::vector<UInt8> file = ReadFile(path);
        // After the 512 bytes there must be more than the 10 bytes of picture size and frame.
        ASSERT_GT(file.size(), 512u + 10u);
        // Files start with a 512-byte header for applications.
        PicHandle picture = PictureOf(std::vector<UInt8>(file.begin() + 512, file.end()));
        Rect frame;
        QDGetPictureBounds(picture, &frame);
        // Keeps each side between 1 and 1024, so an empty or huge frame still gives a world that
        // can be made. The picture is then stretched to that world, and its proportions may
        // change.
        const short width = short(std::clamp(frame.right - frame.left, 1, 1024));
        const short height = short(std::clamp(frame.bottom - frame.top, 1, 1024));
        StWorld world(width, height);
        const Rect dst{0, 0, height, width};
        DrawPicture(picture, &dst);
        EXPECT_EQ(QDError(), noErr);
        // The images go to the chosen directory if there is one and otherwise to the scratch
        // directory, so that writing a PNG is tested in both cases.
        const std::filesystem::path out = (pngDir ? std::filesystem::path(pngDir) : scratch.Path())
            / (path.stem().string() + ".png");
        EXPECT_TRUE(qdtest::WritePNG(world, out));
        KillPicture(picture);
    }
}

} // namespace
