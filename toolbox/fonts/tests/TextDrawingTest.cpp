// QuickDraw text drawn into worlds of 1, 8 and 32 bits, clipped, in the text
// modes, and recorded into a picture that plays back as the text drew.
#include "testing/FontFamily.h"
#include "toolbox/fonts/FontFace.h"
#include "toolbox/fonts/MissingGlyphBox.h"
#include "toolbox/fonts/Fonts.h"
#include "toolbox/fonts/QDText.h"
#include "toolbox/fonts/PlacedText.h"
#include "toolbox/fonts/QDTextStrike.h"
#include "toolbox/fonts/SymbolFaceGlyphs.h"
#include "toolbox/fonts/SymbolFontCharacters.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/quickdraw/testing/QDTestImage.h"
#include "toolbox/text/ScriptManager.h"
#include "toolbox/text/UTF8Text.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

const unsigned char kGrix[] = "\x04Grix";

// A digest of every pixel's colour, so a changed pixel shows.
UInt64 Digest(CGrafPtr port)
{
    Rect bounds;
    GetPortBounds(port, &bounds);
    UInt64 hash = 1469598103934665603ull;
    for (SInt16 v = bounds.top; v < bounds.bottom; ++v)
        for (SInt16 h = bounds.left; h < bounds.right; ++h) {
            hash ^= qdtest::PixelAt(port, h, v);
            hash *= 1099511628211ull;
        }
    return hash;
}

// Pixels that are not white.
int Ink(CGrafPtr port, const Rect& area)
{
    int count = 0;
    for (SInt16 v = area.top; v < area.bottom; ++v)
        for (SInt16 h = area.left; h < area.right; ++h)
            count += qdtest::PixelAt(port, h, v) != 0xFFFFFF;
    return count;
}

void KeepPNG(CGrafPtr port, const char* name)
{
    if (const char* folder = std::getenv("GRIX_QD_PNG_DIR"))
        qdtest::WritePNG(port, std::string(folder) + "/" + name + ".png");
}

void DrawGrix()
{
    TextFont(kFontHelvetica);
    TextSize(12);
    MoveTo(2, 12);
    DrawString(kGrix);
}

TEST(QuickDrawText, DrawsAntiAliasedInEveryDepth)
{
    struct Case {
        SInt16 depth;
        UInt64 digest;
    };
    // The digests pin the glyph images of FreeType 2.12 with light hinting; a PNG of each is
    // written to GRIX_QD_PNG_DIR when set, to look at.
    const Case cases[] = {{1, 4030725213778561406ull}, {8, 2823956142544296910ull}, {16, 15645443728742114999ull},
                          {32, 15398736863605839547ull}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.depth);
        qdtest::StWorld world(28, 16, c.depth);
        DrawGrix();
        KeepPNG(world, ("grix-" + std::to_string(c.depth)).c_str());
        EXPECT_EQ(Digest(world), c.digest);
        // The pen moved by the text's width; ink lies inside the text's box only.
        Point pen;
        GetPen(&pen);
        EXPECT_EQ(pen.h, 2 + StringWidth(kGrix));
        EXPECT_GT(Ink(world, Rect{0, 0, 16, 28}), 20);
        EXPECT_EQ(Ink(world, Rect{0, 0, 16, 2}), 0);
        EXPECT_EQ(Ink(world, Rect{0, 0, 1, 28}), 0);
        if (c.depth == 1) {
            // No grey in a 1-bit world: every pixel is black or white.
            for (SInt16 v = 0; v < 16; ++v)
                for (SInt16 h = 0; h < 28; ++h) {
                    const UInt32 pixel = qdtest::PixelAt(world, h, v);
                    EXPECT_TRUE(pixel == 0 || pixel == 0xFFFFFF);
                }
        }
    }
}

TEST(QuickDrawText, StaysInsideTheClip)
{
    qdtest::StWorld world(28, 16);
    // A clip with a hole: text shows around it, never inside it.
    RgnHandle clip = NewRgn();
    RgnHandle hole = NewRgn();
    const Rect all{0, 0, 16, 28}, middle{0, 8, 16, 14};
    RectRgn(clip, &all);
    RectRgn(hole, &middle);
    DiffRgn(clip, hole, clip);
    SetClip(clip);
    DrawGrix();
    EXPECT_EQ(Ink(world, Rect{0, 8, 16, 14}), 0);
    EXPECT_GT(Ink(world, Rect{0, 0, 16, 8}), 0);
    EXPECT_GT(Ink(world, Rect{0, 14, 16, 28}), 0);
    DisposeRgn(hole);
    DisposeRgn(clip);
}

