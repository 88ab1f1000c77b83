// Workbooks made here, read by grix-convert through the built importer bundle:
// the texts its --dump shows.
#include "testing/ConvertDump.h"
#include "testing/Corpus.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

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
