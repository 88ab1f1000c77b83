/*
 * Checks what a filled sheet hands back to an exporter. A test sends cells, rows, columns, merged
 * areas or pictures to the sheet, closes the filling with EndAcquisition, may set an export area,
 * and then calls BeginExport, reads with the GetNext methods until they answer false, and ends
 * with EndExport. The exporter's records carry data both ways: the encoding wanted goes in with
 * the record, and a pointer and a byte length come back. SheetExportTest covers which items come
 * out and how they are numbered; SheetExportTextTest adds shared output records for texts, values,
 * formats and styles.
 */
#include "model/SVGlobal.h"
#include "model/SVSheet.h"
#include "toolbox/memory/MacMemory.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

// Encoding numbers as the records carry them. Mac Roman is 0, so a record that was merely zeroed
// already asks for Mac Roman text.
constexpr UInt32 kUTF16 = 0x100;
constexpr UInt32 kMacRoman = 0;

// A sheet filled by the test, and an exporter's records to read it back with.
class SheetExportTest : public ::testing::Test {
protected:
    // The records built here, and a text passed as a literal, are gone once the call ends. Tests
    // read the text back much later, so they depend on the sheet keeping what it needs during
    // AddCell.
    void AddCell(UInt16 row, UInt16 column, const std::u16string& text = u"", UInt16 flags = 0,
        SVFCellAltData* value = nullptr)
    {
        SVFCellText record{};
        record.text = const_cast<char16_t*>(text.data());
        record.textLength = UInt32(text.size() * 2);
        record.textEncoding = kUTF16;
        record.altData = value;
        SVFCellData cell{};
        // A value hangs on the text record, so an empty text with a value must still send the
        // record. With neither, the cell goes in without a text record.
        cell.content.text = (text.empty() && !value) ? nullptr : &record;
        cell.location = {row, column};
        cell.flags = flags;
        mSheet.AddCell(cell);
    }
    void AddRow(UInt16 row, UInt32 height)
    {
        SVFRowData data{};
        data.row = row;
        data.height = height;
        mSheet.AddRow(data);
    }
    void AddColumn(UInt16 column, UInt32 width)
    {
        SVFColumnData data{};
        data.column = column;
        data.width = width;
        // A fixed count, so that the column test can check that it comes back unchanged.
        data.widthChars = 7;
        mSheet.AddColumn(data);
    }
    // Drains the cell walk from wherever it stands, so BeginExport has to come first. A second
    // call without a new BeginExport would find the walk finished and return an empty list.
    std::vector<GridCell> ExportedCells()
    {
        std::vector<GridCell> cells;
        // The content pointers stay null: no text or style is asked for, and the location is what
        // gets collected.
        SVFCellData cell{};
        while (mSheet.GetNextCell(cell))
            cells.push_back(cell.location);
        return cells;
    }

    // Must stay above mSheet. Members are built in order of declaration and destroyed in reverse,
    // so the list whose address the sheet receives exists before the sheet and outlives it.
    SVPictureList mPictures;
    SVSheet mSheet{SVFSheetData{}, &mPictures};
};

TEST_F(SheetExportTest, NewSheetExportsEverything)
{
    AddCell(1, 1, u"a");
    AddCell(0xFFFF, 256, u"z");
    mSheet.EndAcquisition();
    mSheet.BeginExport();
    // With no export area set, positions come out as they were stored, counted from 1, up to row
    // 0xFFFF and column 256.
    EXPECT_EQ(ExportedCells(), (std::vector<GridCell>{{1, 1}, {0xFFFF, 256}}));
    mSheet.EndExport();
}

TEST_F(SheetExportTest, CellsOutsideTheAreaAreSkippedAndTheRestRenumbered)
{
    AddCell(1, 3);
    AddCell(3, 1);
    AddCell(3, 2, u"first");
    AddCell(4, 5);
    AddCell(5, 4, u"last");
    AddCell(6, 1);
    AddCell(6, 3);
    mSheet.EndAcquisition();
    // Rows 3 to 5 and columns 2 to 4. The other cells lie above, left, right and below, including
    // (3,1) and (4,5), whose rows are inside while their columns are not. Numbers restart at the
    // area's corner: (3,2) becomes (1,1), and (5,4) becomes (5-3+1, 4-2+1) = (3,3).
    mSheet.SetExportArea({{3, 2}, {5, 4}});
    mSheet.BeginExport();
    EXPECT_EQ(ExportedCells(), (std::vector<GridCell>{{1, 1}, {3, 3}}));
    // A finished walk keeps answering false.
    SVFCellData cell{};
    EXPECT_FALSE(mSheet.GetNextCell(cell));
    // BeginExport starts over.
    mSheet.BeginExport();
    EXPECT_EQ(ExportedCells().size(), 2u);
    mSheet.EndExport();
}

