// The border pass of the cell pane: each cell's bottom and right line (and,
// when printing, the top line of row 1 and the left line of column 1), its
// style chosen from the cells, rows and columns on both sides, handed to the
// border drawing with the lines that meet it at both ends.
#include "framework/ui/StColorPenState.h"
#include "model/SVSheet.h"
#include "views/SVCellBorder.h"
#include "views/SVCellView.h"
#include "views/SVCellViewWalk.h"
#include "views/SVDasher.h"

namespace {

// Slots of the style-index scratch.
enum { kCell = 0 };
// Slots of mRowStyles. kAt also serves as the middle slot of mColumnStyles, so it has to stay 1 in
// both arrays.
enum { kAbove = 0, kAt = 1, kBelow = 2 };
enum { kLeftOf = 0, kRightOf = 2 };

// Each line byte packs two styles: topBottomLines has the top in its high four bits and the bottom
// in its low four. With 0x31 the top style is 3 and the bottom style 1.
SVBorderLine BottomOf(const SVCellStyle& inStyle)
{
    return {UInt8(inStyle.topBottomLines & 0x0F), inStyle.bottomColor};
}

SVBorderLine TopOf(const SVCellStyle& inStyle)
{
    return {UInt8(inStyle.topBottomLines >> 4), inStyle.topColor};
}

// Here the high four bits are the left line and the low four the right one.
SVBorderLine LeftOf(const SVCellStyle& inStyle)
{
    return {UInt8(inStyle.leftRightLines >> 4), inStyle.leftColor};
}

SVBorderLine RightOf(const SVCellStyle& inStyle)
{
    return {UInt8(inStyle.leftRightLines & 0x0F), inStyle.rightColor};
}

} // namespace

// Picks the line between a cell and the one below it. An index of 0 means that the cell, row or
// column has no style of its own there; the first source with a line wins.
SVBorderLine SVCellView::ChooseBottomBorder(long inCell, long inRow, long inColumn, long inCellBelow,
    long inRowBelow) const
{
    // Two cells with styles settle it between them. If neither has a line the result is no line,
    // even where the row or column has one.
    if (inCell && inCellBelow) {
        const SVBorderLine own = BottomOf(StyleAt(inCell));
        return own.style ? own : TopOf(StyleAt(inCellBelow));
    }
    const SVBorderLine candidates[] = {inCell ? BottomOf(StyleAt(inCell)) : SVBorderLine{},
        inCellBelow ? TopOf(StyleAt(inCellBelow)) : SVBorderLine{}, inRow ? BottomOf(StyleAt(inRow)) : SVBorderLine{},
        inRowBelow ? TopOf(StyleAt(inRowBelow)) : SVBorderLine{}};
    for (const SVBorderLine& line : candidates)
        if (line.style)
            return line;
    // Both cells lie in the same column, so it is asked once and last; its answer is returned even
    // when it holds no line.
    return BottomOf(StyleAt(inColumn));
}

// The counterpart for the line between a cell and its right neighbour. Here the row is the shared
// one and is asked once, ahead of the two columns.
SVBorderLine SVCellView::ChooseRightBorder(long inCell, long inRow, long inColumn, long inRightCell,
    long inColumnRight) const
{
    if (inCell && inRightCell) {
        const SVBorderLine own = RightOf(StyleAt(inCell));
        return own.style ? own : LeftOf(StyleAt(inRightCell));
    }
    const SVBorderLine candidates[] = {inCell ? RightOf(StyleAt(inCell)) : SVBorderLine{},
        inRightCell ? LeftOf(StyleAt(inRightCell)) : SVBorderLine{}, inRow ? RightOf(StyleAt(inRow)) : SVBorderLine{},
        inColumn ? RightOf(StyleAt(inColumn)) : SVBorderLine{}};
    for (const SVBorderLine& line : candidates)
        if (line.style)
            return line;
    return LeftOf(StyleAt(inColumnRight));
}

