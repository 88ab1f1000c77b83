// Workbooks made here, read by grix-convert through the built bundles: the values and
// texts its --dump shows, and its exports.
#include "plugins/common/tests/NumberFormatTexts.h"
#include "plugins/xmlss/tests/XMLSSTestSupport.h"
#include "testing/ConvertDump.h"
#include "testing/Corpus.h"
#include "testing/LibreOffice.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace {

// The displayed text of each cell of the book as grix-convert's dump shows it.
std::map<grixtest::DumpPlace, std::string> DumpedTexts(const std::string& book)
{
    const grixtest::ScratchDir scratch;
    const std::filesystem::path file = scratch.Path() / "book.xml";
    grixtest::WriteFile(file, book);
    return grixtest::DumpedTexts({GRIX_CONVERT}, file, scratch.Path());
}

} // namespace

// Excel writes the Default style with empty Borders, Font, Interior and NumberFormat
// elements; a style with a parent takes what the parent gives for them. 84 cells of a real
// report showed 53854.478 for 53,854.48: the Default's "<NumberFormat/>" had overridden the
// parent's format.
TEST(XMLSSDump, AStyleTakesItsParentsFormatOverTheDefaultsEmptyElement)
{
    const std::string book = R"(<?xml version="1.0"?>
<Workbook xmlns="urn:schemas-microsoft-com:office:spreadsheet" xmlns:ss="urn:schemas-microsoft-com:office:spreadsheet">
<Styles>
 <Style ss:ID="Default" ss:Name="Normal"><Alignment ss:Vertical="Bottom"/><Borders/><Font/><Interior/><NumberFormat/><Protection/></Style>
 <Style ss:ID="comma" ss:Name="Comma"><NumberFormat ss:Format="#,##0.00"/></Style>
 <Style ss:ID="date" ss:Name="Date"><NumberFormat ss:Format="Medium Date"/></Style>
 <Style ss:ID="child" ss:Parent="comma"><Alignment ss:Horizontal="Right"/><Borders><Border ss:Position="Top" ss:LineStyle="Continuous" ss:Weight="1"/></Borders></Style>
 <Style ss:ID="grandchild" ss:Parent="child"><Font ss:Bold="1"/></Style>
 <Style ss:ID="own" ss:Parent="comma"><NumberFormat ss:Format="0.0"/></Style>
 <Style ss:ID="dated" ss:Parent="date"><Interior ss:Color="#FFFF00" ss:Pattern="Solid"/></Style>
 <Style ss:ID="orphan"><Alignment ss:Horizontal="Right"/></Style>
</Styles>
<Worksheet ss:Name="Report"><Table>
 <Row>
  <Cell ss:StyleID="comma"><Data ss:Type="Number">53854.478</Data></Cell>
  <Cell ss:StyleID="child"><Data ss:Type="Number">53854.478</Data></Cell>
  <Cell ss:StyleID="grandchild"><Data ss:Type="Number">-1234.5</Data></Cell>
  <Cell ss:StyleID="own"><Data ss:Type="Number">53854.478</Data></Cell>
  <Cell ss:StyleID="dated"><Data ss:Type="Number">45351</Data></Cell>
  <Cell ss:StyleID="orphan"><Data ss:Type="Number">53854.478</Data></Cell>
 </Row>
</Table></Worksheet>
</Workbook>
)";
    std::map<grixtest::DumpPlace, std::string> shown = DumpedTexts(book);
    // The cells of row 1 by column.
    const std::pair<size_t, const char*> expected[] = {
        {1, "53,854.48"}, // the parent itself
        {2, "53,854.48"}, // its child, which sets only alignment and borders
        {3, "-1,234.50"}, // a grandchild
        {4, "53854.5"},   // a child's own format
        {5, "29-Feb-24"}, // a parent's built-in name (Medium Date), day 45351 from 1900
        {6, "53854.478"}, // without a parent: the Default's General
    };
    for (const auto& [column, text] : expected) {
        SCOPED_TRACE("column " + std::to_string(column));
        EXPECT_EQ(shown[grixtest::DumpPlace(1, column)], text);
    }
}

namespace {

// What grix-convert exports of the book in the format ("Text", "XML Spreadsheet"), read back.
std::string Exported(const grixtest::ScratchDir& scratch, const std::filesystem::path& book, const char* format,
    const std::string& name)
{
    const std::filesystem::path out = scratch.Path() / name;
    const grixtest::ProgramResult run
        = grixtest::RunProgram({GRIX_CONVERT, "--export", format, "-o", out.string(), book.string()}, scratch.Path());
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    return grixtest::ReadFile(out);
}

} // namespace