TEST_F(SheetExportTest, RowsAndColumnsWithinTheAreaOnly)
{
    // Sizes are derived from the numbers (row 3 is 13 high, column 4 is 64 wide), so a size
    // delivered with the wrong row or column shows up.
    for (UInt16 row : {1, 3, 5, 6})
        AddRow(row, 10u + row);
    for (UInt16 column : {1, 2, 4, 9})
        AddColumn(column, 60u + column);
    mSheet.EndAcquisition();
    mSheet.SetExportArea({{3, 2}, {5, 4}});
    mSheet.BeginExport();
    std::vector<std::pair<UInt16, UInt32>> rows;
    SVFRowData row{};
    while (mSheet.GetNextRow(row))
        rows.emplace_back(row.row, row.height);
    // Rows 3 and 5 come out as 1 and 3: the gap left by row 4, which has no record, is kept rather
    // than closed up.
    EXPECT_EQ(rows, (std::vector<std::pair<UInt16, UInt32>>{{1, 13}, {3, 15}}));
    EXPECT_FALSE(mSheet.GetNextRow(row));

    std::vector<std::pair<UInt16, UInt32>> columns;
    SVFColumnData column{};
    // Rows and columns are walked separately after one BeginExport; finishing the row walk must
    // leave the column walk at its start.
    while (mSheet.GetNextColumn(column)) {
        columns.emplace_back(column.column, column.width);
        EXPECT_EQ(column.widthChars, 7);
    }
    EXPECT_EQ(columns, (std::vector<std::pair<UInt16, UInt32>>{{1, 62}, {3, 64}}));
    mSheet.EndExport();
}

TEST_F(SheetExportTest, MergedAreasAreClippedToTheExportArea)
{
    const SVFMergedArea areas[] = {
        {{1, 1}, {2, 2}},   // before the area
        {{2, 3}, {3, 3}},   // reaches in from above
        {{4, 1}, {4, 6}},   // wider than the area on both sides
        {{4, 7}, {4, 8}},   // right of it, in its rows
        {{5, 3}, {5, 4}},   // inside
        {{6, 1}, {7, 2}},   // after it: ends the walk
    };
    for (const SVFMergedArea& area : areas)
        mSheet.AddMergedCellsArea(area);
    mSheet.EndAcquisition();
    mSheet.SetExportArea({{3, 2}, {5, 4}});
    mSheet.BeginExport();
    std::vector<std::pair<GridCell, GridCell>> delivered;
    SVFMergedArea area{};
    while (mSheet.GetNextMergedCellsArea(area))
        delivered.emplace_back(area.topLeft, area.bottomRight);
    // Areas are first cut to rows 3 to 5 and columns 2 to 4, then renumbered. {2,3}-{3,3} shrinks
    // to the single cell (3,3), delivered as (1,2). {4,1}-{4,6} shrinks to {4,2}-{4,4}, delivered
    // as {2,1}-{2,3}. The area right of the export area yields nothing, yet must not end the walk,
    // because {5,3}-{5,4} still follows.
    const std::vector<std::pair<GridCell, GridCell>> expected = {
        {{1, 2}, {1, 2}},
        {{2, 1}, {2, 3}},
        {{3, 2}, {3, 3}},
    };
    EXPECT_EQ(delivered, expected);
    EXPECT_FALSE(mSheet.GetNextMergedCellsArea(area));
    mSheet.EndExport();
}

TEST_F(SheetExportTest, CellsCarryTheirMergeMarks)
{
    AddCell(2, 2, u"anchor");
    AddCell(2, 3);
    // The merged area arrives after its cells, so the marks have to reach cells that are already
    // stored.
    mSheet.AddMergedCellsArea({{2, 2}, {2, 3}});
    mSheet.EndAcquisition();
    mSheet.BeginExport();
    SVFCellData cell{};
    ASSERT_TRUE(mSheet.GetNextCell(cell));
    EXPECT_TRUE(cell.flags & kSVMergeAnchor);
    ASSERT_TRUE(mSheet.GetNextCell(cell));
    // The anchor bit is masked out, so this checks the remaining merge bits: the cell is in the
    // last column of the area and carries no other edge mark.
    EXPECT_EQ(cell.flags & kSVMergeMask & ~kSVMergeAnchor, kSVMergeRightColumn);
    mSheet.EndExport();
}

TEST_F(SheetExportTest, SelectionBecomesTheExportArea)
{
    AddCell(2, 2, u"x");
    AddCell(4, 4, u"y");
    mSheet.EndAcquisition();
    // Of the two cells only (4,4) lies in {4,3}-{9,9}. Counted from the corner (4,3) it becomes
    // (1,2).
    mSheet.SetSelection({{4, 3}, {9, 9}}, false);
    mSheet.SetExportAreaToSelection();
    mSheet.BeginExport();
    EXPECT_EQ(ExportedCells(), (std::vector<GridCell>{{1, 2}}));
    mSheet.EndExport();
}