TEST(QuickDrawText, TransferModes)
{
    qdtest::StWorld world(28, 16);
    const UInt64 blank = Digest(world);
    TextMode(srcXor);
    DrawGrix();
    EXPECT_NE(Digest(world), blank);
    DrawGrix();
    EXPECT_EQ(Digest(world), blank); // xor twice leaves nothing

    // srcCopy paints the text's box in the back colour first.
    RGBColor grey{0x8000, 0x8000, 0x8000};
    RGBBackColor(&grey);
    TextMode(srcCopy);
    DrawGrix();
    EXPECT_EQ(qdtest::PixelAt(world, 2, 12 - 11), 0x808080u); // top-left of the box, above the glyphs
    EXPECT_EQ(qdtest::PixelAt(world, 1, 12), 0xFFFFFFu);      // left of the box

    // A hidden pen draws nothing but still moves.
    TextMode(srcOr);
    qdtest::StWorld other(28, 16);
    HidePen();
    DrawGrix();
    ShowPen();
    EXPECT_EQ(Ink(other, Rect{0, 0, 16, 28}), 0);
    Point pen;
    GetPen(&pen);
    EXPECT_EQ(pen.h, 2 + StringWidth(kGrix));
}

TEST(QuickDrawText, FaceBitsChangeTheImage)
{
    UInt64 plain = 0;
    for (Style face : {Style(0), bold, italic, underline, outline, shadow}) {
        SCOPED_TRACE(int(face));
        qdtest::StWorld world(40, 18);
        TextFace(face);
        DrawGrix();
        KeepPNG(world, ("grix-face-" + std::to_string(face)).c_str());
        if (face == 0) {
            plain = Digest(world);
        } else {
            EXPECT_NE(Digest(world), plain);
        }
        if (face == underline) {
            EXPECT_GT(Ink(world, Rect{13, 2, 15, 20}), 10); // a line just below the baseline
        }
    }
}

TEST(QuickDrawText, PictureOfTextPlaysBackAsDrawn)
{
    auto drawSample = [] {
        RGBColor red{0xFFFF, 0, 0};
        RGBForeColor(&red);
        TextFont(kFontTimes);
        TextSize(14);
        TextFace(bold);
        MoveTo(3, 15);
        DrawString(reinterpret_cast<const unsigned char*>("\x05" "Sheet"));
        TextFont(kFontCourier);
        TextSize(10);
        TextFace(0);
        DrawString(reinterpret_cast<const unsigned char*>("\x02 1"));
        MoveTo(5, 30);
        DrawString(reinterpret_cast<const unsigned char*>("\x04" "Cell"));
        // Text longer than one opcode holds.
        TextSize(9);
        MoveTo(-400, 40);
        std::string wide(300, 'w');
        wide.back() = 'x';
        DrawText(wide.data(), 0, short(wide.size()));
    };
    qdtest::StWorld direct(80, 44);
    drawSample();
    const Rect frame{0, 0, 44, 80};
    qdtest::StWorld recorded(80, 44);
    PicHandle picture = OpenPicture(&frame);
    ASSERT_NE(picture, nullptr);
    drawSample();
    ClosePicture();
    EXPECT_EQ(Ink(recorded, frame), 0); // recorded, not drawn
    // The playing port's own text settings do not leak into the picture, and come back after.
    TextFont(kFontMonaco);
    TextSize(30);
    DrawPicture(picture, &frame);
    EXPECT_EQ(QDError(), noErr);
    KeepPNG(recorded, "picture-text");
    EXPECT_EQ(Digest(recorded), Digest(direct));
    EXPECT_EQ(GetPortTextFont(recorded), kFontMonaco);
    EXPECT_EQ(GetPortTextSize(recorded), 30);

    // At twice the size the text is twice as big.
    qdtest::StWorld big(160, 88);
    const Rect twice{0, 0, 88, 160};
    DrawPicture(picture, &twice);
    EXPECT_GT(Ink(big, twice), 3 * Ink(direct, frame));
    KillPicture(picture);
}

