// A General number in any column is stored as the General text of its value, every one of its 15
// significant digits: the dump, the Text and RTF exports and Copy hold the same text whatever the
// column's width, and only the drawn cell is shortened to fit. Values of magnitudes 1e-12 to 1e16,
// both signs, whole and fractional, in columns 1 to 20 characters wide, and 1 to 17 significant
// digits from 1E-20 to 1E+20 in wide columns beside them, with their texts worked out with exact
// decimal arithmetic (tools/gen-general-texts.py), in an Excel 97, an Excel 5, an Open XML and an
// XML spreadsheet workbook made here, and in the AppleWorks 6 document Grix writes of one.
#include "app/tests/AppTestSupport.h"

#include "app/SVWindow.h"
#include "app/tests/SheetInPane.h"
#include "foundation/tests/GeneralTexts.h"
#include "model/SVSheet.h"
#include "plugins/excel/tests/support/ExTestFiles.h"
#include "testing/ConvertDump.h"
#include "testing/LibreOffice.h"
#include "testing/ProgramRun.h"
#include "testing/XlsxTestSupport.h"
#include "toolbox/display/Display.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <map>
#include <regex>
#include <sstream>

using namespace apptest;

namespace {

using generaltexts::kGeneralCases;
using generaltexts::kStoredCases;

constexpr UInt16 kWidths = 20;
// Column 2w holds the numbers of width w characters; the odd columns between are empty, so that
// a drawn number that left its cell shows there.
constexpr UInt16 kGapWidth = 2;
constexpr size_t kRows = std::size(kGeneralCases);
// After one more empty column, the values of the table of texts in no column, down each column.
constexpr UInt16 kStoredWidth = 24;

UInt16 NumberColumn(UInt16 width) // 0-based
{
    return UInt16(2 * width - 1);
}

constexpr UInt16 kFirstStoredColumn = UInt16(2 * kWidths + 1);
constexpr UInt16 kLastColumn = UInt16(kFirstStoredColumn + (std::size(kStoredCases) - 1) / kRows);

// The width in characters of a 0-based column.
UInt16 ColumnCharacters(UInt16 column)
{
    if (column >= kFirstStoredColumn)
        return kStoredWidth;
    return column % 2 ? UInt16((column + 1) / 2) : kGapWidth;
}

struct PlacedValue {
    UInt16 column; // 0-based
    double value;
    const char* stored;
};

// The values of a 0-based row, in column order.
std::vector<PlacedValue> RowValues(size_t row)
{
    std::vector<PlacedValue> values;
    for (UInt16 width = 1; width <= kWidths; ++width)
        values.push_back({NumberColumn(width), kGeneralCases[row].value, kGeneralCases[row].stored});
    for (size_t i = row; i < std::size(kStoredCases); i += kRows)
        values.push_back({UInt16(kFirstStoredColumn + i / kRows), kStoredCases[i].value, kStoredCases[i].stored});
    return values;
}

// A table of texts: row by row, the fields of each line split at tabs.
typedef std::vector<std::vector<std::string>> Table;

Table SplitLines(const std::string& text, char lineEnd)
{
    Table table;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line, lineEnd);) {
        std::vector<std::string> fields;
        std::istringstream cells(line);
        for (std::string field; std::getline(cells, field, '\t');)
            fields.push_back(field);
        table.push_back(fields);
    }
    return table;
}

// "A1" names of 0-based rows and columns.
std::string CellName(size_t row, UInt16 column)
{
    std::string letters;
    for (UInt32 n = UInt32(column) + 1; n > 0; n = (n - 1) / 26)
        letters.insert(letters.begin(), char('A' + (n - 1) % 26));
    return letters + std::to_string(row + 1);
}

// The rows of an RTF export: its runs' texts in order, "\\par" ending a row, tabs (written either
// way) between the cells.
Table RtfRows(const std::string& rtf)
{
    static const std::regex kRun(R"(\{\\plain[^ ]* ([^}]*)\})");
    std::string text;
    for (std::sregex_iterator run(rtf.begin(), rtf.end(), kRun), end; run != end; ++run)
        text += (*run)[1].str();
    std::erase(text, '\n');
    std::erase(text, '\r');
    text = std::regex_replace(text, std::regex(R"(\\par ?)"), "\n");
    return SplitLines(std::regex_replace(text, std::regex(R"(\\u9\\'09|\\tab ?)"), "\t"), '\n');
}