// Texts in the form the exporter asks for.
class SheetExportTextTest : public SheetExportTest {
protected:
    // Exports the only cell with the wanted encodings.
    void ExportOnlyCell(UInt32 wanted, bool withValue = false, UInt32 wantedFormat = kUTF16)
    {
        // Both records are cleared before the request is written, so results of an earlier export
        // cannot satisfy a check. mStyle is not cleared, which lets a test fill it beforehand.
        mText = SVFCellText{};
        mText.textEncoding = wanted;
        mText.formulaEncoding = wanted;
        mValue = SVFCellAltData{};
        mValue.formatEncoding = wantedFormat;
        mText.altData = withValue ? &mValue : nullptr;
        SVFCellData cell{};
        cell.content = {&mStyle, &mText};
        mSheet.BeginExport();
        // A failed ASSERT in a helper returns from the helper, not from the test, so the test's
        // own checks still run afterwards.
        ASSERT_TRUE(mSheet.GetNextCell(cell));
    }
    std::string Bytes(const void* data, UInt32 length) const
    {
        // Takes the length explicitly because UTF-16 bytes contain zeros. A null pointer gives a
        // marker text, which keeps "no text" distinct from an empty one.
        return data ? std::string(static_cast<const char*>(data), length) : std::string("<null>");
    }

    SVFCellStyle mStyle{};
    SVFCellText mText{};
    SVFCellAltData mValue{};
};

TEST_F(SheetExportTextTest, UnicodeWantedGetsTheStoredText)
{
    AddCell(1, 1, u"5 \u20ac");
    mSheet.EndAcquisition();
    ExportOnlyCell(kUTF16);
    // The euro sign, U+20AC, does not fit in one byte, so this text is kept wide. Three units make
    // 6 bytes.
    ASSERT_EQ(mText.textLength, 6u);
    EXPECT_EQ(std::memcmp(mText.text, u"5 \u20ac", 6), 0);
    // A text stored as UTF-16 is handed out from the sheet's own storage: no conversion was made.
    SVTextEntry entry{};
    // The cell list counts from 1, so index 1 is the sheet's single cell.
    ASSERT_TRUE(mSheet.GetTextList().GetEntry(mSheet.GetCellList()[1].content.textIndex, entry));
    EXPECT_TRUE(entry.wide);
    // Compares addresses, not contents: equal pointers show that the text was not copied on its
    // way out.
    EXPECT_EQ(mText.text, entry.text);
    // The cell was sent without runs, yet the exporter receives one that starts at the first
    // character.
    ASSERT_EQ(mText.runCount, 1u);
    EXPECT_EQ(mText.runs[0].start, 0u);
    mSheet.EndExport();
}

TEST_F(SheetExportTextTest, UnicodeWantedWidensATextKeptInOneByteACharacter)
{
    // Both texts stay below U+0100, so they can be kept in one byte a character and have to be
    // widened for a UTF-16 exporter: 12 characters become 24 bytes.
    AddCell(1, 1, u"caf\u00e9 au lait");
    AddCell(1, 2, u"th\u00e9");
    mSheet.EndAcquisition();
    ExportOnlyCell(kUTF16);
    ASSERT_EQ(mText.textLength, 24u);
    EXPECT_EQ(std::memcmp(mText.text, u"caf\u00e9 au lait", 24), 0);
    // A shorter text after a longer one is handed out with its own length.
    SVFCellData next{};
    // The same output record goes in again, still holding the first cell's results. A length left
    // at 24 would be caught below.
    next.content.text = &mText;
    ASSERT_TRUE(mSheet.GetNextCell(next));
    ASSERT_EQ(mText.textLength, 6u);
    EXPECT_EQ(std::memcmp(mText.text, u"th\u00e9", 6), 0);
    mSheet.EndExport();
}

TEST_F(SheetExportTextTest, EightBitWantedGetsMacRomanWhenThereAreNoRuns)
{
    AddCell(1, 1, u"caf\u00e9");
    mSheet.EndAcquisition();
    ExportOnlyCell(kMacRoman);
    EXPECT_EQ(Bytes(mText.text, mText.textLength), "caf\x8e");
    mSheet.EndExport();
}

