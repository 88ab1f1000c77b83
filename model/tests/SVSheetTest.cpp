/*
 * Feeds sheets the records an importer would hand over and checks what they keep. Cells, rows,
 * columns and merged areas go in through the Add calls, EndAcquisition then completes the row
 * records and merge flags, and the results are read back from the sheet's lists, whose indexes
 * start at 1. Most tests share a fixture holding one empty sheet. The tests of default text styles
 * also point the global font preferences at their own table and take it away again afterwards.
 * Text goes in as raw bytes with a byte length and an encoding number.
 */
#include "framework/core/LException.h"
#include "model/SVGlobal.h"
#include "model/SVSheet.h"
#include "protocol/XPluginProtocol.h"
#include "toolbox/memory/MacMemory.h"
#include "toolbox/text/ScriptManager.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

TEST(SVSheet, DefaultsBelongToEachSheet)
{
    // A zero in the sheet record means that the built-in default applies. The second sheet below
    // gets a fully zeroed record and ends up with height 14, width 65 and 10 characters, while
    // this one keeps its 20, 100 and 15.
    SVFSheetData wide{};
    wide.columnWidth = 100;
    wide.rowHeight = 20;
    wide.columnChars = 15;
    SVPictureList pictures;
    SVSheet first(wide, &pictures);
    SVSheet second{SVFSheetData{}, &pictures}; // built later: must not change the first sheet's defaults
    EXPECT_EQ(first.GetRowList().GetDefaultRowData().height, 20);
    EXPECT_EQ(first.GetColumnList().GetDefaultColumnData().width, 100);
    EXPECT_EQ(first.GetColumnList().GetDefaultColumnData().widthChars, 15);
    EXPECT_EQ(second.GetRowList().GetDefaultRowData().height, 14);
    EXPECT_EQ(second.GetColumnList().GetDefaultColumnData().width, 65);
    EXPECT_EQ(second.GetColumnList().GetDefaultColumnData().widthChars, 10);

    double zoom = 1.0;
    SVRowGeometryInfo info;
    // Hit testing has to use the sheet's own default height, since there are no row records here.
    // At 20 a row, row 1 ends at 20 and row 2 at 40, so position 25 falls inside row 2.
    EXPECT_EQ(first.FetchRowHitBy(25, zoom, info, false), kSVHitInside);
    EXPECT_EQ(info.row, 2);
}

TEST(SVSheet, KeepsACopyOfItsName)
{
    Handle name = NewHandle(4);
    ASSERT_NE(name, nullptr);
    // The name is two UTF-16 units, low byte first, so it contains zero bytes. The length has to
    // be given explicitly, because a string copy would stop after the first letter.
    std::memcpy(*name, "S\0h\0", 4);
    SVSheetName record = {name, 0x100};
    SVFSheetData data{};
    data.name = &record;
    SVPictureList pictures;
    SVSheet sheet(data, &pictures);
    // The caller's handle goes away before the sheet is asked for its name. The checks below can
    // only hold if the constructor duplicated the bytes rather than keeping the handle.
    DisposeHandle(name);
    ASSERT_NE(sheet.GetSheetNameH(), nullptr);
    EXPECT_EQ(GetHandleSize(sheet.GetSheetNameH()), 4);
    EXPECT_EQ(sheet.GetSheetNameEncoding(), 0x100u);

    // A handle of size zero counts as no name: the sheet reports null instead of an empty handle,
    // so callers have one case to test for.
    Handle empty = NewHandle(0);
    record.name = empty;
    SVSheet unnamed(data, &pictures);
    EXPECT_EQ(unnamed.GetSheetNameH(), nullptr);
    DisposeHandle(empty);
}

class AcquisitionTest : public ::testing::Test {
protected:
    // Null for style or text means the cell comes without it. The records are locals that are gone
    // when the call returns, so the sheet must take what it needs during AddCell.
    void AddCell(UInt16 row, UInt16 column, SVFCellStyle* style = nullptr, SVFCellText* text = nullptr)
    {
        SVFCellData cell{};
        cell.content = {style, text};
        cell.location = {row, column};
        mSheet.AddCell(cell);
    }
    void AddRow(UInt16 row, UInt32 height = 14, UInt16 flags = 0)
    {
        SVFRowData data{};
        data.row = row;
        data.height = height;
        data.flags = flags;
        mSheet.AddRow(data);
    }
    GridCell LastUsed() const
    {
        // The sheet fills in the cell passed to it. With nothing visible stored the answer is row
        // 1, column 1, not row 0.
        GridCell cell;
        mSheet.GetBottomRightCell(cell);
        return cell;
    }