TEST(QuickDrawText, SymbolAndDingbatsBytesDrawTheirCharacters)
{
    // Symbol's 'a' is alpha and Zapf Dingbats' 'n' a black square: both have glyphs to show.
    for (short font : {kFontSymbol, kFontZapfDingbats}) {
        SCOPED_TRACE(font);
        qdtest::StWorld world(20, 20);
        TextFont(font);
        TextSize(14);
        MoveTo(2, 16);
        DrawChar(font == kFontSymbol ? 'a' : 'n');
        EXPECT_GT(Ink(world, Rect{0, 0, 20, 20}), 10);
    }
}

TEST(QuickDrawText, ByteGlyphsAreTheGlyphsOfTheDecodedBytes)
{
    // A strike resolves each byte when first asked: in any order, and asked twice, a byte gets the
    // glyph of a symbol face of its own, else its decoded character's glyph, fallback faces included.
    for (short font : {applFont, kFontSymbol, kFontZapfDingbats, grixtest::FamilyNumber("Wingdings")}) {
        SCOPED_TRACE(font);
        const grix::fonts::QDTextStrike strike(font, 12, normal);
        grix::fonts::FontFace* face = strike.MainFace();
        ASSERT_NE(face, nullptr);
        for (int pass = 0; pass < 2; ++pass)
            for (int b = 255; b >= 0; --b) {
                const UInt32 own = face->HasSymbolMap() && b >= 0x20 ? face->GlyphOf(0xF000u | UInt32(b)) : 0;
                const grix::fonts::StrikeGlyph want = own ? grix::fonts::StrikeGlyph{face->Id(), own, 0, 0}
                                                          : strike.CharGlyph(strike.Decoder().Single(UInt8(b)));
                const grix::fonts::StrikeGlyph& got = strike.ByteGlyph(UInt8(b));
                ASSERT_EQ(got.faceId, want.faceId) << b;
                ASSERT_EQ(got.glyph, want.glyph) << b;
                if (!own) {
                    ASSERT_EQ(got.width, want.width) << b;
                }
            }
    }
}

// A symbol font's bytes are the symbols they stand for, whichever face draws them: never the
// letters of the same bytes in Mac Roman (Wingdings' check mark is not a cedilla).
TEST(QuickDrawText, SymbolFontBytesStandForTheirSymbols)
{
    const struct {
        const char* family;
        UInt8 byte;
        UInt32 character;
    } cases[] = {
        {"Wingdings", 0xFC, 0x2713},  // check mark
        {"Wingdings", 0xFE, 0x1F5F9}, // ballot box with bold check
        {"Wingdings", 0x6F, 0x1F78F}, // medium white square (an empty check box)
        {"Wingdings", 0x4A, 0x263A},  // white smiling face
        {"Wingdings", 0x7F, 0xF07F},  // no character: the byte's private code
        {"Wingdings", 0x20, 0x20},
        {"Wingdings", 0x09, 0x09},
        {"Webdings", 0x21, 0x1F577},  // spider
        {"Webdings", 0x61, 0x2714},   // heavy check mark
        {"Symbol", 0x61, 0x03B1},     // alpha
        {"Symbol", 0xB7, 0x2022},     // bullet
        {"Zapf Dingbats", 0x6E, 0x25A0}, // black square
        {"Zapf Dingbats", 0x33, 0x2713}, // check mark
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.family) + " " + std::to_string(c.byte));
        const short font = grixtest::FamilyNumber(c.family);
        ASSERT_NE(font, 0);
        const grix::fonts::QDTextStrike& strike = grix::fonts::StrikeFor(font, 12, normal);
        EXPECT_EQ(strike.Decoder().Single(c.byte), c.character);
        // Printed text holds the symbol, a pair of surrogates past U+FFFF.
        std::vector<UniChar> units;
        std::vector<UInt32> offsets;
        const UInt8 text[] = {' ', c.byte};
        strike.Decoder().Decode(text, 2, units, offsets);
        std::vector<UniChar> want{' '};
        std::vector<UInt32> wantOffsets{0, 1};
        if (c.character > 0xFFFF) {
            want.push_back(UniChar(0xD800 + ((c.character - 0x10000) >> 10)));
            want.push_back(UniChar(0xDC00 + (c.character & 0x3FF)));
            wantOffsets.push_back(1);
        } else {
            want.push_back(UniChar(c.character));
        }
        EXPECT_EQ(units, want);
        EXPECT_EQ(offsets, wantOffsets);
        EXPECT_EQ(strike.ByteGlyph(c.byte).units, c.character > 0xFFFF ? 2 : 1);
    }
}

