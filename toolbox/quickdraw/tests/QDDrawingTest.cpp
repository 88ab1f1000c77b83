// Pixel tests of lines, shapes, patterns, modes and ports, against whole bitmaps.
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/quickdraw/testing/QDTestImage.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using qdtest::StWorld;

// Even rows take a and odd rows take b. The high bit of a byte is the leftmost pixel, so
// Rows(0xAA, 0xAA) sets columns 0, 2, 4 and 6 of each row.
Pattern Rows(UInt8 a, UInt8 b)
{
    return Pattern{{a, b, a, b, a, b, a, b}};
}

// Takes the sides in SetRect's order: left, top, right, bottom. A Rect written with braces goes
// top, left, bottom, right, so the two forms can't be swapped by copying their numbers.
Rect R(short left, short top, short right, short bottom)
{
    Rect r;
    SetRect(&r, left, top, right, bottom);
    return r;
}

// A window's visible region lacks its grow box: painting stays out of the missing corner, a
// clip inside the rest paints whole, and a changed visible region is followed.
TEST(QDPorts, AVisibleRegionWithoutACornerKeepsPaintingOutOfIt)
{
    StWorld world(6, 4);
    CGrafPtr port = world.World();
    const Rect all = R(0, 0, 6, 4);
    RgnHandle vis = NewRgn();
    RgnHandle corner = NewRgn();
    RectRgn(vis, &all);
    const Rect growBox = R(4, 2, 6, 4);
    RectRgn(corner, &growBox);
    // The source region may also be the destination: vis loses columns 4 and 5 of rows 2 and 3 in
    // place.
    DiffRgn(vis, corner, vis);
    // CopyRgn copies the shape into the port's own region, so vis can be rebuilt below and must
    // still be disposed of here.
    CopyRgn(vis, port->visRgn);
    PaintRect(&all);
    EXPECT_QD_PIXELS(world, {"######", "######", "####..", "####.."});
    EraseRect(&all);
    // This clip ends at row 2, just above the missing corner, so what remains to paint is a plain
    // rectangle of 5 by 2 pixels.
    const Rect top = R(1, 0, 6, 2);
    ClipRect(&top);
    PaintRect(&all);
    EXPECT_QD_PIXELS(world, {".#####", ".#####", "......", "......"});
    // The clip must be widened again, or the paint of the inner rectangle below would lose column
    // 0 and row 2.
    ClipRect(&all);
    EraseRect(&all);
    const Rect topLeft = R(0, 0, 1, 1);
    // The second shape moves the gap to pixel (0, 0). If the port still painted by the first one,
    // that pixel would be black and (4, 2) white.
    RectRgn(vis, &all);
    RectRgn(corner, &topLeft);
    DiffRgn(vis, corner, vis);
    CopyRgn(vis, port->visRgn);
    const Rect inner = R(0, 0, 5, 3);
    PaintRect(&inner);
    EXPECT_QD_PIXELS(world, {".####.", "#####.", "#####.", "......"});
    DisposeRgn(vis);
    DisposeRgn(corner);
}

// From (1, 1) to (6, 3) the line takes six columns over three rows, which comes to two pixels a
// row, with ink on both end points.
TEST(QDLines, OnePixelPenIncludesBothEnds)
{
    StWorld world(8, 5);
    MoveTo(1, 1);
    LineTo(6, 3);
    MoveTo(1, 4);
    LineTo(5, 4);
    EXPECT_QD_PIXELS(world, {
        "........",
        ".##.....",
        "...##...",
        ".....##.",
        ".#####..",
    });
    // The pen rests on the end point of the last LineTo, not one pixel past it.
    Point pen;
    GetPen(&pen);
    EXPECT_EQ(pen.h, 5);
    EXPECT_EQ(pen.v, 4);
}

