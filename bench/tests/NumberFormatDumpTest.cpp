// Number formats as a user sees them: workbooks made here, read by the Open XML bundle through
// grix-convert, the --dump texts and exports compared with texts worked out apart from Grix.
// Numbers with Python's decimal (the value rounded half up to 15 significant digits, then to the places the
// format shows), dates with datetime; the other rules as the spreadsheet program (its CSVs in the
// corpus) or LibreOffice shows the same codes.
#include "plugins/common/tests/NumberFormatTexts.h"
#include "testing/ConvertDump.h"
#include "testing/Corpus.h"
#include "testing/LibreOffice.h"
#include "testing/ProgramRun.h"
#include "testing/XlsxTestSupport.h"

#include <gtest/gtest.h>

#include <charconv>
#include <map>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Shown {
    const char* code;
    double value;
    const char* text;
    const char* string = nullptr; // a text cell's own text instead of the value
};

std::string Shortest(double value)
{
    char digits[32];
    return std::string(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

class NumberFormatDump : public testing::Test {
protected:
    // A workbook with these number formats and cell formats ("<numFmt>" and "<xf>" elements) and
    // rows ("<c>" elements of column A, one a row), written to the scratch folder.
    fs::path Book(const std::string& numFmts, const std::string& xfs, const std::vector<std::string>& cells,
        bool date1904 = false)
    {
        std::string sheet = "<sheetData>";
        for (size_t row = 1; row <= cells.size(); ++row)
            sheet += "<row r=\"" + std::to_string(row) + "\">" + cells[row - 1] + "</row>";
        sheet += "</sheetData>";
        const fs::path xlsx = mScratch.Path() / "formats.xlsx";
        xlsxtest::WorkbookBuilder workbook;
        workbook.SetStyles(xlsxtest::Styles(numFmts, xfs)).AddSheet("Formats", sheet);
        if (date1904)
            workbook.SetWorkbookExtras("<workbookPr date1904=\"1\"/>", "");
        grixtest::WriteFile(xlsx, workbook.Build());
        return xlsx;
    }

    // grix-convert's run on the file: its export in the format named to out, or with no format its
    // copy of the cells to out.
    grixtest::ProgramResult Convert(const std::string& format, const fs::path& out, const fs::path& file)
    {
        std::vector<std::string> run = {GRIX_CONVERT, "--app", GRIX_APP_DIR};
        if (format.empty())
            run.insert(run.end(), {"--copy", out.string()});
        else
            run.insert(run.end(), {"--export", format, "-o", out.string()});
        run.push_back(file.string());
        return grixtest::RunProgram(run, mScratch.Path());
    }

    // The cells of column A, row by row, of a file as grix-convert's dump shows them.
    std::vector<grixtest::DumpedCell> DumpColumn(const fs::path& file, size_t rows)
    {
        std::map<grixtest::DumpPlace, grixtest::DumpedCell> cells
            = grixtest::DumpedCells({GRIX_CONVERT, "--app", GRIX_APP_DIR}, file, mScratch.Path());
        std::vector<grixtest::DumpedCell> column(rows);
        for (size_t row = 1; row <= rows; ++row)
            column[row - 1] = cells[{row, 1}];
        return column;
    }

    // The displayed text of column A, row by row, of the workbook of Book.
    std::vector<std::string> Dump(const std::string& numFmts, const std::string& xfs, const std::vector<std::string>& cells,
        bool date1904 = false)
    {
        std::vector<std::string> shown;
        for (const grixtest::DumpedCell& cell : DumpColumn(Book(numFmts, xfs, cells, date1904), cells.size()))
            shown.push_back(cell.text);
        return shown;
    }

    // A workbook of each case's value (or text) in a cell of its own format, a case a row.
    fs::path CasesBook(const std::vector<Shown>& cases, bool date1904 = false)
    {
        std::vector<xlsxtest::CodedCell> cells;
        for (const Shown& c : cases)
            cells.emplace_back(c.code, c.string ? "" : Shortest(c.value), c.string ? c.string : "");
        const fs::path xlsx = mScratch.Path() / "formats.xlsx";
        grixtest::WriteFile(xlsx, xlsxtest::ColumnWorkbook("Formats", cells, date1904));
        return xlsx;
    }

    static std::string CaseName(const Shown& c)
    {
        return std::string(c.code) + " with " + (c.string ? std::string(c.string) : Shortest(c.value));
    }

    // Each case's value (or text) in a cell of its own format: the dump shows the text, and a text
    // cell's own text as its value.
    void ExpectShown(const std::vector<Shown>& cases, bool date1904 = false)
    {
        const std::vector<grixtest::DumpedCell> shown = DumpColumn(CasesBook(cases, date1904), cases.size());
        for (size_t i = 0; i < cases.size(); ++i) {
            SCOPED_TRACE(CaseName(cases[i]) + (date1904 ? " (1904)" : " (1900)"));
            EXPECT_EQ(shown[i].text, cases[i].text);
            if (cases[i].string)
                EXPECT_EQ(shown[i].value, cases[i].string);
        }
    }

    grixtest::ScratchDir mScratch;
};

} // namespace

// Fixed and scientific numbers show the decimal that was typed, rounded: 15 significant digits
// first, then the format's places, halves away from zero; places past the fifteenth digit are 0.
TEST_F(NumberFormatDump, NumbersAreRoundedFromTheirFifteenDigitDecimal)
{
    ExpectShown({
        {"#,##0.00", 0.155, "0.16"},
        {"0.00", 1.005, "1.01"},
        {"#,##0.00", 22.575, "22.58"},
        {"0.00", -1.005, "-1.01"},
        {"0.00", 0.125, "0.13"},
        {"0.00", 0.0049999, "0.00"},
        {"0", 2.4999999999999996, "3"},
        {"#,##0", 1234.5, "1,235"},
        {"0%", 0.155, "16%"},
        {"0.0%", 0.0005, "0.1%"},
        {"0.00E+00", 12355, "1.24E+04"},
        {"0.00E+00", -9.995, "-1.00E+01"},
        {"##0.0E+0", 0.00012345, "123.5E-6"},
        {"0.000000000000000", 11342283.423312399536371, "11342283.423312400000000"},
        {"0", 12345678901234567.0, "12345678901234600"},
        {"#,##0", 1e20, "100,000,000,000,000,000,000"},
        {"0.0000000000000000000E+00", 1.0 / 3, "3.3333333333333300000E-01"},
    });
}

// A fraction format shows the fraction closest to the value among the denominators its digits
// allow (expected texts from Python's fractions.Fraction.limit_denominator); one that rounds to a
// whole one is carried into the whole number.
TEST_F(NumberFormatDump, FractionsAreTheClosestAndCarryIntoTheWholeNumber)
{
    ExpectShown({
        {"# ?/?", 1.999, "2 "},
        {"# ?/?", -1.999, "-2 "},
        {"# ?/?", -0.97, "-1 "},
        {"# ?/?", -0.94, "- 8/9"}, // closer than 1
        {"# ?/?", 0.96, "1 "},
        {"# ?/4", 1.99, "2 "},
        {"# ?\?/16", -0.99, "-1 "},
        {"?/4", 0.99, "4/4"}, // no whole number to carry into
        {"?/?", 1.999, "2/1"},
        // The closest fraction the digits allow (Python's Fraction.limit_denominator).
        {"# ?/?", 12.3, "12 2/7"},
        {"# ?/?", -0.3, "- 2/7"},
        {"# ?/?", 1.07, "1 1/9"},
        {"?/?", 12.3, "86/7"},
        {"# ?\?/?\?", 1.27, "1 17/63"},
        {"# ?\?/?\?", -1.03, "-1  2/67"},
        {"# ?\?/?\?", -0.89, "- 81/91"},
    });
}

// "AM/PM" or "A/P" alone shows the half of the day.
TEST_F(NumberFormatDump, AmPmAloneShowsTheHalfOfTheDay)
{
    ExpectShown({
        {"AM/PM", 1234.567, "PM"},
        {"AM/PM", 0.25, "AM"},
        {"A/P", 1234.567, "P"},
        {"AM/PM h:mm", 0.75, "PM 6:00"},
    });
}

// A section's condition chooses it: the first whose condition holds, one without a condition for
// the rest; a condition section taking a negative number writes the minus sign unless it takes
// negative numbers alone.
TEST_F(NumberFormatDump, ConditionsChooseTheSection)
{
    ExpectShown({
        {"[>999999]#,,\"M\";[>999]#,\"K\";#", 1021.02, "1K"},
        {"[>999999]#,,\"M\";[>999]#,\"K\";#", 5, "5"},
        {"[>999999]#,,\"M\";[>999]#,\"K\";#", 2500000, "3M"},
        {"[<=9999999]###\\-####;\\(###\\)\\ ###\\-####", -12345.67891, "-1-2346"},
        {"[<=9999999]###\\-####;\\(###\\)\\ ###\\-####", 5551234, "555-1234"},
        {"[<=9999999]###\\-####;\\(###\\)\\ ###\\-####", 12345678901, "(1234) 567-8901"},
        {"[<0]\\(0\\);0", -5, "(5)"},
        {"[>=0]0.00;\\(0.00\\)", -5, "(5.00)"},
        {"[=1]\"one\";[=2]\"two\";0", 2, "two"},
        {"[>5]0;0;\"z\"", 3, "z"},
        {"[>5]0;0;\"z\"", -3, "3"},
        {"[Red][<=100]0;[Blue][>100]0", -50, "-50"},
        {"[>100]0.00;[<-100]0.0", 5, "5"}, // none holds: General
    });
}

// A cell format may name an East Asian date or time by its ID alone (27 to 36, 50 to 58): it shows
// the locale's short date, 32 to 35 its time with seconds, as LibreOffice shows them; a code the
// workbook gives such an ID wins, and IDs past them are General. Serial 45127.462472095 is
// 2023-07-20 11:05:57.589 counted from 1899-12-30 and 2027-07-21 from 1904 (Python's datetime).
TEST_F(NumberFormatDump, EastAsianBuiltInIdsShowTheLocalesDateOrTime)
{
    struct Case {
        int id;
        const char* value;
        const char* shown1900;
        const char* shown1904;
    };
    std::vector<Case> cases;
    for (int id = 27; id <= 58; id = id == 36 ? 50 : id + 1) {
        const bool time = id >= 32 && id <= 35;
        if (id == 31)
            cases.push_back({id, "45127.462472095", "2023", "2027"}); // its code listed below
        else
            cases.push_back({id, "45127.462472095", time ? "11:05:58" : "7/20/23", time ? "11:05:58" : "7/21/27"});
    }
    cases.push_back({14, "45127.462472095", "7/20/23", "7/21/27"});
    cases.push_back({59, "2.5", "2.5", "2.5"});
    std::string xfs = "<xf numFmtId=\"0\" fontId=\"0\" xfId=\"0\"/>";
    std::vector<std::string> cells;
    for (const Case& c : cases) {
        xfs += "<xf numFmtId=\"" + std::to_string(c.id) + "\" fontId=\"0\" xfId=\"0\" applyNumberFormat=\"1\"/>";
        cells.push_back("<c r=\"A" + std::to_string(cells.size() + 1) + "\" s=\"" + std::to_string(cells.size() + 1)
            + "\"><v>" + c.value + "</v></c>");
    }
    for (const bool is1904 : {false, true}) {
        SCOPED_TRACE(is1904 ? "1904" : "1900");
        const std::vector<std::string> shown = Dump("<numFmt numFmtId=\"31\" formatCode=\"yyyy\"/>", xfs, cells, is1904);
        for (size_t i = 0; i < cases.size(); ++i)
            EXPECT_EQ(shown[i], is1904 ? cases[i].shown1904 : cases[i].shown1900) << "ID " << cases[i].id;
    }
}

// '#' writes no insignificant zero, after the point as before it; '?' writes a space for it.
TEST_F(NumberFormatDump, HashWritesNoInsignificantZero)
{
    ExpectShown({
        {"#.##", 12.3, "12.3"},
        {"[Red]#.##", 12.3, "12.3"},
        {"#.##", 12, "12."},
        {"#.##", 0.5, ".5"},
        {"0.0#", 12.345, "12.35"},
        {"0.0#", 12, "12.0"},
        {"#,##0.0#", 1234.5, "1,234.5"},
        {"#.00", 12.3, "12.30"},
        {"0.#0", 1.05, "1.05"},
        {"0.??", 1.5, "1.5 "},
        {"0.0#E+00", 1500, "1.5E+03"},
        {"#,###", 0, ""},
    });
}

// Under a Japanese locale a date shows its era ('g' the initial, 'gg' the first character of the
// name, 'ggg' the name) and the year of the era ('e', 'ee').
TEST_F(NumberFormatDump, JapaneseDatesShowTheEraAndItsYear)
{
    ExpectShown({
        {"[$-411]ggge\"\u5E74\"m\"\u6708\"d\"\u65E5\";@", 44197, "\u4EE4\u548C3\u5E741\u67081\u65E5"},
        {"[$-411]ge.m.d", 100, "M33.4.9"},
        {"[$-411]gge", 43585, "\u5E7331"},
        {"[$-411]gge", 43586, "\u4EE41"},
        {"[$-411]ggge", 32515, "\u662D\u548C64"},
        {"[$-411]ee", 44197, "03"},
    });
}

// A section holding '@' is the text section: a negative number takes the first section, with its
// minus sign.
TEST_F(NumberFormatDump, TheTextSectionShowsNoNumber)
{
    ExpectShown({
        {"0.00;@", -5.25, "-5.25"},
        {"#,##0;@", -1234, "-1,234"},
        {"General;@", -5.25, "-5.25"},
        {"0;-0;@", 0, "0"},
    });
}

// A cell format that says it does not apply its number format still shows the one it names, as
// spreadsheet programs read it.
TEST_F(NumberFormatDump, ACellFormatShowsTheNumberFormatItNamesWhateverItsApplyFlag)
{
    const std::vector<std::string> shown = Dump("",
        "<xf numFmtId=\"0\" fontId=\"0\" xfId=\"0\"/>"
        "<xf numFmtId=\"1\" fontId=\"0\" xfId=\"0\" applyNumberFormat=\"0\"/>"
        "<xf numFmtId=\"2\" fontId=\"0\" xfId=\"0\" applyNumberFormat=\"false\"/>"
        "<xf numFmtId=\"2\" fontId=\"0\" xfId=\"0\"/>",
        {"<c r=\"A1\" s=\"1\"><v>2.1</v></c>", "<c r=\"A2\" s=\"2\"><v>2.1</v></c>", "<c r=\"A3\" s=\"3\"><v>2.1</v></c>",
            "<c r=\"A4\" s=\"0\"><v>2.1</v></c>"});
    EXPECT_EQ(shown, (std::vector<std::string> {"2", "2.10", "2.10", "2.1"}));
}

// What formats show in a workbook of either date system, against texts worked out apart from
// Grix (tools/gen-number-format-texts.py, with Python's decimal, fractions and datetime): fractions
// of the value's 15 digits, the closest the digits allow; General rounding a tie of the decimal
// typed away from zero; dates and times before day 0 ('#' across the cell in the 1900 system, a
// minus sign and the date or time of the magnitude in the 1904 system) and past 9999 ('#'); 'e'
// outside the Japanese calendar as the year; numbers hundreds of digits wide, whole, the largest
// double's under a fraction too; commas beside skips, fills before a second's digits. The Text
// export and Copy write what is shown.
TEST_F(NumberFormatDump, FormatsShowTheValueInEitherDateSystem)
{
    using Case = numberformattexts::FormatCase;
    const auto& kCases = numberformattexts::kFormatCases;
    for (const bool date1904 : {false, true}) {
        SCOPED_TRACE(date1904 ? "1904" : "1900");
        std::vector<Shown> cases;
        std::string lines;
        for (const Case& c : kCases) {
            cases.push_back({c.code, c.value, date1904 ? c.shown1904 : c.shown1900});
            lines += std::string(cases.back().text) + "\n";
        }
        ExpectShown(cases, date1904);
        const fs::path book = CasesBook(cases, date1904);
        const std::string system = date1904 ? "1904" : "1900";
        const fs::path text = mScratch.Path() / ("formats" + system + ".txt");
        const fs::path copy = mScratch.Path() / ("copy" + system + ".txt");
        for (const auto& [format, out] : {std::pair {"Text", text}, std::pair {"", copy}}) {
            const grixtest::ProgramResult run = Convert(format, out, book);
            ASSERT_TRUE(run.status == 0 || run.status == 32007) << format << run.out << run.err;
        }
        EXPECT_EQ(grixtest::ReadFile(text), lines);
        EXPECT_EQ(grixtest::ReadFile(copy), lines);
    }
}

// The rows of that table LibreOffice shows alike (where it is installed): fixed numbers hundreds of
// digits wide, commas beside skips, fills before a second's digits.
TEST_F(NumberFormatDump, LibreOfficeShowsTheWideNumbersAndMadeCodesAlike)
{
    if (!grixtest::HasLibreOffice())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed";
    std::vector<Shown> cases;
    for (const numberformattexts::FormatCase& c : numberformattexts::kFormatCases) {
        if (c.libreOffice)
            cases.push_back({c.code, c.value, c.shown1900});
    }
    const std::vector<std::vector<std::string>> rows = grixtest::LibreOfficeRows(CasesBook(cases), mScratch.Path());
    ASSERT_EQ(rows.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(rows[i].at(0), cases[i].text) << CaseName(cases[i]);
}

namespace {

// A ';' in quotes or after '\' separates no sections (LibreOffice shows these texts).
const std::vector<Shown> kQuotedSemicolons = {
    {"0.00\" a;b\"", -5, "-5.00 a;b"},
    {"\"x;y\"0", -5, "-x;y5"},
    {"#,##0\" pcs; net\"", -5, "-5 pcs; net"},
    {"0\\;0;(0)", -5, "(5)"},
    {"0\\;0;(0)", 25, "2;5"},
};

// A comma in a date or time shows as it stands, after the decimals of the seconds too (18:00 is
// 0.75 of a day; LibreOffice shows these texts).
const std::vector<Shown> kCommasInTimes = {
    {"hh:mm:ss.00,", 0.75, "18:00:00.00,"},
    {"hh:mm:ss,", 0.75, "18:00:00,"},
    {"[h]:mm:ss.0,,", 1.75, "42:00:00.0,,"},
};

// A text shows through its format's text section and keeps its own text as its value.
const std::vector<Shown> kTextSections = {
    {"\"ID-\"@", 0, "ID-abc", "abc"},
    {"#,##0;-#,##0;0;@\\ ", 0, "foo ", "foo"},
    {"0;0;0;\"fixed\"", 0, "fixed", "abc"},
    {"@", 0, "abc", "abc"},
    {"0.00", 0, "abc", "abc"},
};

} // namespace

TEST_F(NumberFormatDump, SemicolonsInQuotesAndEscapesSeparateNoSections)
{
    ExpectShown(kQuotedSemicolons);
    // The Text export writes what is shown.
    const fs::path text = mScratch.Path() / "formats.txt";
    const grixtest::ProgramResult run = Convert("Text", text, CasesBook(kQuotedSemicolons));
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    std::string expected;
    for (const Shown& c : kQuotedSemicolons)
        expected += std::string(c.text) + "\n";
    EXPECT_EQ(grixtest::ReadFile(text), expected);
}

TEST_F(NumberFormatDump, ACommaInADateOrTimeShowsAsItStands)
{
    ExpectShown(kCommasInTimes);
}

// Excel refuses an elapsed minute after the hour of the clock ("HH[M]", which LibreOffice wrote in
// its LONumbers.xls) and shows the number as General: its own CSVs of that workbook show 1234.567
// (LibreOffice shows 001777776 there, hours then elapsed minutes).
TEST_F(NumberFormatDump, AnElapsedMinuteAfterTheHourShowsTheNumberAsExcelDoes)
{
    ExpectShown({
        {"HH[M]", 1234.567, "1234.567"},
        {"HH[MM]", -1234.5678, "-1234.5678"},
        {"hh:[ss]", 0.5, "0.5"},
        {"[h]:mm", 1.5, "36:00"}, // an elapsed field of its own stays
        {"[mm]:ss", 0.25, "360:00"},
    });
}

// Exports write a text as they write values: the Text export what is shown, the XML spreadsheet
// export the cell's own text under the format, which shows it again as it was (not "foo  ").
TEST_F(NumberFormatDump, TextsShowThroughTheTextSectionAndKeepTheirOwn)
{
    ExpectShown(kTextSections);
    const fs::path book = CasesBook(kTextSections);
    const fs::path text = mScratch.Path() / "texts.txt";
    const fs::path xml = mScratch.Path() / "texts.xml";
    for (const auto& [format, out] : {std::pair {"Text", text}, std::pair {"XML Spreadsheet", xml}}) {
        const grixtest::ProgramResult run = Convert(format, out, book);
        ASSERT_EQ(run.status, 0) << run.out << run.err;
    }
    std::string shown;
    for (const Shown& c : kTextSections)
        shown += std::string(c.text) + "\n";
    EXPECT_EQ(grixtest::ReadFile(text), shown);
    const std::string written = grixtest::ReadFile(xml);
    EXPECT_NE(written.find("<Data ss:Type=\"String\">foo</Data>"), std::string::npos) << written;
    const std::vector<grixtest::DumpedCell> again = DumpColumn(xml, kTextSections.size());
    for (size_t i = 0; i < kTextSections.size(); ++i) {
        SCOPED_TRACE(CaseName(kTextSections[i]));
        EXPECT_EQ(again[i].text, kTextSections[i].text);
        EXPECT_EQ(again[i].value, kTextSections[i].string);
    }
}

// LibreOffice reads the workbooks of the cases above to the same texts. Skipped without it.
TEST_F(NumberFormatDump, LibreOfficeShowsTheSameTexts)
{
    if (!grixtest::HasLibreOffice())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed";
    std::vector<Shown> cases = kQuotedSemicolons;
    cases.insert(cases.end(), kCommasInTimes.begin(), kCommasInTimes.end());
    cases.insert(cases.end(), kTextSections.begin(), kTextSections.end());
    const std::vector<std::vector<std::string>> rows = grixtest::LibreOfficeRows(CasesBook(cases), mScratch.Path());
    ASSERT_EQ(rows.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(rows[i].at(0), cases[i].text) << CaseName(cases[i]);
}

namespace {

// One reading of a code's letters: codes whose letters are upper case, whose quoted or escaped
// characters stand beside a comma, a fill or a month, and text sections, with the texts LibreOffice
// shows for them (its text export), except where a row says otherwise. 0.25 is 06:00; 0.7549 is
// 18:07:03; 45000 is 15 March 2023, 45000.00625 nine minutes past its midnight.
const std::vector<Shown> kOneReading = {
    // Letters of times in either case.
    {"HH:MM", 0.25, "06:00"},
    {"HH:MM:SS", 0.25009259259259259, "06:00:08"},
    {"H", 0.25, "6"},
    {"SS", 0.25009259259259259, "08"},
    {"HHMM", 0.25, "0600"},
    {"[H]:MM", 1.25, "30:00"},
    {"YYYY-MM-DD", 45000, "2023-03-15"},
    // A quoted or escaped digit is no digit placeholder beside a comma.
    {"#,##0,\" K (000)\"", 45000.75, "45 K (000)"},
    {"0,\"0\"", 45000.75, "450"},
    {"0,\\0", 45000.75, "450"},
    {"#,##0,\"000\"", 45000.75, "45000"},
    {"0.0,\"0\"", 45000.75, "45.00"},
    {"0\\0,", 1234567, "12345670,"},
    {"\"#\",##0", 1234567, "#,1234567"},
    // The character after '*' is no code, in a date, a time or between sections.
    {"hh:mm*s", 0.7549, "18:07"},
    {"*dhh:mm", 0.7549, "18:07"},
    {"*\"hh:mm", 0.7549, "18:07"},
    {"*;yyyy-mm-dd", 45000, "2023-03-15"},
    {"0.0;-0.0;*;@", 0, "0.0"},
    {"0;0;0;&*;@", 0, "&abc", "abc"},
    // Minutes or month: an escaped ';' is no section's end; every '@' is the text; each '0' after
    // a time's point is the next digit of its second; a skip between digits is a space.
    {"mm\\;ssyy", 45000.00625, "09;0023"},
    {"mm\";\"ssyy", 45000.00625, "09;0023"},
    {"@@", 0, "abcabc", "abc"},
    {"@\"-\"@", 0, "abc-abc", "abc"},
    {"h:mm:ss.0,0", 0.5, "12:00:00.0,0"},
    {"h:mm:ss.0,0", 0.50000142824, "12:00:00.1,2"},
    {"0_)0", 45000.75, "4500 1"},
    // A bare '+' ends the whole number's placeholders as a space does.
    {"#+?/?", 12.25, "12+1/4"},
    {"0+?/?", -2.75, "-2+3/4"},
    // '?' is a digit placeholder beside a comma as '0' and '#' are: it groups and scales, and the
    // groups run on in threes through the places that stand for no digit.
    {"#,?", 12345, "12,345"},
    {"0,?", 12345, "12,345"},
    {"?,", 1234567, "1235"},
    {"??,???", 12345, "12,345"},
    {"??,???", 123, "   123"},
    {"0,0000", 5, "00,005"},
    // A fill has no room in a text of its own: it shows nothing, in a number and a date alike.
    {"*-0", 12.25, "12"},
    {"0*-", 12.25, "12"},
    {"0*=0", 12.25, "12"},
    {"0* 0", 12.25, "12"},
    {"yyyy*-mm", 45000, "202303"},
    // Each digit placeholder after a time's point is a digit of the second's fraction.
    {"hh:mm:ss.\" \"0", 0.999999, "23:59:59. 9"},
    {"[h]:mm:ss.\" \"00", 1.5000011, "36:00:00. 10"},
    // A fill stands beside no token and ends no run of placeholders: a comma after it groups, a
    // numerator or denominator keeps its places.
    {"#*-,##0", 52099678, "52,099,678"},
    {"#,*-##0", 52099678, "52,099,678"},
    {"# ?*x?/??", 12.3, "12  3/10"},
    {"# ?/?*=?", 12.3, "12 3/10"},
    // A '0' of a denominator past its digits pads it before them, so that it reads as its value.
    {"# ?/00", 12.25, "12 1/04"},
    {"# ?/0?", 12.25, "12 1/04"},
    {"# ?/#0", 12.25, "12 1/4"},
    {"# ?/00", 12.3, "12 3/10"},
    {"?/000", 0.25, "1/004"},
    // A fraction's whole number follows the number rule for its '0's and commas.
    {"0 ?/?", 0.5, "0 1/2"},
    {"0 ?/?", -0.5, "-0 1/2"},
    {"0+?/?", 0.5, "0+1/2"},
    {"00 ?/?", 0.5, "00 1/2"},
    {"#,##0 ?/?", 12345.5, "12,345 1/2"},
    {"0,000 ?/?", 5.5, "0,005 1/2"},
    {"?,??? ?/?", 5.5, "    5 1/2"},
    // A skip between the number and text after it is room of one space.
    {"0_)\"x\"", 64, "64 x"},
    {"0_)_)\" kg\"", 64, "64   kg"},
    {"0.0_)%", 0.5, "50.0 %"},
    {"#,##0_ \"\xD1\x80\xD1\x83\xD0\xB1.\"", 35990, "35,990 \xD1\x80\xD1\x83\xD0\xB1."},
    {"# ?/?_)\"x\"", 12.25, "12 1/4 x"},
    {"0_)0\"x\"", 645, "64 5x"},
    // And between text and the number after it.
    {"\"x\"_(0", 64, "x 64"},
    {"\"x\"_(0", -64, "-x 64"},
    {"\"$\"_(#,##0", 1234, "$ 1,234"},
    {"\"x\"_(# ?/?", 12.25, "x 12 1/4"},
    // Skips among a numerator's or a denominator's placeholders are room before its digits, never
    // between them; among a whole number's, as among a number's, they are between its digits.
    {"# ?_)?/??", 12.37, "12  27/73"},
    {"# #_)?/?", 12.37, "12  3/8"},
    {"# ?/?_)?", 12.37, "12 27/ 73"},
    {"# ?/?_)?", 12.25, "12 1/ 4"},
    {"# ?/?_)?_)?", 12.123, "12 100/  813"},
    {"#_)# ?/?", 12345.25, "1234 5 1/4"},
    {"0.0_)0", 1.25, "1.2 5"},
    {"0.00E+_)00", 12345, "1.23E+ 04"},
    {"0_)0.0_)0E+00", 12345, "0 1.2 3E+04"},
    // A skip in a date or time is room between two things shown.
    {"h:mm_)\"h\"", 0.75, "18:00 h"},
    {"\"at\"_(h:mm", 0.75, "at 18:00"},
    {"h_)mm", 0.75, "18 00"},
    {"yyyy_)mm_)dd", 45000, "2023 03 15"},
    {"h:mm_)AM/PM", 0.75, "6:00 PM"},
    {"[h]_)\"h\"", 1.5, "36 h"},
    {"mmm_) d", 45000, "Mar  15"},
};

// What the AppleWorks export of those rows and the next shows, read again: a time of day as
// AppleWorks's time with AM or PM (never a date), an elapsed time of a day or more as its days, a date
// as the short date, a number a comma scaled unscaled, a fraction as its decimal, a text as its own
// (AppleWorks has no text formats: the note names the cells whose format showed another).
const char* const kOneReadingInAppleWorks[] = {
    "6:00 AM", "6:00:08 AM", "6:00 AM", "6:00:08 AM", "6:00 AM", "1.25", "3/15/23",
    "45,001", "45001", "45001", "45,001", "45000.8", "1234567", "1234567",
    "6:07 PM", "6:07 PM", "6:07 PM", "3/15/23", "0.0", "abc",
    "3/15/23", "3/15/23", "abc", "abc", "12:00:00 PM", "12:00:00 PM", "45001",
    "12.25", "-2.75", "12,345", "12,345", "1234567", "12,345", "123", "5",
    "12", "12", "12", "12", "3/15/23", "12:00:00 AM", "1.5000011",
    "52,099,678", "52,099,678", "12.300", "12.300", "12.250", "12.250", "12.250", "12.300", "0.2500",
    "0.50", "-0.50", "0.50", "0.50", "12,345.50", "5.50", "5.50", "64", "64", "50.0%", "35,990", "12.25", "645",
    "64", "-64", "$1,234", "12.25", "12.370", "12.37", "12.370", "12.250", "12.1230", "12345.25", "1.25",
    "1.23e+4", "1.23e+4",
    "6:00 PM", "6:00 PM", "6:00 PM", "3/15/23", "6:00 PM", "1.5", "Mar 15, 2023",
    // The rows LibreOffice shows otherwise (below).
    "1234567", "12.25", "1,234", "3/15/23",
    "12.25", "1.50", "-2.75", "12345.000", "12.250", "1.500", "12,345.00", "1,234.57",
    "$1,234.50", "12345.000", "12.300", "12.250", "6:00 PM", "1.23e+4",
};

// LibreOffice groups the digits after an escaped '#' ("#1,234,567"), though not after the same '#'
// in quotes: Grix reads both as the one literal they are. It reads a skip or a fill before a
// fraction's numerator as part of it (" 49/4", "49/4"), where Grix ends the whole number there as at
// a space. It writes skips at the ends of a number as spaces (" 1,234 ", a rial sign and a space) and
// a space for each '?' of a fraction after its digits or where it shows none ("12 1/4 ",
// "12,345    "), where Grix writes none at the end of the text; so it writes skips at the ends of a
// date. It writes no room for a skip among a numerator's places where a digit is missing ("12  3/10")
// nor a '0' of a denominator or an exponent after one ("1/ 4", "E+ 4"). It reads no date in 'd.#0',
// whose '0' after the point is a digit of the second's fraction to Grix.
const std::vector<Shown> kOneReadingNotLibreOffice = {
    {"\\#,##0", 1234567, "#,1234567"},
    {"#_)?/?", 12.25, "12 1/4"},
    {"_(* #,##0_)", 1234, "1,234"},
    {"d.#0", 45000.25, "15.0"},
    {"#*-?/?", 12.25, "12 1/4"},
    {"#* ?/?", 1.5, "1 1/2"},
    {"#*-?/?", -2.75, "-2 3/4"},
    {"# ?*x?/??", 12345, "12345 "},
    {"# ?/?0", 12.25, "12 1/4"},
    {"# ??/?0", 1.5, "1  1/2"},
    {"#,##0 ?/?", 12345, "12,345 "},
    {"#,##0.00_)[$\xEF\xB7\xBC-429]_ ", 1234.567, "1,234.57 \xEF\xB7\xBC"},
    {"\"$\"_(_(#,##0.00_)", 1234.5, "$  1,234.50"},
    {"# ?_)?/??", 12345, "12345 "},
    {"# ?_)?/??", 12.3, "12   3/10"},
    {"# ?/0_)0", 12.25, "12 1/ 04"},
    {"_(h:mm_)", 0.75, "18:00"},
    {"0.00E+0_)0", 12345, "1.23E+ 04"},
};

} // namespace

TEST_F(NumberFormatDump, EveryReaderTakesTheSameTokensOfACode)
{
    std::vector<Shown> cases = kOneReading;
    cases.insert(cases.end(), kOneReadingNotLibreOffice.begin(), kOneReadingNotLibreOffice.end());
    ExpectShown(cases);
}

TEST_F(NumberFormatDump, LibreOfficeReadsTheTokensAlike)
{
    if (!grixtest::HasLibreOffice())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed";
    const std::vector<std::vector<std::string>> rows = grixtest::LibreOfficeRows(CasesBook(kOneReading), mScratch.Path());
    ASSERT_EQ(rows.size(), kOneReading.size());
    for (size_t i = 0; i < kOneReading.size(); ++i)
        EXPECT_EQ(rows[i].at(0), kOneReading[i].text) << CaseName(kOneReading[i]);
}

// The XML spreadsheet export writes each code so that Grix and LibreOffice show what Grix showed
// (the letters in lower case: LibreOffice shows "HH\:MM" as ':'); the Text export and Copy write
// what is shown; the AppleWorks export keeps each number, a time of day as a time.
TEST_F(NumberFormatDump, ExportsKeepWhatTheTokensShow)
{
    std::vector<Shown> cases = kOneReading;
    cases.insert(cases.end(), kOneReadingNotLibreOffice.begin(), kOneReadingNotLibreOffice.end());
    const fs::path book = CasesBook(cases);
    const fs::path xml = mScratch.Path() / "tokens.xml";
    const fs::path cwk = mScratch.Path() / "tokens.cwk";
    const fs::path text = mScratch.Path() / "tokens.txt";
    const fs::path copy = mScratch.Path() / "copy.txt";
    for (const auto& [format, out] : {std::pair {"XML Spreadsheet", xml}, std::pair {"AppleWorks6", cwk},
             std::pair {"Text", text}, std::pair {"", copy}}) {
        const grixtest::ProgramResult run = Convert(format, out, book);
        ASSERT_TRUE(run.status == 0 || run.status == 32007) << format << run.out << run.err;
    }
    std::string lines;
    for (const Shown& c : cases)
        lines += std::string(c.text) + "\n";
    EXPECT_EQ(grixtest::ReadFile(text), lines);
    EXPECT_EQ(grixtest::ReadFile(copy), lines);

    const std::string written = grixtest::ReadFile(xml);
    for (const char* code : {"ss:Format=\"hh:mm\"", "ss:Format=\"hhmm\"", "ss:Format=\"[h]:mm\"",
             "ss:Format=\"yyyy\\-mm\\-dd\"", "ss:Format=\"hh:mm*s\"", "ss:Format=\"hh:mm:ss.&quot; &quot;0\""})
        EXPECT_NE(written.find(code), std::string::npos) << code << "\n" << written;
    const std::vector<grixtest::DumpedCell> again = DumpColumn(xml, cases.size());
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(again[i].text, cases[i].text) << CaseName(cases[i]);
    if (grixtest::HasLibreOffice()) {
        const std::vector<std::vector<std::string>> rows = grixtest::LibreOfficeRows(xml, mScratch.Path());
        ASSERT_EQ(rows.size(), cases.size());
        for (size_t i = 0; i < kOneReading.size(); ++i)
            EXPECT_EQ(rows[i].at(0), kOneReading[i].text) << CaseName(kOneReading[i]) << " (LibreOffice)";
    }

    const std::vector<grixtest::DumpedCell> appleWorks = DumpColumn(cwk, cases.size());
    ASSERT_EQ(std::size(kOneReadingInAppleWorks), cases.size());
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(appleWorks[i].text, kOneReadingInAppleWorks[i]) << CaseName(cases[i]);
}

namespace {

// A number under the Text format shows as General does, every one of its 15 digits (LibreOffice
// shows these texts).
const std::vector<Shown> kNumbersUnderText = {
    {"@", 4006381333931, "4006381333931"},
    {"@", 123456.789012345, "123456.789012345"},
    {"\"x\"@", 220695536930, "220695536930"},
    {"@", -0.000123456789012345, "-0.000123456789012345"},
};

} // namespace

// What is shown is what is dumped, written to Text and RTF and copied; Grix reads the Text back to
// the same numbers, and so does LibreOffice (where installed).
TEST_F(NumberFormatDump, ANumberUnderTheTextFormatKeepsItsFifteenDigits)
{
    ExpectShown(kNumbersUnderText);
    const fs::path book = CasesBook(kNumbersUnderText);
    std::string lines;
    for (const Shown& c : kNumbersUnderText)
        lines += std::string(c.text) + "\n";
    const fs::path text = mScratch.Path() / "numbers.txt";
    const fs::path rtf = mScratch.Path() / "numbers.rtf";
    const fs::path copy = mScratch.Path() / "copy.txt";
    for (const auto& [option, out] : {std::pair {"Text", text}, std::pair {"RTF", rtf}, std::pair {"", copy}}) {
        const grixtest::ProgramResult result = Convert(option, out, book);
        ASSERT_EQ(result.status, 0) << result.out << result.err;
    }
    EXPECT_EQ(grixtest::ReadFile(text), lines);
    EXPECT_EQ(grixtest::ReadFile(copy), lines);
    const std::string written = grixtest::ReadFile(rtf);
    for (const Shown& c : kNumbersUnderText)
        EXPECT_NE(written.find(c.text), std::string::npos) << c.text << "\n" << written;

    const std::vector<grixtest::DumpedCell> again = DumpColumn(text, kNumbersUnderText.size());
    for (size_t i = 0; i < kNumbersUnderText.size(); ++i) {
        SCOPED_TRACE(CaseName(kNumbersUnderText[i]));
        EXPECT_EQ(again[i].value, kNumbersUnderText[i].text);
        EXPECT_EQ(std::stod(again[i].value), kNumbersUnderText[i].value);
    }
    if (grixtest::HasLibreOffice()) {
        const std::vector<std::vector<std::string>> rows
            = grixtest::LibreOfficeRows(text, mScratch.Path(), "Text - txt - csv (StarCalc)");
        ASSERT_EQ(rows.size(), kNumbersUnderText.size());
        for (size_t i = 0; i < kNumbersUnderText.size(); ++i)
            EXPECT_EQ(rows[i].at(0), kNumbersUnderText[i].text) << CaseName(kNumbersUnderText[i]) << " (LibreOffice)";
    }
}
