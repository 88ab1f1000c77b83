// Every worksheet of a workbook opens as its tab, in the workbook's order, cells or none: an empty
// sheetData (as Excel, xlsxwriter and LibreOffice write an empty sheet), no sheetData at all, rows
// without cells. A workbook made here goes through grix-convert (the real host and bundles), its
// cells dumped and exported to XML Spreadsheet, read back by Grix and, where installed, by
// LibreOffice, which opens the same sheets of the workbook and of the export.
#include "testing/ConvertDump.h"
#include "testing/Corpus.h"
#include "testing/LibreOffice.h"
#include "testing/ProgramRun.h"
#include "testing/XlsxTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const std::vector<std::string> kSheets = {"First", "Empty", "No data", "Rows", "Last"};

std::string Workbook()
{
    return xlsxtest::WorkbookBuilder()
        .AddSheet("First", "<sheetData><row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>one</t></is></c></row></sheetData>")
        .AddSheet("Empty", "<sheetData/>")
        .AddSheet("No data", "<sheetViews><sheetView workbookViewId=\"0\"/></sheetViews>")
        .AddSheet("Rows", "<sheetData><row r=\"3\" ht=\"30\" customHeight=\"1\"/></sheetData>")
        .AddSheet("Last", "<sheetData><row r=\"2\"><c r=\"B2\"><v>2</v></c></row></sheetData>")
        .Build();
}

// The dump's sheet names ("# sheets:" line, tab-separated).
std::vector<std::string> DumpedSheets(const std::string& dump)
{
    const std::string prefix = "# sheets: ";
    std::vector<std::string> names;
    if (!dump.starts_with(prefix))
        return names;
    const std::string line = dump.substr(prefix.size(), dump.find('\n') - prefix.size());
    for (size_t start = 0;;) {
        const size_t tab = line.find('\t', start);
        names.push_back(line.substr(start, tab - start));
        if (tab == std::string::npos)
            return names;
        start = tab + 1;
    }
}

// The names of an OpenDocument file's tables, in order.
std::vector<std::string> TableNames(const std::string& document)
{
    const std::string mark = "<table:table table:name=\"";
    std::vector<std::string> names;
    for (size_t at = document.find(mark); at != std::string::npos; at = document.find(mark, at + 1)) {
        const size_t start = at + mark.size();
        names.push_back(document.substr(start, document.find('"', start) - start));
    }
    return names;
}

class EmptySheets : public testing::Test {
protected:
    void SetUp() override
    {
        mWorkbook = mScratch.Path() / "Sheets.xlsx";
        grixtest::WriteFile(mWorkbook, Workbook());
    }

    // The workbook exported to XML Spreadsheet as name; a run that fails fails the test.
    fs::path ExportXml(const std::string& name)
    {
        const fs::path xml = mScratch.Path() / name;
        std::vector<std::string> run = mConvert;
        run.insert(run.end(), {"--export", "XMLSpreadsheet", "-o", xml.string(), mWorkbook.string()});
        const grixtest::ProgramResult exported = grixtest::RunProgram(run, mScratch.Path());
        EXPECT_EQ(exported.status, 0) << exported.out << exported.err;
        return xml;
    }

    const std::vector<std::string> mConvert = {GRIX_CONVERT, "--app", GRIX_APP_DIR};
    grixtest::ScratchDir mScratch;
    fs::path mWorkbook;
};

} // namespace

TEST_F(EmptySheets, EveryWorksheetOpensAndIsWritten)
{
    const std::string dump = grixtest::ConvertedDump(mConvert, mWorkbook, mScratch.Path());
    EXPECT_EQ(DumpedSheets(dump), kSheets);
    EXPECT_EQ(dump.substr(dump.find('\n') + 1), "0\t1\t1\ts\tone\tone\n4\t2\t2\tn\t2\t2\n");

    const fs::path xml = ExportXml("Sheets.xml");
    const std::string written = grixtest::ReadFile(xml);
    for (const std::string& name : kSheets)
        EXPECT_NE(written.find("<Worksheet ss:Name=\"" + name + "\">"), std::string::npos) << name;
    // The sheet of rows without cells keeps its row.
    EXPECT_NE(written.find("<Row ss:Index=\"3\" ss:Height=\"30.00\"/>"), std::string::npos) << written;
    EXPECT_EQ(DumpedSheets(grixtest::ConvertedDump(mConvert, xml, mScratch.Path())), kSheets);
}

// LibreOffice opens the same sheets of the workbook and of Grix's XML Spreadsheet. Skipped without
// LibreOffice.
TEST_F(EmptySheets, LibreOfficeOpensTheSameSheets)
{
    if (!grixtest::HasLibreOffice())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed";
    const fs::path xml = ExportXml("Exported.xml");
    const fs::path out = mScratch.Path() / "libreoffice";
    const grixtest::ProgramResult converted = grixtest::LibreOfficeConvert({mWorkbook, xml}, "fods", out, mScratch.Path());
    ASSERT_EQ(converted.status, 0) << converted.out << converted.err;
    EXPECT_EQ(TableNames(grixtest::ReadFile(out / "Sheets.fods")), kSheets);
    EXPECT_EQ(TableNames(grixtest::ReadFile(out / "Exported.fods")), kSheets);
}
