// The selection, the sizes of a sheet and hiding rows and columns.
#include "framework/core/LException.h"
#include "model/SVColumnIterator.h"
#include "model/SVRowIterator.h"
#include "model/SVSheet.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Keeps a sheet's selection and changes the size and visibility of its columns and rows. The
// selection is a rectangle of 1-based cells that merged areas can widen, and the resize and hide
// calls read it to pick the lines they change. Those calls run in a fixed order: AnchorToCells on
// the pictures, the change to the line list, then LinesResized, which places the pictures again
// and tells the views. Calls for the views go through mScroller and are skipped when it is null.
constexpr UInt16 kHiddenByUser = kSVHiddenInFile | kSVHiddenNow;

// A new row's seed is the one of the stored row after it; columns have none.
void SetSeed(SVRowData& ioRow, const SVRowData* inNext)
{
    // With no stored row after it, the new row gets the past-the-end placement as its seed.
    ioRow.seed = inNext ? inNext->seed : SVCellPlacement{0, kSVCellPastEnd};
}
void SetSeed(SVColumnData&, const SVColumnData*) {}

// Changes every number in [inFirst, inLast]: inUpdate on each stored record and on a copy of the
// tail's record for a number inside the tail without one; inMake(number) for the other numbers.
// New records are merged in one pass, so even 65,535 of them cost linear time, and the list is
// grown before it is changed, so a memory failure leaves it as it was.
template <class Traits, class Update, class Make>
void ChangeRange(SVLineList<Traits>& ioList, UInt32 inFirst, UInt32 inLast, Update inUpdate, Make inMake)
{
    // Relies on the list being sorted by number. The result is built in a second vector in three
    // stretches: records before the range, the range itself, and records after it. With records 2
    // and 5 and the range 3 to 5, merged becomes 2, 3, 4, 5, where 3 and 4 are new and 5 is
    // updated.
    typedef typename Traits::Data Data;
    // An empty selection arrives here as a last number of 0 and changes nothing.
    if (inFirst == 0 || inFirst > inLast)
        return;
    const ArrayIndexT count = ArrayIndexT(ioList.GetCount());
    const UInt32 tailFirst = ioList.GetTailFirst();
    std::vector<Data> merged;
    merged.reserve(size_t(count) + (inLast - inFirst + 1));
    ArrayIndexT index = 1;
    for (; index <= count && Traits::Number(ioList[index]) < inFirst; ++index)
        merged.push_back(ioList[index]);
    // The counter is 32 bits wide because a 16-bit one would wrap to 0 after 65,535 and never pass
    // inLast.
    for (UInt32 number = inFirst; number <= inLast; ++number) {
        bool stored = false;
        // Several records may carry the same number. Each one is kept and updated, so the list
        // never gets shorter.
        for (; index <= count && Traits::Number(ioList[index]) == number; ++index) {
            merged.push_back(ioList[index]);
            inUpdate(merged.back());
            stored = true;
        }
        if (stored)
            continue;
        Data data;
        // A number in the tail takes the tail's look first and the change second, so whatever
        // inUpdate leaves alone stays as the tail had it.
        if (tailFirst != 0 && number >= tailFirst) {
            data = ioList.GetTailData();
            Traits::SetNumber(data, UInt16(number));
            inUpdate(data);
        } else {
            data = inMake(UInt16(number));
        }
        // index already stands on the first stored record past this number, which is the neighbour
        // the seed is taken from. ioList is still unchanged here, so the pointer is good.
        SetSeed(data, index <= count ? &ioList[index] : nullptr);
        merged.push_back(data);
    }
    for (; index <= count; ++index)
        merged.push_back(ioList[index]);
    // merged.front() is only filler for the added places, as the loop below writes every record
    // anew.
    if (merged.size() > size_t(count))
        ioList.InsertItemsAt(UInt32(merged.size() - size_t(count)), LArray::index_Last, merged.front());
    for (size_t i = 0; i < merged.size(); ++i)
        ioList[ArrayIndexT(i + 1)] = merged[i];
}

// Every stored record and the tail's.
template <class Traits, class Change>
void ChangeAll(SVLineList<Traits>& ioList, Change inChange)
{
    // Works on records in place and adds none, so numbers without a record keep the default look.
    for (ArrayIndexT index = 1; index <= ArrayIndexT(ioList.GetCount()); ++index)
        inChange(ioList[index]);
    if (ioList.GetTailFirst() != 0)
        inChange(ioList.GetTailData());
}

