// The walk every drawing pass of the cell pane makes: the rows and columns
// that meet an area, with a cell iterator kept in step. Included by the
// pane's sources only.
#pragma once

#include "model/SVSheet.h"
#include "views/SVCellView.h"

// Goes down the rows from y 0 and, for each row that meets the area, calls inRow once and then
// inCell for its visible columns from inStart on. Positions add up sizes scaled one by one, so
// they carry each line's own rounding.
template <class RowFn, class CellFn>
inline void SVCellView::WalkArea(const ViewRect& inArea, const double& inZoom, const PassStart& inStart, bool inNeighbourRows,
    RowFn&& inRow, CellFn&& inCell)
{
    const SVRowList& rowList = mSheet->GetRowList();
    SVRowIterator rows(&rowList, mLastCell.row);
    SVColumnIterator columns(&mSheet->GetColumnList(), mLastCell.column);
    SVCellIterator cells(&mSheet->GetCellList(), &rowList, mLastCell, inNeighbourRows);
    SVRow row;
    SVColumn column;
    SVCell cell;
    long y = 0;
    long height = 0;
    while (y <= inArea.bottom && rows.NextHeight(height)) {
        const long zoomedHeight = SVScaleSize(SInt32(height), inZoom);
        // Touching the top edge is enough: with top 20, a row at y 0 passes when 20 high but not
        // when 19. Rows scaled to 0 get no calls.
        if (zoomedHeight > 0 && y + zoomedHeight >= inArea.top) {
            rows.Current(row);
            columns.SetState(inStart.columns);
            cells.FastForward(GridCell{rows.GetCurrentNumber(), inStart.columns.current.column}, 0);
            inRow(y, zoomedHeight);
            long x = inStart.x;
            long width = 0;
            bool newRow = false;
            while (x <= inArea.right && columns.NextWidth(width)) {
                // Steps before the width test, so that skipped columns move the cell iterator too
                // and it keeps pace with the column iterator.
                cells.Next(newRow);
                const long zoomedWidth = SVScaleSize(SInt32(width), inZoom);
                if (zoomedWidth > 0 && x + zoomedWidth >= inArea.left) {
                    columns.Current(column);
                    cells.Current(cell);
                    inCell(PassCell{rows, columns, cells, row, column, cell, x, y, zoomedWidth, zoomedHeight});
                }
                x += zoomedWidth;
            }
        }
        y += zoomedHeight;
    }
}
