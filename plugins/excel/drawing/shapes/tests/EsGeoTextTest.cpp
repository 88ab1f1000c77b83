// WordArt: the text, font, size and style read from a shape's properties,
// the rectangle it proposes and the text drawn into it.
#include "plugins/excel/drawing/shapes/EsGeoText.h"

#include "plugins/excel/drawing/EsResScaler.h"
#include "plugins/excel/drawing/EsShapeProperties.h"
#include "plugins/excel/drawing/tests/EsTestRecords.h"

#include "toolbox/fonts/Fonts.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/quickdraw/testing/QDTestImage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

using namespace estest;

namespace {

constexpr UInt16 kComplex = 0x8000;
constexpr UInt32 kShows = EsGeoText::kWordArtFlag;

struct WordArt {
    std::u16string text; // with its terminator, if any
    std::u16string font; // empty: no font property
    std::vector<std::pair<UInt16, UInt32>> simple;
};

std::unique_ptr<EsShapeProperties> Read(const WordArt& art)
{
    std::vector<std::pair<UInt16, UInt32>> entries;
    LE text, font;
    text.Utf16(art.text);
    font.Utf16(art.font);
    entries.push_back({kComplex | 192, UInt32(text.Get().size())});
    Bytes complex = text.Get();
    if (!art.font.empty()) {
        entries.push_back({kComplex | 197, UInt32(font.Get().size())});
        complex = Join({complex, font.Get()});
    }
    for (const auto& entry : art.simple)
        entries.push_back(entry);
    const Bytes record = Properties(entries, complex);
    StEsBuffer buffer(record.data(), record.size());
    return std::make_unique<EsShapeProperties>(0);
}

std::u16string Terminated(std::u16string text)
{
    text.push_back(0);
    return text;
}

// For looking at: the drawn WordArt as a PNG in GRIX_QD_PNG_DIR, when set.
void Keep(CGrafPtr port, const std::string& name)
{
    if (const char* dir = std::getenv("GRIX_QD_PNG_DIR"))
        qdtest::WritePNG(port, std::filesystem::path(dir) / ("wordart-" + name + ".png"));
}

} // namespace

