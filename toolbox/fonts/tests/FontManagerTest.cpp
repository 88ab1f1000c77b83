// Families, numbers, scripts and QuickDraw metrics with the fonts the bootstrap installs
// (DejaVu and Liberation), whose metrics are fixed.
#include "testing/FontFamily.h"
#include "toolbox/fonts/FontCatalog.h"
#include "toolbox/fonts/FontFace.h"
#include "toolbox/fonts/MacTextDecoder.h"
#include "toolbox/fonts/NamedFamilyLease.h"
#include "toolbox/fonts/Fonts.h"
#include "toolbox/fonts/QDText.h"
#include "toolbox/fonts/SymbolFontCharacters.h"
#include "toolbox/quickdraw/testing/QDTestImage.h"
#include "toolbox/text/ScriptManager.h"
#include "toolbox/text/UTF8Text.h"

#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <optional>
#include <set>
#include <string>

namespace {

std::string NameOf(short number)
{
    Str255 name;
    GetFontName(number, name);
    return std::string(reinterpret_cast<const char*>(name + 1), name[0]);
}

// The family names fontconfig lists, as it names them.
std::set<std::string> InstalledFamilies()
{
    std::set<std::string> names;
    FcFontSet* set = nullptr;
    FcPattern* pattern = FcPatternCreate();
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
    if (pattern && objects)
        set = FcFontList(nullptr, pattern, objects);
    for (int i = 0; set && i < set->nfont; ++i) {
        FcChar8* family = nullptr;
        for (int n = 0; FcPatternGetString(set->fonts[i], FC_FAMILY, n, &family) == FcResultMatch; ++n)
            names.insert(reinterpret_cast<const char*>(family));
    }
    if (set)
        FcFontSetDestroy(set);
    if (objects)
        FcObjectSetDestroy(objects);
    if (pattern)
        FcPatternDestroy(pattern);
    return names;
}

TEST(FontManager, ClassicFamiliesKeepTheirNumbers)
{
    struct Case {
        const char* name;
        short number;
    };
    const Case cases[] = {
        {"Geneva", kFontGeneva}, {"geneva", kFontGeneva}, {"Monaco", kFontMonaco}, {"New York", kFontNewYork},
        {"Times", kFontTimes}, {"Helvetica", kFontHelvetica}, {"HELVETICA", kFontHelvetica}, {"Courier", kFontCourier},
        {"Symbol", kFontSymbol}, {"Zapf Dingbats", kFontZapfDingbats}, {"Palatino", kFontPalatino},
        {"No Such Family", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(grixtest::FamilyNumber(c.name), c.number);
    }
    EXPECT_EQ(NameOf(applFont), "Geneva");
    EXPECT_EQ(NameOf(kFontHelvetica), "Helvetica");
    EXPECT_EQ(NameOf(systemFont), "Lucida Grande");
    EXPECT_EQ(NameOf(12345), "");
    EXPECT_TRUE(RealFont(kFontTimes, 9));
    EXPECT_FALSE(RealFont(12345, 12));
}

// A family no installed face has names the installed family whose faces draw it; an installed
// family names itself.
TEST(FontManager, EachFamilyNamesTheInstalledFamilyOfItsFaces)
{
    const std::set<std::string> installed = InstalledFamilies();
    struct Case {
        const char* family;
        const char* faces; // the family fontconfig names them by when the family is not installed
    };
    const Case cases[] = {
        {"Geneva", "DejaVu Sans"}, {"Monaco", "DejaVu Sans Mono"}, {"Times", "Liberation Serif"},
        {"Helvetica", "Liberation Sans"}, {"Arial", "Liberation Sans"}, {"Calibri", "Carlito"},
        {"DejaVu Sans", "DejaVu Sans"}, {"Liberation Serif", "Liberation Serif"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.family);
        const short number = grixtest::FamilyNumber(c.family);
        if (number == 0) {
            EXPECT_FALSE(installed.count(c.faces)) << "a family the installed faces serve";
            continue;
        }
        const short faces = FaceFontFamily(number);
        EXPECT_EQ(NameOf(faces), installed.count(c.family) ? c.family : c.faces);
        EXPECT_EQ(FaceFontFamily(faces), faces);
    }
    EXPECT_EQ(FaceFontFamily(12345), 0);
    // The stand-in of a script is the covering family's faces under another number: their family is
    // the covering one.
    const short cyrillic = short(GetScriptVariable(smCyrillic, smScriptAppFond));
    EXPECT_EQ(NameOf(FaceFontFamily(cyrillic)), NameOf(cyrillic));
}

TEST(FontManager, InstalledFamiliesHaveStableNumbersInTheirScriptRange)
{
    const short dejaVu = grixtest::FamilyNumber("DejaVu Sans");
    const short liberation = grixtest::FamilyNumber("Liberation Serif");
    ASSERT_GE(dejaVu, 256);
    ASSERT_LT(dejaVu, 0x4000);
    EXPECT_NE(dejaVu, liberation);
    EXPECT_EQ(NameOf(dejaVu), "DejaVu Sans");
    EXPECT_EQ(FontToScript(dejaVu), smRoman);
    // Windows names workbooks use stand on the metric-compatible faces.
    EXPECT_GE(grixtest::FamilyNumber("Arial"), 256);
    EXPECT_GE(grixtest::FamilyNumber("Times New Roman"), 256);

    // The menu list: every family once, in name order, without the two aliases.
    std::set<short> seen;
    std::string previous;
    FMFontFamilyIterator iterator;
    ASSERT_EQ(FMCreateFontFamilyIterator(nullptr, nullptr, 0, &iterator), noErr);
    FMFontFamily family;
    while (FMGetNextFontFamily(&iterator, &family) == noErr) {
        EXPECT_TRUE(seen.insert(family).second);
        EXPECT_NE(family, systemFont);
        EXPECT_NE(family, applFont);
    }
    FMDisposeFontFamilyIterator(&iterator);
    EXPECT_TRUE(seen.count(kFontGeneva));
    EXPECT_TRUE(seen.count(dejaVu));
}

TEST(FontManager, ScriptsWithoutAFamilyOfTheirOwnTakeAFamilyThatCoversThem)
{
    // No installed family is made for Greek or Cyrillic alone; DejaVu Sans, the system font's face,
    // covers both, so it stands for them under a number in each script's range.
    for (const ScriptCode script : {smGreek, smCyrillic}) {
        SCOPED_TRACE(script);
        const short family = short(GetScriptVariable(script, smScriptAppFond));
        ASSERT_NE(family, 0);
        EXPECT_EQ(FontToScript(family), script);
        EXPECT_EQ(NameOf(family), "DejaVu Sans");
        EXPECT_TRUE(RealFont(family, 12));
        EXPECT_EQ(GetScriptVariable(script, smScriptSysFond), family);
    }
    // The name still finds the Roman family, and the stand-ins are not listed twice in menus.
    EXPECT_EQ(FontToScript(grixtest::FamilyNumber("DejaVu Sans")), smRoman);
    FMFontFamilyIterator iterator;
    ASSERT_EQ(FMCreateFontFamilyIterator(nullptr, nullptr, 0, &iterator), noErr);
    FMFontFamily family;
    while (FMGetNextFontFamily(&iterator, &family) == noErr)
        EXPECT_FALSE(FontToScript(family) == smGreek || FontToScript(family) == smCyrillic) << family;
    FMDisposeFontFamilyIterator(&iterator);
}

// Wingdings, Webdings and Symbol, when no installed face has their name, are served by Wine's faces
// of the name (Debian's fonts-wine), which fontconfig does not list; the families stay out of menus.
TEST(FontManager, SymbolFamiliesTakeWinesFacesWhenNoneIsInstalled)
{
    for (const char* name : {"Wingdings", "Webdings", "Symbol"}) {
        SCOPED_TRACE(name);
        const std::string wanted = name;
        if (InstalledFamilies().count(wanted))
            continue; // the user's own face serves it
        const short family = grixtest::FamilyNumber(name);
        ASSERT_NE(family, 0);
        EXPECT_EQ(NameOf(family), name);
        grix::fonts::FontCatalog& catalog = grix::fonts::FontCatalog::Shared();
        grix::fonts::FontFace* face = catalog.Face(catalog.FaceFor(family, 0, nullptr));
        ASSERT_NE(face, nullptr);
        EXPECT_NE(face->Path().find("/wine/fonts/"), std::string::npos)
            << face->Path() << " (tools/bootstrap installs fonts-wine)";
        EXPECT_TRUE(face->HasSymbolMap());
        SInt16 owner = 0;
        UInt8 style = 0;
        ASSERT_TRUE(catalog.FamilyOfFace(face->Id(), owner, style));
        EXPECT_EQ(owner, family);
    }
    FMFontFamilyIterator iterator;
    ASSERT_EQ(FMCreateFontFamilyIterator(nullptr, nullptr, 0, &iterator), noErr);
    FMFontFamily listed;
    while (FMGetNextFontFamily(&iterator, &listed) == noErr)
        EXPECT_TRUE(NameOf(listed) != "Wingdings" && NameOf(listed) != "Webdings") << NameOf(listed);
    FMDisposeFontFamilyIterator(&iterator);
}

// A font a document names that no family has is a family of that name, in its own characters, drawn by
// the family matching chose: the stand-in's faces, script range and byte meanings; neither GetFNum
// nor a menu finds it, so it never stands for another name.
TEST(FontManager, NamedFamiliesKeepTheDocumentsNameAndDrawAsTheirStandIn)
{
    grix::fonts::FontCatalog& catalog = grix::fonts::FontCatalog::Shared();
    grix::fonts::NamedFamilyLease lease;
    const auto named = [&](std::string_view name, short standIn) { return lease.Family(name, standIn, FontNameKept::kWhole); };
    const short japanese = short(GetScriptVariable(smJapanese, smScriptAppFond));
    struct Case {
        const char* name;
        short standIn;
    };
    const Case cases[] = {
        {"Wingdings 2", kFontHelvetica},
        {"\uFF2D\uFF33 \uFF30\u30B4\u30B7\u30C3\u30AF", kFontGeneva}, // MS PGothic in its own letters
        {"Times New Roman CYR", kFontTimes},
        {"Caf\u00E9 Sans", kFontSymbol},
        {"\u65E5\u672C", japanese},
        {"HELVETICA", kFontHelvetica}, // an installed family's name spelt otherwise
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.standIn == 0)
            continue; // no Japanese family here
        const short family = named(c.name, c.standIn);
        ASSERT_NE(family, c.standIn);
        EXPECT_EQ(FontFamilyNameUTF8(family), c.name);
        EXPECT_EQ(FontFamilyNameKept(family), FontNameKept::kWhole);
        // The Mac name is its Mac Roman form, the stand-in's where Mac Roman cannot spell it.
        const std::string mac = grix::text::UTF8ToMacRoman(c.name);
        const bool spelt = grix::text::MacRomanToUTF8(reinterpret_cast<const UInt8*>(mac.data()), mac.size()) == c.name;
        EXPECT_EQ(NameOf(family), spelt ? mac : NameOf(c.standIn));
        EXPECT_EQ(DrawingFontFamily(family), c.standIn);
        EXPECT_EQ(FontToScript(family), FontToScript(c.standIn));
        EXPECT_EQ(catalog.Family(family)->faces, catalog.Family(c.standIn)->faces);
        EXPECT_TRUE(RealFont(family, 12));
        EXPECT_EQ(named(c.name, c.standIn), family); // once
        EXPECT_NE(grixtest::FamilyNumber(c.name), family);
        // Its bytes mean what the stand-in's mean: Symbol's 'a' is alpha whatever the name.
        const grix::fonts::MacTextDecoder own(family, false), standIn(c.standIn, false);
        for (int b = 0x20; b < 0x100; ++b)
            ASSERT_EQ(own.Single(UInt8(b)), standIn.Single(UInt8(b))) << b;
    }
    // Another stand-in (the user changed the preferences) draws the name under another number.
    const short helvetica = named("Wingdings 2", kFontHelvetica);
    const short courier = named("Wingdings 2", kFontCourier);
    EXPECT_NE(courier, helvetica);
    EXPECT_EQ(DrawingFontFamily(courier), kFontCourier);
    // A named family asked to stand in passes the work to its own stand-in.
    EXPECT_EQ(DrawingFontFamily(named("Other", helvetica)), kFontHelvetica);
    // No family for an empty name or a stand-in that is none.
    EXPECT_EQ(named("", kFontTimes), kFontTimes);
    EXPECT_EQ(named("Nowhere", 12345), 12345);
    EXPECT_EQ(DrawingFontFamily(kFontTimes), kFontTimes);
    // Malformed bytes become U+FFFD; the name is cut at a whole character within 255 bytes.
    EXPECT_EQ(FontFamilyNameUTF8(named("Bad\xFF", kFontTimes)), "Bad\uFFFD");
    std::string longName(254, 'x');
    longName += "\u00E9";
    EXPECT_EQ(FontFamilyNameUTF8(named(longName, kFontTimes)), std::string(254, 'x'));
    // Menus list none of them.
    FMFontFamilyIterator iterator;
    ASSERT_EQ(FMCreateFontFamilyIterator(nullptr, nullptr, 0, &iterator), noErr);
    FMFontFamily listed;
    while (FMGetNextFontFamily(&iterator, &listed) == noErr)
        EXPECT_EQ(DrawingFontFamily(listed), listed) << NameOf(listed);
    FMDisposeFontFamilyIterator(&iterator);
}

// A named family lasts while a document's lease holds it: two documents share one, and the family goes
// with the last of them, its number free for another name.
TEST(FontManager, NamedFamiliesLastWhileADocumentHoldsThem)
{
    grix::fonts::FontCatalog& catalog = grix::fonts::FontCatalog::Shared();
    short number = 0;
    {
        grix::fonts::NamedFamilyLease first;
        number = first.Family("Held Sans", kFontHelvetica, FontNameKept::kWhole);
        {
            grix::fonts::NamedFamilyLease second;
            EXPECT_EQ(second.Family("Held Sans", kFontHelvetica, FontNameKept::kWhole), number);
        }
        EXPECT_EQ(FontFamilyNameUTF8(number), "Held Sans"); // the first still holds it
        EXPECT_EQ(first.Family("Held Sans", kFontHelvetica, FontNameKept::kWhole), number);
        EXPECT_EQ(first.Count(), 1u);
    }
    EXPECT_EQ(catalog.Family(number), nullptr);
    EXPECT_EQ(FontFamilyNameUTF8(number), "");
    EXPECT_EQ(catalog.FindNamedFamily("Held Sans", kFontHelvetica, FontNameKept::kWhole), 0);

    // The number may come back for the name drawn by another stand-in: text in it measures as the
    // new stand-in's, not as what was kept for the old one.
    qdtest::StWorld world(80, 20);
    TextSize(12);
    TextFace(0);
    const UInt32 generation = catalog.Generation();
    std::optional<grix::fonts::NamedFamilyLease> helvetica(std::in_place);
    const short drawnByHelvetica = helvetica->Family("Measured", kFontHelvetica, FontNameKept::kWhole);
    TextFont(drawnByHelvetica);
    EXPECT_EQ(TextWidth("Hello", 0, 5), 29);
    helvetica.reset();
    EXPECT_NE(catalog.Generation(), generation);
    grix::fonts::NamedFamilyLease courier;
    const short drawnByCourier = courier.Family("Measured", kFontCourier, FontNameKept::kWhole);
    EXPECT_EQ(drawnByCourier, drawnByHelvetica); // the name's number, free again
    TextFont(drawnByCourier);
    EXPECT_EQ(TextWidth("Hello", 0, 5), 35);
}

// Names come from files: one document holds a bounded number. Past it, and where no number is left,
// a name gets the family of names not kept, which draws as the stand-in, bears its name and says so;
// the names the document holds keep theirs, and another document is bound by its own count alone.
TEST(FontManager, NamedFamiliesAreBoundedPerDocument)
{
    grix::fonts::NamedFamilyLease full;
    const short first = full.Family("Name 0", kFontTimes, FontNameKept::kWhole);
    for (size_t i = 1; i < grix::fonts::NamedFamilyLease::kMostFamilies; ++i)
        full.Family("Name " + std::to_string(i), kFontTimes, FontNameKept::kWhole);
    EXPECT_EQ(full.Count(), grix::fonts::NamedFamilyLease::kMostFamilies);
    const short past = full.Family("One more", kFontTimes, FontNameKept::kWhole);
    EXPECT_NE(past, kFontTimes);
    EXPECT_EQ(FontFamilyNameUTF8(past), "Times");
    EXPECT_EQ(NameOf(past), "Times");
    EXPECT_EQ(FontFamilyNameKept(past), FontNameKept::kStandIn);
    EXPECT_EQ(DrawingFontFamily(past), kFontTimes);
    EXPECT_EQ(FontToScript(past), FontToScript(kFontTimes));
    EXPECT_EQ(full.Family("And another", kFontTimes, FontNameKept::kWhole), past);
    EXPECT_EQ(full.Family("Name 0", kFontTimes, FontNameKept::kWhole), first);
    EXPECT_EQ(FontFamilyNameUTF8(first), "Name 0");

    grix::fonts::NamedFamilyLease other;
    const short own = other.Family("One more", kFontTimes, FontNameKept::kWhole);
    EXPECT_EQ(FontFamilyNameUTF8(own), "One more");
    EXPECT_EQ(FontFamilyNameKept(own), FontNameKept::kWhole);
    // Installed families keep their names whole.
    EXPECT_EQ(FontFamilyNameKept(kFontTimes), FontNameKept::kWhole);
    EXPECT_EQ(FontFamilyNameKept(12345), FontNameKept::kWhole);
}

// The start of a name longer than a request holds is a family of its own, marked as cut, apart from
// a whole name of the same bytes.
TEST(FontManager, ACutNameIsMarked)
{
    grix::fonts::NamedFamilyLease lease;
    const std::string start(255, 'L');
    const short cut = lease.Family(start, kFontHelvetica, FontNameKept::kCut);
    const short whole = lease.Family(start, kFontHelvetica, FontNameKept::kWhole);
    EXPECT_NE(cut, whole);
    EXPECT_EQ(FontFamilyNameUTF8(cut), start);
    EXPECT_EQ(FontFamilyNameKept(cut), FontNameKept::kCut);
    EXPECT_EQ(FontFamilyNameKept(whole), FontNameKept::kWhole);
    EXPECT_EQ(DrawingFontFamily(cut), kFontHelvetica);
}

// A symbol face addresses its glyphs by byte (U+F000 + byte): through its Windows symbol map, or, in
// a font for the symbol code page alone without one, through its Mac map, whose Unicode map only
// reads the bytes as Mac Roman letters (U+2022, Mac Roman's bullet, is its infinity sign).
TEST(FontFace, SymbolFacesAreAddressedByByte)
{
    const struct {
        const char* file;
        bool symbolMap;
        UInt32 character;
        bool has;
    } cases[] = {
        {"/usr/share/wine/fonts/symbol.ttf", true, 0xF061, true},  // alpha
        {"/usr/share/wine/fonts/symbol.ttf", true, 0x0061, false},
        {"/usr/share/wine/fonts/symbol.ttf", true, 0x2022, false},
        {"/usr/share/wine/fonts/symbol.ttf", true, 0x1F5F9, false},
        {"/usr/share/wine/fonts/wingding.ttf", true, 0xF0FC, true}, // check mark
        {"/usr/share/wine/fonts/wingding.ttf", true, 0x2713, false},
        {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", false, 0x2713, true},
        {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", false, 0xF061, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + std::to_string(c.character));
        const std::unique_ptr<grix::fonts::FontFace> face = grix::fonts::FontFace::Open(c.file, 0, 1);
        ASSERT_NE(face, nullptr) << "(tools/bootstrap installs fonts-wine and fonts-dejavu-core)";
        EXPECT_EQ(face->HasSymbolMap(), c.symbolMap);
        EXPECT_EQ(face->GlyphOf(c.character) != 0, c.has);
    }
}

// The symbol fonts workbooks name, told by their names in any capitals, as Excel and LibreOffice
// tell fonts (ASCII letters folded, every other byte and the spaces as they are), with the table
// of what their bytes stand for.
TEST(SymbolFonts, KnownByTheirNamesInAnyCapitals)
{
    using enum grix::fonts::SymbolFontTable;
    const struct {
        const char* name;
        bool symbol;
        grix::fonts::SymbolFontTable table;
    } cases[] = {
        {"Symbol", true, kNone},
        {"SYMBOL", true, kNone},
        {"symbol", true, kNone},
        {"Zapf Dingbats", true, kZapfDingbats},
        {"zapf dingbats", true, kZapfDingbats},
        {"Wingdings", true, kWingdings},
        {"wingdings", true, kWingdings},
        {"WINGDINGS", true, kWingdings},
        {"Wingdings 2", true, kWingdings2},
        {"WINGDINGS 3", true, kWingdings3},
        {"wEBDINGS", true, kWebdings},
        {"MONOTYPE SORTS", true, kNone},
        {"Wingdings 4", false, kNone},
        {"Wingdings3", false, kNone},
        {"Wingdings  3", false, kNone},
        {"Symbol ", false, kNone},
        {"Symbols", false, kNone},
        {"W\u00EDngdings", false, kNone},
        {"Marlett", false, kNone},
        {"", false, kNone},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(grix::fonts::IsSymbolFontName(c.name), c.symbol);
        // The family name as the catalogue spells it: a Pascal string in Mac Roman.
        const std::string mac = grix::text::UTF8ToMacRoman(c.name);
        Str255 name;
        name[0] = UInt8(mac.size());
        std::memcpy(name + 1, mac.data(), mac.size());
        EXPECT_EQ(grix::fonts::SymbolFontTableOf(name), c.table);
    }
}

// The byte a symbol font's character stands for: itself below U+0100, the low byte in the private
// range Windows gives symbol fonts, else its byte in Windows Latin 1; none for other characters.
TEST(SymbolFonts, ACharacterStandsForItsByte)
{
    const struct {
        UInt32 character;
        int byte; // -1: none
    } cases[] = {
        {0x41, 0x41}, {0xFC, 0xFC}, {0x81, 0x81}, {0xF0FC, 0xFC}, {0xF020, 0x20}, {0x0152, 0x8C}, {0x20AC, 0x80},
        {0x201C, 0x93}, {0x2122, 0x99}, {0x0178, 0x9F}, {0x2192, -1}, {0xF01F, -1}, {0xF100, -1}, {0x1F44D, -1},
    };
    for (const auto& c : cases) {
        UInt8 byte = 0;
        const bool has = grix::fonts::SymbolFontByteOf(c.character, byte);
        EXPECT_EQ(has, c.byte >= 0) << std::hex << c.character;
        if (has)
            EXPECT_EQ(byte, c.byte) << std::hex << c.character;
    }
}

// A symbol font's byte is read as the character Windows Latin 1 gives it (what Excel's workbooks
// hold), never as a C1 control, and that character stands for the byte again; a byte the code page
// leaves undefined is the unit of its number.
TEST(SymbolFonts, AByteIsReadAsTheCharacterThatStandsForIt)
{
    const struct {
        UInt8 byte;
        UniChar unit;
    } cases[] = {
        {0x20, 0x20}, {0x4A, 0x4A}, {0x7F, 0x7F}, {0x80, 0x20AC}, {0x81, 0x81}, {0x82, 0x201A}, {0x8C, 0x0152},
        {0x8D, 0x8D}, {0x8F, 0x8F}, {0x90, 0x90}, {0x92, 0x2019}, {0x9D, 0x9D}, {0x9F, 0x0178}, {0xA0, 0xA0},
        {0xFC, 0xFC},
    };
    for (const auto& c : cases)
        EXPECT_EQ(grix::fonts::SymbolFontUnitOf(c.byte), c.unit) << std::hex << int(c.byte);
    for (int b = 0; b < 0x100; ++b) {
        UInt8 back = 0;
        EXPECT_TRUE(grix::fonts::SymbolFontByteOf(grix::fonts::SymbolFontUnitOf(UInt8(b)), back)) << b;
        EXPECT_EQ(back, b);
    }
}

TEST(FontManager, ScriptsOfNumbers)
{
    struct Case {
        short number;
        short script;
    };
    const Case cases[] = {{0, 0}, {-5, 0}, {0x3FFF, 0}, {0x4000, 1}, {0x41FF, 1}, {0x4C00, 7}, {0x6800, 21}, {0x7E00, 32}};
    for (const Case& c : cases)
        EXPECT_EQ(FontToScript(c.number), c.script) << c.number;
}

TEST(QuickDrawText, MetricsOfKnownFaces)
{
    qdtest::StWorld world(10, 10);
    struct Case {
        short font;
        short size;
        Style face;
        const char* text;
        short width;
        short ascent;
        short descent;
        short leading;
    };
    // Liberation Sans (Helvetica): 'H' 1479, 'e' 1139, 'l' 455, 'o' 1139 of 2048 units, rounded each.
    const Case cases[] = {
        {kFontHelvetica, 12, 0, "Hello", 29, 11, 3, 0},
        {kFontHelvetica, 24, 0, "Hello", 53, 22, 6, 1},
        {kFontTimes, 12, 0, "Hello", 26, 11, 3, 1},
        {kFontCourier, 12, 0, "Hello", 35, 10, 4, 0},
        {kFontHelvetica, 12, bold, "Hello", 29, 11, 3, 0}, // the bold face's own widths
        {kFontHelvetica, 12, condense, "Hello", 24, 11, 3, 0},
        {kFontHelvetica, 12, extend, "Hello", 34, 11, 3, 0},
        {kFontHelvetica, 12, 0, "0123456789", 70, 11, 3, 0},
        {kFontGeneva, 9, 0, "Grix", 19, 9, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " in " + NameOf(c.font) + " " + std::to_string(c.size));
        TextFont(c.font);
        TextSize(c.size);
        TextFace(c.face);
        EXPECT_EQ(TextWidth(c.text, 0, short(std::strlen(c.text))), c.width);
        FontInfo info;
        GetFontInfo(&info);
        EXPECT_EQ(info.ascent, c.ascent);
        EXPECT_EQ(info.descent, c.descent);
        EXPECT_EQ(info.leading, c.leading);
        EXPECT_GT(info.widMax, 0);
        // The same measures without setting the port.
        FontInfo fetched{};
        ASSERT_EQ(FetchFontInfo(c.font, c.size, c.face, &fetched), noErr);
        EXPECT_EQ(fetched.ascent, info.ascent);
        EXPECT_EQ(fetched.descent, info.descent);
        EXPECT_EQ(fetched.leading, info.leading);
        EXPECT_EQ(fetched.widMax, info.widMax);
    }
    TextFace(0);
    TextFont(kFontHelvetica);
    TextSize(0); // the default size, 12
    EXPECT_EQ(StringWidth(reinterpret_cast<const unsigned char*>("\x05Hello")), 29);
    EXPECT_EQ(CharWidth('H'), 9);
    EXPECT_EQ(TextWidth("Hello", 1, 2), 10);
    EXPECT_EQ(TextWidth("Hello", 0, 0), 0);
    const short space = CharWidth(' ');
    SpaceExtra(3 << 16);
    EXPECT_EQ(TextWidth("a b c", 0, 5) - TextWidth("abc", 0, 3), 2 * (space + 3));
    SpaceExtra(0);
}

TEST(QuickDrawText, UnknownFamilyMeasuresInTheApplicationFont)
{
    qdtest::StWorld world(10, 10);
    TextSize(12);
    TextFont(applFont);
    const short geneva = TextWidth("Hello", 0, 5);
    TextFont(12345);
    EXPECT_EQ(TextWidth("Hello", 0, 5), geneva);
}

} // namespace
