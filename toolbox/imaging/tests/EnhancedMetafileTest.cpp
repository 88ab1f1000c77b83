// Enhanced metafile playback: the frame, the mapping, shapes, polygons,
// lines, bitmaps, and damaged records; bitmaps without a file header.
#include "testing/FontFamily.h"
#include "toolbox/fonts/FontCatalog.h"
#include "toolbox/fonts/Fonts.h"
#include "toolbox/fonts/SymbolFaceGlyphs.h"
#include "toolbox/imaging/EnhancedMetafile.h"
#include "toolbox/imaging/GraphicsImporter.h"
#include "toolbox/imaging/MetafileWork.h"
#include "toolbox/imaging/tests/MetafileFixtures.h"
#include "toolbox/imaging/tests/PlayedPictureCheck.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/quickdraw/testing/QDTestImage.h"

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <map>
#include <string>

namespace {

using imagetest::Bytes;
using imagetest::Emf;
using imagetest::EmfFont;
using imagetest::EmfText;
using imagetest::Put32;

// A 2 x 2 bitmap of 24 bits: blue, green on top; red, white below (rows bottom-up).
Bytes SmallDib()
{
    Bytes b;
    for (UInt32 v : {40u, 2u, 2u})
        Put32(b, v);
    b.push_back(1), b.push_back(0), b.push_back(24), b.push_back(0);
    for (int i = 0; i < 6; ++i)
        Put32(b, 0);
    const UInt8 rows[] = {0, 0, 255, 255, 255, 255, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0};
    b.insert(b.end(), rows, rows + sizeof rows);
    return b;
}

PicHandle Play(const Bytes& data, Rect* natural = nullptr)
{
    PicHandle picture = nullptr;
    EXPECT_EQ(PlayEnhancedMetafile(data.data(), data.size(), picture, natural), noErr);
    return picture;
}

// The box of what is not white, of a metafile drawn at its own size.
Rect InkOf(const Bytes& data, SInt16 width, SInt16 height)
{
    PicHandle picture = Play(data);
    if (!picture)
        return Rect {};
    qdtest::StWorld world(width, height);
    const Rect frame {0, 0, height, width};
    DrawPicture(picture, &frame);
    KillPicture(picture);
    return qdtest::InkBox(world);
}

} // namespace

TEST(EnhancedMetafile, DrawsItsRecordsInItsBounds)
{
    const Bytes dib = SmallDib();
    Bytes stretch;
    const SInt32 bmi = 80, bits = 80 + 40;
    Emf emf;
    emf.Record(39, {1, 0, 0x0000FF, 0})     // a red brush in slot 1
        .Record(37, {1})                      // selected
        .Record(37, {SInt32(0x80000008)})     // the null pen
        .Record(43, {2, 2, 20, 12})           // a rectangle
        .Record(38, {2, 0, 1, 0, 0x00FF00})   // a green pen
        .Record(37, {2})
        .Record(27, {0, 30})                  // a line across
        .Record(54, {39, 30})
        .Record(37, {SInt32(0x80000005)})     // the null brush
        .Record(87, {0, 0, 40, 40, 3}, [] {   // a polyline of 16-bit points
            Bytes p;
            for (SInt16 v : {22, 2, 38, 2, 38, 12})
                p.push_back(UInt8(v)), p.push_back(UInt8(v >> 8));
            return p;
        }())
        .Record(81, {0, 0, 0, 0, 30, 34, 0, 0, 2, 2, bmi, 40, bits, 16, 0, 0xCC0020, 4, 4}, dib);
    Rect natural;
    PicHandle picture = Play(emf.Data(39, 39), &natural);
    ASSERT_NE(picture, nullptr);
    Rect frame;
    QDGetPictureBounds(picture, &frame);
    EXPECT_EQ(frame.right, 40);
    EXPECT_EQ(frame.bottom, 40);
    EXPECT_EQ(natural.right, 39);
    qdtest::StWorld world(40, 40);
    DrawPicture(picture, &frame);
    KillPicture(picture);
    EXPECT_EQ(qdtest::PixelAt(world, 10, 6), 0xFF0000u);  // the rectangle's brush
    EXPECT_EQ(qdtest::PixelAt(world, 1, 1), 0xFFFFFFu);   // outside it, no pen
    EXPECT_EQ(qdtest::PixelAt(world, 20, 30), 0x00FF00u); // the line
    EXPECT_EQ(qdtest::PixelAt(world, 38, 6), 0x00FF00u);  // the polyline
    EXPECT_EQ(qdtest::PixelAt(world, 30, 34), 0x0000FFu); // the bitmap's top-left pixel
    EXPECT_EQ(qdtest::PixelAt(world, 33, 37), 0xFFFFFFu); // its bottom-right pixel
}

