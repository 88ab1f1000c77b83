// A General number in any column is stored as the General text of its value: the dump, the Text
// and RTF exports and Copy hold the same text whatever the column's width, and only the drawn
// cell is shortened to fit. Values of magnitudes 1e-12 to 1e16, both signs, whole and fractional,
// with their texts worked out with exact decimal arithmetic (tools/gen-general-texts.py), in
// columns 1 to 20 characters wide of an Excel 97 and an Excel 5 workbook and an Open XML one made
// here.
#include "app/tests/AppTestSupport.h"

#include "app/SVWindow.h"
#include "app/tests/SheetInPane.h"
#include "foundation/tests/GeneralTexts.h"
#include "model/SVSheet.h"
#include "plugins/excel/tests/support/ExTestFiles.h"
#include "testing/ConvertDump.h"
#include "testing/ProgramRun.h"
#include "testing/XlsxTestSupport.h"
#include "toolbox/display/Display.h"

#include <charconv>
#include <cmath>
#include <regex>
#include <sstream>

using namespace apptest;

namespace {

using generaltexts::kGeneralCases;

constexpr UInt16 kWidths = 20;
// Column 2w holds the numbers of width w characters; the odd columns between are empty, so that
// a drawn number that left its cell shows there.
constexpr UInt16 kGapWidth = 2;

UInt16 NumberColumn(UInt16 width) // 0-based
{
    return UInt16(2 * width - 1);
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
    for (UInt16 column = 0; column <= NumberColumn(kWidths); ++column) {
        const UInt16 characters = column % 2 ? UInt16((column + 1) / 2) : kGapWidth;
        records.push_back({0x007D, LE().U16(column).U16(column).U16(characters * 256u).U16(15).U16(0).U16(0)});
    }
    for (UInt16 row = 0; row < std::size(kGeneralCases); ++row) {
        for (UInt16 width = 1; width <= kWidths; ++width)
            records.push_back({0x0203, LE().U16(row).U16(NumberColumn(width)).U16(15).F64(kGeneralCases[row].value)});
    }
    if (excel5)
        return CompoundFile({{"Book", Workbook5({{"General", records}}, 1252)}});
    return CompoundFile({{"Workbook", Workbook({{u"General", records}})}});
}

std::string OpenXMLWorkbook()
{
    std::string sheet = "<cols>";
    for (UInt16 column = 1; column <= NumberColumn(kWidths) + 1; ++column) {
        const UInt16 characters = column % 2 ? kGapWidth : UInt16(column / 2);
        sheet += "<col min=\"" + std::to_string(column) + "\" max=\"" + std::to_string(column) + "\" width=\""
            + std::to_string(characters) + "\" customWidth=\"1\"/>";
    }
    sheet += "</cols><sheetData>";
    for (size_t row = 0; row < std::size(kGeneralCases); ++row) {
        sheet += "<row r=\"" + std::to_string(row + 1) + "\">";
        for (UInt16 width = 1; width <= kWidths; ++width)
            sheet += "<c r=\"" + CellName(row, NumberColumn(width)) + "\"><v>"
                + ShortestText(kGeneralCases[row].value) + "</v></c>";
        sheet += "</row>";
    }
    return xlsxtest::WorkbookBuilder().AddSheet("General", sheet + "</sheetData>").Build();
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

    // Each row's texts in the number columns are its value's stored General text.
    void ExpectStoredTexts(const Table& table, const std::string& what)
    {
        ASSERT_GE(table.size(), std::size(kGeneralCases)) << what;
        for (size_t row = 0; row < std::size(kGeneralCases); ++row) {
            for (UInt16 width = 1; width <= kWidths; ++width) {
                const std::vector<std::string>& fields = table[row];
                const std::string text = NumberColumn(width) < fields.size() ? fields[NumberColumn(width)] : "";
                EXPECT_EQ(text, kGeneralCases[row].stored)
                    << what << ": " << kGeneralCases[row].value << " in " << width << " characters";
            }
        }
    }

    static std::string Converter() { return (fs::path(GRIX_APP_DIR) / "bench" / "grix-convert").string(); }

    // The dump's TEXT column laid out by row and column.
    Table Dumped(const fs::path& inBook)
    {
        Table table(std::size(kGeneralCases));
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
    struct Book {
        const char* name;
        std::string bytes;
    };
    const extest::Bytes excel97 = ExcelWorkbook(false);
    const extest::Bytes excel5 = ExcelWorkbook(true);
    const Book books[] = {
        {"Excel97.xls", std::string(excel97.begin(), excel97.end())},
        {"Excel5.xls", std::string(excel5.begin(), excel5.end())},
        {"OpenXML.xlsx", OpenXMLWorkbook()},
    };
    for (const Book& book : books) {
        SCOPED_TRACE(book.name);
        const fs::path file = Path(book.name);
        WriteFile(file, book.bytes);
        ExpectStoredTexts(Dumped(file), "--dump");
        ExpectStoredTexts(SplitLines(Exported(file, "Text", std::string(book.name) + ".txt"), '\n'), "Text export");
        ExpectStoredTexts(RtfRows(Exported(file, "RTF", std::string(book.name) + ".rtf")), "RTF export");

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
