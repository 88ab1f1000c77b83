/*
 * Works out which pages of a printed sheet carry something. Build lays the columns and rows out at
 * 100 % and notes where pages start; MarkLines, MarkCells and MarkPictures then pass pixel
 * rectangles to Mark, which flags the pages they meet. Geometry serves only during Build, while
 * the page starts and flags stay for HasContent. Until Build has succeeded, or when it gives up on
 * too many pages, mKnown is false and HasContent answers true.
 */
#include "views/SVPageContent.h"

#include "model/SVColumnIterator.h"
#include "model/SVRowIterator.h"
#include "model/SVSheet.h"
#include "views/SVDrawing.h"
#include "views/SVPanelWalk.h"
#include "views/SVTextBox.h"

#include <algorithm>

namespace {

// The page (1-based) whose extent holds a position.
UInt32 PageOf(const std::vector<SInt64>& inStarts, SInt64 inPosition)
{
    // The number of starts at or before the position is its page. With starts 0, 500 and 1000,
    // position 499 is on page 1 and 500 on page 2. A negative position comes before them all and
    // is put on page 1.
    const auto after = std::upper_bound(inStarts.begin(), inStarts.end(), inPosition);
    return UInt32(std::max<std::ptrdiff_t>(after - inStarts.begin(), 1));
}

UInt8 HorizontalAlignment(const SVCellStyle& inStyle)
{
    return (inStyle.alignment & kSVHorizontalMask) >> kSVHorizontalShift;
}

// How far a text of so many units could reach, at 100 %: no character is taken to be wider
// than an em and a quarter of its largest run, and the text box keeps 2 pixels from each edge.
SInt64 TextReach(const SVSheet& inSheet, SInt32 inRunsIndex, UInt32 inUnits)
{
    unsigned long count = 0;
    const SVFormatRun* runs = inSheet.GetStyleRunsList().GetStyleRuns(inRunsIndex, count);
    constexpr SInt32 kTwelvePoints = 120; // a size of 0 stands for it
    SInt32 tenths = 0;
    // The largest run stands for the whole text, so mixed sizes are overestimated: that may keep a
    // blank page but doesn't lose one with text. Without runs, twelve points are assumed.
    for (unsigned long i = 0; runs && i < count; ++i) {
        SVTextStyle style {};
        inSheet.GetTextStyleList().GetTextStyle(runs[i].textStyleIndex, style);
        tenths = std::max<SInt32>(tenths, style.size > 0 ? style.size : kTwelvePoints);
    }
    // 100 units at 12 points reach 100 * 120 / 8 + 4 = 1504 pixels.
    return SInt64(inUnits) * (tenths > 0 ? tenths : kTwelvePoints) / 8 + 4; // tenths / 10 * 5 / 4
}

} // namespace

// Where the columns and rows up to the last printed cell lie, at 100 %, and their own styles.
struct SVPageContent::Geometry {
    GridCell last;
    // Entry 0 is unused, as numbers start at 1. A line's extent runs from its own entry to the
    // next, so a hidden one has two equal positions.
    std::vector<SInt64> columnLeft; // by column number, one past the last: the right edge
    std::vector<SInt64> rowTop;
    std::vector<SInt32> columnStyle;
    std::vector<SInt32> rowStyle;
    // Whether a cell style shows on paper: borders, or a fill that is not plain white.
    mutable std::vector<SInt8> shows; // by style index; -1 not known yet

    SInt64 Width() const { return columnLeft[last.column + 1u] - columnLeft[1]; }
    SInt64 Height() const { return rowTop[last.row + 1u] - rowTop[1]; }
    bool Shows(const SVSheet& inSheet, SInt32 inStyle) const
    {
        const SVCellStyleList& styles = inSheet.GetCellStyleList();
        // Index 0 means no style of its own, and an index the list doesn't hold is treated the
        // same way.
        if (inStyle <= 0 || !styles.ValidIndex(inStyle))
            return false;
        if (shows.size() <= size_t(inStyle))
            shows.resize(size_t(inStyle) + 1, -1);
        // Taken after the resize, which may move the elements and leave an earlier reference
        // dangling.
        SInt8& known = shows[size_t(inStyle)];
        if (known < 0) {
            const SVCellStyle& style = styles[inStyle];
            // A diagonal counts when both its low four bits and the bits from kSVDiagonalShift up
            // are non-zero; one part alone does not.
            const bool lines = style.leftRightLines != 0 || style.topBottomLines != 0
                || ((style.diagonal & 0x0F) != 0 && (style.diagonal >> kSVDiagonalShift) != 0);
            known = lines || (style.pattern != 0 && !SVDrawing::FillIsWhite(&inSheet, inStyle));
        }
        return known != 0;
    }
};

