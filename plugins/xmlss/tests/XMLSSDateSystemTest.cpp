// Workbooks of both date systems made here (Excel 97 and Open XML), written as XML spreadsheets by
// grix-convert through the built bundles. The file counts days as its workbook does (Date1904 for the
// 1904 system): a time of day goes out as the count it has in its own workbook, from the file's day 0
// as Excel writes it, a duration as that count in full, a number every reader takes alike, and a
// calendar date as its day (also a date with a time whose format shows only the time). Read back by
// Grix and, where installed, by LibreOffice, each cell shows what it showed in the workbook.
#include "plugins/excel/tests/support/ExTestFiles.h"
#include "testing/ConvertDump.h"
#include "testing/Corpus.h"
#include "testing/LibreOffice.h"
#include "testing/ProgramRun.h"
#include "testing/XlsxTestSupport.h"

#include <gtest/gtest.h>

#include <charconv>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The built-in Excel format IDs of the codes below: 46 "[h]:mm:ss", 20 "h:mm", 21 "h:mm:ss"; the
// others are FORMAT records 164 and up.
struct DateCase {
    double value; // the serial as the workbook stores it
    const char* code;
    UInt16 builtIn; // 0: no built-in ID
    const char* shown1900; // what the cell shows in a workbook of each system; "#": the filled cell
    const char* shown1904;
    const char* type;
    const char* written1900; // the Data written, from a workbook of each system
    const char* written1904;
    // What LibreOffice shows in both systems where it differs: a negative count after a minus sign
    // where Excel fills the cell, a negative time of day as the time of the day before.
    const char* libreOffice = nullptr;
};

// Shown texts worked out by hand (a duration's count of hours, minutes or seconds, a negative one
// after a minus sign in the 1904 system alone, unless the section counts only elapsed time), written
// dates with Python's datetime: a serial of the 1900 system from 1899-12-31 (from 1899-12-30 past its
// false 29 February 1900), one of the 1904 system from 1904-01-01. A duration is written as the
// number the workbook holds, in full.
const DateCase kCases[] = {
    // Durations: the workbook's own count, whatever its system.
    {0.25, "[h]:mm:ss", 46, "6:00:00", "6:00:00", "Number", "0.25", "0.25"},
    {1.75, "[h]:mm:ss", 46, "42:00:00", "42:00:00", "Number", "1.75", "1.75"},
    {100.5, "[h]:mm", 0, "2412:00", "2412:00", "Number", "100.5", "100.5"},
    {15.0 / 1440, "[mm]:ss", 0, "15:00", "15:00", "Number", "0.010416666666666666", "0.010416666666666666"},
    {-0.25, "[h]", 0, "-6", "-6", "Number", "-0.25", "-0.25"},
    // Around the 1900 system's false 29 February, day 60, which the host's count shares with day 59.
    {59.5, "[h]:mm", 0, "1428:00", "1428:00", "Number", "59.5", "59.5"},
    {60.5, "[h]:mm", 0, "1452:00", "1452:00", "Number", "60.5", "60.5"},
    {60.75, "[mm]:ss", 0, "87480:00", "87480:00", "Number", "60.75", "60.75"},
    {61, "[h]:mm", 0, "1464:00", "1464:00", "Number", "61", "61"},
    {1000.25, "[h]:mm:ss", 46, "24006:00:00", "24006:00:00", "Number", "1000.25", "1000.25"},
    // 14,412.034944 seconds: to the millisecond it would show 4:00:12.04.
    {0.16680596, "[h]:mm:ss.00", 0, "4:00:12.03", "4:00:12.03", "Number", "0.16680596", "0.16680596"},
    // 147,620.448 seconds before day 0: the 1900 system fills the cell.
    {-1.70857, "[h]:mm:ss", 46, "#", "-41:00:20", "Number", "-1.70857", "-1.70857", "-41:00:20"},
    // Times of day: the same count from the file's day 0, 1899-12-31 or 1904-01-01.
    {0.5, "h:mm", 20, "12:00", "12:00", "DateTime", "1899-12-31T12:00:00.000", "1904-01-01T12:00:00.000"},
    {86399.0 / 86400, "h:mm:ss", 21, "23:59:59", "23:59:59", "DateTime", "1899-12-31T23:59:59.000",
        "1904-01-01T23:59:59.000"},
    {-0.25, "h:mm", 20, "#", "-6:00", "Number", "-0.25", "-0.25", "18:00"},
    // A calendar date keeps its day, also where its format shows only the time.
    {43000.75, "h:mm", 20, "18:00", "18:00", "DateTime", "2017-09-22T18:00:00.000", "2021-09-23T18:00:00.000"},
    {43000.25, "yyyy-mm-dd hh:mm", 0, "2017-09-22 06:00", "2021-09-23 06:00", "DateTime", "2017-09-22T06:00:00.000",
        "2021-09-23T06:00:00.000"},
    // Either side of the 1900 system's false 29 February; 1904 is a leap year.
    {59, "yyyy-mm-dd", 0, "1900-02-28", "1904-02-29", "DateTime", "1900-02-28T00:00:00.000", "1904-02-29T00:00:00.000"},
    {59.75, "yyyy-mm-dd hh:mm", 0, "1900-02-28 18:00", "1904-02-29 18:00", "DateTime", "1900-02-28T18:00:00.000",
        "1904-02-29T18:00:00.000"},
    {61, "yyyy-mm-dd", 0, "1900-03-01", "1904-03-02", "DateTime", "1900-03-01T00:00:00.000", "1904-03-02T00:00:00.000"},
};

