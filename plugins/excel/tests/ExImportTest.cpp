// The Excel 97 importer through its `main` and a recording host: every cell
// record, rows, columns, merged areas, styles, names and the refusals; and
// dates through the built bundles into an XML spreadsheet.
#include "plugins/common/SVImporter.h"
#include "plugins/common/tests/NumberFormatTexts.h"
#include "plugins/excel/tests/support/ExRecordingHost.h"
#include "framework/core/LException.h"
#include "testing/ConvertDump.h"
#include "testing/Corpus.h"
#include "testing/LibreOffice.h"
#include "testing/ProgramRun.h"
#include "toolbox/text/UTF8Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <string_view>
#include <tuple>

using namespace extest;

namespace {

void ExcelMain(XBlock* block)
{
    SVImporterMain(block);
}

typedef std::pair<UInt16, Bytes> Rec;

// A font number of the Cyrillic script (fonts from 0x4000 on come 512 to a script).
constexpr SInt16 kCyrillicFont = SInt16(0x3E00 + 7 * 512);

Bytes XF(UInt16 font, UInt16 format, UInt16 protection, UInt16 alignment, UInt16 textControl, UInt16 borders = 0,
    UInt16 borderColors = 0, UInt32 moreColors = 0, UInt16 fill = 0x20C0)
{
    return LE().U16(font).U16(format).U16(protection).U16(alignment).U16(textControl).U16(borders).U16(borderColors)
        .U32(moreColors).U16(fill);
}

Rec Number(UInt16 row, UInt16 column, UInt16 xf, double value)
{
    return {0x0203, LE().U16(row).U16(column).U16(xf).F64(value)};
}

Rec RK(UInt16 row, UInt16 column, UInt16 xf, UInt32 rk)
{
    return {0x027E, LE().U16(row).U16(column).U16(xf).U32(rk)};
}

Rec Label(UInt16 row, UInt16 column, UInt16 xf, const std::u16string& text, bool wide = false)
{
    return {0x0204, LE().U16(row).U16(column).U16(xf).Raw(LongString(text, wide))};
}

Rec Blank(UInt16 row, UInt16 column, UInt16 xf)
{
    return {0x0201, LE().U16(row).U16(column).U16(xf)};
}

Rec BoolErr(UInt16 row, UInt16 column, UInt8 value, UInt8 error)
{
    return {0x0205, LE().U16(row).U16(column).U16(15).U8(value).U8(error)};
}

Rec Formula(UInt16 row, UInt16 column, const Bytes& result)
{
    return {0x0006, LE().U16(row).U16(column).U16(15).Raw(result).U16(0).U32(0).U16(0)};
}

Bytes Special(UInt8 type, UInt8 value)
{
    return LE().U8(type).U8(0).U8(value).U8(0).U8(0).U8(0).U16(0xFFFF);
}

Rec Row(UInt16 row, UInt16 height, UInt16 flags, UInt16 xf = 15)
{
    return {0x0208, LE().U16(row).U16(0).U16(1).U16(height).U16(0).U16(0).U16(flags).U16(xf)};
}

Rec SST(const std::vector<Bytes>& strings)
{
    LE data;
    data.U32(UInt32(strings.size())).U32(UInt32(strings.size()));
    for (const Bytes& s : strings)
        data.Raw(s);
    return {0x00FC, data};
}

Rec LabelSST(UInt16 row, UInt16 column, UInt32 index)
{
    return {0x00FD, LE().U16(row).U16(column).U16(15).U32(index)};
}

// Cell formats after the helper's 16: 16 "0.00", 17 dates (m/d/yy), 18 the red font with a fill and borders.
std::vector<Rec> Formats()
{
    return {
        {0x041E, LE().U16(164).Raw(LongString(u"0.00"))},
        {0x00E0, XF(0, 164, 0x0001, 0x20, 0x0400)},
        {0x00E0, XF(0, 14, 0x0001, 0x20, 0x0400)},
        {0x00E0, XF(2, 0, 0x0001, 0x0203 | 0x08, 0x7800 | 0x12, 0x2101, 0x0A | (0x0C << 7) | 0x8000,
                    (1u << 26) | 0x0A, 0x0A | (0x09 << 7))},
    };
}

// A workbook of the sheets, with the extra globals, stored as "Book.xls".
ExRecordingHost& HostWith(ExRecordingHost& host, const std::vector<SheetSpec>& sheets,
    std::vector<Rec> globals = {}, bool withSummary = false)
{
    std::vector<Rec> all = Formats();
    all.insert(all.end(), globals.begin(), globals.end());
    std::vector<StreamSpec> streams = {{"Workbook", Workbook(sheets, all)}};
    if (withSummary) {
        LE set;
        set.U16(0xFFFE).U16(0).U32(0).Raw(Bytes(16, 0)).U32(1).Raw(Bytes(16, 0)).U32(48);
        set.U32(32).U32(1).U32(4).U32(16).U32(30).U32(4).Raw(std::string("Ann")).U8(0);
        streams.push_back({"\5SummaryInformation", set});
    }
    host.files["Book.xls"] = CompoundFile(streams);
    return host;
}

} // namespace

TEST(ExcelImport, EveryCellRecordGivesItsTextAndValue)
{
    const UInt32 intRK = (961u << 2) | 2;        // 961
    const UInt32 hundredthsRK = (961u << 2) | 3; // 9.61
    const UInt32 doubleRK = 0x3FF80000;          // 1.5 in the high word
    const double nan = std::nan("");
    ExRecordingHost host;
    HostWith(host, {{u"Cells", {
        Number(0, 0, 15, 1.5), Number(0, 1, 16, 2.0), Number(0, 2, 15, nan), Number(0, 3, 15, INFINITY),
        RK(1, 0, 15, intRK), RK(1, 1, 15, hundredthsRK), RK(1, 2, 15, doubleRK),
        {0x00BD, LE().U16(2).U16(1).U16(15).U32(intRK).U16(16).U32(doubleRK).U16(2)},     // MULRK columns 1-2
        {0x00BE, LE().U16(3).U16(4).U16(15).U16(18).U16(15).U16(6)},                         // MULBLANK 4-6
        Blank(3, 0, 15),
        Label(4, 0, 15, u"plain"), Label(4, 1, 15, u"\u0416\u0436 wide", true),
        LabelSST(4, 2, 1), LabelSST(4, 3, 99),
        BoolErr(5, 0, 2, 0), BoolErr(5, 1, 0, 0), BoolErr(5, 2, 0x2A, 1), BoolErr(5, 3, 0x01, 1),
        Formula(6, 0, LE().F64(42.25)),
        Formula(6, 1, Special(1, 0)),
        Formula(6, 2, Special(2, 0x07)),
        Formula(6, 3, Special(0, 0)), {0x04BC, Bytes(10, 0)}, {0x0207, LongString(u"shared result")},
        Formula(6, 4, Special(0, 0)), Number(6, 5, 15, 7),
        Formula(6, 6, Special(3, 0)),
    }}}, {SST({LongString(u"zero"), LongString(u"one")})});
    ASSERT_EQ(host.Import(ExcelMain, "Book.xls"), noErr);
    ASSERT_EQ(host.sheets.size(), 1u);
    const HostSheet& sheet = host.sheets[0];

    struct Case {
        UInt16 row, column;
        std::u16string text;
        UInt8 kind;
        double number;
    };
    const Case cases[] = {
        {1, 1, u"1.5", kSVValueNumber, 1.5},
        {1, 2, u"2.00", kSVValueNumber, 2},
        {1, 3, u"#NUM!", kSVValueNumber, nan},
        {1, 4, u"#NUM!", kSVValueNumber, INFINITY},
        {2, 1, u"961", kSVValueInteger, 961},
        {2, 2, u"9.61", kSVValueNumber, 9.61},
        {2, 3, u"1.5", kSVValueNumber, 1.5},
        {3, 2, u"961", kSVValueInteger, 961},
        {3, 3, u"1.50", kSVValueNumber, 1.5},
        {4, 1, u"", kSVValueBlank, 0},
        {4, 5, u"", kSVValueBlank, 0},
        {4, 7, u"", kSVValueBlank, 0},
        {5, 1, u"plain", kSVValueText, 0},
        {5, 2, u"\u0416\u0436 wide", kSVValueText, 0},
        {5, 3, u"one", kSVValueText, 0},
        {5, 4, u"", kSVValueText, 0},
        {6, 1, u"TRUE", kSVValueBoolean, 1},
        {6, 2, u"FALSE", kSVValueBoolean, 0},
        {6, 3, u"#N/A", kSVValueError, kSVErrorNA},
        {6, 4, u"", kSVValueError, 0},
        {7, 1, u"42.25", kSVValueNumber, 42.25},
        {7, 2, u"FALSE", kSVValueBoolean, 0},
        {7, 3, u"#DIV/0!", kSVValueError, kSVErrorDivZero},
        {7, 4, u"shared result", kSVValueText, 0},
        {7, 5, u"", kSVValueText, 0},
        {7, 6, u"7", kSVValueNumber, 7},
        {7, 7, u"", kSVValueText, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << c.row << " column " << c.column);
        const HostCell* cell = sheet.Cell(c.row, c.column);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->text, c.text);
        EXPECT_EQ(cell->value.kind, c.kind);
        switch (c.kind) {
        case kSVValueNumber:
            if (std::isnan(c.number))
                EXPECT_TRUE(std::isnan(cell->value.value.number));
            else
                EXPECT_DOUBLE_EQ(cell->value.value.number, c.number);
            break;
        case kSVValueInteger: EXPECT_EQ(cell->value.value.integer, SInt32(c.number)); break;
        case kSVValueBoolean: EXPECT_EQ(cell->value.value.boolean, UInt8(c.number)); break;
        case kSVValueError: EXPECT_EQ(cell->value.value.error, UInt8(c.number)); break;
        default: EXPECT_EQ(cell->value.value.number, 0.0); break; // nothing left from the cell before
        }
    }
    EXPECT_EQ(sheet.Cell(1, 2)->formatCode, u"0.00");
    EXPECT_EQ(sheet.Cell(1, 2)->value.decimals, 2);
    EXPECT_EQ(sheet.Cell(4, 1)->value.formatFlags, kSVFormatGeneral);
    // MULRK and MULBLANK columns take their own formats.
    EXPECT_EQ(sheet.Cell(3, 3)->formatCode, u"0.00");
    EXPECT_TRUE(sheet.Cell(4, 6)->style.fillFlags & kSVStyleHasPattern);
    EXPECT_FALSE(sheet.Cell(4, 5)->style.fillFlags & kSVStyleHasPattern);
    // Progress counts cell records, the last reaching 100.
    EXPECT_EQ(sheet.cells.back().percent, 100);
    EXPECT_EQ(sheet.Cell(4, 5)->percent, sheet.Cell(4, 7)->percent);
}

