// Workbooks made here, read by grix-convert through the built importer bundle:
// the texts its --dump shows.
#include "testing/Corpus.h"
#include "testing/ProgramRun.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

namespace {

// "row column" to the text shown, for the first sheet of the dump.
std::map<std::string, std::string> DumpedTexts(const std::string& book)
{
    const grixtest::ScratchDir scratch;
    const std::filesystem::path file = scratch.Path() / "book.xml";
    const std::filesystem::path dump = scratch.Path() / "book.tsv";
    grixtest::WriteFile(file, book);
    const grixtest::ProgramResult run
        = grixtest::RunProgram({GRIX_CONVERT, "--dump", dump.string(), file.string()}, scratch.Path());
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    std::map<std::string, std::string> shown;
    std::istringstream lines(grixtest::ReadFile(dump));
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        std::string sheet, row, column;
        if (!line.starts_with("#") && fields >> sheet >> row >> column)
            shown[row + " " + column] = line.substr(line.rfind('\t') + 1);
    }
    return shown;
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
    std::map<std::string, std::string> shown = DumpedTexts(book);
    const std::pair<const char*, const char*> expected[] = {
        {"1 1", "53,854.48"},  // the parent itself
        {"1 2", "53,854.48"},  // its child, which sets only alignment and borders
        {"1 3", "-1,234.50"},  // a grandchild
        {"1 4", "53854.5"},    // a child's own format
        {"1 5", "29-Feb-24"},  // a parent's built-in name (Medium Date), day 45351 from 1900
        {"1 6", "53854.478"},  // without a parent: the Default's General
    };
    for (const auto& [place, text] : expected) {
        SCOPED_TRACE(place);
        EXPECT_EQ(shown[place], text);
    }
}
