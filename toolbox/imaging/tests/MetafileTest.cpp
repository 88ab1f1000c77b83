// Windows metafile playback: frames and mapping modes, objects, drawing records, bitmaps, and
// damaged records.
#include "testing/CorpusTest.h"
#include "toolbox/imaging/GraphicsImporter.h"
#include "toolbox/imaging/MetafileBitmap.h"
#include "toolbox/imaging/MetafileWork.h"
#include "toolbox/imaging/WindowsMetafile.h"
#include "toolbox/imaging/tests/ImageFixtures.h"
#include "toolbox/imaging/tests/PlayedPictureCheck.h"
#include "toolbox/memory/MacMemory.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/quickdraw/testing/QDTestImage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

namespace {

using imagetest::Bytes;

// top,left,bottom,right
std::string RectText(const Rect& r)
{
    return std::to_string(r.top) + "," + std::to_string(r.left) + "," + std::to_string(r.bottom) + "," + std::to_string(r.right);
}

// Builds a metafile record by record, in little-endian order.
class Metafile {
public:
    explicit Metafile(UInt16 objects = 4) : mObjects(objects) {}

    Metafile& Record(UInt16 function, std::initializer_list<SInt32> words, const Bytes& tail = {})
    {
        Bytes r;
        const size_t size = 6 + words.size() * 2 + tail.size() + (tail.size() & 1);
        Put32(r, UInt32(size / 2));
        Put16(r, function);
        for (SInt32 w : words)
            Put16(r, UInt16(w));
        r.insert(r.end(), tail.begin(), tail.end());
        if (tail.size() & 1)
            r.push_back(0);
        mRecords.insert(mRecords.end(), r.begin(), r.end());
        return *this;
    }
    Metafile& Window(SInt16 x, SInt16 y, SInt16 width, SInt16 height)
    {
        return Record(0x020B, {y, x}).Record(0x020C, {height, width});
    }
    Metafile& Raw(const Bytes& bytes)
    {
        mRecords.insert(mRecords.end(), bytes.begin(), bytes.end());
        return *this;
    }
    // The data, ended by an end record unless asked not to; with a placeable header when given bounds.
    Bytes Data(bool end = true, const Rect* placeable = nullptr, UInt16 unitsPerInch = 1440) const
    {
        Bytes out;
        if (placeable) {
            Put32(out, 0x9AC6CDD7);
            Put16(out, 0);
            Put16(out, UInt16(placeable->left));
            Put16(out, UInt16(placeable->top));
            Put16(out, UInt16(placeable->right));
            Put16(out, UInt16(placeable->bottom));
            Put16(out, unitsPerInch);
            Put32(out, 0);
            Put16(out, 0);
        }
        Put16(out, 1);
        Put16(out, 9);
        Put16(out, 0x300);
        Put32(out, 0);
        Put16(out, mObjects);
        Put32(out, 0);
        Put16(out, 0);
        out.insert(out.end(), mRecords.begin(), mRecords.end());
        if (end) {
            Put32(out, 3);
            Put16(out, 0);
        }
        return out;
    }

