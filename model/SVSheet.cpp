#include "model/SVSheet.h"

#include "framework/core/LException.h"
#include "toolbox/memory/MacMemory.h"

#include <algorithm>

SVSheet::SVSheet(const SVFSheetData& inData, SVPictureList* inPictures)
{
    if (inPictures)
        mPictures.SetPictureList(inPictures);
    mRows.SetDefaultRowHeight(inData.rowHeight ? inData.rowHeight : kSVDefaultRowHeight);
    mColumns.SetDefaultColumnWidth(inData.columnWidth ? inData.columnWidth : kSVDefaultColumnWidth,
        inData.columnChars ? inData.columnChars : kSVDefaultColumnChars);
    if (inData.name && inData.name->name && GetHandleSize(inData.name->name) > 0) {
        Handle copy = inData.name->name;
        ThrowIfOSErr_(HandToHand(&copy));
        mName = copy;
        mNameEncoding = inData.name->encoding;
    }
}

SVSheet::~SVSheet()
{
    if (mName)
        DisposeHandle(mName);
}

void SVSheet::GetDefaultTextStyle(const void*, UInt32, UInt32, SVFTextStyle& outStyle) const
{
    outStyle = SVFTextStyle{};
}

bool SVSheet::AddCellContentData(const SVFCellContentData& inContent, SVCellContentData& outContent)
{
    SVCellContentData content = {0, 0, 0};
    bool visible = false;
    if (const SVFCellStyle* style = inContent.style) {
        content.cellStyleIndex = mCellStyles.AddCellStyle(this, *style);
        visible = (style->fillFlags & kSVStyleHasPattern) || style->leftRightLines != 0 || style->topBottomLines != 0
            || (style->diagonal & 0x0F) != 0;
    }
    if (const SVFCellText* text = inContent.text) {
        AddTextAndRuns(*text, content.textIndex, content.styleRunsIndex);
        visible = visible || (text->text && text->textLength > 0) || (text->formula && text->formulaLength > 0);
    }
    outContent = content;
    return visible;
}

void SVSheet::AddTextAndRuns(const SVFCellText& inText, SInt32& outTextIndex, SInt32& outStyleRunsIndex)
{
    const SInt32 textIndex = mTexts.AddText(inText);
    if (inText.runs) {
        outStyleRunsIndex = mStyleRuns.AddStyleRuns(this, inText.runs, inText.runCount);
    } else {
        SVFFormatRun run{};
        GetDefaultTextStyle(inText.text, inText.textLength, inText.textEncoding, run.style);
        outStyleRunsIndex = mStyleRuns.AddStyleRuns(this, &run, 1);
    }
    outTextIndex = textIndex;
}

void SVSheet::AddPictureData(const SVFPictureData& inPicture)
{
    mPictures.SetRowAndColumnLists(&mRows, &mColumns);
    mPictures.AddPictureData(this, inPicture);
}

void SVSheet::ConvertObjectAnchor(SVObjectAnchor& ioAnchor)
{
    mPictures.SetRowAndColumnLists(&mRows, &mColumns);
    mPictures.ConvertObjectAnchor(ioAnchor);
}

void SVSheet::AddRow(const SVFRowData& inRow)
{
    if (inRow.row == 0)
        Throw_(paramErr);
    SVRowData row{};
    const bool visible = AddCellContentData(inRow.content, row.content);
    row.height = ClampExtent(inRow.height);
    row.row = inRow.row;
    row.flags = inRow.flags;
    row.seed = {0, kSVCellPastEnd};
    mRows.AddItem(row);
    if (visible)
        mLastUsedCell.row = std::max(mLastUsedCell.row, row.row);
}

void SVSheet::AddColumn(const SVFColumnData& inColumn)
{
    if (inColumn.column == 0)
        Throw_(paramErr);
    SVColumnData column{};
    const bool visible = AddCellContentData(inColumn.content, column.content);
    column.width = ClampExtent(inColumn.width);
    column.column = inColumn.column;
    column.flags = inColumn.flags;
    column.widthChars = inColumn.widthChars;
    mColumns.AddItem(column);
    if (visible)
        mLastUsedCell.column = std::max(mLastUsedCell.column, column.column);
}

void SVSheet::AddCell(const SVFCellData& inCell)
{
    if (inCell.location.row == 0 || inCell.location.column == 0)
        Throw_(paramErr);
    SVCellData cell{};
    const bool visible = AddCellContentData(inCell.content, cell.content);
    cell.location = inCell.location;
    cell.flags = inCell.flags;
    mCells.AddItem(cell);
    if (visible) {
        mLastUsedCell.row = std::max(mLastUsedCell.row, cell.location.row);
        mLastUsedCell.column = std::max(mLastUsedCell.column, cell.location.column);
    }
}

void SVSheet::AddMergedCellsArea(const SVFMergedArea& inArea)
{
    mMergedCells.AddItem(SVCellArea{inArea.topLeft, inArea.bottomRight});
}

void SVSheet::EndAcquisition()
{
    SetupCellSeedsInRows();
    mMergedCells.MarkMegredCells(mCells, mRows, mColumns);
}

// Every row record gets the first stored cell at or after its row as its seed,
// and every row holding cells gets a record, so a cell walk can start anywhere.
void SVSheet::SetupCellSeedsInRows()
{
    const ArrayIndexT cellCount = ArrayIndexT(mCells.GetCount());
    if (cellCount == 0)
        return;
    ArrayIndexT cursor = 0;
    UInt32 lastRow = UInt32(mCells[1].location.row) - 1;
    for (ArrayIndexT index = 1; index <= cellCount; ++index) {
        const GridCell cell = mCells[index].location;
        const SVCellPlacement seed = {index, cell};
        while (lastRow < cell.row) {
            ++cursor;
            if (cursor > ArrayIndexT(mRows.GetCount())) {
                SVRowData row = mRows.GetDefaultRowData();
                row.row = cell.row;
                mRows.InsertItemsAt(1, LArray::index_Last, row);
            }
            SVRowData& record = mRows[cursor];
            if (record.row < cell.row) {
                record.seed = seed;
                lastRow = record.row;
            } else if (record.row > cell.row) {
                SVRowData row = mRows.GetDefaultRowData();
                row.row = cell.row;
                row.seed = seed;
                mRows.InsertItemsAt(1, cursor, row);
                lastRow = cell.row;
            } else {
                record.seed = seed;
                lastRow = cell.row;
            }
        }
    }
}