TEST(EsGeoText, ReadsTextFontSizeAndStyle)
{
    short courier = 0, helvetica = 0, arial = 0;
    GetFNum(reinterpret_cast<const unsigned char*>("\x07" "Courier"), &courier);
    GetFNum(reinterpret_cast<const unsigned char*>("\x05" "Arial"), &arial);
    GetFNum(reinterpret_cast<const unsigned char*>("\x09" "Helvetica"), &helvetica);
    ASSERT_NE(courier, 0);
    ASSERT_NE(arial, 0);
    struct Case {
        const char* what;
        WordArt art;
        std::string text; // in the font's encoding, with the terminator
        SInt16 font;
        UInt16 face;
        Fixed size;
    };
    const Case cases[] = {
        {"plain", {u"Hi", {}, {{255, kShows}}}, std::string("Hi\0", 3), kFontTimes, 0, 36 << 16},
        {"terminated", {Terminated(u"Hi"), {}, {{255, kShows}}}, std::string("Hi\0", 3), kFontTimes, 0, 36 << 16},
        {"padded with zeros", {Terminated(Terminated(u"Hi")), {}, {{255, kShows}}}, std::string("Hi\0", 3),
            kFontTimes, 0, 36 << 16},
        {"line breaks become spaces", {Terminated(u"a\r\nb"), {}, {{255, kShows}}}, std::string("a  b\0", 5),
            kFontTimes, 0, 36 << 16},
        {"accents in the font's encoding", {Terminated(u"Caf\u00E9"), u"Courier", {{195, 20 << 16}}},
            std::string("Caf\x8E\0", 5), courier, 0, 20 << 16},
        {"a font named in another case", {u"x", u"HELVETICA", {}}, std::string("x\0", 2), helvetica, 0, 36 << 16},
        {"the workbook's usual font", {u"x", u"Arial", {}}, std::string("x\0", 2), arial, 0, 36 << 16},
        {"an unknown font keeps Times", {u"x", u"No Such Family", {}}, std::string("x\0", 2), kFontTimes, 0, 36 << 16},
        {"every style bit", {u"x", {}, {{255, 0x4000 | 0x20 | 0x10 | 0x08 | 0x04 | 0x01}}}, std::string("x\0", 2),
            kFontTimes, bold | italic | underline | shadow, 36 << 16},
        {"a size of no points keeps 36", {u"x", {}, {{195, 0}}}, std::string("x\0", 2), kFontTimes, 0, 36 << 16},
        {"a negative size keeps 36", {u"x", {}, {{195, 0xFFFF0000}}}, std::string("x\0", 2), kFontTimes, 0, 36 << 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto properties = Read(c.art);
        const EsGeoText art(136, properties.get());
        EXPECT_EQ(std::string(art.Text().begin(), art.Text().end()), c.text);
        EXPECT_EQ(art.FontNumber(), c.font);
        EXPECT_EQ(art.Face(), c.face);
        EXPECT_EQ(art.FontSize(), c.size);
    }
    // Greek in a font of the Roman script: what the encoding lacks shows as a substitute, not as nothing.
    const auto greek = Read({Terminated(u"\u03A9\u03BC\u03AD\u03B3\u03B1"), u"Times", {{255, kShows}}});
    const EsGeoText art(136, greek.get());
    EXPECT_EQ(art.Text().size(), 6u);
}

TEST(EsGeoText, WithoutTextOrWithoutTheFlagNothingIsMeasuredOrDrawn)
{
    qdtest::StWorld world(100, 100);
    const std::unique_ptr<EsShapeProperties> tables[] = {
        Read({u"Hi", {}, {}}),                 // the flag clear
        Read({u"", {}, {{255, kShows}}}),      // no characters
        Read({Terminated(u""), {}, {{255, kShows}}}), // only the terminator
        std::make_unique<EsShapeProperties>(), // no text property
    };
    for (const auto& table : tables) {
        EsGeoText art(140, table.get());
        Rect rect{1, 2, 3, 4};
        EXPECT_FALSE(art.GetSuggestedRect(rect));
        EXPECT_EQ(rect.top, 1);
        EXPECT_EQ(rect.right, 4);
        EXPECT_FALSE(art.DrawSelf(0x00FFFFFF));
    }
    EsGeoText none(140, nullptr);
    EXPECT_FALSE(none.DrawSelf(0x00FFFFFF));
    const Rect ink = qdtest::InkBox(world);
    EXPECT_TRUE(EmptyRect(&ink));
}

TEST(EsGeoText, ProposesItsRectangleAndDrawsIntoIt)
{
    sResScaler.SetResolutionFactor(1, 1);
    struct Case {
        const char* name;
        UInt32 flags;
        Rect frame;
        // What the ink must do in the suggested rectangle r.
        bool fillsWidth;  // stretched across r
        bool onBaseline;  // its bottom on r's bottom edge (no descenders in the text)
    };
    const Case cases[] = {
        {"straight", kShows, {0, 0, 100, 500}, false, true},
        {"fitted", kShows | 0x0100, {0, 0, 100, 500}, true, false},
        {"fitted by another bit", kShows | 0x0400, {0, 0, 100, 300}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto properties = Read({Terminated(u"HIT"), {}, {{195, 6 << 16}, {255, c.flags}}});
        EsGeoText art(136, properties.get());
        Rect r = c.frame;
        ASSERT_TRUE(art.GetSuggestedRect(r));
        // Six points are 60 tenths of a point tall; as wide as the frame.
        EXPECT_EQ(r.top, 0);
        EXPECT_EQ(r.left, 0);
        EXPECT_EQ(r.bottom, 60);
        EXPECT_EQ(r.right, c.frame.right - c.frame.left);
        qdtest::StWorld world(600, 120);
        ASSERT_TRUE(art.DrawSelf(0x00FFFFFF));
        Keep(world, c.name);
        const Rect ink = qdtest::InkBox(world);
        ASSERT_FALSE(EmptyRect(&ink));
        EXPECT_LE(ink.left, 12);
        // The glyphs' side bearings stay beside the stretched text.
        if (c.fillsWidth) {
            EXPECT_GE(ink.right, r.right - 12);
            EXPECT_LE(ink.right, r.right + 1);
            EXPECT_LE(ink.top, 2);
            EXPECT_GE(ink.bottom, r.bottom - 2);
        } else {
            EXPECT_LT(ink.right, r.right / 2);
        }
        if (c.onBaseline)
            EXPECT_NEAR(ink.bottom, r.bottom, 1);
        EXPECT_LE(ink.bottom, r.bottom + 1);
    }
}

TEST(EsGeoText, TextLargerThanQuickDrawDrawsIsScaledUp)
{
    sResScaler.SetResolutionFactor(1, 1);
    // 20 and 200 points: 200 and 2000 tenths, the second beyond the largest text size.
    Rect inks[2];
    const Fixed sizes[] = {20 << 16, 200 << 16};
    for (int i = 0; i < 2; ++i) {
        const auto properties = Read({u"I", {}, {{195, UInt32(sizes[i])}, {255, kShows}}});
        EsGeoText art(136, properties.get());
        Rect r{0, 0, 2100, 900};
        ASSERT_TRUE(art.GetSuggestedRect(r));
        EXPECT_EQ(r.bottom, i == 0 ? 200 : 2000);
        qdtest::StWorld world(900, 2100);
        ASSERT_TRUE(art.DrawSelf(0x00FFFFFF));
        inks[i] = qdtest::InkBox(world);
        ASSERT_FALSE(EmptyRect(&inks[i]));
    }
    const double ratio = double(inks[1].bottom - inks[1].top) / (inks[0].bottom - inks[0].top);
    EXPECT_NEAR(ratio, 10, 0.3);
    EXPECT_NEAR(inks[1].bottom, 2000, 2);
}

TEST(EsGeoText, TextInTheShapesColourTurnsVisible)
{
    sResScaler.SetResolutionFactor(1, 1);
    struct Case {
        UInt32 fill;       // property 385, 0xFFFFFFFF for none
        WinRGB background;
        UInt32 ink;        // 0x00RRGGBB
    };
    const Case cases[] = {
        {0xFFFFFFFF, 0x00FFFFFF, 0x000000}, // white on white: black
        {0x000000FF, 0x00FFFFFF, 0xFF0000}, // red (flags, blue, green, red)
        {0x00000000, 0x00000000, 0xFFFFFF}, // black on black: white
        {0x0000FF00, 0x0000FF00, 0x000000}, // green on green: black
        {0x10000000, 0x00FFFFFF, 0xC0C0C0}, // a system colour index: the system's (button face)
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.fill);
        std::vector<std::pair<UInt16, UInt32>> simple = {{195, 6 << 16}, {255, kShows | 0x0100}};
        if (c.fill != 0xFFFFFFFF)
            simple.push_back({385, c.fill});
        const auto properties = Read({u"HH", {}, simple});
        EsGeoText art(136, properties.get());
        Rect r{0, 0, 40, 40};
        ASSERT_TRUE(art.GetSuggestedRect(r));
        qdtest::StWorld world(60, 60);
        // A grey page, so that white text shows.
        const RGBColor grey = {0x8000, 0x8000, 0x8000};
        RGBForeColor(&grey);
        const Rect page{0, 0, 60, 60};
        PaintRect(&page);
        ASSERT_TRUE(art.DrawSelf(c.background));
        int inked = 0, otherwise = 0;
        for (SInt16 v = 0; v < 60; ++v)
            for (SInt16 h = 0; h < 60; ++h)
                if (const UInt32 pixel = qdtest::PixelAt(world, h, v); pixel != 0x808080)
                    (pixel == c.ink ? inked : otherwise) += 1;
        EXPECT_GT(inked, 100);
        EXPECT_LT(otherwise, inked / 4); // edges blend with the page
    }
}

TEST(EsGeoText, VerticalTextStandsOneCharacterUnderTheOther)
{
    sResScaler.SetResolutionFactor(1, 1);
    const auto properties = Read({Terminated(u"HIT"), u"Helvetica", {{195, 6 << 16}, {255, kShows | 0x2000}}});
    EsGeoText art(136, properties.get());
    // Glyphs are measured in the current port.
    qdtest::StWorld world(100, 320);
    Rect r{0, 0, 300, 50};
    ASSERT_TRUE(art.GetSuggestedRect(r));
    EXPECT_EQ(r.top, 0);
    EXPECT_EQ(r.bottom, 300);
    EXPECT_GT(r.right - r.left, 10); // as wide as the widest glyph
    EXPECT_LT(r.right - r.left, 60);
    ASSERT_TRUE(art.DrawSelf(0x00FFFFFF));
    Keep(world, "vertical");
    const Rect ink = qdtest::InkBox(world);
    ASSERT_FALSE(EmptyRect(&ink));
    // Three capitals stretched down the rectangle, each below the last.
    EXPECT_GT(ink.bottom - ink.top, 200);
    EXPECT_LE(ink.bottom, r.bottom + 2);
    EXPECT_LT(ink.right - ink.left, 2 * (r.right - r.left));
    // Gaps of white between the letters.
    int blankRows = 0;
    for (SInt16 v = ink.top; v < ink.bottom; ++v) {
        bool blank = true;
        for (SInt16 h = ink.left; h < ink.right && blank; ++h)
            blank = qdtest::PixelAt(world, h, v) == 0xFFFFFF;
        blankRows += blank;
    }
    EXPECT_GT(blankRows, 2);
}
