// Tables, rows, columns, cells, merged areas, values and rich text as the
// importer sends them to the host.
#include "plugins/common/ExFormat.h"
#include "plugins/xmlss/tests/XMLSSTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace xmlsstest;

namespace {

// The test framework builds a new fixture for each TEST_F, so sheets and font numbers in mHost
// start afresh. ReadINTLRecords before and CleanUp after frame each test, including those that
// make hosts of their own inside a loop of cases.
class TableImport : public testing::Test {
protected:
    void SetUp() override { ExFormat::ReadINTLRecords(); }
    void TearDown() override { ExFormat::CleanUp(); }

    // Imports one sheet of the rows given; the result code.
    SInt32 ImportRows(const std::string& rows, const std::string& styles = {}, const std::string& table = {})
    {
        // The table argument is attribute text for the Table element, so a caller starts it with a
        // space, as in " ss:DefaultRowHeight=\"15\"".
        return Import(mHost, Book(styles, Sheet(rows, table)));
    }
    // For tests that expect exactly one sheet. EXPECT marks a wrong count and goes on, since
    // ASSERT can't be used in a function that returns a value; with no sheet at all, at(0) throws
    // and the test fails instead of reading past the vector. The reference points into mHost, so a
    // further import into that host may end it.
    const RecordedSheet& Only()
    {
        EXPECT_EQ(mHost.sheets.size(), 1u);
        return mHost.sheets.at(0);
    }

    RecordingHost mHost;
};

// 2003-01-05 counts 36164 days from 1904-01-01.
constexpr double k2003_01_05 = 36164;

// One Data element and what the host must get for it. The kind decides which of number and byte is
// compared: number for kSVValueNumber, byte for booleans and errors, neither for texts.
struct ValueCase {
    const char* name;
    const char* data;        // the Data element
    const char* format;      // the cell style's ss:Format, or null
    const char* shown;
    UInt8 kind;
    double number;           // for numbers and dates
    UInt8 byte;              // for booleans and errors
    // Last and with a default, so that cases with text can leave it out; the date without text is
    // the one that sets it to false. It tells an empty text from no text, as both compare equal to
    // "".
    bool hasText = true;
};

} // namespace

TEST_F(TableImport, ConvertsEveryKindOfValue)
{
    // Must be declared before the table and outlive it, because a case keeps the pointer that
    // c_str() gives.
    const std::string kFilled(255, '#');
    // Text that is no number reads as 0 but still sends a number, and "true" for a boolean is 0
    // too, so FALSE. The time 09:03:07 is 32,587 seconds, about 0.37716 of a day, added to 36164.
    // Noon on 1899-12-31 is half a day past day 0, which lies 1461 days before 1904-01-01, so
    // -1460.5. An error missing from the table keeps its text and gets byte 0.
    const ValueCase cases[] = {
        {"number", "<Data ss:Type=\"Number\">3.5</Data>", nullptr, "3.5", kSVValueNumber, 3.5, 0},
        {"number without text", "<Data ss:Type=\"Number\"></Data>", nullptr, "0", kSVValueNumber, 0, 0},
        {"number with sign and space", "<Data ss:Type=\"Number\"> -12</Data>", nullptr, "-12", kSVValueNumber, -12, 0},
        {"number not a number", "<Data ss:Type=\"Number\">abc</Data>", nullptr, "0", kSVValueNumber, 0, 0},
        {"number in exponent form", "<Data ss:Type=\"Number\">1.5E+3</Data>", nullptr, "1500", kSVValueNumber, 1500, 0},
        {"full precision kept", "<Data ss:Type=\"Number\">0.1234567890123</Data>", "0.00", "0.12", kSVValueNumber,
            0.1234567890123, 0},
        {"named format", "<Data ss:Type=\"Number\">1234.5</Data>", "Standard", "1,234.50", kSVValueNumber, 1234.5, 0},
        {"percent", "<Data ss:Type=\"Number\">0.25</Data>", "Percent", "25.00%", kSVValueNumber, 0.25, 0},
        {"format code", "<Data ss:Type=\"Number\">7</Data>", "000", "007", kSVValueNumber, 7, 0},
        {"unknown type reads as number", "<Data ss:Type=\"Currency\">5</Data>", nullptr, "5", kSVValueNumber, 5, 0},
        {"date at midnight", "<Data ss:Type=\"DateTime\">2003-01-05T00:00:00.000</Data>", nullptr, "1/5/03",
            kSVValueNumber, k2003_01_05, 0},
        {"date with a time", "<Data ss:Type=\"DateTime\">2003-01-05T09:03:07.000</Data>", nullptr, "1/5/03 9:03:07",
            kSVValueNumber, k2003_01_05 + (9 * 3600 + 3 * 60 + 7) / 86400.0, 0},
        {"date in its own format", "<Data ss:Type=\"DateTime\">2003-01-05T18:30:00.000</Data>", "yyyy\\-mm\\-dd hh:mm",
            "2003-01-05 18:30", kSVValueNumber, k2003_01_05 + 18.5 / 24, 0},
        {"date with a time zone", "<Data ss:Type=\"DateTime\">2003-01-05T00:00:00Z</Data>", nullptr, "1/5/03",
            kSVValueNumber, k2003_01_05, 0},
        {"half a second in one digit", "<Data ss:Type=\"DateTime\">1904-01-01T00:00:00.5</Data>", "ss.000", "00.500",
            kSVValueNumber, 0.5 / 86400, 0},
        {"time of day before 1904", "<Data ss:Type=\"DateTime\">1899-12-31T12:00:00.000</Data>", "h:mm", "12:00",
            kSVValueNumber, -1460.5, 0},
        {"date before 1904 kept", "<Data ss:Type=\"DateTime\">1900-03-01T00:00:00.000</Data>", "yyyy-mm-dd",
            "1900-03-01", kSVValueNumber, -1401, 0},
        // Before day 0 (1899-12-31) the number counts back from it: 1899-12-29T19:12 is -1.2, and -1462.2 days
        // from 1904 where a date section takes it, which fills the cell with '#' as it shows no date there.
        {"date before day 0 in a date format", "<Data ss:Type=\"DateTime\">1899-12-29T19:12:00.000</Data>",
            "yyyy-mm-dd hh:mm", kFilled.c_str(), kSVValueNumber, -1462.2, 0},
        {"date before day 0 where no date shows", "<Data ss:Type=\"DateTime\">1899-12-29T19:12:00.000</Data>",
            "0.0", "-1.2", kSVValueNumber, -1.2, 0},
        {"date without text", "<Data ss:Type=\"DateTime\"></Data>", nullptr, "", kSVValueNumber, 0, 0, false},
        {"boolean true", "<Data ss:Type=\"Boolean\">1</Data>", nullptr, "TRUE", kSVValueBoolean, 0, 1},
        {"boolean false", "<Data ss:Type=\"Boolean\">0</Data>", nullptr, "FALSE", kSVValueBoolean, 0, 0},
        {"boolean not a number", "<Data ss:Type=\"Boolean\">true</Data>", nullptr, "FALSE", kSVValueBoolean, 0, 0},
        {"error", "<Data ss:Type=\"Error\">#DIV/0!</Data>", nullptr, "#DIV/0!", kSVValueError, 0, 2},
        {"error not in the table", "<Data ss:Type=\"Error\">#SPILL!</Data>", nullptr, "#SPILL!", kSVValueError, 0, 0},
        {"string", "<Data ss:Type=\"String\">a &amp; b</Data>", nullptr, "a & b", kSVValueText, 0, 0},
        {"string without type", "<Data>plain</Data>", nullptr, "plain", kSVValueText, 0, 0},
        {"string with prefix", "<ss:Data ss:Type=\"String\">pre</ss:Data>", nullptr, "pre", kSVValueText, 0, 0},
        {"string in CDATA", "<Data ss:Type=\"String\"><![CDATA[a<b]]></Data>", nullptr, "a<b", kSVValueText, 0, 0},
        {"string keeps line ends", "<Data ss:Type=\"String\">a&#13;&#10;b</Data>", nullptr, "a\r\nb", kSVValueText,
            0, 0},
        {"string in a text section", "<Data ss:Type=\"String\">abc</Data>", "0;0;0;&quot;[&quot;@&quot;]&quot;", "[abc]",
            kSVValueText, 0, 0},
        {"yes and no", "<Data ss:Type=\"Number\">0</Data>", "Yes/No", "No", kSVValueNumber, 0, 0},
    };
    for (const ValueCase& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingHost host;
        // The null test comes before the joining, because adding a null char pointer to a
        // std::string is undefined. Without a format there is no style either, and the cell below
        // then names none.
        const std::string style = c.format
            ? std::string("<Style ss:ID=\"f\"><NumberFormat ss:Format=\"") + c.format + "\"/></Style>"
            : std::string();
        const std::string cell = std::string("<Row><Cell") + (c.format ? " ss:StyleID=\"f\"" : "") + ">" + c.data
            + "</Cell></Row>";
        ASSERT_EQ(Import(host, Book(style, Sheet(cell))), noErr);
        ASSERT_EQ(host.sheets.size(), 1u);
        const RecordedCell* got = host.Sheet().Cell(1, 1);
        // Cell gives null where no cell was recorded at that row and column, and the checks below
        // follow the pointer.
        ASSERT_NE(got, nullptr);
        EXPECT_EQ(got->text, c.shown);
        EXPECT_EQ(got->hasText, c.hasText);
        EXPECT_EQ(got->encoding, kSVFirstUnicodeEncoding);
        ASSERT_TRUE(got->hasValue);
        EXPECT_EQ(got->value.kind, c.kind);
        if (c.kind == kSVValueNumber) {
            // A time is a fraction of a day and often not exact in binary, so the numbers may
            // differ by 1e-9 days, which is under a tenth of a millisecond.
            EXPECT_NEAR(got->value.value.number, c.number, 1e-9);
        } else if (c.kind == kSVValueBoolean || c.kind == kSVValueError) {
            EXPECT_EQ(got->value.value.bytes[0], c.byte);
        }
    }
}