// Wingdings has its own face (Wine's, where the user has none): the bytes it has glyphs for are drawn
// with them; a byte it lacks takes its symbol from a face that has it.
TEST(QuickDrawText, WingdingsDrawsFromItsFaceAndItsSymbolsFromOthers)
{
    const short wingdings = grixtest::FamilyNumber("Wingdings");
    const grix::fonts::QDTextStrike& strike = grix::fonts::StrikeFor(wingdings, 14, normal);
    grix::fonts::FontFace* face = strike.MainFace();
    ASSERT_NE(face, nullptr);
    ASSERT_TRUE(face->HasSymbolMap()) << face->Path() << " is no symbol face (tools/bootstrap installs fonts-wine)";
    const grix::fonts::StrikeGlyph& check = strike.ByteGlyph(0xFC);
    EXPECT_EQ(check.faceId, face->Id());
    EXPECT_EQ(check.glyph, face->GlyphOf(0xF0FC));
    EXPECT_GT(check.width, 5);
    // The smiley Wine's face lacks: DejaVu's, as a Unicode text gets it.
    ASSERT_EQ(face->GlyphOf(0xF04A), 0u);
    const grix::fonts::StrikeGlyph& smiley = strike.ByteGlyph(0x4A);
    const grix::fonts::StrikeGlyph unicode = strike.CharGlyph(0x263A);
    EXPECT_NE(smiley.faceId, face->Id());
    EXPECT_NE(smiley.glyph, 0u);
    EXPECT_EQ(smiley.faceId, unicode.faceId);
    EXPECT_EQ(smiley.glyph, unicode.glyph);
    EXPECT_EQ(smiley.width, unicode.width);
    // Drawn, the check mark is not the application font's cedilla of the same byte.
    auto drawn = [](short font) {
        qdtest::StWorld world(24, 24);
        TextFont(font);
        TextSize(14);
        MoveTo(2, 18);
        DrawChar(char(0xFC));
        return std::make_pair(Digest(world), Ink(world, Rect{0, 0, 24, 24}));
    };
    const auto [checkDigest, checkInk] = drawn(wingdings);
    const auto [cedillaDigest, cedillaInk] = drawn(applFont);
    EXPECT_NE(checkDigest, cedillaDigest);
    EXPECT_GT(checkInk, 2 * cedillaInk);
}

