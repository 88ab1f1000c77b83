// Cell texts as 8-bit text of the Mac scripts: the script of a stretch comes
// from its characters, not from the font that drew it, and is written with a
// font of that script; Han characters take the first East Asian script that
// holds them all, trying the text's own encoding, the user's East Asian
// language, then Japanese, Traditional Chinese, Simplified Chinese and Korean,
// unless their kana say otherwise.
#include "plugins/common/SVScriptText.h"

#include "toolbox/fonts/FontCatalog.h"
#include "toolbox/fonts/Fonts.h"
#include "toolbox/text/ScriptManager.h"
#include "toolbox/text/UTF8Text.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace {

// Every script the tests use but Korean has a family, numbered in its script's range.
SInt16 FamilyOf(ScriptCode script)
{
    return SInt16(0x3E00 + 512 * script + 1);
}

// The first number of a script's range: a Mac's own font of the script, where none is installed.
SInt16 RangeStartOf(ScriptCode script)
{
    return SInt16(0x3E00 + 512 * script);
}

SInt16 FakeFirstFamilyOf(ScriptCode script)
{
    switch (script) {
    case smGreek:
    case smCyrillic:
    case smJapanese:
    case smTradChinese:
    case smSimpChinese:
        return FamilyOf(script);
    default:
        return 0;
    }
}

SInt16 RealFirstFamilyOf(ScriptCode script)
{
    return grix::fonts::FontCatalog::Shared().FirstFamilyOf(script);
}

ScriptCode gHanScript = smJapanese;
ScriptCode ChosenHanScript()
{
    return gHanScript;
}

class ScriptText : public testing::Test {
protected:
    void SetUp() override
    {
        SMSetScriptFontSource(&FakeFirstFamilyOf);
        SMSetHanScriptSource(&ChosenHanScript);
    }
    void TearDown() override
    {
        SMSetScriptFontSource(&RealFirstFamilyOf);
        SMSetHanScriptSource(nullptr);
        gHanScript = smJapanese;
    }
};

struct TextRun {
    UInt32 start;
    ScriptCode script;
    SInt16 font;
    bool operator==(const TextRun&) const = default;
};

std::ostream& operator<<(std::ostream& out, const TextRun& run)
{
    return out << "{" << run.start << ", script " << run.script << ", font " << run.font << "}";
}

std::vector<TextRun> RunsOf(const SVScriptText& text)
{
    std::vector<TextRun> runs;
    for (const SVScriptText::Run& run : text.Runs())
        runs.push_back({run.start, run.script, run.style.font});
    return runs;
}

std::string Hex(const std::vector<UInt8>& bytes)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (UInt8 byte : bytes) {
        if (!out.empty())
            out += ' ';
        out += digits[byte >> 4];
        out += digits[byte & 15];
    }
    return out;
}

constexpr SInt16 kGeneva = 3;
constexpr SInt16 kApplicationFont = 1;

// A text and the bytes of the page it goes into.
struct OwnPageCase {
    std::u16string text;
    const char* bytes;
    ScriptCode script;
};

// Each text, drawn in Geneva, goes whole into its script's page, under the first number of the
// script's range (the script's Mac font), in one script or several, and keeps every character.
void ExpectEachInItsOwnPage(std::initializer_list<OwnPageCase> cases)
{
    SVFFormatRun run {};
    run.style.font = kGeneva;
    SVScriptText text;
    for (const OwnPageCase& c : cases) {
        SCOPED_TRACE(c.bytes);
        for (const bool severalScripts : {false, true}) {
            SCOPED_TRACE(severalScripts ? "several scripts" : "one script");
            text.Convert(reinterpret_cast<const UniChar*>(c.text.data()), UInt32(c.text.size()), &run, 1,
                         severalScripts);
            EXPECT_EQ(Hex(text.Bytes()), c.bytes);
            EXPECT_EQ(RunsOf(text), (std::vector<TextRun> {{0, c.script, RangeStartOf(c.script)}}));
            EXPECT_FALSE(text.Lost());
        }
    }
}

} // namespace

