// Excel 97 workbooks made here, written as XML spreadsheets by grix-convert through the built
// bundles, where the format cannot keep all they hold: values under a merged area (the format gives
// an area's content to its first cell alone) and texts with characters XML 1.0 cannot hold. The file
// is complete, and the export answers 32007 with a note naming those cells; a workbook with neither
// answers 0 without a note. The written file is read back by Grix and, where installed, LibreOffice.
#include "plugins/excel/tests/support/ExTestFiles.h"
#include "testing/ConvertDump.h"
#include "testing/Corpus.h"
#include "testing/LibreOffice.h"
#include "testing/ProgramRun.h"
#include "testing/XlsxTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace std::string_literals;

namespace {

using Records = std::vector<std::pair<UInt16, extest::Bytes>>;

constexpr UInt16 kCellXF = 15;

// A text cell (LABEL) at the 0-based place, its characters as UTF-16 whatever they are.
std::pair<UInt16, extest::Bytes> Label(UInt16 row, UInt16 column, const std::u16string& text)
{
    return {0x0204, extest::LE().U16(row).U16(column).U16(kCellXF).Raw(extest::LongString(text, true))};
}

std::pair<UInt16, extest::Bytes> Number(UInt16 row, UInt16 column, double value)
{
    return {0x0203, extest::LE().U16(row).U16(column).U16(kCellXF).F64(value)};
}

// MERGEDCELLS with each area's first and last row, first and last column, 0-based.
std::pair<UInt16, extest::Bytes> Merged(const std::vector<std::array<UInt16, 4>>& areas)
{
    extest::LE record;
    record.U16(UInt16(areas.size()));
    for (const auto& area : areas)
        record.U16(area[0]).U16(area[1]).U16(area[2]).U16(area[3]);
    return {0x00E5, record};
}

struct Written {
    grixtest::ProgramResult run;
    fs::path file;
};

class XMLSSExportNote : public ::testing::Test {
protected:
    // The workbook of one sheet "Data" with the records, and its XML spreadsheet beside it.
    Written Export(const std::string& name, const Records& records)
    {
        const extest::Bytes book = extest::CompoundFile({{"Workbook", extest::Workbook({{u"Data", records}})}});
        const fs::path source = mScratch.Path() / (name + ".xls");
        grixtest::WriteFile(source, std::string(book.begin(), book.end()));
        const fs::path written = mScratch.Path() / (name + ".xml");
        return {grixtest::RunProgram({GRIX_CONVERT, "--export", "XMLSpreadsheet", "--output", written.string(),
                    source.string()}, mScratch.Path()),
            written};
    }

    grixtest::ScratchDir mScratch;
};

// A2:C2 merged, with 4 in B2 and 3 in C2, as in real workbooks; D5:E6 merged over nothing; texts with
// U+0000, U+0001 and U+FFFE, and an unpaired surrogate.
const Records kLossy = {
    Label(0, 0, u"title"),
    Label(1, 0, u"merged"),
    Number(1, 1, 4),
    Number(1, 2, 3),
    Label(2, 0, u"Insert\u0000Mfg"s),
    Label(3, 0, u"c\u0001\uFFFEd"),
    Label(4, 0, u"e\xD800" u"f"),
    Label(4, 3, u"anchor"),
    Label(6, 1, u"ok"),
    Merged({{1, 1, 0, 2}, {4, 5, 3, 4}}),
};

} // namespace