// Every byte of each symbol font that stands for a symbol is drawn as that symbol: with the face of
// its font where that has the byte, else with the glyph a Unicode text of the symbol gets, never as
// the box of a character no face has nor as the letter of the byte; and no two bytes that stand for
// different symbols draw the same picture, at 100 % and 200 % of a 10-point cell. The pictures, each
// byte beside its symbol in a Unicode text, are kept (GRIX_QD_PNG_DIR) to be looked at.
TEST(QuickDrawText, EverySymbolOfASymbolFontIsDrawnAndToldApart)
{
    const char* const families[] = {"Wingdings", "Webdings", "Wingdings 2", "Wingdings 3", "Symbol", "Zapf Dingbats"};
    for (const char* family : families) {
        const short font = grixtest::FamilyNumber(family);
        ASSERT_NE(font, 0) << family;
        Str255 name;
        GetFontName(font, name);
        const grix::fonts::SymbolFontTable table = grix::fonts::SymbolFontTableOf(name);
        for (const SInt16 size : {SInt16(10), SInt16(20)}) {
            SCOPED_TRACE(std::string(family) + " at " + std::to_string(size));
            const grix::fonts::QDTextStrike& strike = grix::fonts::StrikeFor(font, size, normal);
            grix::fonts::FontFace* face = strike.MainFace();
            ASSERT_NE(face, nullptr);
            // Each byte alone, then the sheet of them all beside their symbols.
            const SInt16 room = SInt16(size * 2), cellWidth = SInt16(size * 4), cellHeight = SInt16(size * 2);
            qdtest::StWorld sheet(SInt16(16 * cellWidth), SInt16(14 * cellHeight));
            std::map<UInt64, std::pair<UInt8, UInt32>> pictures;
            for (int b = 0x20; b < 0x100; ++b) {
                const UInt8 byte = UInt8(b);
                const UInt32 symbol = strike.Decoder().Single(byte);
                if (table != grix::fonts::SymbolFontTable::kNone && grix::fonts::SymbolFontCharacter(table, byte)) {
                    ASSERT_EQ(symbol, grix::fonts::SymbolFontCharacter(table, byte)) << b;
                }
                if (symbol == 0x20 || symbol == 0xA0 || grix::fonts::IsInvisibleCharacter(symbol)
                    || (symbol >= 0xF000 && symbol <= 0xF0FF))
                    continue; // a space, a control character, or no symbol
                const grix::fonts::StrikeGlyph& drawn = strike.ByteGlyph(byte);
                ASSERT_NE(drawn.glyph, 0u) << "byte " << b << ", U+" << std::hex << symbol << ": no face has it";
                if (grix::fonts::SymbolFaceByteGlyph(*face, byte) == 0) {
                    const grix::fonts::StrikeGlyph unicode = strike.CharGlyph(symbol);
                    EXPECT_EQ(drawn.faceId, unicode.faceId) << b;
                    EXPECT_EQ(drawn.glyph, unicode.glyph) << b;
                }
                UInt64 digest;
                {
                    qdtest::StWorld alone(room, room);
                    TextFont(font);
                    TextSize(size);
                    MoveTo(SInt16(size / 2), SInt16(size * 3 / 2));
                    DrawChar(char(byte));
                    digest = Digest(alone);
                    EXPECT_GT(Ink(alone, Rect{0, 0, room, room}), 0) << b;
                }
                // Symbol's pieces of tall brackets: a right parenthesis's middle is a square bracket's.
                const bool bracketPiece = symbol >= 0x239B && symbol <= 0x23AD;
                const auto [other, added] = pictures.try_emplace(digest, byte, symbol);
                EXPECT_TRUE(added || other->second.second == symbol || bracketPiece)
                    << "bytes " << int(other->second.first) << " and " << b << " (U+" << std::hex << other->second.second
                    << ", U+" << symbol << ") draw alike";
                SetGWorld(sheet, nullptr);
                const SInt16 h = SInt16((b & 15) * cellWidth), v = SInt16(((b >> 4) - 2) * cellHeight);
                TextFont(font);
                TextSize(size);
                MoveTo(SInt16(h + size / 2), SInt16(v + size * 3 / 2));
                DrawChar(char(byte));
                QDPlacedText unicode;
                unicode.family = "DejaVu Sans";
                unicode.size = Fixed(size) << 16;
                unicode.h = Fixed(h + size * 2) << 16;
                unicode.v = Fixed(v + size * 3 / 2) << 16;
                grix::text::AppendUTF16(symbol, unicode.text);
                DrawPlacedText(unicode);
            }
            KeepPNG(sheet, (std::string("symbols-") + family + "-" + std::to_string(size)).c_str());
        }
    }
}

TEST(QuickDrawText, JapaneseTextInTheJapaneseFont)
{
    const short japanese = short(GetScriptVariable(smJapanese, smScriptAppFond));
    ASSERT_NE(japanese, 0) << "no Japanese font installed (tools/bootstrap installs one)";
    EXPECT_EQ(FontToScript(japanese), smJapanese);
    qdtest::StWorld world(40, 20);
    TextFont(japanese);
    TextSize(14);
    // "日本" in Shift-JIS: two characters, each as wide as the em.
    const char text[] = "\x93\xfa\x96\x7b";
    EXPECT_EQ(TextWidth(text, 0, 4), 28);
    MoveTo(2, 16);
    DrawText(text, 0, 4);
    EXPECT_GT(Ink(world, Rect{0, 0, 20, 16}), 20);
    EXPECT_GT(Ink(world, Rect{0, 16, 20, 30}), 20);
}

