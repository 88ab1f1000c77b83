/*
 * Keeps a list of row heights and a list of column widths and finds positions by adding entries
 * from the start, so the work grows with the number of rows and columns passed. The lists take
 * their length from the table view once, at construction; after that it changes only through the
 * insert and remove calls, which have to accompany each change to the table. Setting sizes
 * notifies the table, while inserting and removing do not.
 */
#include "framework/ui/LTableMultiGeometry.h"

#include "framework/ui/LTableView.h"

#include <algorithm>

namespace {

SInt32 Pin32(int64_t value)
{
    return SInt32(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

// Adds the extents before a 1-based index. For 20, 30, 40, index 3 gives 50 and index 4, one past
// the last, gives the total of 90. A larger index stops at the total too.
int64_t SumBefore(const std::vector<UInt16>& inExtents, TableIndexT inIndex)
{
    int64_t sum = 0;
    for (TableIndexT i = 1; i < inIndex && i <= inExtents.size(); ++i)
        sum += inExtents[i - 1];
    return sum;
}

// The 1-based band holding the position; 0 before the first, count + 1 after the last.
TableIndexT BandAt(SInt32 inPosition, const std::vector<UInt16>& inExtents, bool& ioInside)
{
    if (inExtents.empty()) {
        ioInside = false;
        return inPosition < 0 ? 0 : 1;
    }
    if (inPosition < 0) {
        ioInside = false;
        return 0;
    }
    int64_t edge = 0;
    for (size_t i = 0; i < inExtents.size(); ++i) {
        edge += inExtents[i];
        // The strict test puts a position on a shared edge into the later band and passes over
        // bands of zero extent. With 20, 0, 30, position 20 is in band 3.
        if (inPosition < edge)
            return TableIndexT(i + 1);
    }
    ioInside = false;
    return TableIndexT(inExtents.size() + 1);
}

// Ends outside the list are cut to it, and a range whose start lies after its end changes nothing.
void SetRange(std::vector<UInt16>& ioExtents, UInt16 inValue, TableIndexT inFrom, TableIndexT inTo)
{
    if (inFrom == 0)
        inFrom = 1;
    inTo = std::min<TableIndexT>(inTo, TableIndexT(ioExtents.size()));
    for (TableIndexT i = inFrom; i <= inTo; ++i)
        ioExtents[i - 1] = inValue;
}

// An inAfter of 0 inserts in front of the first entry, and one past the end appends.
void InsertRange(std::vector<UInt16>& ioExtents, UInt32 inCount, TableIndexT inAfter, UInt16 inValue)
{
    inAfter = std::min<TableIndexT>(inAfter, TableIndexT(ioExtents.size()));
    ioExtents.insert(ioExtents.begin() + inAfter, inCount, inValue);
}

void RemoveRange(std::vector<UInt16>& ioExtents, UInt32 inCount, TableIndexT inFrom)
{
    if (inFrom == 0 || inFrom > ioExtents.size())
        return;
    // Cuts the count to what is left, so the erase stays within the list: of 5 entries, removing
    // 10 from entry 4 on takes 5 - 4 + 1 = 2.
    inCount = std::min<UInt32>(inCount, UInt32(ioExtents.size() - inFrom + 1));
    ioExtents.erase(ioExtents.begin() + (inFrom - 1), ioExtents.begin() + (inFrom - 1 + inCount));
}

} // namespace

LTableMultiGeometry::LTableMultiGeometry(LTableView* inTableView, UInt16 inColWidth, UInt16 inRowHeight)
    : LTableGeometry(inTableView)
    , mDefaultColWidth(inColWidth)
    , mDefaultRowHeight(inRowHeight)
{
    TableIndexT rows = 0;
    TableIndexT cols = 0;
    // The view is asked during construction, so it must already be able to report its size.
    inTableView->GetTableSize(rows, cols);
    mRowHeights.assign(rows, inRowHeight);
    mColWidths.assign(cols, inColWidth);
}

void LTableMultiGeometry::GetImageCellBounds(const STableCell& inCell, SInt32& outLeft, SInt32& outTop,
    SInt32& outRight, SInt32& outBottom) const
{
    // Tested against the lists themselves, because the code below indexes them.
    if (inCell.IsNull() || inCell.row > mRowHeights.size() || inCell.col > mColWidths.size()) {
        outLeft = outTop = outRight = outBottom = 0;
        return;
    }
    const int64_t left = SumBefore(mColWidths, inCell.col);
    const int64_t top = SumBefore(mRowHeights, inCell.row);
    outLeft = Pin32(left);
    outTop = Pin32(top);
    // Added in 64 bits and cut afterwards, so a cell wholly past the limit shrinks to zero width
    // and does not wrap round.
    outRight = Pin32(left + mColWidths[inCell.col - 1]);
    outBottom = Pin32(top + mRowHeights[inCell.row - 1]);
}

Boolean LTableMultiGeometry::GetCellHitBy(const SPoint32& inImagePoint, STableCell& outCell) const
{
    bool inside = true;
    outCell.row = BandAt(inImagePoint.v, mRowHeights, inside);
    outCell.col = BandAt(inImagePoint.h, mColWidths, inside);
    return inside;
}

void LTableMultiGeometry::GetTableDimensions(UInt32& outWidth, UInt32& outHeight) const
{
    // Asking for the sum before an index one past the last yields the whole extent.
    outWidth = UInt32(std::min<int64_t>(SumBefore(mColWidths, TableIndexT(mColWidths.size() + 1)), INT32_MAX));
    outHeight = UInt32(std::min<int64_t>(SumBefore(mRowHeights, TableIndexT(mRowHeights.size() + 1)), INT32_MAX));
}

UInt16 LTableMultiGeometry::GetRowHeight(TableIndexT inRow) const
{
    // A row outside the list has height 0.
    return inRow >= 1 && inRow <= mRowHeights.size() ? mRowHeights[inRow - 1] : 0;
}

void LTableMultiGeometry::SetRowHeight(UInt16 inHeight, TableIndexT inFromRow, TableIndexT inToRow)
{
    SetRange(mRowHeights, inHeight, inFromRow, inToRow);
    mTableView->TableChanged();
}

UInt16 LTableMultiGeometry::GetColWidth(TableIndexT inCol) const
{
    return inCol >= 1 && inCol <= mColWidths.size() ? mColWidths[inCol - 1] : 0;
}

void LTableMultiGeometry::SetColWidth(UInt16 inWidth, TableIndexT inFromCol, TableIndexT inToCol)
{
    SetRange(mColWidths, inWidth, inFromCol, inToCol);
    mTableView->TableChanged();
}

void LTableMultiGeometry::InsertRows(UInt32 inCount, TableIndexT inAfterRow)
{
    // The table is not told here, unlike in SetRowHeight; that is left to the caller.
    InsertRange(mRowHeights, inCount, inAfterRow, mDefaultRowHeight);
}

void LTableMultiGeometry::InsertCols(UInt32 inCount, TableIndexT inAfterCol)
{
    InsertRange(mColWidths, inCount, inAfterCol, mDefaultColWidth);
}

void LTableMultiGeometry::RemoveRows(UInt32 inCount, TableIndexT inFromRow)
{
    RemoveRange(mRowHeights, inCount, inFromRow);
}

void LTableMultiGeometry::RemoveCols(UInt32 inCount, TableIndexT inFromCol)
{
    RemoveRange(mColWidths, inCount, inFromCol);
}
