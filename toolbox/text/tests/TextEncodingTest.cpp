/*
 * Checks how base, variant and format share one 32-bit encoding value, how Mac script, language,
 * region and font information turns into such a value and back, and what the Script Manager
 * answers where Roman is the system script. The mapping tests run tables of rows through the
 * calls, with SCOPED_TRACE naming the row that failed. Numeric outputs start at values no row
 * expects, so a call that reports success without writing is caught. One row needs a Japanese font
 * family to be installed, so its result depends on the fonts present.
 */
#include "toolbox/text/ScriptManager.h"
#include "toolbox/text/TextEncoding.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

TEST(TextEncoding, PacksAndUnpacksBaseVariantAndFormat)
{
    struct Case {
        TextEncodingBase base;
        TextEncodingVariant variant;
        TextEncodingFormat format;
        TextEncoding packed;
    };
    // The base fills bits 0 to 15, the variant bits 16 to 25 and the format bits 26 to 31. Windows
    // Latin 1 (0x500) with variant 3 gives 3 << 16 | 0x500 = 0x00030500, and the last row fills
    // all three fields completely.
    const Case cases[] = {
        {kTextEncodingMacRoman, 0, 0, 0},
        {kTextEncodingUnicodeDefault, 0, kUnicodeUTF8Format, 0x08000100},
        {kTextEncodingUnicodeDefault, 0, kUnicodeUTF7Format, 0x04000100},
        {kTextEncodingWindowsLatin1, 3, 0, 0x00030500},
        {0xFFFF, 0x3FF, 0x3F, 0xFFFFFFFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.packed);
        EXPECT_EQ(CreateTextEncoding(c.base, c.variant, c.format), c.packed);
        EXPECT_EQ(GetTextEncodingBase(c.packed), c.base);
        EXPECT_EQ(GetTextEncodingVariant(c.packed), c.variant);
        EXPECT_EQ(GetTextEncodingFormat(c.packed), c.format);
    }
    // Fields that overflow their bits do not spill into their neighbours.
    EXPECT_EQ(CreateTextEncoding(0x10100, 0x400, 0x40), TextEncoding(0x100));
}

TEST(TextEncoding, ResolvesOnlyTheDefaultUnicodeBase)
{
    const TextEncoding utf8 = CreateTextEncoding(kTextEncodingUnicodeDefault, 0, kUnicodeUTF8Format);
    // Only the base is swapped for a concrete version; the format bits have to survive, or UTF-8
    // text would afterwards be taken for another Unicode form.
    EXPECT_EQ(GetTextEncodingBase(ResolveDefaultTextEncoding(utf8)), kTextEncodingUnicodeV3_2);
    EXPECT_EQ(GetTextEncodingFormat(ResolveDefaultTextEncoding(utf8)), kUnicodeUTF8Format);
    EXPECT_EQ(ResolveDefaultTextEncoding(kTextEncodingMacRoman), TextEncoding(kTextEncodingMacRoman));
    // A base that already names a Unicode version is left alone, even one older than the version
    // the default resolves to.
    EXPECT_EQ(ResolveDefaultTextEncoding(kTextEncodingUnicodeV2_0), TextEncoding(kTextEncodingUnicodeV2_0));
}

TEST(TextEncoding, UpgradesScriptInformation)
{
    struct Case {
        const char* what;
        ScriptCode script;
        LangCode language;
        RegionCode region;
        const char* font;
        TextEncoding expected;
    };
    // Language and region refine a script: Roman alone gives Mac Roman, with language 17 Mac
    // Turkish, with region 21 Mac Icelandic. Font names are compared whole and without regard to
    // case, so "SYMBOL" matches and "Symbols" does not. Apart from Symbol, which counts even with
    // Roman given, the font decides only when the script is left open.
    const Case cases[] = {
        {"Roman", smRoman, kTextLanguageDontCare, kTextRegionDontCare, nullptr, kTextEncodingMacRoman},
        {"Japanese", smJapanese, kTextLanguageDontCare, kTextRegionDontCare, nullptr, kTextEncodingMacJapanese},
        {"Central European", smCentralEuroRoman, kTextLanguageDontCare, kTextRegionDontCare, nullptr,
         kTextEncodingMacCentralEurRoman},
        {"Turkish by language", smRoman, 17, kTextRegionDontCare, nullptr, kTextEncodingMacTurkish},
        {"Icelandic by region", smRoman, kTextLanguageDontCare, 21, nullptr, kTextEncodingMacIcelandic},
        {"Croatian by old region", smRoman, kTextLanguageDontCare, 25, nullptr, kTextEncodingMacCroatian},
        {"Farsi", smArabic, 31, kTextRegionDontCare, nullptr, kTextEncodingMacFarsi},
        {"Ukrainian", smCyrillic, kTextLanguageDontCare, 62, nullptr, kTextEncodingMacUkrainian},
        {"Symbol font", smRoman, kTextLanguageDontCare, kTextRegionDontCare, "Symbol", kTextEncodingMacSymbol},
        {"Symbol font in capitals", smRoman, kTextLanguageDontCare, kTextRegionDontCare, "SYMBOL",
         kTextEncodingMacSymbol},
        {"a name holding Symbol's", smRoman, kTextLanguageDontCare, kTextRegionDontCare, "Symbols",
         kTextEncodingMacRoman},
        {"any script, named font", kTextScriptDontCare, kTextLanguageDontCare, kTextRegionDontCare, "Geneva",
         kTextEncodingMacRoman},
        // An installed family of another script (fonts-droid-fallback, a Japanese family here) gives its script.
        {"any script, named Japanese font", kTextScriptDontCare, kTextLanguageDontCare, kTextRegionDontCare,
         "Droid Sans Fallback", kTextEncodingMacJapanese},
        {"any script, a name no family has", kTextScriptDontCare, kTextLanguageDontCare, kTextRegionDontCare,
         "No Such Family", kTextEncodingMacRoman},
        {"a script given wins over the font", smGreek, kTextLanguageDontCare, kTextRegionDontCare,
         "Droid Sans Fallback", kTextEncodingMacGreek},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TextEncoding encoding = 0xDEAD;
        Str255 font = {};
        // Builds a Pascal string: the length byte is set first and then tells memcpy how much to
        // copy, 6 for "Symbol". A name may have at most 255 characters, or its length would not
        // fit the byte.
        if (c.font) {
            font[0] = UInt8(std::strlen(c.font));
            std::memcpy(font + 1, c.font, font[0]);
        }
        // Rows without a font pass null, not an empty Pascal string.
        ASSERT_EQ(UpgradeScriptInfoToTextEncoding(c.script, c.language, c.region, c.font ? font : nullptr, &encoding),
                  noErr);
        EXPECT_EQ(encoding, c.expected);
    }
}