TEST_F(TableImport, DatesGetAFormatAndTheValueRecordNamesIt)
{
    ASSERT_EQ(ImportRows("<Row><Cell><Data ss:Type=\"DateTime\">2003-01-05T00:00:00.000</Data></Cell>"
                         "<Cell><Data ss:Type=\"DateTime\">2003-01-05T00:00:01.000</Data></Cell>"
                         "<Cell ss:StyleID=\"p\"><Data ss:Type=\"Number\">0.5</Data></Cell>"
                         "<Cell ss:StyleID=\"q\"><Data ss:Type=\"Number\">0.75</Data></Cell>"
                         "<Cell ss:StyleID=\"g\"><Data ss:Type=\"DateTime\">2007-02-01T06:00:00.000</Data></Cell>"
                         "<Cell ss:StyleID=\"dg\"><Data ss:Type=\"Number\">39114.25</Data></Cell>"
                         "<Cell ss:StyleID=\"y\"><Data ss:Type=\"Number\">39114.25</Data></Cell></Row>",
                  "<Style ss:ID=\"p\"><NumberFormat ss:Format=\"Percent\"/></Style>"
                  "<Style ss:ID=\"q\"><NumberFormat ss:Format=\"# ?/?\"/></Style>"
                  "<Style ss:ID=\"g\"><NumberFormat ss:Format=\"General\"/></Style>"
                  "<Style ss:ID=\"dg\"><NumberFormat ss:Format=\"ddGeneral\"/></Style>"
                  "<Style ss:ID=\"y\"><NumberFormat ss:Format=\"yyyy\"/></Style>"),
        noErr);
    const RecordedSheet& sheet = Only();
    // The cell names no style, so the DateTime brings a format of its own, with its separators
    // written as escaped literals. At midnight it is a date alone; the next cell, one second
    // later, gets hours, minutes and seconds as well.
    EXPECT_EQ(sheet.Cell(1, 1)->format, "m\\/d\\/yy");
    EXPECT_TRUE(sheet.Cell(1, 1)->value.formatFlags & kSVFormatDate);
    EXPECT_EQ(sheet.Cell(1, 2)->format, "m\\/d\\/yy h\\:mm\\:ss");
    EXPECT_TRUE(sheet.Cell(1, 2)->value.formatFlags & kSVFormatTime);
    // The named format arrives as the code it stands for, and the two zeros after the point give 2
    // decimals.
    EXPECT_EQ(sheet.Cell(1, 3)->format, "0.00%");
    EXPECT_EQ(sheet.Cell(1, 3)->value.decimals, 2);
    EXPECT_TRUE(sheet.Cell(1, 3)->value.formatFlags & kSVFormatPercent);
    EXPECT_EQ(sheet.Cell(1, 4)->value.decimals, 2); // a fraction format
    // A date by its type even where General shows its number; a number by its format's one decision
    // (General beside a date code shows it unmoved). Serial 39114.25 is 37652.25 days from 1904.
    EXPECT_EQ(sheet.Cell(1, 5)->text, "39114.25");
    // The host counts from 1904: 39114.25 less 1462 days is 37652.25. A quarter is exact in
    // binary, so no tolerance is needed.
    EXPECT_EQ(sheet.Cell(1, 5)->value.value.number, 37652.25);
    EXPECT_TRUE(SVFormatIsDate(sheet.Cell(1, 5)->value.formatFlags));
    EXPECT_EQ(sheet.Cell(1, 6)->text, "39114.25");
    EXPECT_EQ(sheet.Cell(1, 6)->value.value.number, 39114.25);
    EXPECT_FALSE(SVFormatIsDate(sheet.Cell(1, 6)->value.formatFlags));
    EXPECT_EQ(sheet.Cell(1, 7)->text, "2007");
    EXPECT_EQ(sheet.Cell(1, 7)->value.value.number, 37652.25);
    EXPECT_TRUE(SVFormatIsDate(sheet.Cell(1, 7)->value.formatFlags));
}