// A bitmap laid with AND keeps the ground where it is white.
TEST(EnhancedMetafile, BitmapsKeepTheGroundTheirRasterOperationKeeps)
{
    const SInt32 bmi = 80, bits = 80 + 40;
    Emf emf;
    emf.Record(81, {0, 0, 0, 0, 0, 0, 0, 0, 2, 2, bmi, 40, bits, 16, 0, 0x8800C6, 2, 2}, SmallDib());
    PicHandle picture = Play(emf.Data(1, 1));
    ASSERT_NE(picture, nullptr);
    qdtest::StWorld world(2, 2);
    const RGBColor grey{0x8080, 0x8080, 0x8080};
    const Rect frame{0, 0, 2, 2};
    RGBForeColor(&grey);
    PaintRect(&frame);
    DrawPicture(picture, &frame);
    KillPicture(picture);
    EXPECT_EQ(qdtest::PixelAt(world, 0, 0), 0x0000FFu);
    EXPECT_EQ(qdtest::PixelAt(world, 1, 1), 0x808080u);
}

TEST(EnhancedMetafile, MapsTheWindowOntoTheViewport)
{
    // Logical units ten times the device's: the rectangle lands at a tenth.
    Emf emf;
    emf.Record(17, {8})
        .Record(9, {400, 400})
        .Record(11, {40, 40})
        .Record(39, {1, 0, 0x000000, 0})
        .Record(37, {1})
        .Record(43, {100, 100, 300, 300});
    PicHandle picture = Play(emf.Data(39, 39));
    ASSERT_NE(picture, nullptr);
    qdtest::StWorld world(40, 40);
    const Rect frame {0, 0, 40, 40};
    DrawPicture(picture, &frame);
    KillPicture(picture);
    EXPECT_EQ(qdtest::PixelAt(world, 20, 20), 0u);
    EXPECT_EQ(qdtest::PixelAt(world, 5, 5), 0xFFFFFFu);
    EXPECT_EQ(qdtest::PixelAt(world, 35, 35), 0xFFFFFFu);
}

TEST(EnhancedMetafile, DamagedDataGivesAnErrorOrWhatItHolds)
{
    Emf emf;
    emf.Record(39, {1, 0, 0, 0}).Record(37, {1}).Record(43, {2, 2, 20, 12});
    const Bytes good = emf.Data(39, 39);
    for (size_t cut = 0; cut < good.size(); ++cut) {
        SCOPED_TRACE(cut);
        PicHandle picture = nullptr;
        const OSErr error = PlayEnhancedMetafile(good.data(), cut, picture, nullptr);
        if (cut < 88) {
            EXPECT_EQ(error, codecBadDataErr);
        } else {
            EXPECT_EQ(error, noErr);
            KillPicture(picture);
        }
    }
    // Counts and offsets past the record, handles past the table, destinations past the
    // coordinates' range, a record of size 0.
    const Bytes dib = SmallDib();
    Emf hostile;
    hostile.Record(86, {0, 0, 40, 40, 0x7FFFFFFF})
        .Record(81, {0, 0, 0, 0, 0x7FFFFFFF, 0x7FFFFFFF, 0, 0, 2, 2, 80, 40, 120, 16, 0, 0xCC0020, 4, 4}, dib)
        .Record(76, {0, 0, 0, 0, 0x7FFFFFFF, 0x7FFFFFFF, 4, 4, 0xCC0020, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 100, 40,
                        140, 16}, dib)
        .Record(91, {0, 0, 40, 40, 0x40000000, 5, 3})
        .Record(84, {0, 0, 40, 40, 1, 0, 0, 5, 5, 100000, 4000, 0})
        .Record(81, {0, 0, 0, 0, 30, 34, 0, 0, 2, 2, 4000, 40, 9000, 16, 0, 0, 4, 4})
        .Record(38, {99, 0, 1, 0, 0})
        .Record(37, {99})
        .Record(44, {0, 0, 40, 40, 0x7FFFFFFF, 0x7FFFFFFF}) // corners past any picture
        .Record(34, {-1000})
        .Record(5, {0, 0, 0, 0, 1})
        .Record(0, {});
    PicHandle picture = Play(hostile.Data(39, 39));
    EXPECT_NE(picture, nullptr);
    KillPicture(picture);
    EXPECT_FALSE(IsEnhancedMetafile(good.data(), 40));
}

