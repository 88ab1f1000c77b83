// Table styles of the style sheet (the workbook's and predefined ones) and
// the tables of a worksheet, which change no cell that reaches the host.
#include "plugins/xlsx/package/CRelationshipsTable.h"
#include "plugins/xlsx/package/CUnzipper.h"
#include "plugins/xlsx/styles/CTableStyles.h"
#include "plugins/xlsx/tests/XlsxHost.h"
#include "testing/XlsxTestSupport.h"
#include "plugins/xlsx/workbook/CTablesArray.h"
#include "plugins/xlsx/xml/XmlDocument.h"
#include "plugins/xlsx/xml/XmlNodes.h"
#include "testing/Corpus.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

using namespace xlsxtest;

namespace {

// The caller keeps the document, because the nodes reached through Root() live only as long as it
// does. Handing back the same reference lets a test parse and take the root in one expression. The
// check is an EXPECT because ASSERT needs a function that returns void.
XmlDocument& Parsed(XmlDocument& document, const std::string& xml)
{
    EXPECT_EQ(document.Parse(reinterpret_cast<const UInt8*>(xml.data()), xml.size()), noErr);
    return document;
}

// The three formats have different contents (bold, italic, a fill), so a wrong index can be
// noticed. Of the five elements, the one with an unknown type and the one whose dxfId is past the
// list are there to be dropped.
const std::string kStyles = std::string("<styleSheet xmlns=\"") + kMainNs + "\">"
    "<dxfs count=\"3\"><dxf><font><b/></font></dxf><dxf><font><i/></font></dxf><dxf><fill/></dxf></dxfs>"
    "<tableStyles count=\"1\"><tableStyle name=\"Ledger\" pivot=\"0\">"
    "<tableStyleElement type=\"wholeTable\" dxfId=\"2\"/>"
    "<tableStyleElement type=\"headerRow\" dxfId=\"0\"/>"
    "<tableStyleElement type=\"middleOfNowhere\" dxfId=\"1\"/>" // no such type
    "<tableStyleElement type=\"firstRowStripe\" dxfId=\"9\"/>"  // no such format
    "<tableStyleElement type=\"pageFieldValues\" dxfId=\"1\"/>"
    "</tableStyle></tableStyles></styleSheet>";

} // namespace

TEST(TableStyles, ElementsPointIntoTheDifferentialFormats)
{
    XmlDocument document;
    const xmlNode* root = Parsed(document, kStyles).Root();
    CTableStyles styles;
    // The first argument is the folder of the predefined styles; null means there are none, and
    // only the workbook's own are read.
    styles.Build(nullptr, root);
    ASSERT_EQ(styles.GetCount(), 1u);
    const CTableStyle* style = styles.GetTableStyle("LEDGER"); // names compare without case
    ASSERT_NE(style, nullptr);
    EXPECT_EQ(style->Pivot(), 0);
    EXPECT_EQ(style->Table(), 1); // not given: 1
    // Five elements less the two that cannot be used.
    ASSERT_EQ(style->Elements().size(), 3u);
    const xmlNode* dxfs = FindChildren(root, XmlNs::kSpreadsheet, "dxfs", true);
    // Index 2 is the third "dxf".
    ASSERT_NE(style->GetTableStyleElement(1), nullptr);
    // Compares node addresses, not contents: an element points at the "dxf" inside the parsed
    // document, which therefore has to outlive the styles.
    EXPECT_EQ(style->GetTableStyleElement(1)->dxf, CTableStyle::FindDXF(dxfs, 2));
    EXPECT_EQ(LocalName(FirstElement(style->GetTableStyleElement(1)->dxf)), "fill");
    EXPECT_EQ(style->GetTableStyleElement(2)->dxf, CTableStyle::FindDXF(dxfs, 0));
    // Type 6 is firstRowStripe, whose dxfId 9 lies outside the three formats. An element without a
    // usable format is left out, so the lookup finds nothing.
    EXPECT_EQ(style->GetTableStyleElement(6), nullptr);
    EXPECT_EQ(style->GetTableStyleElement(28)->dxf, CTableStyle::FindDXF(dxfs, 1));
    // The valid indexes are 0 to 2; one past the end and a negative one both give null.
    EXPECT_EQ(CTableStyle::FindDXF(dxfs, 3), nullptr);
    EXPECT_EQ(CTableStyle::FindDXF(dxfs, -1), nullptr);
    EXPECT_EQ(styles.GetTableStyle("Other"), nullptr);

    EXPECT_EQ(TableStyleElementType("wholeTable"), 1);
    EXPECT_EQ(TableStyleElementType("blankRow"), 20);
    EXPECT_EQ(TableStyleElementType("pageFieldValues"), 28);
    // Element types are matched with case, unlike the style names above. The numbering starts at
    // 1, which leaves 0 free to mean an unknown type.
    EXPECT_EQ(TableStyleElementType("WholeTable"), 0);
    EXPECT_EQ(TableStyleElementType(""), 0);
}