TEST(ExcelImport, RichTextRunsAreCheckedAgainstTheText)
{
    const auto rich = [](const std::u16string& text, std::vector<std::pair<UInt16, UInt16>> runs) {
        LE s;
        s.U16(UInt32(text.size())).U8(0x08).U16(UInt32(runs.size()));
        for (const char16_t c : text)
            s.U8(c);
        for (const auto& [first, font] : runs)
            s.U16(first).U16(font);
        return Bytes(s);
    };
    ExRecordingHost host;
    HostWith(host, {{u"Rich", {LabelSST(0, 0, 0), LabelSST(0, 1, 1), LabelSST(0, 2, 2), LabelSST(0, 3, 3)}}},
        {SST({rich(u"abcdef", {{2, 1}, {4, 2}}), rich(u"abcdef", {{0, 1}, {3, 2}}),
            rich(u"abcdef", {{4, 1}, {2, 2}, {4, 5}, {60, 1}}), rich(u"ab", {{9, 1}})})});
    ASSERT_EQ(host.Import(ExcelMain, "Book.xls"), noErr);
    const HostSheet& sheet = host.sheets[0];
    struct Case {
        UInt16 column;
        std::vector<UInt32> starts;
    };
    const Case cases[] = {
        {1, {0, 2, 4}}, // the cell's own font before the first run
        {2, {0, 3}},
        {3, {0, 4}},    // out of order and past the text: left out
        {4, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        const HostCell* cell = sheet.Cell(1, c.column);
        ASSERT_NE(cell, nullptr);
        std::vector<UInt32> starts;
        for (const SVFFormatRun& run : cell->runs)
            starts.push_back(run.start);
        EXPECT_EQ(starts, c.starts);
    }
    // Run 2 of the first cell is the red Times of font index 2: 12 points, italic.
    const SVFFormatRun& red = sheet.Cell(1, 1)->runs[2];
    EXPECT_EQ(red.style.size, 120);
    EXPECT_EQ(red.style.face, UInt32(kSVFaceItalic | kSVFaceUnderline));
    EXPECT_EQ(red.style.color.red, 221 * 257);
}

TEST(ExcelImport, EarlyBuildsReencodeTextsByTheirFonts)
{
    // The host puts "Times" in the Cyrillic script. Early builds decoded every
    // text with the workbook's code page: Mac Roman 0x80 (U+00C4) stands for
    // Mac Cyrillic 0x80 (U+0410) in that font.
    const auto workbook = [](UInt16 build) {
        Bytes stream = Workbook({{u"S", {Label(0, 0, 18, u"\u00C4x"), Label(0, 1, 15, u"\u00C4x"),
            {0x00FD, LE().U16(0).U16(2).U16(15).U32(0)}, Number(0, 3, 18, 1)}}},
            [] {
                std::vector<Rec> globals = Formats();
                LE rich;
                rich.U16(2).U8(0x08).U16(2).U8(0xC4).U8('x').U16(0).U16(2).U16(1).U16(0);
                globals.push_back(SST({rich}));
                return globals;
            }());
        PutLE16(stream, 8, build); // the BOF's build
        return stream;
    };
    for (const UInt16 build : {UInt16(7000), UInt16(8000)}) {
        SCOPED_TRACE(build);
        ExRecordingHost host;
        host.fontNumbers["Times"] = kCyrillicFont;
        host.files["Book.xls"] = CompoundFile({{"Workbook", workbook(build)}});
        ASSERT_EQ(host.Import(ExcelMain, "Book.xls"), noErr);
        const HostSheet& sheet = host.sheets[0];
        const bool early = build < 7424;
        EXPECT_EQ(sheet.Cell(1, 1)->text, early ? u"\u0410x" : u"\u00C4x");
        EXPECT_EQ(sheet.Cell(1, 2)->text, u"\u00C4x"); // a Roman font: as decoded
        EXPECT_EQ(sheet.Cell(1, 3)->text, early ? u"\u0410x" : u"\u00C4x"); // run by run
        EXPECT_EQ(sheet.Cell(1, 3)->runs.size(), 2u);
        EXPECT_EQ(sheet.Cell(1, 4)->text, u"1"); // numbers are never re-encoded
    }
}

namespace {

// Texts under formats with a text section (FORMAT 165 on, cell XFs 19 on): what each shows and the
// own text the cell keeps as its value (null: the shown one is its own).
struct TextSectionCase {
    const char16_t* format;
    const char16_t* text;
    const char16_t* shown;
    const char16_t* own;
};
const TextSectionCase kTextSectionCases[] = {
    {u"#,##0;-#,##0;0;@\\ ", u"foo", u"foo ", u"foo"},
    {u"\"ID-\"@", u"abc", u"ID-abc", u"abc"},
    {u"0;0;0;\"xyz\"", u"abc", u"xyz", u"abc"},
    {u"@", u"abc", u"abc", nullptr},
    {u";;;", u"InsertMfg", u"", u"InsertMfg"}, // shows nothing
};

// A row of each case, then a rich text under "ID-"@ and one in Times (the host's Cyrillic font)
// under it, which a workbook of an early build re-encodes.
Bytes TextSectionBook(UInt16 build)
{
    std::vector<Rec> globals = Formats();
    const UInt16 count = UInt16(std::size(kTextSectionCases));
    for (UInt16 i = 0; i < count; ++i)
        globals.push_back({0x041E, LE().U16(165 + i).Raw(LongString(kTextSectionCases[i].format))});
    for (UInt16 i = 0; i < count; ++i)
        globals.push_back({0x00E0, XF(0, 165 + i, 0x0001, 0x20, 0x0400)});
    globals.push_back({0x00E0, XF(2, 166, 0x0001, 0x20, 0x0C00)}); // its own font and format
    LE rich;
    rich.U16(6).U8(0x08).U16(2);
    for (const char c : std::string("abcdef"))
        rich.U8(UInt8(c));
    rich.U16(2).U16(1).U16(4).U16(2);
    globals.push_back(SST({rich}));
    std::vector<Rec> cells;
    for (UInt16 row = 0; row < count; ++row)
        cells.push_back(Label(row, 0, UInt16(19 + row), kTextSectionCases[row].text));
    cells.push_back({0x00FD, LE().U16(count).U16(0).U16(20).U32(0)});
    cells.push_back(Label(UInt16(count + 1), 0, UInt16(19 + count), u"\u00C4x"));
    Bytes stream = Workbook({{u"Texts", cells}}, globals);
    PutLE16(stream, 8, build); // the BOF's build
    return CompoundFile({{"Workbook", stream}});
}

} // namespace

// A text shows through its format's text section and keeps its own text as its value; the runs of
// the file index that text, so the shown one is one run. An early build's text is re-encoded first.
TEST(ExcelImport, ATextKeepsItsOwnTextWhereItsFormatShowsAnother)
{
    for (const UInt16 build : {UInt16(7000), UInt16(8000)}) {
        SCOPED_TRACE(build);
        ExRecordingHost host;
        host.fontNumbers["Times"] = kCyrillicFont;
        host.files["Book.xls"] = TextSectionBook(build);
        ASSERT_EQ(host.Import(ExcelMain, "Book.xls"), noErr);
        const HostSheet& sheet = host.sheets[0];
        const bool early = build < 7424;
        std::vector<TextSectionCase> expected(std::begin(kTextSectionCases), std::end(kTextSectionCases));
        expected.push_back({u"", u"", u"ID-abcdef", u"abcdef"});
        expected.push_back({u"", u"", early ? u"ID-\u0410x" : u"ID-\u00C4x", early ? u"\u0410x" : u"\u00C4x"});
        for (UInt16 row = 0; row < expected.size(); ++row) {
            SCOPED_TRACE(row + 1);
            const HostCell* cell = sheet.Cell(UInt16(row + 1), 1);
            ASSERT_NE(cell, nullptr);
            EXPECT_EQ(cell->text, expected[row].shown);
            EXPECT_EQ(cell->value.kind, kSVValueText);
            EXPECT_EQ(cell->hasValueText, expected[row].own != nullptr);
            EXPECT_EQ(cell->valueText, expected[row].own ? expected[row].own : u"");
            EXPECT_EQ(cell->textEncoding, 256u) << "the own text is read in the text's encoding";
            EXPECT_EQ(cell->runs.size(), 1u);
        }
    }
}

// The same texts through the real bundles: the XML spreadsheet export writes each text's own under
// its format, which shows it again as it was shown (not "foo  "); the Text export writes what is shown.
TEST(ExcelImport, ATextIsExportedAsItsOwnUnderItsFormat)
{
    const grixtest::ScratchDir scratch;
    const std::filesystem::path book = scratch.Path() / "Book.xls";
    const Bytes bytes = TextSectionBook(8000);
    grixtest::WriteFile(book, std::string(bytes.begin(), bytes.end()));
    const std::filesystem::path xml = scratch.Path() / "Book.xml";
    const std::filesystem::path text = scratch.Path() / "Book.txt";
    for (const auto& [format, out] : {std::pair {"XML Spreadsheet", xml}, std::pair {"Text", text}}) {
        const grixtest::ProgramResult run = grixtest::RunProgram(
            {GRIX_CONVERT, "--export", format, "-o", out.string(), book.string()}, scratch.Path());
        ASSERT_EQ(run.status, 0) << run.err;
    }
    const std::map<grixtest::DumpPlace, grixtest::DumpedCell> again = grixtest::DumpedCells({GRIX_CONVERT}, xml, scratch.Path());
    std::string shown;
    for (UInt16 row = 0; row < std::size(kTextSectionCases); ++row) {
        const TextSectionCase& c = kTextSectionCases[row];
        const std::u16string expected = c.shown;
        const std::u16string own = c.own ? c.own : c.shown;
        const std::string expectedText = grix::text::ToUTF8(reinterpret_cast<const UniChar*>(expected.data()), expected.size());
        SCOPED_TRACE(expectedText);
        const auto found = again.find({row + 1, 1});
        ASSERT_NE(found, again.end());
        EXPECT_EQ(found->second.text, expectedText);
        EXPECT_EQ(found->second.value, grix::text::ToUTF8(reinterpret_cast<const UniChar*>(own.data()), own.size()));
        shown += expectedText + "\n";
    }
    EXPECT_EQ(grixtest::ReadFile(text).substr(0, shown.size()), shown);
}

namespace {

// Under ';;;' (a text section that shows nothing) every kind of text record of an Excel 97 and an
// Excel 5 workbook: each keeps its letters as its value, row by row these.
const char16_t* const kHiddenTexts[] = {u"InsertMfg", u"Ins\u00E9rt \u65E5\u672C", u"Shared", u"\u0410\u0411 shared",
    u"Rich text", u"Formula text"};

Bytes HiddenTextsBook()
{
    const UInt16 xf = 19; // after the helper's 16 and Formats()' 3
    LE rich;
    rich.U16(9).U8(0x08).U16(2).Raw(std::string("Rich text")).U16(0).U16(1).U16(5).U16(2);
    std::vector<Rec> globals = Formats();
    globals.push_back({0x041E, LE().U16(165).Raw(LongString(u";;;"))});
    globals.push_back({0x00E0, XF(0, 165, 0x0001, 0x20, 0x0400)});
    globals.push_back(SST({LongString(kHiddenTexts[2]), LongString(kHiddenTexts[3], true), rich}));
    const std::vector<Rec> cells = {Label(0, 0, xf, kHiddenTexts[0]), Label(1, 0, xf, kHiddenTexts[1], true),
        {0x00FD, LE().U16(2).U16(0).U16(xf).U32(0)}, {0x00FD, LE().U16(3).U16(0).U16(xf).U32(1)},
        {0x00FD, LE().U16(4).U16(0).U16(xf).U32(2)},
        {0x0006, LE().U16(5).U16(0).U16(xf).Raw(Special(0, 0)).U16(0).U32(0).U16(0)},
        {0x0207, LongString(kHiddenTexts[5])}};
    return CompoundFile({{"Workbook", Workbook({{u"Texts", cells}}, globals)}});
}

Bytes HiddenTextsBook5()
{
    const UInt16 xf = 16; // after the helper's 16
    const std::string format = ";;;", label = "InsertMfg", result = "Formula text";
    const std::vector<Rec> globals = {{0x041E, LE().U16(164).U8(UInt32(format.size())).Raw(format)},
        {0x00E0, LE().U16(0).U16(164).U16(0x0001).U16(0x0400 | 0x20).U32(0x20C0).U32(0)}};
    const std::vector<Rec> cells = {{0x0204, LE().U16(0).U16(0).U16(xf).U16(UInt32(label.size())).Raw(label)},
        {0x0006, LE().U16(1).U16(0).U16(xf).Raw(Special(0, 0)).U16(0).U32(0).U16(0)},
        {0x0207, LE().U16(UInt32(result.size())).Raw(result)}};
    return CompoundFile({{"Book", Workbook5({{"Texts", cells}}, 1252, globals)}});
}

} // namespace

// A text under a format that shows nothing shows nothing and keeps its letters as its value, read in
// the encoding of the shown text (not its UTF-16 bytes as 8-bit characters): Grix's reading of the
// workbook and of its XML spreadsheet export, and LibreOffice's of the export (where it is
// installed; it recalculates the made workbooks' formulas, which have no tokens).
TEST(ExcelImport, ATextUnderAFormatThatShowsNothingKeepsItsLetters)
{
    const grixtest::ScratchDir scratch;
    std::vector<std::filesystem::path> written;
    for (const auto& [name, bytes, rows] : {std::tuple {"Book97", HiddenTextsBook(), std::size(kHiddenTexts)},
             std::tuple {"Book5", HiddenTextsBook5(), size_t(2)}}) {
        SCOPED_TRACE(name);
        const std::filesystem::path book = scratch.Path() / (std::string(name) + ".xls");
        grixtest::WriteFile(book, std::string(bytes.begin(), bytes.end()));
        const std::filesystem::path xml = scratch.Path() / (std::string(name) + " export.xml");
        const grixtest::ProgramResult run = grixtest::RunProgram(
            {GRIX_CONVERT, "--export", "XML Spreadsheet", "-o", xml.string(), book.string()}, scratch.Path());
        ASSERT_EQ(run.status, 0) << run.out << run.err;
        EXPECT_EQ(grixtest::JsonField(run.out, "export_code"), "0") << run.out;
        written.push_back(xml);
        for (const std::filesystem::path& file : {book, xml}) {
            SCOPED_TRACE(file.filename().string());
            const auto cells = grixtest::DumpedCells({GRIX_CONVERT}, file, scratch.Path());
            for (size_t row = 1; row <= rows; ++row) {
                // The Excel 5 book's second row is its formula's.
                const std::u16string own = rows == 2 && row == 2 ? kHiddenTexts[5] : kHiddenTexts[row - 1];
                SCOPED_TRACE(row);
                const auto found = cells.find({row, 1});
                ASSERT_NE(found, cells.end());
                EXPECT_EQ(found->second.kind, "s");
                EXPECT_EQ(found->second.value, grix::text::ToUTF8(reinterpret_cast<const UniChar*>(own.data()), own.size()));
                EXPECT_EQ(found->second.text, "");
            }
        }
    }
    if (!grixtest::HasLibreOffice())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed: no other program reads the exports";
    // LibreOffice's CSV of each cell's value, not of what it shows.
    const std::filesystem::path out = scratch.Path() / "libreoffice";
    const grixtest::ProgramResult converted = grixtest::LibreOfficeConvert(
        written, "csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,false", out, scratch.Path());
    ASSERT_EQ(converted.status, 0) << converted.out << converted.err;
    for (const std::filesystem::path& file : written) {
        SCOPED_TRACE(file.filename().string());
        const bool five = file.stem().string().starts_with("Book5");
        std::string expected;
        for (size_t row = 0; row < (five ? 2 : std::size(kHiddenTexts)); ++row) {
            const std::u16string own = five && row == 1 ? kHiddenTexts[5] : kHiddenTexts[row];
            expected += grix::text::ToUTF8(reinterpret_cast<const UniChar*>(own.data()), own.size()) + "\n";
        }
        EXPECT_EQ(grixtest::ReadFile(out / (file.stem().string() + ".csv")), expected);
    }
}

// A text keeps its cell's format, a built-in one too, though no number has shown through it yet:
// the exports write it with the text.
TEST(ExcelImport, ATextKeepsItsCellsBuiltInFormatBeforeAnyNumberUsesIt)
{
    ExRecordingHost host;
    // XF 19 to 21: the built-in "0.00", "@" and "0".
    const std::vector<Rec> globals = {{0x00E0, XF(0, 2, 0x0001, 0x20, 0x0400)},
        {0x00E0, XF(0, 49, 0x0001, 0x20, 0x0400)}, {0x00E0, XF(0, 1, 0x0001, 0x20, 0x0400)}};
    HostWith(host,
        {{u"Texts", {Label(0, 0, 19, u"NET_KW"), Label(1, 0, 20, u"1"), Label(2, 0, 21, u"SITE_ID"),
                        Number(3, 0, 19, 2.5), Label(4, 0, 19, u"NET_KVA")}}},
        globals);
    ASSERT_EQ(host.Import(ExcelMain, "Book.xls"), noErr);
    const HostSheet& sheet = host.sheets[0];
    const struct {
        UInt16 row;
        const char16_t* text;
        const char16_t* format;
    } cases[] = {{1, u"NET_KW", u"0.00"}, {2, u"1", u"@"}, {3, u"SITE_ID", u"0"}, {4, u"2.50", u"0.00"},
        {5, u"NET_KVA", u"0.00"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        const HostCell* cell = sheet.Cell(c.row, 1);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->text, c.text);
        EXPECT_EQ(cell->formatCode, c.format);
    }
}

TEST(ExcelImport, CellFormatsBecomeStyles)
{
    ExRecordingHost host;
    HostWith(host, {{u"Styles", {Number(0, 0, 18, 1), Number(0, 1, 15, 1), Number(0, 2, 300, 1)}}});
    ASSERT_EQ(host.Import(ExcelMain, "Book.xls"), noErr);
    const HostSheet& sheet = host.sheets[0];
    const HostCell& styled = *sheet.Cell(1, 1);
    ASSERT_TRUE(styled.hasStyle);
    EXPECT_EQ(styled.style.alignment & kSVHorizontalMask, kSVAlignRight << kSVHorizontalShift);
    EXPECT_EQ(styled.style.alignment & kSVVerticalMask, kSVVAlignTop);
    EXPECT_EQ(styled.style.rotation, 2);
    EXPECT_TRUE(styled.style.textControl & kSVShrinkToFit);
    EXPECT_EQ(styled.style.textControl >> kSVIndentShift, 2);
    EXPECT_TRUE(styled.style.textControl & kSVWrapText);
    EXPECT_TRUE(styled.style.fillFlags & kSVStyleHasPattern);
    EXPECT_EQ(styled.style.fillPattern.pat[0], 0xFF);
    EXPECT_EQ(styled.style.patternFore.red, 221 * 257);
    EXPECT_EQ(styled.style.leftRightLines, 0x10);
    EXPECT_EQ(styled.style.topBottomLines, 0x12);
    EXPECT_EQ(styled.style.diagonal, 0x80);
    EXPECT_EQ(styled.runs[0].style.size, 120);
    EXPECT_EQ(styled.runs[0].style.color.red, 221 * 257);
    // XF 15: Arial 10, bottom-aligned.
    const HostCell& plain = *sheet.Cell(1, 2);
    EXPECT_EQ(plain.runs[0].style.size, 100);
    EXPECT_EQ(plain.style.alignment & kSVVerticalMask, kSVVAlignBottom);
    // An XF index past the formats: no style, the sheet's default run.
    const HostCell& missing = *sheet.Cell(1, 3);
    EXPECT_FALSE(missing.hasStyle);
    EXPECT_EQ(missing.text, u"1");
}

// Every group of a cell format is its own, whatever its used-group bits and its parent style say:
// writers other than Excel leave the bits clear on formats with fonts and alignments of their own.
TEST(ExcelImport, CellFormatsGiveTheirOwnGroupsWhateverTheirParentSays)
{
    // Font 5 Tahoma 14 bold. XF 19 a style of other groups: Times 12 red (font 2), top right,
    // locked, a solid fill, thin borders. XF 20 to 22 cell formats with font 5, bottom left, no fill
    // and no borders: 20 and 21 under XF 19, bits clear and all set; 22 under XF 0, unlocked.
    const std::vector<Rec> globals = {
        {0x0031, LE().U16(280).U16(0).U16(0x7FFF).U16(700).U16(0).U8(0).U8(0).U8(0).U8(0).Raw(ShortString(u"Tahoma"))},
        {0x00E0, XF(2, 0, 0xFFF5, 0x03, 0, 0x1111, 0, 1u << 26, 0x0A)},
        {0x00E0, XF(5, 0, 19 << 4 | 0x0001, 0x21, 0)},
        {0x00E0, XF(5, 0, 19 << 4 | 0x0001, 0x21, 0xFC00)},
        {0x00E0, XF(5, 0, 0x0000, 0x21, 0)},
    };
    ExRecordingHost host;
    host.fontNumbers = {{"Tahoma", 40}, {"Times", 41}};
    HostWith(host, {{u"Own", {Number(0, 0, 20, 1), Number(1, 0, 21, 1), Number(2, 0, 22, 1)}}}, globals);
    ASSERT_EQ(host.Import(ExcelMain, "Book.xls"), noErr);
    const struct {
        UInt16 row;
        bool locked;
    } cases[] = {{1, true}, {2, true}, {3, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        const HostCell* cell = host.sheets[0].Cell(c.row, 1);
        ASSERT_NE(cell, nullptr);
        ASSERT_TRUE(cell->hasStyle);
        ASSERT_FALSE(cell->runs.empty());
        const SVFTextStyle& text = cell->runs[0].style;
        EXPECT_EQ(text.font, 40);
        EXPECT_EQ(text.size, 140);
        EXPECT_EQ(text.face, kSVFaceBold);
        EXPECT_EQ(text.color.red, 0);
        EXPECT_EQ(cell->style.alignment & kSVHorizontalMask, kSVAlignLeft << kSVHorizontalShift);
        EXPECT_EQ(cell->style.alignment & kSVVerticalMask, kSVVAlignBottom);
        EXPECT_EQ(bool(cell->style.alignment & kSVStyleLocked), c.locked);
        EXPECT_FALSE(cell->style.fillFlags & kSVStyleHasPattern);
        EXPECT_EQ(cell->style.leftRightLines, 0);
        EXPECT_EQ(cell->style.topBottomLines, 0);
    }
}

namespace {

// A cell's font as a reader shows it.
struct ShownFont {
    std::string name;
    double points = 0;
    bool bold = false;
    bool italic = false;
};

// The value of an attribute in a start tag, "" when it has none.
std::string AttributeOf(std::string_view tag, const std::string& name)
{
    const std::string key = " " + name + "=\"";
    const size_t at = tag.find(key);
    if (at == std::string_view::npos)
        return {};
    const size_t start = at + key.size();
    return std::string(tag.substr(start, tag.find('"', start) - start));
}

// The start tag that begins with the text at or after a place, "" when there is none before the end.
std::string_view StartTag(std::string_view xml, const std::string& opening, size_t from = 0, size_t end = std::string::npos)
{
    const size_t at = xml.find(opening, from);
    if (at == std::string_view::npos || at >= end)
        return {};
    return xml.substr(at, xml.find('>', at) + 1 - at);
}

// The start tag of the cell element around the markup of a text, "" when the text is not there.
std::string_view CellAround(std::string_view xml, const std::string& markup, const std::string& cellOpening)
{
    const size_t at = xml.find(markup);
    return at == std::string_view::npos ? std::string_view() : StartTag(xml, cellOpening, xml.rfind(cellOpening, at));
}

// The font of the cell showing a text in Grix's XML spreadsheet export: its style's Font element.
ShownFont ExportedFont(std::string_view xml, const std::string& text)
{
    const std::string_view cell = CellAround(xml, ">" + text + "</Data>", "<Cell ");
    if (cell.empty())
        return {};
    const std::string id = AttributeOf(cell, "ss:StyleID");
    const size_t style = xml.find("<Style ss:ID=\"" + (id.empty() ? "Default" : id) + "\"");
    const std::string_view font = StartTag(xml, "<Font ", style, xml.find("</Style>", style));
    return {AttributeOf(font, "ss:FontName"), std::atof(AttributeOf(font, "ss:Size").c_str()),
        AttributeOf(font, "ss:Bold") == "1", AttributeOf(font, "ss:Italic") == "1"};
}

// The font of the cell in column A showing a text in LibreOffice's flat OpenDocument spreadsheet:
// the text properties of its cell style (the column's default where it names none), or of the
// styles that one inherits from, the family from the font face they name.
ShownFont OpenDocumentFont(std::string_view fods, const std::string& text)
{
    const std::string_view cell = CellAround(fods, "<text:p>" + text + "</text:p>", "<table:table-cell ");
    if (cell.empty())
        return {};
    std::string style = AttributeOf(cell, "table:style-name");
    if (style.empty())
        style = AttributeOf(StartTag(fods, "<table:table-column ", fods.rfind("<table:table ", size_t(cell.data() - fods.data()))),
            "table:default-cell-style-name");
    std::string face, size, weight, posture;
    for (int level = 0; level < 8 && !style.empty(); ++level) {
        const std::string_view tag = StartTag(fods, "<style:style style:name=\"" + style + "\" style:family=\"table-cell\"");
        if (tag.empty())
            break;
        const size_t at = size_t(tag.data() - fods.data());
        const std::string_view properties = StartTag(fods, "<style:text-properties ", at, fods.find("</style:style>", at));
        for (auto [value, name] : {std::pair {&face, "style:font-name"}, std::pair {&size, "fo:font-size"},
                 std::pair {&weight, "fo:font-weight"}, std::pair {&posture, "fo:font-style"}})
            if (value->empty())
                *value = AttributeOf(properties, name);
        style = AttributeOf(tag, "style:parent-style-name");
    }
    std::string family = AttributeOf(StartTag(fods, "<style:font-face style:name=\"" + face + "\""), "svg:font-family");
    for (size_t quote; (quote = family.find("&apos;")) != std::string::npos;)
        family.erase(quote, 6);
    return {family, std::atof(size.c_str()), weight == "bold", posture == "italic"};
}

// Fonts of cell formats whose used-group bits are clear, as writers other than Excel leave them,
// and one with its font-used bit set; each format's parent is style XF 0 (Arial 10).
struct OwnFontCase {
    const char* text;
    const char* name;
    double points;
    bool bold;
    bool italic;
};
const OwnFontCase kOwnFontCases[] = {
    {"Title", "Tahoma", 14, true, false},          // XF 16: font 5, bits clear
    {"Note", "Times New Roman", 8, false, true},   // XF 17: font 6, bits clear
    {"Marked", "Tahoma", 14, true, false},         // XF 18: font 5, the font-used bit set
};

// Each case's font as a reader of the document finds it.
void ExpectOwnFonts(const std::string& document, ShownFont (*fontOf)(std::string_view, const std::string&))
{
    for (const OwnFontCase& c : kOwnFontCases) {
        SCOPED_TRACE(c.text);
        const ShownFont font = fontOf(document, c.text);
        EXPECT_EQ(font.name, c.name);
        EXPECT_EQ(font.points, c.points);
        EXPECT_EQ(font.bold, c.bold);
        EXPECT_EQ(font.italic, c.italic);
    }
}

// The cases' workbook as Excel 97 writes it, and as Excel 5 does.
Bytes OwnFontsBook()
{
    const auto font = [](UInt16 height, UInt16 options, UInt16 weight, const std::u16string& name) {
        return LE().U16(height).U16(options).U16(0x7FFF).U16(weight).U16(0).U8(0).U8(0).U8(0).U8(0)
            .Raw(ShortString(name));
    };
    const std::vector<Rec> globals = {{0x0031, font(280, 0, 700, u"Tahoma")},
        {0x0031, font(160, 0x02, 400, u"Times New Roman")}, {0x00E0, XF(5, 0, 0x0001, 0x20, 0)},
        {0x00E0, XF(6, 0, 0x0001, 0x20, 0)}, {0x00E0, XF(5, 0, 0x0001, 0x20, 0x0800)}};
    // DIMENSIONS first, as Excel writes it: LibreOffice drops the first cell of a sheet without it.
    std::vector<Rec> cells = {{0x0200, LE().U32(0).U32(UInt32(std::size(kOwnFontCases))).U16(0).U16(1).U16(0)}};
    for (UInt16 row = 0; row < std::size(kOwnFontCases); ++row)
        cells.push_back(Label(row, 0, UInt16(16 + row), std::u16string(kOwnFontCases[row].text,
            kOwnFontCases[row].text + std::strlen(kOwnFontCases[row].text))));
    return CompoundFile({{"Workbook", Workbook({{u"Fonts", cells}}, globals)}});
}

Bytes OwnFontsBook5()
{
    const auto xf = [](UInt16 font, UInt16 used) {
        return LE().U16(font).U16(0).U16(0x0001).U16(used | 0x20).U32(0x20C0).U32(0);
    };
    const std::vector<Rec> globals = {{0x0031, Font5(280, 0, 0x7FFF, 700, "Tahoma")},
        {0x0031, Font5(160, 0x02, 0x7FFF, 400, "Times New Roman")}, {0x00E0, xf(5, 0)}, {0x00E0, xf(6, 0)},
        {0x00E0, xf(5, 0x0800)}};
    std::vector<Rec> cells;
    for (UInt16 row = 0; row < std::size(kOwnFontCases); ++row) {
        const std::string text = kOwnFontCases[row].text;
        cells.push_back({0x0204, LE().U16(row).U16(0).U16(16 + row).U16(UInt32(text.size())).Raw(text)});
    }
    return CompoundFile({{"Book", Workbook5({{"Fonts", cells}}, 1252, globals)}});
}

} // namespace

// A cell shows the font its own format names, whatever the format's used-group bits say: an Excel 97
// and an Excel 5 workbook through the built bundles into Grix's XML spreadsheet export, and the same
// workbooks as LibreOffice reads them (where it is installed).
TEST(ExcelImport, ACellShowsTheFontItsOwnFormatNames)
{
    const grixtest::ScratchDir scratch;
    std::vector<std::filesystem::path> books;
    for (const auto& [name, bytes] : {std::pair {"Fonts97", OwnFontsBook()}, std::pair {"Fonts5", OwnFontsBook5()}}) {
        SCOPED_TRACE(name);
        const std::filesystem::path book = scratch.Path() / (std::string(name) + ".xls");
        grixtest::WriteFile(book, std::string(bytes.begin(), bytes.end()));
        books.push_back(book);
        const std::filesystem::path xml = scratch.Path() / (std::string(name) + ".xml");
        const grixtest::ProgramResult run = grixtest::RunProgram(
            {GRIX_CONVERT, "--export", "XML Spreadsheet", "-o", xml.string(), book.string()}, scratch.Path());
        ASSERT_EQ(run.status, 0) << run.out << run.err;
        ExpectOwnFonts(grixtest::ReadFile(xml), ExportedFont);
    }
    if (!grixtest::HasLibreOffice())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed: no other program reads the workbooks";
    const std::filesystem::path out = scratch.Path() / "libreoffice";
    const grixtest::ProgramResult converted = grixtest::LibreOfficeConvert(books, "fods", out, scratch.Path());
    ASSERT_EQ(converted.status, 0) << converted.out << converted.err;
    for (const std::filesystem::path& book : books) {
        SCOPED_TRACE(book.filename().string());
        ExpectOwnFonts(grixtest::ReadFile(out / (book.stem().string() + ".fods")), OpenDocumentFont);
    }
}

TEST(ExcelImport, RowsColumnsAndMergedAreas)
{
    ExRecordingHost host;
    HostWith(host, {{u"Layout", {
        {0x0225, LE().U16(0).U16(300)},                                  // DEFAULTROWHEIGHT 15 points
        {0x0055, LE().U16(8)},                                           // DEFCOLWIDTH
        {0x007D, LE().U16(2).U16(4).U16(3000).U16(15).U16(0).U16(0)},    // wider columns 3-5
        {0x007D, LE().U16(7).U16(300).U16(0).U16(15).U16(1).U16(0)},     // hidden from column 8 on
        Row(0, 300, 0), Row(1, 400, 0), Row(2, 0, 0x20), Row(3, 300, 0x80, 18), Row(4, 300, 0x80, 999),
        Number(1, 0, 15, 1),
        {0x00E5, LE().U16(1).U16(0).U16(1).U16(0).U16(1)},
        {0x00E5, LE().U16(2).U16(5).U16(6).U16(2).U16(255).U16(65535).U16(65535).U16(0).U16(0)},
        {0x00E5, LE().U16(1).U16(9).U16(3).U16(0).U16(0)},               // reversed: damaged
    }}});
    ASSERT_EQ(host.Import(ExcelMain, "Book.xls"), noErr);
    const HostSheet& sheet = host.sheets[0];
    EXPECT_EQ(sheet.data.rowHeight, 15);
    EXPECT_EQ(sheet.data.columnChars, 9);

    ASSERT_EQ(sheet.rows.size(), 3u); // the default row, and one whose format does not exist, stay out
    EXPECT_EQ(sheet.rows[0].number, 2);
    EXPECT_EQ(sheet.rows[0].size, 20u);
    EXPECT_EQ(sheet.rows[1].number, 3);
    EXPECT_EQ(sheet.rows[1].flags, kSVHiddenInFile | kSVHiddenNow);
    EXPECT_EQ(sheet.rows[1].size, 15u);
    EXPECT_EQ(sheet.rows[2].number, 4);
    EXPECT_TRUE(sheet.rows[2].hasStyle);

    ASSERT_EQ(sheet.columns.size(), 3u + 249u);
    EXPECT_EQ(sheet.columns[0].number, 3);
    EXPECT_EQ(sheet.columns[0].widthChars, 12);
    EXPECT_EQ(sheet.columns[3].number, 8);
    EXPECT_EQ(sheet.columns[3].flags, kSVHiddenInFile | kSVHiddenNow);
    EXPECT_EQ(sheet.columns.back().number, 256);

    // Every MERGEDCELLS record adds its areas.
    ASSERT_EQ(sheet.merged.size(), 3u);
    EXPECT_EQ(sheet.merged[0].topLeft.row, 1);
    EXPECT_EQ(sheet.merged[0].bottomRight.column, 2);
    EXPECT_EQ(sheet.merged[1].bottomRight.column, kSVLastRowOrColumn);
    EXPECT_EQ(sheet.merged[2].topLeft.row, kSVLastRowOrColumn);
}

TEST(ExcelImport, RowsAndCellsDoNotDependOnTheIndex)
{
    const std::vector<Rec> cells = {Row(0, 300, 0), Row(1, 300, 0x20), Number(0, 0, 15, 1), Number(1, 1, 15, 2),
        Number(0, 2, 15, 3)};
    std::vector<Rec> indexed = {{0x020B, LE().U32(0).U32(0).U32(2).U32(0).U32(0x7FFFFFF0)}};
    indexed.insert(indexed.end(), cells.begin(), cells.end());
    indexed.push_back({0x00D7, LE().U32(0xFFFFFF).U16(9999)}); // a DBCELL pointing nowhere
    ExRecordingHost host;
    HostWith(host, {{u"Plain", cells}, {u"Indexed", indexed}});
    ASSERT_EQ(host.Import(ExcelMain, "Book.xls"), noErr);
    ASSERT_EQ(host.sheets.size(), 2u);
    for (const HostSheet& sheet : host.sheets) {
        SCOPED_TRACE(std::string(sheet.name.begin(), sheet.name.end()));
        ASSERT_EQ(sheet.cells.size(), 3u);
        // Cells come in row, then column order, whatever the order of the records.
        EXPECT_EQ(sheet.cells[0].text, u"1");
        EXPECT_EQ(sheet.cells[1].text, u"3");
        EXPECT_EQ(sheet.cells[2].text, u"2");
        ASSERT_EQ(sheet.rows.size(), 2u);
        EXPECT_EQ(sheet.rows[0].size, 15u);
        EXPECT_EQ(sheet.rows[1].flags, kSVHiddenInFile | kSVHiddenNow);
    }
}

TEST(ExcelImport, RowsComeInOrderWithTheirLastRowRecord)
{
    // ROW records out of order, row 5 written twice, row 3 known only from
    // its cell, cells out of order.
    ExRecordingHost host;
    HostWith(host, {{u"Rows", {
        Row(5, 400, 0), Row(1, 300, 0), Row(5, 500, 0),
        Number(5, 0, 15, 3), Number(3, 0, 15, 2), Number(1, 0, 15, 1), Number(5, 1, 15, 4),
    }}});
    ASSERT_EQ(host.Import(ExcelMain, "Book.xls"), noErr);
    const HostSheet& sheet = host.sheets[0];
    ASSERT_EQ(sheet.rows.size(), 2u);
    EXPECT_EQ(sheet.rows[0].number, 2);
    EXPECT_EQ(sheet.rows[0].size, 15u);
    EXPECT_EQ(sheet.rows[1].number, 6);
    EXPECT_EQ(sheet.rows[1].size, 25u);
    ASSERT_EQ(sheet.cells.size(), 4u);
    for (size_t i = 0; i < sheet.cells.size(); ++i)
        EXPECT_EQ(sheet.cells[i].text, std::u16string(1, char16_t(u'1' + i)));
}

TEST(ExcelImport, DatesOfThe1904System)
{
    ExRecordingHost host;
    HostWith(host, {{u"Dates", {Number(0, 0, 17, 0), Number(0, 1, 17, 366)}}}, {{0x0022, LE().U16(1)}});
    ASSERT_EQ(host.Import(ExcelMain, "Book.xls"), noErr);
    EXPECT_EQ(host.sheets[0].Cell(1, 1)->text, u"1/1/04");
    EXPECT_EQ(host.sheets[0].Cell(1, 2)->text, u"1/1/05");
    EXPECT_TRUE(host.sheets[0].Cell(1, 1)->value.formatFlags & kSVFormatDate);

    ExRecordingHost host1900;
    HostWith(host1900, {{u"Dates", {Number(0, 0, 17, 1)}}});
    ASSERT_EQ(host1900.Import(ExcelMain, "Book.xls"), noErr);
    EXPECT_EQ(host1900.sheets[0].Cell(1, 1)->text, u"1/1/00");
}

// A format that names an East Asian date or time by ID with no FORMAT record (27 to 36, 50 to 58)
// shows the locale's short date, 32 to 35 its time with seconds; IDs past them are General.
// Serial 45127.462472095 is 2023-07-20 11:05:57.589 counted from 1899-12-30 and 2027-07-21 from
// 1904 (Python's datetime).
TEST(ExcelImport, EastAsianBuiltInFormatsShowTheLocalesDateOrTime)
{
    const struct {
        UInt16 format;
        double value;
        std::u16string shown1900;
        std::u16string shown1904;
    } cases[] = {
        {27, 45127.462472095, u"7/20/23", u"7/21/27"},
        {31, 45127.462472095, u"7/20/23", u"7/21/27"},
        {32, 45127.462472095, u"11:05:58", u"11:05:58"},
        {35, 45127.462472095, u"11:05:58", u"11:05:58"},
        {36, 45127.462472095, u"7/20/23", u"7/21/27"},
        {50, 45127.462472095, u"7/20/23", u"7/21/27"},
        {56, 45127.462472095, u"7/20/23", u"7/21/27"},
        {58, 45127.462472095, u"7/20/23", u"7/21/27"},
        {59, 2.5, u"2.5", u"2.5"},
    };
    for (const bool is1904 : {false, true}) {
        SCOPED_TRACE(is1904 ? "1904" : "1900");
        std::vector<Rec> globals;
        if (is1904)
            globals.push_back({0x0022, LE().U16(1)});
        std::vector<Rec> cells;
        for (UInt16 i = 0; i < std::size(cases); ++i) {
            globals.push_back({0x00E0, XF(0, cases[i].format, 0x0001, 0x20, 0x0400)});
            cells.push_back(Number(i, 0, UInt16(19 + i), cases[i].value));
        }
        ExRecordingHost host;
        HostWith(host, {{u"Dates", cells}}, globals);
        ASSERT_EQ(host.Import(ExcelMain, "Book.xls"), noErr);
        for (UInt16 i = 0; i < std::size(cases); ++i) {
            SCOPED_TRACE(cases[i].format);
            const HostCell* cell = host.sheets[0].Cell(UInt16(i + 1), 1);
            ASSERT_NE(cell, nullptr);
            EXPECT_EQ(cell->text, is1904 ? cases[i].shown1904 : cases[i].shown1900);
        }
    }
}

TEST(ExcelImport, DatesReachTheHostCountedFrom1904)
{
    // Days from 1904-01-01 worked out by hand: 2021-03-14 is 42807 (serial
    // 44269 of the 1900 system), 1900-01-01 is -1460, 1900-03-01 is -1401.
    const UInt32 dateRK = (44269u << 2) | 2;
    ExRecordingHost host;
    HostWith(host, {{u"Dates", {Number(0, 0, 17, 44269), RK(0, 1, 17, dateRK), Number(0, 2, 17, 1),
                                  Number(0, 3, 17, 61), Number(0, 4, 16, 44269), Number(0, 5, 17, 44269.75)}}});
    ASSERT_EQ(host.Import(ExcelMain, "Book.xls"), noErr);
    const HostSheet& sheet = host.sheets[0];
    struct Case {
        UInt16 column;
        std::u16string text;
        UInt8 kind;
        double value;
    };
    const Case cases[] = {
        {1, u"3/14/21", kSVValueNumber, 42807},
        {2, u"3/14/21", kSVValueInteger, 42807},
        {3, u"1/1/00", kSVValueNumber, -1460},
        {4, u"3/1/00", kSVValueNumber, -1401},
        {5, u"44269.00", kSVValueNumber, 44269}, // no date: the number as it is
        {6, u"3/14/21", kSVValueNumber, 42807.75},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        const HostCell* cell = sheet.Cell(1, c.column);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->text, c.text);
        ASSERT_EQ(cell->value.kind, c.kind);
        EXPECT_EQ(c.kind == kSVValueInteger ? double(cell->value.value.integer) : cell->value.value.number, c.value);
    }

    // A 1904 workbook's dates are already counted from 1904.
    ExRecordingHost host1904;
    HostWith(host1904, {{u"Dates", {Number(0, 0, 17, 42807)}}}, {{0x0022, LE().U16(1)}});
    ASSERT_EQ(host1904.Import(ExcelMain, "Book.xls"), noErr);
    EXPECT_EQ(host1904.sheets[0].Cell(1, 1)->text, u"3/14/21");
    EXPECT_EQ(host1904.sheets[0].Cell(1, 1)->value.value.number, 42807);
}

namespace {

// A value is a date, or it is not, by one decision made from its format: a date is moved to the
// 1904 count, shown as a date or time and written as a DateTime; General or '@' beside a date code
// shows the number, unmoved, and it is written as the number. Worked out by hand: serial 39114.25
// of the 1900 system is 2007-02-01 06:00 (days from 1899-12-30 for serials from 61 on), 37652.25
// days from 1904; serial 1.25 is 1900-01-01 06:00 (days from 1899-12-31 before serial 60),
// -1459.75 days from 1904.
const char16_t* const kMixedDateFormats[] = {u"ddGeneral", u"General\" days\"", u"[h]", u"0.00 \"d\"", u"yyyy"};

struct MixedDateCase {
    UInt16 format; // into kMixedDateFormats
    double value;
    std::u16string text;
    double delivered;
    const char* written; // the XML spreadsheet's Data element
};
const MixedDateCase kMixedDates[] = {
    {0, 39114.25, u"39114.25", 39114.25, "<Data ss:Type=\"Number\">39114.25</Data>"},
    {0, 1.25, u"1.25", 1.25, "<Data ss:Type=\"Number\">1.25</Data>"},
    {1, 39114.25, u"39114.25 days", 39114.25, "<Data ss:Type=\"Number\">39114.25</Data>"},
    {2, 39114.25, u"938742", 37652.25, "<Data ss:Type=\"Number\">39114.25</Data>"},
    {2, 1.25, u"30", -1459.75, "<Data ss:Type=\"Number\">1.25</Data>"},
    {3, 39114.25, u"39114.25 d", 39114.25, "<Data ss:Type=\"Number\">39114.25</Data>"},
    {4, 39114.25, u"2007", 37652.25, "<Data ss:Type=\"DateTime\">2007-02-01T06:00:00.000</Data>"},
    {4, 1.25, u"1900", -1459.75, "<Data ss:Type=\"DateTime\">1900-01-01T06:00:00.000</Data>"},
};

// A workbook of the cases, one a row in column A: FORMAT records 165 on for the codes and their
// XFs, 19 on.
Bytes MixedDatesBook()
{
    std::vector<Rec> globals = Formats();
    for (UInt16 i = 0; i < std::size(kMixedDateFormats); ++i)
        globals.push_back({0x041E, LE().U16(165 + i).Raw(LongString(kMixedDateFormats[i]))});
    for (UInt16 i = 0; i < std::size(kMixedDateFormats); ++i)
        globals.push_back({0x00E0, XF(0, 165 + i, 0x0001, 0x20, 0x0400)});
    std::vector<Rec> cells;
    for (UInt16 row = 0; row < std::size(kMixedDates); ++row)
        cells.push_back(Number(row, 0, UInt16(19 + kMixedDates[row].format), kMixedDates[row].value));
    return CompoundFile({{"Workbook", Workbook({{u"Dates", cells}}, globals)}});
}

std::string CaseName(const MixedDateCase& c)
{
    std::string code;
    for (const char16_t* unit = kMixedDateFormats[c.format]; *unit; ++unit)
        code += char(*unit);
    return code + " with " + std::to_string(c.value);
}

} // namespace

TEST(ExcelImport, ADateIsOneDecisionOfItsFormat)
{
    ExRecordingHost host;
    host.files["Book.xls"] = MixedDatesBook();
    ASSERT_EQ(host.Import(ExcelMain, "Book.xls"), noErr);
    for (UInt16 row = 0; row < std::size(kMixedDates); ++row) {
        const MixedDateCase& c = kMixedDates[row];
        SCOPED_TRACE(CaseName(c));
        const HostCell* cell = host.sheets[0].Cell(UInt16(row + 1), 1);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->text, c.text);
        EXPECT_EQ(cell->value.value.number, c.delivered);
        EXPECT_EQ(SVFormatIsDate(cell->value.formatFlags), c.delivered != c.value);
    }
}

