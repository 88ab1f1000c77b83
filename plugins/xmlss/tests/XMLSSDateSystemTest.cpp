// Workbooks of both date systems made here (Excel 97 and Open XML), written as XML spreadsheets by
// grix-convert through the built bundles. The file counts days as its workbook does (Date1904 for the
// 1904 system): a time of day goes out as the count it has in its own workbook, from the file's day 0
// as Excel writes it, a duration as that count in full, a number every reader takes alike, and a
// calendar date as its day (also a date with a time whose format shows only the time), rounded to
// the millisecond before its day is decided. Read back by Grix and, where installed, by LibreOffice,
// each cell shows what it showed in the workbook, but for Excel's 29 February 1900, which no other
// calendar holds: written as the 28th, and named in the export's note.
#include "plugins/common/ExFormat.h"
#include "plugins/excel/tests/support/ExTestFiles.h"
#include "testing/ConvertDump.h"
#include "testing/Corpus.h"
#include "testing/LibreOffice.h"
#include "testing/ProgramRun.h"
#include "testing/XlsxTestSupport.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A date and time to the millisecond.
constexpr const char* kToTheMillisecond = "m/d/yyyy hh:mm:ss.000";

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
    // What Grix shows of the written file where it differs from what the workbook showed (a 1900
    // workbook's cell alone; named in the note).
    const char* readBack1900 = nullptr;
    // What LibreOffice shows in each system where it differs from what Grix reads back: a negative
    // count after a minus sign where Excel fills the cell, a negative time of day as the time of the
    // day before, a date before 1900 where Excel shows day 0 of 1900 as "1/0/1900".
    const char* libreOffice1900 = nullptr;
    const char* libreOffice1904 = nullptr;
};