TEST_F(ScriptText, TheScriptComesFromTheCharacters)
{
    const SInt16 japaneseFont = FamilyOf(smJapanese);
    struct Case {
        const char* what;
        std::u16string text;
        SInt16 font;
        ScriptCode han;
        ScriptCode given; // the encoding the text came in
        const char* bytes;
        ScriptCode script;
        SInt16 runFont;
    } const cases[] = {
        {"Russian drawn by a Japanese font goes into Mac Cyrillic", u"Привет", japaneseFont, smJapanese,
            kTextScriptDontCare, "8F F0 E8 E2 E5 F2", smCyrillic, FamilyOf(smCyrillic)},
        {"Greek in a Roman font goes into Mac Greek", u"Γεια σου", kGeneva, smJapanese, kTextScriptDontCare,
            "A1 E5 E9 E1 20 F3 EF F9", smGreek, FamilyOf(smGreek)},
        {"Han in a Roman font takes the chosen language: Japanese", u"日本語", kGeneva, smJapanese,
            kTextScriptDontCare, "93 FA 96 7B 8C EA", smJapanese, japaneseFont},
        {"Han in a Japanese font takes the chosen language: Traditional Chinese", u"日本語", japaneseFont,
            smTradChinese, kTextScriptDontCare, "A4 E9 A5 BB BB 79", smTradChinese, FamilyOf(smTradChinese)},
        {"Han takes the chosen language: Simplified Chinese", u"中国", kGeneva, smSimpChinese, kTextScriptDontCare,
            "D6 D0 B9 FA", smSimpChinese, FamilyOf(smSimpChinese)},
        {"a chosen language that lacks a character gives way: Korean has no 国", u"中国", kGeneva, smKorean,
            kTextScriptDontCare, "92 86 8D 91", smJapanese, japaneseFont},
        {"Han Japanese lacks goes into Traditional Chinese", u"吳辦步", kGeneva, smJapanese, kTextScriptDontCare,
            "A7 64 BF EC A8 42", smTradChinese, FamilyOf(smTradChinese)},
        {"Han only Simplified Chinese holds", u"吴", japaneseFont, smJapanese, kTextScriptDontCare, "CE E2",
            smSimpChinese, FamilyOf(smSimpChinese)},
        {"the chosen language needs no installed family", u"吳辦", kGeneva, smKorean, kTextScriptDontCare,
            "E7 EF F7 FD", smKorean, RangeStartOf(smKorean)},
        {"the text's own encoding gives way when it lacks a character", u"中国", kGeneva, smJapanese, smTradChinese,
            "92 86 8D 91", smJapanese, japaneseFont},
        {"kana are Japanese whatever the choice", u"カナ", kGeneva, smTradChinese, kTextScriptDontCare, "83 4A 83 69",
            smJapanese, japaneseFont},
        {"the text's own East Asian encoding decides for Han", u"日本語", kGeneva, smJapanese, smTradChinese,
            "A4 E9 A5 BB BB 79", smTradChinese, FamilyOf(smTradChinese)},
        {"accented Latin drawn by a Japanese font goes into Mac Roman", u"café", japaneseFont, smJapanese,
            kTextScriptDontCare, "63 61 66 8E", smRoman, kApplicationFont},
        {"a sign that names no script stays in the font's script", u"5 €", kGeneva, smJapanese,
            kTextScriptDontCare, "35 20 DB", smRoman, kGeneva},
        {"Latin that Mac Roman lacks goes into Mac Central European, not Korean", u"Łódź", kGeneva, smJapanese,
            kTextScriptDontCare, "FC 97 64 90", smCentralEuroRoman, RangeStartOf(smCentralEuroRoman)},
    };
    SVScriptText text;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gHanScript = c.han;
        SVFFormatRun run {};
        run.style.font = c.font;
        text.Convert(reinterpret_cast<const UniChar*>(c.text.data()), UInt32(c.text.size()), &run, 1, false,
                     c.given);
        EXPECT_EQ(Hex(text.Bytes()), c.bytes);
        EXPECT_EQ(RunsOf(text), (std::vector<TextRun> {{0, c.script, c.runFont}}));
        EXPECT_FALSE(text.Lost());
    }
}