TEST(TableStyles, PredefinedStylesComeFirstWithTheirOwnFormats)
{
    grixtest::ScratchDir folder;
    // The folder is passed with its closing slash. The order of the steps below matters, as each
    // Build sees the folder as it is then: first empty, then with a broken file, then with a good
    // one.
    const std::string resources = folder.Path().string() + "/";
    XmlDocument document;
    const xmlNode* root = Parsed(document, kStyles).Root();

    // No file, and one that does not parse: the workbook's styles alone.
    CTableStyles none;
    none.Build(resources.c_str(), root);
    EXPECT_EQ(none.GetCount(), 1u);
    // The stream is a temporary that is destroyed at the end of the statement, so the file is
    // written out and closed before Build opens it.
    std::ofstream(folder.Path() / "tableStyles.xml") << "<tableStyles><tableStyle name=\"Broken\">";
    CTableStyles broken;
    broken.Build(resources.c_str(), root);
    EXPECT_EQ(broken.GetCount(), 1u);

    std::ofstream(folder.Path() / "tableStyles.xml", std::ios::trunc)
        << "<tableStyles><tableStyle name=\"Plain\"><tableStyleElement type=\"totalRow\"/><dxf><font><u/></font></dxf>"
           "<tableStyleElement type=\"lastColumn\"/></tableStyle></tableStyles>";
    CTableStyles both;
    both.Build(resources.c_str(), root);
    // One predefined style and the workbook's Ledger.
    ASSERT_EQ(both.GetCount(), 2u);
    const CTableStyle* plain = both.GetTableStyle("plain");
    ASSERT_NE(plain, nullptr);
    // Without dxfs an element takes the first "dxf" from itself on among its
    // siblings; one with none after it adds nothing.
    ASSERT_EQ(plain->Elements().size(), 1u);
    // Type 3 is totalRow, which has the "dxf" after it. lastColumn comes after the only "dxf", so
    // it finds none and is dropped.
    EXPECT_EQ(plain->Elements()[0].type, 3);
    EXPECT_EQ(LocalName(plain->Elements()[0].dxf), "dxf");
    EXPECT_NE(both.GetTableStyle("ledger"), nullptr);

    // A styles part without table styles and no predefined file: none, and no failure.
    XmlDocument bare;
    CTableStyles empty;
    empty.Build(nullptr, Parsed(bare, std::string("<styleSheet xmlns=\"") + kMainNs + "\"/>").Root());
    EXPECT_EQ(empty.GetCount(), 0u);
}

