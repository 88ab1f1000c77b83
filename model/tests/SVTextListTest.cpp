/*
 * Stores texts, formulas, values and number formats in text lists and checks what comes back
 * through the index that each add returns. The helpers at the top turn literals into UTF-16 cell
 * records and read entries back as strings, so a test builds a record, adds it and compares the
 * two. Index 0 stands for nothing stored. An equal record added soon after the first is expected
 * to return the same index, while one far apart may get another. The records only point at their
 * text, so the buffers have to live until the add returns. One test goes straight to the
 * converters' byte tables.
 */
#include "model/SVGlobal.h"
#include "model/SVTextList.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr UInt32 kUTF16 = 0x100;
constexpr UInt32 kMacRoman = 0;

// Copies up to the terminating zero, which is left out: u"Hello" gives five units. A text with a
// zero unit inside cannot be made this way.
std::vector<UniChar> Units(const char16_t* text)
{
    std::vector<UniChar> units;
    for (; *text; ++text)
        units.push_back(UniChar(*text));
    return units;
}

SVFCellText Text(const std::vector<UniChar>& units)
{
    // The record borrows the vector's units, so the vector must outlive each use of it. A
    // temporary vector is enough only when the add is part of the same expression.
    SVFCellText text{};
    text.text = const_cast<UniChar*>(units.data());
    // Lengths in a cell record count bytes, not units: the five units of "Hello" give 10.
    text.textLength = UInt32(units.size() * 2);
    text.textEncoding = kUTF16;
    return text;
}

std::u16string Read(const UniChar* units, unsigned long length)
{
    // A null pointer becomes an empty string, so this cannot tell a missing entry from an empty
    // one. Tests that need the difference look at the pointer itself. The length here is in units,
    // unlike the byte length of a record.
    return units ? std::u16string(reinterpret_cast<const char16_t*>(units), length) : std::u16string();
}

std::u16string UniText(const SVTextList& list, ArrayIndexT index)
{
    unsigned long length = 0;
    const UniChar* units = list.GetUniTextPtr(index, length);
    return Read(units, length);
}

TEST(SVTextList, SharesEqualContentsStoredLately)
{
    // The list is expected to be Unicode only with this flag set, so a wrong flag stops the test
    // before it misleads.
    ASSERT_TRUE(SVGlobal::sATSUIAvailable);
    SVTextList list;
    ASSERT_TRUE(list.IsUnicode());
    const std::vector<UniChar> hello = Units(u"Hello");
    SVFCellAltData value{};
    value.kind = kSVValueNumber;
    value.value.number = 1.5;
    SVFCellText a = Text(hello);
    a.altData = &value;
    // A second record with the same pointers, value included. Sharing has to come from equal
    // contents, since the record itself is another object.
    SVFCellText b = a;
    EXPECT_EQ(list.AddText(a), 1);
    EXPECT_EQ(list.AddText(b), 1);

    char format[] = "0.00";
    // Copied from the first value, so the kind and the number stay equal and the format alone
    // makes the difference.
    SVFCellAltData formatted = value;
    formatted.formatText = format;
    formatted.formatLength = 4;
    formatted.formatEncoding = kMacRoman;
    b.altData = &formatted;
    const ArrayIndexT withFormat = list.AddText(b); // same text, another number format
    EXPECT_NE(withFormat, 1);
    EXPECT_EQ(list.AddText(b), withFormat);
    const ArrayIndexT plain = list.AddText(Text(hello)); // no value record
    EXPECT_NE(plain, 1);
    EXPECT_NE(plain, withFormat);
    EXPECT_EQ(list.AddDisplayText(a), plain); // the value left out
}