// For the outer edge, so nothing above is consulted. A cell's own style is final even without a
// line; otherwise a row's line goes before the column's.
SVBorderLine SVCellView::ChooseTopBorder(long inCell, long inRow, long inColumn) const
{
    if (inCell)
        return TopOf(StyleAt(inCell));
    if (inRow && TopOf(StyleAt(inRow)).style)
        return TopOf(StyleAt(inRow));
    return TopOf(StyleAt(inColumn));
}

// For the outer edge on the left. Unlike at the top, a column with a style replaces the row's
// answer, even when that column has no left line.
SVBorderLine SVCellView::ChooseLeftBorder(long inCell, long inRow, long inColumn) const
{
    if (inCell)
        return LeftOf(StyleAt(inCell));
    SVBorderLine line = inRow ? LeftOf(StyleAt(inRow)) : LeftOf(StyleAt(0));
    if (inColumn)
        line = LeftOf(StyleAt(inColumn));
    return line;
}

// A cell's own style decides alone: with pattern 0 it counts as unfilled even in a filled row.
// Only without one does a fill of the row or the column count.
bool SVCellView::IsCellFilled(long inCell, long inRow, long inColumn) const
{
    if (inCell)
        return StyleAt(inCell).pattern != 0;
    return (inRow && StyleAt(inRow).pattern != 0) || (inColumn && StyleAt(inColumn).pattern != 0);
}

// Loads the scratch arrays that the four DrawCell...Border methods read, so it has to run for each
// cell before them.
void SVCellView::GatherStyleIndexes(const PassCell& inPos)
{
    UInt16 ignored = 0;
    mStyleIndexes[kCell] = inPos.cells.PeekCurrentCellStyleIndex(ignored);
    // The neighbour selectors double as slots of mStyleIndexes, so they must be consecutive and
    // leave slot 0 to the cell itself.
    for (int selector = kSVUpperLeftCell; selector <= kSVLeftCell; ++selector)
        mStyleIndexes[selector] = inPos.cells.PeekNeighbourCellStyleIndex(SVNeighbourCellSelector(selector));
    mRowStyles[kAbove] = inPos.rows.PeekUpperCellStyleIndex();
    mRowStyles[kAt] = inPos.row.GetCellStyleIndex();
    mRowStyles[kBelow] = inPos.rows.PeekLowerCellStyleIndex();
    mColumnStyles[kLeftOf] = inPos.columns.PeekLeftCellStyleIndex();
    mColumnStyles[kAt] = inPos.column.GetCellStyleIndex();
    mColumnStyles[kRightOf] = inPos.columns.PeekRightCellStyleIndex();
}

// Walks the area and draws the lines cell by cell. The horizontal dasher keeps its state from one
// cell to the next until the walk's first callback resets it, while the vertical one starts anew
// at each cell.
void SVCellView::DrawHorizontalPass(const ViewRect& inArea, const double& inZoom, const PassStart& inStart)
{
    const SInt64 offsetH = DrawingOffsetH();
    const SInt64 offsetV = DrawingOffsetV();
    SVDasher horizontal(kSVLineNone);
    SVDasher vertical(kSVLineNone);
    StColorPenState::Normalize();
    WalkArea(
        inArea, inZoom, inStart, true, [&](long, long) { horizontal.Init(kSVLineNone); },
        [&](const PassCell& inPos) {
            vertical.Init(kSVLineNone);
            GatherStyleIndexes(inPos);
            // Bottom and right name the cell's last pixel, where its lines lie, not the one after
            // it. With no offset, y 20 and height 18 give top 20 and bottom 37.
            const Rect cell = {PinToQD(inPos.y + offsetV), PinToQD(inPos.x + offsetH),
                PinToQD(inPos.y + inPos.height - 1 + offsetV), PinToQD(inPos.x + inPos.width - 1 + offsetH)};
            // Any other row gets its top line as the bottom line of the row above. Row 1 has no
            // such row, so on paper it draws its own; column 1 does the same on the left.
            if (mPrinting && inPos.row.GetNumber() == 1)
                DrawCellTopBorder(cell, horizontal, inPos);
            DrawCellBottomBorder(cell, horizontal, inPos);
            if (mPrinting && inPos.column.GetNumber() == 1)
                DrawCellLeftBorder(cell, vertical, inPos);
            DrawCellRightBorder(cell, vertical, inPos);
        });
}