TEST_F(SheetExportTextTest, EightBitTextTakesTheEncodingOfTheFirstRunsFont)
{
    const std::u16string text = u"\u65e5\u672c";
    SVFFormatRun run{};
    run.style.font = 0x4000; // the first font number of the Japanese script
    run.style.size = 120;
    SVFCellText record{};
    record.text = const_cast<char16_t*>(text.data());
    record.textLength = 4;
    record.textEncoding = kUTF16;
    record.runs = &run;
    record.runCount = 1;
    SVFCellData cell{};
    cell.content.text = &record;
    cell.location = {1, 1};
    mSheet.AddCell(cell);
    const std::u16string chinese = u"\u4e2d";
    SVFFormatRun roman{};
    roman.style.size = 120; // font 0: the Roman system font
    // The record is reused: its encoding and its run count of 1 carry over, while text, length and
    // run are replaced.
    record.text = const_cast<char16_t*>(chinese.data());
    record.textLength = 2;
    record.runs = &roman;
    cell.location = {1, 2};
    mSheet.AddCell(cell);
    mSheet.EndAcquisition();

    ExportOnlyCell(kMacRoman);
    ASSERT_EQ(mText.runCount, 1u);
    EXPECT_EQ(mText.runs[0].style.font, 0x4000);
    // The exporter asked for encoding 0, but the first run's font belongs to the Japanese script,
    // so each character takes two bytes.
    EXPECT_EQ(Bytes(mText.text, mText.textLength), "\x93\xfa\x96\x7b"); // Shift-JIS
    // A character Mac Roman lacks becomes a fallback, not a failure.
    SVFCellData next{};
    next.content.text = &mText;
    ASSERT_TRUE(mSheet.GetNextCell(next));
    // Only the length is checked, not which character stands in. One UTF-16 unit must give one
    // byte here, neither an empty text nor two bytes of another script.
    EXPECT_EQ(mText.textLength, 1u);
    mSheet.EndExport();
}

TEST_F(SheetExportTextTest, EveryCellGetsItsRunsAsStoredWhateverTheExporterWroteIntoEarlierOnes)
{
    SVFFormatRun run{};
    run.style.font = 0x4000; // the first font number of the Japanese script
    run.style.size = 120;
    // The strings live in the list the loop runs over, so the text pointers stay valid for the
    // AddCell call in each turn.
    for (const auto& [column, text] : {std::pair<UInt16, std::u16string>{1, u"\u65e5"}, {3, u"\u672c"}}) {
        SVFCellText record{};
        record.text = const_cast<char16_t*>(text.data());
        record.textLength = 2;
        record.textEncoding = kUTF16;
        record.runs = &run;
        record.runCount = 1;
        SVFCellData cell{};
        cell.content.text = &record;
        cell.location = {1, column};
        mSheet.AddCell(cell);
    }
    // Sent last but read second, since the walk goes by position. It has no runs of its own and
    // stands between the two cells that do.
    AddCell(1, 2, u"a");
    mSheet.EndAcquisition();

    ExportOnlyCell(kMacRoman);
    ASSERT_EQ(mText.runCount, 1u);
    EXPECT_EQ(mText.runs[0].style.font, 0x4000);
    EXPECT_EQ(Bytes(mText.text, mText.textLength), "\x93\xfa");
    // The run array is the exporter's to write into.
    mText.runs[0].style.font = 0;
    mText.runs[0].start = 7;
    SVFCellData next{};
    next.content.text = &mText;
    ASSERT_TRUE(mSheet.GetNextCell(next));
    ASSERT_EQ(mText.runCount, 1u);
    EXPECT_NE(mText.runs[0].style.font, 0x4000);
    mText.runs[0].style.size = 1;
    ASSERT_TRUE(mSheet.GetNextCell(next));
    ASSERT_EQ(mText.runCount, 1u);
    EXPECT_EQ(mText.runs[0].start, 0u);
    EXPECT_EQ(mText.runs[0].style.font, 0x4000);
    EXPECT_EQ(mText.runs[0].style.size, 120);
    EXPECT_EQ(Bytes(mText.text, mText.textLength), "\x96\x7b"); // still the Japanese script's encoding
    mSheet.EndExport();
}