TEST(Tables, CellsInsideATableReachTheHostAsOutside)
{
    // Targets are relative to the worksheet's folder, so "../tables/table1.xml" means
    // xl/tables/table1.xml. rN leads to a part that the package does not hold, and rX to a table
    // without a range.
    const std::string rels = "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                             "<Relationship Id=\"rT\" Type=\"t\" Target=\"../tables/table1.xml\"/>"
                             "<Relationship Id=\"rN\" Type=\"t\" Target=\"../tables/none.xml\"/>"
                             "<Relationship Id=\"rX\" Type=\"t\" Target=\"../tables/table2.xml\"/></Relationships>";
    const std::string table = std::string("<table xmlns=\"") + kMainNs + "\" id=\"1\" name=\"T\" displayName=\"T\" "
        "ref=\"B2:C3\" totalsRowShown=\"0\"><autoFilter ref=\"B2:C3\"/><tableColumns count=\"2\">"
        "<tableColumn id=\"1\" name=\"a\"/><tableColumn id=\"2\" name=\"b\"/></tableColumns>"
        "<tableStyleInfo name=\"TableStyleMedium2\" showRowStripes=\"1\"/></table>";
    // B2 and C2 lie inside the table's range B2:C3 and D2 lies outside it, with a text and a
    // number among the cells inside.
    const std::string data = "<sheetData><row r=\"2\"><c r=\"B2\" t=\"inlineStr\"><is><t>a</t></is></c>"
                             "<c r=\"C2\"><v>1.5</v></c><c r=\"D2\"><v>2</v></c></row></sheetData>";
    const std::string withTable = WorkbookBuilder()
        .AddSheet("S", data + "<tableParts count=\"3\"><tablePart r:id=\"rT\"/><tablePart r:id=\"rN\"/>"
                              "<tablePart r:id=\"rX\"/></tableParts>")
        .SetPart("xl/worksheets/_rels/sheet1.xml.rels", rels)
        .SetPart("xl/tables/table1.xml", table)
        .SetPart("xl/tables/table2.xml", std::string("<table xmlns=\"") + kMainNs + "\" id=\"2\"/>")
        .Build();
    const std::string plain = WorkbookBuilder().AddSheet("S", data).Build();
    // One host at a time: the file service is the last host made.
    const auto cellsOf = [](const std::string& package) {
        // The host ends with the lambda, and the cells are returned as a copy. The second import
        // thus starts with the first host gone, and the lists stay valid after it.
        XlsxHost host;
        EXPECT_EQ(host.Import(package), noErr);
        return host.sheets.empty() ? std::vector<HostCell>() : host.sheets[0].cells;
    };
    const std::vector<HostCell> a = cellsOf(withTable);
    const std::vector<HostCell> b = cellsOf(plain);
    ASSERT_EQ(a.size(), 3u);
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(a[i].text, b[i].text);
        // Compares the records byte by byte, padding included. The lines hold only while both
        // imports fill the whole record alike, so a field added to it must be set in every case.
        EXPECT_EQ(std::memcmp(&a[i].style, &b[i].style, sizeof(SVFCellStyle)), 0);
        ASSERT_EQ(a[i].runs.size(), b[i].runs.size());
        EXPECT_EQ(std::memcmp(&a[i].runs[0].style, &b[i].runs[0].style, sizeof(SVFTextStyle)), 0);
        EXPECT_EQ(a[i].value.value.number, b[i].value.value.number);
    }

    // The sheet keeps the ranges: the table part without "ref" contains no cell.
    CUnzipper package(StreamOf(withTable));
    // Takes the path of the sheet; the relationships themselves are in the "_rels" part that was
    // set for it above.
    const CRelationshipsTable relationships(package, "xl/worksheets/sheet1.xml");
    CTablesArray tables;
    tables.LoadTables(relationships, {"rT", "rN", "rX"});
    // The missing part behind rN is passed over without stopping the load. The table behind rX
    // counts although it has no range.
    EXPECT_EQ(tables.GetCount(), 2u);
    ASSERT_NE(tables.TableAt(2, 2), nullptr);
    EXPECT_EQ(tables.TableAt(3, 3)->lastRow, 3u);
    // B2:C3 runs from 2 to 3 in both directions with both ends included, so a 4 in either argument
    // is outside.
    EXPECT_EQ(tables.TableAt(4, 2), nullptr);
    EXPECT_EQ(tables.TableAt(2, 4), nullptr);
    // Rows and columns count from 1. The table without a range must not answer for position 0, 0
    // either.
    EXPECT_EQ(tables.TableAt(0, 0), nullptr);
    // Corners given the wrong way round name the same range.
    tables.AddTable("H9:F7");
    // H9:F7 is put in order as F7:H9, which is columns 6 to 8 and rows 7 to 9.
    ASSERT_NE(tables.TableAt(7, 8), nullptr);
    EXPECT_EQ(tables.TableAt(7, 8)->firstColumn, 6u);
}
