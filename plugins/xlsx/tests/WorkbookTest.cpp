// The workbook part: its sheet list, date system, defined names, theme and
// document properties, and the parts it refuses.
#include "plugins/xlsx/XlsxErrors.h"
#include "testing/XlsxTestSupport.h"
#include "plugins/xlsx/theme/CTheme.h"
#include "plugins/xlsx/workbook/CMergedCellsArray.h"
#include "plugins/xlsx/workbook/CNamedCellsArray.h"
#include "plugins/xlsx/workbook/CSheetsArray.h"
#include "plugins/xlsx/workbook/CWorkbook.h"
#include "plugins/xlsx/xml/Utf8.h"
#include "protocol/XPluginProtocol.h"
#include "toolbox/text/UTF8Text.h"

#include <gtest/gtest.h>

using namespace xlsxtest;

namespace {

// Only construction happens inside the try, so a returned code comes from opening the package and
// not from a later read. Exceptions of types other than LException pass through and fail the
// calling test.
SInt32 OpenError(const std::string& package)
{
    try {
        CWorkbook workbook(StreamOf(package));
    } catch (const LException& e) {
        return e.GetErrorCode();
    }
    return noErr;
}

} // namespace

// Each accepted text must yield a sheet name without its quoting and an area numbered from 1;
// texts that name no cells must yield an empty optional.
TEST(DefinedNames, SplitsSheetAndArea)
{
    struct Case {
        const char* text;
        const char* sheet; // null: dropped
        CellRange area;
    };
    // The area lists first column, first row, last column, last row, so $A$1:$B$3 is {1, 1, 2, 3}.
    // A reference to whole columns or rows fills the open direction from 1 to 0xFFFF: $A:$C gives
    // {1, 1, 3, 0xFFFF}. Inside quotes a doubled apostrophe stands for one, and of several areas
    // joined by commas the first is kept.
    const Case cases[] = {
        {"Sheet1!$A$1:$B$3", "Sheet1", {1, 1, 2, 3}},
        {"Sheet1!$C$5", "Sheet1", {3, 5, 3, 5}},
        {"'My Sheet'!$A$1", "My Sheet", {1, 1, 1, 1}},
        {"'It''s!'!B2:C4", "It's!", {2, 2, 3, 4}},
        {"'Ünïcode Blatt'!$D$4", "Ünïcode Blatt", {4, 4, 4, 4}},
        {"Data!$A:$C", "Data", {1, 1, 3, 0xFFFF}},
        {"Data!$2:$4", "Data", {1, 2, 0xFFFF, 4}},
        {"Sheet1!$A$1:$B$2,Sheet1!$D$4", "Sheet1", {1, 1, 2, 2}},
        {"0.05", nullptr, {}},
        {"SUM(1,2)", nullptr, {}},
        {"Sheet1!#REF!", nullptr, {}},
        {"'unterminated!A1", nullptr, {}},
        {"!A1", nullptr, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<CNamedCell> named = ParseName(c.text);
        // The rejected texts cover a constant, a function call, a broken reference, a quote that
        // is never closed and an empty sheet name.
        if (!c.sheet) {
            EXPECT_FALSE(named.has_value());
            continue;
        }
        // This must be an ASSERT, because the lines below dereference the optional. A failure here
        // ends the whole test, so the remaining cases do not run.
        ASSERT_TRUE(named.has_value());
        EXPECT_EQ(named->sheetName, c.sheet);
        EXPECT_EQ(named->area.firstColumn, c.area.firstColumn);
        EXPECT_EQ(named->area.firstRow, c.area.firstRow);
        EXPECT_EQ(named->area.lastColumn, c.area.lastColumn);
        EXPECT_EQ(named->area.lastRow, c.area.lastRow);
    }
}

// Follows defined names from the workbook XML to the sheets they point at, where the spelling may
// differ in quoting and in letter case, also for letters outside ASCII.
TEST(DefinedNames, MatchQuotedAndNonAsciiSheetNames)
{
    const std::string data = "<sheetData><row r=\"1\"><c r=\"A1\"><v>1</v></c></row></sheetData>";
    const std::string package = WorkbookBuilder()
                                    .AddSheet("Sheet1", data)
                                    .AddSheet("My Sheet", data)
                                    .AddSheet("Ünïcode Blatt", data)
                                    .SetWorkbookExtras("",
                                        "<definedNames><definedName name=\"Plain\">sheet1!$A$1:$B$3</definedName>"
                                        "<definedName name=\"Quoted\">'My Sheet'!$C$5</definedName>"
                                        "<definedName name=\"Accented\">'ÜNÏCODE BLATT'!$D$4</definedName>"
                                        "<definedName name=\"Constant\">0.05</definedName>"
                                        "<definedName>Sheet1!$A$1</definedName>"
                                        "<definedName name=\"Elsewhere\">Gone!$A$1</definedName></definedNames>")
                                    .Build();
    CWorkbook workbook(StreamOf(package));
    CSheetsArray sheets;
    workbook.ReadSheets(sheets);
    ASSERT_EQ(sheets.GetCount(), 3u);
    CNamedCellsArray names(workbook.Root());
    // Six names are written and four remain: the constant 0.05 refers to no cells, and one entry
    // has no name attribute. Elsewhere stays in the list although no sheet is called Gone, since
    // sheets are looked up only afterwards.
    ASSERT_EQ(names.Names().size(), 4u);
    // Sheet indexes count from 1 in workbook order, and 0 means that no sheet has the name. So
    // sheet1 finds Sheet1 as 1, ÜNÏCODE BLATT finds the third sheet, and Gone gives 0.
    const SInt32 expected[] = {1, 2, 3, 0};
    for (size_t i = 0; i < 4; ++i) {
        // Each call moves on to the next name in document order, so the loop must make exactly one
        // call per expected index; the call after the loop then shows that the end is reported as
        // null.
        const CNamedCell* named = names.GetNextNamedCell();
        ASSERT_NE(named, nullptr);
        EXPECT_EQ(sheets.GetSheetIndex(named->sheetName), expected[i]) << named->name;
    }
    EXPECT_EQ(names.GetNextNamedCell(), nullptr);
}

// Every worksheet is a sheet, with cells or without (Excel, xlsxwriter and LibreOffice write an
// empty one as an empty sheetData); chart sheets, missing parts and parts unreadable before their
// cells are not.
TEST(Workbook, ListsEveryWorksheet)
{
    const std::string rows = "<sheetData><row r=\"1\"/></sheetData>";
    // The nth AddSheet call corresponds to the part sheetN.xml, so the numbers in SetPart and
    // RemovePart below depend on the order of these calls: Chart is 7, Missing 8, Damaged 9 and
    // the sheet damaged before its cells 10. Adding a sheet earlier in the chain means renumbering
    // them. Part 9 breaks off inside a row, while part 10 has a mismatched tag ahead of any
    // sheetData.
    const std::string package
        = WorkbookBuilder()
              .AddSheet("First", rows)
              .AddSheet("Empty", "<sheetData/>")
              .AddSheet("Blank", "<sheetData>\n  </sheetData>")
              .AddSheet("No sheet data", "<sheetViews><sheetView workbookViewId=\"0\"/></sheetViews>")
              .AddSheet("Rows without cells", "<sheetData><row r=\"2\" ht=\"30\" customHeight=\"1\"/></sheetData>")
              .AddSheet("Hidden", rows)
              .AddSheet("Chart", "")
              .AddSheet("Missing", rows)
              .AddSheet("Damaged", rows)
              .AddSheet("Damaged before its cells", rows)
              .AddSheet("Pictures", std::string("<sheetData/><drawing xmlns:r=\"") + kRelNs + "\" r:id=\"rId1\"/>")
              .SetPart("xl/worksheets/sheet7.xml", std::string("<chartsheet xmlns=\"") + kMainNs + "\"/>")
              .RemovePart("xl/worksheets/sheet8.xml")
              .SetPart("xl/worksheets/sheet9.xml", std::string("<worksheet xmlns=\"") + kMainNs + "\"><sheetData><row>")
              .SetPart("xl/worksheets/sheet10.xml", std::string("<worksheet xmlns=\"") + kMainNs + "\"><sheetPr><x></sheetPr>")
              .SetWorkbookExtras("<workbookPr date1904=\"1\"/>", "")
              .Build();
    CWorkbook workbook(StreamOf(package));
    EXPECT_TRUE(workbook.IsDate1904());
    CSheetsArray sheets;
    workbook.ReadSheets(sheets);
    // The names are collected first so that one comparison checks count, order and content, and a
    // failure prints the whole list.
    std::vector<std::string> names;
    for (size_t i = 0; i < sheets.GetCount(); ++i)
        names.push_back(sheets.GetSheet(i).Name());
    // The damaged part still counts: its head is sound; reading its cells fails later.
    EXPECT_EQ(names, (std::vector<std::string> {"First", "Empty", "Blank", "No sheet data", "Rows without cells", "Hidden",
                         "Damaged", "Pictures"}));
    // The comparison above does not stop the test when it fails, so this keeps GetSheet(0) from
    // being called on an empty list.
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(sheets.GetSheet(0).Part(), "xl/worksheets/sheet1.xml");
}

// Separates the error codes by how far opening gets: no zip at all, a zip without a workbook part,
// a part with the wrong root element, and XML that cannot be parsed.
TEST(Workbook, RefusesPackagesWithoutAWorkbook)
{
    EXPECT_EQ(OpenError("plain text"), kErrNotReadable);
    EXPECT_EQ(OpenError(BuildZip({{"other.xml", "<a/>"}})), kErrPartMissing);
    EXPECT_EQ(OpenError(WorkbookBuilder().SetPart("xl/workbook.xml", "<notAWorkbook/>").Build()), kErrNotReadable);
    // The root has the right local name but no namespace, and that is refused just like a foreign
    // element.
    EXPECT_EQ(OpenError(WorkbookBuilder().SetPart("xl/workbook.xml", "<workbook/>").Build()), kErrNotReadable);
    EXPECT_EQ(OpenError(WorkbookBuilder().SetPart("xl/workbook.xml", "<workbook").Build()), kErrXmlMessage);

    // With the namespace in place the workbook opens even without a sheets element. The
    // constructor stands outside the try, so an exception there fails the test instead of passing
    // for the expected one.
    CWorkbook noSheets(StreamOf(WorkbookBuilder().SetPart("xl/workbook.xml", std::string("<workbook xmlns=\"") + kMainNs + "\"/>").Build()));
    CSheetsArray sheets;
    try {
        noSheets.ReadSheets(sheets);
        // Reached only when ReadSheets returns normally; without this line a missing exception
        // would go unnoticed.
        ADD_FAILURE() << "a workbook without a sheet list was read";
    } catch (const LException& e) {
        EXPECT_EQ(e.GetErrorCode(), kErrNotReadable);
    }
}

TEST(Workbook, ReadsPropertiesAndThemeWhateverTheirPrefixes)
{
    // The prefixes are deliberately unusual, so elements can be matched only by namespace. The
    // x:creator element has the right local name in another namespace and must be ignored; of the
    // two real creators the later one, Bob, wins.
    const std::string core = "<?xml version=\"1.0\"?><p:coreProperties "
                             "xmlns:p=\"http://schemas.openxmlformats.org/package/2006/metadata/core-properties\" "
                             "xmlns:d=\"http://purl.org/dc/elements/1.1/\" xmlns:x=\"urn:other\">"
                             "<d:title>Budget</d:title><d:subject></d:subject><x:creator>Not me</x:creator>"
                             "<d:creator>Ann</d:creator><d:creator>Bob</d:creator></p:coreProperties>";
    // The scheme defines dk1 alone, which is why exactly one colour is expected after loading.
    const std::string theme = "<t:theme xmlns:t=\"http://schemas.openxmlformats.org/drawingml/2006/main\">"
                              "<t:themeElements><t:clrScheme name=\"c\"><t:dk1><t:srgbClr val=\"102030\"/></t:dk1>"
                              "</t:clrScheme></t:themeElements></t:theme>";
    const std::string package = WorkbookBuilder()
                                    .AddSheet("Sheet1", "<sheetData><row r=\"1\"/></sheetData>")
                                    .SetPart("docProps/core.xml", core)
                                    .SetPart("xl/theme/theme1.xml", theme)
                                    .Build();
    CWorkbook workbook(StreamOf(package));
    const CWorkbook::Properties properties = workbook.ReadDocumentProperties();
    EXPECT_EQ(grix::text::ToUTF8(properties.title), "Budget");
    EXPECT_TRUE(properties.subject.empty());
    EXPECT_EQ(grix::text::ToUTF8(properties.author), "Bob");
    CTheme loaded;
    workbook.LoadTheme(loaded, "en-US", "jp-JA", "he-IL");
    EXPECT_EQ(loaded.Colors().GetCount(), 1u);
    EXPECT_FALSE(workbook.IsDate1904());
}

// Whichever two opposite corners a reference names, the stored area runs from the smaller column
// and row to the larger.
TEST(MergedCells, CornersInAnyOrderNameOneArea)
{
    struct Case {
        const char* reference;
        bool kept;
    };
    // All kept spellings describe columns 2 to 3 and rows 2 to 3; C2:B3, for instance, has its
    // columns swapped but its rows in order. Refused are row 0, an empty reference, and rows
    // without columns, a form that defined names do accept.
    const Case cases[] = {
        {"B2:C3", true}, {"C3:B2", true}, {"C2:B3", true}, {"B3:C2", true}, {"b2:c3", true},
        {"A0:B2", false}, {"", false}, {"2:3", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reference);
        // A new array for each case keeps the expected count at 1 or 0, independent of the cases
        // before it.
        CMergedCellsArray merged;
        merged.AddMergedCell(c.reference);
        ASSERT_EQ(merged.Areas().size(), c.kept ? 1u : 0u);
        if (!c.kept)
            continue;
        const CellRange& area = merged.Areas()[0];
        EXPECT_EQ(area.firstColumn, 2u);
        EXPECT_EQ(area.firstRow, 2u);
        EXPECT_EQ(area.lastColumn, 3u);
        EXPECT_EQ(area.lastRow, 3u);
    }
}