TEST_F(SheetExportTextTest, ValuesAndTheirFormats)
{
    const std::u16string format = u"0.00";
    SVFCellAltData value{};
    // A recognisable number that has to come back unchanged.
    value.formatFlags = 0x24;
    value.formatText = const_cast<char16_t*>(format.data());
    value.formatLength = UInt32(format.size() * 2);
    value.formatEncoding = kUTF16;
    value.value.number = 2.5;
    value.kind = kSVValueNumber;
    value.decimals = 2;
    AddCell(1, 1, u"2.50", 0, &value);
    AddCell(1, 2, u"plain");
    mSheet.EndAcquisition();

    // Text and format have separate encodings: the text is wanted in UTF-16 and the format in Mac
    // Roman, so the 8 stored bytes of u"0.00" come out as 4.
    ExportOnlyCell(kUTF16, true, kMacRoman);
    EXPECT_EQ(mValue.formatFlags, 0x24u);
    EXPECT_EQ(mValue.value.number, 2.5);
    EXPECT_EQ(mValue.kind, kSVValueNumber);
    EXPECT_EQ(mValue.decimals, 2);
    EXPECT_EQ(Bytes(mValue.formatText, mValue.formatLength), "0.00");

    // A cell without a value: kind 0, flags 1, no format.
    SVFCellData cell{};
    // No style is asked for. mText still points to mValue, so the value record is offered again.
    cell.content = {nullptr, &mText};
    // A leftover kind that must be overwritten; without it, a sheet that left the record alone
    // could pass.
    mValue.kind = 9;
    ASSERT_TRUE(mSheet.GetNextCell(cell));
    EXPECT_EQ(mValue.kind, 0);
    EXPECT_EQ(mValue.formatFlags, 1u);
    EXPECT_EQ(mValue.formatText, nullptr);
    EXPECT_EQ(mValue.formatLength, 0u);
    // Mac Roman was asked for, but a cell without a format answers with UTF-16. The field is
    // therefore overwritten, and a caller reusing the record must set the wanted encoding again
    // before the next cell.
    EXPECT_EQ(mValue.formatEncoding, kUTF16);
    EXPECT_EQ(mValue.value.number, 0.0);
    mSheet.EndExport();
}

TEST_F(SheetExportTextTest, EachCellGoesOutWithItsOwnValue)
{
    // Values among cells without one, some cells sent out of order, one with a value and no text,
    // the area starting mid-row: each cell's value and format stay its own. A row's value too.
    const std::u16string formats[] = {u"0.0", u"0%", u"yyyy"};
    // The fields follow from the index, so a swapped value is recognised. Entry 4 has flags 4,
    // number 4.5, decimals 4 and format 4 % 3 = 1, "0%".
    std::vector<SVFCellAltData> values(9);
    for (size_t i = 0; i < values.size(); ++i) {
        values[i].formatFlags = UInt32(i);
        values[i].formatText = const_cast<char16_t*>(formats[i % 3].data());
        values[i].formatLength = UInt32(formats[i % 3].size() * 2);
        values[i].formatEncoding = kUTF16;
        values[i].value.number = double(i) + 0.5;
        values[i].kind = kSVValueNumber;
        values[i].decimals = UInt8(i);
    }
    // value is an index into values; -1 sends the cell without one.
    struct Sent { UInt16 row; UInt16 column; const char16_t* text; int value; };
    const Sent sent[] = {{1, 1, u"a", 0}, {1, 2, u"b", -1}, {1, 3, u"", 1}, {2, 1, u"c", 2}, {3, 5, u"d", 3},
        {2, 4, u"e", 4}, {2, 2, u"f", -1}, {3, 1, u"g", 5}, {3, 2, u"h", 6}};
    for (const Sent& cell : sent)
        AddCell(cell.row, cell.column, cell.text, 0, cell.value < 0 ? nullptr : &values[size_t(cell.value)]);
    SVFCellText rowText{};
    // The row's text record has no text and exists to carry the value: number 7.5 and format 7 % 3
    // = 1, "0%".
    rowText.altData = &values[7];
    SVFRowData row{};
    row.row = 2;
    row.height = 20;
    row.content.text = &rowText;
    mSheet.AddRow(row);
    mSheet.EndAcquisition();

    // Starts at column 2, so (1,1), (2,1) and (3,1) are skipped although they carry values 0, 2
    // and 5. If skipping a cell did not skip its value as well, the cells after it would get the
    // wrong one.
    mSheet.SetExportArea({{1, 2}, {3, 5}});
    mSheet.BeginExport();
    // In sheet positions these are (1,2), (1,3), (2,2), (2,4), (3,2) and (3,5), each one column
    // further left here. They come by position, not in the order sent: (3,5) went in before (2,4)
    // but comes out last.
    const std::vector<std::pair<GridCell, int>> expected = {
        {{1, 1}, -1}, {{1, 2}, 1}, {{2, 1}, -1}, {{2, 3}, 4}, {{3, 1}, 6}, {{3, 4}, 3}};
    for (const auto& [location, value] : expected) {
        SCOPED_TRACE(value);
        // Records are rebuilt for each cell, since a cell without a value changes the format
        // encoding in the record.
        mText = SVFCellText{};
        mText.textEncoding = kUTF16;
        mValue = SVFCellAltData{};
        mValue.formatEncoding = kMacRoman;
        mText.altData = &mValue;
        SVFCellData cell{};
        cell.content.text = &mText;
        ASSERT_TRUE(mSheet.GetNextCell(cell));
        EXPECT_EQ(cell.location, location);
        if (value < 0) {
            EXPECT_EQ(mValue.kind, 0);
            EXPECT_EQ(mValue.formatFlags, 1u);
            continue;
        }
        EXPECT_EQ(mValue.value.number, value + 0.5);
        EXPECT_EQ(mValue.formatFlags, UInt32(value));
        EXPECT_EQ(mValue.decimals, value);
        const std::u16string& format = formats[size_t(value) % 3];
        // The formats are plain ASCII, so copying unit by unit into a std::string gives the bytes
        // expected in Mac Roman.
        EXPECT_EQ(Bytes(mValue.formatText, mValue.formatLength), std::string(format.begin(), format.end()));
    }
    SVFCellData end{};
    EXPECT_FALSE(mSheet.GetNextCell(end));

    SVFCellText text{};
    SVFCellAltData value{};
    text.altData = &value;
    SVFRowData exported{};
    exported.content.text = &text;
    ASSERT_TRUE(mSheet.GetNextRow(exported)); // row 1's record, made for its cells
    EXPECT_EQ(value.kind, 0);
    value.formatEncoding = kMacRoman; // the value-less row answered with its encoding
    ASSERT_TRUE(mSheet.GetNextRow(exported));
    EXPECT_EQ(exported.row, 2);
    EXPECT_EQ(value.value.number, 7.5);
    EXPECT_EQ(Bytes(value.formatText, value.formatLength), "0%");
    mSheet.EndExport();
}