// The same workbook through the real bundles into an XML spreadsheet: what was shown as a number
// is written as one, a date as a DateTime, a duration ('[h]') as its count from day 0.
TEST(ExcelImport, ADateIsExportedAsItIsShown)
{
    const grixtest::ScratchDir scratch;
    const std::filesystem::path book = scratch.Path() / "Book.xls";
    const std::filesystem::path written = scratch.Path() / "Book.xml";
    const Bytes bytes = MixedDatesBook();
    grixtest::WriteFile(book, std::string(bytes.begin(), bytes.end()));
    const grixtest::ProgramResult run = grixtest::RunProgram(
        {GRIX_CONVERT, "--export", "XML Spreadsheet", "-o", written.string(), book.string()}, scratch.Path());
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string xml = grixtest::ReadFile(written);
    size_t at = 0;
    for (const MixedDateCase& c : kMixedDates) {
        SCOPED_TRACE(CaseName(c));
        at = xml.find("<Data ", at);
        ASSERT_NE(at, std::string::npos);
        const size_t end = xml.find("</Data>", at) + 7;
        EXPECT_EQ(xml.substr(at, end - at), c.written);
        at = end;
    }
}

// The displayed text of each cell of a workbook read by the real bundle into grix-convert's dump.
std::map<grixtest::DumpPlace, std::string> DumpedTexts(const Bytes& workbook)
{
    const grixtest::ScratchDir scratch;
    const std::filesystem::path book = scratch.Path() / "Book.xls";
    grixtest::WriteFile(book, std::string(workbook.begin(), workbook.end()));
    return grixtest::DumpedTexts({GRIX_CONVERT}, book, scratch.Path());
}