// The case's text in each system: a filled cell holds as many '#' as the readers write.
std::string ShownText(const DateCase& c, bool date1904)
{
    const std::string shown = date1904 ? c.shown1904 : c.shown1900;
    return shown == "#" ? std::string(255, '#') : shown;
}

std::string ShortestText(double value)
{
    char digits[32];
    return std::string(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

extest::Bytes ExcelBook(bool date1904)
{
    using namespace extest;
    std::vector<std::pair<UInt16, Bytes>> globals;
    if (date1904)
        globals.push_back({0x0022, LE().U16(1)}); // DATEMODE
    std::vector<std::pair<UInt16, Bytes>> cells;
    UInt16 nextFormat = 164;
    for (UInt16 i = 0; i < std::size(kCases); ++i) {
        const DateCase& c = kCases[i];
        UInt16 format = c.builtIn;
        if (!format) {
            format = nextFormat++;
            const std::string code = c.code;
            globals.push_back({0x041E, LE().U16(format).Raw(LongString(std::u16string(code.begin(), code.end())))});
        }
        // Cell XF 16 + i: the format used, parent style 0.
        globals.push_back({0x00E0, LE().U16(0).U16(format).U16(0x0001).U16(0x20).U16(0x0400).U16(0).U16(0).U32(0).U16(0x20C0)});
        cells.push_back({0x0203, LE().U16(i).U16(0).U16(UInt16(16 + i)).F64(c.value)});
    }
    return CompoundFile({{"Workbook", Workbook({{u"Times", cells}}, globals)}});
}

std::string OpenXMLBook(bool date1904)
{
    std::vector<xlsxtest::CodedCell> cells;
    for (const auto& c : kCases)
        cells.emplace_back(c.code, ShortestText(c.value));
    return xlsxtest::ColumnWorkbook("Times", cells, date1904);
}

// The Data elements of the written file's cells, in order: type and text.
std::vector<std::pair<std::string, std::string>> WrittenData(const std::string& file)
{
    static const std::regex kData(R"re(<Data ss:Type="([A-Za-z]+)">([^<]*)</Data>)re");
    std::vector<std::pair<std::string, std::string>> data;
    for (std::sregex_iterator it(file.begin(), file.end(), kData), end; it != end; ++it)
        data.push_back({(*it)[1].str(), (*it)[2].str()});
    return data;
}

class XMLSSDateSystem : public ::testing::Test {
protected:
    struct Book {
        std::string name;
        bool date1904;
    };

    // The four workbooks, written into the scratch folder, and each one's XML spreadsheet beside it.
    std::vector<Book> WriteBooks()
    {
        std::vector<Book> books;
        for (const bool date1904 : {false, true}) {
            const std::string system = date1904 ? "1904" : "1900";
            const extest::Bytes excel = ExcelBook(date1904);
            grixtest::WriteFile(mScratch.Path() / ("Excel" + system + ".xls"), std::string(excel.begin(), excel.end()));
            grixtest::WriteFile(mScratch.Path() / ("OpenXML" + system + ".xlsx"), OpenXMLBook(date1904));
            books.push_back({"Excel" + system + ".xls", date1904});
            books.push_back({"OpenXML" + system + ".xlsx", date1904});
        }
        for (const Book& book : books) {
            const grixtest::ProgramResult run = grixtest::RunProgram({GRIX_CONVERT, "--export", "XMLSpreadsheet",
                "--output", (mScratch.Path() / (book.name + ".xml")).string(), (mScratch.Path() / book.name).string()},
                mScratch.Path());
            EXPECT_EQ(run.status, 0) << book.name << run.out << run.err;
            // Nothing is lost: no note.
            EXPECT_NE(run.out.find("\"export_code\": 0,"), std::string::npos) << book.name << run.out;
            EXPECT_NE(run.out.find("\"export_detail\": \"\""), std::string::npos) << book.name << run.out;
        }
        return books;
    }

    // Each cell of column A shows its case's text (LibreOffice's own where it has one).
    void ExpectShown(const std::map<grixtest::DumpPlace, std::string>& shown, bool date1904, const std::string& what,
                     bool libreOffice = false)
    {
        for (size_t i = 0; i < std::size(kCases); ++i) {
            const DateCase& c = kCases[i];
            const auto found = shown.find({i + 1, 1});
            EXPECT_EQ(found == shown.end() ? "(none)" : found->second,
                libreOffice && c.libreOffice ? c.libreOffice : ShownText(c, date1904))
                << what << ": " << c.value << " under " << c.code;
        }
    }

    grixtest::ScratchDir mScratch;
};

} // namespace

TEST_F(XMLSSDateSystem, DurationsAndTimesKeepTheirCountAndDatesTheirDay)
{
    for (const Book& book : WriteBooks()) {
        SCOPED_TRACE(book.name);
        const fs::path source = mScratch.Path() / book.name;
        const fs::path written = mScratch.Path() / (book.name + ".xml");
        ExpectShown(grixtest::DumpedTexts({GRIX_CONVERT}, source, mScratch.Path()), book.date1904, "the workbook");

        const std::string file = grixtest::ReadFile(written);
        // Excel's mark of the 1904 system, before the styles.
        EXPECT_EQ(file.find("<ExcelWorkbook xmlns=\"urn:schemas-microsoft-com:office:excel\"><Date1904/></ExcelWorkbook>"
                            "<Styles>") != std::string::npos, book.date1904);
        const std::vector<std::pair<std::string, std::string>> data = WrittenData(file);
        ASSERT_EQ(data.size(), std::size(kCases));
        for (size_t i = 0; i < std::size(kCases); ++i) {
            const DateCase& c = kCases[i];
            SCOPED_TRACE(std::string(c.code) + " " + std::to_string(c.value));
            const std::string text = book.date1904 ? c.written1904 : c.written1900;
            EXPECT_EQ(data[i].first, c.type);
            EXPECT_EQ(data[i].second, text);
        }
        // Grix reads the written file as the workbook showed it.
        ExpectShown(grixtest::DumpedTexts({GRIX_CONVERT}, written, mScratch.Path()), book.date1904, "read back");
    }
}

// LibreOffice shows each written cell as the workbook did: 6 hours, not 35094. Skipped without
// LibreOffice.
TEST_F(XMLSSDateSystem, LibreOfficeShowsWhatTheWorkbookShowed)
{
    if (!grixtest::HasLibreOffice())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed";
    const std::vector<Book> books = WriteBooks();
    std::vector<fs::path> written;
    for (const Book& book : books)
        written.push_back(mScratch.Path() / (book.name + ".xml"));
    const grixtest::ProgramResult run
        = grixtest::LibreOfficeConvert(written, grixtest::kShownCSV, mScratch.Path() / "read", mScratch.Path());
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    for (const Book& book : books) {
        SCOPED_TRACE(book.name);
        std::istringstream lines(grixtest::ReadFile(mScratch.Path() / "read" / (book.name + ".csv")));
        std::map<grixtest::DumpPlace, std::string> shown;
        size_t row = 0;
        for (std::string line; std::getline(lines, line);)
            shown[{++row, 1}] = line;
        ExpectShown(shown, book.date1904, "LibreOffice", true);
    }
}