// A text shown through its format's text section keeps its own text beside the shown one, also
// where it is empty; other cells have none, whatever the bytes of a text's value the importer sent.
TEST_F(SheetExportTextTest, ATextsOwnTextGoesOutBesideTheShownOne)
{
    const std::u16string format = u"0;0;0;\"ID-\"@";
    // The cases cover an own text that fits in one byte a character, one with U+20AC that does
    // not, one that is empty, and none at all.
    struct Case {
        std::u16string shown;
        const char16_t* own; // null: none
    } const cases[] = {
        {u"ID-caf\u00e9 au lait", u"caf\u00e9 au lait"},
        {u"ID-\u20ac", u"\u20ac"},
        {u"ID-", u""},
        {u"plain", nullptr},
    };
    std::vector<SVFCellAltData> values(std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SVFCellAltData& value = values[i];
        value.formatText = const_cast<char16_t*>(format.data());
        value.formatLength = UInt32(format.size() * 2);
        value.formatEncoding = kUTF16;
        value.kind = kSVValueText;
        value.value.integer = 12345; // no entry of the sheet's
        value.valueText = const_cast<char16_t*>(cases[i].own);
        // The null check comes first because measuring a null string is undefined. For u"" the
        // pointer is set and the length is 0, which is how an empty own text differs from none.
        value.valueTextLength = cases[i].own ? UInt32(std::char_traits<char16_t>::length(cases[i].own) * 2) : 0;
        AddCell(UInt16(i + 1), 1, cases[i].shown, 0, &value);
    }
    mSheet.EndAcquisition();

    mSheet.BeginExport();
    for (const Case& c : cases) {
        // The cases sit in rows 1 to 4 of column 1, so the walk meets them in the order of the
        // array.
        mText = SVFCellText{};
        mText.textEncoding = kUTF16;
        mValue = SVFCellAltData{};
        mValue.formatEncoding = kUTF16;
        mText.altData = &mValue;
        SVFCellData cell{};
        cell.content.text = &mText;
        ASSERT_TRUE(mSheet.GetNextCell(cell));
        EXPECT_EQ(Bytes(mText.text, mText.textLength), Bytes(c.shown.data(), UInt32(c.shown.size() * 2)));
        EXPECT_EQ(mValue.kind, kSVValueText);
        // The 12345 sent in must not come back: for a text the number field goes out as 0.
        EXPECT_EQ(mValue.value.integer, 0);
        // The pointer tells whether there is an own text. The length cannot, being 0 both for an
        // empty text and for none.
        EXPECT_EQ(mValue.valueText != nullptr, c.own != nullptr);
        if (c.own) {
            const std::u16string own = c.own;
            EXPECT_EQ(Bytes(mValue.valueText, mValue.valueTextLength), Bytes(own.data(), UInt32(own.size() * 2)));
        }
    }
    mSheet.EndExport();
}