// Excel marks a workbook of the 1904 date system with Date1904 before its worksheets: its numbers
// under date and time formats, and its DateTimes from 1904 on, then count from 1904, and reach the host
// unmoved. Shown texts worked out by hand; days counted with Python's datetime (2021-09-23 is day 43,000
// from 1904-01-01 and 44,462 from 1899-12-30; 1902-05-11 is day -600).
TEST_F(TableImport, AWorkbookMarkedDate1904CountsFrom1904)
{
    const std::string kFilled(255, '#');
    struct Case {
        const char* data;
        const char* format;
        std::string shown1900;
        std::string shown1904;
        double number1900;
        double number1904;
    };
    // A plain number is moved in the 1900 system and sent as it stands in the 1904 system: 0.25
    // becomes 0.25 - 1461 = -1460.75, or stays 0.25, and shows 6:00 either way. A DateTime names
    // its day itself, so it sends the same 43000.25 in both; General, which shows the serial,
    // tells the systems apart with 44462.25 and 43000.25. In the first case 147,620 seconds are 41
    // hours of 3600 seconds and 20 more.
    const Case cases[] = {
        // 147,620.448 seconds before day 0: only the 1904 system shows a negative time.
        {"<Data ss:Type=\"Number\">-1.70857</Data>", "[h]:mm:ss", kFilled, "-41:00:20", -1462.70857, -1.70857},
        {"<Data ss:Type=\"Number\">-0.25</Data>", "h:mm", kFilled, "-6:00", -1461.25, -0.25},
        {"<Data ss:Type=\"Number\">0.25</Data>", "h:mm", "6:00", "6:00", -1460.75, 0.25},
        {"<Data ss:Type=\"DateTime\">1904-01-01T12:00:00.000</Data>", "h:mm", "12:00", "12:00", 0.5, 0.5},
        {"<Data ss:Type=\"DateTime\">2021-09-23T06:00:00.000</Data>", "yyyy-mm-dd hh:mm", "2021-09-23 06:00",
            "2021-09-23 06:00", 43000.25, 43000.25},
        {"<Data ss:Type=\"DateTime\">2021-09-23T06:00:00.000</Data>", "General", "44462.25", "43000.25", 43000.25,
            43000.25},
        // A day before 1904, which Excel does not write in such a file, still shows as its date.
        {"<Data ss:Type=\"DateTime\">1902-05-11T00:00:00.000</Data>", "yyyy-mm-dd", "1902-05-11", "1902-05-11", -600,
            -600},
    };
    std::string styles;
    std::string rows;
    for (size_t i = 0; i < std::size(cases); ++i) {
        const std::string id = "f" + std::to_string(i);
        styles += "<Style ss:ID=\"" + id + "\"><NumberFormat ss:Format=\"" + cases[i].format + "\"/></Style>";
        rows += "<Row><Cell ss:StyleID=\"" + id + "\">" + cases[i].data + "</Cell></Row>";
    }
    // Both runs read the same styles and rows; the mark is the one difference between the two
    // files.
    for (const bool date1904 : {false, true}) {
        SCOPED_TRACE(date1904 ? "Date1904" : "1900");
        RecordingHost host;
        const std::string mark = date1904
            ? "<ExcelWorkbook xmlns=\"urn:schemas-microsoft-com:office:excel\"><Date1904/></ExcelWorkbook>"
            : "";
        // The styles argument stays empty and the Styles element is written into the body, which
        // puts the mark before the styles.
        ASSERT_EQ(Import(host, Book({}, mark + "<Styles>" + styles + "</Styles>" + Sheet(rows))), noErr);
        for (size_t i = 0; i < std::size(cases); ++i) {
            const Case& c = cases[i];
            SCOPED_TRACE(c.data);
            const RecordedCell* got = host.Sheet().Cell(UInt16(i + 1), 1);
            ASSERT_NE(got, nullptr);
            EXPECT_EQ(got->text, date1904 ? c.shown1904 : c.shown1900);
            EXPECT_NEAR(got->value.value.number, date1904 ? c.number1904 : c.number1900, 1e-9);
            EXPECT_TRUE(SVFormatIsDate(got->value.formatFlags));
        }
    }
}

