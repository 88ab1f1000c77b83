// The importer through its main: cells of every kind with their texts, runs
// and values, the order of the host calls, cuts, damage and refusals.
#include "plugins/xlsx/XlsxErrors.h"
#include "plugins/xlsx/tests/XlsxHost.h"
#include "testing/XlsxTestSupport.h"
#include "protocol/XPluginProtocol.h"
#include "toolbox/memory/MacMemory.h"

#include <gtest/gtest.h>

using namespace xlsxtest;

namespace {

// Builds small workbooks in memory, imports them into a recording host and checks what that host
// received. Row writes the row markup, WorkbookBuilder packs it with the styles and other parts
// into a package, and XlsxHost::Import runs the importer and returns its result code. The host
// then holds the sheets, cells, runs, names and call log that the checks read. Tests share only
// the string table below, and a loop over cases takes a new host for each case, so no recorded
// state carries over. Settings that make the host refuse something must be in place before Import
// runs.
const std::string kSharedStrings
    = std::string("<?xml version=\"1.0\"?><sst xmlns=\"") + kMainNs + "\" count=\"4\" uniqueCount=\"4\">"
    "<si><t>plain</t></si>"
    "<si><r><t>Bold</t></r><r><rPr><b/><sz val=\"14\"/><color rgb=\"FFFF0000\"/><rFont val=\"Arial\"/></rPr>"
    "<t xml:space=\"preserve\"> red</t></r><r><rPr><i/></rPr><t> end</t></r></si>"
    "<si><t>with phonetic</t><rPh sb=\"0\" eb=\"1\"><t>ignored</t></rPh></si>"
    "<si><t>&lt;tag&gt; &amp; \xE2\x82\xAC</t></si>"
    "<si><t>plain </t><r><rPr><b/></rPr><t>then bold</t></r></si>"
    "<si><t>a_x005F_x0041_b_x000D__x000a_c_x00e9__x00G1_</t></si>"
    "</sst>";

// Both strings go into the markup as they are. The cells must already be escaped XML, and the
// attributes must begin with a space because they follow the closing quote of r directly: "
// ht=\"30\"" gives <row r="2" ht="30">.
std::string Row(int r, const std::string& cells, const std::string& attributes = {})
{
    return "<row r=\"" + std::to_string(r) + "\"" + attributes + ">" + cells + "</row>";
}

} // namespace