// Leaves kSVHiddenInFile set, which is how HideIfHiddenInFile later finds the lines to hide again.
template <class Data>
void ShowNow(Data& ioData)
{
    ioData.flags &= ~kSVHiddenNow;
}

// A line that was hidden by sizing it to nothing has only kSVHiddenNow, so once shown it is not
// hidden again here.
template <class Data>
void HideIfHiddenInFile(Data& ioData)
{
    if (ioData.flags & kSVHiddenInFile)
        ioData.flags |= kSVHiddenNow;
}

// Sets both flags, so a line hidden this way can be shown and hidden again like one that came
// hidden from the file.
template <class Data>
void HideByUser(Data& ioData)
{
    ioData.flags |= kHiddenByUser;
}

// Whole columns or rows: the range a resize applies to.
bool IsLineRangeSelected(const SVCellArea& inSelection, UInt16 inHit, bool inColumns)
{
    // For columns 3 to 5 selected over rows 1 to 0xFFFF, a hit on column 4 gives true and all
    // three are resized. A hit on column 7 gives false. So does a selection that runs to 0xFFFF in
    // the sized direction, such as the whole sheet, and then only the line that was hit changes.
    const UInt16 first = inColumns ? inSelection.topLeft.column : inSelection.topLeft.row;
    const UInt16 last = inColumns ? inSelection.bottomRight.column : inSelection.bottomRight.row;
    const UInt16 acrossFirst = inColumns ? inSelection.topLeft.row : inSelection.topLeft.column;
    const UInt16 acrossLast = inColumns ? inSelection.bottomRight.row : inSelection.bottomRight.column;
    return first != 0 && last >= first && inHit >= first && inHit <= last && acrossFirst == 1
        && acrossLast == 0xFFFF && last != 0xFFFF;
}

} // namespace

void SVSheet::RedrawViews()
{
    if (mScroller)
        mScroller->RedrawViews();
}

void SVSheet::LinesResized()
{
    mPictures.RowsChangedFrom(1);
    mPictures.ColumnsChangedFrom(1);
    mPictures.PlaceByCells();
    if (mScroller)
        mScroller->ColumnOrRowResized();
    RedrawViews();
}

void SVSheet::SetSelection(const SVCellArea& inArea, bool inRedraw)
{
    mSelection = inArea;
    if (inRedraw)
        RedrawViews();
}

// Redraws once while the old selection still stands and once with the final one. The steps between
// are not drawn.
void SVSheet::SetSelectionWithAutoExtension(const SVCellArea& inArea, bool inRedraw)
{
    if (inRedraw)
        RedrawViews();
    mSelection = inArea;
    // Each step takes in one more area for good, so this ends after at most one step per area.
    while (ExtendSelectionWithMergedCellAreas()) {
    }
    if (inRedraw)
        RedrawViews();
}

// Only ever grows the selection. An area already inside it costs no redraw.
void SVSheet::ExtendSelectionArea(const SVCellArea& inArea)
{
    if (IsAreaWithinArea(mSelection, inArea))
        return;
    MergeAreas(inArea, mSelection);
    while (ExtendSelectionWithMergedCellAreas()) {
    }
    RedrawViews();
}

// Takes in the first merged area that is partly selected and returns true, so callers repeat it
// until it returns false. The search restarts at 1 because growth can reach an area already
// passed. Selecting (2,2) to (2,3) with merged areas (2,2)-(4,2) and (4,3)-(4,5) grows first to
// (4,3), then to (4,5).
bool SVSheet::ExtendSelectionWithMergedCellAreas()
{
    const ArrayIndexT count = ArrayIndexT(mMergedCells.GetCount());
    for (ArrayIndexT index = 1; index <= count; ++index) {
        const SVCellArea& area = mMergedCells[index];
        if (DoAreasOverlap(area, mSelection) && !IsAreaWithinArea(mSelection, area)) {
            MergeAreas(area, mSelection);
            return true;
        }
    }
    return false;
}

void SVSheet::SelectAll()
{
    UnselectAllPictures(-1);
    SetSelection(kSVWholeSheet, true);
}

