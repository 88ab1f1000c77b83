#include "framework/core/LException.h"
#include "model/SVSheet.h"
#include "toolbox/memory/MacMemory.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

TEST(SVSheet, DefaultsBelongToEachSheet)
{
    SVFSheetData wide{};
    wide.columnWidth = 100;
    wide.rowHeight = 20;
    wide.columnChars = 15;
    SVSheet first(wide);
    SVSheet second{SVFSheetData{}}; // built later: must not change the first sheet's defaults
    EXPECT_EQ(first.GetRowList().GetDefaultRowData().height, 20);
    EXPECT_EQ(first.GetColumnList().GetDefaultColumnData().width, 100);
    EXPECT_EQ(first.GetColumnList().GetDefaultColumnData().widthChars, 15);
    EXPECT_EQ(second.GetRowList().GetDefaultRowData().height, 14);
    EXPECT_EQ(second.GetColumnList().GetDefaultColumnData().width, 65);
    EXPECT_EQ(second.GetColumnList().GetDefaultColumnData().widthChars, 10);

    double zoom = 1.0;
    SVRowGeometryInfo info;
    EXPECT_EQ(first.FetchRowHitBy(25, zoom, info, false), kSVHitInside);
    EXPECT_EQ(info.row, 2);
}

TEST(SVSheet, KeepsACopyOfItsName)
{
    Handle name = NewHandle(4);
    ASSERT_NE(name, nullptr);
    std::memcpy(*name, "S\0h\0", 4);
    SVSheetName record = {name, 0x100};
    SVFSheetData data{};
    data.name = &record;
    SVSheet sheet(data);
    DisposeHandle(name);
    ASSERT_NE(sheet.GetSheetNameH(), nullptr);
    EXPECT_EQ(GetHandleSize(sheet.GetSheetNameH()), 4);
    EXPECT_EQ(sheet.GetSheetNameEncoding(), 0x100u);

    Handle empty = NewHandle(0);
    record.name = empty;
    SVSheet unnamed(data);
    EXPECT_EQ(unnamed.GetSheetNameH(), nullptr);
    DisposeHandle(empty);
}

class AcquisitionTest : public ::testing::Test {
protected:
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
        GridCell cell;
        mSheet.GetBottomRightCell(cell);
        return cell;
    }

    SVSheet mSheet{SVFSheetData{}};
};

TEST_F(AcquisitionTest, OnlyVisibleContentMovesTheLastUsedCell)
{
    AddCell(5, 5);
    EXPECT_EQ(LastUsed(), (GridCell{1, 1}));
    EXPECT_EQ(mSheet.GetCellList()[1].content.textIndex, 0);
    EXPECT_EQ(mSheet.GetCellList()[1].content.cellStyleIndex, 0);

    SVFCellText empty{};
    AddCell(6, 6, nullptr, &empty);
    EXPECT_EQ(LastUsed(), (GridCell{1, 1}));

    SVFCellStyle border{};
    border.topBottomLines = 0x01;
    AddCell(7, 3, &border);
    EXPECT_EQ(LastUsed(), (GridCell{7, 3}));

    const UniChar units[] = {'x'};
    SVFCellText text{};
    text.text = const_cast<UniChar*>(units);
    text.textLength = 2;
    text.textEncoding = 0x100;
    AddCell(2, 9, nullptr, &text);
    EXPECT_EQ(LastUsed(), (GridCell{7, 9}));
    // A text without runs gets one run of the default text style.
    const SVCellData& cell = mSheet.GetCellList()[mSheet.GetCellList().FindCellIndex({2, 9})];
    unsigned long count = 0;
    const SVFormatRun* runs = mSheet.GetStyleRunsList().GetStyleRuns(cell.content.styleRunsIndex, count);
    ASSERT_EQ(count, 1u);
    EXPECT_NE(cell.content.styleRunsIndex, 0);
    EXPECT_EQ(runs[0].start, 0u);
}

TEST_F(AcquisitionTest, RefusesRecordsNumberedZero)
{
    SVFCellData cell{};
    cell.location = {0, 3};
    EXPECT_THROW(mSheet.AddCell(cell), LException);
    SVFRowData row{};
    EXPECT_THROW(mSheet.AddRow(row), LException);
    SVFColumnData column{};
    EXPECT_THROW(mSheet.AddColumn(column), LException);
    EXPECT_EQ(mSheet.GetCellList().GetCount() + mSheet.GetRowList().GetCount() + mSheet.GetColumnList().GetCount(),
        0u);
}

TEST_F(AcquisitionTest, HugeHeightsAreClamped)
{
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
    EXPECT_EQ(rows[1].seed.index, 1);
    EXPECT_EQ(rows[2].seed.index, 3); // row 3 has no cells: the first cell of row 5
    EXPECT_EQ(rows[2].seed.cell, (GridCell{5, 3}));
    EXPECT_EQ(rows[3].seed.index, 3);
    EXPECT_EQ(rows[4].seed.index, 0); // after the last cell
    EXPECT_EQ(rows[4].seed.cell, kSVCellPastEnd);
    EXPECT_EQ(rows[1].height, 14);
}

TEST_F(AcquisitionTest, EndingMarksMergedAreas)
{
    SVFCellStyle fill{};
    fill.fillFlags = kSVStyleHasPattern;
    AddCell(1, 1, &fill);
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

} // namespace