// A cell naming a style of its own takes the number format of that style (and of its parents and
// the Default style), never its column's: 21 cells of a real workbook showed 28 as 2800.0% and 13
// as $ 13 (Excel's CSV of it shows 28 and 13). A cell without a style of its own still shows its
// column's.
TEST(XMLSSDump, ACellsOwnStyleGivesItsNumberFormatNotItsColumns)
{
    const std::string book = R"(<?xml version="1.0"?>
<Workbook xmlns="urn:schemas-microsoft-com:office:spreadsheet" xmlns:ss="urn:schemas-microsoft-com:office:spreadsheet">
<Styles>
 <Style ss:ID="Default" ss:Name="Normal"><Alignment ss:Vertical="Bottom"/><Borders/><Font/><Interior/><NumberFormat/><Protection/></Style>
 <Style ss:ID="percent"><NumberFormat ss:Format="0.0%"/></Style>
 <Style ss:ID="currency"><NumberFormat ss:Format="&quot;$&quot;\ #,##0"/></Style>
 <Style ss:ID="s157"><Font ss:Bold="1"/><NumberFormat/></Style>
 <Style ss:ID="bold"><Font ss:Bold="1"/></Style>
</Styles>
<Worksheet ss:Name="Heads"><Table>
 <Column ss:StyleID="percent"/><Column ss:StyleID="currency"/>
 <Row><Cell ss:StyleID="s157"><Data ss:Type="Number">28</Data></Cell><Cell ss:StyleID="s157"><Data ss:Type="Number">13</Data></Cell></Row>
 <Row><Cell ss:StyleID="bold"><Data ss:Type="Number">5</Data></Cell><Cell ss:StyleID="bold"><Data ss:Type="Number">19</Data></Cell></Row>
 <Row><Cell><Data ss:Type="Number">0.25</Data></Cell><Cell><Data ss:Type="Number">1234</Data></Cell></Row>
</Table></Worksheet>
</Workbook>
)";
    const std::vector<std::vector<std::string>> shown = {{"28", "13"}, {"5", "19"}, {"25.0%", "$ 1,234"}};
    std::map<grixtest::DumpPlace, std::string> dumped = DumpedTexts(book);
    std::string lines;
    for (size_t row = 1; row <= shown.size(); ++row) {
        for (size_t column = 1; column <= 2; ++column)
            EXPECT_EQ(dumped[grixtest::DumpPlace(row, column)], shown[row - 1][column - 1]) << row << "," << column;
        lines += shown[row - 1][0] + "\t" + shown[row - 1][1] + "\n";
    }
    const grixtest::ScratchDir scratch;
    const std::filesystem::path file = scratch.Path() / "book.xml";
    grixtest::WriteFile(file, book);
    EXPECT_EQ(Exported(scratch, file, "Text", "book.txt"), lines);

    // LibreOffice's reader of the format shows the same for the cells with a style of their own
    // (its newer one shows 2800.0% as Grix did). Skipped without it.
    if (!grixtest::HasLibreOffice())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed";
    const std::vector<std::vector<std::string>> rows
        = grixtest::LibreOfficeRows(file, scratch.Path(), "MS Excel 2003 XML");
    ASSERT_GE(rows.size(), 2u);
    for (size_t row = 0; row < 2; ++row)
        EXPECT_EQ(std::vector<std::string>(rows[row].begin(), rows[row].begin() + 2), shown[row]) << row + 1;
}

