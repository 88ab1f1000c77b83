#include "plugins/rtf/TRTFWriter.h"
#include "plugins/rtf/tests/RTFTestSupport.h"
#include "plugins/rtf/tests/RTFTokenizer.h"
#include "testing/FontFamily.h"
#include "toolbox/fonts/Fonts.h"
#include "toolbox/text/ScriptManager.h"

#include <gtest/gtest.h>

using namespace rtftest;

namespace {

XForm Form(SInt16 font, SInt16 size, UInt32 face = 0, RGBColor color = {0, 0, 0})
{
    XForm form {};
    form.font = font;
    form.size = size;
    form.face = face;
    form.color = color;
    form.highlight = RGBColor {0xFFFF, 0xFFFF, 0xFFFF};
    return form;
}

class WriterTest : public ::testing::Test {
protected:
    void SetUp() override { mWriter.SetOutput(&mOutput.Sink()); }

    std::string Translate(SInt16 font, std::u16string units)
    {
        mWriter.WriteUnits(Form(font, 120), reinterpret_cast<const UniChar*>(units.data()), UInt32(units.size()));
        return mOutput.Text();
    }

    TRTFWriter mWriter;
    CapturedOutput mOutput;
};

} // namespace

TEST_F(WriterTest, EscapesEachCharacterForItsFontsCodePage)
{
    struct Case {
        const char* what;
        SInt16 font;
        std::u16string units;
        std::string expected;
    };
    const Case cases[] = {
        // What the code page holds is itself: ASCII as it stands, other bytes as hexadecimal escapes
        // (é is E9 in Windows Latin 1, the euro 80; Я is DF in Windows Cyrillic; あ 82 A0 in code page 932).
        {"letters", kGeneva, u"Ab1 ", "Ab1 "},
        {"a letter with an accent", kGeneva, u"\u00E9", "\\'e9"},
        {"braces and backslash", kGeneva, u"{\\}", "\\{\\\\\\}"},
        {"a right single quote", kGeneva, u"\u2019", "\\rquote "},
        {"a no-break space", kGeneva, u"\u00A0", "\\~"},
        {"the euro", kGeneva, u"\u20AC", "\\'80"},
        {"a Cyrillic letter in a Cyrillic font", kCyrillicFont, u"\u042F", "\\'df"},
        {"a Cyrillic letter in a Roman font keeps its escape", kGeneva, u"\u042F", "\\u1071?"},
        {"a symbol font's private unit", kGeneva, u"\uF041", "\\u-4031\\'41"},
        {"two bytes, then one", kJapaneseFont, u"\u3042A", "\\'82\\'a0" "A"},
        {"a control character", kGeneva, u"\u0001", "\\u1\\'01"},
        {"a character outside the plane", kGeneva, u"\U0001F600", "\\u-10179?\\u-8704?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Translate(c.font, c.units), c.expected);
    }
}

// Every font of the one list of symbol fonts has the symbol character set, and its text is the bytes
// its characters stand for (SymbolFontByteOf): never a word a reader takes for a character of a code
// page (\rquote for 0x92) nor a Unicode escape. Characters that stand for none of its bytes (an
// arrow, a not-equal sign) are themselves, in a group of the application font inside the run.
TEST_F(WriterTest, ASymbolFontsTextIsTheBytesItsCharactersStandFor)
{
    const std::string other = "{\\f" + std::to_string(mWriter.RTF_FindFont(applFont)) + " ";
    const struct {
        const char* font;
        std::u16string units;
        std::string expected;
    } cases[] = {
        {"Wingdings", u"J\u2019\u20AC\u0152\u201C\u2022", "J\\'92\\'80\\'8c\\'93\\'95"},
        {"Wingdings", u"{\\}\u00FC\uF0FC\t", "\\'7b\\'5c\\'7d\\'fc\\'fc\\'09"},
        {"Zapf Dingbats", u"\u2019a", "\\'92a"},
        {"Webdings", u"\uF041 ", "A "},
        {"Symbol", u"ab\u2013", "ab\\'96"},
        {"Wingdings 3", u"p", "p"},
        {"Wingdings", u"J\u2192\u2260J\u2192", "J" + other + "\\u8594?\\u8800?}J" + other + "\\u8594?}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.font);
        const short family = grixtest::FamilyNumber(c.font);
        ASSERT_NE(family, 0);
        EXPECT_EQ(Translate(family, c.units), c.expected);
    }
    for (const TFont& font : mWriter.Fonts().Entries())
        EXPECT_EQ(font.charSet, font.key == applFont ? 0 : 2) << font.name;
}

TEST_F(WriterTest, EveryRunGroupStartsAgainFromOneSkippedByte)
{
    // A symbol font's private units skip one byte; the count goes back to 1 in each new group.
    mWriter.RTF_BeginRun(Form(kGeneva, 120));
    mWriter.WriteUnits(Form(kGeneva, 120), reinterpret_cast<const UniChar*>(u"\u042F"), 1);
    mWriter.RTF_EndRun();
    mWriter.RTF_BeginRun(Form(kGeneva, 120));
    mWriter.WriteUnits(Form(kGeneva, 120), reinterpret_cast<const UniChar*>(u"\u042F"), 1);
    mWriter.RTF_EndRun();
    const std::string text = mOutput.Text();
    EXPECT_EQ(text.find("\\uc"), std::string::npos) << "one skipped byte is the default" << text;
    EXPECT_NE(text.find("{\\plain"), text.rfind("{\\plain"));
}

TEST_F(WriterTest, RunHeaders)
{
    struct Case {
        const char* what;
        XForm form;
        std::string expected;
    };
    const Case cases[] = {
        {"9-point plain black in the default font", Form(kGeneva, 90), "{\\plain\\ltrch\\fs18 "},
        {"12 points writes no size", Form(kGeneva, 120), "{\\plain\\ltrch "},
        {"bold red", Form(kGeneva, 120, 0x1, {0xFFFF, 0, 0}), "{\\plain\\ltrch\\b\\cf3 "},
        {"small capitals alone", Form(kGeneva, 120, 0x10000), "{\\plain\\ltrch\\caps "},
        {"a Hebrew font", Form(kHebrewFont, 120),
         "{\\plain\\rtlch\\lang1037\\f2\\cchs177 "},
    };
    mWriter.SetDefaults(1, 1033);
    mWriter.RTF_FindFont(kGeneva); // the first font used: index 1, the default
    mWriter.RTF_FindColor({0xFFFF, 0xFFFF, 0xFFFF}); // white, as the first paragraph adds it
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        XForm form = c.form;
        form.characterStyle = -1;
        mWriter.RTF_BeginRun(form);
        EXPECT_EQ(mOutput.Text(), c.expected);
    }
}

TEST_F(WriterTest, FontsAndColoursAreNumberedByFirstUseAndKeptOnce)
{
    EXPECT_EQ(mWriter.RTF_FindFont(20), 1);
    EXPECT_EQ(mWriter.RTF_FindFont(4), 2);
    EXPECT_EQ(mWriter.RTF_FindFont(20), 1);
    EXPECT_EQ(mWriter.RTF_FindFont(10), 3); // sorts between the others, numbered third
    EXPECT_EQ(mWriter.RTF_FindMacFont(3), 10);
    EXPECT_EQ(mWriter.RTF_FindMacFont(4), 0);

    EXPECT_EQ(mWriter.RTF_FindColor({0xFFFF, 0xFFFF, 0xFFFF}), 1);
    EXPECT_EQ(mWriter.RTF_FindColor({0x7F80, 0, 0}), 2);
    EXPECT_EQ(mWriter.RTF_FindColor({0x8000, 0, 0}), 2); // the same after dividing by 257
    EXPECT_EQ(mWriter.RTF_FindColor({0, 0, 0}), 3);

    mWriter.RTF_WriteColorTable();
    EXPECT_EQ(mOutput.Text(), "{\\colortbl;\\red255\\green255\\blue255;\\red127\\green0\\blue0;"
                              "\\red0\\green0\\blue0;}\r\n");
}

TEST_F(WriterTest, EmptyTablesWriteNothing)
{
    mWriter.RTF_WriteFontTable();
    mWriter.RTF_WriteColorTable();
    EXPECT_EQ(mOutput.Text(), "");
}

TEST_F(WriterTest, ParagraphHeaderWithTabStops)
{
    XRule rule {};
    rule.alignment = 3;
    rule.lineSpacing = 10;
    rule.lineSpacingMode = -1;
    rule.spaceBeforeUnit = -1;
    rule.spaceAfterUnit = -1;
    rule.tabCount = 3;
    rule.tabs[0] = XTabStop {0, 0, 72, '.'};
    rule.tabs[1] = XTabStop {2, '.', 172, '.'};
    rule.tabs[2] = XTabStop {4, 0, 232, '.'};
    mWriter.RTF_BeginParagraph(rule);
    EXPECT_EQ(mOutput.Text(), "\\pard\\s0\\ltrpar\\qj\\sl240\\slmult1\\tx1440\\tqr\\tldot\\tx3440\\tqdec\\tx4640 ");
    EXPECT_EQ(mWriter.RTF_FindColor({0xFFFF, 0xFFFF, 0xFFFF}), 1); // the paragraph put white first
}

TEST_F(WriterTest, SpecialCharacters)
{
    struct Case {
        UniChar code;
        int result;
        std::string written;
    };
    const Case cases[] = {
        {13, 6, "\r\n\\par "}, {9, 4, "\\tab "}, {7, 5, "\\page "}, {5, 5, "\\line "}, {16, 1, ""}, {'A', 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(mWriter.RTF_SpecialChar(c.code), c.result);
        EXPECT_EQ(mOutput.Text(), c.written);
    }
}

TEST_F(WriterTest, DocumentFrameBalancesAndNamesItsFonts)
{
    mWriter.SetDefaults(1, 1033);
    mWriter.RTF_FindFont(kGeneva);
    mWriter.RTF_FindFont(kHebrewFont);
    XPage page {};
    page.paperWidth = 596;
    page.paperHeight = 842;
    page.columns = 1;
    mWriter.RTF_Begin();
    mWriter.RTF_WriteFontTable();
    mWriter.RTF_WriteColorTable();
    mWriter.RTF_WriteInfo(XHead {});
    mWriter.RTF_WriteDocument(page, XHead {});
    mWriter.RTF_WriteNumbering();
    mWriter.RTF_End();
    const std::string text = mOutput.Text();
    EXPECT_EQ(text.rfind("{\\rtf1\\ansi\\uc1\\deff1\\deflang1033\\deflangfe1037\r\n", 0), 0u) << text;
    const Document doc = Parse(text);
    ASSERT_TRUE(doc.balanced) << doc.error;
    EXPECT_EQ(doc.fonts.size(), 2u);
    EXPECT_EQ(doc.charSets.at(2), 177);
    EXPECT_EQ(doc.comment.rfind("This document was created by Grix", 0), 0u) << doc.comment;
    EXPECT_NE(text.find("\\paperw11920\\paperh16840"), std::string::npos);
}

TEST_F(WriterTest, FontNamesCannotEndTheirEntryAndKeepTheirCharacters)
{
    // A Roman font's name in Windows Latin 1, what that lacks as Unicode.
    mWriter.PutFontName(kFontHelvetica, "A;B {x} \\y\u00E9\x01 \u0416");
    EXPECT_EQ(mOutput.Text(), "A\\'3bB \\'7bx\\'7d \\'5cy\\'e9\\'01 \\u1046?");
}