    static void Put16(Bytes& b, UInt16 v)
    {
        b.push_back(UInt8(v));
        b.push_back(UInt8(v >> 8));
    }
    static void Put32(Bytes& b, UInt32 v)
    {
        Put16(b, UInt16(v));
        Put16(b, UInt16(v >> 16));
    }

private:
    UInt16 mObjects;
    Bytes mRecords;
};

// COLORREF words: low word red | green << 8, high word blue.
constexpr SInt32 kRedLow = 0x00FF, kRedHigh = 0;
constexpr SInt32 kBlueLow = 0, kBlueHigh = 0x00FF;

Metafile& SolidBrush(Metafile& m, SInt32 low, SInt32 high) { return m.Record(0x02FC, {0, low, high, 0}); }
Metafile& NullPen(Metafile& m) { return m.Record(0x02FA, {5, 0, 0, 0, 0}); }

// Plays the metafile and draws its picture over a world of the given size.
struct Played {
    OSErr error = noErr;
    Rect bounds{};
    Rect natural{};
    std::unique_ptr<qdtest::StWorld> world;
};

Played Play(const Bytes& data, SInt16 width, SInt16 height)
{
    Played out;
    PicHandle picture = nullptr;
    out.error = PlayWindowsMetafile(data.data(), data.size(), picture, &out.natural);
    out.world = std::make_unique<qdtest::StWorld>(width, height);
    if (out.error == noErr) {
        QDGetPictureBounds(picture, &out.bounds);
        const Rect dst{0, 0, height, width};
        DrawPicture(picture, &dst);
        KillPicture(picture);
    }
    return out;
}

const std::map<UInt32, char> kLegend{{0xFFFFFF, '.'}, {0x000000, '#'}, {0xFF0000, 'r'}, {0x0000FF, 'b'}};

// Where pictures drawn by the tests go, for a look.
std::filesystem::path OutputFolder(const char* kind)
{
    const std::filesystem::path folder = std::filesystem::path(GRIX_IMAGING_OUTPUT) / kind;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    return folder;
}

TEST(Metafile, FrameIsTheWindow)
{
    Metafile m;
    m.Window(0, 0, 200, 100);
    const Played p = Play(m.Data(), 4, 2);
    ASSERT_EQ(p.error, noErr);
    EXPECT_EQ(RectText(p.bounds), "0,0,100,200");
    EXPECT_EQ(RectText(p.natural), "0,0,100,200");

    Metafile shifted;
    shifted.Window(-50, -50, 200, 100);
    const Played q = Play(shifted.Data(), 4, 2);
    ASSERT_EQ(q.error, noErr);
    EXPECT_EQ(RectText(q.bounds), "-50,-50,50,150");

    // No window and no placeable header: nothing to frame.
    EXPECT_EQ(Play(Metafile().Data(), 4, 2).error, codecBadDataErr);
    // A window wholly past 16-bit coordinates frames nothing either.
    Metafile outside;
    outside.Window(32767, 32767, 100, 100);
    EXPECT_EQ(Play(outside.Data(), 4, 2).error, codecBadDataErr);
}

// Every mapping mode fills the frame: coordinates stay in the window's units.
TEST(Metafile, EveryMappingModeDrawsOverTheWholeFrame)
{
    for (SInt16 mode : {1, 2, 3, 4, 5, 6, 7, 8}) {
        Metafile m;
        m.Record(0x0103, {mode}).Window(0, 0, 400, 200);
        SolidBrush(m, kRedLow, kRedHigh).Record(0x012D, {0});
        NullPen(m).Record(0x012D, {1});
        m.Record(0x041B, {200, 400, 0, 200}); // right half
        const Played p = Play(m.Data(), 4, 2);
        ASSERT_EQ(p.error, noErr) << mode;
        EXPECT_QD_PIXELS(p.world->World(), {"..rr", "..rr"}, kLegend) << "mode " << mode;
    }
}

TEST(Metafile, PlaceableHeaderGivesTheSamePictureAndItsSizeInPoints)
{
    Metafile m;
    m.Window(0, 0, 2880, 1440);
    SolidBrush(m, kBlueLow, kBlueHigh).Record(0x012D, {0});
    NullPen(m).Record(0x012D, {1});
    m.Record(0x041B, {1440, 1440, 0, 0});
    const Rect bounds{0, 0, 1440, 2880};
    const Played with = Play(m.Data(true, &bounds), 4, 2);
    const Played without = Play(m.Data(), 4, 2);
    ASSERT_EQ(with.error, noErr);
    EXPECT_EQ(RectText(with.natural), "0,0,72,144"); // two inches by one
    EXPECT_EQ(RectText(with.bounds), RectText(without.bounds));
    EXPECT_QD_PIXELS(with.world->World(), {"bb..", "bb.."}, kLegend);
    EXPECT_QD_PIXELS(without.world->World(), {"bb..", "bb.."}, kLegend);

    // A placeable header without window records frames the picture by its bounds.
    Metafile bare;
    SolidBrush(bare, kRedLow, kRedHigh).Record(0x012D, {0});
    NullPen(bare).Record(0x012D, {1});
    bare.Record(0x041B, {20, 20, 0, 10});
    const Rect small{0, 0, 20, 40};
    const Played framed = Play(bare.Data(true, &small, 72), 4, 2);
    ASSERT_EQ(framed.error, noErr);
    EXPECT_EQ(RectText(framed.bounds), "0,0,20,40");
    EXPECT_QD_PIXELS(framed.world->World(), {".r..", ".r.."}, kLegend);
}

TEST(Metafile, FlippedWindowIsDrawnUprightInItsFrame)
{
    Metafile m;
    m.Window(0, 100, 100, -100); // y runs upward
    SolidBrush(m, kRedLow, kRedHigh).Record(0x012D, {0});
    NullPen(m).Record(0x012D, {1});
    m.Record(0x041B, {100, 100, 50, 0}); // the upper half in logical units
    const Played p = Play(m.Data(), 2, 2);
    ASSERT_EQ(p.error, noErr);
    EXPECT_QD_PIXELS(p.world->World(), {"rr", ".."}, kLegend);
}

TEST(Metafile, PensBrushesAndTheObjectTable)
{
    // A null pen fills without framing; a dashed pen frames.
    Metafile m(2);
    m.Window(0, 0, 8, 4);
    SolidBrush(m, kRedLow, kRedHigh); // slot 0
    NullPen(m);                       // slot 1
    m.Record(0x02FA, {0, 1, 1, kBlueLow, kBlueHigh}); // table full: dropped
    m.Record(0x012D, {0}).Record(0x012D, {1}).Record(0x012D, {2}); // 2 selects nothing
    m.Record(0x041B, {4, 8, 0, 0});
    const Played p = Play(m.Data(), 8, 4);
    ASSERT_EQ(p.error, noErr);
    EXPECT_QD_PIXELS(p.world->World(), {"rrrrrrrr", "rrrrrrrr", "rrrrrrrr", "rrrrrrrr"}, kLegend);

    // Deleting frees the slot for the next object; a deleted index selects nothing.
    Metafile d(1);
    d.Window(0, 0, 4, 3);
    SolidBrush(d, kRedLow, kRedHigh).Record(0x01F0, {0}).Record(0x012D, {0});
    SolidBrush(d, kBlueLow, kBlueHigh).Record(0x012D, {0});
    NullPen(d).Record(0x012D, {5});
    d.Record(0x041B, {3, 4, 0, 0});
    const Played q = Play(d.Data(), 4, 3);
    EXPECT_QD_PIXELS(q.world->World(), {"####", "#bb#", "####"}, kLegend); // blue fill, default black pen
}

TEST(Metafile, HatchedBrushFillsWithItsPattern)
{
    Metafile m;
    m.Window(0, 0, 8, 8);
    m.Record(0x02FC, {2, 0, 0, 0}); // hatched, black, horizontal
    NullPen(m).Record(0x012D, {0}).Record(0x012D, {1});
    m.Record(0x041B, {8, 8, 0, 0});
    const Played p = Play(m.Data(), 8, 8);
    ASSERT_EQ(p.error, noErr);
    EXPECT_QD_PIXELS(p.world->World(),
                     {"........", "........", "........", "########", "........", "........", "........", "########"});
}

TEST(Metafile, LinesPolygonsAndPolyPolygons)
{
    Metafile m;
    m.Window(0, 0, 6, 6);
    m.Record(0x0214, {0, 0}).Record(0x0213, {0, 5}); // top line
    SolidBrush(m, kRedLow, kRedHigh).Record(0x012D, {0});
    NullPen(m).Record(0x012D, {1});
    m.Record(0x0324, {4, 0, 2, 3, 2, 3, 4, 0, 4}); // rectangle (0,2)-(3,4)
    // Two squares in one region; the point counts are checked against the record.
    m.Record(0x0538, {2, 4, 4, 4, 2, 6, 2, 6, 4, 4, 4, 4, 4, 6, 4, 6, 6, 4, 6});
    m.Record(0x0324, {200, 0, 0, 1, 1}); // more points than the record holds: nothing
    const Played p = Play(m.Data(), 6, 6);
    ASSERT_EQ(p.error, noErr);
    EXPECT_QD_PIXELS(p.world->World(), {"######", "......", "rrr.rr", "rrr.rr", "....rr", "....rr"}, kLegend);
}

// Pens: style (solid, dashes, none), width (x; y is not used) and colour.
Metafile& Pen(Metafile& m, SInt32 style, SInt32 width, SInt32 low = 0, SInt32 high = 0)
{
    return m.Record(0x02FA, {style, width, 0, low, high});
}

// Ink in the world by rows, '#' black, 'r' red, '.' white.
std::vector<std::string> Rows(const qdtest::StWorld& world)
{
    return qdtest::AsciiOf(world.World(), kLegend);
}

// Polylines, arcs, chords, pies and rounded rectangles are drawn, each with its pen and brush,
// where they were not played at all.
TEST(Metafile, PolylinesArcsChordsPiesAndRoundedRectangles)
{
    struct Case {
        const char* name;
        Metafile metafile;
        std::vector<std::string> rows;
    };
    std::vector<Case> cases;
    {
        Metafile m;
        m.Window(0, 0, 8, 8);
        m.Record(0x0325, {3, 0, 0, 7, 0, 7, 7}); // top, then down the right
        cases.push_back({"polyline", m, {"########", ".......#", ".......#", ".......#", ".......#", ".......#",
                                         ".......#", ".......#"}});
    }
    {
        Metafile m;
        m.Window(0, 0, 8, 8);
        SolidBrush(m, kRedLow, kRedHigh).Record(0x012D, {0});
        m.Record(0x061C, {4, 4, 8, 8, 0, 0}); // corners of 4 x 4, black frame, red inside
        cases.push_back({"rounded rectangle", m, {".######.", "#rrrrrr#", "#rrrrrr#", "#rrrrrr#", "#rrrrrr#",
                                                  "#rrrrrr#", "#rrrrrr#", ".######."}});
    }
    {
        // The pie of the upper right quarter: from the radial to the right (8, 4) counter-clockwise
        // to the one upwards (4, 0).
        Metafile m;
        m.Window(0, 0, 8, 8);
        SolidBrush(m, kRedLow, kRedHigh).Record(0x012D, {0});
        NullPen(m).Record(0x012D, {1});
        m.Record(0x081A, {0, 4, 4, 8, 8, 8, 0, 0});
        cases.push_back({"pie", m, {"....rr..", "....rrr.", "....rrrr", "....rrrr", "........", "........",
                                    "........", "........"}});
    }
    {
        // The chord cutting off the left half.
        Metafile m;
        m.Window(0, 0, 8, 8);
        SolidBrush(m, kRedLow, kRedHigh).Record(0x012D, {0});
        NullPen(m).Record(0x012D, {1});
        m.Record(0x0830, {8, 4, 0, 4, 8, 8, 0, 0});
        cases.push_back({"chord", m, {"..rr....", ".rrr....", "rrrr....", "rrrr....", "rrrr....", "rrrr....",
                                      ".rrr....", "..rr...."}});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Played p = Play(c.metafile.Data(), 8, 8);
        ASSERT_EQ(p.error, noErr);
        qdtest::WritePNG(p.world->World(), OutputFolder("wmf-records") / (std::string(c.name) + ".png"));
        EXPECT_QD_PIXELS(p.world->World(), c.rows, kLegend);
    }
}

// An arc is the line counter-clockwise from its start radial to its end one: the upper left
// quarter of its circle here, nothing of the rest.
TEST(Metafile, ArcsRunCounterClockwiseFromStartToEnd)
{
    Metafile m;
    m.Window(0, 0, 40, 40);
    m.Record(0x0817, {20, 0, 0, 20, 40, 40, 0, 0}); // from the top (20, 0) round to the left (0, 20)
    const Played p = Play(m.Data(), 40, 40);
    ASSERT_EQ(p.error, noErr);
    const Rect ink = qdtest::InkBox(p.world->World());
    EXPECT_LE(ink.right, 21);
    EXPECT_LE(ink.bottom, 21);
    EXPECT_EQ(ink.left, 0);
    EXPECT_EQ(ink.top, 0);
    EXPECT_EQ(qdtest::InkPieces(p.world->World()), 1);
}

// A pen draws as wide as it is, scaled with the picture and centred on its line; a null pen draws
// nothing, and the line after it starts where it ended.
TEST(Metafile, PensDrawTheirWidthScaledWithThePicture)
{
    Metafile m;
    m.Window(0, 0, 8, 8);
    Pen(m, 0, 2).Record(0x012D, {0});
    m.Record(0x0214, {2, 0}).Record(0x0213, {2, 7});   // across, two units wide about y 2
    NullPen(m).Record(0x012D, {1});
    m.Record(0x0213, {6, 7});                           // down the right: not drawn
    m.Record(0x012D, {0}).Record(0x0213, {6, 0});      // back along y 6 from where that ended
    const Played p = Play(m.Data(), 16, 16);
    ASSERT_EQ(p.error, noErr);
    const std::string ink(16, '#'), none(16, '.');
    // Each unit is two pixels; a two-unit pen about y 2 covers units 1 and 2 and the pen's square
    // at the line's far end.
    const std::vector<std::string> rows = Rows(*p.world);
    for (SInt16 y = 0; y < 16; ++y) {
        const bool inked = (y >= 2 && y < 6) || (y >= 10 && y < 14);
        EXPECT_EQ(rows[size_t(y)].substr(0, 14), inked ? ink.substr(0, 14) : none.substr(0, 14)) << "row " << y;
    }
    EXPECT_EQ(rows[8][15], '.'); // the null pen's line
}

// Dashed pens draw dashes along any line, slanted ones too (a pattern made them solid there), in
// pixels of the natural size: 18 on, 6 off.
TEST(Metafile, DashedPensDrawDashesAlongEveryLine)
{
    Metafile m;
    m.Window(0, 0, 120, 120);
    Pen(m, 1, 1).Record(0x012D, {0});
    m.Record(0x0214, {0, 0}).Record(0x0213, {119, 119});
    m.Record(0x0325, {2, 0, 119, 119, 119});
    const Played p = Play(m.Data(), 120, 120);
    ASSERT_EQ(p.error, noErr);
    qdtest::WritePNG(p.world->World(), OutputFolder("wmf-records") / "dashes.png");
    // 168.3 units of slant: seven dashes and the first unit of an eighth; 119 across: five.
    EXPECT_EQ(qdtest::InkPieces(p.world->World()), 13);
    const std::string bottom = Rows(*p.world)[119];
    EXPECT_EQ(bottom.substr(0, 26), "###################.....##");
}

// Records that ask for much line work from a few bytes took seconds each (16,000 arcs of a wide pen,
// 352 KB: 10.6 s of CPU): a circle's 512 steps, and dashes along long lines. A playback's line
// work is bounded: past its first part the rest is drawn plainly (a one-unit pen, curves in a few
// steps, lines solid), past the bound not at all; the metafile's own lines are always drawn. Each
// case ends with a line of its own in the bottom-right corner, away from the rest.
TEST(Metafile, LineWorkIsBoundedAndThePictureStillShows)
{
    const auto start = [](SInt32 style, SInt32 width) {
        Metafile m(2);
        m.Window(0, 0, 1000, 1000);
        Pen(m, style, width).Record(0x012D, {0});
        return m;
    };
    struct Case {
        const char* name;
        Metafile metafile;
    };
    std::vector<Case> cases;
    {
        Metafile m = start(0, 300);
        for (int i = 0; i < 400; ++i)
            m.Record(0x0817, {500, 900, 500, 900, 900, 900, 0, 0}); // whole circles
        cases.push_back({"arcs of a wide pen", m});
    }
    {
        Metafile m = start(2, 1);
        std::vector<SInt32> words{2000};
        for (SInt32 i = 0; i < 2000; ++i)
            words.insert(words.end(), {i % 2 ? 900 : 0, i % 900});
        Bytes points;
        for (SInt32 w : words)
            Metafile::Put16(points, UInt16(w));
        m.Record(0x0325, {}, points);
        cases.push_back({"a dotted polyline", m});
    }
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        Pen(c.metafile, 0, 10).Record(0x012D, {1});
        const Bytes data = c.metafile.Record(0x0214, {990, 950}).Record(0x0213, {990, 999}).Data();
        PicHandle picture = nullptr;
        ASSERT_EQ(PlayWindowsMetafile(data.data(), data.size(), picture, nullptr), noErr);
        EXPECT_LE(PictureLineWork(picture), MetafileWork::MostPictureWork(data.size()));
        qdtest::StWorld world(100, 100);
        const Rect frame{0, 0, 100, 100};
        DrawPicture(picture, &frame);
        KillPicture(picture);
        qdtest::WritePNG(world.World(), OutputFolder("wmf-records") / (std::string(c.name) + ".png"));
        EXPECT_EQ(qdtest::PixelAt(world.World(), 97, 99), 0u); // the last line
        const Rect ink = qdtest::InkBox(world.World());       // the circles, the zigzag
        EXPECT_EQ(ink.top, 0);
        EXPECT_EQ(ink.left, 0);
    }
}