// General shows a number as the value it is, through the real bundle into the dump, whatever its
// column's width (the cell pane alone shortens what it draws): a tiny number never as 0 nor as a
// fixed form with fewer digits than its scientific one, a whole number below 1e11 with all its
// digits, and General% with its percent sign. Texts worked out with Python's decimal.
TEST(ExcelImport, GeneralShowsANumberAsTheValueItIs)
{
    // Columns A to D 30, 11, 10 and 5 characters wide; XF 19 "General%".
    const UInt16 widths[] = {30, 11, 10, 5};
    struct Case { UInt16 column; double value; UInt16 xf; const char* shown; } const cases[] = {
        {0, 1.6557e-10, 15, "1.6557E-10"},
        {0, 6e-10, 15, "6E-10"},
        {0, -1.5e-10, 15, "-1.5E-10"},
        {0, 1.5e-9, 15, "1.5E-09"},
        {0, 1234567891, 15, "1234567891"},
        {0, 12345678901, 15, "12345678901"},
        {0, 0.123456, 19, "12.3456%"},
        {1, 7203237844.53, 15, "7203237844.53"},
        {1, -2.5e-07, 15, "-0.00000025"},
        {2, 123456789, 15, "123456789"},
        {3, 123456789, 15, "123456789"},
        {3, 201408, 15, "201408"},
        {3, 0.5, 15, "0.5"},
    };
    std::vector<Rec> globals = Formats();
    globals.push_back({0x041E, LE().U16(165).Raw(LongString(u"General%"))});
    globals.push_back({0x00E0, XF(0, 165, 0x0001, 0x20, 0x0400)});
    std::vector<Rec> records;
    for (UInt16 column = 0; column < std::size(widths); ++column)
        records.push_back({0x007D, LE().U16(column).U16(column).U16(widths[column] * 256u).U16(15).U16(0).U16(0)});
    for (UInt16 row = 0; row < std::size(cases); ++row)
        records.push_back(Number(row, cases[row].column, cases[row].xf, cases[row].value));
    std::map<grixtest::DumpPlace, std::string> shown
        = DumpedTexts(CompoundFile({{"Workbook", Workbook({{u"General", records}}, globals)}}));
    for (UInt16 row = 0; row < std::size(cases); ++row) {
        const Case& c = cases[row];
        SCOPED_TRACE(std::to_string(c.value) + " in " + std::to_string(widths[c.column]) + " characters");
        EXPECT_EQ(shown[grixtest::DumpPlace(row + 1, c.column + 1)], c.shown);
    }
}