// Date1904 marks the whole workbook only where Excel writes it, a child of ExcelWorkbook before the
// worksheets; once a worksheet is read its cells count from 1900, and so do the later sheets'. Day 1
// is 1900-01-01 (the host's -1460) or 1904-01-02 (1).
TEST_F(TableImport, Date1904CountsOnlyBeforeTheWorksheets)
{
    // The default namespace on ExcelWorkbook passes on to Date1904, so neither needs a prefix.
    const std::string mark = "<ExcelWorkbook xmlns=\"urn:schemas-microsoft-com:office:excel\"><Date1904/></ExcelWorkbook>";
    // The cell holds the number 1 under a date format, so the day it shows tells which system was
    // used.
    const std::string sheet = "<Worksheet ss:Name=\"S\"><Table><Row><Cell ss:StyleID=\"d\"><Data ss:Type=\"Number\">1"
                              "</Data></Cell></Row></Table></Worksheet>";
    struct Case {
        const char* name;
        std::string worksheets;
        bool counts1904;
    };
    // Marking twice counts as marking once. In the last two cases the element has the right name
    // but the wrong parent, or the right parent but the spreadsheet's namespace, as the unprefixed
    // Date1904 falls under the document's default one; neither counts.
    const Case cases[] = {
        {"before the worksheets", mark + sheet + sheet, true},
        {"twice", mark + mark + sheet + sheet, true},
        {"between the worksheets", sheet + mark + sheet, false},
        {"after the worksheets", sheet + sheet + mark, false},
        {"inside another element",
            "<x:ExcelWorkbook><x:WindowHeight><x:Date1904/></x:WindowHeight></x:ExcelWorkbook>" + sheet + sheet, false},
        {"of the spreadsheet namespace", "<x:ExcelWorkbook><Date1904/></x:ExcelWorkbook>" + sheet + sheet, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingHost host;
        ASSERT_EQ(Import(host, Book("<Style ss:ID=\"d\"><NumberFormat ss:Format=\"yyyy-mm-dd\"/></Style>",
                                    c.worksheets)),
            noErr);
        ASSERT_EQ(host.sheets.size(), 2u);
        for (size_t i = 0; i < 2; ++i) {
            const RecordedCell* got = host.Sheet(i).Cell(1, 1);
            ASSERT_NE(got, nullptr);
            EXPECT_EQ(got->text, c.counts1904 ? "1904-01-02" : "1900-01-01") << "sheet " << i + 1;
            // Counted from 1900, serial 1 is sent as 1 - 1461 = -1460; counted from 1904 it is
            // sent unchanged.
            EXPECT_EQ(got->value.value.number, c.counts1904 ? 1 : -1460) << "sheet " << i + 1;
        }
    }
}

// A cell naming a style of its own takes the number format of that style, its parents and the
// Default style, never its column's or row's (Excel and LibreOffice show 28 under a style with
// "<NumberFormat/>" in a column styled 0.0%). A cell without one shows its row's or column's style.
TEST_F(TableImport, NumberFormatComesFromTheCellsOwnStyleElseItsColumnOrRow)
{
    // A1 has no style and takes the column's "0.0"; A2 takes the row's "0.00", which comes before
    // the column's. B1 has neither and takes the Default style's format. C1 and C2 name "plain",
    // which has no format, so the Default style decides there too, and in C2 the row's is passed
    // over; D2 does the same with an empty NumberFormat.
    struct Case {
        const char* name;
        const char* defaultStyle;
        std::vector<std::string> shown; // A1 to D1, A2 to D2; only column A has a style
    } const cases[] = {
        {"Default without a format", "", {"1.0", "2", "3", "4.000", "5.00", "6.00", "7", "8"}},
        {"Default with one", "<Style ss:ID=\"Default\"><NumberFormat ss:Format=\"0.0000\"/></Style>",
            {"1.0", "2.0000", "3.0000", "4.000", "5.00", "6.00", "7.0000", "8.0000"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingHost host;
        const std::string styles = std::string(c.defaultStyle)
            + "<Style ss:ID=\"plain\"><Font ss:Bold=\"1\"/></Style>"
              "<Style ss:ID=\"empty\"><NumberFormat/></Style>"
              "<Style ss:ID=\"col\"><NumberFormat ss:Format=\"0.0\"/></Style>"
              "<Style ss:ID=\"row\"><NumberFormat ss:Format=\"0.00\"/></Style>"
              "<Style ss:ID=\"own\"><NumberFormat ss:Format=\"0.000\"/></Style>";
        const std::string rows = "<Column ss:StyleID=\"col\"/>"
                                 "<Row><Cell><Data ss:Type=\"Number\">1</Data></Cell>"
                                 "<Cell><Data ss:Type=\"Number\">2</Data></Cell>"
                                 "<Cell ss:StyleID=\"plain\"><Data ss:Type=\"Number\">3</Data></Cell>"
                                 "<Cell ss:StyleID=\"own\"><Data ss:Type=\"Number\">4</Data></Cell></Row>"
                                 "<Row ss:StyleID=\"row\"><Cell><Data ss:Type=\"Number\">5</Data></Cell>"
                                 "<Cell><Data ss:Type=\"Number\">6</Data></Cell>"
                                 "<Cell ss:StyleID=\"plain\"><Data ss:Type=\"Number\">7</Data></Cell>"
                                 "<Cell ss:StyleID=\"empty\"><Data ss:Type=\"Number\">8</Data></Cell></Row>";
        ASSERT_EQ(Import(host, Book(styles, Sheet(rows))), noErr);
        ASSERT_EQ(host.sheets.size(), 1u);
        std::vector<std::string> shown;
        for (int row = 1; row <= 2; ++row) {
            for (int column = 1; column <= 4; ++column) {
                const RecordedCell* cell = host.Sheet().Cell(row, column);
                // A missing cell still takes a place in the list, so the texts after it are
                // compared with the right ones.
                shown.push_back(cell ? cell->text : "<none>");
            }
        }
        EXPECT_EQ(shown, c.shown);
    }
}

// The section chosen for a value names the text's colour: a red negative keeps its only sign. The
// file has no palette, so [Color n] is Excel's default one's; a rich text keeps its own colours.
TEST_F(TableImport, TheSectionsColourIsTheTextColour)
{
    ASSERT_EQ(ImportRows("<Row><Cell ss:StyleID=\"red\"><Data ss:Type=\"Number\">-1234.5</Data></Cell>"
                         "<Cell ss:StyleID=\"red\"><Data ss:Type=\"Number\">1234.5</Data></Cell>"
                         "<Cell ss:StyleID=\"numbered\"><Data ss:Type=\"Number\">-7</Data></Cell>"
                         "<Cell ss:StyleID=\"text\"><Data ss:Type=\"String\">note</Data></Cell>"
                         "<Cell ss:StyleID=\"text\"><ss:Data ss:Type=\"String\" "
                         "xmlns=\"http://www.w3.org/TR/REC-html40\"><B>rich</B></ss:Data></Cell></Row>",
                  "<Style ss:ID=\"red\"><NumberFormat ss:Format=\"0.00;[RED]0.00\"/></Style>"
                  "<Style ss:ID=\"numbered\"><NumberFormat ss:Format=\"0;[Color10]0\"/></Style>"
                  "<Style ss:ID=\"text\"><NumberFormat ss:Format=\"0;0;0;[Blue]@\"/></Style>"),
        noErr);
    // The colours are eight-bit values times 257, which repeats the byte: 221 is 0xDD and 221 *
    // 257 is 0xDDDD. The first two cells show the same text, so the colour alone tells the
    // negative one. The rich text stays black although its format has a blue text section.
    struct Expected {
        const char* text;
        RGBColor color;
    } const expected[] = {
        {"1234.50", {221 * 257, 8 * 257, 6 * 257}},
        {"1234.50", {0, 0, 0}},
        {"7", {0, 100 * 257, 17 * 257}},
        {"note", {0, 0, 212 * 257}},
        {"rich", {0, 0, 0}},
    };
    for (UInt16 column = 1; column <= std::size(expected); ++column) {
        SCOPED_TRACE(column);
        const RecordedCell* cell = Only().Cell(1, column);
        ASSERT_NE(cell, nullptr);
        ASSERT_FALSE(cell->runs.empty());
        const Expected& e = expected[column - 1];
        EXPECT_EQ(cell->text, e.text);
        EXPECT_EQ(cell->runs[0].style.color.red, e.color.red);
        EXPECT_EQ(cell->runs[0].style.color.green, e.color.green);
        EXPECT_EQ(cell->runs[0].style.color.blue, e.color.blue);
    }
}

// A text shows through its format's text section and keeps its own text as its value, so that an
// export writes that under the format and the section's literals are not added twice.
TEST_F(TableImport, ATextKeepsItsOwnTextWhereItsFormatShowsAnother)
{
    // The member own is what must be sent beside the shown text where the two differ, and null
    // where they are the same. "xyz" is as long as "abc" but another text, so comparing lengths
    // would not do. A format without a text section, such as "0.00", leaves the text as it is, and
    // a colour alone does not make a second text.
    struct Case {
        const char* data;   // the Data element's content
        const char* format; // ss:Format, XML-escaped
        const char* shown;
        const char* own;    // null: the shown text is its own
        size_t runs;
    } const cases[] = {
        {"abc", "0;0;0;&quot;[&quot;@&quot;]&quot;", "[abc]", "abc", 1},
        {"foo", "#,##0;-#,##0;0;@\\ ", "foo ", "foo", 1},
        {"abc", "0;0;0;&quot;fixed&quot;", "fixed", "abc", 1},
        {"abc", "0;0;0;&quot;xyz&quot;", "xyz", "abc", 1}, // as long as the text
        {"", "0;0;0;&quot;x&quot;@", "x", "", 1},
        {"<B>ab</B>c", "0;0;0;&quot;ID-&quot;@", "ID-abc", "abc", 1}, // runs of the own text left out
        {"abc", "@", "abc", nullptr, 1},
        {"abc", "0;0;0;[Blue]@", "abc", nullptr, 1},
        {"<B>ab</B>c", "@", "abc", nullptr, 2},
        {"abc", "0.00", "abc", nullptr, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.data) + " under " + c.format);
        RecordingHost host;
        const std::string style = std::string("<Style ss:ID=\"f\"><NumberFormat ss:Format=\"") + c.format
            + "\"/></Style>";
        // The HTML namespace is the default inside Data, so an unprefixed B is read as rich text;
        // Data itself then needs its ss prefix.
        const std::string row = std::string("<Row><Cell ss:StyleID=\"f\"><ss:Data ss:Type=\"String\" "
                                            "xmlns=\"http://www.w3.org/TR/REC-html40\">")
            + c.data + "</ss:Data></Cell></Row>";
        ASSERT_EQ(Import(host, Book(style, Sheet(row))), noErr);
        ASSERT_EQ(host.sheets.size(), 1u);
        const RecordedCell* cell = host.Sheet().Cell(1, 1);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->text, c.shown);
        EXPECT_EQ(cell->value.kind, kSVValueText);
        // The cell's own text is sent apart where the shown text differs from it; otherwise the
        // flag is off and the text recorded for it is empty.
        EXPECT_EQ(cell->hasValueText, c.own != nullptr);
        EXPECT_EQ(cell->valueText, c.own ? c.own : "");
        // In "abc" the plain c starts at 2, but behind the "ID-" prefix it stands at 5, so the
        // starts of the own text would not fit the shown one. Such a cell has a single run; the
        // same rich text under "@" keeps its two.
        EXPECT_EQ(cell->runs.size(), c.runs);
    }
}

TEST_F(TableImport, RichTextBecomesRuns)
{
    // The runs are a bold A, a plain b, a red italic c at 14 points, an underlined superscript d
    // and a plain e. The element with an unknown name is dropped together with its text, and the
    // XML comment leaves no trace.
    ASSERT_EQ(ImportRows("<Row><Cell><ss:Data ss:Type=\"String\" xmlns=\"http://www.w3.org/TR/REC-html40\">"
                         "<B>A</B>b<Font html:Color=\"#FF0000\" html:Size=\"14\"><I>c</I></Font><U><Sup>d</Sup></U>"
                         "<Unknown>skipped</Unknown><!-- note -->e</ss:Data></Cell></Row>",
                  "<Style ss:ID=\"Default\"><Font ss:FontName=\"Arial\" ss:Size=\"10\"/></Style>"),
        noErr);
    const RecordedCell* cell = Only().Cell(1, 1);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->text, "Abcde");
    ASSERT_EQ(cell->runs.size(), 5u);
    const UInt32 starts[] = {0, 1, 2, 3, 4};
    // Nested elements add up, as U and Sup do for d, and a face ends with its element, so b and e
    // are plain.
    const UInt32 faces[] = {kSVFaceBold, 0, kSVFaceItalic, kSVFaceUnderline | kSVFaceSuperscript, 0};
    for (size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(cell->runs[i].start, starts[i]);
        EXPECT_EQ(cell->runs[i].style.face, faces[i]);
        EXPECT_EQ(cell->runs[i].style.font, 102); // the Default style's font: "Arial" was the second request
    }
    // The c takes its colour and size from the Font element around the I, 14 points as 140 tenths.
    EXPECT_EQ(cell->runs[2].style.color.red, 0xFFFF);
    EXPECT_EQ(cell->runs[2].style.size, 140);
    EXPECT_EQ(cell->runs[3].style.color.red, 0); // restored after the Font element
    EXPECT_EQ(cell->runs[3].style.size, 100);
}