// A text shows through its format's text section and keeps its own text as its value. The XML
// spreadsheet export writes that under the format, so the file shows the text again as it was,
// to Grix and to LibreOffice: "foo" under "…;@\ " is kept as "foo" and shows "foo ", never "foo  "
// (4 cells of a real workbook came back so).
TEST(XMLSSDump, ATextIsExportedAsItsOwnUnderItsFormat)
{
    const std::string book = R"(<?xml version="1.0"?>
<Workbook xmlns="urn:schemas-microsoft-com:office:spreadsheet" xmlns:ss="urn:schemas-microsoft-com:office:spreadsheet">
<Styles>
 <Style ss:ID="space"><NumberFormat ss:Format="#,##0;-#,##0;0;@\ "/></Style>
 <Style ss:ID="id"><NumberFormat ss:Format="&quot;ID-&quot;@"/></Style>
 <Style ss:ID="text"><NumberFormat ss:Format="@"/></Style>
</Styles>
<Worksheet ss:Name="Texts"><Table>
 <Row><Cell ss:StyleID="space"><Data ss:Type="String">foo</Data></Cell></Row>
 <Row><Cell ss:StyleID="id"><Data ss:Type="String">abc</Data></Cell></Row>
 <Row><Cell ss:StyleID="text"><Data ss:Type="String">plain</Data></Cell></Row>
</Table></Worksheet>
</Workbook>
)";
    struct Expected {
        const char* value;
        const char* text;
    } const expected[] = {{"foo", "foo "}, {"abc", "ID-abc"}, {"plain", "plain"}};
    const grixtest::ScratchDir scratch;
    const std::filesystem::path file = scratch.Path() / "book.xml";
    grixtest::WriteFile(file, book);
    const std::string written = Exported(scratch, file, "XML Spreadsheet", "again.xml");
    EXPECT_NE(written.find("<Data ss:Type=\"String\">foo</Data>"), std::string::npos) << written;
    EXPECT_NE(written.find("<Data ss:Type=\"String\">abc</Data>"), std::string::npos) << written;
    const std::filesystem::path again = scratch.Path() / "again.xml";
    for (const std::filesystem::path& read : {file, again}) {
        SCOPED_TRACE(read.filename().string());
        std::map<grixtest::DumpPlace, grixtest::DumpedCell> cells = grixtest::DumpedCells({GRIX_CONVERT}, read, scratch.Path());
        for (size_t row = 1; row <= std::size(expected); ++row) {
            EXPECT_EQ(cells[grixtest::DumpPlace(row, 1)].value, expected[row - 1].value) << row;
            EXPECT_EQ(cells[grixtest::DumpPlace(row, 1)].text, expected[row - 1].text) << row;
        }
    }

    // LibreOffice reads the file Grix wrote to the same texts, with either of its readers.
    if (!grixtest::HasLibreOffice())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed";
    for (const char* filter : {"", "MS Excel 2003 XML"}) {
        SCOPED_TRACE(*filter ? filter : "the reader LibreOffice chooses");
        const std::vector<std::vector<std::string>> rows = grixtest::LibreOfficeRows(again, scratch.Path(), filter);
        ASSERT_EQ(rows.size(), std::size(expected));
        for (size_t row = 0; row < rows.size(); ++row)
            EXPECT_EQ(rows[row].at(0), expected[row].text) << row + 1;
    }
}

// Numbers hundreds of digits wide show every digit in an XML spreadsheet too, the largest double's
// under a fraction as well (the rows of the engine's table from 1e20 on, worked out apart from
// Grix), and the Text export writes them so.
TEST(XMLSSDump, WideNumbersShowEveryDigit)
{
    const auto escaped = [](const std::string& text) {
        std::string out;
        for (const char c : text)
            out += c == '&' ? "&amp;" : c == '"' ? "&quot;" : c == '<' ? "&lt;" : std::string(1, c);
        return out;
    };
    std::string styles;
    std::string table;
    std::vector<std::string> shown;
    for (const numberformattexts::FormatCase& c : numberformattexts::kFormatCases) {
        if (!(std::fabs(c.value) >= 1e20))
            continue;
        const std::string style = "s" + std::to_string(shown.size());
        char value[32];
        const char* end = std::to_chars(value, value + sizeof value, c.value).ptr;
        styles += "<Style ss:ID=\"" + style + "\"><NumberFormat ss:Format=\"" + escaped(c.code) + "\"/></Style>";
        table += "<Row><Cell ss:StyleID=\"" + style + "\"><Data ss:Type=\"Number\">" + std::string(value, size_t(end - value))
            + "</Data></Cell></Row>";
        shown.push_back(c.shown1900);
    }
    ASSERT_FALSE(shown.empty());
    const std::string book = xmlsstest::Book(styles, xmlsstest::Sheet(table));
    std::map<grixtest::DumpPlace, std::string> dumped = DumpedTexts(book);
    std::string lines;
    for (size_t row = 1; row <= shown.size(); ++row) {
        EXPECT_EQ(dumped[grixtest::DumpPlace(row, 1)], shown[row - 1]) << "row " << row;
        lines += shown[row - 1] + "\n";
    }
    const grixtest::ScratchDir scratch;
    const std::filesystem::path file = scratch.Path() / "book.xml";
    grixtest::WriteFile(file, book);
    EXPECT_EQ(Exported(scratch, file, "Text", "book.txt"), lines);
}
