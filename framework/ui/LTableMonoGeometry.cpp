/*
 * Works out cell positions by multiplying and dividing with one column width and one row height,
 * so nothing is stored per row or column. The counts are asked from the table view on each call,
 * which is why inserted and removed rows need no handling here. Sums run in 64 bits and are cut to
 * the 32-bit limit at the end.
 */
#include "framework/ui/LTableMonoGeometry.h"

#include "framework/ui/LTableView.h"

#include <algorithm>

namespace {

SInt32 Pin32(int64_t value)
{
    return SInt32(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

// The 1-based band of the given extent holding the position; 0 before the first, count + 1 after the last.
TableIndexT BandAt(SInt32 inPosition, UInt16 inExtent, TableIndexT inCount, bool& ioInside)
{
    // A zero extent would divide by zero below, so its bands hold no point.
    if (inCount == 0 || inExtent == 0) {
        ioInside = false;
        return inPosition < 0 ? 0 : inCount + 1;
    }
    if (inPosition < 0) {
        ioInside = false;
        return 0;
    }
    // With an extent of 20, position 39 is in band 39 / 20 + 1 = 2 and position 40 in band 3.
    const int64_t band = int64_t(inPosition) / inExtent + 1;
    if (band > int64_t(inCount)) {
        ioInside = false;
        return inCount + 1;
    }
    return TableIndexT(band);
}

} // namespace

LTableMonoGeometry::LTableMonoGeometry(LTableView* inTableView, UInt16 inColWidth, UInt16 inRowHeight)
    : LTableGeometry(inTableView)
    , mColWidth(inColWidth)
    , mRowHeight(inRowHeight)
{
}

void LTableMonoGeometry::GetImageCellBounds(const STableCell& inCell, SInt32& outLeft, SInt32& outTop,
    SInt32& outRight, SInt32& outBottom) const
{
    if (!mTableView->IsValidCell(inCell)) {
        outLeft = outTop = outRight = outBottom = 0;
        return;
    }
    outLeft = Pin32(int64_t(inCell.col - 1) * mColWidth);
    outRight = Pin32(int64_t(inCell.col) * mColWidth);
    outTop = Pin32(int64_t(inCell.row - 1) * mRowHeight);
    outBottom = Pin32(int64_t(inCell.row) * mRowHeight);
}

Boolean LTableMonoGeometry::GetCellHitBy(const SPoint32& inImagePoint, STableCell& outCell) const
{
    TableIndexT rows = 0;
    TableIndexT cols = 0;
    mTableView->GetTableSize(rows, cols);
    // BandAt clears this flag but does not set it, so a miss in either direction survives both
    // calls.
    bool inside = true;
    outCell.row = BandAt(inImagePoint.v, mRowHeight, rows, inside);
    outCell.col = BandAt(inImagePoint.h, mColWidth, cols, inside);
    return inside;
}

void LTableMonoGeometry::GetTableDimensions(UInt32& outWidth, UInt32& outHeight) const
{
    TableIndexT rows = 0;
    TableIndexT cols = 0;
    mTableView->GetTableSize(rows, cols);
    // The result is unsigned but stops at the signed limit, in line with the cut cell edges.
    outWidth = UInt32(std::min<uint64_t>(uint64_t(cols) * mColWidth, INT32_MAX));
    outHeight = UInt32(std::min<uint64_t>(uint64_t(rows) * mRowHeight, INT32_MAX));
}

void LTableMonoGeometry::SetRowHeight(UInt16 inHeight, TableIndexT, TableIndexT)
{
    mRowHeight = inHeight;
    // Called after the new height is stored, so a size asked for during the call is the new one.
    mTableView->TableChanged();
}

void LTableMonoGeometry::SetColWidth(UInt16 inWidth, TableIndexT, TableIndexT)
{
    mColWidth = inWidth;
    mTableView->TableChanged();
}