// Shown texts worked out by hand (a duration's count of hours, minutes or seconds, a negative one
// after a minus sign in the 1904 system alone, unless the section counts only elapsed time), written
// dates with Python's datetime: a serial of the 1900 system from 1899-12-31 (from 1899-12-30 past its
// false 29 February 1900), one of the 1904 system from 1904-01-01. A duration is written as the
// number the workbook holds, in full. A date to the millisecond: the double's exact value times
// 86,400,000 in Python's decimal, rounded half away from zero, then its day and time with datetime.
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
    {-1.70857, "[h]:mm:ss", 46, "#", "-41:00:20", "Number", "-1.70857", "-1.70857", nullptr, "-41:00:20"},
    // Times of day: the same count from the file's day 0, 1899-12-31 or 1904-01-01.
    {0.5, "h:mm", 20, "12:00", "12:00", "DateTime", "1899-12-31T12:00:00.000", "1904-01-01T12:00:00.000"},
    {86399.0 / 86400, "h:mm:ss", 21, "23:59:59", "23:59:59", "DateTime", "1899-12-31T23:59:59.000",
        "1904-01-01T23:59:59.000"},
    {-0.25, "h:mm", 20, "#", "-6:00", "Number", "-0.25", "-0.25", nullptr, "18:00", "18:00"},
    // A calendar date keeps its day, also where its format shows only the time.
    {43000.75, "h:mm", 20, "18:00", "18:00", "DateTime", "2017-09-22T18:00:00.000", "2021-09-23T18:00:00.000"},
    {43000.25, "yyyy-mm-dd hh:mm", 0, "2017-09-22 06:00", "2021-09-23 06:00", "DateTime", "2017-09-22T06:00:00.000",
        "2021-09-23T06:00:00.000"},
    // Either side of the 1900 system's false 29 February; 1904 is a leap year.
    {59, "yyyy-mm-dd", 0, "1900-02-28", "1904-02-29", "DateTime", "1900-02-28T00:00:00.000", "1904-02-29T00:00:00.000"},
    {59.75, "yyyy-mm-dd hh:mm", 0, "1900-02-28 18:00", "1904-02-29 18:00", "DateTime", "1900-02-28T18:00:00.000",
        "1904-02-29T18:00:00.000"},
    {61, "yyyy-mm-dd", 0, "1900-03-01", "1904-03-02", "DateTime", "1900-03-01T00:00:00.000", "1904-03-02T00:00:00.000"},
    // Either side of day 0, day 60 and day 61 by a millionth and a billionth of a day, and of the half
    // millisecond before day 60. A date is shown to the millisecond: rounded to it, it has its day.
    // Excel's false 29 February 1900 (day 60) is written as the 28th at its time.
    {-1e-6, kToTheMillisecond, 0, "#", "-1/1/1904 00:00:00.086", "Number", "-1E-06", "-1E-06", nullptr,
        "12/29/1899 23:59:59.914", "12/29/1899 23:59:59.914"},
    {-1e-9, kToTheMillisecond, 0, "#", "-1/1/1904 00:00:00.000", "Number", "-1E-09", "-1E-09", nullptr,
        "12/30/1899 00:00:00.000", "12/30/1899 00:00:00.000"},
    {1e-9, kToTheMillisecond, 0, "1/0/1900 00:00:00.000", "1/1/1904 00:00:00.000", "DateTime",
        "1899-12-31T00:00:00.000", "1904-01-01T00:00:00.000", nullptr, "12/31/1899 00:00:00.000"},
    {1e-6, kToTheMillisecond, 0, "1/0/1900 00:00:00.086", "1/1/1904 00:00:00.086", "DateTime",
        "1899-12-31T00:00:00.086", "1904-01-01T00:00:00.086", nullptr, "12/31/1899 00:00:00.086"},
    {59.999999, kToTheMillisecond, 0, "2/28/1900 23:59:59.914", "2/29/1904 23:59:59.914", "DateTime",
        "1900-02-28T23:59:59.914", "1904-02-29T23:59:59.914"},
    {60 - 0.6 / 86400000, kToTheMillisecond, 0, "2/28/1900 23:59:59.999", "2/29/1904 23:59:59.999", "DateTime",
        "1900-02-28T23:59:59.999", "1904-02-29T23:59:59.999"},
    {60 - 0.4 / 86400000, kToTheMillisecond, 0, "2/29/1900 00:00:00.000", "3/1/1904 00:00:00.000", "DateTime",
        "1900-02-28T00:00:00.000", "1904-03-01T00:00:00.000", "2/28/1900 00:00:00.000"},
    {59.999999999, kToTheMillisecond, 0, "2/29/1900 00:00:00.000", "3/1/1904 00:00:00.000", "DateTime",
        "1900-02-28T00:00:00.000", "1904-03-01T00:00:00.000", "2/28/1900 00:00:00.000"},
    {60.000000001, kToTheMillisecond, 0, "2/29/1900 00:00:00.000", "3/1/1904 00:00:00.000", "DateTime",
        "1900-02-28T00:00:00.000", "1904-03-01T00:00:00.000", "2/28/1900 00:00:00.000"},
    {60.000001, kToTheMillisecond, 0, "2/29/1900 00:00:00.086", "3/1/1904 00:00:00.086", "DateTime",
        "1900-02-28T00:00:00.086", "1904-03-01T00:00:00.086", "2/28/1900 00:00:00.086"},
    {60.999999, kToTheMillisecond, 0, "2/29/1900 23:59:59.914", "3/1/1904 23:59:59.914", "DateTime",
        "1900-02-28T23:59:59.914", "1904-03-01T23:59:59.914", "2/28/1900 23:59:59.914"},
    {60.999999999, kToTheMillisecond, 0, "3/1/1900 00:00:00.000", "3/2/1904 00:00:00.000", "DateTime",
        "1900-03-01T00:00:00.000", "1904-03-02T00:00:00.000"},
    {61.000000001, kToTheMillisecond, 0, "3/1/1900 00:00:00.000", "3/2/1904 00:00:00.000", "DateTime",
        "1900-03-01T00:00:00.000", "1904-03-02T00:00:00.000"},
    {61.000001, kToTheMillisecond, 0, "3/1/1900 00:00:00.086", "3/2/1904 00:00:00.086", "DateTime",
        "1900-03-01T00:00:00.086", "1904-03-02T00:00:00.086"},
    // The same under codes that do not show the day: day 60 goes out as the 28th all the same.
    {59.999999999, "mmm yyyy", 0, "Feb 1900", "Mar 1904", "DateTime", "1900-02-28T00:00:00.000",
        "1904-03-01T00:00:00.000"},
    {60.999999999, "mmm yyyy", 0, "Mar 1900", "Mar 1904", "DateTime", "1900-03-01T00:00:00.000",
        "1904-03-02T00:00:00.000"},
    {59.999999999, "h:mm:ss", 21, "0:00:00", "0:00:00", "DateTime", "1900-02-28T00:00:00.000",
        "1904-03-01T00:00:00.000"},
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

