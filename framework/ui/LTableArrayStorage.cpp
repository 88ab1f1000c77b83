/*
 * Keeps a table's cells as one run of equal-sized items, row after row, in an array indexed from
 * 1. The cell calls turn a row and column into an item index through one shared formula, and the
 * search reverses it. The insert and remove calls cut their arguments to the table, shift the
 * items, and then store the new row or column count, because the formula holds only while the
 * counts match the array.
 */
#include "framework/ui/LTableArrayStorage.h"

#include <algorithm>
#include <cstring>
#include <vector>

LTableArrayStorage::LTableArrayStorage(LTableView* inTableView, UInt32 inDataSize)
    : LTableStorage(inTableView)
    , mDataSize(std::max<UInt32>(inDataSize, 1))
    , mArray(mDataSize)
{
}

ArrayIndexT LTableArrayStorage::IndexOf(const STableCell& inCell) const
{
    if (inCell.IsNull() || inCell.row > mRows || inCell.col > mCols)
        return LArray::index_Bad;
    // With 4 columns, row 2, column 3 is item (2 - 1) * 4 + 3 = 7.
    return ArrayIndexT((inCell.row - 1) * mCols + inCell.col);
}

std::vector<UInt8> LTableArrayStorage::NewItem(const void* inData, UInt32 inDataSize) const
{
    std::vector<UInt8> item(mDataSize, 0);
    if (inData)
        std::memcpy(item.data(), inData, std::min(inDataSize, mDataSize));
    return item;
}

void LTableArrayStorage::SetCellData(const STableCell& inCell, const void* inData, UInt32 inDataSize)
{
    const ArrayIndexT index = IndexOf(inCell);
    if (index == LArray::index_Bad)
        return;
    const std::vector<UInt8> item = NewItem(inData, inDataSize);
    mArray.AssignItemsAt(1, index, item.data());
}

void LTableArrayStorage::GetCellData(const STableCell& inCell, void* outData, UInt32& ioDataSize) const
{
    const ArrayIndexT index = IndexOf(inCell);
    if (index == LArray::index_Bad) {
        ioDataSize = 0;
        return;
    }
    // Copies no more than the caller's buffer holds, yet the full cell size is reported below.
    // Passing a null buffer is thus a way to ask for the size.
    if (outData)
        std::memcpy(outData, mArray.GetItemPtr(index), std::min(ioDataSize, mDataSize));
    ioDataSize = mDataSize;
}

Boolean LTableArrayStorage::FindCellData(STableCell& outCell, const void* inData, UInt32 inDataSize) const
{
    // The array search gets a bare pointer, so data of another length cannot be compared. The
    // column test also protects the divisions below.
    if (!inData || inDataSize != mDataSize || mCols == 0)
        return false;
    const ArrayIndexT index = mArray.FetchIndexOf(inData);
    if (index == LArray::index_Bad)
        return false;
    // The reverse of IndexOf: with 4 columns, item 7 gives row 6 / 4 + 1 = 2 and column 6 % 4 + 1
    // = 3.
    outCell.row = TableIndexT((index - 1) / mCols + 1);
    outCell.col = TableIndexT((index - 1) % mCols + 1);
    return true;
}

void LTableArrayStorage::InsertRows(UInt32 inCount, TableIndexT inAfterRow, const void* inData, UInt32 inDataSize)
{
    inAfterRow = std::min(inAfterRow, mRows);
    if (inCount == 0)
        return;
    // Without columns there are no items to add, but the rows still count and get their cells when
    // columns arrive.
    if (mCols > 0) {
        const std::vector<UInt8> item = NewItem(inData, inDataSize);
        mArray.InsertItemsAt(inCount * mCols, ArrayIndexT(inAfterRow * mCols + 1), item.data());
    }
    mRows += inCount;
}

void LTableArrayStorage::InsertCols(UInt32 inCount, TableIndexT inAfterCol, const void* inData, UInt32 inDataSize)
{
    inAfterCol = std::min(inAfterCol, mCols);
    if (inCount == 0)
        return;
    const std::vector<UInt8> item = NewItem(inData, inDataSize);
    const TableIndexT newCols = mCols + inCount;
    // Rows above have already grown, so offsets use the new width. Going from 2 to 3 columns after
    // column 1, row 2 inserts at 1 * 3 + 1 + 1 = 5.
    for (TableIndexT row = 1; row <= mRows; ++row)
        mArray.InsertItemsAt(inCount, ArrayIndexT((row - 1) * newCols + inAfterCol + 1), item.data());
    mCols = newCols;
}

void LTableArrayStorage::RemoveRows(UInt32 inCount, TableIndexT inFromRow)
{
    if (inFromRow == 0 || inFromRow > mRows)
        return;
    inCount = std::min(inCount, mRows - inFromRow + 1);
    if (mCols > 0)
        mArray.RemoveItemsAt(inCount * mCols, ArrayIndexT((inFromRow - 1) * mCols + 1));
    mRows -= inCount;
}

void LTableArrayStorage::RemoveCols(UInt32 inCount, TableIndexT inFromCol)
{
    if (inFromCol == 0 || inFromCol > mCols)
        return;
    inCount = std::min(inCount, mCols - inFromCol + 1);
    const TableIndexT newCols = mCols - inCount;
    // Rows above are already shorter: removing column 2 of 3, row 2 removes item 1 * 2 + 2 = 4.
    for (TableIndexT row = 1; row <= mRows; ++row)
        mArray.RemoveItemsAt(inCount, ArrayIndexT((row - 1) * newCols + inFromCol));
    mCols = newCols;
}

void LTableArrayStorage::GetStorageSize(TableIndexT& outRows, TableIndexT& outCols) const
{
    outRows = mRows;
    outCols = mCols;
}