TEST(TextEncoding, UpgradeRejectsBadArguments)
{
    TextEncoding encoding = 0xDEAD;
    EXPECT_EQ(UpgradeScriptInfoToTextEncoding(smRoman, 0, 0, nullptr, nullptr), paramErr);
    // An unknown script counts as an unsupported encoding, whereas a missing output pointer is a
    // parameter error.
    EXPECT_EQ(UpgradeScriptInfoToTextEncoding(99, 0, 0, nullptr, &encoding), kTextUnsupportedEncodingErr);
    EXPECT_EQ(encoding, 0xDEADu); // untouched on failure
}

TEST(TextEncoding, RevertsEncodingsToScripts)
{
    struct Case {
        TextEncoding encoding;
        ScriptCode script;
        LangCode language;
        const char* font;
    };
    // The language comes back as don't-care where the script alone leads to the encoding again,
    // and as a real code where it does not, such as 15 for Icelandic. Mac Symbol is told apart
    // from Mac Roman by its font name.
    const Case cases[] = {
        {kTextEncodingMacRoman, smRoman, kTextLanguageDontCare, ""},
        {kTextEncodingMacKorean, smKorean, kTextLanguageDontCare, ""},
        {kTextEncodingMacSymbol, smRoman, kTextLanguageDontCare, "Symbol"},
        {kTextEncodingMacIcelandic, smRoman, 15, ""},
        {kTextEncodingMacUkrainian, smCyrillic, 45, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.encoding);
        ScriptCode script = -5;
        LangCode language = -5;
        Str255 font = {};
        ASSERT_EQ(RevertTextEncodingToScriptInfo(c.encoding, &script, &language, font), noErr);
        EXPECT_EQ(script, c.script);
        EXPECT_EQ(language, c.language);
        // The length byte gives the size, so no terminator is needed; a length of 0 yields the
        // empty string that the rows without a font expect.
        EXPECT_EQ(std::string(reinterpret_cast<char*>(font + 1), font[0]), c.font);
    }
    // A Windows code page belongs to no Mac script, so the call fails and the -5 must still be
    // there.
    ScriptCode script = -5;
    EXPECT_EQ(RevertTextEncodingToScriptInfo(kTextEncodingWindowsLatin1, &script, nullptr, nullptr),
              kTextUnsupportedEncodingErr);
    EXPECT_EQ(script, -5);
}

TEST(ScriptManager, OneRomanScript)
{
    EXPECT_EQ(GetScriptManagerVariable(smSysScript), smRoman);
    EXPECT_EQ(GetScriptManagerVariable(smKeyScript), smRoman);
    EXPECT_EQ(GetScriptManagerVariable(smEnabled), 1);
    EXPECT_EQ(GetScriptVariable(smRoman, smScriptEnabled), 1);
    EXPECT_EQ(GetScriptVariable(smSystemScript, smScriptAppFond), applFont);
    // Font number and size share one value; the mask keeps the low word, the size, and leaves the
    // font unchecked.
    EXPECT_EQ(GetScriptVariable(smRoman, smScriptPrefFondSize) & 0xFFFF, 12);
    EXPECT_EQ(GetScriptVariable(smJapanese, smScriptEnabled), 0);
    // An unknown selector gives 0, the same as the flag of a disabled script, so the value alone
    // does not tell the two apart.
    EXPECT_EQ(GetScriptVariable(smRoman, 9999), 0);
}