    // Must stay declared before the sheet, which is given its address: members are built in this
    // order and destroyed in reverse, so the pictures outlive the sheet.
    SVPictureList mPictures;
    SVSheet mSheet{SVFSheetData{}, &mPictures};
};

TEST_F(AcquisitionTest, OnlyVisibleContentMovesTheLastUsedCell)
{
    // The cell is stored although it has neither text nor style, as the reads of entry 1 show. It
    // just doesn't extend the used area, and both of its indexes stay 0, meaning none.
    AddCell(5, 5);
    EXPECT_EQ(LastUsed(), (GridCell{1, 1}));
    EXPECT_EQ(mSheet.GetCellList()[1].content.textIndex, 0);
    EXPECT_EQ(mSheet.GetCellList()[1].content.cellStyleIndex, 0);

    // A text record of length zero is treated like no text at all, so (6,6) doesn't count as used
    // either.
    SVFCellText empty{};
    AddCell(6, 6, nullptr, &empty);
    EXPECT_EQ(LastUsed(), (GridCell{1, 1}));

    SVFCellStyle border{};
    // A border alone is visible, so a cell without text can still move the corner.
    border.topBottomLines = 0x01;
    AddCell(7, 3, &border);
    EXPECT_EQ(LastUsed(), (GridCell{7, 3}));

    const UniChar units[] = {'x'};
    SVFCellText text{};
    text.text = const_cast<UniChar*>(units);
    // Lengths are in bytes, so one UTF-16 unit is 2.
    text.textLength = 2;
    text.textEncoding = 0x100;
    AddCell(2, 9, nullptr, &text);
    // Row and column are tracked separately. The new cell is in row 2, above the earlier row 7, so
    // only the column grows; the corner (7,9) is itself an empty position.
    EXPECT_EQ(LastUsed(), (GridCell{7, 9}));
    // A text without runs gets one run of the default text style.
    const SVCellData& cell = mSheet.GetCellList()[mSheet.GetCellList().FindCellIndex({2, 9})];
    unsigned long count = 0;
    const SVFormatRun* runs = mSheet.GetStyleRunsList().GetStyleRuns(cell.content.styleRunsIndex, count);
    ASSERT_EQ(count, 1u);
    EXPECT_NE(cell.content.styleRunsIndex, 0);
    EXPECT_EQ(runs[0].start, 0u);
}

