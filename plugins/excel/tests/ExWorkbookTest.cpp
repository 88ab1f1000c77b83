// The workbook globals: sheet names, fonts, cell formats, palette, names,
// encryption, other versions and damaged streams.
#include "plugins/excel/ExBiff8Variants.h"
#include "plugins/excel/globals/ExWorkbook.h"
#include "plugins/excel/tests/support/ExTestFiles.h"
#include "framework/core/LException.h"
#include "protocol/SVCellRecords.h"
#include "protocol/XPluginProtocol.h"

#include <gtest/gtest.h>

using namespace extest;

namespace {

const ExBiff8Variants kBiff8;

std::u16string Text(const std::vector<UniChar>& units)
{
    return std::u16string(units.begin(), units.end());
}

std::string Bytes8(const std::vector<UInt8>& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

// Builds the body of a FONT record: 14 bytes of fixed fields, then the name. The name arrives
// already encoded with its length, so a test picks the character width where it calls ShortString.
Bytes Font(UInt16 height, UInt16 options, UInt16 color, UInt16 weight, UInt8 underline, const Bytes& name)
{
    return LE().U16(height).U16(options).U16(color).U16(weight).U16(0).U8(underline).U8(0).U8(0).U8(0).Raw(name);
}

// A NAME record: flags, name characters (8-bit or UTF-16), formula.
Bytes Name(UInt16 flags, const std::u16string& text, bool wide, const Bytes& formula)
{
    LE name;
    // The first size counts characters, the second counts formula bytes. The formula follows the
    // text directly, so a reader needs the character count and the width flag to find where it
    // starts. A wide "Café" writes 4 here and then 8 bytes of text; a narrow "Total" writes 5 and
    // then 5 bytes.
    name.U16(flags).U8(0).U8(UInt32(text.size())).U16(UInt32(formula.size())).U16(0).U16(0).U32(0).U8(wide ? 1 : 0);
    for (const char16_t c : text)
        wide ? name.U16(c) : name.U8(c);
    return name.Raw(formula);
}

Bytes Area3D(UInt16 xti, UInt16 row1, UInt16 row2, UInt16 col1, UInt16 col2)
{
    // The token byte and five 16-bit fields make 11 bytes. The two top bits of a column field mark
    // relative references, so column 0 goes out as 0xC000 and a reader has to mask it.
    return LE().U8(0x3B).U16(xti).U16(row1).U16(row2).U16(col1 | 0xC000).U16(col2);
}

} // namespace

TEST(ExWorkbook, ReadsSheetNamesFontsFormatsAndPalette)
{
    Biff biff;
    biff.Bof(0x0005);
    biff.Record(0x0022, LE().U16(1)); // DATEMODE: 1904
    biff.Record(0x0042, LE().U16(1252));
    biff.Record(0x0031, Font(200, 0, 0x7FFF, 400, 0, ShortString(u"Arial")));
    // Weight 551 here and 550 on the next font sit on either side of the limit for bold. Underline
    // 0x22 is the accounting form of a double underline, expected below as the ordinary
    // double-underline face.
    biff.Record(0x0031, Font(240, 0x02 | 0x08, 10, 551, 0x22, ShortString(u"Symbol")));
    biff.Record(0x0031, Font(160, 0, 8, 550, 1, ShortString(u"Arial", true)));
    // Two colours of four bytes, the fourth being padding. Workbook colours start at index 8, so
    // (1, 2, 3) becomes index 8 and (4, 5, 6) index 9.
    biff.Record(0x0092, LE().U16(2).U8(1).U8(2).U8(3).U8(0).U8(4).U8(5).U8(6).U8(0)); // PALETTE
    // More cell formats than a 16-bit run length can count.
    for (int i = 0; i < 2000; ++i)
        biff.Record(0x00E0, LE().U16(i % 3).U16(i).U16(0).U16(0).U16(0).U16(0).U16(0).U32(0).U16(0));
    biff.Record(0x041E, LE().U16(164).Raw(LongString(u"0.000")));
    biff.Record(0x0085, LE().U32(0).U16(0).Raw(ShortString(u"Donn\u00E9es")));
    // Cyrillic letters lie above 0xFF, so this name needs 16-bit characters, while the one before
    // it fits in 8 bits.
    biff.Record(0x0085, LE().U32(0).U16(0).Raw(ShortString(u"\u041B\u0438\u0441\u0442", true)));
    biff.Eof();
    const ExRecordStream stream(biff.Get());
    ExWorkbook book(stream, kBiff8);
    ASSERT_TRUE(book.IsOwnVersion());
    EXPECT_EQ(book.GetBuild(), 8000);
    EXPECT_EQ(ExFormat::s1904DateSystem, 1);
    // Code page 1252 becomes 0x0500, the Mac text encoding number of Windows Latin 1.
    EXPECT_EQ(book.GetTextEncoding(), 0x0500u);

    ASSERT_EQ(book.GetBoundSheets().size(), 2u);
    EXPECT_EQ(Text(book.GetBoundSheets()[0].name), u"Donn\u00E9es");
    EXPECT_EQ(Text(book.GetBoundSheets()[1].name), u"\u041B\u0438\u0441\u0442");

    const ExFont* symbol = book.GetFontByFontIndex(1);
    ASSERT_NE(symbol, nullptr);
    EXPECT_EQ(symbol->GetSize(), 120);
    EXPECT_EQ(symbol->GetFace(), kSVFaceBold | kSVFaceItalic | kSVFaceStrikeout | kSVFaceDoubleUnderline);
    EXPECT_TRUE(symbol->IsSymbol());
    EXPECT_EQ(book.GetFontByFontIndex(2)->GetFace(), kSVFaceUnderline);
    EXPECT_EQ(book.GetFontByFontIndex(4), book.GetFontByFontIndex(3)); // index 4 is never used
    EXPECT_EQ(book.GetFontByFontIndex(5), nullptr);

    EXPECT_NE(book.GetXFByIndex(1999), nullptr);
    EXPECT_EQ(book.GetXFByIndex(2000), nullptr);
    // Each XF record carries its own index as its format number, so a lookup that slips by one
    // entry shows up as a wrong number.
    EXPECT_EQ(book.GetFormatID(1500), 1500);
    // XF 1 names font 1 % 3 = 1, the Symbol font of height 240, which is read as size 120.
    EXPECT_EQ(book.GetFontByXFIndex(1)->GetSize(), 120);
    EXPECT_EQ(book.GetFormatList().GetCount(), 1u);
    EXPECT_GT(book.GetNormalCharWidth(), 0.0);

    RGBColor color {1, 1, 1};
    EXPECT_TRUE(book.GetColorByIndex(color, 9));
    // Multiplying by 257 spreads an 8-bit level over 16 bits: 255 becomes 65535, and the 4 of the
    // second palette entry becomes 1028.
    EXPECT_EQ(color.red, 4 * 257);
    EXPECT_FALSE(book.GetColorByIndex(color, 10)); // past the workbook's two colours
    // Index 64 is a system colour outside the palette, so it resolves however few colours the
    // workbook brings.
    EXPECT_TRUE(book.GetColorByIndex(color, 64));
    // The flag is static and reading the DATEMODE record changed it, so it is put back for the
    // tests that run after this one.
    ExFormat::s1904DateSystem = 0;
}

TEST(ExWorkbook, KeepsNamesOfOneReferenceOrArea)
{
    const Bytes ref3D = LE().U8(0x3A).U16(0).U16(4).U16(2);
    // The 0x0017 record maps the first argument of Area3D to a book and a sheet range: 0 is sheet
    // 1 of this workbook, 1 is the other workbook, 2 is a deleted sheet (0xFFFE) and 3 is sheet 2
    // of this one. Four entries exist, so 9 points past the table.
    const std::vector<std::pair<UInt16, Bytes>> globals = {
        {0x01AE, LE().U16(3).U16(0x0401)},                  // SUPBOOK: this workbook
        {0x01AE, LE().U16(1).U16(3).U8(0).Raw("a.x")},      // SUPBOOK: another workbook
        {0x0017, LE().U16(4).U16(0).U16(1).U16(1).U16(1).U16(0).U16(0).U16(0).U16(0xFFFE).U16(0xFFFE)
                     .U16(0).U16(2).U16(2)},
        {0x0018, Name(0, u"Total", false, Area3D(0, 1, 9, 0, 3))},
        {0x0018, Name(0, u"Caf\u00E9", true, ref3D)},
        {0x0018, Name(0x20, u"\u0006", false, Area3D(3, 0, 65535, 0, 255))}, // built-in Print_Area
        {0x0018, Name(0, u"Other", false, Area3D(1, 0, 0, 0, 0))},           // another workbook
        {0x0018, Name(0, u"Gone", false, Area3D(2, 0, 0, 0, 0))},            // deleted sheet
        {0x0018, Name(0, u"Past", false, Area3D(9, 0, 0, 0, 0))},            // no such entry
        {0x0018, Name(0, u"Sum", false, LE().U8(0x19).U16(0))},              // a computation
        {0x0018, Name(0, u"Short", false, LE().U8(0x3B).U16(0))},            // cut short
        {0x0018, Name(0, u"", false, Area3D(0, 0, 0, 0, 0))},                // no text
    };
    const ExRecordStream stream(Workbook({{u"One", {}}, {u"Two", {}}}, globals));
    ExWorkbook book(stream, kBiff8);
    const std::vector<ExName>& names = book.GetNameList();
    // Nine NAME records go in and three stay, in file order. The assertion ends the test here on a
    // wrong count, before the indexing below could run past the list.
    ASSERT_EQ(names.size(), 3u);
    EXPECT_EQ(Bytes8(names[0].text), "Total");
    EXPECT_EQ(names[0].sheet, 1);
    EXPECT_EQ(names[0].area.topLeft.row, 1);
    EXPECT_EQ(names[0].area.bottomRight.row, 9);
    EXPECT_EQ(names[0].area.topLeft.column, 0); // the relative-reference bits are not part of it
    EXPECT_EQ(names[0].area.bottomRight.column, 3);
    // Names are kept as 8-bit Mac Roman text, where é is 0x8E, even if the record held UTF-16.
    EXPECT_EQ(Bytes8(names[1].text), "Caf\x8E");
    // A reference to one cell is stored as an area whose two corners are equal.
    EXPECT_EQ(names[1].area.topLeft.row, names[1].area.bottomRight.row);
    EXPECT_EQ(names[1].area.topLeft.column, 2);
    // With flag 0x20 the single character is a code for a built-in name; 6 stands for the print
    // area.
    EXPECT_EQ(Bytes8(names[2].text), "Print_Area");
    EXPECT_EQ(names[2].sheet, 2);
}

TEST(ExWorkbook, RefusesEncryptionAndOtherVersions)
{
    const ExRecordStream encrypted(Workbook({{u"S", {}}}, {{0x002F, LE().U16(0)}}));
    try {
        ExWorkbook book(encrypted, kBiff8);
        // Reached only if the constructor returns. Encryption is reported by an exception, unlike
        // the foreign versions below, where construction succeeds and IsOwnVersion gives the
        // answer.
        ADD_FAILURE() << "no exception";
    } catch (const LException& e) {
        EXPECT_EQ(e.GetErrorCode(), kErrEncrypted);
    }
    struct Case {
        const char* what;
        Bytes stream;
    };
    Biff biff5;
    biff5.Bof(0x0005, 0x0500).Eof();
    const Case cases[] = {
        {"a BIFF5 stream", biff5.Get()},
        {"no BOF first", Biff().Record(0x0042, LE().U16(1200)).Get()},
        {"a BOF cut short", Biff().Record(0x0809, LE().U16(0x0600)).Get()},
        {"empty", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ExRecordStream stream(c.stream);
        ExWorkbook book(stream, kBiff8);
        EXPECT_FALSE(book.IsOwnVersion());
    }
}

TEST(ExWorkbook, DamagedGlobalsEndTheWalkWithoutHarm)
{
    Biff biff;
    biff.Bof(0x0005);
    biff.Record(0x0031, LE().U16(200)); // a FONT record cut short
    biff.Record(0x00E0, LE().U16(0));   // an XF cut short
    biff.Record(0x0092, LE().U16(1));   // a PALETTE too short for a colour
    biff.Record(0x0085, LE().U32(0x7FFFFFFF).U16(0).U8(200).U8(1).Raw("x")); // a name longer than its record
    biff.Record(0x041E, LE().U16(5).U16(90).U8(0).Raw("0.0")); // a FORMAT code past its record
    biff.Record(0x0042, {});             // CODEPAGE without its value
    // No EOF record is written, so the walk has to stop at the incomplete record appended next.
    Bytes stream = biff.Get();
    stream.insert(stream.end(), {0x85, 0x00, 0xFF, 0x7F, 0x01}); // a record that runs past the end
    const ExRecordStream records(stream);
    ExWorkbook book(records, kBiff8);
    EXPECT_TRUE(book.IsOwnVersion());
    // Only the 0x0085 record with a complete body counts; the one running past the end adds no
    // sheet.
    EXPECT_EQ(book.GetBoundSheets().size(), 1u);
    EXPECT_EQ(book.GetBoundSheets()[0].name.size(), 0u); // a UTF-16 name of half a character
    EXPECT_EQ(book.GetFormatList().GetCount(), 0u);
    // An XF cut short still takes its index, with font 0, so the numbering of later formats would
    // not shift.
    EXPECT_EQ(book.GetXFByIndex(0)->fontIndex, 0);
    RGBColor color {};
    EXPECT_TRUE(book.GetColorByIndex(color, 10)); // a palette without colours leaves the default one
    EXPECT_EQ(color.red, 221 * 257);
}