// One sheet carries all the kinds, a row to each group: plain numbers, booleans and errors in row
// 1, shared strings in row 2, formula texts, inline texts and dates in row 3, and cells with
// missing or backward references in row 4.
TEST(Import, DeliversEveryKindOfCell)
{
    // Row 4 exercises the running column: two cells without a reference take columns 1 and 2, E4
    // moves on to 5, the next one without a reference takes 6, and B4 then points back to 2, which
    // is already behind.
    const std::string data = "<sheetData>"
        + Row(1, "<c r=\"A1\"><v>42</v></c><c r=\"B1\" t=\"n\"><v>0.5</v></c><c r=\"C1\"><v></v></c><c r=\"D1\"/>"
                 "<c r=\"E1\" t=\"b\"><v>1</v></c><c r=\"F1\" t=\"b\"><v>0</v></c><c r=\"G1\" t=\"e\"><v>#N/A</v></c>"
                 "<c r=\"H1\" t=\"e\"><v>#DIV/0!</v></c><c r=\"I1\"><v>98765432.1</v></c>")
        + Row(2, "<c r=\"A2\" t=\"s\"><v>0</v></c><c r=\"B2\" t=\"s\"><v>1</v></c><c r=\"C2\" t=\"s\"><v>2</v></c>"
                 "<c r=\"D2\" t=\"s\"><v>3</v></c><c r=\"E2\" t=\"s\"><v>99</v></c><c r=\"F2\" t=\"s\"/>"
                 "<c r=\"G2\" t=\"s\"><v>4</v></c><c r=\"H2\" t=\"s\"><v>5</v></c>")
        + Row(3, "<c r=\"A3\" t=\"str\"><f>A1&amp;\"x\"</f><v>42x_x0031_</v></c>"
                 "<c r=\"B3\" t=\"inlineStr\"><is><t>inline</t></is></c>"
                 "<c r=\"C3\" t=\"inlineStr\"><is><r><t>a</t></r><r><rPr><u/></rPr><t>b</t></r></is></c>"
                 "<c r=\"D3\" t=\"inlineStr\"/><c r=\"E3\" t=\"d\"><v>2021-03-21T12:00:00</v></c>"
                 "<c r=\"F3\" t=\"unknown\"><v>5</v></c>")
        + Row(4, "<c><v>1</v></c><c><v>2</v></c><c r=\"E4\"><v>5</v></c><c><v>6</v></c><c r=\"B4\"><v>dropped</v></c>")
        + "</sheetData>";
    // A cell with t="s" holds an index into this table, counted from zero. Its six entries are 0
    // to 5, so B2 with index 1 gets the three-run text, while E2 with 99 lies outside the table
    // and comes out as an empty text.
    const std::string package = WorkbookBuilder().AddSheet("Cells", data).SetPart("xl/sharedStrings.xml", kSharedStrings).Build();
    XlsxHost host;
    ASSERT_EQ(host.Import(package), noErr);
    ASSERT_EQ(host.sheets.size(), 1u);
    const HostSheet& sheet = host.sheets[0];

    // What one delivered cell must look like. A missing value record is told apart from a record
    // of another kind, since texts and empty cells are sent with their text alone.
    struct Case {
        UInt16 row;
        UInt16 column;
        const char* text;
        UInt8 valueKind; // 255: no value record
        size_t runs;
    };
    const Case cases[] = {
        {1, 1, "42", kSVValueNumber, 1},
        {1, 2, "0.5", kSVValueNumber, 1},
        {1, 3, "", 255, 1},                   // an empty value is no value
        {1, 4, "", 255, 1},                   // no value at all
        {1, 5, "TRUE", kSVValueBoolean, 1},
        {1, 6, "FALSE", kSVValueBoolean, 1},
        {1, 7, "#N/A", kSVValueError, 1},
        {1, 8, "#DIV/0!", kSVValueError, 1},
        {1, 9, "98765432.1", kSVValueNumber, 1}, // General: 15 significant digits at most
        {2, 1, "plain", 255, 1},
        {2, 2, "Bold red end", 255, 3},
        {2, 3, "with phonetic", 255, 1},
        {2, 4, "<tag> & \xE2\x82\xAC", 255, 1},
        {2, 5, "", 255, 1},                   // an index the table does not hold
        {2, 6, "", 255, 1},
        {2, 7, "plain then bold", 255, 2},    // a plain text beside runs keeps its place
        {2, 8, "a_x0041_b\r\nc\xC3\xA9_x00G1_", 255, 1}, // escapes of characters XML cannot carry
        {3, 1, "42x1", 255, 1},
        {3, 2, "inline", 255, 1},
        {3, 3, "ab", 255, 2},
        {3, 4, "", 255, 1},
        {3, 5, "44276.5", kSVValueNumber, 1}, // an ISO date under General shows its serial
        {3, 6, "", 255, 0},                   // a type the format does not list
        {4, 1, "1", kSVValueNumber, 1},       // cells without a reference take the next place
        {4, 2, "2", kSVValueNumber, 1},
        {4, 5, "5", kSVValueNumber, 1},
        {4, 6, "6", kSVValueNumber, 1},
    };
    // The loop looks cells up by place, so it would not notice one too many. This count does: the
    // sheet writes 28 cells and 27 are expected.
    EXPECT_EQ(sheet.cells.size(), std::size(cases)); // B4 came out of order and is left out
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.row) + "," + std::to_string(c.column));
        const HostCell* cell = sheet.Cell(c.row, c.column);
        // A missing cell has to end the test here, because the lines below go through the pointer.
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->text, c.text);
        EXPECT_EQ(cell->runs.size(), c.runs);
        if (c.valueKind == 255) {
            EXPECT_FALSE(cell->hasValue);
        } else {
            ASSERT_TRUE(cell->hasValue);
            EXPECT_EQ(cell->value.kind, c.valueKind);
        }
    }
    // Each value is read through the member that its kind names, which the loop has checked by
    // now. The kind alone would not show a wrong number or a wrong error code.
    EXPECT_EQ(sheet.Cell(1, 1)->value.value.number, 42);
    EXPECT_EQ(sheet.Cell(1, 5)->value.value.boolean, 1);
    EXPECT_EQ(sheet.Cell(1, 7)->value.value.error, kSVErrorNA);
    EXPECT_EQ(sheet.Cell(1, 8)->value.value.error, kSVErrorDivZero);
    // The cell shows its serial in the 1900 system, 44276.5 for noon on 21 March 2021, but the
    // host is given days in the 1904 system, 1462 fewer, so 42814.5. Text and value differ on
    // purpose.
    EXPECT_EQ(sheet.Cell(3, 5)->value.value.number, 44276.5 - 1462); // a date all the same

    // Rich runs: starts in UTF-16 units, each with its own properties over the cell's font.
    const HostCell& rich = *sheet.Cell(2, 2);
    // "Bold" and " red" are four units each, so the runs start at 0, 4 and 8. The preserved space
    // belongs to the second run; losing it would move the third start to 7.
    EXPECT_EQ(rich.runs[0].start, 0u);
    EXPECT_EQ(rich.runs[1].start, 4u);
    EXPECT_EQ(rich.runs[2].start, 8u);
    // Sizes are in tenths of a point. The first run has no properties and takes the cell font's 11
    // points as 110, while sz 14 in the second run gives 140.
    EXPECT_EQ(rich.runs[0].style.size, 110);
    EXPECT_EQ(rich.runs[0].style.face, 0u);
    EXPECT_EQ(rich.runs[1].style.size, 140);
    EXPECT_EQ(rich.runs[1].style.face, kSVFaceBold);
    // The colour is written as alpha, red, green and blue in eight bits each, and the host takes
    // sixteen bits a channel, so a red of FF becomes FFFF.
    EXPECT_EQ(rich.runs[1].style.color.red, 0xFFFF);
    EXPECT_EQ(rich.runs[1].style.color.green, 0);
    EXPECT_NE(rich.runs[1].style.font, rich.runs[0].style.font); // Arial, not the cell's Calibri
    // Exactly italic: the bold of the run before must not carry over, as a run's properties are
    // applied to the cell's font and not to the preceding run.
    EXPECT_EQ(rich.runs[2].style.face, kSVFaceItalic);
    EXPECT_EQ(sheet.Cell(3, 3)->runs[1].style.face, kSVFaceUnderline);
}