void SVPageContent::Clear()
{
    mColumnStarts.clear();
    mRowStarts.clear();
    mMarked.clear();
    mKnown = false;
}

void SVPageContent::Build(const SVSheet& inSheet, const GridCell& inLast, SInt32 inFrameWidth, SInt32 inFrameHeight)
{
    Clear();
    Geometry geometry;
    geometry.last = inLast;
    geometry.columnLeft.assign(size_t(inLast.column) + 2, 0);
    geometry.rowTop.assign(size_t(inLast.row) + 2, 0);
    geometry.columnStyle.assign(size_t(inLast.column) + 1, 0);
    geometry.rowStyle.assign(size_t(inLast.row) + 1, 0);

    // The limit is one above kMaxPages so that a walk of just one page too many is still recorded
    // in full and falls to the product check below.
    SVPanelWalk across(inFrameWidth, mColumnStarts, kMaxPages + 1);
    SVColumnIterator columns(&inSheet.GetColumnList(), inLast.column);
    SInt64 position = 0;
    long size = 0;
    while (columns.NextWidth(size) && columns.GetCurrentNumber() <= inLast.column) {
        const UInt16 number = columns.GetCurrentNumber();
        SVColumn column;
        columns.Current(column);
        geometry.columnLeft[number] = position;
        geometry.columnStyle[number] = column.IsDataSet() ? column.GetCellStyleIndex() : 0;
        across.Add(SInt32(size));
        // Negative sizes count as 0 here and in SVPanelWalk::Add, which keeps these positions and
        // the page starts on the same scale.
        position += std::max<long>(size, 0);
    }
    geometry.columnLeft[inLast.column + 1u] = position;

    SVPanelWalk down(inFrameHeight, mRowStarts, kMaxPages + 1);
    SVRowIterator rows(&inSheet.GetRowList(), inLast.row);
    position = 0;
    while (rows.NextHeight(size) && rows.GetCurrentNumber() <= inLast.row) {
        const UInt16 number = rows.GetCurrentNumber();
        SVRow row;
        rows.Current(row);
        geometry.rowTop[number] = position;
        geometry.rowStyle[number] = row.IsDataSet() ? row.GetCellStyleIndex() : 0;
        down.Add(SInt32(size));
        position += std::max<long>(size, 0);
    }
    geometry.rowTop[inLast.row + 1u] = position;

    const size_t pagesAcross = mColumnStarts.size(), pagesDown = mRowStarts.size();
    // Fewer starts than pages means that a walk ran into its limit. Dividing avoids an overflowing
    // product, and pagesDown is at least 1 because the walk notes a start at 0. 2048 by 2048 pages
    // just fit; 2049 by 2048 do not.
    if (pagesAcross != across.GetPage() || pagesDown != down.GetPage() || pagesAcross > kMaxPages / pagesDown) {
        Clear(); // too many to keep count of: all print, as they always did
        return;
    }
    mMarked.assign(pagesAcross * pagesDown, false);
    mKnown = true;
    MarkLines(inSheet, geometry);
    MarkCells(inSheet, geometry);
    MarkPictures(inSheet);
    // A sheet with nothing on it still prints its first page, blank, as a job of no pages is none.
    if (std::find(mMarked.begin(), mMarked.end(), true) == mMarked.end())
        mMarked[0] = true;
}

bool SVPageContent::HasContent(UInt32 inAcross, UInt32 inDown) const
{
    if (!mKnown)
        return true;
    if (inAcross < 1 || inDown < 1 || inAcross > mColumnStarts.size() || inDown > mRowStarts.size())
        return false;
    // With 4 pages across, page 2 across and 3 down is flag (3 - 1) * 4 + 2 - 1 = 9.
    return mMarked[(size_t(inDown) - 1) * mColumnStarts.size() + inAcross - 1];
}