// A character of the font's encoding that no installed face has is drawn as a box in the room
// the text gives it.
TEST(QuickDrawText, ACharacterNoFaceHasIsDrawnAsABox)
{
    const short japanese = short(GetScriptVariable(smJapanese, smScriptAppFond));
    ASSERT_NE(japanese, 0);
    qdtest::StWorld world(60, 24);
    TextFont(japanese);
    TextSize(16);
    // A character of the Shift-JIS area for the user's own characters, then "日".
    const char text[] = "\xF0\x40\x93\xfa";
    const grix::fonts::QDTextStrike& strike = grix::fonts::StrikeFor(japanese, 16, 0);
    std::vector<UniChar> characters;
    std::vector<UInt32> offsets;
    strike.Decoder().Decode(reinterpret_cast<const UInt8*>(text), 2, characters, offsets);
    ASSERT_EQ(characters.size(), 1u);
    ASSERT_EQ(strike.CharGlyph(characters[0]).glyph, 0u) << "an installed face has U+" << std::hex << characters[0];
    const short missing = TextWidth(text, 0, 2);
    EXPECT_GE(missing, 6);
    MoveTo(2, 20);
    DrawText(text, 0, 2);
    KeepPNG(world, "missing-glyph");
    EXPECT_GT(Ink(world, Rect{0, 2, 24, SInt16(2 + missing)}), 20);
    // The next character starts where the box's room ends.
    qdtest::StWorld both(60, 24);
    TextFont(japanese);
    TextSize(16);
    MoveTo(2, 20);
    DrawText(text, 0, 4);
    EXPECT_EQ(TextWidth(text, 0, 4), missing + TextWidth(text, 2, 2));
    EXPECT_GT(Ink(both, Rect{0, SInt16(2 + missing), 24, 60}), 20);
}

TEST(QuickDrawText, StyledLineBreak)
{
    qdtest::StWorld world(10, 10);
    TextFont(kFontHelvetica);
    TextSize(12);
    char text[] = "Hello world again";
    struct Case {
        Fixed width;
        long firstOnLine;
        StyledLineBreakCode code;
        long offset;
    };
    const Case cases[] = {
        {500 << 16, 1, smBreakOverflow, 17}, // all fits
        {70 << 16, 1, smBreakWord, 12},      // "Hello world " fits, "again" does not
        {60 << 16, 1, smBreakWord, 6},       // "world" does not fit either
        {20 << 16, 1, smBreakChar, 3},       // one word wider than the line: cut inside it
        {20 << 16, 0, smBreakWord, 0},       // not the line's first run: nothing fits here
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width >> 16);
        Fixed width = c.width;
        long offset = c.firstOnLine;
        EXPECT_EQ(StyledLineBreak(text, 17, 0, 17, 1, &width, &offset), c.code);
        EXPECT_EQ(offset, c.offset);
        EXPECT_LE(width, c.width);
    }
    EXPECT_EQ(VisibleLength(text, 6), 5);
}

TEST(QuickDrawText, TruncString)
{
    qdtest::StWorld world(10, 10);
    TextFont(kFontHelvetica);
    TextSize(12);
    struct Case {
        const char* text;
        short width;
        TruncCode where;
        short result;
        const char* expected; // "~" stands for the ellipsis
    };
    const Case cases[] = {
        {"Quarterly", 500, smTruncEnd, smNotTruncated, "Quarterly"},
        {"Quarterly", 30, smTruncEnd, smTruncated, nullptr},
        {"Quarterly", 30, smTruncMiddle, smTruncated, nullptr},
        {"Quarterly", -5, smTruncEnd, smTruncated, "~"},
        {"", -5, smTruncEnd, smNotTruncated, ""}, // nothing to cut, whatever the width
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " " + std::to_string(c.width));
        Str255 text;
        text[0] = UInt8(std::strlen(c.text));
        std::memcpy(text + 1, c.text, text[0]);
        EXPECT_EQ(TruncString(c.width, text, c.where), c.result);
        ASSERT_LE(text[0], std::strlen(c.text));
        std::string got(reinterpret_cast<const char*>(text + 1), text[0]);
        for (char& ch : got)
            if (UInt8(ch) == 0xC9)
                ch = '~';
        if (c.expected) {
            EXPECT_EQ(got, c.expected);
        } else {
            EXPECT_LE(StringWidth(text), c.width);
            EXPECT_EQ(got.find('~'), c.where == smTruncEnd ? got.size() - 1 : got.size() / 2);
        }
    }
}

} // namespace
