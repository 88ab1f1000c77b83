#include "plugins/common/tests/FormatTestSupport.h"

#include <gtest/gtest.h>

using namespace formattest;

namespace {

SVFormatInfo Classify(const std::string& code)
{
    const std::u16string text = FromUTF8(code);
    SVFormatInfo info;
    ExFormat::CheckFormat(reinterpret_cast<const UniChar*>(text.data()), SInt16(text.size()), &info);
    return info;
}

constexpr UInt32 L = kSVFormatLiteral;

TEST(ExFormatCode, ClassifiesSections)
{
    struct Case {
        const char* code;
        UInt32 flags;
        UInt8 integerDigits, colorIndex, numeratorDigits, scalingCount, decimals, exponentDigits;
    } const cases[] = {
        {"", 0, 0, 255, 0, 0, 0, 0},
        {"General", kSVFormatGeneral, 0, 255, 0, 0, 0, 0},
        {"general", kSVFormatGeneral, 0, 255, 0, 0, 0, 0}, // any case, as the spreadsheet program reads it
        {"Gen", L, 0, 255, 0, 0, 0, 0},
        {"0", kSVFormatInteger, 1, 255, 0, 0, 0, 0},
        {"0.00", kSVFormatFixed, 1, 255, 0, 0, 2, 0},
        {"#,##0", kSVFormatInteger | kSVFormatThousands, 4, 255, 0, 0, 0, 0},
        {"#,##0,", kSVFormatInteger | kSVFormatThousands, 4, 255, 0, 1, 0, 0},
        {"0,,", kSVFormatInteger, 1, 255, 0, 2, 0, 0},
        {"0, 0", kSVFormatInteger, 2, 255, 0, 0, 0, 0},
        {"0%", kSVFormatInteger | kSVFormatPercent, 1, 255, 0, 0, 0, 0},
        {"0.00E+00", kSVFormatScientific, 1, 255, 0, 0, 2, 2},
        {"0E0", kSVFormatScientific, 1, 255, 0, 0, 0, 1},
        {"0E", kSVFormatInteger | L, 1, 255, 0, 0, 0, 0},
        {"# ?\?/?\?", kSVFormatFraction, 1, 255, 2, 2, 0, 0},
        {"# ?/16", kSVFormatFraction | kSVFormatFixedDenominator, 1, 255, 1, 0, 0, 16},
        {"m/d/yy", kSVFormatDate | kSVFormatFraction, 0, 255, 0, 0, 0, 0},
        {"mm:ss", kSVFormatTime | L, 0, 255, 0, 0, 0, 0},
        {"mm:ss.0", kSVFormatTime | kSVFormatElapsedOrSubsecond | L, 0, 255, 0, 0, 1, 0},
        {"mmm", kSVFormatDate, 0, 255, 0, 0, 0, 0},
        {"m", kSVFormatDate, 0, 255, 0, 0, 0, 0},
        {"h:mm AM/PM", kSVFormatTime | kSVFormatAmPm | kSVFormatFraction | L, 0, 255, 0, 0, 0, 0},
        {"AM/PM", kSVFormatTime | kSVFormatAmPm | kSVFormatFraction, 0, 255, 0, 0, 0, 0}, // a time alone
        {"a/p", kSVFormatTime | kSVFormatAmPm | kSVFormatFraction, 0, 255, 0, 0, 0, 0},
        {"0 AMT", kSVFormatInteger | L, 1, 255, 0, 0, 0, 0},
        {"[$-411]ggge", kSVFormatDate | L, 0, 255, 0, 0, 0, 0}, // the era and its year
        {"ggge", L, 0, 255, 0, 0, 0, 0},
        {"[h]:mm:ss", kSVFormatTime | kSVFormatElapsedOrSubsecond | L, 0, 255, 0, 0, 0, 0},
        {"[Red]0", kSVFormatInteger | kSVFormatColor | L, 1, 2, 0, 0, 0, 0},
        {"[red]0", kSVFormatInteger | kSVFormatColor | L, 1, 2, 0, 0, 0, 0},
        {"[RED]0.00", kSVFormatFixed | kSVFormatColor | L, 1, 2, 0, 0, 2, 0},
        {"[Color 10]0", kSVFormatInteger | kSVFormatColor | L, 1, 17, 0, 0, 0, 0},
        {"[COLOR1]0", kSVFormatInteger | kSVFormatColor | L, 1, 8, 0, 0, 0, 0},
        {"[color56]0", kSVFormatInteger | kSVFormatColor | L, 1, 63, 0, 0, 0, 0},
        {"[Color 57]0", kSVFormatInteger | L, 1, 255, 0, 0, 0, 0},
        {"[Color0]0", kSVFormatInteger | L, 1, 255, 0, 0, 0, 0},
        {"[Color]0", kSVFormatInteger | L, 1, 255, 0, 0, 0, 0},
        {"[Color 1x]0", kSVFormatInteger | L, 1, 255, 0, 0, 0, 0},
        {"[Redder]0", kSVFormatInteger | L, 1, 255, 0, 0, 0, 0},
        {"[Cyan]@", kSVFormatTextPlaceholder | kSVFormatColor | L, 0, 7, 0, 0, 0, 0},
        {"$#,##0_)", kSVFormatInteger | kSVFormatThousands | kSVFormatCurrency, 4, 255, 0, 0, 0, 0},
        {"(0.00)", kSVFormatFixed | kSVFormatParentheses, 1, 255, 0, 0, 2, 0},
        {"\"x\";0.00", L, 0, 255, 0, 0, 0, 0},
        {"0\\-0", kSVFormatInteger | L, 2, 255, 0, 0, 0, 0},
        {"0\\ 0", kSVFormatInteger, 2, 255, 0, 0, 0, 0},
        // Letters of dates and times in either case.
        {"HH:MM", kSVFormatTime | L, 0, 255, 0, 0, 0, 0},
        {"YYYY-MM-DD", kSVFormatDate | L, 0, 255, 0, 0, 0, 0},
        {"[H]:MM", kSVFormatTime | kSVFormatElapsedOrSubsecond | L, 0, 255, 0, 0, 0, 0},
        // A comma's meaning comes from the tokens beside it: a quoted or escaped digit is no
        // placeholder, so the comma after the number still scales it, and one after a literal
        // neither scales nor separates thousands.
        {"0,\"0\"", kSVFormatInteger | L, 1, 255, 0, 1, 0, 0},
        {"#,##0,\" K (000)\"", kSVFormatInteger | kSVFormatThousands | L, 4, 255, 0, 1, 0, 0},
        {"0.0,\"0\"", kSVFormatFixed | L, 1, 255, 0, 1, 1, 0},
        {"0\\0,", kSVFormatInteger | L, 1, 255, 0, 0, 0, 0},
        {"\\#,##0", kSVFormatInteger | L, 3, 255, 0, 0, 0, 0},
        {"0,x0", kSVFormatInteger | L, 2, 255, 0, 0, 0, 0}, // the commas were inside the number
        // '?' is a digit placeholder beside a comma as '0' and '#' are.
        {"#,?", kSVFormatInteger | kSVFormatThousands, 2, 255, 0, 0, 0, 0},
        {"??,???", kSVFormatInteger | kSVFormatThousands, 5, 255, 0, 0, 0, 0},
        {"?,", kSVFormatInteger, 1, 255, 0, 1, 0, 0},
        {"0,?,", kSVFormatInteger | kSVFormatThousands, 2, 255, 0, 1, 0, 0},
        // A bare '+' or a skip ends the whole number's placeholders, as a space does.
        {"#+?/?", kSVFormatFraction | L, 1, 255, 1, 1, 0, 0},
        {"0+?\?/?\?", kSVFormatFraction | L, 1, 255, 2, 2, 0, 0},
        {"#_)?/?", kSVFormatFraction, 1, 255, 1, 1, 0, 0},
        // A fill ends no run of placeholders and stands beside none: where the run before the bar
        // would hold the whole number too, its last fill separates them.
        {"#*-?/?", kSVFormatFraction | L, 1, 255, 1, 1, 0, 0},
        {"#* ?/?", kSVFormatFraction, 1, 255, 1, 1, 0, 0},
        {"#,##0*-?\?/?", kSVFormatFraction | kSVFormatThousands | L, 4, 255, 2, 1, 0, 0},
        {"# ?*x?/?\?", kSVFormatFraction | L, 1, 255, 2, 2, 0, 0},
        {"*-#?/?", kSVFormatFraction | L, 0, 255, 2, 1, 0, 0},
        {"#*-,##0", kSVFormatInteger | kSVFormatThousands | L, 4, 255, 0, 0, 0, 0},
        {"#,*-##0", kSVFormatInteger | kSVFormatThousands | L, 4, 255, 0, 0, 0, 0},
        {"0*-,", kSVFormatInteger | L, 1, 255, 0, 1, 0, 0},
        // Nor does a skip: where the run holds the whole number too, its last skip separates it, else
        // its last fill.
        {"# ?_)?/?\?", kSVFormatFraction, 1, 255, 2, 2, 0, 0},
        {"# #_)?/?", kSVFormatFraction, 1, 255, 2, 1, 0, 0},
        {"?_)?_)?/?", kSVFormatFraction, 2, 255, 1, 1, 0, 0},
        {"0,000_)?*x?/0?", kSVFormatFraction | kSVFormatThousands | L, 4, 255, 2, 2, 0, 0},
        {"#*-?_)?/?", kSVFormatFraction | L, 2, 255, 1, 1, 0, 0},
        {"_)#?/?", kSVFormatFraction, 0, 255, 2, 1, 0, 0},
        // Only the whole number of a fraction is grouped.
        {"#,##0 ?/?", kSVFormatFraction | kSVFormatThousands, 4, 255, 1, 1, 0, 0},
        {"# #,#/?", kSVFormatFraction, 1, 255, 2, 1, 0, 0},
        // The character after '*' is never code.
        {"*;@", kSVFormatTextPlaceholder | L, 0, 255, 0, 0, 0, 0},
        {"*0", L, 0, 255, 0, 0, 0, 0},
        {"hh:mm*s", kSVFormatTime | L, 0, 255, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const SVFormatInfo info = Classify(c.code);
        EXPECT_EQ(info.flags, c.flags);
        EXPECT_EQ(info.integerDigits, c.integerDigits);
        EXPECT_EQ(info.colorIndex, c.colorIndex);
        EXPECT_EQ(info.numeratorDigits, c.numeratorDigits);
        EXPECT_EQ(info.scalingCount, c.scalingCount);
        EXPECT_EQ(info.decimals, c.decimals);
        EXPECT_EQ(info.exponentDigits, c.exponentDigits);
    }
}

TEST(ExFormatCode, FixedDenominatorFillsThreeBytes)
{
    const SVFormatInfo info = Classify("# ?/65536");
    EXPECT_EQ(SVFixedDenominator(info), 65536u);
    EXPECT_EQ(info.scalingCount, 1);
    EXPECT_EQ(info.decimals, 0);
    EXPECT_EQ(info.exponentDigits, 0);
    EXPECT_EQ(SVFixedDenominator(Classify("?/99999999999")), 0xFFFFFFu) << "saturates at 24 bits";
}

TEST(ExFormatCode, CountsSaturateInsteadOfWrapping)
{
    const SVFormatInfo info = Classify("0." + std::string(300, '0'));
    EXPECT_EQ(info.decimals, 255);
}

TEST(ExFormatCode, ColorNamesMatchInAnyCaseAndNumberedOnesNameThePalette)
{
    struct Case { const char* name; UInt8 index; } const cases[] = {
        {"Black", 0}, {"White", 1}, {"Red", 2}, {"Green", 3}, {"Blue", 4}, {"Yellow", 5}, {"Magenta", 6},
        {"Cyan", 7}, {"red", 2}, {"RED", 2}, {"Reds", 255}, {"Re", 255}, {"", 255},
        {"Color1", 8}, {"Color10", 17}, {"COLOR 56", 63}, {"color  3", 10},
        {"Color57", 255}, {"Color0", 255}, {"Color", 255}, {"Color 100", 255}, {"Colour1", 255}, {"Color-1", 255},
    };
    for (const Case& c : cases) {
        const std::u16string text = FromUTF8(c.name);
        EXPECT_EQ(ExFormat::CheckColorName(reinterpret_cast<const UniChar*>(text.data()), SInt16(text.size())),
            c.index)
            << c.name;
    }
}

TEST(ExFormatCode, IntegerDigitsOfNumberTexts)
{
    struct Case { const char* text; SInt16 digits; SInt16 sign; } const cases[] = {
        {"123.45", 3, 0}, {"-12", 2, 1}, {"+7E+03", 1, 1}, {"", 0, 0}, {".5", 0, 0}, {"-", 0, 1},
    };
    for (const Case& c : cases) {
        const std::u16string text = FromUTF8(c.text);
        SInt16 sign = -1;
        EXPECT_EQ(ExFormat::FindIntegerDigitsCount(reinterpret_cast<const UniChar*>(text.data()),
                      SInt16(text.size()), sign),
            c.digits)
            << c.text;
        EXPECT_EQ(sign, c.sign) << c.text;
    }
}

TEST(ExFormatCode, CodesInEightBitsAndUTF16AreTheSame)
{
    const char code[] = "0.0";
    Handle narrow = NewHandle(3);
    std::memcpy(*narrow, code, 3);
    ExFormatPrefix prefix = {170, 3};
    ExFormat fromNarrow(&prefix, narrow, 0x0600, 0);

    // UTF-16 stored little-endian, swapped as the workbook reader asks on a big-endian host.
    Handle wide = NewHandle(6);
    const UInt8 bigEndian[6] = {0, '0', 0, '.', 0, '0'};
    std::memcpy(*wide, bigEndian, 6);
    ExFormat fromWide(&prefix, wide, 0x0100, 1);

    UInt32 narrowBytes = 0;
    UInt32 wideBytes = 0;
    const UniChar* a = fromNarrow.GetFormatStringPtr(narrowBytes);
    const UniChar* b = fromWide.GetFormatStringPtr(wideBytes);
    ASSERT_EQ(narrowBytes, 6u);
    ASSERT_EQ(wideBytes, 6u);
    EXPECT_EQ(ToUTF8(a, 3), "0.0");
    EXPECT_EQ(ToUTF8(b, 3), "0.0");
    EXPECT_EQ(fromNarrow.GetIndex(), 170);
}

// A code of UTF-16 units is the format's own copy, of ID 0; one longer than the engine reads is kept
// up to kExMaxCodeLength, and an empty one is General.
TEST(ExFormatCode, ACodeOfUTF16IsCopiedUpToTheLongestTheEngineReads)
{
    std::u16string code = u"0.00";
    ExFormat format(code);
    code[0] = u'#'; // the caller's text may go
    EXPECT_EQ(Render(format, 1.5).text, "1.50");
    EXPECT_EQ(format.GetIndex(), 0);

    ExFormat general {std::u16string_view()};
    EXPECT_EQ(Render(general, 1.5).text, "1.5");

    code = u"0.0\"" + std::u16string(size_t(kExMaxCodeLength), u'x') + u"\"";
    ExFormat longest(code);
    UInt32 bytes = 0;
    ASSERT_NE(longest.GetFormatStringPtr(bytes), nullptr);
    EXPECT_EQ(bytes, UInt32(kExMaxCodeLength) * 2);
}

TEST(ExFormatCode, SetIndexDropsTheCode)
{
    auto format = MakeFormat("0.000", 7);
    UInt32 bytes = 0;
    ASSERT_NE(format->GetFormatStringPtr(bytes), nullptr);
    format->SetIndex(7);
    EXPECT_NE(format->GetFormatStringPtr(bytes), nullptr) << "same ID keeps the code";
    EXPECT_EQ(Render(*format, 1).text, "1.000");
    format->SetIndex(2);
    // The built-in code of the new ID, before anything is formatted with it (a text is read first).
    const UniChar* code = format->GetFormatStringPtr(bytes);
    ASSERT_NE(code, nullptr);
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(code), bytes / 2), u"0.00");
    EXPECT_EQ(Render(*format, 1).text, "1.00");
    format->SetIndex(ExFormat::kInternalFormatCount + 1);
    EXPECT_EQ(format->GetFormatStringPtr(bytes), nullptr) << "an ID of no built-in code has none";
    EXPECT_EQ(bytes, 0u);
}

} // namespace