// A run in a font of its own names it as html:Face, with the family kind and character set a style's
// Font has: the cell's font named so again is the cell's font, not a second request of another kind
// (whose family a font no face has would draw otherwise). A symbol font's run is marked as one, and the
// mark ends with the run.
TEST_F(TableImport, RichTextRunsNameTheirFaces)
{
    ASSERT_EQ(ImportRows("<Row><Cell><ss:Data ss:Type=\"String\" xmlns=\"http://www.w3.org/TR/REC-html40\">"
                         "<Font html:Face=\"Foo Sans\" x:Family=\"Swiss\">a</Font>"
                         "<Font html:Face=\"Wingdings\" x:Family=\"Decorative\" x:CharSet=\"2\">b</Font>c"
                         "<Font html:Face=\"Foo Sans\">d</Font></ss:Data></Cell></Row>",
                  "<Style ss:ID=\"Default\"><Font ss:FontName=\"Foo Sans\" x:Family=\"Swiss\"/></Style>"),
        noErr);
    const RecordedCell* cell = Only().Cell(1, 1);
    ASSERT_NE(cell, nullptr);
    ASSERT_EQ(cell->runs.size(), 4u);
    // Index i in these lists belongs to the request that got number 101 + i. Run a adds no
    // request, since it matches the Default style's font; run d gives the name without a family,
    // which adds the last one.
    ASSERT_EQ(mHost.fontRequests, (std::vector<std::string> {"Arial", "Foo Sans", "Wingdings", "Foo Sans"}));
    EXPECT_EQ(mHost.fontFamilies[1], kXFontFamilySwiss);
    EXPECT_EQ(mHost.fontFamilies[2], kXFontFamilyDecorative);
    EXPECT_EQ(mHost.fontFamilies[3], kXFontFamilyAutomatic);
    // The c follows the Wingdings run and is back at 102, the cell's own font.
    const SInt16 fonts[] = {102, 103, 102, 104};
    const SInt16 symbol[] = {0, kSVTextSymbolFont, 0, 0};
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(cell->runs[i].style.font, fonts[i]);
        EXPECT_EQ(cell->runs[i].style.flags & kSVTextSymbolFont, symbol[i]);
    }
}