TEST(EnhancedMetafile, ImportedByKind)
{
    Emf emf;
    emf.Record(39, {1, 0, 0xFF0000, 0}).Record(37, {1}).Record(43, {0, 0, 39, 39});
    const Bytes data = emf.Data(39, 19);
    EXPECT_EQ(GuessImageFormat(data.data(), data.size(), 0, nullptr), ImageFormat::EMF);
    const Bytes dib = SmallDib();
    EXPECT_EQ(GuessImageFormat(dib.data(), dib.size(), 'DIB ', nullptr), ImageFormat::DIB);
    EXPECT_EQ(GuessImageFormat(dib.data(), dib.size(), 0, nullptr), ImageFormat::Unknown);
    const Rect frame {0, 0, 20, 40};
    PicHandle picture = nullptr;
    ASSERT_EQ(ImportPicture(dib.data(), dib.size(), 'DIB ', nullptr, &frame, &picture, nullptr), noErr);
    qdtest::StWorld world(40, 20);
    DrawPicture(picture, &frame);
    KillPicture(picture);
    EXPECT_EQ(qdtest::PixelAt(world, 5, 5), 0x0000FFu);
    EXPECT_EQ(qdtest::PixelAt(world, 35, 15), 0xFFFFFFu);
    // A BMP file: its 14-byte file header, then the same bitmap.
    Bytes bmp {'B', 'M'};
    Put32(bmp, UInt32(14 + dib.size()));
    Put32(bmp, 0);
    Put32(bmp, 54);
    bmp.insert(bmp.end(), dib.begin(), dib.end());
    ASSERT_EQ(ImportPicture(bmp.data(), bmp.size(), 0, nullptr, &frame, &picture, nullptr), noErr);
    KillPicture(picture);
}

// The width of "mmmm" in a font of the face (and kind), as the metafile draws it.
short WidthOfText(const std::u16string& face, UInt8 pitchAndFamily = 0)
{
    Emf emf;
    EmfFont(emf, 1, -20, face, 0, pitchAndFamily).Record(37, {1}).Record(22, {24});
    EmfText(emf, 2, 30, u"mmmm");
    const Rect ink = InkOf(emf.Data(199, 39), 200, 40);
    return short(ink.right - ink.left);
}

// Text stands where its spacing array puts each character, in the face its font names, drawn from
// its Unicode (it was Helvetica at its own advances, converted to Mac Roman).
TEST(EnhancedMetafile, TextIsPlacedByItsSpacingInItsFaceFromItsUnicode)
{
    // Four l's 15 units apart.
    Emf spaced;
    EmfFont(spaced, 1, -20, u"Arial").Record(37, {1}).Record(22, {24});
    EmfText(spaced, 5, 30, u"llll", {15, 15, 15, 15});
    const Rect placed = InkOf(spaced.Data(99, 39), 100, 40);
    EXPECT_NEAR(placed.right - placed.left, 3 * 15 + 2, 2);

    // Each face its own widths: Courier's m is far narrower than Times'.
    EXPECT_GT(WidthOfText(u"Times New Roman"), WidthOfText(u"Courier New") + 8);

    // Letters Mac Roman lacks are themselves, not question marks.
    auto drawn = [](const std::u16string& text) {
        Emf emf;
        EmfFont(emf, 1, -20, u"Arial").Record(37, {1}).Record(22, {24});
        EmfText(emf, 2, 30, text, {20, 20});
        PicHandle picture = Play(emf.Data(59, 39));
        qdtest::StWorld world(60, 40);
        const Rect frame {0, 0, 40, 60};
        DrawPicture(picture, &frame);
        KillPicture(picture);
        return qdtest::AsciiOf(world, {{0xFFFFFF, '.'}});
    };
    EXPECT_NE(drawn(u"\u0416\u0416"), drawn(u"??"));
}