// Inside by the even-odd rule, plainly: an odd number of the polygon's edges cross the row's
// centre line at or left of the pixel's centre.
bool InsideByCount(const std::vector<Point>& polygon, SInt32 x, SInt32 y)
{
    const double xc = x + 0.5, yc = y + 0.5;
    int crossings = 0;
    for (size_t i = 0; i < polygon.size(); ++i) {
        Point a = polygon[i], b = polygon[(i + 1) % polygon.size()];
        if (a.v > b.v)
            std::swap(a, b);
        if (a.v <= yc && yc < b.v)
            crossings += a.h + (yc - a.v) * (b.h - a.h) / (b.v - a.v) <= xc;
    }
    return crossings & 1;
}

// A set of polygons keeps its holes; a zigzag of 500 points reaching 30,000 units past its window
// is drawn as what shows, by the even-odd rule (as a region in the metafile's units it took
// seconds to build and was more than a picture holds, so its bounding box stood in).
TEST(Metafile, PolyPolygonsKeepTheirHolesAndCostWhatShows)
{
    Metafile holes;
    holes.Window(0, 0, 8, 8);
    SolidBrush(holes, kRedLow, kRedHigh).Record(0x012D, {0});
    NullPen(holes).Record(0x012D, {1});
    holes.Record(0x0538, {3, 4, 4, 4, 0, 0, 6, 0, 6, 6, 0, 6, 2, 2, 4, 2, 4, 4, 2, 4, 6, 6, 8, 6, 8, 8, 6, 8});
    const Played withHoles = Play(holes.Data(), 8, 8);
    ASSERT_EQ(withHoles.error, noErr);
    EXPECT_QD_PIXELS(withHoles.world->World(),
                     {"rrrrrr..", "rrrrrr..", "rr..rr..", "rr..rr..", "rrrrrr..", "rrrrrr..", "......rr", "......rr"},
                     kLegend);

    std::vector<Point> zigzag;
    Bytes points;
    Metafile::Put16(points, 1);
    Metafile::Put16(points, 500);
    SInt16 x = -40;
    for (int i = 0; i < 500; ++i, x = SInt16(x + 3 + (i * 7) % 11)) {
        zigzag.push_back(Point{SInt16(i & 1 ? 30000 : -30000), x});
        Metafile::Put16(points, UInt16(x));
        Metafile::Put16(points, UInt16(zigzag.back().v));
    }
    Metafile m;
    m.Window(0, 0, 64, 8);
    SolidBrush(m, kRedLow, kRedHigh).Record(0x012D, {0});
    NullPen(m).Record(0x012D, {1});
    m.Record(0x0538, {}, points);
    const Played slivers = Play(m.Data(), 64, 8);
    ASSERT_EQ(slivers.error, noErr);
    std::vector<std::string> expected(8, std::string(64, '.'));
    for (SInt32 y = 0; y < 8; ++y)
        for (SInt32 h = 0; h < 64; ++h)
            if (InsideByCount(zigzag, h, y))
                expected[size_t(y)][size_t(h)] = 'r';
    EXPECT_QD_PIXELS(slivers.world->World(), expected, kLegend);
}