// The rows (1-based) of column A that the export's note names as Excel's 29 February 1900 written
// as the 28th, each reference a cell or a range down the column; the note says nothing else.
std::set<size_t> FalseLeapDaysNamed(const std::string& out)
{
    static const std::regex kDetail(R"re("export_detail": "([^"]*)")re");
    static const std::regex kSentence(R"re(Excel's 29 February 1900, a day no other calendar holds, was written )re"
                                      R"re(as 28 February in [0-9,]+ cells?: ((?:, )?Times!A[0-9]+(?::A[0-9]+)?)+\.)re");
    static const std::regex kReference(R"re(A([0-9]+)(?::A([0-9]+))?)re");
    std::set<size_t> rows;
    std::smatch detail;
    if (!std::regex_search(out, detail, kDetail) || detail[1].length() == 0)
        return rows;
    const std::string note = detail[1].str();
    EXPECT_TRUE(std::regex_match(note, kSentence)) << note;
    for (std::sregex_iterator it(note.begin(), note.end(), kReference), end; it != end; ++it) {
        const size_t first = std::stoul((*it)[1].str());
        const size_t last = (*it)[2].matched ? std::stoul((*it)[2].str()) : first;
        for (size_t row = first; row <= last; ++row)
            rows.insert(row);
    }
    return rows;
}

class XMLSSDateSystem : public ::testing::Test {
protected:
    struct Book {
        std::string name;
        bool date1904;
        std::string out; // what the export printed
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
            books.push_back({"Excel" + system + ".xls", date1904, {}});
            books.push_back({"OpenXML" + system + ".xlsx", date1904, {}});
        }
        for (Book& book : books) {
            const grixtest::ProgramResult run = grixtest::RunProgram({GRIX_CONVERT, "--export", "XMLSpreadsheet",
                "--output", (mScratch.Path() / (book.name + ".xml")).string(), (mScratch.Path() / book.name).string()},
                mScratch.Path());
            EXPECT_EQ(run.status, 0) << book.name << run.out << run.err;
            book.out = run.out;
        }
        return books;
    }

    // Each cell of column A shows its case's text: as the workbook showed it, or where it is read
    // back, as Grix or LibreOffice (each its own where the case has one) shows the written file.
    enum class Reader { kWorkbook, kGrix, kLibreOffice };
    void ExpectShown(const std::map<grixtest::DumpPlace, std::string>& shown, bool date1904, Reader reader)
    {
        for (size_t i = 0; i < std::size(kCases); ++i) {
            const DateCase& c = kCases[i];
            std::string expected = ShownText(c, date1904);
            const char* readBack = date1904 ? nullptr : c.readBack1900;
            const char* libreOffice = date1904 ? c.libreOffice1904 : c.libreOffice1900;
            if (reader != Reader::kWorkbook && readBack)
                expected = readBack;
            if (reader == Reader::kLibreOffice && libreOffice)
                expected = libreOffice;
            const auto found = shown.find({i + 1, 1});
            EXPECT_EQ(found == shown.end() ? "(none)" : found->second, expected)
                << (reader == Reader::kWorkbook ? "the workbook" : reader == Reader::kGrix ? "read back" : "LibreOffice")
                << ": " << c.value << " under " << c.code;
        }
    }

    grixtest::ScratchDir mScratch;
};

} // namespace