void SVPageContent::Mark(SInt64 inLeft, SInt64 inTop, SInt64 inRight, SInt64 inBottom)
{
    // Empty rectangles mark nothing, which is how hidden rows and columns drop out in MarkLines.
    if (inRight <= inLeft || inBottom <= inTop)
        return;
    // Right and bottom are exclusive, hence the - 1: with a page starting at 500, a rectangle from
    // 400 to 500 stays on the page before.
    const UInt32 firstAcross = PageOf(mColumnStarts, inLeft), lastAcross = PageOf(mColumnStarts, inRight - 1);
    const UInt32 firstDown = PageOf(mRowStarts, inTop), lastDown = PageOf(mRowStarts, inBottom - 1);
    for (UInt32 down = firstDown; down <= lastDown; ++down) {
        const size_t row = (size_t(down) - 1) * mColumnStarts.size();
        for (UInt32 across = firstAcross; across <= lastAcross; ++across)
            mMarked[row + across - 1] = true;
    }
}

// A row's or column's own look shows in every cell of it that has none of its own.
void SVPageContent::MarkLines(const SVSheet& inSheet, const Geometry& inGeometry)
{
    const SVTextList& texts = inSheet.GetTextList();
    SVTextEntry entry;
    const auto hasText = [&](SInt32 inIndex) { return texts.GetEntry(inIndex, entry) && entry.textLength > 0; };
    // A row's band runs across the full printed width, so one row with a visible style or text
    // marks each page across at its height. Columns do the same downwards.
    SVRowIterator rows(&inSheet.GetRowList(), inGeometry.last.row);
    long size = 0;
    while (rows.NextHeight(size) && rows.GetCurrentNumber() <= inGeometry.last.row) {
        const UInt16 number = rows.GetCurrentNumber();
        SVRow row;
        rows.Current(row);
        if (row.IsDataSet() && (inGeometry.Shows(inSheet, row.GetCellStyleIndex()) || hasText(row.GetCellDataIndex())))
            Mark(0, inGeometry.rowTop[number], inGeometry.Width(), inGeometry.rowTop[number + 1u]);
    }
    SVColumnIterator columns(&inSheet.GetColumnList(), inGeometry.last.column);
    while (columns.NextWidth(size) && columns.GetCurrentNumber() <= inGeometry.last.column) {
        const UInt16 number = columns.GetCurrentNumber();
        SVColumn column;
        columns.Current(column);
        if (column.IsDataSet()
            && (inGeometry.Shows(inSheet, column.GetCellStyleIndex()) || hasText(column.GetCellDataIndex())))
            Mark(inGeometry.columnLeft[number], 0, inGeometry.columnLeft[number + 1u], inGeometry.Height());
    }
}