TEST(SVTextList, TellsApartTextsThatBeginAlike)
{
    // Beyond the first bytes a recent entry keeps, in short and long form (formula, wide text).
    SVTextList list;
    // Both texts share their first 39 units and have the same length, 42, so neither a comparison
    // of the beginning nor one of the lengths can tell them apart.
    const std::vector<UniChar> long1 = Units(u"A rather long text, the same at first: one");
    const std::vector<UniChar> long2 = Units(u"A rather long text, the same at first: two");
    // Seven wide units and a space are the same in both; only the ninth and last unit differs.
    const std::vector<UniChar> wide1 = Units(u"\u0411\u0411\u0411\u0411\u0411\u0411\u0411 1");
    const std::vector<UniChar> wide2 = Units(u"\u0411\u0411\u0411\u0411\u0411\u0411\u0411 2");
    char formula1[] = "=SUM(A1:A100)+1";
    char formula2[] = "=SUM(A1:A100)+2";
    SVFCellText withFormula1 = Text(long1);
    withFormula1.formula = formula1;
    withFormula1.formulaLength = 15;
    // Copied with its text and formula length, so that only the last of the formula's 15
    // characters differs from the first record.
    SVFCellText withFormula2 = withFormula1;
    withFormula2.formula = formula2;
    const SVFCellText texts[] = {Text(long1), Text(long2), Text(wide1), Text(wide2), withFormula1, withFormula2};
    std::vector<ArrayIndexT> first;
    // All six are stored before any is added again, so each repeat has to be found among several
    // similar recent entries rather than as the very last one.
    for (const SVFCellText& text : texts)
        first.push_back(list.AddText(text));
    for (size_t i = 0; i < std::size(texts); ++i) {
        for (size_t k = 0; k < i; ++k)
            EXPECT_NE(first[i], first[k]) << i << " " << k;
        EXPECT_EQ(list.AddText(texts[i]), first[i]) << i;
    }
    EXPECT_EQ(UniText(list, first[3]), std::u16string(reinterpret_cast<const char16_t*>(wide2.data()), wide2.size()));
    unsigned long length = 0;
    const UniChar* formula = list.GetUniFormulaPtr(first[5], length);
    EXPECT_EQ(Read(formula, length), u"=SUM(A1:A100)+2");
}

TEST(SVTextList, EqualTextsFarApartMayTakeTwoEntries)
{
    // Only recent entries are found again: a sheet's texts are appended as they come, not
    // looked up in an index of all of them. Either way the text reads back the same.
    SVTextList list;
    const std::vector<UniChar> first = Units(u"first");
    const ArrayIndexT index = list.AddText(Text(first));
    for (int i = 0; i < 200000; ++i) {
        // The letter carries i % 26 and the last unit i / 26, so no two passes give the same text:
        // 27 gives "nb" followed by U+0101. The largest last unit is 0x100 + 7692, well below the
        // surrogates.
        const std::u16string number = u"n" + std::u16string(1, char16_t(u'a' + i % 26)) + char16_t(0x100 + i / 26);
        const std::vector<UniChar> units(number.begin(), number.end());
        list.AddText(Text(units));
    }
    const ArrayIndexT again = list.AddText(Text(first));
    EXPECT_EQ(UniText(list, again), u"first");
    EXPECT_EQ(UniText(list, index), u"first");
    // The first text, 200000 fillers and the repeat make 200002 entries at most. The bound is not
    // an equality because the repeat may or may not be shared.
    EXPECT_LE(list.GetCount(), 200002u);
}