std::string ShortestText(double value)
{
    char digits[32];
    return std::string(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

extest::Bytes ExcelWorkbook(bool excel5)
{
    using namespace extest;
    std::vector<std::pair<UInt16, Bytes>> records;
    for (UInt16 column = 0; column <= kLastColumn; ++column)
        records.push_back(
            {0x007D, LE().U16(column).U16(column).U16(ColumnCharacters(column) * 256u).U16(15).U16(0).U16(0)});
    for (UInt16 row = 0; row < kRows; ++row) {
        for (const PlacedValue& cell : RowValues(row))
            records.push_back({0x0203, LE().U16(row).U16(cell.column).U16(15).F64(cell.value)});
    }
    if (excel5)
        return CompoundFile({{"Book", Workbook5({{"General", records}}, 1252)}});
    return CompoundFile({{"Workbook", Workbook({{u"General", records}})}});
}

std::string OpenXMLWorkbook()
{
    std::string sheet = "<cols>";
    for (UInt16 column = 0; column <= kLastColumn; ++column) {
        const std::string number = std::to_string(column + 1);
        sheet += "<col min=\"" + number + "\" max=\"" + number + "\" width=\""
            + std::to_string(ColumnCharacters(column)) + "\" customWidth=\"1\"/>";
    }
    sheet += "</cols><sheetData>";
    for (size_t row = 0; row < kRows; ++row) {
        sheet += "<row r=\"" + std::to_string(row + 1) + "\">";
        for (const PlacedValue& cell : RowValues(row))
            sheet += "<c r=\"" + CellName(row, cell.column) + "\"><v>" + ShortestText(cell.value) + "</v></c>";
        sheet += "</row>";
    }
    return xlsxtest::WorkbookBuilder().AddSheet("General", sheet + "</sheetData>").Build();
}

std::string XMLSpreadsheet()
{
    std::string book = "<?xml version=\"1.0\"?>\n<Workbook xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\""
                       " xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\">"
                       "<Worksheet ss:Name=\"General\"><Table>";
    // Widths in points: seven pixels a character and five more.
    for (UInt16 column = 0; column <= kLastColumn; ++column)
        book += "<Column ss:Width=\"" + std::to_string((ColumnCharacters(column) * 7 + 5) * 3 / 4.0) + "\"/>";
    for (size_t row = 0; row < kRows; ++row) {
        book += "<Row>";
        for (const PlacedValue& cell : RowValues(row))
            book += "<Cell ss:Index=\"" + std::to_string(cell.column + 1) + "\"><Data ss:Type=\"Number\">"
                + ShortestText(cell.value) + "</Data></Cell>";
        book += "</Row>";
    }
    return book + "</Table></Worksheet></Workbook>\n";
}

// The text is the value rounded once to the digits it shows, at most 15 of them.
void ExpectRoundedOnce(const std::string& text, double value)
{
    double parsed = 0;
    ASSERT_EQ(std::from_chars(text.data(), text.data() + text.size(), parsed).ec, std::errc()) << text;
    const size_t exponentAt = std::min(text.find('E'), text.size());
    const size_t point = std::min(text.find('.'), exponentAt);
    const int decimals = point < exponentAt ? int(exponentAt - point - 1) : 0;
    const int exponent = exponentAt < text.size() ? std::stoi(text.substr(exponentAt + 1)) : 0;
    size_t significant = 0;
    bool leading = true;
    for (size_t i = 0; i < exponentAt; ++i) {
        leading = leading && (text[i] < '1' || text[i] > '9');
        significant += !leading && text[i] >= '0' && text[i] <= '9';
    }
    EXPECT_LE(significant, 15u) << text;
    // Half a step of the last digit shown from the value's 15-digit decimal, which lies within half
    // a step of the fifteenth digit of the double.
    const double halfStep = 0.5 * std::pow(10.0, exponent - decimals);
    EXPECT_LE(std::fabs(parsed - value), halfStep + 5e-15 * std::fabs(value)) << text << " for " << value;
}

class GeneralNumberTextTest : public AppFixture {
protected:
    // Delimited text as grix-convert writes it: tab and return, no question.
    void SetUp() override
    {
        AppFixture::SetUp();
        CPreferences& prefs = mApp->GetPrefs();
        SVDelimData data = *prefs.GetExportDelimData();
        data.askEachTime = 0;
        prefs.SetExportDelimData(data);
    }

    // Each row's texts in the number columns are its values' stored General texts.
    void ExpectStoredTexts(const Table& table, const std::string& what)
    {
        ASSERT_GE(table.size(), kRows) << what;
        for (size_t row = 0; row < kRows; ++row) {
            const std::vector<std::string>& fields = table[row];
            for (const PlacedValue& cell : RowValues(row)) {
                const std::string text = cell.column < fields.size() ? fields[cell.column] : "";
                EXPECT_EQ(text, cell.stored) << what << ": " << cell.value << " in " << ColumnCharacters(cell.column)
                                             << " characters";
            }
        }
    }

    static std::string Converter() { return (fs::path(GRIX_APP_DIR) / "bench" / "grix-convert").string(); }

    // The dump's TEXT column laid out by row and column.
    Table Dumped(const fs::path& inBook)
    {
        Table table(kRows);
        for (const auto& [place, text] : grixtest::DumpedTexts({Converter()}, inBook, mScratch.Path())) {
            const auto [row, column] = place;
            if (row < 1 || row > table.size() || column < 1)
                continue;
            std::vector<std::string>& cells = table[row - 1];
            if (cells.size() < column)
                cells.resize(column);
            cells[column - 1] = text;
        }
        return table;
    }

    std::string Exported(const fs::path& inBook, const char* inFormat, const std::string& inName)
    {
        const fs::path out = Path(inName);
        const grixtest::ProgramResult run = grixtest::RunProgram(
            {Converter(), "--export", inFormat, "--output", out.string(), inBook.string()}, mScratch.Path());
        EXPECT_EQ(run.status, 0) << run.err;
        return ReadFile(out);
    }
};

} // namespace

TEST_F(GeneralNumberTextTest, IsTheSameInEveryColumnWidthWhereverItGoes)
{
    const extest::Bytes excel97 = ExcelWorkbook(false);
    const extest::Bytes excel5 = ExcelWorkbook(true);
    WriteFile(Path("Excel97.xls"), std::string(excel97.begin(), excel97.end()));
    WriteFile(Path("Excel5.xls"), std::string(excel5.begin(), excel5.end()));
    WriteFile(Path("OpenXML.xlsx"), OpenXMLWorkbook());
    WriteFile(Path("XMLSpreadsheet.xml"), XMLSpreadsheet());
    // The AppleWorks reader's texts, of the numbers Grix writes to AppleWorks.
    Exported(Path("Excel97.xls"), "AppleWorks6", "AppleWorks6.cwk");
    for (const char* name : {"Excel97.xls", "Excel5.xls", "OpenXML.xlsx", "XMLSpreadsheet.xml", "AppleWorks6.cwk"}) {
        SCOPED_TRACE(name);
        const fs::path file = Path(name);
        ExpectStoredTexts(Dumped(file), "--dump");
        ExpectStoredTexts(SplitLines(Exported(file, "Text", std::string(name) + ".txt"), '\n'), "Text export");
        ExpectStoredTexts(RtfRows(Exported(file, "RTF", std::string(name) + ".rtf")), "RTF export");

        SVDocument* document = Open(file);
        ASSERT_NE(document, nullptr);
        document->GetSVWindow()->ProcessCommand(cmd_CopySheet, nullptr);
        std::string copied;
        ASSERT_TRUE(grix::display::TheBackend().GetClipboardText(copied));
        ExpectStoredTexts(SplitLines(copied, '\n'), "Copy");
        for (const generaltexts::GeneralCase& c : kGeneralCases)
            ExpectRoundedOnce(c.stored, c.value);

        // Drawn, every number fits its cell: nothing reaches the empty columns beside it.
        SVSheet& sheet = *document->GetSheet(1);
        double zoom = 1.0; // the placements take it by reference
        SInt32 left = 0, right = 0, top = 0, bottom = 0;
        sheet.GetColumnList().CalculateColumnPlacement(UInt16(NumberColumn(kWidths) + 2), zoom, left, right);
        sheet.GetRowList().CalculateRowPlacement(UInt16(std::size(kGeneralCases)), zoom, top, bottom);
        sheet.SetSelection(SVCellArea{{0, 0}, {0, 0}}, false);
        SheetInPane shown(sheet, SInt16(right + 10), SInt16(bottom + 10));
        shown.Draw();
        for (UInt16 row = 1; row <= std::size(kGeneralCases); ++row) {
            SInt32 rowTop = 0, rowBottom = 0;
            sheet.GetRowList().CalculateRowPlacement(row, zoom, rowTop, rowBottom);
            for (UInt16 width = 1; width <= kWidths; ++width) {
                SInt32 gapLeft = 0, gapRight = 0, cellLeft = 0, cellRight = 0;
                sheet.GetColumnList().CalculateColumnPlacement(UInt16(NumberColumn(width)), zoom, gapLeft, gapRight);
                sheet.GetColumnList().CalculateColumnPlacement(UInt16(NumberColumn(width) + 1), zoom, cellLeft,
                    cellRight);
                size_t spilled = 0, ink = 0;
                for (SInt32 v = rowTop; v < rowBottom - 1; ++v) {
                    const auto dark = [&](SInt32 h) { return (qdtest::PixelAt(shown.world, SInt16(h), SInt16(v)) & 0xFF) < 0x80; };
                    for (SInt32 h = gapLeft; h < gapRight - 1; ++h)
                        spilled += dark(h);
                    for (SInt32 h = cellLeft; h < cellRight - 1; ++h)
                        ink += dark(h);
                }
                EXPECT_EQ(spilled, 0u) << kGeneralCases[row - 1].value << " drawn in " << width << " characters";
                EXPECT_GT(ink, 0u) << kGeneralCases[row - 1].value << " drawn in " << width << " characters";
            }
        }
    }
}

// LibreOffice reads the Text export as the values themselves: each number the double nearest its
// 15-digit decimal. Its own workbook keeps that double whole. Skipped without LibreOffice.
TEST_F(GeneralNumberTextTest, LibreOfficeReadsTheTextExportAsTheValues)
{
    if (!grixtest::HasLibreOffice())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed";
    WriteFile(Path("General.xlsx"), OpenXMLWorkbook());
    Exported(Path("General.xlsx"), "Text", "General.txt");
    const fs::path read = Path("read");
    const grixtest::ProgramResult run = grixtest::LibreOfficeConvert({Path("General.txt")}, "xlsx", read,
        mScratch.Path(), "Text - txt - csv (StarCalc):9,34,76");
    ASSERT_EQ(run.status, 0) << run.out << run.err;

    // The VALUE column of the dump of LibreOffice's workbook, by row and column.
    const fs::path dump = Path("read.dump");
    const grixtest::ProgramResult dumped =
        grixtest::RunProgram({Converter(), "--dump", dump.string(), (read / "General.xlsx").string()}, mScratch.Path());
    ASSERT_EQ(dumped.status, 0) << dumped.err;
    std::map<std::pair<size_t, size_t>, std::string> values;
    std::istringstream lines(ReadFile(dump));
    for (std::string line; std::getline(lines, line);) {
        const std::vector<std::vector<std::string>> fields = SplitLines(line, '\n');
        if (!line.starts_with("#") && fields.size() == 1 && fields[0].size() >= 5)
            values[{std::stoul(fields[0][1]), std::stoul(fields[0][2])}] = fields[0][4];
    }
    for (size_t row = 0; row < kRows; ++row) {
        for (const PlacedValue& cell : RowValues(row)) {
            double expected = 0;
            std::from_chars(cell.stored, cell.stored + std::strlen(cell.stored), expected);
            const std::string& text = values[{row + 1, size_t(cell.column) + 1}];
            double read = 0;
            EXPECT_EQ(std::from_chars(text.data(), text.data() + text.size(), read).ec, std::errc()) << text;
            EXPECT_EQ(read, expected) << cell.value << " written as " << cell.stored;
        }
    }
}

// Text padded to the columns (space mode) never cuts a number, which would read as another one
// (1.23456789E-12 as 1.2): a stored text wider than its column is written as the cell pane draws
// it, General in the column's characters, or '#' across the column where none fits; in the Text
// and the RTF export alike.
TEST_F(GeneralNumberTextTest, APaddedNumberIsNeverCut)
{
    // Excel 97 column records give the widths in whole characters, the reader one more for the
    // cell's margins.
    const extest::Bytes excel97 = ExcelWorkbook(false);
    WriteFile(Path("Excel97.xls"), std::string(excel97.begin(), excel97.end()));
    for (const char* format : {"Text", "RTF"}) {
        SCOPED_TRACE(format);
        const fs::path out = Path(std::string("Padded.") + format);
        const grixtest::ProgramResult run = grixtest::RunProgram({Converter(), "--export", format,
            "--export-delimiter", "space", "--output", out.string(), Path("Excel97.xls").string()}, mScratch.Path());
        ASSERT_EQ(run.status, 0) << run.err;
        const Table lines = std::string(format) == "RTF" ? RtfRows(ReadFile(out)) : SplitLines(ReadFile(out), '\n');
        ASSERT_GE(lines.size(), kRows);
        for (size_t row = 0; row < kRows; ++row) {
            // No tabs: each line is one field.
            const std::string line = lines[row].empty() ? "" : lines[row][0];
            size_t at = 0;
            for (UInt16 column = 0; column <= NumberColumn(kWidths); ++column) {
                const size_t width = ColumnCharacters(column) + 1u;
                const std::string field = line.substr(std::min(at, line.size()), width);
                at += width;
                if (column % 2 == 0 || width > kWidths)
                    continue;
                const generaltexts::GeneralCase& c = kGeneralCases[row];
                std::string expected = c.stored;
                if (expected.size() > width)
                    expected = std::string(c.texts[width - 1]) == "#" ? std::string(width, '#') : c.texts[width - 1];
                EXPECT_EQ(field, std::string(width - expected.size(), ' ') + expected)
                    << c.value << " in " << width << " characters";
            }
        }
    }
}