void SVCellView::DrawCellBottomBorder(const Rect& inCell, SVDasher& ioDasher, const PassCell& inPos)
{
    if (CellFlags(inPos) & kSVMergeTopRow) // inside a merged area, above its last row
        return;
    const long* s = mStyleIndexes;
    const long rowAt = mRowStyles[kAt], rowBelow = mRowStyles[kBelow];
    const long col = mColumnStyles[kAt], colLeft = mColumnStyles[kLeftOf], colRight = mColumnStyles[kRightOf];
    SVBorderKnot start, end;
    start.line = end.line = ChooseBottomBorder(s[kCell], rowAt, col, s[kSVLowerCell], rowBelow);
    // Without a border the call still goes on with style none, unless a fill on either side or a
    // printout without grid rules that out.
    if (start.line.style == kSVLineNone
        && (IsCellFilled(s[kCell], rowAt, col) || IsCellFilled(s[kSVLowerCell], rowBelow, col)
            || (mPrinting && !mPrintGrid)))
        return;
    // One pixel left of the cell is the left neighbour's last pixel, where its right line runs: a
    // cell starting at 50 has its knot at 49.
    start.point = {inCell.bottom, SInt16(inCell.left - 1)};
    start.continuing = ChooseBottomBorder(s[kSVLeftCell], rowAt, colLeft, s[kSVLowerLeftCell], rowBelow);
    // At both ends of a horizontal line the first perpendicular is the vertical line below the
    // knot and the second the one above it.
    start.firstPerpendicular = ChooseRightBorder(s[kSVLowerLeftCell], rowBelow, colLeft, s[kSVLowerCell], col);
    start.secondPerpendicular = ChooseRightBorder(s[kSVLeftCell], rowAt, colLeft, s[kCell], col);
    end.point = {inCell.bottom, inCell.right};
    end.continuing = ChooseBottomBorder(s[kSVRightCell], rowAt, colRight, s[kSVLowerRightCell], rowBelow);
    end.firstPerpendicular = ChooseRightBorder(s[kSVLowerCell], rowBelow, col, s[kSVLowerRightCell], colRight);
    end.secondPerpendicular = ChooseRightBorder(s[kCell], rowAt, col, s[kSVRightCell], colRight);
    SVCellBorder::DrawHorizontalBorderLine(mSheet, ioDasher, start, end);
}

void SVCellView::DrawCellRightBorder(const Rect& inCell, SVDasher& ioDasher, const PassCell& inPos)
{
    if (CellFlags(inPos) & kSVMergeLeftColumn) // inside a merged area, left of its last column
        return;
    const long* s = mStyleIndexes;
    const long rowAt = mRowStyles[kAt], rowAbove = mRowStyles[kAbove], rowBelow = mRowStyles[kBelow];
    const long col = mColumnStyles[kAt], colRight = mColumnStyles[kRightOf];
    SVBorderKnot start, end;
    // Both cells are in the same row, so that row's style is passed once, but each side brings its
    // own column.
    start.line = end.line = ChooseRightBorder(s[kCell], rowAt, col, s[kSVRightCell], colRight);
    if (start.line.style == kSVLineNone
        && (IsCellFilled(s[kCell], rowAt, col) || IsCellFilled(s[kSVRightCell], rowAt, colRight)
            || (mPrinting && !mPrintGrid)))
        return;
    start.point = {SInt16(inCell.top - 1), inCell.right};
    start.continuing = ChooseRightBorder(s[kSVUpperCell], rowAbove, col, s[kSVUpperRightCell], colRight);
    // At both ends of a vertical line the first perpendicular is the horizontal line to the left
    // of the knot and the second the one to the right.
    start.firstPerpendicular = ChooseBottomBorder(s[kSVUpperCell], rowAbove, col, s[kCell], rowAt);
    start.secondPerpendicular = ChooseBottomBorder(s[kSVUpperRightCell], rowAbove, colRight, s[kSVRightCell], rowAt);
    end.point = {inCell.bottom, inCell.right};
    end.continuing = ChooseRightBorder(s[kSVLowerCell], rowBelow, col, s[kSVLowerRightCell], colRight);
    end.firstPerpendicular = ChooseBottomBorder(s[kCell], rowAt, col, s[kSVLowerCell], rowBelow);
    end.secondPerpendicular = ChooseBottomBorder(s[kSVRightCell], rowAt, colRight, s[kSVLowerRightCell], rowBelow);
    SVCellBorder::DrawVerticalBorderLine(mSheet, ioDasher, start, end);
}