// The cases' table, and what the export tells: the note names exactly the cells that Grix reads back
// otherwise than the workbook showed them, and every other cell keeps its value, in full where it is
// written as a number, to the millisecond where it is a DateTime (all the type holds), Excel's 29
// February 1900 as the 28th.
TEST_F(XMLSSDateSystem, DurationsAndTimesKeepTheirCountAndDatesTheirDay)
{
    for (const Book& book : WriteBooks()) {
        SCOPED_TRACE(book.name);
        const fs::path source = mScratch.Path() / book.name;
        const fs::path written = mScratch.Path() / (book.name + ".xml");
        const std::string sourceDump = grixtest::ConvertedDump({GRIX_CONVERT}, source, mScratch.Path());
        const auto before = grixtest::DumpedCells(sourceDump);
        ExpectShown(grixtest::DumpedTexts(sourceDump), book.date1904, Reader::kWorkbook);

        const std::string file = grixtest::ReadFile(written);
        // Excel's mark of the 1904 system, before the styles.
        EXPECT_EQ(file.find("<ExcelWorkbook xmlns=\"urn:schemas-microsoft-com:office:excel\"><Date1904/></ExcelWorkbook>"
                            "<Styles>") != std::string::npos, book.date1904);
        const std::vector<std::pair<std::string, std::string>> data = WrittenData(file);
        ASSERT_EQ(data.size(), std::size(kCases));
        for (size_t i = 0; i < std::size(kCases); ++i) {
            const DateCase& c = kCases[i];
            SCOPED_TRACE(std::string(c.code) + " " + ShortestText(c.value));
            const std::string text = book.date1904 ? c.written1904 : c.written1900;
            EXPECT_EQ(data[i].first, c.type);
            EXPECT_EQ(data[i].second, text);
        }
        // Grix reads the written file as the workbook showed it, but for the cells named.
        const std::string writtenDump = grixtest::ConvertedDump({GRIX_CONVERT}, written, mScratch.Path());
        const auto after = grixtest::DumpedCells(writtenDump);
        ExpectShown(grixtest::DumpedTexts(writtenDump), book.date1904, Reader::kGrix);

        std::set<size_t> changed;
        for (size_t row = 1; row <= std::size(kCases); ++row) {
            const auto was = before.find({row, 1});
            const auto is = after.find({row, 1});
            ASSERT_TRUE(was != before.end() && is != after.end()) << row;
            if (was->second.text != is->second.text) {
                changed.insert(row);
                continue;
            }
            const double held = std::stod(was->second.value);
            const double back = std::stod(is->second.value);
            if (data[row - 1].first != "DateTime") {
                EXPECT_EQ(ShortestText(back), ShortestText(held)) << "row " << row;
                continue;
            }
            // In the workbook's own count, Excel's 29 February 1900 as the 28th.
            double own = kCases[row - 1].value;
            if (!book.date1904 && std::round(own * 86400000) >= 60.0 * 86400000
                && std::round(own * 86400000) < 61.0 * 86400000)
                own -= 1;
            EXPECT_NEAR(book.date1904 ? back : ExFormat::Serial1904To1900(back), own, 0.5 / 86400000 + 1e-12)
                << "row " << row;
        }
        EXPECT_EQ(FalseLeapDaysNamed(book.out), changed) << book.out;
        EXPECT_NE(book.out.find(changed.empty() ? "\"export_code\": 0," : "\"export_code\": 32007,"),
            std::string::npos) << book.out;
    }
}

// LibreOffice shows each written cell as Grix reads it back: 6 hours, not 35094. Skipped without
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
        ExpectShown(shown, book.date1904, Reader::kLibreOffice);
    }
}