// The pen's top left corner follows the line, so a point (h, v) inks columns h to h + 2 and rows v
// to v + 2. The line ending at (2, 2) therefore reaches column 4 and row 4.
TEST(QDLines, ThreePixelPenHangsBelowAndRight)
{
    StWorld world(8, 9);
    PenSize(3, 3);
    MoveTo(0, 0);
    LineTo(2, 2);
    MoveTo(3, 6);
    // Line takes a distance, not a point: the pen goes from (3, 6) to (6, 6). Its ink would reach
    // column 8, which lies outside the world of 8 columns and is cut off.
    Line(3, 0);
    EXPECT_QD_PIXELS(world, {
        "###.....",
        "####....",
        "#####...",
        ".####...",
        "..###...",
        "........",
        "...#####",
        "...#####",
        "...#####",
    });
}

// A pen with no width draws nothing even though its height is 2, yet LineTo still moves the pen
// location.
TEST(QDLines, EmptyPenDrawsNothingButMoves)
{
    StWorld world(4, 4);
    PenSize(0, 2);
    MoveTo(0, 0);
    LineTo(3, 3);
    EXPECT_QD_PIXELS(world, {"....", "....", "....", "...."});
    Point pen;
    GetPen(&pen);
    EXPECT_EQ(pen.h, 3);
}

// A rectangle's right and bottom sides are excluded, so R(1, 1, 7, 5) owns columns 1 to 6 and rows
// 1 to 4. The frame grows inwards from those, unlike a line, whose pen hangs below and to the
// right.
TEST(QDShapes, FrameDrawsInsideAndPaintCoversHalfOpenRect)
{
    StWorld world(8, 6);
    Rect r = R(1, 1, 7, 5);
    FrameRect(&r);
    EXPECT_QD_PIXELS(world, {
        "........",
        ".######.",
        ".#....#.",
        ".#....#.",
        ".######.",
        "........",
    });
    // The pen's width sets the thickness of the upright sides and its height that of the level
    // ones: two columns left and right, one row at top and bottom.
    PenSize(2, 1);
    EraseRect(&r);
    FrameRect(&r);
    EXPECT_QD_PIXELS(world, {
        "........",
        ".######.",
        ".##..##.",
        ".##..##.",
        ".######.",
        "........",
    });
    // The erase between the two paints must take away the frame and the first paint alike, so that
    // the two pixels of the last paint are all the ink left. The pen's size has no effect on
    // PaintRect.
    Rect small = R(2, 2, 4, 3);
    PaintRect(&small);
    EraseRect(&r);
    PaintRect(&small);
    EXPECT_QD_PIXELS(world, {
        "........",
        "........",
        "..##....",
        "........",
        "........",
        "........",
    });
}

// Each row is compared with its own reverse and with the row as far from the other end, so that
// one look at a corner and one at a middle row then speak for all four sides.
TEST(QDShapes, OvalIsSymmetricAndInsideItsRect)
{
    StWorld world(8, 8);
    Rect r = R(0, 0, 8, 8);
    PaintOval(&r);
    const std::vector<std::string> rows = qdtest::AsciiOf(world, qdtest::BlackWhite());
    for (size_t y = 0; y < rows.size(); ++y) {
        SCOPED_TRACE(y);
        EXPECT_EQ(rows[y], std::string(rows[y].rbegin(), rows[y].rend()));
        EXPECT_EQ(rows[y], rows[rows.size() - 1 - y]);
    }
    EXPECT_EQ(rows[3], "########");
    EXPECT_EQ(rows[0][0], '.');
    EraseRect(&r);
    FrameOval(&r);
    // The erase before FrameOval matters: without it the centre would still be black from the
    // painted oval. The frame has to leave the centre white and ink the leftmost column at mid
    // height.
    EXPECT_EQ(qdtest::PixelAt(world, 4, 4), 0xFFFFFFu);
    EXPECT_EQ(qdtest::PixelAt(world, 0, 4), 0x000000u);
}