// A size is kept in tenths of a point in 16 signed bits. 3276 points give 32760 and fit; 3277
// would give 32770, so it is held at 32767, as is a number too large for 32 bits. 0 and -4 are no
// sizes, and the cell's 10 points stay.
TEST_F(TableImport, RichTextFontSizesStayInRange)
{
    struct Case {
        const char* size;
        SInt16 tenths;
    };
    const Case cases[] = {{"14", 140}, {"3276", 32760}, {"3277", 32767}, {"99999999999", 32767}, {"0", 100}, {"-4", 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        RecordingHost host;
        const std::string rows = std::string("<Row><Cell><ss:Data ss:Type=\"String\" xmlns=\"http://www.w3.org/TR/REC-html40\">"
                                             "a<Font html:Size=\"") + c.size + "\">b</Font></ss:Data></Cell></Row>";
        ASSERT_EQ(Import(host, Book("<Style ss:ID=\"Default\"><Font ss:FontName=\"Arial\" ss:Size=\"10\"/></Style>",
                                    Sheet(rows))),
            noErr);
        ASSERT_EQ(host.sheets.size(), 1u);
        const RecordedCell* cell = host.sheets[0].Cell(1, 1);
        ASSERT_NE(cell, nullptr);
        // Two runs also for 0 and -4, where the size of b equals that of a: the Font element still
        // starts a run of its own.
        ASSERT_EQ(cell->runs.size(), 2u);
        EXPECT_EQ(cell->runs[1].style.size, c.tenths);
    }
}

// In the first cell Data starts with an element, so there is no leading text and the number reads
// as 0, the 6 behind it being passed over. In the second the 7 comes first, and the 5 inside B is
// not joined to it.
TEST_F(TableImport, AValueIsTheFirstChildOfItsDataElement)
{
    ASSERT_EQ(ImportRows("<Row><Cell><Data ss:Type=\"Number\"><B>5</B>6</Data></Cell>"
                         "<Cell><Data ss:Type=\"Number\">7<B>5</B></Data></Cell></Row>"),
        noErr);
    EXPECT_EQ(Only().Cell(1, 1)->text, "0");
    EXPECT_EQ(Only().Cell(1, 2)->text, "7");
}

TEST_F(TableImport, PlacesCellsRowsAndColumns)
{
    // The columns are 1, then 4 and 5 by the index and a span of one more, then 6 and 7. The rows
    // are 1, then 2 to 4 by a span of two more, then 5 and 9. A cell or row without an index
    // follows the one before it, so d is in column 4.
    ASSERT_EQ(ImportRows("<Column ss:Width=\"96\"/><Column ss:Index=\"4\" ss:Hidden=\"1\" ss:Span=\"1\"/>"
                         "<Column/><Column ss:StyleID=\"Default\"/>"
                         "<Row><Cell><Data>a</Data></Cell><Cell ss:Index=\"3\"><Data>c</Data></Cell>"
                         "<Cell><Data>d</Data></Cell></Row>"
                         "<Row ss:Height=\"20\" ss:Span=\"2\"/>"
                         "<Row ss:Hidden=\"1\"><Cell><Data>r5</Data></Cell></Row>"
                         "<Row ss:Index=\"9\"><Cell/></Row>",
                  {}, " ss:DefaultColumnWidth=\"60\" ss:DefaultRowHeight=\"15\""),
        noErr);
    const RecordedSheet& sheet = Only();
    EXPECT_EQ(sheet.name, "S");
    EXPECT_EQ(sheet.defaults.columnWidth, 60);
    EXPECT_EQ(sheet.defaults.rowHeight, 15);

    // A column that names the Default style, here column 7, counts as plain too.
    ASSERT_EQ(sheet.columns.size(), 3u); // the width, then two hidden; the plain ones are not sent
    EXPECT_EQ(sheet.columns[0].number, 1u);
    EXPECT_EQ(sheet.columns[0].size, 96u);
    EXPECT_EQ(sheet.columns[1].number, 4u);
    EXPECT_EQ(sheet.columns[1].flags, kSVHiddenInFile | kSVHiddenNow);
    EXPECT_EQ(sheet.columns[2].number, 5u);
    EXPECT_FALSE(sheet.columns[0].style.present);

    ASSERT_EQ(sheet.rows.size(), 4u); // rows 2 to 4 by the span, then the hidden row 5
    EXPECT_EQ(sheet.rows[0].number, 2u);
    EXPECT_EQ(sheet.rows[0].size, 20u);
    EXPECT_EQ(sheet.rows[2].number, 4u);
    EXPECT_EQ(sheet.rows[3].number, 5u);
    // The row is hidden and has no height, so the host is also told that the height is not the
    // row's own.
    EXPECT_EQ(sheet.rows[3].flags, kSVHiddenInFile | kSVHiddenNow | kSVRowHeightNotFixed);

    ASSERT_EQ(sheet.cells.size(), 5u);
    EXPECT_EQ(sheet.Cell(1, 1)->text, "a");
    EXPECT_EQ(sheet.Cell(1, 3)->text, "c");
    EXPECT_EQ(sheet.Cell(1, 4)->text, "d");
    EXPECT_EQ(sheet.Cell(5, 1)->text, "r5");
    // A cell without data: its style, no text, a cleared value.
    const RecordedCell* empty = sheet.Cell(9, 1);
    ASSERT_NE(empty, nullptr);
    EXPECT_FALSE(empty->hasText);
    EXPECT_TRUE(empty->style.present);
    EXPECT_EQ(empty->value.kind, kSVValueText);
}

TEST_F(TableImport, RowsWithoutAHeightOfTheirOwnAreNotFixed)
{
    // The host fits a row without ss:Height to its contents, unless ss:AutoFitHeight is 0: rows it is
    // not told of, and rows sent for their style or hiding with kSVRowHeightNotFixed. A height, even
    // the default one, is the row's own.
    ASSERT_EQ(ImportRows("<Row><Cell><Data>1</Data></Cell></Row>"
                         "<Row ss:Height=\"20\"/>"
                         "<Row ss:Height=\"15\"/>"
                         "<Row ss:AutoFitHeight=\"0\"/>"
                         "<Row ss:AutoFitHeight=\"1\" ss:StyleID=\"s\"/>"
                         "<Row ss:AutoFitHeight=\"1\" ss:Height=\"20\"/>"
                         "<Row ss:AutoFitHeight=\"0\" ss:Hidden=\"1\" ss:Span=\"1\"/>",
                  "<Style ss:ID=\"s\"><Font ss:Size=\"20\"/></Style>", " ss:DefaultRowHeight=\"15\""),
        noErr);
    const RecordedSheet& sheet = Only();
    // This flag speaks for rows that are not sent, such as row 1, which has no height, style or
    // hiding.
    EXPECT_EQ(sheet.defaults.flags, kSVSheetRowHeightsNotFixed);
    struct Expected {
        UInt32 number, size;
        UInt16 flags;
    };
    // Row 4 has no height but AutoFitHeight 0, so it is sent with the default 15 and counts as
    // fixed. Row 5 asks to be fitted and is sent for its style, so its 15 is marked as not fixed.
    // In row 6 the height of 20 wins over AutoFitHeight 1. The last Row element covers 7 and 8 by
    // its span, both hidden and fixed.
    const Expected expected[] = {{2, 20, 0}, {3, 15, 0}, {4, 15, 0}, {5, 15, kSVRowHeightNotFixed}, {6, 20, 0},
        {7, 15, kSVHiddenInFile | kSVHiddenNow}, {8, 15, kSVHiddenInFile | kSVHiddenNow}};
    ASSERT_EQ(sheet.rows.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(sheet.rows[i].number, expected[i].number);
        EXPECT_EQ(sheet.rows[i].size, expected[i].size);
        EXPECT_EQ(sheet.rows[i].flags, expected[i].flags);
    }
}

TEST_F(TableImport, MergedCellsSendTheirAreaAndFillers)
{
    // MergeAcross and MergeDown count the cells beyond the first: from column 3 two more reach
    // column 5, so the next cell without an index goes to 6. From row 2 two more reach row 4. From
    // column 250 six more end on 256, the last column.
    ASSERT_EQ(ImportRows("<Row><Cell ss:Index=\"3\" ss:MergeAcross=\"2\" ss:StyleID=\"m\"><Data>m</Data></Cell>"
                         "<Cell><Data>after</Data></Cell></Row>"
                         "<Row><Cell ss:MergeDown=\"2\"><Data>down</Data></Cell></Row>"
                         "<Row><Cell ss:Index=\"250\" ss:MergeAcross=\"6\"><Data>edge</Data></Cell></Row>",
                  "<Style ss:ID=\"m\"><Alignment ss:Horizontal=\"Center\"/></Style>"),
        noErr);
    const RecordedSheet& sheet = Only();
    ASSERT_EQ(sheet.merges.size(), 3u);
    const SVFMergedArea expected[] = {{{1, 3}, {1, 5}}, {{2, 1}, {4, 1}}, {{3, 250}, {3, 256}}};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(sheet.merges[i].topLeft.row, expected[i].topLeft.row);
        EXPECT_EQ(sheet.merges[i].topLeft.column, expected[i].topLeft.column);
        EXPECT_EQ(sheet.merges[i].bottomRight.row, expected[i].bottomRight.row);
        EXPECT_EQ(sheet.merges[i].bottomRight.column, expected[i].bottomRight.column); // 256 stays 256
    }
    // The cells covered to the right are sent with the style of the merged cell, here its centred
    // alignment, but with neither text nor value.
    for (UInt16 column : {4, 5}) {
        const RecordedCell* filler = sheet.Cell(1, column);
        ASSERT_NE(filler, nullptr);
        EXPECT_FALSE(filler->hasText);
        EXPECT_FALSE(filler->hasValue);
        EXPECT_EQ(filler->style.cell.alignment & kSVHorizontalMask, kSVAlignCenter << kSVHorizontalShift);
    }
    EXPECT_EQ(sheet.Cell(1, 6)->text, "after");
    EXPECT_EQ(sheet.Cell(3, 1), nullptr); // rows covered downwards get no fillers
    // The fillers in row 3 go up to the last column, whose number does not fit in eight bits.
    EXPECT_NE(sheet.Cell(3, 256), nullptr);
}