void SVPageContent::MarkCells(const SVSheet& inSheet, const Geometry& inGeometry)
{
    const SVCellList& cells = inSheet.GetCellList();
    const SVTextList& texts = inSheet.GetTextList();
    const SVMergedCellsList& merged = inSheet.GetMergedCellsList();
    const SVCellStyleList& styles = inSheet.GetCellStyleList();

    // The cells of one row: a text spills over empty neighbours up to the next cell with text.
    struct RowCell {
        SVCellData data;
        UInt32 textUnits;
    };
    std::vector<RowCell> row;
    // Marks the collected row and empties it for the next. It looks ahead for the next text and
    // remembers the previous one, so the cells must come row by row with their columns ascending.
    const auto markRow = [&] {
        SInt64 previousTextRight = 0;
        for (size_t i = 0; i < row.size(); ++i) {
            const SVCellData& data = row[i].data;
            const GridCell at = data.location;
            SInt64 left = inGeometry.columnLeft[at.column], right = inGeometry.columnLeft[at.column + 1u];
            SInt64 top = inGeometry.rowTop[at.row], bottom = inGeometry.rowTop[at.row + 1u];
            if (right <= left || bottom <= top)
                continue; // hidden: nothing of it prints
            const bool text = row[i].textUnits > 0;
            if (data.flags & kSVMergeAnchor) {
                // The merged area is cut at the last printed cell, since the position arrays end
                // there. Index 0 means that no area was found, and the cell keeps its own extent.
                if (const ArrayIndexT index = merged.GetMergedAreaIndex(at); index != 0) {
                    const SVCellArea& area = merged[index];
                    right = inGeometry.columnLeft[std::min(area.bottomRight.column, inGeometry.last.column) + 1u];
                    bottom = inGeometry.rowTop[std::min(area.bottomRight.row, inGeometry.last.row) + 1u];
                }
            } else if (text && !SVTextBox::IsNumber(data.valueKind)) {
                // Numbers never spill; texts may, as far as their characters could reach.
                SInt32 styleIndex = data.content.cellStyleIndex;
                // A cell without a style takes its row's, and failing that its column's. This
                // matters for alignment and wrapping; their fills and borders are marked by
                // MarkLines.
                if (styleIndex == 0)
                    styleIndex = inGeometry.rowStyle[at.row] != 0 ? inGeometry.rowStyle[at.row]
                                                                   : inGeometry.columnStyle[at.column];
                const SVCellStyle& style = styles.ValidIndex(styleIndex) ? styles[styleIndex] : SVCellStyle {};
                // Wrapped text stays within its cell.
                if (!(style.indent & kSVWrapText)) {
                    // With no further text in the row, a spill may run to the right edge of the
                    // printed area.
                    SInt64 nextTextLeft = inGeometry.Width();
                    for (size_t j = i + 1; j < row.size(); ++j) {
                        if (row[j].textUnits > 0) {
                            nextTextLeft = inGeometry.columnLeft[row[j].data.location.column];
                            break;
                        }
                    }
                    const SInt64 reach = TextReach(inSheet, data.content.styleRunsIndex, row[i].textUnits);
                    const UInt8 alignment = HorizontalAlignment(style);
                    const bool leftward = style.rotation != 0 || alignment == kSVAlignRight
                        || alignment == kSVAlignCenter || (alignment == kSVAlignGeneral && data.valueKind != kSVValueText);
                    const bool rightward = style.rotation != 0 || alignment != kSVAlignRight;
                    // A left-aligned cell from 100 to 164 with a reach of 300 and the next text at
                    // 250 is marked up to 250. With a reach of 40 the outer max keeps the cell's
                    // own edge, 164.
                    if (rightward)
                        right = std::max(right, std::min(left + reach, nextTextLeft));
                    if (leftward)
                        left = std::min(left, std::max(right - reach, previousTextRight));
                }
            }
            // Just the cell's own style is asked for here, so an empty cell in a filled row adds
            // nothing to what MarkLines marked.
            if (text || inGeometry.Shows(inSheet, data.content.cellStyleIndex))
                Mark(left, top, right, bottom);
            // The limit for a later text spilling left is this cell's own right edge, not the
            // point its text reached.
            if (text)
                previousTextRight = inGeometry.columnLeft[at.column + 1u];
        }
        row.clear();
    };

    const ArrayIndexT count = ArrayIndexT(cells.GetCount());
    SVTextEntry entry;
    for (ArrayIndexT index = 1; index <= count; ++index) {
        const SVCellData data = cells[index];
        // Cells outside the printed range have no entry in the position arrays, so they must be
        // dropped before markRow sees them.
        if (data.location.row > inGeometry.last.row || data.location.column > inGeometry.last.column)
            continue;
        if (!row.empty() && row.back().data.location.row != data.location.row)
            markRow();
        const UInt32 units = texts.GetEntry(data.content.textIndex, entry) ? entry.textLength : 0;
        row.push_back({data, units});
    }
    // No later cell triggers the flush of the last row, so it is done here; with no cells
    // collected it does nothing.
    markRow();
}

void SVPageContent::MarkPictures(const SVSheet& inSheet)
{
    const SVPictureGeoList& pictures = inSheet.GetPictureGeoList();
    for (SInt32 index = 1; index <= SInt32(pictures.GetCount()); ++index) {
        SVPoint32 position {};
        SVDimension16 size {};
        // A picture is marked by its whole rectangle, so one lying across a page break marks both
        // pages. The far edges are added in 64 bits to avoid overflow.
        if (!pictures.IsHidden(index) && pictures.GetPositionAndSize(index, position, size))
            Mark(position.h, position.v, SInt64(position.h) + size.width, SInt64(position.v) + size.height);
    }
}