// Row and column 0 stand for no selection, which IsAnythingSelected tests for. The picture
// selection is left alone.
void SVSheet::UnselectAllCells()
{
    SetSelection(SVCellArea{{0, 0}, {0, 0}}, true);
}

bool SVSheet::IsAnythingSelected() const
{
    return mPictureSelected
        || (mSelection.topLeft.row != 0 && mSelection.topLeft.column != 0
            && mSelection.bottomRight.row >= mSelection.topLeft.row
            && mSelection.bottomRight.column >= mSelection.topLeft.column);
}

// The top and left come from the first row and column, the bottom and right from the last. The
// second lookup is skipped when both are the same line, since the first already gave both edges.
void SVSheet::GetSelectionRect(double inZoom, ViewRect& outRect) const
{
    ViewRect rect;
    SInt32 first, last;
    mRows.CalculateRowPlacement(mSelection.topLeft.row, inZoom, rect.top, rect.bottom);
    if (mSelection.bottomRight.row != mSelection.topLeft.row) {
        mRows.CalculateRowPlacement(mSelection.bottomRight.row, inZoom, first, last);
        rect.bottom = last;
    }
    mColumns.CalculateColumnPlacement(mSelection.topLeft.column, inZoom, rect.left, rect.right);
    if (mSelection.bottomRight.column != mSelection.topLeft.column) {
        mColumns.CalculateColumnPlacement(mSelection.bottomRight.column, inZoom, first, last);
        rect.right = last;
    }
    outRect = rect;
}

void SVSheet::ShowSelectionArea()
{
    if (mScroller)
        mScroller->ShowSelectionArea();
}

// Sums the columns up to the last used one in 64 bits, counting negative widths as 0, and caps the
// sum at 32 bits. A picture that reaches further right decides the width instead.
UInt32 SVSheet::GetTotalWidth() const
{
    SVColumnIterator walk(&mColumns, kSVLastColumn);
    UInt64 total = 0;
    long width = 0;
    while (walk.NextWidth(width) && walk.GetCurrentNumber() <= mLastUsedCell.column)
        total += UInt64(std::max<long>(width, 0));
    return std::max(UInt32(std::min<UInt64>(total, 0xFFFFFFFF)), PictureExtent(true));
}

// Returns the furthest right or bottom edge of the visible pictures, 0 when there are none. A
// picture at -20 with a width of 50 counts as 30, and one at -80 ends at -30 and counts as 0.
UInt32 SVSheet::PictureExtent(bool inWidth) const
{
    UInt32 edge = 0;
    for (SInt32 index = 1; index <= SInt32(mPictures.GetCount()); ++index) {
        SVPoint32 position{};
        SVDimension16 size{};
        if (mPictures.IsHidden(index) || !mPictures.GetPositionAndSize(index, position, size))
            continue;
        const SInt64 end = inWidth ? SInt64(position.h) + size.width : SInt64(position.v) + size.height;
        edge = std::max(edge, UInt32(std::clamp<SInt64>(end, 0, 0xFFFFFFFF)));
    }
    return edge;
}

UInt32 SVSheet::GetTotalHeight() const
{
    SVRowIterator walk(&mRows, 0xFFFF);
    UInt64 total = 0;
    long height = 0;
    while (walk.GetCurrentNumber() < mLastUsedCell.row && walk.NextHeight(height))
        total += UInt64(std::max<long>(height, 0));
    return std::max(UInt32(std::min<UInt64>(total, 0xFFFFFFFF)), PictureExtent(false));
}