// A symbol font's characters are its bullets and signs: a bullet is a small round dot on the
// line's middle, not a letter or a question mark.
TEST(EnhancedMetafile, SymbolFontsDrawTheirSigns)
{
    Emf emf;
    EmfFont(emf, 1, -40, u"Symbol", 2).Record(37, {1}).Record(22, {24});
    EmfText(emf, 5, 50, u"\uF0B7", {30});
    const Rect ink = InkOf(emf.Data(59, 59), 60, 60);
    ASSERT_GT(ink.bottom, ink.top);
    EXPECT_LT(ink.bottom - ink.top, 20);
    EXPECT_NEAR(ink.bottom - ink.top, ink.right - ink.left, 3);
    EXPECT_LT(ink.bottom, 50); // above the base line
}

// Wingdings' bytes are its own symbols, not Symbol's: drawn as the text of those symbols would be,
// a symbol past U+FFFF placed as one character; a character that stands for none of its bytes (an
// arrow) is itself beside them. Symbol's bytes are its Greek, beside such a character too.
TEST(EnhancedMetafile, WingdingsTextDrawsItsOwnSymbols)
{
    auto drawn = [](const std::u16string& face, UInt8 charSet, const std::u16string& text,
                    const std::vector<SInt32>& dx) {
        Emf emf;
        EmfFont(emf, 1, -30, face, charSet).Record(37, {1}).Record(22, {24});
        EmfText(emf, 5, 40, text, dx);
        PicHandle picture = Play(emf.Data(99, 59));
        qdtest::StWorld world(100, 60);
        const Rect frame {0, 0, 60, 100};
        DrawPicture(picture, &frame);
        KillPicture(picture);
        return qdtest::AsciiOf(world, {{0xFFFFFF, '.'}});
    };
    // A check mark and a smiley; a ballot box with a check (past U+FFFF) and a smiley.
    EXPECT_EQ(drawn(u"Wingdings", 2, u"\uF0FC\uF04A", {30, 30}), drawn(u"Wingdings", 0, u"\u2713\u263A", {30, 30}));
    EXPECT_EQ(drawn(u"Wingdings", 2, u"\uF0FEJ", {30, 30}), drawn(u"Wingdings", 0, u"\U0001F5F9\u263A", {30, 0, 30}));
    EXPECT_NE(drawn(u"Wingdings", 2, u"\uF0FC", {30}), drawn(u"Symbol", 2, u"\uF0FC", {30}));
    EXPECT_EQ(drawn(u"Wingdings", 2, u"J\u2192", {30, 30}), drawn(u"Wingdings", 0, u"\u263A\u2192", {30, 30}));
    EXPECT_EQ(drawn(u"Symbol", 2, u"a\u2192", {30, 30}), drawn(u"Symbol", 0, u"\u03B1\u2192", {30, 30}));
}