TEST_F(SheetExportTextTest, MacEncodedSheetConvertsToUnicodeWhenAsked)
{
    // The flag matters while the sheet is constructed: it makes this one keep Mac-encoded text. It
    // is static and shared with the other tests, so it is set to true again before any check can
    // leave the test early.
    SVGlobal::sATSUIAvailable = false;
    SVPictureList pictures;
    SVSheet sheet{SVFSheetData{}, &pictures};
    SVGlobal::sATSUIAvailable = true;
    const char roman[] = "caf\x8e";
    SVFCellText record{};
    record.text = const_cast<char*>(roman);
    // Counts the four characters without the terminating zero.
    record.textLength = 4;
    record.textEncoding = kMacRoman;
    SVFCellData stored{};
    stored.content.text = &record;
    stored.location = {2, 2};
    sheet.AddCell(stored);
    sheet.EndAcquisition();

    // One sheet is exported twice, with a BeginExport and EndExport pair for each encoding, so the
    // first export must leave the stored text intact.
    for (const UInt32 wanted : {kMacRoman, kUTF16}) {
        SVFCellText text{};
        text.textEncoding = wanted;
        SVFCellData cell{};
        cell.content.text = &text;
        sheet.BeginExport();
        ASSERT_TRUE(sheet.GetNextCell(cell));
        if (wanted == kMacRoman) {
            EXPECT_EQ(Bytes(text.text, text.textLength), "caf\x8e");
        } else {
            // Four Mac Roman bytes widen to four UTF-16 units, 8 bytes.
            ASSERT_EQ(text.textLength, 8u);
            EXPECT_EQ(std::memcmp(text.text, u"caf\u00e9", 8), 0);
        }
        sheet.EndExport();
    }
}

TEST_F(SheetExportTextTest, StylesAreFilledWhenAskedFor)
{
    SVFCellStyle style{};
    style.alignment = kSVAlignRight << kSVHorizontalShift;
    style.leftRightLines = 0x11;
    SVFCellData cell{};
    cell.content.style = &style;
    // The cell has a style and no text; the style alone must be enough for it to be delivered.
    cell.location = {1, 1};
    mSheet.AddCell(cell);
    mSheet.EndAcquisition();
    ExportOnlyCell(kUTF16);
    EXPECT_EQ(mStyle.alignment, style.alignment);
    EXPECT_EQ(mStyle.leftRightLines, 0x11);
    mSheet.EndExport();
}

// A cell read without a style (delimited text) goes out as the grid shows it: aligned by its
// value's kind, at the bottom, not centred both ways.
TEST_F(SheetExportTextTest, ACellWithoutAStyleGoesOutAsItShows)
{
    SVFCellData cell{};
    cell.location = {1, 1};
    mSheet.AddCell(cell);
    mSheet.EndAcquisition();
    // Filled with set bits so that the check proves the sheet wrote the field. ExportOnlyCell
    // leaves mStyle as it is.
    mStyle.alignment = 0xFF;
    ExportOnlyCell(kUTF16);
    EXPECT_EQ(mStyle.alignment, kSVVAlignBottom); // general, bottom
    mSheet.EndExport();
}

} // namespace