// What formats show in a workbook of either date system (DATEMODE), against texts worked out apart
// from Grix (tools/gen-number-format-texts.py): fractions, General's ties, dates before day 0 and
// past 9999, 'e' as the year.
TEST(ExcelImport, FormatsShowTheValueInEitherDateSystem)
{
    using Case = numberformattexts::FormatCase;
    const auto& kCases = numberformattexts::kFormatCases;
    // One FORMAT record (from ID 164) and one cell XF (after the workbook's 16) per code.
    std::vector<Rec> formats;
    std::map<std::string, UInt16> xfOfCode;
    for (const Case& c : kCases) {
        auto [found, added] = xfOfCode.emplace(c.code, UInt16(16 + xfOfCode.size()));
        if (!added)
            continue;
        const UInt16 id = UInt16(164 + found->second - 16);
        const std::u16string code(c.code, c.code + std::strlen(c.code));
        formats.push_back({0x041E, LE().U16(id).Raw(LongString(code))});
        formats.push_back({0x00E0, XF(0, id, 0x0001, 0x20, 0x0400)});
    }
    // The FORMAT records come before the XFs.
    std::stable_partition(formats.begin(), formats.end(), [](const Rec& r) { return r.first == 0x041E; });
    std::vector<Rec> records;
    for (UInt16 row = 0; row < std::size(kCases); ++row)
        records.push_back(Number(row, 0, xfOfCode[kCases[row].code], kCases[row].value));
    for (const bool date1904 : {false, true}) {
        std::vector<Rec> globals = formats;
        globals.push_back({0x0022, LE().U16(date1904 ? 1 : 0)});
        std::map<grixtest::DumpPlace, std::string> shown
            = DumpedTexts(CompoundFile({{"Workbook", Workbook({{u"Formats", records}}, globals)}}));
        for (UInt16 row = 0; row < std::size(kCases); ++row) {
            const Case& c = kCases[row];
            EXPECT_EQ(shown[grixtest::DumpPlace(row + 1, 1)], date1904 ? c.shown1904 : c.shown1900)
                << c.code << " with " << c.value << (date1904 ? " (1904)" : " (1900)");
        }
    }
}