// A text shows through its format's text section (LibreOffice and Excel show abc under "ID-"@ as
// ID-abc) and keeps its own text as its value; a rich text's runs index that, so the shown one is
// one run. Where the section leaves the text as it is the cell has no value record, as before.
TEST(Import, TextsShowThroughTheTextSectionAndKeepTheirOwn)
{
    // A cell's s attribute is an index into cellXfs, not a format number: 0 is General, 1 the
    // "ID-" prefix, 2 the format whose text section only sets a colour, and 3 the built-in format
    // 49, which is @ and leaves a text alone.
    const std::string styles = "<numFmts count=\"2\"><numFmt numFmtId=\"164\" formatCode=\"&quot;ID-&quot;@\"/>"
                               "<numFmt numFmtId=\"165\" formatCode=\"0;0;0;[Blue]@\"/></numFmts>"
                               "<fonts count=\"1\"><font><sz val=\"11\"/><name val=\"Calibri\"/></font></fonts>"
                               "<fills count=\"1\"><fill><patternFill patternType=\"none\"/></fill></fills>"
                               "<borders count=\"1\"><border/></borders>"
                               "<cellXfs count=\"4\"><xf numFmtId=\"0\" fontId=\"0\"/><xf numFmtId=\"164\" fontId=\"0\"/>"
                               "<xf numFmtId=\"165\" fontId=\"0\"/><xf numFmtId=\"49\" fontId=\"0\"/></cellXfs>";
    // B1 and D1 look alike but are not. B1 points outside the string table and so has no text to
    // format, while D1 has a text that happens to be empty, which the format still turns into
    // "ID-".
    const std::string data = "<sheetData>"
        + Row(1, "<c r=\"A1\" s=\"1\" t=\"s\"><v>1</v></c><c r=\"B1\" s=\"1\" t=\"s\"><v>99</v></c>"
                 "<c r=\"C1\" s=\"1\" t=\"str\"><f>\"x\"</f><v>x</v></c>"
                 "<c r=\"D1\" s=\"1\" t=\"inlineStr\"><is><t></t></is></c>"
                 "<c r=\"E1\" s=\"2\" t=\"inlineStr\"><is><t>blue</t></is></c>"
                 "<c r=\"F1\" s=\"3\" t=\"inlineStr\"><is><t>as is</t></is></c>")
        + "</sheetData>";
    const std::string package = WorkbookBuilder()
                                    .SetStyles(styles)
                                    .AddSheet("Texts", data)
                                    .SetPart("xl/sharedStrings.xml", kSharedStrings)
                                    .Build();
    XlsxHost host;
    ASSERT_EQ(host.Import(package), noErr);
    const HostSheet& sheet = host.sheets.at(0);
    // The shown text and the cell's own text are kept apart here. Where own is set, a text value
    // record must carry it; an empty own still asks for a record, and only null asks for none.
    struct Case {
        UInt16 column;
        const char* text;
        const char* own; // null: no value record
        size_t runs;
    } const cases[] = {
        {1, "ID-Bold red end", "Bold red end", 1},
        {2, "", nullptr, 1}, // an index the table does not hold: no text to show
        {3, "ID-x", "x", 1},
        {4, "ID-", "", 1},
        {5, "blue", nullptr, 1},
        {6, "as is", nullptr, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        const HostCell* cell = sheet.Cell(1, c.column);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->text, c.text);
        EXPECT_EQ(cell->runs.size(), c.runs);
        EXPECT_EQ(cell->hasValue, c.own != nullptr);
        // The record also brings the format code, with the XML entities resolved to plain quotes.
        if (c.own) {
            EXPECT_EQ(cell->value.kind, kSVValueText);
            EXPECT_TRUE(cell->hasValueText);
            EXPECT_EQ(cell->valueText, c.own);
            EXPECT_EQ(cell->formatCode, "\"ID-\"@");
        }
    }
    // The text section's colour, as a number's section gives its own.
    EXPECT_EQ(sheet.Cell(1, 5)->runs[0].style.color.blue, 212 * 257); // the palette's blue
    // The factor 257 widens eight bits to sixteen, so a blue of 212 is 54484. Red is checked as
    // well, since blue alone would also match a mixed colour.
    EXPECT_EQ(sheet.Cell(1, 5)->runs[0].style.color.red, 0);
}