// As on a machine whose one East Asian family is Japanese: Han text Japanese lacks still keeps every
// character, in the first script that holds them all, under the first number of its range (the
// script's Mac font), in one script or several.
TEST_F(ScriptText, HanTextNeedsNoInstalledFamilyOfItsScript)
{
    SMSetScriptFontSource([](ScriptCode script) { return script == smJapanese ? FamilyOf(smJapanese) : SInt16(0); });
    ExpectEachInItsOwnPage({{u"吳辦步", "A7 64 BF EC A8 42", smTradChinese}});
}

// As on a machine without a family of the European scripts: Latin, Greek and Cyrillic text still goes
// into its own Mac page, under the first number of its range, before any East Asian page (Shift-JIS
// holds Greek and Cyrillic letters, Mac Korean holds Ł).
TEST_F(ScriptText, EuropeanTextNeedsNoInstalledFamilyOfItsScript)
{
    SMSetScriptFontSource([](ScriptCode) { return SInt16(0); });
    ExpectEachInItsOwnPage({
        {u"Łódź Gdańsk", "FC 97 64 90 20 47 64 61 C4 73 6B", smCentralEuroRoman},
        {u"Γεια", "A1 E5 E9 E1", smGreek},
        {u"Привет", "8F F0 E8 E2 E5 F2", smCyrillic},
    });
}

// As on a machine without an Arabic, Hebrew or Thai family (fonts that cover them are Latin families
// here): their text still goes into its own Mac page, under the first number of its range, in one
// script or several, with the Latin before it. The bytes are Python's mac_arabic's, and ISO 8859-8's
// and TIS-620's, which Mac Hebrew and Mac Thai keep for their letters.
TEST_F(ScriptText, ArabicHebrewAndThaiTextNeedsNoInstalledFamilyOfItsScript)
{
    SMSetScriptFontSource([](ScriptCode) { return SInt16(0); });
    ExpectEachInItsOwnPage({
        {u"عربي", "D9 D1 C8 EA", smArabic},
        {u"Shalom שלום", "53 68 61 6C 6F 6D 20 F9 EC E5 ED", smHebrew},
        {u"ภาษาไทย", "C0 D2 C9 D2 E4 B7 C2", smThai},
    });
}

TEST_F(ScriptText, RunsSplitWhereTheScriptChanges)
{
    SVScriptText text;
    const std::u16string mixed = u"Привет, 日本 καλά";
    SVFFormatRun run {};
    run.style.font = kGeneva;
    text.Convert(reinterpret_cast<const UniChar*>(mixed.data()), UInt32(mixed.size()), &run, 1, true);
    // The comma and space go with the Russian before them, the space before the Greek with the Japanese.
    EXPECT_EQ(Hex(text.Bytes()), "8F F0 E8 E2 E5 F2 2C 20 93 FA 96 7B 20 EB E1 EC C0");
    EXPECT_EQ(RunsOf(text), (std::vector<TextRun> {{0, smCyrillic, FamilyOf(smCyrillic)},
                                                {8, smJapanese, FamilyOf(smJapanese)},
                                                {13, smGreek, FamilyOf(smGreek)}}));
    EXPECT_FALSE(text.Lost());

    // One script for the whole text: the first character's when it holds all, else one that does.
    text.Convert(reinterpret_cast<const UniChar*>(mixed.data()), UInt32(mixed.size()), &run, 1, false);
    ASSERT_EQ(text.Runs().size(), 1u);
    EXPECT_TRUE(text.Lost()) << "no script holds the accented Greek with the Han";
}

TEST_F(ScriptText, WhatNoScriptHoldsIsLost)
{
    SVScriptText text;
    const std::u16string emoji = u"x\U0001F600";
    text.Convert(reinterpret_cast<const UniChar*>(emoji.data()), UInt32(emoji.size()), nullptr, 0, false);
    EXPECT_TRUE(text.Lost());
    EXPECT_EQ(text.Runs().front().script, smRoman);
}

