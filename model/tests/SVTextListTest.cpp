#include "model/SVGlobal.h"
#include "model/SVTextList.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr UInt32 kUTF16 = 0x100;
constexpr UInt32 kMacRoman = 0;

std::vector<UniChar> Units(const char16_t* text)
{
    std::vector<UniChar> units;
    for (; *text; ++text)
        units.push_back(UniChar(*text));
    return units;
}

SVFCellText Text(const std::vector<UniChar>& units)
{
    SVFCellText text{};
    text.text = const_cast<UniChar*>(units.data());
    text.textLength = UInt32(units.size() * 2);
    text.textEncoding = kUTF16;
    return text;
}

std::u16string Read(const UniChar* units, unsigned long length)
{
    return units ? std::u16string(reinterpret_cast<const char16_t*>(units), length) : std::u16string();
}

std::u16string UniText(const SVTextList& list, ArrayIndexT index)
{
    unsigned long length = 0;
    const UniChar* units = list.GetUniTextPtr(index, length);
    return Read(units, length);
}

TEST(SVTextList, SharesEqualContents)
{
    ASSERT_TRUE(SVGlobal::sATSUIAvailable);
    SVTextList list;
    ASSERT_TRUE(list.IsUnicode());
    const std::vector<UniChar> hello = Units(u"Hello");
    SVFCellAltData value{};
    value.kind = kSVValueNumber;
    value.value.number = 1.5;
    SVFCellText a = Text(hello);
    a.altData = &value;
    SVFCellText b = a;
    EXPECT_EQ(list.AddText(a), 1);
    EXPECT_EQ(list.AddText(b), 1);

    char format[] = "0.00";
    SVFCellAltData formatted = value;
    formatted.formatText = format;
    formatted.formatLength = 4;
    formatted.formatEncoding = kMacRoman;
    b.altData = &formatted;
    EXPECT_EQ(list.AddText(b), 2); // same text, another number format
    EXPECT_EQ(list.AddText(Text(hello)), 3); // no value record
}

TEST(SVTextList, ReadsTextFormulaAndValue)
{
    SVTextList list;
    const std::vector<UniChar> shown = Units(u"3.50");
    char formula[] = "=A1*2";
    char format[] = "0.00";
    SVFCellAltData value{};
    value.formatFlags = 0x10;
    value.formatText = format;
    value.formatLength = 4;
    value.formatEncoding = kMacRoman;
    value.value.number = 3.5;
    value.kind = kSVValueNumber;
    value.decimals = 2;
    SVFCellText text = Text(shown);
    text.formula = formula;
    text.formulaLength = 5;
    text.formulaEncoding = kMacRoman;
    text.altData = &value;
    const ArrayIndexT index = list.AddText(text);

    unsigned long length = 0;
    EXPECT_EQ(UniText(list, index), u"3.50");
    const UniChar* formulaUnits = list.GetUniFormulaPtr(index, length);
    EXPECT_EQ(Read(formulaUnits, length), u"=A1*2");
    const UInt8* number = list.GetNumberAndUniFormat(index, length);
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(length, 4u);
    UInt32 flags;
    double stored;
    std::memcpy(&flags, number, 4);
    std::memcpy(&stored, number + 4, 8);
    EXPECT_EQ(flags, 0x10u);
    EXPECT_EQ(stored, 3.5);
    EXPECT_EQ(number[12], kSVValueNumber);
    EXPECT_EQ(number[13], 2);
    EXPECT_EQ(Read(reinterpret_cast<const UniChar*>(number + kSVNumberBlockSize), length), u"0.00");

    // The 8-bit readers do not apply to a Unicode list.
    EXPECT_EQ(list.GetTextPtr(index, length), nullptr);
    EXPECT_EQ(length, 0u);
}