// What lies past the sheet's edges is left out; the import says so only when
// a value or text was among it. Formatting there (styled empty cells, rows,
// columns, merged areas) leaves nothing shown out.
TEST_F(TableImport, PositionsPastTheSheetAreCut)
{
    // The rows are null for the one case whose text is built in the loop.
    struct Case {
        const char* name;
        const char* rows;
        size_t cells;
        SInt32 result;
    };
    // The last column is 256 and the last row 65534. An index lower than one already passed drops
    // the row or cell, and a value in it counts as cut. The merge of 4,000,000,000 more columns
    // from 255 ends at 256, which leaves the cell and one filler; no value was lost, so the result
    // is noErr. With the styled empty cells, the text in row 65534 is still inside the sheet.
    const Case cases[] = {
        {"cell past column 256", "<Row><Cell ss:Index=\"256\"><Data>a</Data></Cell><Cell><Data>b</Data></Cell></Row>", 1,
            kErrSheetTruncated},
        {"index past column 256", "<Row><Cell ss:Index=\"70000\"><Data>a</Data></Cell></Row>", 0, kErrSheetTruncated},
        {"row past the last", "<Row ss:Index=\"65535\"><Cell><Data>a</Data></Cell></Row>", 0, kErrSheetTruncated},
        {"value after formatted rows past the last",
            "<Row ss:Index=\"65535\" ss:Height=\"30\"><Cell ss:StyleID=\"Default\"/></Row>"
            "<Row ss:Index=\"65600\"><Cell ss:Index=\"3\"><Data ss:Type=\"Number\">1</Data></Cell></Row>",
            0, kErrSheetTruncated},
        {"row going back", "<Row ss:Index=\"5\"/><Row ss:Index=\"3\"><Cell><Data>a</Data></Cell></Row>", 0,
            kErrSheetTruncated},
        {"cell going back", "<Row><Cell ss:Index=\"5\"/><Cell ss:Index=\"2\"><Data>a</Data></Cell></Row>", 1,
            kErrSheetTruncated},
        {"text past 32767 characters", nullptr, 1, kErrSheetTruncated},
        {"merge past column 256", "<Row><Cell ss:Index=\"255\" ss:MergeAcross=\"4000000000\"/></Row>", 2, noErr},
        {"merge past the last row", "<Row ss:Index=\"65534\"><Cell ss:MergeDown=\"9\"/></Row>", 1, noErr},
        {"span past the last row", "<Row ss:Index=\"65530\" ss:Height=\"30\" ss:Span=\"100\"/>", 0, noErr},
        {"styled empty cells past the last row and column",
            "<Row ss:Index=\"65534\"><Cell><Data>a</Data></Cell><Cell ss:Index=\"257\" ss:StyleID=\"Default\"/></Row>"
            "<Row ss:Height=\"30\"><Cell ss:StyleID=\"Default\"/><Cell/></Row>"
            "<Row ss:Index=\"65536\" ss:Hidden=\"1\"><Cell ss:MergeAcross=\"2\"/></Row>",
            1, noErr},
        {"column going back", "<Column ss:Index=\"5\" ss:Width=\"9\"/><Column ss:Index=\"2\" ss:Width=\"9\"/>", 0, noErr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingHost host;
        // 40,000 characters go past the limit of 32,767 for a text; the cell still arrives, with
        // its text cut.
        const std::string rows = c.rows ? c.rows
                                        : "<Row><Cell><Data>" + std::string(40000, 'x') + "</Data></Cell></Row>";
        EXPECT_EQ(Import(host, Book({}, Sheet(rows))), c.result);
        ASSERT_EQ(host.sheets.size(), 1u);
        EXPECT_EQ(host.Sheet().cells.size(), c.cells);
        for (const RecordedCell& cell : host.Sheet().cells) {
            EXPECT_LE(cell.column, 256);
            EXPECT_LE(cell.row, 65534);
            // The texts here are made of one-byte letters, so the size in bytes is the length in
            // characters.
            EXPECT_LE(cell.text.size(), 32767u);
        }
        // Areas are checked apart from the cells, since an area merged downwards reaches further
        // than the cells sent for it.
        for (const SVFMergedArea& area : host.Sheet().merges) {
            EXPECT_LE(area.bottomRight.column, 256);
            EXPECT_LE(area.bottomRight.row, 65534);
        }
        for (const RecordedLine& row : host.Sheet().rows)
            EXPECT_LE(row.number, 65534u);
    }
}

TEST_F(TableImport, WorksheetsAndTables)
{
    // A worksheet without a Table gives no sheet, one with two Tables gives two sheets of the same
    // name, and an empty Table is still a sheet.
    const std::string worksheets = "<Worksheet ss:Name=\"No table\"><WorksheetOptions/></Worksheet>"
                                   "<Worksheet ss:Name=\"\xCE\xA9 two\"><Table><Row><Cell><Data>1</Data></Cell></Row></Table>"
                                   "<Table><Row><Cell><Data>2</Data></Cell></Row></Table></Worksheet>"
                                   "<Worksheet><Table/></Worksheet>";
    ASSERT_EQ(Import(mHost, Book({}, worksheets)), noErr);
    ASSERT_EQ(mHost.sheets.size(), 3u);
    EXPECT_EQ(mHost.Sheet(0).name, "\xCE\xA9 two");
    EXPECT_EQ(mHost.Sheet(0).nameEncoding, 6u); // Greek
    EXPECT_EQ(mHost.Sheet(1).name, "\xCE\xA9 two");
    EXPECT_EQ(mHost.Sheet(1).Cell(1, 1)->text, "2");
    // A worksheet without ss:Name still arrives, marked as having no name.
    EXPECT_FALSE(mHost.Sheet(2).hasName);
}

TEST_F(TableImport, ProgressComesWithEveryCell)
{
    // Enough rows for the percentage to rise while cells are being sent: of 12,000 cells, one
    // percent is 120.
    std::string rows;
    for (int i = 0; i < 12000; ++i)
        rows += "<Row><Cell><Data ss:Type=\"Number\">" + std::to_string(i) + "</Data></Cell></Row>";
    ASSERT_EQ(ImportRows(rows), noErr);
    const std::vector<RecordedCell>& cells = Only().cells;
    ASSERT_EQ(cells.size(), 12000u);
    SInt16 last = 0;
    for (const RecordedCell& cell : cells) {
        // Equal values are allowed and falling ones are not, since with this many cells a lot of
        // them share a percentage.
        EXPECT_GE(cell.percent, last);
        EXPECT_LE(cell.percent, 100);
        last = cell.percent;
    }
    // The last cell must reach the full 100 and the first stay below it, so a percentage fixed at
    // one value fails.
    EXPECT_EQ(last, 100);
    EXPECT_LT(cells.front().percent, 100);
}

TEST_F(TableImport, AHostErrorEndsTheImport)
{
    // Set before the import, so that the host answers a cell with this code. The import hands the
    // code back as it is, instead of noErr or an error of its own.
    mHost.cellError = -39;
    EXPECT_EQ(ImportRows("<Row><Cell><Data>a</Data></Cell><Cell><Data>b</Data></Cell></Row>"), -39);
}