TEST(QDShapes, ArcCoversItsQuarter)
{
    StWorld world(8, 8);
    Rect r = R(0, 0, 8, 8);
    // The second number is the extent, not the end angle. The centre is (4, 4), and one pixel is
    // read in each quarter, so a wrong start or direction shows.
    PaintArc(&r, 90, 90); // from 3 o'clock to 6 o'clock: the lower right quarter
    EXPECT_EQ(qdtest::PixelAt(world, 5, 5), 0x000000u);
    EXPECT_EQ(qdtest::PixelAt(world, 2, 2), 0xFFFFFFu);
    EXPECT_EQ(qdtest::PixelAt(world, 2, 5), 0xFFFFFFu);
    EXPECT_EQ(qdtest::PixelAt(world, 5, 2), 0xFFFFFFu);
}

// The corner ovals are 4 by 4, so each corner curve takes up two columns and two rows. Column 3 of
// the top row and the whole of row 3 lie past the curves and are solid.
TEST(QDShapes, RoundRectCutsCorners)
{
    StWorld world(8, 6);
    Rect r = R(0, 0, 8, 6);
    PaintRoundRect(&r, 4, 4);
    const std::vector<std::string> rows = qdtest::AsciiOf(world, qdtest::BlackWhite());
    EXPECT_EQ(rows[0][0], '.');
    EXPECT_EQ(rows[0][3], '#');
    EXPECT_EQ(rows[3], "########");
    EXPECT_EQ(rows[5][7], '.');
}

// PaintRect uses the pen's pattern and mode. Both paints lay the pattern at the same phase, so the
// second flips exactly the pixels that the first one flipped.
TEST(QDPatterns, XorTwiceRestores)
{
    StWorld world(4, 4);
    Pattern gray;
    GetQDGlobalsGray(&gray);
    PenPat(&gray);
    PenMode(patXor);
    Rect r = R(0, 0, 4, 4);
    PaintRect(&r);
    EXPECT_QD_PIXELS(world, {"#.#.", ".#.#", "#.#.", ".#.#"});
    PaintRect(&r);
    EXPECT_QD_PIXELS(world, {"....", "....", "....", "...."});
}