// A line drawing whose strokes are thin painted polygons, as clip art is made: a top line, a
// slanted line and a quarter circle of short pieces, 10 to 12 units wide in a 2000 x 1500 window
// of 1000 units to the inch, so under a pixel wide at its natural size of 144 x 108 points.
struct Stroke {
    std::vector<std::pair<double, double>> path; // centre line, in metafile units
    double width;
};

std::vector<Stroke> LineDrawing()
{
    std::vector<Stroke> strokes{{{{100, 106}, {1900, 106}}, 12}, {{{200, 300}, {1800, 800}}, 10}};
    Stroke arc{{}, 10};
    for (int step = 0; step <= 40; ++step) {
        const double a = 3.14159265358979 * (1 + step / 80.0);
        arc.path.emplace_back(1000 + 500 * std::cos(a), 1450 + 500 * std::sin(a));
    }
    strokes.push_back(arc);
    return strokes;
}

Bytes LineDrawingMetafile()
{
    Metafile m;
    SolidBrush(m, 0, 0).Record(0x012D, {0});
    NullPen(m).Record(0x012D, {1});
    for (const Stroke& stroke : LineDrawing())
        for (size_t i = 0; i + 1 < stroke.path.size(); ++i) {
            const auto [x0, y0] = stroke.path[i];
            const auto [x1, y1] = stroke.path[i + 1];
            const double length = std::hypot(x1 - x0, y1 - y0);
            const double nx = -(y1 - y0) / length * stroke.width / 2, ny = (x1 - x0) / length * stroke.width / 2;
            auto at = [](double v) { return SInt32(std::lround(v)); };
            m.Record(0x0324, {4, at(x0 + nx), at(y0 + ny), at(x1 + nx), at(y1 + ny), at(x1 - nx), at(y1 - ny),
                              at(x0 - nx), at(y0 - ny)});
        }
    const Rect bounds{0, 0, 1500, 2000};
    return m.Data(true, &bounds, 1000);
}