// A symbol font's text is its bytes, given as they are or in the private range Windows gives symbol
// fonts, or as the characters of those bytes in Windows Latin 1 (a curly quote is 0x93, Œ 0x8C), as
// the cell shows them. A character that is none of them (an arrow, ≠) is never written as its low
// byte (U+0107 as the control character 0x07, U+2192 as 0x92, another symbol) nor as '?' (Wingdings'
// writing hand): it is text of the application font, in a run of its own with several scripts, and
// with one when no symbol of the font shows beside it; else a space holds its place and it is lost.
TEST_F(ScriptText, WhatIsNoneOfASymbolFontsBytesIsTextOfTheApplicationFontOrLost)
{
    struct Run {
        UInt32 start;
        bool symbol; // in the symbol font; else a font of letters
    };
    const struct {
        std::u16string units;
        bool severalScripts;
        std::vector<UInt8> bytes;
        std::vector<Run> runs;
        bool lost;
    } cases[] = {
        {u"\u00B7a\u00FC", false, {0xB7, 'a', 0xFC}, {{0, true}}, false},
        {u"\uF0FC\uF020", false, {0xFC, 0x20}, {{0, true}}, false},
        {u"\uF000\uF01Cx", false, {' ', ' ', 'x'}, {{0, true}}, true}, // below the private range's bytes
        {u"\u00B7 \u201Cx\u201D \u2013", false, {0xB7, ' ', 0x93, 'x', 0x94, ' ', 0x96}, {{0, true}}, false},
        {u"\u0152\u0178\u20AC\u2020", true, {0x8C, 0x9F, 0x80, 0x86}, {{0, true}}, false},
        {u"J\u0107\u2192J", false, {'J', ' ', ' ', 'J'}, {{0, true}}, true},
        {u"\u2260", false, {0xAD}, {{0, false}}, false},                 // Mac Roman's not-equal sign
        {u"\u2192 ", false, {0x81, 0xA8, ' '}, {{0, false}}, false},     // Mac Japanese's arrow
        {u"J\u2260J", true, {'J', 0xAD, 'J'}, {{0, true}, {1, false}, {2, true}}, false},
    };
    SVFFormatRun run {};
    run.style.font = 23;
    run.style.flags = kSVTextSymbolFont;
    for (const auto& c : cases) {
        SCOPED_TRACE(grix::text::ToUTF8(reinterpret_cast<const UniChar*>(c.units.data()), c.units.size()));
        SVScriptText text;
        text.Convert(reinterpret_cast<const UniChar*>(c.units.data()), UInt32(c.units.size()), &run, 1,
                     c.severalScripts);
        EXPECT_EQ(text.Bytes(), c.bytes);
        EXPECT_EQ(text.Lost(), c.lost);
        if (c.lost)
            EXPECT_EQ(text.LostScript(), smUninterp) << "lost from a symbol font's bytes";
        ASSERT_EQ(text.Runs().size(), c.runs.size());
        for (size_t i = 0; i < c.runs.size(); ++i) {
            const SVScriptText::Run& got = text.Runs()[i];
            EXPECT_EQ(got.start, c.runs[i].start) << i;
            EXPECT_EQ((got.style.flags & kSVTextSymbolFont) != 0, c.runs[i].symbol) << i;
            EXPECT_EQ(got.style.font == 23, c.runs[i].symbol) << i;
        }
    }
}

TEST(ScriptOfCharacter, NamesTheScriptOfLettersOnly)
{
    const std::pair<UniChar, ScriptCode> cases[] = {
        {u'a', kTextScriptDontCare}, {u'5', kTextScriptDontCare}, {u'«', kTextScriptDontCare},
        {u'é', smRoman}, {u'ł', smRoman}, {u'Ж', smCyrillic}, {u'λ', smGreek}, {u'ש', smHebrew},
        {u'ب', smArabic}, {u'ก', smThai}, {u'か', smJapanese}, {u'ｶ', smJapanese}, {u'한', smKorean},
        {u'ㄅ', smTradChinese}, {u'中', SVScriptText::kHan}, {u'。', SVScriptText::kHan},
        {u'Ａ', SVScriptText::kHan}, {u'€', kTextScriptDontCare}, {u'\u0301', kTextScriptDontCare},
    };
    for (const auto& [unit, script] : cases)
        EXPECT_EQ(SVScriptText::ScriptOfCharacter(unit), script) << std::hex << unit;
}