void SVSheet::ResizeColumn(const SVColumnGeometryInfo& inHit, SInt32 inWidth)
{
    mPictures.AnchorToCells();
    const SVColumnData& standard = mColumns.GetDefaultColumnData();
    // Scales by the standard column's ratio of characters to width: with 10 characters for 80, a
    // width of 120 gives 15. The clamp keeps the result within SInt16.
    const double chars = double(inWidth) * (double(standard.widthChars) / double(standard.width));
    const SInt16 widthChars = SInt16(std::lround(std::clamp(chars, -32768.0, 32767.0)));
    UInt32 first = inHit.column;
    UInt32 last = inHit.column;
    if (IsLineRangeSelected(mSelection, inHit.column, true)) {
        first = mSelection.topLeft.column;
        last = mSelection.bottomRight.column;
    }
    last = std::min<UInt32>(last, kSVLastColumn); // no column exists past 256
    ChangeRange(mColumns, first, last,
        [&](SVColumnData& column) {
            // A width below 1 hides the column but keeps its stored width, so showing it again
            // brings the old width back.
            if (inWidth < 1) {
                column.flags |= kSVHiddenNow;
            } else {
                column.flags &= ~kSVHiddenNow;
                column.width = inWidth;
                column.widthChars = widthChars;
            }
        },
        [&](UInt16 number) {
            // A column without a record starts from the standard one, without that record's
            // content.
            SVColumnData column = standard;
            column.content = {0, 0, 0};
            column.column = number;
            column.flags = inWidth < 1 ? kSVHiddenNow : 0;
            if (inWidth >= 1) {
                column.width = inWidth;
                column.widthChars = widthChars;
            }
            return column;
        });
    LinesResized();
}

// Works like ResizeColumn, with no limit needed since rows run to 0xFFFF. A row served by the tail
// gets a record of its own, so the other tail rows keep their height.
void SVSheet::ResizeRow(const SVRowGeometryInfo& inHit, SInt32 inHeight)
{
    mPictures.AnchorToCells();
    UInt32 first = inHit.row;
    UInt32 last = inHit.row;
    if (IsLineRangeSelected(mSelection, inHit.row, false)) {
        first = mSelection.topLeft.row;
        last = mSelection.bottomRight.row;
    }
    ChangeRange(mRows, first, last,
        [&](SVRowData& row) {
            if (inHeight < 1) {
                row.flags |= kSVHiddenNow;
            } else {
                row.flags &= ~kSVHiddenNow;
                row.height = inHeight;
            }
        },
        [&](UInt16 number) {
            SVRowData row = mRows.GetDefaultRowData();
            row.content = {0, 0, 0};
            row.row = number;
            row.flags = inHeight < 1 ? kSVHiddenNow : 0;
            if (inHeight >= 1)
                row.height = inHeight;
            return row;
        });
    LinesResized();
}

void SVSheet::FitRowHeights(const std::vector<std::pair<ArrayIndexT, SInt32>>& inHeights)
{
    if (inHeights.empty())
        return;
    mPictures.AnchorToCells();
    // The pairs hold list indexes, not row numbers. Indexes outside the list are skipped, and
    // flags stay as they are, so a hidden row stays hidden.
    for (const auto& [index, height] : inHeights)
        if (mRows.ValidIndex(index))
            mRows[index].height = height;
    LinesResized();
}

void SVSheet::ShowHiddenColumns()
{
    mPictures.AnchorToCells();
    ChangeAll(mColumns, ShowNow<SVColumnData>);
    LinesResized();
}

void SVSheet::ShowHiddenRows()
{
    mPictures.AnchorToCells();
    ChangeAll(mRows, ShowNow<SVRowData>);
    LinesResized();
}

void SVSheet::HideHiddenColumns()
{
    mPictures.AnchorToCells();
    ChangeAll(mColumns, HideIfHiddenInFile<SVColumnData>);
    LinesResized();
}

void SVSheet::HideHiddenRows()
{
    mPictures.AnchorToCells();
    ChangeAll(mRows, HideIfHiddenInFile<SVRowData>);
    LinesResized();
}

void SVSheet::HideSelectedColumns()
{
    mPictures.AnchorToCells();
    const UInt32 first = std::max<UInt32>(mSelection.topLeft.column, 1);
    // With the whole sheet selected the last column is 0xFFFF, which is cut to the last one that
    // exists. With nothing selected it is 0, below first, and no column changes.
    const UInt32 last = std::min<UInt32>(mSelection.bottomRight.column, kSVLastColumn);
    const SVColumnData& standard = mColumns.GetDefaultColumnData();
    ChangeRange(mColumns, first, last, HideByUser<SVColumnData>, [&](UInt16 number) {
        SVColumnData column = standard;
        column.content = {0, 0, 0};
        column.column = number;
        column.flags = kHiddenByUser;
        return column;
    });
    LinesResized();
}