// Made at its natural size, as a sheet's picture is, then drawn at the sheet's zooms over a grey
// ground: each stroke stays one unbroken line (ink within a pixel of every step along it, and the
// drawing's ink in three pieces), and nothing but the strokes covers the ground.
TEST(Metafile, StrokesStayWholeAtEveryZoomOnTheirOwnGround)
{
    const Bytes data = LineDrawingMetafile();
    const Rect natural{0, 0, 108, 144};
    PicHandle picture = nullptr;
    ASSERT_EQ(ImportPicture(data.data(), data.size(), 0, nullptr, &natural, &picture, nullptr), noErr);
    for (int zoom : {25, 50, 75, 100, 150, 200, 400}) {
        SCOPED_TRACE("zoom " + std::to_string(zoom));
        const SInt16 width = SInt16(144 * zoom / 100), height = SInt16(108 * zoom / 100);
        qdtest::StWorld world(width, height);
        const RGBColor grey{0xC000, 0xC000, 0xC000};
        const Rect dst{0, 0, height, width};
        RGBForeColor(&grey);
        PaintRect(&dst);
        DrawPicture(picture, &dst);
        qdtest::WritePNG(world, OutputFolder("line-drawing") / ("zoom-" + std::to_string(zoom) + ".png"));
        const double scale = width / 2000.0;
        int bare = 0;
        for (const Stroke& stroke : LineDrawing())
            for (size_t i = 0; i + 1 < stroke.path.size(); ++i)
                for (int step = 0; step < 50; ++step) {
                    const auto [x0, y0] = stroke.path[i];
                    const auto [x1, y1] = stroke.path[i + 1];
                    const SInt16 h = SInt16(std::floor((x0 + (x1 - x0) * step / 50) * scale));
                    const SInt16 v = SInt16(std::floor((y0 + (y1 - y0) * step / 50) * scale));
                    bool ink = false;
                    for (int dv = -1; dv <= 1 && !ink; ++dv)
                        for (int dh = -1; dh <= 1 && !ink; ++dh)
                            ink = qdtest::PixelAt(world, SInt16(h + dh), SInt16(v + dv)) == 0x000000;
                    bare += !ink;
                }
        EXPECT_EQ(bare, 0);
        EXPECT_EQ(qdtest::InkPieces(world), 3);
        int other = 0;
        for (SInt16 v = 0; v < height; ++v)
            for (SInt16 h = 0; h < width; ++h) {
                const UInt32 pixel = qdtest::PixelAt(world, h, v);
                other += pixel != 0x000000 && pixel != 0xC0C0C0;
            }
        EXPECT_EQ(other, 0);
    }
    KillPicture(picture);
}

TEST(Metafile, TextIsDrawnAndNeverReadPastItsRecord)
{
    Metafile m;
    m.Window(0, 0, 60, 20);
    m.Record(0x02FB, {-14, 0, 0, 0, 700, 0, 0, 0, 0, 0, 0, 0, 0}).Record(0x012D, {0});
    m.Record(0x012E, {0x18}); // baseline
    const Bytes hello{'H', 'i', '!'};
    m.Record(0x0521, {3}, Bytes{'H', 'i', '!', 0, 15, 0, 2, 0});  // count, text, y 15, x 2
    m.Record(0x0521, {40}, Bytes{'x', 'y'});                         // count past the record
    m.Record(0x0A32, {15, 30, 500, 0}, Bytes{'o', 'k'});             // count past the record
    m.Record(0x0A32, {15, 45, 2, 4, 0, 0, 0, 0}, Bytes{'a', 'b'});   // with the options' rectangle
    const Played p = Play(m.Data(), 60, 20);
    ASSERT_EQ(p.error, noErr);
    long ink = 0;
    for (SInt16 v = 0; v < 20; ++v)
        for (SInt16 h = 0; h < 60; ++h)
            ink += qdtest::PixelAt(p.world->World(), h, v) != 0xFFFFFF;
    EXPECT_GT(ink, 10);
}

TEST(Metafile, DamagedRecordsEndPlayback)
{
    Metafile base;
    base.Window(0, 0, 4, 2);
    SolidBrush(base, kRedLow, kRedHigh).Record(0x012D, {0});
    NullPen(base).Record(0x012D, {1});
    const Bytes fill = Metafile().Record(0x041B, {2, 4, 0, 0}).Data(false);
    const Bytes fillRecord(fill.end() - 14, fill.end());
    struct Case {
        const char* name;
        Bytes data;
        bool drawn;
    } cases[] = {
        {"no end record", Metafile(base).Raw(fillRecord).Data(false), true},
        {"size zero", Metafile(base).Raw({0, 0, 0, 0, 0x1B, 0x04}).Raw(fillRecord).Data(), false},
        {"size past the end", Metafile(base).Raw({0xFF, 0xFF, 0, 0, 0x1B, 0x04}).Data(), false},
        {"cut record", Metafile(base).Raw(Bytes(fillRecord.begin(), fillRecord.end() - 4)).Data(false), false},
        {"unknown record", Metafile(base).Record(0x7777, {1, 2, 3}).Raw(fillRecord).Data(), true},
    };
    for (const Case& c : cases) {
        const Played p = Play(c.data, 4, 2);
        ASSERT_EQ(p.error, noErr) << c.name;
        EXPECT_QD_PIXELS(p.world->World(), c.drawn ? std::vector<std::string>{"rrrr", "rrrr"} : std::vector<std::string>{"....", "...."},
                         kLegend) << c.name;
    }
    const Bytes good = Metafile(base).Raw(fillRecord).Data();
    struct Header {
        const char* name;
        Bytes data;
    } headers[] = {
        {"empty", {}},
        {"cut header", Bytes(good.begin(), good.begin() + 10)},
        {"bad type", [&] { Bytes b = good; b[0] = 7; return b; }()},
        {"header size past the end", [&] { Bytes b = good; b[2] = 0xFF; b[3] = 0x7F; return b; }()},
        {"cut placeable header", Bytes{0xD7, 0xCD, 0xC6, 0x9A, 0, 0}},
    };
    for (const Header& h : headers) {
        PicHandle picture = nullptr;
        EXPECT_EQ(PlayWindowsMetafile(h.data.data(), h.data.size(), picture, nullptr), codecBadDataErr) << h.name;
        EXPECT_EQ(picture, nullptr) << h.name;
    }
}