TEST(QDPatterns, TransferModesAgainstBlackAndWhite)
{
    // The four pixels hold each pairing of destination and pattern once: black with set, black
    // with clear, white with set, white with clear. With patBic, set bits turn pixels white, so
    // 1100 under 1010 gives 0100, or ".#..".
    struct Case {
        short mode;
        const char* row;
    };
    // Destination: two black pixels, two white; pattern bits set at x = 0 and 2.
    const Case cases[] = {
        {patCopy, "#.#."},    {patOr, "###."},     {patXor, ".##."},    {patBic, ".#.."},
        {notPatCopy, ".#.#"}, {notPatOr, "##.#"},  {notPatXor, "#..#"}, {notPatBic, "#..."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // A new world for each case brings back the default black pen in patCopy, which the paint
        // of the left half relies on.
        StWorld world(4, 1);
        Rect left = R(0, 0, 2, 1);
        PaintRect(&left);
        const Pattern pat = Rows(0xAA, 0xAA);
        PenPat(&pat);
        PenMode(c.mode);
        Rect all = R(0, 0, 4, 1);
        PaintRect(&all);
        EXPECT_QD_PIXELS(world, {c.row});
    }
}

// With a pattern all set or all clear, a mode comes down to filling, clearing, inverting or
// leaving the destination. For example, a clear pattern in notPatXor acts as a set one in patXor
// and turns "##.." into "..##".
TEST(QDPatterns, SolidPatternsInEveryMode)
{
    struct Case {
        UInt8 rows;
        short mode;
        const char* row;
    };
    // Destination: two black pixels, two white; the pattern all set or all clear.
    const Case cases[] = {
        {0xFF, patCopy, "####"},    {0x00, patCopy, "...."},    {0xFF, notPatCopy, "...."},
        {0x00, notPatCopy, "####"}, {0x00, patOr, "##.."},      {0xFF, patOr, "####"},
        {0xFF, patBic, "...."},     {0xFF, patXor, "..##"},     {0x00, notPatXor, "..##"},
    };
    for (const Case& c : cases) {
        // The cast makes the trace print a number; a UInt8 would be written as a character.
        SCOPED_TRACE(testing::Message() << int(c.rows) << " mode " << c.mode);
        StWorld world(4, 3);
        Rect left = R(0, 0, 2, 3);
        PaintRect(&left);
        const Pattern pat = Rows(c.rows, c.rows);
        PenPat(&pat);
        PenMode(c.mode);
        Rect all = R(0, 0, 4, 3);
        PaintRect(&all);
        EXPECT_QD_PIXELS(world, {c.row, c.row, c.row});
    }
}

// Patterns are aligned to local coordinates. With the origin at (1, 0) the leftmost pixel is local
// column 1, where the gray pattern's first row is clear, so the row reads ".#.#" and not "#.#.".
TEST(QDPatterns, PhaseFollowsThePortOrigin)
{
    StWorld world(4, 2);
    SetOrigin(1, 0);
    Pattern gray;
    GetQDGlobalsGray(&gray);
    Rect r = R(1, 0, 5, 2);
    FillRect(&r, &gray);
    EXPECT_QD_PIXELS(world, {".#.#", "#.#."});
}

TEST(QDPatterns, SystemListAndStandardPatterns)
{
    // The starting bytes match neither expected value, so a call that left the pattern alone would
    // be noticed.
    Pattern pat = Rows(0x12, 0x34);
    GetIndPattern(&pat, 0, 1);
    EXPECT_EQ(pat.pat[0], 0xFF);
    GetIndPattern(&pat, 0, 20);
    EXPECT_EQ(pat.pat[0], 0x00);
    // List items count from 1, and both 39 and 0 fall outside the list. Such a call must leave the
    // pattern as it was, here item 20, in all eight bytes.
    const Pattern before = pat;
    GetIndPattern(&pat, 0, 39);
    GetIndPattern(&pat, 0, 0);
    EXPECT_EQ(0, std::memcmp(&before, &pat, sizeof pat));
    Pattern dark, light;
    GetQDGlobalsDarkGray(&dark);
    GetQDGlobalsLightGray(&light);
    EXPECT_EQ(dark.pat[0], 0x77);
    EXPECT_EQ(light.pat[1], 0x22);
}

// Set pattern bits take the foreground colour and clear ones the background colour, so 0xAA gives
// red and blue in turn.
TEST(QDPatterns, ColouredPatternTakesForeAndBackColours)
{
    StWorld world(4, 1);
    const RGBColor red{0xFFFF, 0, 0}, blue{0, 0, 0xFFFF};
    RGBForeColor(&red);
    RGBBackColor(&blue);
    const Pattern pat = Rows(0xAA, 0xAA);
    Rect r = R(0, 0, 4, 1);
    FillRect(&r, &pat);
    EXPECT_QD_PIXELS(world, {"rbrb"}, {{0xFF0000, 'r'}, {0x0000FF, 'b'}});
    RGBColor fore;
    GetForeColor(&fore);
    EXPECT_EQ(fore.red, 0xFFFF);
    // ForeColor replaces the colour that RGBForeColor set, so the red part read back drops from
    // 0xFFFF to 0.
    ForeColor(blackColor);
    GetForeColor(&fore);
    EXPECT_EQ(fore.red, 0);
}

TEST(QDHilite, InvertSwapsBackgroundAndHighlightOnce)
{
    StWorld world(4, 1);
    Rect left = R(0, 0, 1, 1);
    PaintRect(&left);
    RGBColor savedHilite;
    // The highlight colour is a global shared by all ports, so it is saved here and put back at
    // the end of the test.
    LMGetHiliteRGB(&savedHilite);
    const RGBColor red{0xFFFF, 0, 0};
    LMSetHiliteRGB(&red);
    Rect all = R(0, 0, 4, 1);
    // Clearing the bit asks for highlighting in the next invert alone. That invert swaps white
    // with red and leaves the black pixel, which is neither colour, as it was.
    LMSetHiliteMode(UInt8(LMGetHiliteMode() & ~(1 << hiliteBit)));
    InvertRect(&all);
    const std::map<UInt32, char> legend{{0xFFFFFF, '.'}, {0x000000, '#'}, {0xFF0000, 'r'}};
    EXPECT_QD_PIXELS(world, {"#rrr"}, legend);
    EXPECT_TRUE(LMGetHiliteMode() & (1 << hiliteBit)); // the bit is set again
    // The bit has to be cleared again for each highlight. This second invert turns red back to
    // white, and by setting the bit it makes the third one a plain invert.
    LMSetHiliteMode(UInt8(LMGetHiliteMode() & ~(1 << hiliteBit)));
    InvertRect(&all);
    EXPECT_QD_PIXELS(world, {"#..."}, legend);
    InvertRect(&all); // a plain invert
    EXPECT_QD_PIXELS(world, {".###"}, legend);
    LMSetHiliteRGB(&savedHilite);
}

TEST(QDRegions, DifferencePaintsARing)
{
    StWorld world(8, 8);
    RgnHandle outer = NewRgn(), inner = NewRgn();
    SetRectRgn(outer, 0, 0, 8, 8);
    SetRectRgn(inner, 3, 3, 5, 5);
    DiffRgn(outer, inner, outer);
    PaintRgn(outer);
    EXPECT_QD_PIXELS(world, {
        "########",
        "########",
        "########",
        "###..###",
        "###..###",
        "########",
        "########",
        "########",
    });
    // The frame is the region less its inset, both outer and inner edges.
    EraseRgn(outer);
    // The pen is 1 by 1, so the inset region covers columns 1 to 6 and its hole grows from 3..5 to
    // 2..6. What is left over is the outermost ring and a ring around the hole.
    FrameRgn(outer);
    EXPECT_QD_PIXELS(world, {
        "########",
        "#......#",
        "#.####.#",
        "#.#..#.#",
        "#.#..#.#",
        "#.####.#",
        "#......#",
        "########",
    });
    DisposeRgn(outer);
    DisposeRgn(inner);
}

// Between OpenRgn and CloseRgn, lines and frames are collected as outlines and put no ink in the
// port. The outlines run between pixels, so the square from 1 to 5 holds columns 1 to 4, and the
// framed rectangle inside it becomes a hole.
TEST(QDRegions, OpenRgnCollectsLinesAndFrames)
{
    StWorld world(6, 6);
    RgnHandle rgn = NewRgn();
    OpenRgn();
    MoveTo(1, 1);
    LineTo(5, 1);
    LineTo(5, 5);
    LineTo(1, 5);
    LineTo(1, 1);
    Rect hole = R(2, 2, 4, 4);
    FrameRect(&hole);
    // CloseRgn stores the collected shape in a region the caller has already made with NewRgn.
    CloseRgn(rgn);
    EXPECT_QD_PIXELS(world, {"......", "......", "......", "......", "......", "......"});
    PaintRgn(rgn);
    EXPECT_QD_PIXELS(world, {"......", ".####.", ".#..#.", ".#..#.", ".####.", "......"});
    DisposeRgn(rgn);
}

// Both squares run in the same direction, so a fill by winding number would ink the inner one too;
// the even-odd rule leaves it white. The edge between (0, 0) and (2, 2) is run there and back and
// adds no area.
TEST(QDPolygons, EvenOddFillLeavesTheInnerSquare)
{
    StWorld world(8, 8);
    PolyHandle poly = OpenPoly();
    MoveTo(0, 0);
    LineTo(8, 0);
    LineTo(8, 8);
    LineTo(0, 8);
    LineTo(0, 0);
    LineTo(2, 2);
    LineTo(6, 2);
    LineTo(6, 6);
    LineTo(2, 6);
    LineTo(2, 2);
    LineTo(0, 0);
    ClosePoly();
    EXPECT_QD_PIXELS(world, std::vector<std::string>(8, "........"));
    PaintPoly(poly);
    EXPECT_QD_PIXELS(world, {
        "########",
        "########",
        "##....##",
        "##....##",
        "##....##",
        "##....##",
        "########",
        "########",
    });
    Rect box = (**poly).polyBBox;
    EXPECT_EQ(box.right, 8);
    OffsetPoly(poly, 1, 0);
    EXPECT_EQ((**poly).polyBBox.left, 1);
    KillPoly(poly);
}

// FramePoly draws just the recorded lines: no side is added from (4, 3) back to (0, 0).
TEST(QDPolygons, FrameDrawsTheRecordedLines)
{
    StWorld world(5, 4);
    PolyHandle poly = OpenPoly();
    MoveTo(0, 0);
    LineTo(4, 0);
    LineTo(4, 3);
    ClosePoly();
    FramePoly(poly);
    EXPECT_QD_PIXELS(world, {"#####", "....#", "....#", "....#"});
    KillPoly(poly);
}

TEST(QDClipping, RectAndRegionClipsLimitDrawing)
{
    StWorld world(6, 4);
    Rect clip = R(2, 1, 5, 3);
    ClipRect(&clip);
    Rect all = R(0, 0, 6, 4);
    PaintRect(&all);
    EXPECT_QD_PIXELS(world, {"......", "..###.", "..###.", "......"});

    RgnHandle lShape = NewRgn(), part = NewRgn();
    SetRectRgn(lShape, 0, 0, 2, 4);
    SetRectRgn(part, 0, 3, 6, 4);
    UnionRgn(lShape, part, lShape);
    // This erase still works under the rectangular clip, which is enough because all the ink so
    // far lies inside it.
    EraseRect(&all);
    SetClip(lShape);
    RgnHandle got = NewRgn();
    GetClip(got);
    EXPECT_TRUE(EqualRgn(got, lShape));
    MoveTo(0, 0);
    LineTo(5, 3); // a diagonal through the clip's corner
    // A pen of 6 by 4 set down at (0, 0) covers the whole world, so in patXor it inverts each
    // pixel inside the clip. The diagonal's pixels (0, 0), (1, 1) and (5, 3) turn white, the rest
    // of the L turns black, and nothing changes outside it.
    PenSize(6, 4);
    PenMode(patXor);
    MoveTo(0, 0);
    LineTo(0, 0);
    EXPECT_QD_PIXELS(world, {".#....", "#.....", "##....", "#####."});
    DisposeRgn(lShape);
    DisposeRgn(part);
    DisposeRgn(got);
}

TEST(QDPorts, SetOriginMovesCoordinatesNotPixels)
{
    StWorld world(4, 4);
    RgnHandle clip = NewRgn();
    GetClip(clip);
    // The port's rectangle moves to 10..14 while the clip keeps its numbers. The new world's clip
    // must therefore already take in local (10, 10) to (12, 12), or the paint below would be cut.
    SetOrigin(10, 10);
    Rect bounds;
    GetPortBounds(world, &bounds);
    EXPECT_EQ(bounds.left, 10);
    EXPECT_EQ(bounds.bottom, 14);
    Rect r = R(10, 10, 12, 12);
    PaintRect(&r);
    EXPECT_QD_PIXELS(world, {"##..", "##..", "....", "...."});
    RgnHandle after = NewRgn();
    GetClip(after);
    EXPECT_TRUE(EqualRgn(clip, after)); // the clip stays in local coordinates
    RGBColor c;
    // GetCPixel reads in local coordinates: (11, 11) is the world's pixel (1, 1), the last one
    // painted, and (12, 12) is just past the rectangle.
    GetCPixel(11, 11, &c);
    EXPECT_EQ(c.red, 0);
    GetCPixel(12, 12, &c);
    EXPECT_EQ(c.red, 0xFFFF);
    DisposeRgn(clip);
    DisposeRgn(after);
}

// StWorld makes its world the current port and, when its scope ends, puts back the port from
// before, which is why the checks sit in a block of their own.
TEST(QDPorts, GWorldsAndCurrentPort)
{
    CGrafPtr before;
    GDHandle beforeDevice;
    GetGWorld(&before, &beforeDevice);
    {
        StWorld world(3, 2);
        CGrafPtr current;
        GetPort(&current);
        EXPECT_EQ(current, world.World());
        PixMapHandle pm = GetGWorldPixMap(world);
        EXPECT_TRUE(LockPixels(pm));
        EXPECT_EQ(GetPixDepth(pm), 32);
        // Three pixels of four bytes need 12 bytes; the row may be padded beyond that.
        EXPECT_GE(GetPixRowBytes(pm), 12);
        EXPECT_NE(GetPixBaseAddr(pm), nullptr);
        GDHandle device;
        GetGWorld(&current, &device);
        EXPECT_EQ(device, GetGWorldDevice(world));
        UnlockPixels(pm);
    }
    CGrafPtr after;
    GetGWorld(&after, nullptr);
    EXPECT_EQ(after, before);
    GDHandle main = GetMainDevice();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ((**main).gdRect.right, 1600);
    EXPECT_EQ((**main).gdRect.bottom, 1200);
    EXPECT_EQ((**(**main).gdPMap).pixelSize, 32);
    EXPECT_EQ(GetDeviceList(), main);
}

// The flush hook below is a lambda without captures, so it reports the port it was given through
// this variable.
CGrafPtr gFlushedPort = nullptr;

TEST(QDPorts, WindowPortsShareTheScreenButNotItsOrigin)
{
    CGrafPtr saved;
    GetPort(&saved);
    CGrafPtr port = CreateNewPort();
    ASSERT_NE(port, nullptr);
    Rect bounds;
    GetPortBounds(port, &bounds);
    EXPECT_TRUE(EqualRect(&bounds, &(**GetMainDevice()).gdRect));
    SetPort(port);
    // With this origin, local (0, 0) lies 100 pixels right of and 50 below the port's top left
    // corner. The port's pixel map takes the new bounds but the device's map keeps its own, so the
    // two can't be one record.
    SetOrigin(-100, -50);
    Rect screenBounds;
    GetPixBounds((**GetMainDevice()).gdPMap, &screenBounds);
    EXPECT_EQ(screenBounds.left, 0); // the screen's own map did not move
    Rect portPixBounds;
    GetPixBounds(GetPortPixMap(port), &portPixBounds);
    EXPECT_EQ(portPixBounds.left, -100);
    Rect r{0, 0, 10, 10};
    PaintRect(&r); // no screen pixels yet: nothing to draw into, and no crash
    QDSetFlushHook([](CGrafPtr flushed, RgnHandle) { gFlushedPort = flushed; });
    QDFlushPortBuffer(port, nullptr);
    EXPECT_EQ(gFlushedPort, port);
    // The hook is global, so it is removed before a later flush can reach it.
    QDSetFlushHook(nullptr);
    DisposePort(port);
    CGrafPtr current;
    GetPort(&current);
    EXPECT_EQ(current, nullptr); // a disposed current port is no longer current
    SetPort(saved);
}

TEST(QDPorts, NewGWorldRejectsBadRequests)
{
    struct Case {
        const char* fault;
        short depth;
        Rect bounds;
        QDErr expected;
    };
    const Case cases[] = {
        {"empty rectangle", 32, {0, 0, 0, 10}, paramErr},
        {"inverted rectangle", 32, {10, 0, 0, 10}, paramErr},
        {"unknown depth", 3, {0, 0, 10, 10}, cDepthErr},
        {"row too long", 32, {0, 0, 1, 5000}, paramErr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        // A made-up pointer value that is compared but not followed. It shows that a failed call
        // doesn't write its output, not even a null.
        GWorldPtr world = reinterpret_cast<GWorldPtr>(0x1);
        EXPECT_EQ(NewGWorld(&world, c.depth, &c.bounds, nullptr, nullptr, 0), c.expected);
        EXPECT_EQ(world, reinterpret_cast<GWorldPtr>(0x1)); // untouched on failure
    }
    for (short depth : {0, 1, 2, 4, 8, 16, 32}) {
        SCOPED_TRACE(depth);
        GWorldPtr world = nullptr;
        // Ten rows of twenty columns, starting away from zero: the port must keep these bounds as
        // its local coordinates, which makes (5, 5) the first pixel.
        const Rect bounds{5, 5, 15, 25};
        ASSERT_EQ(NewGWorld(&world, depth, &bounds, nullptr, nullptr, 0), noErr);
        Rect portRect;
        GetPortBounds(world, &portRect);
        EXPECT_TRUE(EqualRect(&portRect, &bounds));
        EXPECT_EQ(qdtest::PixelAt(world, 5, 5), 0xFFFFFFu); // new worlds are white
        DisposeGWorld(world);
    }
}

// Black and white must come out exact at each depth, and patXor must swap one for the other. Two
// black and two white pixels under gray's "#.#." give ".##.".
TEST(QDPorts, IndexedWorldsTakeTheNearestColour)
{
    for (short depth : {1, 2, 4, 8}) {
        SCOPED_TRACE(depth);
        StWorld world(4, 1, depth);
        Rect r = R(0, 0, 2, 1);
        PaintRect(&r);
        EXPECT_QD_PIXELS(world, {"##.."});
        Pattern gray;
        GetQDGlobalsGray(&gray);
        PenPat(&gray);
        PenMode(patXor);
        Rect all = R(0, 0, 4, 1);
        PaintRect(&all);
        EXPECT_QD_PIXELS(world, {".##."});
    }
}

TEST(QDRects, Arithmetic)
{
    Rect a = R(0, 0, 10, 10), b = R(5, 5, 15, 15), out;
    EXPECT_TRUE(SectRect(&a, &b, &out));
    // The cast to a const reference allows the address of R's temporary to be taken; the temporary
    // lives until the end of the whole expression.
    EXPECT_TRUE(EqualRect(&out, &(const Rect&)R(5, 5, 10, 10)));
    Rect far = R(20, 20, 30, 30);
    EXPECT_FALSE(SectRect(&a, &far, &out));
    EXPECT_TRUE(EmptyRect(&out));
    UnionRect(&a, &b, &out);
    EXPECT_TRUE(EqualRect(&out, &(const Rect&)R(0, 0, 15, 15)));
    Rect inset = a;
    InsetRect(&inset, 2, 3);
    EXPECT_TRUE(EqualRect(&inset, &(const Rect&)R(2, 3, 8, 7)));
    // The rectangle is 6 wide by now, so taking 4 from each side leaves no width, and the result
    // has to count as empty.
    InsetRect(&inset, 4, 0);
    EXPECT_TRUE(EmptyRect(&inset));
    OffsetRect(&a, 3, -1);
    EXPECT_TRUE(EqualRect(&a, &(const Rect&)R(3, -1, 13, 9)));
    // A Point in braces is vertical first. (3, -1) lies on the top edge, which belongs to the
    // rectangle.
    EXPECT_TRUE(PtInRect(Point{-1, 3}, &a));
    EXPECT_FALSE(PtInRect(Point{9, 3}, &a)); // bottom edge is outside
    Rect two;
    // The two points may be any opposite corners; the result has its sides in order.
    Pt2Rect(Point{5, 9}, Point{1, 2}, &two);
    EXPECT_TRUE(EqualRect(&two, &(const Rect&)R(2, 1, 9, 5)));
    Rect src = R(0, 0, 10, 10), dst = R(100, 100, 120, 130), m = R(5, 5, 10, 10);
    // The target is twice as wide and three times as tall, starting at 100: left becomes 100 + 5 *
    // 2 = 110 and top 100 + 5 * 3 = 115.
    MapRect(&m, &src, &dst);
    EXPECT_TRUE(EqualRect(&m, &(const Rect&)R(110, 115, 120, 130)));
    Point size{1, 1};
    // ScalePt applies the same two ratios but does not add the target's position, so it suits
    // sizes such as a pen's.
    ScalePt(&size, &src, &dst);
    EXPECT_EQ(size.h, 2);
    EXPECT_EQ(size.v, 3);
}

} // namespace