// The host logs its calls as short strings, so one comparison covers both the order and the
// absence of further calls. Columns come before rows, a row before its cells, merged areas after
// the cells, and names after the last sheet.
TEST(Import, CallsTheHostInTheFormatsOrder)
{
    // The single col element spans columns 2 and 3 and must reach the host as two column calls.
    // Row 2 has a height of its own to report; row 3 has nothing beyond its cell.
    const std::string data = "<cols><col min=\"2\" max=\"3\" width=\"20\" customWidth=\"1\"/></cols><sheetData>"
        + Row(2, "<c r=\"B2\"><v>1</v></c><c r=\"C2\"><v>2</v></c>", " ht=\"30\" customHeight=\"1\"")
        + Row(3, "<c r=\"B3\"><v>3</v></c>") + "</sheetData><mergeCells count=\"1\"><mergeCell ref=\"B2:C3\"/></mergeCells>";
    const std::string package = WorkbookBuilder()
                                    .AddSheet("First", data)
                                    .AddSheet("Second", "<sheetData>" + Row(1, "<c r=\"A1\"><v>1</v></c>") + "</sheetData>")
                                    .SetWorkbookExtras("", "<definedNames><definedName name=\"Area\">Second!$A$1</definedName>"
                                                           "</definedNames>")
                                    .Build();
    XlsxHost host;
    ASSERT_EQ(host.Import(package), noErr);
    // There is no "row 3" and no "row 1" for the second sheet: a row without a height, style or
    // hiding gets no call of its own, only its cells do.
    const std::vector<std::string> expected = {"info", "sheet", "column 2", "column 3", "row 2", "cell 2,2",
        "cell 2,3", "cell 3,2", "merged", "sheet", "cell 1,1", "name"};
    EXPECT_EQ(host.calls, expected);
    EXPECT_EQ(host.formatId, 3);
    ASSERT_EQ(host.names.size(), 1u);
    // Sheet indexes in names count from one. The name refers to Second, the second sheet, hence 2.
    EXPECT_EQ(host.names[0].sheetIndex, 2);
    EXPECT_EQ(host.names[0].name, "Area");
    const SVFMergedArea& merged = host.sheets[0].merged[0];
    EXPECT_EQ(merged.topLeft.row, 2);
    EXPECT_EQ(merged.topLeft.column, 2);
    EXPECT_EQ(merged.bottomRight.row, 3);
    EXPECT_EQ(merged.bottomRight.column, 3);
    EXPECT_EQ(host.sheets[0].rows[0].height, 30u);
    EXPECT_EQ(host.sheets[0].defaults.rowHeight, 13);
    EXPECT_EQ(host.sheets[0].defaults.columnChars, 10);
    // The width is checked only against the default, as the file asks for 20 characters and the
    // default is 10. This ties the test to no particular unit.
    EXPECT_GT(host.sheets[0].columns[0].width, host.sheets[0].defaults.columnWidth);
}

// Covers overlapping, incomplete and overlong col elements together with hidden and sized rows.
// Column 1 is named twice, and the first element wins: the record stays hidden and the later width
// of 50 adds no second one. The span from 250 to 16384 ends at column 256 and gives seven records,
// which with columns 1 and 2 makes nine.
TEST(Import, HidesRowsAndColumnsAndSizesThem)
{
    const std::string data = "<cols><col min=\"1\" max=\"1\" width=\"0\" hidden=\"1\"/><col min=\"2\" max=\"2\" width=\"30\"/>"
                             "<col min=\"1\" max=\"1\" width=\"50\"/><col max=\"4\" width=\"9\"/>"
                             "<col min=\"250\" max=\"16384\" width=\"5\"/></cols><sheetData>"
        + Row(1, "<c r=\"A1\"><v>1</v></c>", " hidden=\"1\"") + Row(2, "<c r=\"A2\"><v>1</v></c>", " ht=\"15.75\"")
        + Row(3, "<c r=\"A3\"><v>1</v></c>") + "</sheetData>";
    XlsxHost host;
    ASSERT_EQ(host.Import(WorkbookBuilder().AddSheet("S", data).Build()), noErr);
    const HostSheet& sheet = host.sheets[0];
    // Columns 1, 2 and 250 to 256; a col without its ends names nothing.
    ASSERT_EQ(sheet.columns.size(), 9u);
    EXPECT_EQ(sheet.columns[0].column, 1);
    EXPECT_EQ(sheet.columns[0].flags, kSVHiddenInFile | kSVHiddenNow);
    // Styles are kept in step with the records, so columnStyles[0] belongs to columns[0]. Hiding
    // is told twice, in the record's flags and in the style, and both have to be set.
    EXPECT_TRUE(sheet.columnStyles[0].alignment & kSVStyleHidden);
    EXPECT_EQ(sheet.columns[1].flags, 0);
    EXPECT_GT(sheet.columns[1].width, 3 * sheet.defaults.columnWidth / 2); // width read without customWidth
    EXPECT_EQ(sheet.columns.back().column, 256);
    // Row 3 has nothing of its own to report, so only two records arrive.
    ASSERT_EQ(sheet.rows.size(), 2u);
    EXPECT_EQ(sheet.rows[0].row, 1);
    // The hidden row gives no height, so it also carries the flag that leaves its height to the
    // host. Hiding a row does not fix it.
    EXPECT_EQ(sheet.rows[0].flags, kSVHiddenInFile | kSVHiddenNow | kSVRowHeightNotFixed);
    EXPECT_TRUE(sheet.rowStyles[0].alignment & kSVStyleHidden);
    // Heights are whole points and the fraction is dropped, not rounded: 15.75 becomes 15.
    EXPECT_EQ(sheet.rows[1].height, 15u);
}