void SVSheet::HideSelectedRows()
{
    mPictures.AnchorToCells();
    const UInt32 first = std::max<UInt32>(mSelection.topLeft.row, 1);
    const UInt32 last = mSelection.bottomRight.row;
    SVRowData hidden = mRows.GetDefaultRowData();
    hidden.content = {0, 0, 0};
    hidden.flags = kHiddenByUser;
    hidden.seed = {0, kSVCellPastEnd};
    const auto makeHidden = [&](UInt16 number) {
        SVRowData row = hidden;
        row.row = number;
        return row;
    };
    // A selection that stops short of the last row gets one record per row.
    if (last < 0xFFFF) {
        ChangeRange(mRows, first, last, HideByUser<SVRowData>, makeHidden);
        LinesResized();
        return;
    }
    // Up to the last row: the stored rows from the first on are hidden, every other row from the first
    // on shares one tail record, so hiding to the end never stores a record per row.
    const UInt32 tailFirst = mRows.GetTailFirst();
    // An older tail that starts above the selection keeps serving the rows between; when it is
    // already hidden as the new one will be, it simply stays, else those rows get its record.
    const bool keepOldTail = tailFirst != 0 && tailFirst < first
        && (mRows.GetTailData().flags & kHiddenByUser) == kHiddenByUser;
    // The old tail is about to be replaced, so the rows it served above the selection get copies
    // of its record first. With a tail from 100 and a selection from 200, rows 100 to 199 are
    // stored unchanged.
    if (tailFirst != 0 && tailFirst < first && !keepOldTail)
        ChangeRange(mRows, tailFirst, first - 1, [](SVRowData&) {}, makeHidden);
    // Compared below with 0x10000 - first, the number of rows from first to 65,535. With first at
    // 65,534 there are two such rows. If both have records no row is left for a tail, and it is
    // set to 0, meaning none.
    UInt32 storedNumbers = 0; // distinct numbers from the first on that have records
    UInt32 lastNumber = 0;
    for (ArrayIndexT index = 1; index <= ArrayIndexT(mRows.GetCount()); ++index) {
        SVRowData& row = mRows[index];
        if (row.row < first)
            continue;
        HideByUser(row);
        // Records with the same number stand next to each other, so comparing with the previous
        // one counts each number once.
        if (row.row != lastNumber)
            ++storedNumbers;
        lastNumber = row.row;
    }
    if (keepOldTail)
        mRows.SetTail(UInt16(tailFirst), hidden);
    else if (storedNumbers < 0x10000 - first)
        mRows.SetTail(UInt16(first), hidden);
    else
        mRows.SetTail(0, mRows.GetDefaultRowData());
    LinesResized();
}

// The flag is set even without a scroller, so IsAnythingSelected also answers for a sheet that has
// no view.
void SVSheet::SelectPicture(SInt32 inIndex)
{
    if (mScroller)
        mScroller->SelectPicture(inIndex);
    mPictureSelected = true;
}

void SVSheet::UnselectAllPictures(SInt32 inIndex)
{
    if (mScroller)
        mScroller->UnselectAllPictures(inIndex);
    // A positive index is passed on to the scroller but leaves the flag set. Only 0 or less clears
    // it.
    if (inIndex <= 0)
        mPictureSelected = false;
}

void SVSheet::PictureMoved(SInt32 inIndex)
{
    if (mScroller)
        mScroller->PictureMoved(inIndex);
    RedrawViews();
}

void SVSheet::CopySelectedPicture()
{
    if (mScroller)
        mScroller->CopySelectedPicture();
}

void SVSheet::AutoScroll(Point inPoint, LView* inView)
{
    if (mScroller)
        mScroller->AutoScroll(inPoint, inView);
}

// This and the two calls after it pass on tracking feedback and change nothing in the sheet.
void SVSheet::ColumnSizingFeedback(SInt32 inPosition)
{
    if (mScroller)
        mScroller->ColumnSizingFeedback(inPosition);
}

void SVSheet::RowSizingFeedback(SInt32 inPosition)
{
    if (mScroller)
        mScroller->RowSizingFeedback(inPosition);
}

void SVSheet::PictureDraggingFeedback(SVPoint32 inPosition, SVDimension16 inSize)
{
    if (mScroller)
        mScroller->PictureDraggingFeedback(inPosition, inSize);
}