TEST(ExcelImport, ALaterRecordForACellReplacesTheEarlier)
{
    const UInt32 one = (1u << 2) | 2;
    const UInt32 two = (2u << 2) | 2;
    ExRecordingHost host;
    HostWith(host, {{u"Twice", {
        Number(0, 0, 15, 1), Number(0, 0, 15, 2),                                  // the same cell twice
        {0x00BE, LE().U16(1).U16(0).U16(15).U16(15).U16(15).U16(15).U16(3)},       // MULBLANK A2:D2
        Number(1, 1, 15, 3),                                                       // then B2 again
        Number(2, 5, 15, 4),                                                       // F3
        {0x00BD, LE().U16(2).U16(4).U16(15).U32(one).U16(15).U32(two).U16(15).U32(one).U16(6)}, // MULRK E3:G3
        Label(3, 2, 15, u"first"), Label(3, 1, 15, u"left"), Label(3, 2, 15, u"last"),
    }}});
    ASSERT_EQ(host.Import(ExcelMain, "Book.xls"), noErr);
    const HostSheet& sheet = host.sheets[0];
    // Cells reach the host once each, in column order.
    for (size_t i = 1; i < sheet.cells.size(); ++i) {
        const HostCell& before = sheet.cells[i - 1];
        const HostCell& cell = sheet.cells[i];
        EXPECT_TRUE(before.row < cell.row || (before.row == cell.row && before.column < cell.column))
            << cell.row << "," << cell.column;
    }
    EXPECT_EQ(sheet.cells.size(), 1u + 4u + 3u + 2u);
    EXPECT_EQ(sheet.Cell(1, 1)->text, u"2");
    EXPECT_EQ(sheet.Cell(2, 1)->value.kind, kSVValueBlank);
    EXPECT_EQ(sheet.Cell(2, 2)->text, u"3");
    EXPECT_EQ(sheet.Cell(2, 3)->value.kind, kSVValueBlank);
    EXPECT_EQ(sheet.Cell(2, 4)->value.kind, kSVValueBlank);
    // The MULRK came later than F3: its own three values, each from its place in the record.
    EXPECT_EQ(sheet.Cell(3, 5)->value.value.integer, 1);
    EXPECT_EQ(sheet.Cell(3, 6)->value.value.integer, 2);
    EXPECT_EQ(sheet.Cell(3, 7)->value.value.integer, 1);
    EXPECT_EQ(sheet.Cell(4, 2)->text, u"left");
    EXPECT_EQ(sheet.Cell(4, 3)->text, u"last");
}