namespace {

TEST_F(SheetExportTextTest, WhatAWalkHandsOutStaysValidWhileTheOtherWalksGoOn)
{
    // A row, a column and a cell whose texts are converted for an 8-bit exporter: what the row and
    // the column handed out must survive the cells read after them.
    const std::u16string rowText = u"r\u00e9sum\u00e9";
    const std::u16string columnText = u"caf\u00e9";
    const std::u16string cellText = u"na\u00efve";
    // One input record serves the row and then the column. Its pointer is changed after AddRow, so
    // the row's text must have been taken by then.
    SVFCellText record{};
    record.textEncoding = kUTF16;
    record.text = const_cast<char16_t*>(rowText.data());
    record.textLength = UInt32(rowText.size() * 2);
    SVFRowData row{};
    row.row = 1;
    row.content.text = &record;
    mSheet.AddRow(row);
    record.text = const_cast<char16_t*>(columnText.data());
    record.textLength = UInt32(columnText.size() * 2);
    SVFColumnData column{};
    column.column = 1;
    column.content.text = &record;
    mSheet.AddColumn(column);
    AddCell(1, 1, cellText);
    AddCell(1, 2, u"\u00e0 part");
    mSheet.EndAcquisition();

    mSheet.BeginExport();
    // The output records are zeroed and therefore ask for encoding 0, Mac Roman, which forces a
    // conversion for these texts.
    SVFCellText rowOut{};
    SVFRowData exportedRow{};
    exportedRow.content.text = &rowOut;
    ASSERT_TRUE(mSheet.GetNextRow(exportedRow));
    SVFCellText columnOut{};
    SVFColumnData exportedColumn{};
    exportedColumn.content.text = &columnOut;
    ASSERT_TRUE(mSheet.GetNextColumn(exportedColumn));
    for (const char* expected : {"na\x95ve", "\x88 part"}) {
        SVFCellText cellOut{};
        SVFCellData cell{};
        cell.content.text = &cellOut;
        ASSERT_TRUE(mSheet.GetNextCell(cell));
        EXPECT_EQ(Bytes(cellOut.text, cellOut.textLength), expected);
    }
    // Checked after the cell walk has moved on but before EndExport, which is the span over which
    // the handed-out pointers are relied on.
    EXPECT_EQ(Bytes(rowOut.text, rowOut.textLength), "r\x8esum\x8e");
    EXPECT_EQ(Bytes(columnOut.text, columnOut.textLength), "caf\x8e");
    ASSERT_EQ(rowOut.runCount, 1u);
    EXPECT_EQ(rowOut.runs[0].start, 0u);
    mSheet.EndExport();
}

TEST_F(SheetExportTest, RowsHiddenToTheEndGoOutAsHiddenRows)
{
    AddRow(3, 20);
    AddRow(6, 30);
    mSheet.EndAcquisition();
    mSheet.SetSelection({{5, 1}, {0xFFFF, 256}}, false);
    mSheet.HideSelectedRows();

    struct Row {
        UInt16 row;
        UInt32 height;
        UInt16 flags;
        bool operator==(const Row&) const = default;
    };
    // Runs one complete export of the rows, so it can be called again after the area has changed.
    auto exportRows = [&] {
        std::vector<Row> rows;
        SVFRowData row{};
        mSheet.BeginExport();
        while (mSheet.GetNextRow(row))
            rows.push_back({row.row, row.height, row.flags});
        EXPECT_FALSE(mSheet.GetNextRow(row));
        mSheet.EndExport();
        return rows;
    };
    constexpr UInt16 kHidden = kSVHiddenInFile | kSVHiddenNow;
    // Rows 2 to 8 become 1 to 7. Row 3 comes out as 2; rows 5, 6, 7 and 8 as 4 to 7. Row 6 keeps
    // its stored height of 30, while the hidden rows without a record get the default 14. Rows 2
    // and 4 have no record and are visible, so they are left out.
    mSheet.SetExportArea({{2, 1}, {8, 256}});
    EXPECT_EQ(exportRows(), (std::vector<Row>{{2, 20, 0}, {4, 14, kHidden}, {5, 30, kHidden}, {6, 14, kHidden},
                                {7, 14, kHidden}}));

    // The whole sheet: every row a sheet shows, from the first hidden one on.
    mSheet.SetExportArea(kSVWholeSheet);
    const std::vector<Row> all = exportRows();
    // One record for row 3, then one for each row from 5 to kSVMaxRowNumber; row 6 is already part
    // of that range.
    ASSERT_EQ(all.size(), 1u + (kSVMaxRowNumber - 5 + 1));
    EXPECT_EQ(all.back(), (Row{kSVMaxRowNumber, 14, kHidden}));
}

TEST_F(SheetExportTest, PicturesFarOutKeepTheirEdgesInOrder)
{
    // Three columns as wide as a file can say: the picture after them sits at the 32-bit limit,
    // and its right edge must not wrap round to a negative number.
    for (UInt16 column = 1; column <= 3; ++column)
        AddColumn(column, 0xFFFFFFFF);
    AddCell(1, 3, u"x"); // the sheet's width reaches past them too
    SVAnchorRecord anchor{};
    anchor.anchor.place.cells = {4, 0, 1, 0, 5, 0, 2, 0};
    SVFPictureData picture{};
    picture.kind = kSVPictureQuickDraw;
    // A plain block in place of a real picture: the checks concern the anchor, not what the handle
    // contains.
    picture.data.picture = reinterpret_cast<PicHandle>(NewHandle(16));
    picture.anchor = &anchor;
    mSheet.AddPictureData(picture);
    mSheet.EndAcquisition();

    mSheet.BeginExport();
    SVAnchorRecord exported{};
    SVFPictureData out{};
    // The caller supplies the anchor record. The anchor went in as cell positions and comes back
    // as pixels.
    out.anchor = &exported;
    ASSERT_TRUE(mSheet.GetNextPictureData(out));
    const SVAnchorPixels pixels = exported.anchor.place.pixels;
    const SInt32 left = pixels.left, right = pixels.right, top = pixels.top, bottom = pixels.bottom;
    // Three widths of 0xFFFFFFFF add up to far more than 32 bits hold, so the edge stops at the
    // largest signed value.
    EXPECT_EQ(left, INT32_MAX);
    // Equality is allowed, because both edges may stop at the same limit. A wrapped right edge
    // would be negative and fail.
    EXPECT_GE(right, left);
    EXPECT_GE(bottom, top);
    mSheet.EndExport();
    // The total width is unsigned and stops at 0xFFFFFFFF, a higher limit than that of the signed
    // picture edges.
    EXPECT_EQ(mSheet.GetTotalWidth(), 0xFFFFFFFFu);
}

} // namespace