// Cells delivered row by row take the looks of the cell above when the bytes they are handed
// match it; every difference, even in a style's, run's or format's last bytes or in the format's
// encoding, must give the cell its own looks.
TEST_F(AcquisitionTest, EachCellKeepsItsOwnLooksAmongColumns)
{
    // The three styles are built to catch a comparison that stops early. The second and third
    // share their alignment and differ only in the fill flags and the background colour.
    SVFCellStyle styles[3] {};
    styles[0].alignment = 0x01;
    styles[1].alignment = 0x02;
    styles[2] = styles[1];
    styles[2].fillFlags = kSVStyleHasPattern;
    styles[2].patternBack = {0, 0, 0xFFFF}; // differs from styles[1] only from byte 4 and at the end
    SVFFormatRun runs[3] {};
    runs[0].style = {0, 120, 0, {0, 0, 0}, 0};
    runs[1].style = {0, 140, 0, {0, 0, 0}, 0};
    runs[2].style = {0, 140, 0, {0, 0, 0x8000}, 0}; // only its colour's last bytes differ
    // Holds the bytes as delivered, their encoding, and the UTF-16 text expected back from the
    // text list.
    struct Format {
        std::vector<UInt8> bytes;
        UInt32 encoding;
        std::u16string stored;
    };
    // The third entry has the bytes of the second but a one-byte encoding, so its six bytes become
    // six characters, three of them zero. Its length is passed explicitly to get past those zeros,
    // and the literal is split because \0 followed by 1 would be read as a single octal escape.
    const Format formats[4] = {
        {{'0', 0, '.', 0, '0', 0}, 0x100, u"0.0"},
        {{'0', 0, '.', 0, '1', 0}, 0x100, u"0.1"}, // the same length, another last character
        {{'0', 0, '.', 0, '1', 0}, 0, std::u16string(u"0\0.\0" u"1\0", 6)}, // the same bytes in Mac Roman
        {{}, 0x100, u""}, // no format
    };
    struct Cell {
        UInt16 row, column;
        int style, run, format; // -1: none
    };
    // Order matters here: rows go downwards and columns from left to right, so each cell from row
    // 2 on has a delivered cell above it to be compared with. Row 5 drops the looks in column 1
    // and row 6 brings them back, which a remembered look must survive.
    const Cell cells[] = {
        {1, 1, 0, 0, 0}, {1, 2, 1, 1, 1},
        {2, 1, 0, 0, 0}, {2, 2, 1, 1, 1},   // each the same as above
        {3, 1, 1, 1, 1}, {3, 2, 2, 2, 2},   // column 1 takes column 2's looks, column 2 new ones
        {4, 1, 1, 0, 1}, {4, 2, 2, 2, 0},
        {5, 1, -1, -1, 3}, {5, 2, 1, 1, 1}, // nothing where there was something
        {6, 1, 0, 0, 0}, {6, 2, 1, 1, 2},
        {7, 1, 2, 2, 2}, {7, 2, 1, 1, 2},
    };
    const UniChar units[] = {'1'};
    for (const Cell& c : cells) {
        SVFCellAltData value {};
        value.kind = kSVValueInteger;
        value.value.integer = 1;
        // A cell without a format uses entry 3, the empty one, rather than -1: this index is
        // applied unchecked.
        const Format& format = formats[c.format];
        value.formatText = format.bytes.empty() ? nullptr : const_cast<UInt8*>(format.bytes.data());
        value.formatLength = UInt32(format.bytes.size());
        value.formatEncoding = format.encoding;
        // Run, text and style are fresh locals in each pass and may well land at the same
        // addresses as in the pass before. A match therefore has to rest on their contents, not on
        // the pointers.
        SVFFormatRun run = c.run >= 0 ? runs[c.run] : SVFFormatRun {};
        SVFCellText text {};
        text.text = const_cast<UniChar*>(units);
        text.textLength = 2;
        text.textEncoding = 0x100;
        text.runs = c.run >= 0 ? &run : nullptr;
        text.runCount = c.run >= 0 ? 1 : 0;
        text.altData = &value;
        SVFCellStyle style = c.style >= 0 ? styles[c.style] : SVFCellStyle {};
        AddCell(c.row, c.column, c.style >= 0 ? &style : nullptr, &text);
    }
    const SVCellList& list = mSheet.GetCellList();
    // Reading starts only after the last delivery, so a later cell that overwrote looks shared
    // with an earlier one would be noticed as well.
    for (const Cell& c : cells) {
        SCOPED_TRACE(testing::Message() << "cell " << c.row << "," << c.column);
        const ArrayIndexT index = list.FindCellIndex({c.row, c.column});
        ASSERT_NE(index, 0);
        const SVCellData cell = list[index];
        if (c.style < 0) {
            EXPECT_EQ(cell.content.cellStyleIndex, 0);
        } else {
            SVFCellStyle stored {};
            mSheet.GetCellStyleList().GetSVFCellStyle(&mSheet, cell.content.cellStyleIndex, stored);
            EXPECT_EQ(stored.alignment, styles[c.style].alignment);
            // Only the pattern bit is compared, as the other fill flags are not what tells these
            // styles apart.
            EXPECT_EQ(stored.fillFlags & kSVStyleHasPattern, styles[c.style].fillFlags & kSVStyleHasPattern);
            if (styles[c.style].fillFlags & kSVStyleHasPattern)
                EXPECT_EQ(stored.patternBack.blue, styles[c.style].patternBack.blue);
        }
        std::vector<SVFFormatRun> stored;
        mSheet.GetStyleRunsList().GetSVFFormatRuns(&mSheet, cell.content.styleRunsIndex, stored);
        // A cell sent without runs still has one, the default run, so the count is checked for
        // every cell but the contents only where a run was sent.
        ASSERT_EQ(stored.size(), 1u);
        if (c.run >= 0) {
            EXPECT_EQ(stored[0].style.size, runs[c.run].style.size);
            EXPECT_EQ(stored[0].style.color.blue, runs[c.run].style.color.blue);
        }
        SVStoredValue value {};
        ASSERT_TRUE(list.GetValue(index, value));
        unsigned long length = 0;
        const UniChar* format = mSheet.GetTextList().GetUniTextPtr(value.formatIndex, length);
        // A missing format comes back as a null pointer, which is turned into an empty string to
        // compare equal to the empty entry of the table.
        EXPECT_EQ(format ? std::u16string(reinterpret_cast<const char16_t*>(format), length) : std::u16string(),
            formats[c.format].stored);
    }
}

