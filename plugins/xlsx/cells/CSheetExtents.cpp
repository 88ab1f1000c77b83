#include "plugins/xlsx/cells/CSheetExtents.h"

#include <algorithm>
#include <cmath>

namespace {

// Columns a sheet can describe; past them every column has the default width.
constexpr SInt64 kMaxDescribedColumn = 16384;

double Sane(double size, double fallback)
{
    return std::isfinite(size) && size >= 0 ? size : fallback;
}

UInt16 Share(SInt64 offset, double extentEmu, UInt16 unit)
{
    if (offset <= 0 || !(extentEmu > 0))
        return 0;
    const double share = std::round(double(offset) / extentEmu * unit);
    return UInt16(std::min(share, double(unit)));
}

} // namespace

CSheetExtents::CSheetExtents(double defaultColumnPixels, double defaultRowPoints)
    : mDefaultColumn(Sane(defaultColumnPixels, 0)), mDefaultRow(Sane(defaultRowPoints, 0))
{
}

void CSheetExtents::SetDefaultColumnWidth(double pixels)
{
    mDefaultColumn = Sane(pixels, mDefaultColumn);
}

void CSheetExtents::SetDefaultRowHeight(double points)
{
    mDefaultRow = Sane(points, mDefaultRow);
}

void CSheetExtents::SetColumnWidth(SInt64 column, double pixels)
{
    if (column < 1 || column > kMaxDescribedColumn)
        return;
    if (size_t(column) >= mColumns.size())
        mColumns.resize(size_t(column) + 1, -1);
    if (mColumns[size_t(column)] < 0)
        mColumns[size_t(column)] = Sane(pixels, mDefaultColumn);
}

void CSheetExtents::SetRowHeight(SInt64 row, double points)
{
    if (row < 1 || (!mRows.empty() && row <= mRows.back().first))
        return;
    mRows.emplace_back(row, Sane(points, mDefaultRow));
}

UInt16 CSheetExtents::ColumnShare(SInt64 column, SInt64 offset, UInt16 unit) const
{
    // Compared, not added to: a column from a file may be any number.
    double pixels = mDefaultColumn;
    if (column >= 0 && column < SInt64(mColumns.size()) - 1 && mColumns[size_t(column) + 1] >= 0)
        pixels = mColumns[size_t(column) + 1];
    return Share(offset, pixels * kEmuPerColumnPixel, unit);
}

UInt16 CSheetExtents::RowShare(SInt64 row, SInt64 offset, UInt16 unit) const
{
    // Rows are kept 1-based (from 1 on, so taking 1 cannot overflow); row is 0-based and may be any number.
    double points = mDefaultRow;
    const auto found = std::lower_bound(mRows.begin(), mRows.end(), row,
        [](const std::pair<SInt64, double>& entry, SInt64 wanted) { return entry.first - 1 < wanted; });
    if (found != mRows.end() && found->first - 1 == row)
        points = found->second;
    return Share(offset, points * kEmuPerRowPoint, unit);
}