TEST(Metafile, TheCallersBytesAreNotChanged)
{
    Metafile m;
    m.Window(0, 0, 4, 2);
    SolidBrush(m, kRedLow, kRedHigh).Record(0x012D, {0});
    m.Record(0x041B, {2, 4, 0, 0});
    const Rect bounds{0, 0, 2, 4};
    const Bytes data = m.Data(true, &bounds);
    const Bytes copy = data;
    Play(data, 4, 2);
    EXPECT_EQ(data, copy);
}

// Bitmaps: header, colour table and rows, as bytes after the record's fixed fields.
Bytes InfoHeader(SInt32 width, SInt32 height, UInt16 bits, UInt32 compression, UInt32 used)
{
    Bytes b;
    Metafile::Put32(b, 40);
    Metafile::Put32(b, UInt32(width));
    Metafile::Put32(b, UInt32(height));
    Metafile::Put16(b, 1);
    Metafile::Put16(b, bits);
    Metafile::Put32(b, compression);
    Metafile::Put32(b, 0);
    Metafile::Put32(b, 0);
    Metafile::Put32(b, 0);
    Metafile::Put32(b, used);
    Metafile::Put32(b, 0);
    return b;
}

Bytes Concat(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

std::string RowOf(const ImagePixels& image, SInt32 y)
{
    std::string s;
    for (SInt32 x = 0; x < image.width; ++x) {
        const UInt32 c = imagetest::ColorAt(image, x, y);
        s += c == 0xFF0000 ? 'r' : c == 0x0000FF ? 'b' : c == 0xFFFFFF ? '.' : c == 0 ? '#' : '?';
    }
    return s;
}

TEST(MetafileBitmap, DepthsTablesAndRunLengths)
{
    const Bytes redWhiteTable{0, 0, 255, 0, 255, 255, 255, 0};           // index 0 red, 1 white
    const Bytes fourColours{0, 0, 0, 0, 0, 0, 255, 0, 255, 0, 0, 0, 255, 255, 255, 0}; // black red blue white
    Bytes core{12, 0, 0, 0, 1, 0, 1, 0, 1, 0, 8, 0, 255, 0, 0}; // core header, 1 x 1, 8 bits, blue first
    core.resize(12 + 256 * 3, 0);
    core.insert(core.end(), {0, 0, 0, 0});
    struct Case {
        const char* name;
        Bytes dib;
        std::vector<std::string> rows; // top row first
    } cases[] = {
        // Rows are bottom-up and padded to 32 bits: width 5 at 8 bits takes 8 bytes.
        {"8 bits", Concat({InfoHeader(5, 2, 8, 0, 2), redWhiteTable, {0, 1, 0, 1, 0, 9, 9, 9, 1, 1, 1, 1, 1, 9, 9, 9}}),
         {".....", "r.r.r"}},
        {"1 bit, width 1", Concat({InfoHeader(1, 2, 1, 0, 0), redWhiteTable, {0x80, 0, 0, 0, 0x00, 0, 0, 0}}), {"r", "."}},
        {"24 bits", Concat({InfoHeader(2, 1, 24, 0, 0), {0, 0, 255, 255, 0, 0, 0, 0}}), {"rb"}},
        {"top-down", Concat({InfoHeader(1, -2, 24, 0, 0), {0, 0, 255, 0, 255, 255, 255, 0}}), {"r", "."}},
        {"core header, blue entry", core, {"b"}},
        // RLE8: 03 07 / 00 03 01 02 03 00 / 00 00 gives 07 07 07 01 02 03.
        {"RLE8", Concat({InfoHeader(6, 1, 8, 1, 8), Bytes(32, 0), {3, 7, 0, 3, 1, 2, 3, 0, 0, 0}}), {"######"}},
        // RLE4: 05 12 gives 1 2 1 2 1; runs past the width are dropped.
        {"RLE4", Concat({InfoHeader(5, 1, 4, 2, 4), fourColours, {5, 0x12, 9, 0x33, 0, 0}}), {"rbrbr"}},
        {"RLE4 reaches half the row", Concat({InfoHeader(4, 2, 4, 2, 4), fourColours, {4, 0x22, 0, 0, 2, 0x33, 0, 1}}),
         {"..bb", "bbbb"}},
        {"the last row without its padding", Concat({InfoHeader(1, 2, 24, 0, 0), {0, 0, 255, 0, 255, 0, 0}}),
         {"b", "r"}},
    };
    for (const Case& c : cases) {
        ImagePixels image;
        ASSERT_EQ(DecodeMetafileBitmap(c.dib.data(), c.dib.size(), image), noErr) << c.name;
        ASSERT_EQ(size_t(image.height), c.rows.size()) << c.name;
        for (size_t y = 0; y < c.rows.size(); ++y)
            EXPECT_EQ(RowOf(image, SInt32(y)), c.rows[y]) << c.name << " row " << y;
    }
}

TEST(MetafileBitmap, BadHeadersAndSizes)
{
    struct Case {
        const char* name;
        Bytes dib;
        OSErr error;
    } cases[] = {
        {"header 108, no width", Concat({{108, 0, 0, 0}, Bytes(104, 0)}), codecBadDataErr},
        {"cut header", Bytes{40, 0, 0, 0, 1, 0}, codecBadDataErr},
        {"zero width", InfoHeader(0, 1, 8, 0, 0), codecBadDataErr},
        {"huge", InfoHeader(100000, 1, 24, 0, 0), codecImageBufErr},
        {"2 bits", InfoHeader(1, 1, 2, 0, 0), noCodecErr},
        {"RLE8 on 4 bits", InfoHeader(1, 1, 4, 1, 0), noCodecErr},
        // The used count is bounded by the depth, and the table must be there.
        {"table cut", Concat({InfoHeader(1, 1, 8, 0, 0), Bytes(20, 0)}), codecBadDataErr},
        {"used count past the depth", Concat({InfoHeader(1, 1, 1, 0, 0xFFFFFFFF), Bytes(12, 0)}), noErr},
        // The rows must be there before they are allocated: a header of a few bytes must not cost
        // the 64 MiB of 4095 x 4095 pixels.
        {"a row missing", Concat({InfoHeader(1, 2, 24, 0, 0), {0, 0, 255, 0}}), codecBadDataErr},
        {"the last row cut", Concat({InfoHeader(2, 2, 24, 0, 0), Bytes(8 + 5, 0)}), codecBadDataErr},
        {"largest, no rows", InfoHeader(4095, 4095, 32, 0, 0), codecBadDataErr},
        {"largest, one row", Concat({InfoHeader(4095, 4095, 8, 0, 0), Bytes(1024 + 4096, 0)}), codecBadDataErr},
        {"largest run-length, an end code",
         Concat({InfoHeader(4095, 4095, 8, 1, 0), Bytes(1024, 0), {0, 1}}), codecBadDataErr},
        {"run-length, an end-of-line code a row", Concat({InfoHeader(4, 3, 8, 1, 1), Bytes(4, 0), {0, 0, 0, 0, 0, 1}}),
         noErr},
    };
    for (const Case& c : cases) {
        ImagePixels image;
        EXPECT_EQ(DecodeMetafileBitmap(c.dib.data(), c.dib.size(), image), c.error) << c.name;
        if (c.error != noErr) {
            EXPECT_TRUE(image.pixels.empty()) << c.name;
        }
    }
}

// An information header of 108 (V4) or 124 (V5) bytes: the 40 bytes, the red, green and blue
// masks, and the rest left 0.
Bytes LongHeader(UInt32 size, SInt32 width, SInt32 height, UInt16 bits, UInt32 compression,
                 std::initializer_list<UInt32> masks)
{
    Bytes b = InfoHeader(width, height, bits, compression, 0);
    b[0] = UInt8(size);
    for (UInt32 mask : masks)
        Metafile::Put32(b, mask);
    b.resize(size, 0);
    return b;
}

Bytes Words16(std::initializer_list<UInt16> words)
{
    Bytes b;
    for (UInt16 w : words)
        Metafile::Put16(b, w);
    return b;
}

TEST(MetafileBitmap, DirectPixelsChannelMasksAndLongHeaders)
{
    // 16-bit rows of 3 pixels take 8 bytes. Masks: red, green, blue.
    const Bytes reversed {0xFF, 0, 0, 0, 0, 0xFF, 0, 0, 0, 0, 0xFF, 0}; // red in the low byte
    struct Case {
        const char* name;
        Bytes dib;
        size_t pixelsAt;
        std::string row;
    } cases[] = {
        {"16 bits, 5-5-5", Concat({InfoHeader(3, 1, 16, 0, 0), Words16({0x7C00, 0x001F, 0x7FFF, 0})}), 0, "rb."},
        {"16 bits, 5-6-5 masks after the header",
         Concat({InfoHeader(3, 1, 16, 3, 0), Words16({0xF800, 0, 0x07E0, 0, 0x001F, 0}),
                 Words16({0xF800, 0x001F, 0x0000, 0})}),
         0, "rb#"},
        {"32 bits, masks of a 108-byte header",
         Concat({LongHeader(108, 2, 1, 32, 3, {0x000000FF, 0x0000FF00, 0x00FF0000}), {0xFF, 0, 0, 0, 0, 0, 0xFF, 0}}),
         0, "rb"},
        {"32 bits, 124-byte header without masks", Concat({LongHeader(124, 1, 1, 32, 0, {}), {0, 0, 0xFF, 0}}), 0, "r"},
        {"32 bits, masks after the header", Concat({InfoHeader(1, 1, 32, 3, 0), reversed, {0, 0, 0xFF, 0}}), 0, "b"},
        // Empty masks give no colour, and a mask of all 32 bits scales without overflow.
        {"32 bits, empty masks", Concat({InfoHeader(1, 1, 32, 3, 0), Bytes(12, 0), {0xFF, 0xFF, 0xFF, 0xFF}}), 0, "#"},
        {"32 bits, a mask of every bit",
         Concat({InfoHeader(2, 1, 32, 3, 0), {0xFF, 0xFF, 0xFF, 0xFF}, Bytes(8, 0), {0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0}}),
         0, "r#"},
        {"24 bits after a table of used colours", Concat({InfoHeader(1, 1, 24, 0, 1), {9, 9, 9, 0}, {0, 0, 0xFF, 0}}), 0,
         "r"},
        // The file's offset: a gap before the pixels, and a table that ends where they start.
        {"a gap before the pixels", Concat({InfoHeader(1, 1, 24, 0, 0), Bytes(8, 0xFF), {0, 0, 0xFF, 0}}), 48, "r"},
        {"8 bits, a table cut by the pixels",
         Concat({InfoHeader(2, 1, 8, 0, 0), {0, 0, 255, 0, 255, 255, 255, 0}, {0, 1, 0, 0}}), 48, "r."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ImagePixels image;
        ASSERT_EQ(DecodeMetafileBitmap(c.dib.data(), c.dib.size(), image, c.pixelsAt), noErr);
        ASSERT_EQ(image.height, 1);
        EXPECT_EQ(RowOf(image, 0), c.row);
    }
    // Five bits scale to eight: 16 of 31 is 131.
    const Bytes grey = Concat({InfoHeader(1, 1, 16, 0, 0), Words16({0x4210, 0})});
    ImagePixels image;
    ASSERT_EQ(DecodeMetafileBitmap(grey.data(), grey.size(), image), noErr);
    EXPECT_EQ(imagetest::ColorAt(image, 0, 0), 0x838383u);
}

TEST(MetafileBitmap, BadPixelOffsetsAndMasks)
{
    const Bytes pixel = Concat({InfoHeader(1, 1, 24, 0, 0), {0, 0, 0xFF, 0}});
    struct Case {
        const char* name;
        Bytes dib;
        size_t pixelsAt;
        OSErr error;
    } cases[] = {
        {"offset inside the header", pixel, 20, codecBadDataErr},
        {"offset past the data", pixel, pixel.size() + 1, codecBadDataErr},
        {"offset at the end: no rows", pixel, pixel.size(), codecBadDataErr},
        {"masks cut", Concat({InfoHeader(1, 1, 32, 3, 0), {0, 0, 0xFF, 0}}), 0, codecBadDataErr},
        {"offset inside the masks", Concat({InfoHeader(1, 1, 32, 3, 0), Bytes(16, 0)}), 44, codecBadDataErr},
        {"masks on 24 bits", Concat({InfoHeader(1, 1, 24, 3, 0), Bytes(16, 0)}), 0, noCodecErr},
        {"JPEG in a 124-byte header", Concat({LongHeader(124, 1, 1, 0, 4, {}), Bytes(4, 0)}), 0, noCodecErr},
        {"header 56", Concat({{56, 0, 0, 0}, Bytes(60, 0)}), 0, codecBadDataErr},
    };
    for (const Case& c : cases) {
        ImagePixels image;
        EXPECT_EQ(DecodeMetafileBitmap(c.dib.data(), c.dib.size(), image, c.pixelsAt), c.error) << c.name;
    }
}

TEST(MetafileBitmap, ABMPFileIsReadFromItsPixelOffset)
{
    // A 108-byte header, then 8 bytes of another colour before the pixels.
    const Bytes dib = Concat({LongHeader(108, 1, 1, 24, 0, {}), Bytes(8, 0xFF), {0, 0, 0xFF, 0}});
    struct Case {
        const char* name;
        UInt32 offset;
        OSErr error;
        UInt32 colour;
    } cases[] = {
        {"the file's offset", 14 + 108 + 8, noErr, 0xFF0000},
        {"offset 0: right after the header", 0, noErr, 0xFFFFFF},
        {"offset inside the file header", 10, codecBadDataErr, 0},
        {"offset past the file", 14 + 108 + 8 + 5, codecBadDataErr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes bmp {'B', 'M'};
        Metafile::Put32(bmp, UInt32(14 + dib.size()));
        Metafile::Put32(bmp, 0);
        Metafile::Put32(bmp, c.offset);
        bmp.insert(bmp.end(), dib.begin(), dib.end());
        const Rect frame {0, 0, 4, 4};
        PicHandle picture = nullptr;
        ASSERT_EQ(ImportPicture(bmp.data(), bmp.size(), 0, nullptr, &frame, &picture, nullptr), c.error);
        if (c.error != noErr)
            continue;
        qdtest::StWorld world(4, 4);
        DrawPicture(picture, &frame);
        KillPicture(picture);
        EXPECT_EQ(qdtest::PixelAt(world, 2, 2), c.colour);
    }
}

TEST(Metafile, StretchedBitmapIsDrawnOverItsDestination)
{
    const Bytes dib = Concat({InfoHeader(1, 1, 24, 0, 0), {0, 0, 255, 0}});
    Metafile m;
    m.Window(0, 0, 40, 20);
    // raster operation, usage, source h w y x, destination h w y x, then the bitmap
    m.Record(0x0F43, {0x0020, 0x00CC, 0, 1, 1, 0, 0, 20, 20, 0, 20}, dib);
    const Bytes header108 = Concat({{108, 0, 0, 0}, Bytes(104, 0)});
    m.Record(0x0F43, {0x0020, 0x00CC, 0, 1, 1, 0, 0, 20, 20, 0, 0}, header108); // draws nothing
    SolidBrush(m, kBlueLow, kBlueHigh).Record(0x012D, {0});
    NullPen(m).Record(0x012D, {1});
    m.Record(0x041B, {20, 10, 0, 0}); // the records after it are played
    const Played p = Play(m.Data(), 4, 2);
    ASSERT_EQ(p.error, noErr);
    EXPECT_QD_PIXELS(p.world->World(), {"b.rr", "b.rr"}, kLegend);
}

// A bitmap meets the ground as its raster operation says: a black and a white pixel, drawn by
// each operation over a grey ground.
TEST(Metafile, BitmapsKeepTheGroundTheirRasterOperationKeeps)
{
    const Bytes dib = Concat({InfoHeader(2, 1, 24, 0, 0), {0, 0, 0, 255, 255, 255, 0, 0}});
    struct Case {
        const char* name;
        UInt32 rop;
        const char* row;
    } cases[] = {
        {"copy", 0x00CC0020, "#."},
        {"and: white keeps the ground", 0x008800C6, "#g"},
        {"or: black keeps the ground", 0x00EE0086, "g."},
        {"inverted copy", 0x00330008, ".#"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Metafile m;
        m.Window(0, 0, 2, 1);
        m.Record(0x0F43, {SInt32(c.rop & 0xFFFF), SInt32(c.rop >> 16), 0, 1, 2, 0, 0, 1, 2, 0, 0}, dib);
        const Bytes data = m.Data();
        PicHandle picture = nullptr;
        ASSERT_EQ(PlayWindowsMetafile(data.data(), data.size(), picture, nullptr), noErr);
        qdtest::StWorld world(2, 1);
        const RGBColor grey{0x8080, 0x8080, 0x8080};
        const Rect dst{0, 0, 1, 2};
        RGBForeColor(&grey);
        PaintRect(&dst);
        DrawPicture(picture, &dst);
        KillPicture(picture);
        EXPECT_QD_PIXELS(world.World(), {c.row}, {{0xFFFFFF, '.'}, {0x000000, '#'}, {0x808080, 'g'}});
    }
}

TEST(MetafileCorpus, EveryMetafileDraws)
{
    const auto files = grixtest::CorpusFiles("wmf");
    GRIX_SKIP_WITHOUT_CORPUS(files.empty());
    for (const auto& file : files) {
        SCOPED_TRACE(file.filename().string());
        const Bytes bytes = imagetest::ReadFile(file.string());
        PicHandle picture = nullptr;
        Rect natural{};
        ASSERT_EQ(ImportPicture(bytes.data(), bytes.size(), 0, nullptr, nullptr, &picture, &natural), noErr);
        const SInt16 width = SInt16(std::min(natural.right - natural.left, 1200));
        const SInt16 height = SInt16(std::min(natural.bottom - natural.top, 1200));
        qdtest::StWorld world(width, height);
        const Rect dst{0, 0, height, width};
        DrawPicture(picture, &dst);
        long ink = 0;
        for (SInt16 v = 0; v < height; ++v)
            for (SInt16 h = 0; h < width; ++h)
                ink += qdtest::PixelAt(world.World(), h, v) != 0xFFFFFF;
        EXPECT_GT(ink, 0);
        qdtest::WritePNG(world.World(), OutputFolder("wmf") / (file.filename().string() + ".png"));
        KillPicture(picture);
    }
}

} // namespace