TEST(SVTextList, TextsReadBackAcrossStorageBlocksAndPastABlocksSize)
{
    // Some megabytes of distinct texts fill several storage blocks, the later ones large; a text
    // longer than a block takes blocks of its own, and the open block goes on after it.
    SVTextList list;
    // The digits come out lowest first, 120 as "021", and still name one number only, because the
    // last digit written is never zero. For 0 there are no digits at all. The unit from 0x100 up
    // makes every text a wide one.
    auto textOf = [](int i) {
        std::u16string text = u"text " + std::u16string(1, char16_t(0x100 + i % 4096)) + u" ";
        for (int n = i; n > 0; n /= 10)
            text += char16_t(u'0' + n % 10);
        return text;
    };
    std::vector<ArrayIndexT> indexes;
    const int count = 400000;
    for (int i = 0; i < count; ++i) {
        // Halfway through, so that ordinary texts are stored both before and after the huge one.
        // The samples at the end take the texts on either side of this point.
        if (i == count / 2) {
            // 1572865 units, which is two bytes more than 3 MB. Its index is kept out of the list
            // of indexes, so that position i there still belongs to textOf(i).
            const std::vector<UniChar> huge((size_t(3) << 20) / 2 + 1, UniChar(0x263A));
            const ArrayIndexT index = list.AddText(Text(huge));
            unsigned long length = 0;
            const UniChar* units = list.GetUniTextPtr(index, length);
            ASSERT_NE(units, nullptr);
            EXPECT_EQ(length, huge.size());
            EXPECT_EQ(units[0], 0x263A);
            EXPECT_EQ(units[length - 1], 0x263A);
        }
        const std::u16string text = textOf(i);
        // The temporary vector lives until the whole statement is done, which is just long enough
        // for the list to read it.
        indexes.push_back(list.AddText(Text(std::vector<UniChar>(text.begin(), text.end()))));
    }
    for (const int i : {0, 1, count / 4, count / 2 - 1, count / 2, count / 2 + 1, count - 1}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(UniText(list, indexes[size_t(i)]), textOf(i));
    }
}