TEST(ExcelImport, NamesSheetsAndDocumentInformation)
{
    const Bytes area = LE().U8(0x3B).U16(1).U16(0).U16(65535).U16(0).U16(1);
    ExRecordingHost host;
    HostWith(host,
        {{u"First", {}}, {u"Macros", {}, 0x0040}, {u"Third", {Number(0, 0, 15, 1)}},
            {u"Chart", {Number(0, 0, 15, 1), {0x00E5, LE().U16(1).U16(0).U16(1).U16(0).U16(1)}}, 0x0020}},
        {{0x01AE, LE().U16(3).U16(0x0401)},
            {0x0017, LE().U16(2).U16(0).U16(0).U16(0).U16(0).U16(2).U16(2)},
            {0x0018, LE().U16(0).U8(0).U8(4).U16(UInt32(area.size())).U16(0).U16(0).U32(0).U8(0).Raw("Data").Raw(area)}},
        true);
    ASSERT_EQ(host.Import(ExcelMain, "Book.xls"), noErr);
    ASSERT_EQ(host.sheets.size(), 3u); // the macro sheet is not delivered
    EXPECT_EQ(host.sheets[1].name, u"Third");
    // A chart sheet comes with its merged areas but no cells.
    EXPECT_EQ(host.sheets[2].name, u"Chart");
    EXPECT_TRUE(host.sheets[2].cells.empty());
    EXPECT_EQ(host.sheets[2].merged.size(), 1u);
    ASSERT_EQ(host.names.size(), 1u);
    EXPECT_EQ(host.names[0].name, "Data");
    EXPECT_EQ(host.names[0].sheet, 2); // the third BOUNDSHEET is the second sheet delivered
    EXPECT_EQ(host.names[0].area.topLeft.row, 1);
    EXPECT_EQ(host.names[0].area.bottomRight.row, kSVLastRowOrColumn);
    EXPECT_EQ(host.names[0].area.bottomRight.column, 2);
    EXPECT_TRUE(host.hasFileInfo);
    EXPECT_EQ(host.author, "Ann");
    EXPECT_EQ(host.fileInfoFormat, 2);
    EXPECT_EQ(host.fontRequests, 4u);
    EXPECT_EQ(host.lastFontName, "Arial");
}