TEST_F(XMLSSExportNote, NamesTheValuesUnderMergedAreasAndTheTextsXMLCannotHold)
{
    const Written written = Export("Lossy", kLossy);
    // What the workbook holds, as Grix reads it: the values under A2:C2 among them.
    const auto source = grixtest::DumpedTexts({GRIX_CONVERT}, mScratch.Path() / "Lossy.xls", mScratch.Path());
    EXPECT_EQ(source.count({2, 2}), 1u);
    EXPECT_EQ(source.count({2, 3}), 1u);
    ASSERT_EQ(written.run.status, 0) << written.run.out << written.run.err;
    EXPECT_NE(written.run.out.find("\"export_code\": 32007,"), std::string::npos) << written.run.out;
    EXPECT_NE(written.run.out.find("\"export_detail\": \"Values under a merged area, which the format does not hold, "
                                   "were left out in 2 cells: Data!B2:C2. Characters XML cannot hold (control "
                                   "characters, unpaired surrogates) were written as U+FFFD in 3 cells: "
                                   "Data!A3:A5.\""),
        std::string::npos)
        << written.run.out;

    // Grix reads the file back: the areas, their first cells and the texts with U+FFFD in place of
    // each character lost.
    const auto back = grixtest::DumpedTexts({GRIX_CONVERT}, written.file, mScratch.Path());
    const std::map<grixtest::DumpPlace, std::string> expected = {
        {{1, 1}, "title"},
        {{2, 1}, "merged"},
        {{3, 1}, "Insert\xEF\xBF\xBDMfg"},
        {{4, 1}, "c\xEF\xBF\xBD\xEF\xBF\xBD" "d"},
        {{5, 1}, "e\xEF\xBF\xBD" "f"},
        {{5, 4}, "anchor"},
        {{7, 2}, "ok"},
    };
    for (const auto& [place, text] : expected) {
        const auto found = back.find(place);
        EXPECT_EQ(found == back.end() ? "(none)" : found->second, text) << place.first << "," << place.second;
    }
    EXPECT_EQ(back.count({2, 2}) + back.count({2, 3}), 0u);
    const std::string file = grixtest::ReadFile(written.file);
    EXPECT_NE(file.find("ss:MergeAcross=\"2\""), std::string::npos);
    EXPECT_NE(file.find("ss:MergeDown=\"1\" ss:MergeAcross=\"1\""), std::string::npos);

    // LibreOffice reads the same. Skipped without it.
    if (!grixtest::HasLibreOffice())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed";
    const std::vector<std::vector<std::string>> rows = grixtest::LibreOfficeRows(written.file, mScratch.Path());
    for (const auto& [place, text] : expected) {
        const std::string shown = place.first <= rows.size() && place.second <= rows[place.first - 1].size()
            ? rows[place.first - 1][place.second - 1]
            : "(none)";
        EXPECT_EQ(shown, text) << "LibreOffice " << place.first << "," << place.second;
    }
    ASSERT_GE(rows.size(), 2u);
    EXPECT_TRUE(rows[1].size() < 2 || rows[1][1].empty()) << "B2 is under the area";
}

TEST_F(XMLSSExportNote, AnExportThatLosesNothingSaysNothing)
{
    // A merged area over blank cells and texts XML holds (tab, line feed, emoji).
    const Written written = Export("Clean", {
        Label(0, 0, u"a\tb\nc \U0001F600"),
        Label(1, 0, u"merged"),
        Merged({{1, 2, 0, 1}}),
    });
    ASSERT_EQ(written.run.status, 0) << written.run.out << written.run.err;
    EXPECT_NE(written.run.out.find("\"export_code\": 0,"), std::string::npos) << written.run.out;
    EXPECT_NE(written.run.out.find("\"export_detail\": \"\""), std::string::npos) << written.run.out;
    const auto back = grixtest::DumpedTexts({GRIX_CONVERT}, written.file, mScratch.Path());
    ASSERT_EQ(back.count({2, 1}), 1u);
    EXPECT_EQ(back.at({2, 1}), "merged");
}

// Excel's 1900 calendar has a 29 February 1900 (day 60) that the host counts as day 59 and no other
// reader's calendar holds: a cell that showed it is written as the 28th and named; day 59 itself, and
// day 60 under a format that does not show the day, are written as they showed.
TEST_F(XMLSSExportNote, TheFalseLeapDayOf1900IsNamed)
{
    const fs::path source = mScratch.Path() / "Leap.xlsx";
    grixtest::WriteFile(source,
        xlsxtest::ColumnWorkbook("Data",
            {{"yyyy-mm-dd", "59"}, {"yyyy-mm-dd", "60"}, {"yyyy-mm-dd hh:mm", "60.5"}, {"mmm yyyy", "60"},
                {"yyyy-mm-dd", "61"}}));
    const fs::path written = mScratch.Path() / "Leap.xml";
    const grixtest::ProgramResult run = grixtest::RunProgram(
        {GRIX_CONVERT, "--export", "XMLSpreadsheet", "--output", written.string(), source.string()}, mScratch.Path());
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_NE(run.out.find("\"export_code\": 32007,"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\"export_detail\": \"Excel's 29 February 1900, a day no other calendar holds, was "
                           "written as 28 February in 2 cells: Data!A2:A3.\""),
        std::string::npos)
        << run.out;
    const std::string file = grixtest::ReadFile(written);
    for (const char* data : {">1900-02-28T00:00:00.000<", ">1900-02-28T12:00:00.000<", ">1900-03-01T00:00:00.000<"})
        EXPECT_NE(file.find(data), std::string::npos) << data;
}