TEST(Import, RowsWithoutAHeightOfTheirOwnAreNotFixed)
{
    // The host fits a row the file gives no height to its contents: rows without a record, and those
    // sent for their style or hiding with kSVRowHeightNotFixed. A height, or a row's or the sheet's
    // customHeight, fixes it.
    const std::string cell = "<c><v>1</v></c>";
    // Row 3 is the plain one and shows whether bare rows are sent at all. Row 6 has a height but
    // customHeight="0", and still counts as fixed, because the height alone decides.
    const std::string rows = Row(1, cell, " ht=\"20\"") + Row(2, cell, " s=\"0\" customFormat=\"1\"")
        + Row(3, cell) + Row(4, cell, " customHeight=\"1\"") + Row(5, cell, " hidden=\"1\"")
        + Row(6, cell, " ht=\"20\" customHeight=\"0\"");
    // The two lists run in parallel: flags[i] belongs to the row numbered sent[i].
    struct Case {
        const char* what;
        const char* formatDefaults;
        std::vector<UInt16> sent;   // rows sent
        std::vector<UInt16> flags;  // and their flags
    };
    // The second case is the one that sends row 3. A row without a record would be fitted by the
    // host, so when the sheet fixes its heights even a bare row needs a record, one without the
    // not-fixed flag. A default height without customHeight changes nothing, so the third case
    // matches the first.
    const Case cases[] = {
        {"rows fitted", "",
            {1, 2, 4, 5, 6}, {0, kSVRowHeightNotFixed, 0, kSVHiddenInFile | kSVHiddenNow | kSVRowHeightNotFixed, 0}},
        {"the sheet's default height is fixed", "<sheetFormatPr defaultRowHeight=\"15\" customHeight=\"1\"/>",
            {1, 2, 3, 4, 5, 6}, {0, 0, 0, 0, kSVHiddenInFile | kSVHiddenNow, 0}},
        {"a default height alone fixes nothing", "<sheetFormatPr defaultRowHeight=\"30\"/>",
            {1, 2, 4, 5, 6}, {0, kSVRowHeightNotFixed, 0, kSVHiddenInFile | kSVHiddenNow | kSVRowHeightNotFixed, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        XlsxHost host;
        ASSERT_EQ(host.Import(WorkbookBuilder().AddSheet("S", std::string(c.formatDefaults) + "<sheetData>" + rows
            + "</sheetData>").Build()), noErr);
        const HostSheet& sheet = host.sheets[0];
        // The sheet's own flag stays the same in all three cases, even where the sheet fixes its
        // heights. Whether a row is fixed is told by the row's record.
        EXPECT_EQ(sheet.defaults.flags, kSVSheetRowHeightsNotFixed);
        std::vector<UInt16> sent, flags;
        for (const SVFRowData& row : sheet.rows) {
            sent.push_back(row.row);
            flags.push_back(row.flags);
            // Without a height of its own a row is sent at the sheet's.
            EXPECT_EQ(row.height, row.row == 1 || row.row == 6 ? 20u : 13u) << row.row;
        }
        EXPECT_EQ(sent, c.sent);
        EXPECT_EQ(flags, c.flags);
    }
}

TEST(Import, CutsSheetsAtTheirLimitsAndKeepsTheRest)
{
    // The rows straddle the last one the host takes, 65534: five of the eleven fit and six do not,
    // and row 70000 lies far beyond.
    std::string rows;
    for (int r = 65530; r <= 65540; ++r)
        rows += Row(r, "<c r=\"A" + std::to_string(r) + "\"><v>" + std::to_string(r) + "</v></c>");
    rows += Row(70000, "<c r=\"A70000\"><v>1</v></c>");
    // IV is column 256, the last that fits, and IW is 257. The three merged areas are one wholly
    // inside, one that crosses the last row and one wholly outside.
    const std::string data = "<sheetData>" + Row(1, "<c r=\"IV1\"><v>256</v></c><c r=\"IW1\"><v>257</v></c>") + rows
        + "</sheetData><mergeCells><mergeCell ref=\"A1:B2\"/><mergeCell ref=\"A65534:A65540\"/>"
          "<mergeCell ref=\"A70000:B70001\"/></mergeCells>";
    const std::string package = WorkbookBuilder().AddSheet("Big", data).AddSheet("After", "<sheetData>" + Row(1, "<c><v>1</v></c>") + "</sheetData>").Build();
    XlsxHost host;
    // The code reports the loss but does not stop the import: everything within the limits is
    // delivered all the same, so the checks below still apply.
    EXPECT_EQ(host.Import(package), kErrSheetTruncated);
    ASSERT_EQ(host.sheets.size(), 2u); // the cut sheet is whole up to its limits, the next one follows
    const HostSheet& sheet = host.sheets[0];
    EXPECT_NE(sheet.Cell(1, 256), nullptr);
    EXPECT_EQ(sheet.Cell(1, 257), nullptr);
    EXPECT_NE(sheet.Cell(65534, 1), nullptr);
    for (const HostCell& cell : sheet.cells)
        EXPECT_LE(cell.row, 65534);
    // The area crossing the limit is clipped, A65534:A65540 ending at row 65534, and the one
    // starting at row 70000 is dropped, which leaves two.
    ASSERT_EQ(sheet.merged.size(), 2u);
    EXPECT_EQ(sheet.merged[1].bottomRight.row, 65534);
    EXPECT_EQ(host.sheets[1].cells.size(), 1u);
}

// Cells past the last row or column that are only formatted leave nothing
// shown out, so the import is no cut; a value or text there is one, however
// many formatted rows come before it.
TEST(Import, OnlyValuesPastTheLimitsCountAsCut)
{
    // An empty value counts as none in both spellings, <v></v> and <v/>. Row 65537 has no cells at
    // all.
    const std::string formatted = Row(65535, "<c r=\"A65535\" s=\"1\"/><c r=\"B65535\" s=\"1\"><v></v></c>",
                                      " s=\"1\" customFormat=\"1\" ht=\"20\"")
        + Row(65536, "<c r=\"A65536\" s=\"1\"/><c r=\"B65536\" s=\"1\"><v/></c>", " s=\"1\" customFormat=\"1\"")
        + Row(65537, "");
    const std::string styledPastLastColumn = Row(1, "<c r=\"A1\"><v>1</v></c><c r=\"IW1\" s=\"1\"/>");
    struct Case {
        const char* name;
        std::string rows;
        SInt32 result;
    };
    // In the third case the value stands behind a cell that is only formatted, in a row after
    // three rows without values. The importer therefore cannot settle the question at the first
    // cell or row past the limit.
    const Case cases[] = {
        {"formatting alone", styledPastLastColumn + Row(65534, "<c r=\"A65534\"><v>2</v></c>") + formatted, noErr},
        {"a number past the last column", Row(1, "<c r=\"A1\"><v>1</v></c><c r=\"IW1\"><v>3</v></c>")
                + Row(65534, "<c r=\"A65534\"><v>2</v></c>"),
            kErrSheetTruncated},
        {"a number after formatted rows", styledPastLastColumn + Row(65534, "<c r=\"A65534\"><v>2</v></c>") + formatted
                + Row(65540, "<c r=\"C65540\" s=\"1\"/><c r=\"D65540\"><v>4</v></c>"),
            kErrSheetTruncated},
        {"an inline text", styledPastLastColumn + Row(65534, "<c r=\"A65534\"><v>2</v></c>")
                + Row(65535, "<c r=\"A65535\" t=\"inlineStr\"><is><t>x</t></is></c>"),
            kErrSheetTruncated},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One merged area lies past the last row and the other past the last column. Both must
        // vanish without counting as a cut, or the first case could not return noErr.
        const std::string data = "<sheetData>" + c.rows + "</sheetData>"
            + "<mergeCells><mergeCell ref=\"A65535:B65536\"/><mergeCell ref=\"IW2:IX3\"/></mergeCells>";
        const std::string package = WorkbookBuilder()
                                        .SetStyles("<fonts><font><sz val=\"11\"/></font></fonts><fills><fill/></fills>"
                                                   "<cellXfs><xf/><xf fillId=\"0\" applyFill=\"1\"/></cellXfs>")
                                        .AddSheet("Gnumeric", data)
                                        .AddSheet("After", "<sheetData>" + Row(1, "<c><v>9</v></c>") + "</sheetData>")
                                        .Build();
        XlsxHost host;
        // The sheets are checked whatever the result was, since a cut sheet is delivered up to its
        // limits and the next one follows it.
        EXPECT_EQ(host.Import(package), c.result);
        ASSERT_EQ(host.sheets.size(), 2u);
        const HostSheet& sheet = host.sheets[0];
        ASSERT_NE(sheet.Cell(1, 1), nullptr);
        EXPECT_EQ(sheet.Cell(1, 1)->text, "1");
        ASSERT_NE(sheet.Cell(65534, 1), nullptr);
        EXPECT_EQ(sheet.Cell(65534, 1)->text, "2");
        for (const HostCell& cell : sheet.cells)
            EXPECT_TRUE(cell.row <= 65534 && cell.column <= 256);
        EXPECT_TRUE(sheet.merged.empty());
        EXPECT_EQ(host.sheets[1].cells.size(), 1u);
    }
}

// Parts written in UTF-16, of either byte order, with a byte-order mark or
// with only the XML declaration to tell, read as their UTF-8 forms do: the
// sheet and the shared strings stream through the scanner, the workbook part
// is parsed into a tree.
TEST(Import, ReadsPartsWrittenInUtf16)
{
    const std::string declaration = "<?xml version=\"1.0\" encoding=\"UTF-16\" standalone=\"yes\"?>\r\n";
    // This part replaces the one the builder writes, so the id rId1 here has to match the
    // relationship the builder makes for its first sheet.
    const std::string workbook = declaration + "<workbook xmlns=\"" + kMainNs + "\" xmlns:r=\"" + kRelNs
        + "\"><sheets><sheet name=\"Z\xC3\xBCrich\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>";
    // The last character of C1 lies outside the basic plane: four bytes in UTF-8 and a surrogate
    // pair in UTF-16. A decoder that took each unit for a character would break it.
    const std::string sheet = declaration + "<worksheet xmlns=\"" + kMainNs + "\"><sheetData>"
        + Row(1, "<c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\"><v>2.5</v></c>"
                 "<c r=\"C1\" t=\"inlineStr\"><is><t>\xE2\x82\xAC \xF0\x9F\x98\x80</t></is></c>")
        + "</sheetData></worksheet>";
    const std::string strings = declaration + "<sst xmlns=\"" + kMainNs + "\"><si><t>Z\xC3\xBCrich "
                                                                         "\xE6\x9D\xB1\xE4\xBA\xAC</t></si></sst>";
    struct Case {
        const char* name;
        bool bigEndian;
        const char* mark;
    };
    const Case cases[] = {
        {"little-endian with a mark", false, "\xFF\xFE"},
        {"big-endian with a mark", true, "\xFE\xFF"},
        {"little-endian without a mark", false, ""},
        {"big-endian without a mark", true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The mark is put in front as raw bytes, outside the conversion. Without one, the order
        // shows in the first character: < is 3C 00 in little-endian and 00 3C in big-endian. The
        // result is full of zero bytes, so it must remain a counted string and never pass through
        // a C string.
        const auto encoded = [&](const std::string& text) { return c.mark + Utf16Bytes(text, c.bigEndian); };
        const std::string package = WorkbookBuilder()
                                        .AddSheet("Z\xC3\xBCrich", "")
                                        .SetPart("xl/workbook.xml", encoded(workbook))
                                        .SetPart("xl/worksheets/sheet1.xml", encoded(sheet))
                                        .SetPart("xl/sharedStrings.xml", encoded(strings))
                                        .Build();
        XlsxHost host;
        ASSERT_EQ(host.Import(package), noErr);
        ASSERT_EQ(host.sheets.size(), 1u);
        EXPECT_EQ(host.sheets[0].name, "Z\xC3\xBCrich");
        const HostCell* shared = host.sheets[0].Cell(1, 1);
        const HostCell* number = host.sheets[0].Cell(1, 2);
        const HostCell* inlined = host.sheets[0].Cell(1, 3);
        ASSERT_TRUE(shared && number && inlined);
        EXPECT_EQ(shared->text, "Z\xC3\xBCrich \xE6\x9D\xB1\xE4\xBA\xAC");
        EXPECT_EQ(number->value.value.number, 2.5);
        EXPECT_EQ(inlined->text, "\xE2\x82\xAC \xF0\x9F\x98\x80");
    }
}

// The faults strike at successive stages, from opening the archive to reading a sheet, and each
// stage answers with its own code.
TEST(Import, RefusesWhatIsNoWorkbookWithACode)
{
    struct Case {
        const char* fault;
        std::string package;
        SInt32 expected;
    };
    const std::string cells = "<sheetData>" + Row(1, "<c><v>1</v></c>") + "</sheetData>";
    // <book/> is well-formed but the wrong root, so it is not readable as a workbook, whereas an
    // unclosed <workbook is an XML error. The damaged member keeps its good content and gets a
    // checksum of 1 that does not match it, so the reading of the part fails and not the parsing.
    const Case cases[] = {
        {"not a zip", "Name,Value\r\n", kErrNotReadable},
        {"no workbook part", BuildZip({{"xl/other.xml", "<a/>"}}), kErrPartMissing},
        {"workbook root", WorkbookBuilder().SetPart("xl/workbook.xml", "<book/>").Build(), kErrNotReadable},
        {"malformed workbook", WorkbookBuilder().SetPart("xl/workbook.xml", "<workbook").Build(), kErrXmlMessage},
        {"malformed sheet", WorkbookBuilder().AddSheet("S", cells).SetPart("xl/worksheets/sheet1.xml",
                                std::string("<worksheet xmlns=\"") + kMainNs + "\"><sheetData><row><c><v>1</v></c></row>")
                                .Build(),
            kErrXmlMessage},
        {"damaged sheet member", WorkbookBuilder().AddSheet("S", cells).SetPartCrc("xl/worksheets/sheet1.xml", 1).Build(),
            kErrPartUnreadable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        XlsxHost host;
        EXPECT_EQ(host.Import(c.package), c.expected);
    }
}

// The only cell format uses the first font, yet the host is asked about the second too: the fonts
// are gone through as a table, before the first sheet is sent. That is why cancelling leaves no
// sheets behind, and the host's answer comes back as the result unchanged.
TEST(Import, EndsWhenTheUserCancelsTheFontWarning)
{
    const std::string styles = "<fonts><font><sz val=\"11\"/><name val=\"Calibri\"/></font>"
                               "<font><name val=\"MS Mincho\"/></font></fonts>"
                               "<cellXfs><xf fontId=\"0\"/></cellXfs>";
    const std::string package = WorkbookBuilder().AddSheet("S", "<sheetData>" + Row(1, "<c><v>1</v></c>") + "</sheetData>").SetStyles(styles).Build();
    XlsxHost host;
    host.cancelFontName = "MS Mincho";
    host.fontAnswer = userCanceledErr;
    EXPECT_EQ(host.Import(package), userCanceledErr);
    EXPECT_TRUE(host.sheets.empty());
}

// The host refuses the fifth cell, so four are recorded. The sheet has twenty, which leaves plenty
// that an import carrying on after the error would still deliver. The host's own code must come
// back as the result.
TEST(Import, StopsAtAHostError)
{
    std::string rows;
    for (int r = 1; r <= 20; ++r)
        rows += Row(r, "<c><v>1</v></c>");
    XlsxHost host;
    host.cellError = memFullErr;
    host.cellErrorAt = 5;
    EXPECT_EQ(host.Import(WorkbookBuilder().AddSheet("S", "<sheetData>" + rows + "</sheetData>").Build()), memFullErr);
    EXPECT_EQ(host.sheets[0].cells.size(), 4u);
}

// A number is a date by its format's one decision: a date is moved to the 1904 count and marked as
// one; General beside a date code shows the number, unmoved. A date cell is a date whatever its
// format.
TEST(Import, DatesAreOneDecisionAndFollowTheSpreadsheetsOwnCalendar)
{
    // The 1900 system counts a 29 February 1900 (serial 60): serials before
    // it are one day less from 1904 than the rest. Days from 1904 worked out
    // by hand: 1900-01-01 is -1460, 1900-02-28 -1402, 1900-03-01 -1401;
    // serial 39114.25 (2007-02-01 06:00) is 37652.25.
    const std::string styles = "<numFmts><numFmt numFmtId=\"164\" formatCode=\"[h]:mm\"/>"
                               "<numFmt numFmtId=\"165\" formatCode=\"ddGeneral\"/>"
                               "<numFmt numFmtId=\"166\" formatCode=\"yyyy\"/></numFmts>"
                               "<fonts><font><sz val=\"11\"/></font></fonts>"
                               "<cellXfs><xf numFmtId=\"0\"/><xf numFmtId=\"14\" applyNumberFormat=\"1\"/>"
                               "<xf numFmtId=\"164\" applyNumberFormat=\"1\"/><xf numFmtId=\"165\" applyNumberFormat=\"1\"/>"
                               "<xf numFmtId=\"166\" applyNumberFormat=\"1\"/></cellXfs>";
    // The date member defaults to true, so only the case that is no date has to say so.
    struct Case {
        const char* cell;
        const char* text;
        double value;
        bool date = true;
    };
    // The s attribute picks General, the built-in date 14, [h]:mm, ddGeneral or yyyy, from 0 to 4.
    // Moving to 1904 takes 1461 from a serial before 60 and 1462 from one after it: 59 gives -1402
    // and 61 gives -1401. The two cells with s="3" show the same text, but only the one typed as a
    // date is moved.
    const Case cases[] = {
        {"<c s=\"1\"><v>1</v></c>", "1/1/00", -1460},
        {"<c s=\"1\"><v>59</v></c>", "2/28/00", -1402},
        {"<c s=\"1\"><v>61</v></c>", "3/1/00", -1401},
        {"<c s=\"1\"><v>44269</v></c>", "3/14/21", 42807},
        {"<c s=\"2\"><v>1.5</v></c>", "36:00", -1459.5},        // a duration stays 36 hours
        {"<c s=\"1\" t=\"d\"><v>1900-02-28</v></c>", "2/28/00", -1402},
        {"<c s=\"1\" t=\"d\"><v>1900-03-01</v></c>", "3/1/00", -1401},
        {"<c s=\"1\" t=\"d\"><v>1900-01-01</v></c>", "1/1/00", -1460},
        {"<c s=\"3\"><v>39114.25</v></c>", "39114.25", 39114.25, false},
        {"<c s=\"4\"><v>39114.25</v></c>", "2007", 37652.25},
        {"<c s=\"0\" t=\"d\"><v>2007-02-01T06:00:00</v></c>", "39114.25", 37652.25},
        {"<c s=\"3\" t=\"d\"><v>2007-02-01T06:00:00</v></c>", "39114.25", 37652.25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cell);
        WorkbookBuilder builder;
        builder.AddSheet("S", "<sheetData>" + Row(1, c.cell) + "</sheetData>").SetStyles(styles);
        XlsxHost host;
        ASSERT_EQ(host.Import(builder.Build()), noErr);
        const HostCell* cell = host.sheets[0].Cell(1, 1);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->text, c.text);
        // Exact comparison is sound here, because halves and quarters have exact binary forms.
        EXPECT_EQ(cell->value.value.number, c.value);
        EXPECT_EQ(SVFormatIsDate(cell->value.formatFlags), c.date);
    }
}

TEST(Import, ReadsDatesInTheWorkbooksDateSystem)
{
    const std::string styles = "<fonts><font><sz val=\"11\"/></font></fonts>"
                               "<cellXfs><xf numFmtId=\"0\"/><xf numFmtId=\"14\" applyNumberFormat=\"1\"/></cellXfs>";
    // The two cells name the same day in the 1900 system, one as a serial and one as an ISO date.
    // Only the serial changes its meaning with the workbook's date system.
    const std::string data = "<sheetData>" + Row(1, "<c s=\"1\"><v>44276</v></c><c s=\"1\" t=\"d\"><v>2021-03-21</v></c>") + "</sheetData>";
    for (const bool date1904 : {false, true}) {
        SCOPED_TRACE(date1904);
        WorkbookBuilder builder;
        builder.AddSheet("S", data).SetStyles(styles);
        if (date1904)
            builder.SetWorkbookExtras("<workbookPr date1904=\"true\"/>", "");
        XlsxHost host;
        ASSERT_EQ(host.Import(builder.Build()), noErr);
        const HostSheet& sheet = host.sheets[0];
        // The same serial counted from 1904 falls 1462 days later, which is four years and a day:
        // 21 March 2021 becomes 22 March 2025.
        EXPECT_EQ(sheet.Cell(1, 1)->text, date1904 ? "3/22/25" : "3/21/21");
        EXPECT_EQ(sheet.Cell(1, 2)->text, "3/21/21"); // an ISO date is the same day in either system
        // Values reach the host in the 1904 system.
        EXPECT_EQ(sheet.Cell(1, 1)->value.value.number, date1904 ? 44276 : 44276 - 1462);
        // The ISO date comes to 42814 in both rounds, so its value must not depend on the
        // workbook's setting.
        EXPECT_EQ(sheet.Cell(1, 2)->value.value.number, 44276 - 1462);
        EXPECT_TRUE(sheet.Cell(1, 1)->value.formatFlags & kSVFormatDate);
    }
}