// Font names go to the host in UTF-8, 8-bit names (Latin 1) and UTF-16 ones alike.
TEST(ExcelImport, FontNamesGoToTheHostInUTF8)
{
    const struct {
        std::u16string name;
        bool wide;
        std::string utf8;
    } cases[] = {
        {u"M\u00E9dium", false, "M\u00E9dium"},
        {u"\uFF2D\uFF33 \uFF30\u30B4\u30B7\u30C3\u30AF", true, "\uFF2D\uFF33 \uFF30\u30B4\u30B7\u30C3\u30AF"},
        {u"Times New Roman CYR", false, "Times New Roman CYR"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.utf8);
        ExRecordingHost host;
        HostWith(host, {{u"S", {}}},
            {{0x0031, LE().U16(200).U16(0).U16(0x7FFF).U16(400).U16(0).U8(0).U8(0).U8(128).U8(0).Raw(
                          ShortString(c.name, c.wide))}});
        ASSERT_EQ(host.Import(ExcelMain, "Book.xls"), noErr);
        EXPECT_EQ(host.lastFontName, c.utf8);
    }
}

TEST(ExcelImport, CellsBeyondTheSheetAreCutWithTheirCode)
{
    ExRecordingHost host;
    HostWith(host, {{u"Big", {Number(0, 0, 15, 1), Number(65534, 0, 15, 2), Number(3, 300, 15, 3),
        {0x00BD, LE().U16(4).U16(254).U16(15).U32(6).U16(15).U32(10).U16(15).U32(14).U16(256)}}}});
    EXPECT_EQ(host.Import(ExcelMain, "Book.xls"), kErrSheetTruncated);
    const HostSheet& sheet = host.sheets[0];
    ASSERT_EQ(sheet.cells.size(), 3u);
    EXPECT_EQ(sheet.cells[0].text, u"1");
    EXPECT_EQ(sheet.cells[2].column, 256);
}

// A 65,534-row sheet as another program writes it: formatted empty cells
// (BLANK, MULBLANK) and a ROW record past the last row and column. Every
// value is shown, so the import is not reported as cut.
TEST(ExcelImport, FormattedEmptyCellsPastTheEdgesAreNoCut)
{
    const Rec blankPastLastRow = Blank(65535, 0, 15);
    const Rec blanksPastLastRow = {0x00BE, LE().U16(65534).U16(0).U16(15).U16(15).U16(15).U16(2)};
    const Rec blanksPastLastColumn = {0x00BE, LE().U16(3).U16(254).U16(15).U16(15).U16(15).U16(256)};
    const Rec rowPastLastRow = Row(65535, 300, 0x0180);
    struct Case {
        const char* name;
        std::vector<Rec> beyond;
        SInt32 result;
    };
    const Case cases[] = {
        {"formatting alone", {rowPastLastRow, blanksPastLastColumn, blanksPastLastRow, blankPastLastRow}, noErr},
        {"and a value past the last row", {blanksPastLastRow, Number(65534, 1, 15, 7)}, kErrSheetTruncated},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Rec> records = {Number(0, 0, 15, 1), Number(65533, 0, 15, 2)};
        records.insert(records.end(), c.beyond.begin(), c.beyond.end());
        ExRecordingHost host;
        HostWith(host, {{u"Gnumeric", records}});
        EXPECT_EQ(host.Import(ExcelMain, "Book.xls"), c.result);
        ASSERT_EQ(host.sheets.size(), 1u);
        const HostSheet& sheet = host.sheets[0];
        ASSERT_GE(sheet.cells.size(), 2u);
        EXPECT_EQ(sheet.cells.front().text, u"1");
        for (const auto& cell : sheet.cells)
            EXPECT_LE(cell.row, 65534);
    }
}

TEST(ExcelImport, DamagedCellRecordsAreLeftOut)
{
    ExRecordingHost host;
    HostWith(host, {{u"Damaged", {
        {0x00BD, LE().U16(0).U16(1).U16(15)},                  // MULRK shorter than one value
        {0x00BD, LE().U16(0).U16(1).U16(15).U32(6).U16(15).U8(0)}, // MULRK with a broken value
        {0x00BE, LE().U16(0).U16(1).U16(15)},                   // MULBLANK with half a format
        {0x0203, LE().U16(0).U16(1).U16(15).U32(0)},           // NUMBER cut short
        {0x0204, LE().U16(0).U16(2).U16(15).U16(50).U8(1).Raw("ab")}, // LABEL longer than its record
        Number(1, 0, 15, 5),
    }}});
    ASSERT_EQ(host.Import(ExcelMain, "Book.xls"), noErr);
    const HostSheet& sheet = host.sheets[0];
    ASSERT_EQ(sheet.cells.size(), 2u);
    EXPECT_EQ(sheet.cells[0].text, u"\u6261"); // the one whole UTF-16 character the record holds
    EXPECT_EQ(sheet.cells[1].text, u"5");
}

TEST(ExcelImport, RefusalsAndFailuresGiveTheirCodes)
{
    ExRecordingHost host;
    HostWith(host, {{u"S", {Number(0, 0, 15, 1), Number(1, 0, 15, 2)}}});
    host.files["Encrypted.xls"] = CompoundFile({{"Workbook", Workbook({{u"S", {}}}, {{0x002F, LE().U16(0)}})}});
    Biff biff5;
    biff5.Bof(0x0005, 0x0500).Eof();
    host.files["Book5.xls"] = CompoundFile({{"Book", biff5.Get()}});
    host.files["Wrong.xls"] = CompoundFile({{"Workbook", biff5.Get()}});
    host.files["Book8.xls"] = CompoundFile({{"Book", Workbook({{u"S", {Number(0, 0, 15, 1)}}})}});
    host.files["Excel4.xls"] = {0x09, 0x04, 0x06, 0x00, 0x10, 0x00};
    host.files["Excel2.xls"] = {0x09, 0x00, 0x04, 0x00};
    host.files["NotOld.xls"] = {0x09, 0x02, 0x04, 0x00};
    host.files["One.xls"] = {0x09};
    host.files["Short.xls"] = {'a', ',', 'b'};
    host.files["Text.xls"] = {'a', ',', 'b', '\r', 'c', ',', 'd', '\r', 'e'};
    Bytes damaged = host.files["Book.xls"];
    PutLE32(damaged, 48, 0xFFFFFFFE);
    host.files["Damaged.xls"] = damaged;

    struct Case {
        const char* file;
        SInt32 check;
        SInt32 import;
    };
    const Case cases[] = {
        {"Book.xls", noErr, noErr},
        {"Encrypted.xls", noErr, kErrEncrypted},
        {"Book5.xls", kErrNotReadable, kErrNotReadable},
        {"Wrong.xls", kErrNotReadable, kErrNotReadable}, // BIFF5 whatever its stream's name: Excel 5's
        {"Book8.xls", noErr, noErr},                      // BIFF8 whatever its stream's name
        {"Excel4.xls", noErr, kErrTooOld},
        {"Excel2.xls", noErr, kErrTooOld},
        {"NotOld.xls", kErrNotReadable, -39},
        {"One.xls", -19, -19},
        {"Short.xls", kErrNotReadable, -39},
        {"Text.xls", kErrNotReadable, -15000},
        {"Damaged.xls", noErr, -14996}, // taken, so that the damage is reported
        {"Missing.xls", -43, -43},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(host.CheckFile(ExcelMain, c.file), c.check);
        EXPECT_EQ(host.Import(ExcelMain, c.file), c.import);
    }

    // A host failure stops the import with its code; so does a cancel from the keep-alive.
    host.cellError = -34;
    host.failCell = 2;
    EXPECT_EQ(host.Import(ExcelMain, "Book.xls"), -34);
    EXPECT_EQ(host.sheets[0].cells.size(), 1u);
    host.cellError = noErr;
    host.aliveError = userCanceledErr;
    EXPECT_EQ(host.Import(ExcelMain, "Book.xls"), userCanceledErr);
}