TEST(SVTextList, EveryWayOfStoringReadsBackAfterTheTextsThatFollow)
{
    // Short texts are converted straight into storage and fall back to the general way when
    // a unit turns out wide: what was written there first must not leak into any entry.
    SVTextList list;
    SVFFormatRun symbolRun{};
    symbolRun.style.flags = kSVTextSymbolFont;
    char formula[] = "=B2";
    // 127 and 128 units, narrow and wide, so that the lengths on both sides of the limit for short
    // texts are stored.
    const std::u16string longest(127, u'x');
    const std::u16string tooLong(128, u'y');
    const std::u16string tooLongWide(128, u'\u0411');
    struct Case {
        std::string bytes; // 8-bit, or UTF-16 units in native order
        UInt32 encoding;
        bool symbol;
        bool withFormula;
        std::u16string expected;
    };
    // The size is given explicitly because the bytes of narrow units contain zeros, at which a
    // plain C string would end.
    const auto utf16 = [](const std::u16string& units) {
        return std::string(reinterpret_cast<const char*>(units.data()), units.size() * 2);
    };
    // The expected texts differ from each other, so each case needs an entry of its own. The byte
    // 0xD7 alone appears with a symbol font and must stay U+00D7, while after other Mac Roman text
    // it becomes U+25CA.
    const std::vector<Case> cases = {
        {"5021051", kMacRoman, false, false, u"5021051"},
        {"2014-04-22\xD7", kMacRoman, false, false, u"2014-04-22\u25CA"},
        {"ABCDEFGHIJKL", 33, false, false, u"\u0391\u0392\u03A7\u0394\u0395\u03A6\u0393\u0397\u0399\u03D1\u039A\u039B"}, // Mac Symbol: ASCII is not itself
        {"A\xD7", kMacRoman, false, false, u"A\u25CA"},
        {"x\x93\xFA", kTextEncodingMacJapanese, false, false, u"x\u65E5"},
        {"\xD7", kMacRoman, true, false, u"\u00D7"},
        {utf16(u"caf\u00E9"), kUTF16, false, false, u"caf\u00E9"},
        {utf16(u"\u0411x"), kUTF16, false, false, u"\u0411x"},
        {std::string(127, 'x'), kMacRoman, false, false, longest},
        {std::string(128, 'y'), kMacRoman, false, false, tooLong},
        {utf16(tooLongWide), kUTF16, false, false, tooLongWide},
        {"sum", kMacRoman, false, true, u"sum"},
    };
    std::vector<ArrayIndexT> first;
    // The first round stores each case right after a different kind, and the second adds the same
    // records again and must get the same indexes. The texts are read only after both rounds, when
    // everything that could have disturbed them has been written.
    for (int round = 0; round < 2; ++round) {
        for (size_t i = 0; i < cases.size(); ++i) {
            const Case& c = cases[i];
            SVFCellText text{};
            text.text = const_cast<char*>(c.bytes.data());
            text.textLength = UInt32(c.bytes.size());
            text.textEncoding = c.encoding;
            if (c.symbol) {
                text.runs = &symbolRun;
                text.runCount = 1;
            }
            if (c.withFormula) {
                text.formula = formula;
                text.formulaLength = 3;
                text.formulaEncoding = kMacRoman;
            }
            const ArrayIndexT index = list.AddDisplayText(text);
            if (round == 0)
                first.push_back(index);
            else
                EXPECT_EQ(index, first[i]) << "shared with the entry stored lately: " << i;
        }
    }
    // 24 adds leave 12 entries, so the second round stored nothing new.
    EXPECT_EQ(list.GetCount(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(UniText(list, first[i]), cases[i].expected);
    }
    unsigned long length = 0;
    // The last case is the only one with a formula.
    const UniChar* formulaUnits = list.GetUniFormulaPtr(first.back(), length);
    EXPECT_EQ(Read(formulaUnits, length), u"=B2");
}

TEST(SVTextList, IndexesPastTheStoredEntriesFindNothing)
{
    // An index is where the entry lies: past the last entry of a block there is none, also
    // where a full block leaves bytes unused.
    SVTextList list;
    std::string text(100, 'z');
    SVFCellText cell{};
    cell.text = text.data();
    cell.textEncoding = kMacRoman;
    std::vector<ArrayIndexT> indexes;
    // An index less one is a byte offset, and its bits from 21 up number the block: index 1 lies
    // in block 0, index 2097153 in block 1. The loop ends with the first entry in a second block,
    // and the fixed bound keeps it from running on if none is ever opened.
    for (UInt32 i = 0; i < 100000 && (indexes.size() < 2 || (indexes.back() - 1) >> 21 == 0); ++i) {
        // Ten digits and a terminating zero replace the first eleven bytes, and the rest stays
        // 'z'. The zero is part of the text, as the length decides where it ends, not a
        // terminator.
        std::snprintf(text.data(), 12, "%010u", i); // each text new
        cell.textLength = 90 + i % 7;
        indexes.push_back(list.AddText(cell));
        ASSERT_EQ(UniText(list, indexes.back()).size(), cell.textLength);
    }
    ASSERT_EQ((indexes.back() - 1) >> 21, 1) << "a second block";
    const ArrayIndexT lastOfFirstBlock = indexes[indexes.size() - 2];
    SVTextEntry entry{};
    ASSERT_TRUE(list.GetEntry(lastOfFirstBlock, entry));
    // Past the start of the last entry by more than the length of its text. The check below makes
    // sure that this place still lies before the entry that opens the second block.
    const long unused = lastOfFirstBlock + 1 + long(entry.textLength);
    ASSERT_LT(unused, long(indexes.back()));
    unsigned long length = 7;
    EXPECT_FALSE(list.GetEntry(unused, entry));
    // 96 is the longest length the loop stores, 90 + 6.
    const long pastEnd = indexes.back() + 1 + 96;
    for (long bad : {unused, pastEnd, 0x7FFFFFFFL}) {
        EXPECT_FALSE(list.GetEntry(bad, entry)) << bad;
        EXPECT_EQ(list.GetUniTextPtr(bad, length), nullptr) << bad;
    }
}

TEST(SVTextList, FormatsAreSharedWhateverComesBetween)
{
    SVTextList list;
    char format1[] = "#,##0.00";
    char format2[] = "yyyy-mm-dd";
    SVFCellAltData value{};
    value.formatEncoding = kMacRoman;
    SVFCellText text{};
    text.altData = &value;
    std::vector<ArrayIndexT> indexes;
    for (int i = 0; i < 40; ++i) {
        // More formats than are remembered as sent, so some are converted again and looked up.
        char other[16];
        // Writes a zero padded to the given width: for i = 2 the width is 3 and the result
        // "0.000", length 5. The widest, 12 zeros, takes 15 bytes with its terminator and fits.
        const int length = std::snprintf(other, sizeof other, "0.%0*d", i % 12 + 1, 0);
        // The two fixed formats return every third pass with one of four others in between, widths
        // 3, 6, 9 and 12. The buffer of the others is refilled each time, so its address says
        // nothing about its contents.
        value.formatText = i % 3 == 0 ? format1 : i % 3 == 1 ? format2 : other;
        value.formatLength = UInt32(i % 3 == 0 ? 8 : i % 3 == 1 ? 10 : length);
        indexes.push_back(list.AddFormat(text));
    }
    for (size_t i = 3; i < indexes.size(); ++i) {
        // The third kind changes its text from pass to pass, so only the first two can be compared
        // with their first index.
        if (i % 3 != 2) {
            EXPECT_EQ(indexes[i], indexes[i % 3]) << i;
        }
    }
    EXPECT_NE(indexes[0], indexes[1]);
    EXPECT_EQ(UniText(list, indexes[1]), u"yyyy-mm-dd");
    // The format length still holds the 8 of the last pass, so a null pointer alone has to mean
    // that there is no format.
    value.formatText = nullptr;
    EXPECT_EQ(list.AddFormat(text), 0);
    text.altData = nullptr;
    EXPECT_EQ(list.AddFormat(text), 0);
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
    SVStoredValue stored{};
    ASSERT_TRUE(list.GetValue(index, stored));
    EXPECT_EQ(stored.formatFlags, 0x10u);
    EXPECT_EQ(stored.value.number, 3.5);
    EXPECT_EQ(stored.kind, kSVValueNumber);
    EXPECT_EQ(stored.decimals, 2);
    // The format is an entry of the same list, so its index is read like that of any text, and
    // AddFormat finds it again.
    EXPECT_EQ(UniText(list, stored.formatIndex), u"0.00");
    EXPECT_EQ(list.AddFormat(text), stored.formatIndex);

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
    // Starts at a wrong value, so that the 0 below must have been written by the call. The pointer
    // is not null although the text is empty, which is what tells an empty entry from a missing
    // one.
    unsigned long length = 99;
    EXPECT_NE(list.GetUniTextPtr(index, length), nullptr);
    EXPECT_EQ(length, 0u);
    SVStoredValue stored{};
    ASSERT_TRUE(list.GetValue(index, stored));
    EXPECT_EQ(stored.value.integer, 42);
    EXPECT_EQ(stored.kind, kSVValueInteger);
    EXPECT_EQ(stored.formatIndex, 0); // no format text
    // A cell's own entry holds no value, but stays: an empty text of the cell's own, not its row's.
    const ArrayIndexT display = list.AddDisplayText(text);
    ASSERT_NE(display, 0);
    EXPECT_NE(list.GetUniTextPtr(display, length), nullptr);
    EXPECT_EQ(length, 0u);
    EXPECT_FALSE(list.GetValue(display, stored));
    // Without a value record nothing is left to mark the cell as having its own entry, so nothing
    // is stored.
    text.altData = nullptr;
    EXPECT_EQ(list.AddDisplayText(text), 0);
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
    SVStoredValue value{};
    // 1 is the first index a list gives out, but this one is still empty.
    for (long bad : {0L, 1L, -1L}) {
        EXPECT_EQ(list.GetUniTextPtr(bad, length), nullptr);
        EXPECT_EQ(length, 0u);
        EXPECT_FALSE(list.GetValue(bad, value));
    }
    const std::vector<UniChar> plain = Units(u"plain");
    EXPECT_FALSE(list.GetValue(list.AddText(Text(plain)), value));
}

TEST(SVTextList, ConvertsEightBitTextButWidensSymbolFonts)
{
    SVTextList list;
    // The A is written as an escape too, because as a plain letter it would be read as a further
    // hex digit of the first one.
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
    // The bytes and the encoding are those of the entry just stored. Only the run differs, and
    // that must be enough to keep the converted text from being shared.
    const ArrayIndexT symbol = list.AddText(text);
    EXPECT_EQ(UniText(list, symbol), u"\u00D7A");

    char latin1[] = "caf\xE9";
    SVFCellText windows{};
    windows.text = latin1;
    windows.textLength = 4;
    windows.textEncoding = 0x500; // Windows Latin 1
    EXPECT_EQ(UniText(list, list.AddText(windows)), u"caf\u00E9");

    // Through the byte table: narrow, wide from a later byte, and bytes the table cannot map
    // alone (a two-byte Japanese character) through the converter.
    struct Case { const char* bytes; UInt32 encoding; std::u16string expected; };
    const Case cases[] = {{"plain", kMacRoman, u"plain"}, {"A\xD7", kMacRoman, u"A\u25CA"},
        {"\xD7", kMacRoman, u"\u25CA"}, {"x\x93\xFA", kTextEncodingMacJapanese, u"x\u65E5"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        SVFCellText part{};
        part.text = const_cast<char*>(c.bytes);
        part.textLength = UInt32(std::strlen(c.bytes));
        part.textEncoding = c.encoding;
        EXPECT_EQ(UniText(list, list.AddText(part)), c.expected);
    }
}

TEST(SVTextConverters, TheByteTableKeptAtHandFollowsTheEncodingAndOutlivesNoConverter)
{
    // More encodings than converters are kept: the table of a dropped one must not be handed out.
    SVTextConverters converters;
    const UInt32 encodings[] = {kMacRoman, 0x500, kTextEncodingMacJapanese, 0x201, 7, 6, 29, 0x202, 0x205, 0x504};
    // The second round comes back to encodings whose converters may have been dropped since, so a
    // table kept from the first round would show up as another address.
    for (int round = 0; round < 2; ++round) {
        for (const UInt32 encoding : encodings) {
            SCOPED_TRACE(encoding);
            const ConversionTable& table = converters.ByteTable(encoding);
            EXPECT_EQ(&table, &converters.ToUnicode(encoding).ByteTable());
            EXPECT_EQ(table['A'], u'A');
        }
    }
    // Switches from one encoding to another and back, with a byte that the two map differently, so
    // that a table left from the previous call is noticed.
    EXPECT_EQ(converters.ByteTable(kMacRoman)[0xD7], 0x25CA);
    EXPECT_EQ(converters.ByteTable(0x500)[0xD7], 0x00D7);
    EXPECT_EQ(converters.ByteTable(kMacRoman)[0xD7], 0x25CA);
}

TEST(SVTextList, EightBitMode)
{
    SVGlobal::sATSUIAvailable = false;
    SVTextList list;
    // Put back before anything can fail, so later tests still get Unicode lists. The list made in
    // between stays 8-bit, as the mode is taken when it is constructed.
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
    // Font numbers from 0x4000 up belong to scripts other than Roman, 0x200 to each, so this is
    // the first font of script 1.
    japaneseRun.style.font = 0x4000;
    japanese.runs = &japaneseRun;
    japanese.runCount = 1;
    bytes = list.GetTextPtr(list.AddText(japanese), length);
    // One unit becomes two bytes, so the length read back counts bytes here, not characters.
    ASSERT_EQ(length, 2u);
    EXPECT_EQ(bytes[0], 0x82);
    EXPECT_EQ(bytes[1], 0xA0);

    // Symbol fonts often have their characters at 0xF000 plus the byte. The second unit has no
    // such offset, and both must come out as single bytes.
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