TEST(SVTextList, AValueWithoutTextIsKept)
{
    SVTextList list;
    SVFCellAltData value{};
    value.kind = kSVValueInteger;
    value.value.integer = 42;
    SVFCellText text{};
    text.altData = &value;
    const ArrayIndexT index = list.AddText(text);
    ASSERT_NE(index, 0);
    unsigned long length = 99;
    EXPECT_NE(list.GetUniTextPtr(index, length), nullptr);
    EXPECT_EQ(length, 0u);
    const UInt8* number = list.GetNumberAndUniFormat(index, length);
    ASSERT_NE(number, nullptr); // no format text: a block all the same
    EXPECT_EQ(length, 0u);
    SInt32 stored;
    std::memcpy(&stored, number + 4, 4);
    EXPECT_EQ(stored, 42);
}

TEST(SVTextList, NothingToStore)
{
    SVTextList list;
    SVFCellText empty{};
    EXPECT_EQ(list.AddText(empty), 0);
    char bytes[] = "x";
    empty.text = bytes; // length 0
    EXPECT_EQ(list.AddText(empty), 0);
    EXPECT_EQ(list.GetCount(), 0u);
    unsigned long length = 5;
    for (long bad : {0L, 1L, -1L}) {
        EXPECT_EQ(list.GetUniTextPtr(bad, length), nullptr);
        EXPECT_EQ(length, 0u);
        EXPECT_EQ(list.GetNumberAndUniFormat(bad, length), nullptr);
    }
}

TEST(SVTextList, ConvertsEightBitTextButWidensSymbolFonts)
{
    SVTextList list;
    char bytes[] = "\xD7\x41"; // Mac Roman: diamond, A
    SVFCellText text{};
    text.text = bytes;
    text.textLength = 2;
    text.textEncoding = kMacRoman;
    const ArrayIndexT converted = list.AddText(text);
    EXPECT_EQ(UniText(list, converted), u"\u25CAA");

    SVFFormatRun run{};
    run.style.flags = kSVTextSymbolFont;
    text.runs = &run;
    text.runCount = 1;
    const ArrayIndexT symbol = list.AddText(text);
    EXPECT_EQ(UniText(list, symbol), u"\u00D7A");

    char latin1[] = "caf\xE9";
    SVFCellText windows{};
    windows.text = latin1;
    windows.textLength = 4;
    windows.textEncoding = 0x500; // Windows Latin 1
    EXPECT_EQ(UniText(list, list.AddText(windows)), u"caf\u00E9");
}

TEST(SVTextList, EightBitMode)
{
    SVGlobal::sATSUIAvailable = false;
    SVTextList list;
    SVGlobal::sATSUIAvailable = true;
    ASSERT_FALSE(list.IsUnicode());

    const std::vector<UniChar> units = Units(u"\u00E9t\u00E9");
    SVFCellText text = Text(units);
    unsigned long length;
    const ArrayIndexT index = list.AddText(text);
    const UInt8* bytes = list.GetTextPtr(index, length);
    ASSERT_EQ(length, 3u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes), length), "\x8Et\x8E"); // Mac Roman e-acute
    EXPECT_EQ(list.GetUniTextPtr(index, length), nullptr);

    // A Japanese font (script 1) takes the text in Mac Japanese.
    const std::vector<UniChar> kana = {0x3042}; // HIRAGANA LETTER A
    SVFCellText japanese = Text(kana);
    SVFFormatRun japaneseRun{};
    japaneseRun.style.font = 0x4000;
    japanese.runs = &japaneseRun;
    japanese.runCount = 1;
    bytes = list.GetTextPtr(list.AddText(japanese), length);
    ASSERT_EQ(length, 2u);
    EXPECT_EQ(bytes[0], 0x82);
    EXPECT_EQ(bytes[1], 0xA0);

    const std::vector<UniChar> symbolUnits = {0xF0D7, 0x0041};
    SVFCellText symbol = Text(symbolUnits);
    SVFFormatRun run{};
    run.style.flags = kSVTextSymbolFont;
    symbol.runs = &run;
    symbol.runCount = 1;
    bytes = list.GetTextPtr(list.AddText(symbol), length);
    ASSERT_EQ(length, 2u);
    EXPECT_EQ(bytes[0], 0xD7); // the low byte of each unit
    EXPECT_EQ(bytes[1], 0x41);
}

} // namespace