// A symbol font's bytes in a metafile are drawn as a cell draws them: with the glyph of the byte in
// the font's own face (Wine's Wingdings, where the user has none), else as the symbol the byte stands
// for from a Unicode face, never as a missing glyph's box. Wingdings' symbols past U+FFFF (0xFE's
// ballot box with check, 0x6F's white square, 0xE8's arrow) are in no Unicode face but its own; its
// ballot X (0xFB) and box with X (0xFD) are Symbola's; Wingdings 2 and 3 have byte tables of their
// own; a character beyond Latin 1 is its byte in Windows Latin 1 (Œ is 0x8C), as in a cell.
TEST(EnhancedMetafile, SymbolFontBytesDrawAsTheirCellsDo)
{
    const short wingdings = grixtest::FamilyNumber("Wingdings");
    grix::fonts::FontCatalog& catalog = grix::fonts::FontCatalog::Shared();
    grix::fonts::FontFace* face = catalog.Face(catalog.FaceFor(wingdings, 0, nullptr));
    if (!face || !face->HasSymbolMap())
        GTEST_SKIP() << "no symbol face for Wingdings (tools/bootstrap installs fonts-wine)";
    auto inMetafile = [](const std::u16string& family, const std::u16string& text) {
        Emf emf;
        EmfFont(emf, 1, -30, family, 2).Record(37, {1}).Record(22, {24});
        EmfText(emf, 5, 40, text, {30});
        PicHandle picture = Play(emf.Data(59, 59));
        qdtest::StWorld world(60, 60);
        const Rect frame {0, 0, 60, 60};
        DrawPicture(picture, &frame);
        KillPicture(picture);
        return qdtest::AsciiOf(world, {{0xFFFFFF, '.'}});
    };
    auto inCell = [](short font, UInt8 byte) {
        qdtest::StWorld world(60, 60);
        TextFont(font);
        TextSize(30);
        MoveTo(5, 40);
        DrawChar(char(byte));
        return qdtest::AsciiOf(world, {{0xFFFFFF, '.'}});
    };
    const std::vector<std::string> box = inMetafile(u"Wingdings", u"\U0010FFFE"), blank = inCell(wingdings, ' ');
    ASSERT_NE(box, blank);
    // The symbols as bytes of the font's code page (U+F000 + byte), and a letter's byte as itself,
    // whose victory hand Wine's face lacks: both paths take it from another face.
    const struct {
        const char* family;
        UInt8 byte;
        std::u16string text;
        bool own; // drawn with the glyph of the font's own face
    } cases[] = {
        {"Wingdings", 0xFE, u"\uF0FE", true}, {"Wingdings", 0x6F, u"\uF06F", true},
        {"Wingdings", 0xE8, u"\uF0E8", true}, {"Wingdings", 0x41, u"A", false},
        {"Wingdings", 0xFB, u"\uF0FB", false}, {"Wingdings", 0xFD, u"\uF0FD", false},
        {"Wingdings", 0x8C, u"\u0152", false}, {"Wingdings 2", 0x50, u"\uF050", false},
        {"Wingdings 2", 0x52, u"R", false}, {"Wingdings 3", 0x70, u"\uF070", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.family) + " " + std::to_string(c.byte));
        const short font = grixtest::FamilyNumber(c.family);
        grix::fonts::FontFace* own = catalog.Face(catalog.FaceFor(font, 0, nullptr));
        ASSERT_NE(own, nullptr);
        ASSERT_EQ(grix::fonts::SymbolFaceByteGlyph(*own, c.byte) != 0, c.own);
        const std::u16string family(c.family, c.family + std::strlen(c.family));
        const std::vector<std::string> drawn = inMetafile(family, c.text);
        EXPECT_EQ(drawn, inCell(font, c.byte));
        EXPECT_NE(drawn, box);
        EXPECT_NE(drawn, blank);
    }
}

// The application's font matching chooses the face of a font the metafile names.
TEST(EnhancedMetafile, FontsGoThroughTheFontMatching)
{
    const short courier = WidthOfText(u"Courier");
    SetMetafileFontMatcher([](const char* name, UInt8, UInt8) -> SInt16 {
        return std::string(name) == "Nowhere Mono" ? kFontCourier : 0;
    });
    const short matched = WidthOfText(u"Nowhere Mono");
    SetMetafileFontMatcher(nullptr);
    EXPECT_EQ(matched, courier);
    // Without a match, the font's kind: modern is Courier.
    EXPECT_EQ(WidthOfText(u"Nowhere Mono", 0x31), courier);
}