void SVCellView::DrawCellTopBorder(const Rect& inCell, SVDasher& ioDasher, const PassCell&)
{
    const long* s = mStyleIndexes;
    const long rowAt = mRowStyles[kAt];
    const long col = mColumnStyles[kAt], colLeft = mColumnStyles[kLeftOf], colRight = mColumnStyles[kRightOf];
    SVBorderKnot start, end;
    start.line = end.line = ChooseTopBorder(s[kCell], rowAt, col);
    // The pass comes here only when printing, so mPrintGrid alone is tested. Only the cell's own
    // fill counts, as there is no cell above.
    if (start.line.style == kSVLineNone && (IsCellFilled(s[kCell], rowAt, col) || !mPrintGrid))
        return;
    start.point = {SInt16(inCell.top - 1), SInt16(inCell.left - 1)};
    start.continuing = ChooseTopBorder(s[kSVLeftCell], rowAt, colLeft);
    // Nothing stands above row 1, so only the perpendicular below the knot is filled in and the
    // second keeps its initial value.
    start.firstPerpendicular = ChooseRightBorder(s[kSVLeftCell], rowAt, colLeft, s[kCell], col);
    end.point = {SInt16(inCell.top - 1), inCell.right};
    end.continuing = ChooseTopBorder(s[kSVRightCell], rowAt, colRight);
    end.firstPerpendicular = ChooseRightBorder(s[kCell], rowAt, col, s[kSVRightCell], colRight);
    SVCellBorder::DrawHorizontalBorderLine(mSheet, ioDasher, start, end);
}

void SVCellView::DrawCellLeftBorder(const Rect& inCell, SVDasher& ioDasher, const PassCell&)
{
    const long* s = mStyleIndexes;
    const long rowAt = mRowStyles[kAt], rowAbove = mRowStyles[kAbove], rowBelow = mRowStyles[kBelow];
    const long col = mColumnStyles[kAt];
    SVBorderKnot start, end;
    start.line = end.line = ChooseLeftBorder(s[kCell], rowAt, col);
    if (start.line.style == kSVLineNone && (IsCellFilled(s[kCell], rowAt, col) || !mPrintGrid))
        return;
    start.point = {SInt16(inCell.top - 1), SInt16(inCell.left - 1)};
    start.continuing = ChooseLeftBorder(s[kSVUpperCell], rowAbove, col);
    // Nothing lies left of column 1, so only the perpendicular to the right of the knot is filled
    // in, at both ends.
    start.secondPerpendicular = ChooseBottomBorder(s[kSVUpperCell], rowAbove, col, s[kCell], rowAt);
    end.point = {inCell.bottom, SInt16(inCell.left - 1)};
    end.continuing = ChooseLeftBorder(s[kSVLowerCell], rowBelow, col);
    end.secondPerpendicular = ChooseBottomBorder(s[kCell], rowAt, col, s[kSVLowerCell], rowBelow);
    SVCellBorder::DrawVerticalBorderLine(mSheet, ioDasher, start, end);
}