TEST_F(AcquisitionTest, RefusesWhatASheetCannotHoldAsDamage)
{
    // Each bad call is wrapped in a function so that it runs inside the try block below, and so
    // that one case that fails to throw doesn't keep the rest from running.
    struct Case {
        const char* what;
        std::function<void()> add;
    };
    const Case cases[] = {
        {"cell in row 0", [&] { AddCell(0, 3); }},
        {"cell in column 0", [&] { AddCell(3, 0); }},
        {"cell past column 256", [&] { AddCell(3, 257); }},
        {"cell in column 0xFFFF", [&] { AddCell(3, 0xFFFF); }},
        {"row 0", [&] { AddRow(0); }},
        {"column 0",
            [&] {
                // A zeroed record has column number 0, which is already out of range because
                // numbering starts at 1.
                SVFColumnData column{};
                mSheet.AddColumn(column);
            }},
        {"column past 256",
            [&] {
                SVFColumnData column{};
                column.column = 300;
                mSheet.AddColumn(column);
            }},
        {"merged area from row 0", [&] { mSheet.AddMergedCellsArea({{0, 1}, {2, 2}}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            c.add();
            // Reached only if the call returned normally. An exception of another type isn't
            // caught here and fails the test through the framework.
            ADD_FAILURE() << "stored";
        } catch (const LException& e) {
            EXPECT_EQ(e.GetErrorCode(), kErrNotReadable);
        }
    }
    // The cases share one sheet, so a single sum shows that no refused record was left half
    // stored. The check has to come before the valid cells are added.
    EXPECT_EQ(mSheet.GetCellList().GetCount() + mSheet.GetRowList().GetCount() + mSheet.GetColumnList().GetCount()
            + mSheet.GetMergedCellsList().GetCount(),
        0u);
    // The last column and the last row of a sheet are fine.
    AddCell(3, 256);
    // 0xFFFF is fine as a row although it was refused as a column: rows run up to the largest
    // 16-bit number, columns only to 256.
    AddCell(0xFFFF, 1);
    EXPECT_EQ(mSheet.GetCellList().GetCount(), 2u);
}

TEST_F(AcquisitionTest, ReversedMergedAreasAreStoredInOrder)
{
    // The corners arrive bottom right first. They are swapped when stored, so that lookups such as
    // the one for (4,4) can test for a position between top left and bottom right.
    mSheet.AddMergedCellsArea({{5, 6}, {2, 3}});
    // Areas may reach past column 256, unlike cells, so the column check of AddCell must not be
    // applied to them.
    mSheet.AddMergedCellsArea({{9, 1}, {9, 0xFFFF}}); // a whole row is fine
    ASSERT_EQ(mSheet.GetMergedCellsList().GetCount(), 2u);
    EXPECT_TRUE(AreasEqual(mSheet.GetMergedCellsList()[1], {{2, 3}, {5, 6}}));
    EXPECT_EQ(mSheet.GetMergedCellsList().GetMergedAreaIndex({4, 4}), 1);
    // Export has a fixed order: acquisition is ended first, then BeginExport, the Next calls and
    // EndExport. The swapped corners must also be what an exporter receives.
    mSheet.EndAcquisition();
    mSheet.BeginExport();
    SVFMergedArea area{};
    ASSERT_TRUE(mSheet.GetNextMergedCellsArea(area));
    EXPECT_EQ(area.topLeft, (GridCell{2, 3}));
    EXPECT_EQ(area.bottomRight, (GridCell{5, 6}));
    mSheet.EndExport();
}

TEST_F(AcquisitionTest, HugeHeightsAreClamped)
{
    // Heights and widths come in unsigned but are held to the largest signed 32-bit value. Taken
    // over bit for bit, 0xFFFFFFF0 would be -16 as a signed number, and 0x80000000 below would be
    // the most negative one.
    AddRow(3, 0xFFFFFFF0u);
    EXPECT_EQ(mSheet.GetRowList()[1].height, 0x7FFFFFFF);
    SVFColumnData column{};
    column.column = 2;
    column.width = 0x80000000u;
    mSheet.AddColumn(column);
    EXPECT_EQ(mSheet.GetColumnList()[1].width, 0x7FFFFFFF);
}

TEST_F(AcquisitionTest, EndingGivesRowsWithCellsRecordsAndSeeds)
{
    // The cells get indexes 1, 2 and 3. Rows 2 and 5 have cells but no record, while rows 3 and 9
    // have a record but no cells, so EndAcquisition has to build the union of both.
    AddCell(2, 1);
    AddCell(2, 4);
    AddCell(5, 3);
    AddRow(3);
    AddRow(9);
    mSheet.EndAcquisition();
    const SVRowList& rows = mSheet.GetRowList();
    std::vector<UInt16> numbers;
    for (ArrayIndexT i = 1; i <= ArrayIndexT(rows.GetCount()); ++i)
        numbers.push_back(rows[i].row);
    EXPECT_EQ(numbers, (std::vector<UInt16>{2, 3, 5, 9}));
    // A seed is the place to start looking for a row's cells: the index and location of the first
    // cell in that row or, if it has none, in a later one.
    EXPECT_EQ(rows[1].seed.index, 1);
    EXPECT_EQ(rows[2].seed.index, 3); // row 3 has no cells: the first cell of row 5
    EXPECT_EQ(rows[2].seed.cell, (GridCell{5, 3}));
    EXPECT_EQ(rows[3].seed.index, 3);
    EXPECT_EQ(rows[4].seed.index, 0); // after the last cell
    EXPECT_EQ(rows[4].seed.cell, kSVCellPastEnd);
    // Row 2 was never delivered, so its record was made from the sheet's defaults, height
    // included.
    EXPECT_EQ(rows[1].height, 14);
}

TEST(SVSheet, RowsWithoutARecordAreNotFixedWhereTheImporterSaysSo)
{
    // The records made for rows with cells take the default record's flags; the importer's keep theirs.
    for (const UInt16 sheetFlags : {UInt16(0), kSVSheetRowHeightsNotFixed}) {
        SCOPED_TRACE(sheetFlags);
        SVFSheetData data{};
        data.flags = sheetFlags;
        SVPictureList pictures;
        SVSheet sheet(data, &pictures);
        SVFRowData row{};
        row.row = 2;
        row.height = 30;
        sheet.AddRow(row);
        row.row = 3;
        row.flags = kSVRowHeightNotFixed;
        sheet.AddRow(row);
        // Row 1 has a cell but no record, so EndAcquisition must make one. Rows 2 and 3 have cells
        // too, but their delivered records, one with the flag and one without, must not be
        // replaced or changed.
        for (const UInt16 number : {UInt16(1), UInt16(2), UInt16(3)}) {
            SVFCellData cell{};
            cell.location = {number, 1};
            sheet.AddCell(cell);
        }
        sheet.EndAcquisition();
        const SVRowList& rows = sheet.GetRowList();
        ASSERT_EQ(rows.GetCount(), 3u);
        // Only the default record and the one made for row 1 follow the sheet's flag. Row 2 keeps
        // 0 even on a sheet whose heights are not fixed.
        const UInt16 unstored = sheetFlags ? kSVRowHeightNotFixed : 0;
        EXPECT_EQ(rows.GetDefaultRowData().flags, unstored);
        EXPECT_EQ(rows[1].flags, unstored);
        EXPECT_EQ(rows[2].flags, 0);
        EXPECT_EQ(rows[3].flags, kSVRowHeightNotFixed);
        EXPECT_EQ(rows[1].height, 14);
    }
}

TEST_F(AcquisitionTest, EndingMergesRecordsAndRowsWithCellsInOrder)
{
    // Records on even rows, cells on odd rows and on row 20, a record after the last cell:
    // every row gets one record in order, seeded with the first cell at or after it.
    for (UInt16 row = 2; row <= 20; row += 2)
        AddRow(row);
    AddRow(30);
    for (UInt16 row = 1; row <= 19; row += 2) {
        AddCell(row, 2);
        AddCell(row, 5);
    }
    AddCell(20, 1);
    mSheet.EndAcquisition();
    const SVRowList& rows = mSheet.GetRowList();
    ASSERT_EQ(rows.GetCount(), 21u);
    for (UInt16 row = 1; row <= 20; ++row) {
        SCOPED_TRACE(row);
        const SVRowData& record = rows[row];
        EXPECT_EQ(record.row, row);
        // Setting the lowest bit takes an even row to the odd row after it and leaves an odd one
        // alone: 2 and 3 both give 3. Row 20 is the exception, having a cell of its own.
        const GridCell first = row == 20 ? GridCell{20, 1} : GridCell{UInt16(row | 1), 2};
        EXPECT_EQ(record.seed.cell, first);
        // Odd rows hold two cells each, so the first cell of odd row r has index r: row 5 follows
        // the four cells of rows 1 and 3. Row 20 follows twenty cells, hence 21.
        EXPECT_EQ(record.seed.index, row == 20 ? 21 : row | 1);
        EXPECT_EQ(record.height, 14);
    }
    EXPECT_EQ(rows[21].row, 30);
    EXPECT_EQ(rows[21].seed.cell, kSVCellPastEnd);
}

TEST_F(AcquisitionTest, EndingSeedsTheLastRowToo)
{
    AddCell(7, 1);
    // The highest row number a UInt16 can hold. Adding one to it in 16 bits gives 0, so a pass
    // that looks for the end of a row by its successor must still seed this one.
    AddCell(0xFFFF, 1);
    AddCell(0xFFFF, 2);
    mSheet.EndAcquisition();
    const SVRowList& rows = mSheet.GetRowList();
    ASSERT_EQ(rows.GetCount(), 2u);
    EXPECT_EQ(rows[2].row, 0xFFFF);
    EXPECT_EQ(rows[2].seed.index, 2);
    EXPECT_EQ(rows[2].seed.cell, (GridCell{0xFFFF, 1}));
}

TEST_F(AcquisitionTest, EndingMarksMergedAreas)
{
    SVFCellStyle fill{};
    fill.fillFlags = kSVStyleHasPattern;
    AddCell(1, 1, &fill);
    // Delivered without a style on purpose: ending the acquisition gives it the style of the
    // area's top left cell, so that the merged area looks the same throughout.
    AddCell(1, 2);
    SVFMergedArea area = {{1, 1}, {1, 2}};
    mSheet.AddMergedCellsArea(area);
    mSheet.EndAcquisition();
    const SVCellList& cells = mSheet.GetCellList();
    EXPECT_EQ(cells[1].flags, kSVMergeAnchor | kSVMergeLeftColumn);
    EXPECT_EQ(cells[2].flags, kSVMergeRightColumn);
    EXPECT_EQ(cells[2].content.cellStyleIndex, cells[1].content.cellStyleIndex);
    EXPECT_EQ(mSheet.GetMergedCellsList().GetMergedAreaIndex({1, 2}), 1);
}

// The preferences' styles of the slots, each told apart by its font number (100 + slot).
class DefaultStyleTest : public AcquisitionTest {
protected:
    void SetUp() override
    {
        for (int slot = 0; slot < kSVFontSlotCount; ++slot)
            mSlots[slot] = TextStyle{SInt16(100 + slot), 0, 0, 12, {}};
        // The global points into this fixture, so it is only valid while the test runs. TearDown
        // has to reset it, or later tests would read a destroyed array.
        SVGlobal::sFontPrefs = mSlots;
    }
    void TearDown() override { SVGlobal::sFontPrefs = nullptr; }

    SVFTextStyle StyleOf(const void* inText, UInt32 inLength, UInt32 inEncoding)
    {
        SVFTextStyle style;
        // Filling the record with a nonzero pattern first makes a field that GetDefaultTextStyle
        // forgets to set show up in the comparisons.
        std::memset(&style, 0x5A, sizeof style);
        mSheet.GetDefaultTextStyle(inText, inLength, inEncoding, style);
        return style;
    }

    // Sizes here are in whole points, whereas SVFTextStyle counts in tenths: the 12 set above
    // comes back as 120.
    TextStyle mSlots[kSVFontSlotCount];
};

TEST_F(DefaultStyleTest, TheScriptOfTheTextChoosesTheSlot)
{
    const std::u16string hebrew = u"\u05E9\u05DC\u05D5\u05DD";
    const std::u16string latin = u"Caf\u00E9";
    const std::u16string greek = u"\u0391\u0392";
    const std::string hebrewUTF8 = "\xD7\xA9\xD7\x9C";
    const TextEncoding utf8 = CreateTextEncoding(kTextEncodingUnicodeDefault, 0, kUnicodeUTF8Format);
    struct Case {
        const char* what;
        const void* text;
        UInt32 length;
        UInt32 encoding;
        SInt16 font;
        SInt16 size;
    };
    // A font of 100 or more names the slot, so 101 is slot 1. For Unicode the characters decide,
    // for other encodings the encoding number does. Scripts without a slot, such as Greek, fall
    // back to their application font at 9 points, which appears as 90.
    const Case cases[] = {
        {"Mac Roman", "abc", 3, 0, 100, 120},
        {"UTF-16 of Latin letters", latin.data(), UInt32(latin.size() * 2), 0x100, 100, 120},
        {"UTF-16 in Hebrew", hebrew.data(), UInt32(hebrew.size() * 2), 0x100, 101, 120},
        {"UTF-8 in Hebrew", hebrewUTF8.data(), UInt32(hebrewUTF8.size()), utf8, 101, 120},
        {"UTF-8 of ASCII letters", "abc", 3, utf8, 100, 120},
        {"UTF-8 of Latin letters", "Caf\xC3\xA9", 5, utf8, 100, 120},
        {"Unicode without text", nullptr, 0, 0x100, 100, 120},
        {"UTF-16 in Greek: the Greek script's font", greek.data(), UInt32(greek.size() * 2), 0x100,
            SInt16(GetScriptVariable(smGreek, smScriptAppFond)), 90},
        {"Windows Hebrew", "x", 1, 0x505, 101, 120},
        {"Mac Arabic", "x", 1, 4, 102, 120},
        {"ISO Cyrillic", "x", 1, 0x205, 103, 120},
        {"Shift-JIS", "x", 1, 0xA01, 104, 120},
        {"Big 5", "x", 1, 0xA03, 105, 120},
        {"GB 2312", "x", 1, 0x630, 106, 120},
        {"Mac Korean", "x", 1, 3, 107, 120},
        {"Mac Croatian", "x", 1, 36, 108, 120},
        {"Windows Thai", "x", 1, 0x41D, 109, 120},
        {"Windows Greek: the Greek script's font", "x", 1, 0x503, SInt16(GetScriptVariable(smGreek, smScriptAppFond)),
            90},
        {"Mac Turkish: Roman's application font", "x", 1, 35, SInt16(GetScriptVariable(smRoman, smScriptAppFond)), 90},
        {"any other", "x", 1, 0x0600, 100, 120},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const SVFTextStyle style = StyleOf(c.text, c.length, c.encoding);
        EXPECT_EQ(style.font, c.font);
        EXPECT_EQ(style.size, c.size);
        EXPECT_EQ(style.face, 0u);
        EXPECT_EQ(style.flags, 0);
        // The three parts are combined so that one comparison demands black: the result is 0 only
        // if each part is 0.
        EXPECT_EQ(style.color.red | style.color.green | style.color.blue, 0);
    }
    // Changed only after the table has been checked, since every case there expects a plain face.
    mSlots[kSVFontSlotKorean].tsFace = 2; // the slot's face byte goes with it
    EXPECT_EQ(StyleOf("x", 1, 3).face, 2u);

    // Without the application's preferences: a real font at 9 points, the
    // script's application font (Roman's where the script has none).
    SVGlobal::sFontPrefs = nullptr;
    const SVFTextStyle roman = StyleOf("abc", 3, 0);
    EXPECT_EQ(roman.font, SInt16(GetScriptVariable(smRoman, smScriptAppFond)));
    EXPECT_NE(roman.font, 0);
    EXPECT_EQ(roman.size, 90);
    // Only a nonzero font and the size are checked for these, because which font a script has, or
    // whether Roman's steps in, depends on the system.
    const std::pair<const char*, UInt32> others[] = {{"\xC0", 7}, {"\xC0", 0x0502}, {"\x93\xFA", 1}};
    for (const auto& [text, encoding] : others) {
        SCOPED_TRACE(encoding);
        const SVFTextStyle style = StyleOf(text, UInt32(std::strlen(text)), encoding);
        EXPECT_NE(style.font, 0);
        EXPECT_EQ(style.size, 90);
    }
}

TEST_F(DefaultStyleTest, TextsWithoutRunsGetTheirScriptsStyle)
{
    const std::u16string hebrew = u"\u05E9\u05DC";
    SVFCellText text{};
    text.text = const_cast<char16_t*>(hebrew.data());
    text.textLength = UInt32(hebrew.size() * 2);
    text.textEncoding = 0x100;
    AddCell(1, 1, nullptr, &text);
    const std::u16string latin = u"ab";
    // Only the pointer changes. The length still fits, as both strings have two units, and so does
    // the encoding, so the characters alone must lead to the other font.
    text.text = const_cast<char16_t*>(latin.data());
    AddCell(1, 2, nullptr, &text);
    // The column doubles as the list index, because the two cells of row 1 are the only ones.
    for (const auto& [column, font] : {std::pair{1, 101}, std::pair{2, 100}}) {
        const SVCellData& cell = mSheet.GetCellList()[column];
        std::vector<SVFFormatRun> runs;
        mSheet.GetStyleRunsList().GetSVFFormatRuns(&mSheet, cell.content.styleRunsIndex, runs);
        ASSERT_EQ(runs.size(), 1u);
        EXPECT_EQ(runs[0].style.font, font);
        EXPECT_EQ(runs[0].style.size, 120);
    }
}

TEST_F(DefaultStyleTest, EachTextWithoutRunsGetsTheStyleOfItsOwnEncodingAndScript)
{
    // 8-bit encodings and Unicode texts in turn: a style remembered for one encoding must not
    // go to a text in another, nor to a Unicode text whose script differs.
    const std::u16string hebrew = u"\u05E9\u05DC";
    const std::u16string latin = u"ab";
    struct Sent { const void* text; UInt32 length; UInt32 encoding; };
    // Mac Roman comes twice in a row, where a remembered style may be reused, and then again after
    // Japanese and after Cyrillic, where it may not. The two Unicode texts stand side by side with
    // the same length and encoding.
    const Sent sent[] = {{"ab", 2, kTextEncodingMacRoman}, {"cd", 2, kTextEncodingMacRoman},
        {"\x93\xFA", 2, kTextEncodingMacJapanese}, {"ef", 2, kTextEncodingMacRoman},
        {hebrew.data(), 4, 0x100}, {latin.data(), 4, 0x100}, {"\xC0", 1, kTextEncodingMacCyrillic},
        {"gh", 2, kTextEncodingMacRoman}};
    for (size_t i = 0; i < std::size(sent); ++i) {
        SVFCellText text{};
        text.text = const_cast<void*>(sent[i].text);
        text.textLength = sent[i].length;
        text.textEncoding = sent[i].encoding;
        AddCell(1, UInt16(i + 1), nullptr, &text);
    }
    for (size_t i = 0; i < std::size(sent); ++i) {
        SCOPED_TRACE(i);
        const SVCellData cell = mSheet.GetCellList()[ArrayIndexT(i + 1)];
        std::vector<SVFFormatRun> runs;
        mSheet.GetStyleRunsList().GetSVFFormatRuns(&mSheet, cell.content.styleRunsIndex, runs);
        ASSERT_EQ(runs.size(), 1u);
        // The expected style comes from asking the sheet directly, so this shows that both ways
        // agree; whether the slot itself is right is checked by the table test above.
        const SVFTextStyle expected = StyleOf(sent[i].text, sent[i].length, sent[i].encoding);
        EXPECT_EQ(runs[0].style.font, expected.font);
        EXPECT_EQ(runs[0].style.size, expected.size);
    }
}

TEST(SVSheet, GivesItsNameInItsOwnEncoding)
{
    const std::u16string name = u"R\u00E9sum\u00E9";
    Handle units = nullptr;
    ASSERT_EQ(PtrToHand(name.data(), &units, long(name.size() * 2)), noErr);
    // The handle holds UTF-16, yet the record says Mac Roman: the encoding names the form in which
    // GetSheetName is to give the name, not the form it arrives in.
    SVSheetName record = {units, kTextEncodingMacRoman};
    SVFSheetData data{};
    data.name = &record;
    SVPictureList pictures;
    SVSheet sheet(data, &pictures);
    DisposeHandle(units);
    Handle converted = sheet.GetSheetName();
    ASSERT_NE(converted, nullptr);
    // The twelve bytes of UTF-16 become six, with 0x8E for each accented letter. The size comes
    // from the handle, since the name has no terminating zero.
    EXPECT_EQ(std::string(*converted, size_t(GetHandleSize(converted))), "R\x8Esum\x8E");
    // GetSheetName makes a new handle on each successful call and the caller must dispose of it.
    // GetSheetNameH, by contrast, returns the one the sheet owns.
    DisposeHandle(converted);

    SVSheet unnamed(SVFSheetData{}, &pictures);
    EXPECT_EQ(unnamed.GetSheetName(), nullptr);
}

} // namespace