// Paths are filled with the brush (holes by the even-odd rule) and stroked with the pen as their
// record says; they were thin outlines.
TEST(EnhancedMetafile, PathsAreFilledAndStrokedAsTheirRecordsSay)
{
    const std::map<UInt32, char> legend {{0xFFFFFF, '.'}, {0, '#'}, {0xFF0000, 'r'}};
    // A square of 8 with a square hole of 4: moves, lines and a polygon.
    auto square = [](Emf& emf, UInt32 end) -> Emf& {
        emf.Record(39, {1, 0, 0x0000FF, 0}).Record(37, {1}) // red brush
            .Record(59, {})
            .Record(27, {1, 1}).Record(54, {9, 1}).Record(54, {9, 9}).Record(54, {1, 9}).Record(61, {})
            .Record(86, {0, 0, 10, 10, 4}, [] {
                Bytes p;
                for (SInt16 v : {3, 3, 7, 3, 7, 7, 3, 7})
                    p.push_back(UInt8(v)), p.push_back(UInt8(v >> 8));
                return p;
            }())
            .Record(60, {});
        return end ? emf.Record(end, {0, 0, 10, 10}) : emf;
    };
    struct Case {
        const char* name;
        UInt32 end;
        std::vector<std::string> rows;
    } cases[] = {
        {"fill", 62, {"..........", ".rrrrrrrr.", ".rrrrrrrr.", ".rr....rr.", ".rr....rr.", ".rr....rr.", ".rr....rr.",
                      ".rrrrrrrr.", ".rrrrrrrr.", ".........."}},
        // The pen's lines reach their end points: the outer square's to 9.
        {"stroke", 64, {"..........", ".#########", ".#.......#", ".#.#####.#", ".#.#...#.#", ".#.#...#.#", ".#.#...#.#",
                        ".#.#####.#", ".#.......#", ".#########"}},
        {"stroke and fill", 63, {"..........", ".#########", ".#rrrrrrr#", ".#r#####r#", ".#r#...#r#", ".#r#...#r#",
                                 ".#r#...#r#", ".#r#####r#", ".#rrrrrrr#", ".#########"}},
        {"aborted", 68, std::vector<std::string>(10, "..........")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Emf emf;
        PicHandle picture = Play(square(emf, c.end).Data(9, 9));
        qdtest::StWorld world(10, 10);
        const Rect frame {0, 0, 10, 10};
        DrawPicture(picture, &frame);
        KillPicture(picture);
        EXPECT_QD_PIXELS(world.World(), c.rows, legend);
    }
}

// A path of ellipses asks for 512 steps of each, filled and stroked, from 24 bytes: its line work is
// bounded as a Windows metafile's is (the rest plainly, then not at all), and the line drawn after
// it is drawn.
TEST(EnhancedMetafile, LineWorkIsBoundedAndThePictureStillShows)
{
    Emf emf;
    emf.Record(37, {SInt32(0x80000004)}).Record(59, {}); // the black brush; a path
    for (int i = 0; i < 301; ++i)
        emf.Record(42, {0, 0, 900, 900});
    emf.Record(60, {}).Record(63, {0, 0, 999, 999});
    emf.Record(27, {950, 990}).Record(54, {999, 990});
    const Bytes data = emf.Data(999, 999);
    PicHandle picture = Play(data);
    ASSERT_NE(picture, nullptr);
    EXPECT_LE(PictureLineWork(picture), MetafileWork::MostPictureWork(data.size()));
    qdtest::StWorld world(100, 100);
    const Rect frame {0, 0, 100, 100};
    DrawPicture(picture, &frame);
    KillPicture(picture);
    EXPECT_EQ(qdtest::PixelAt(world.World(), 97, 99), 0u); // the last line
    const Rect ink = qdtest::InkBox(world.World());       // the ellipses
    EXPECT_EQ(ink.top, 0);
    EXPECT_EQ(ink.left, 0);
}

// A brush blit without a bitmap paints its rectangle: button faces and bevels.
TEST(EnhancedMetafile, BrushBlitsPaintTheirRectangle)
{
    Emf emf;
    emf.Record(39, {1, 0, 0x0000FF, 0}).Record(37, {1})
        .Record(76, {0, 0, 0, 0, 2, 1, 5, 3, 0xF00021, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0})
        .Record(37, {SInt32(0x80000005)}) // the null brush paints nothing
        .Record(76, {0, 0, 0, 0, 0, 0, 1, 1, 0xF00021, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    PicHandle picture = Play(emf.Data(7, 4));
    qdtest::StWorld world(8, 5);
    const Rect frame {0, 0, 5, 8};
    DrawPicture(picture, &frame);
    KillPicture(picture);
    EXPECT_QD_PIXELS(world.World(), {"........", "..rrrrr.", "..rrrrr.", "..rrrrr.", "........"},
                     {{0xFFFFFF, '.'}, {0xFF0000, 'r'}});
}
