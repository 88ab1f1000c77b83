// Where the cells of a delimited export go: the sheet's column widths, its
// hidden rows and columns, and the delimiters or padding between the last
// cell written and the next. Shared by the text and RTF exporters.
#pragma once

#include "protocol/SVCallbackData.h"

#include <bitset>

class SVDelimitedGrid {
public:
    enum class EWidthUnit { kCharacters, kPixels };

    // Reads the current sheet's columns, then its rows, from the host; a
    // callback error is thrown. Columns past the table keep the default width.
    void ReadSheet(const SVFSheetData& sheet, EWidthUnit unit);

    bool IsRowHidden(UInt32 row) const { return row >= 1 && row <= mHiddenRows.size() && mHiddenRows[row - 1]; }
    bool IsColumnHidden(UInt32 column) const
    {
        return column >= 1 && column <= kColumns && mHiddenColumns[column - 1];
    }
    bool IsShown(const GridCell& cell) const { return !IsRowHidden(cell.row) && !IsColumnHidden(cell.column); }
    // 0 for a hidden column.
    UInt32 ColumnWidth(UInt32 column) const
    {
        if (IsColumnHidden(column))
            return 0;
        return column >= 1 && column <= kColumns ? mWidths[column - 1] : mDefaultWidth;
    }
    UInt32 DefaultWidth() const { return mDefaultWidth; }

    // A new sheet: row 1, and column 1, or before it when padding (so the
    // first row is padded like the others).
    void Restart(bool padColumns)
    {
        mPadColumns = padColumns;
        mRow = 1;
        mColumn = padColumns ? 0 : 1;
    }

    // Calls out.RowDelimiter() for each visible row between the last cell and
    // this one, then out.ColumnDelimiter() for each visible column between
    // them, or out.Spaces(width) for each column when padding. A cell above
    // the last one starts again from row 1.
    template <class Output>
    void MoveTo(const GridCell& cell, Output& out)
    {
        if (mRow > cell.row)
            mRow = 1;
        for (UInt32 r = mRow; r < cell.row; ++r) {
            if (!IsRowHidden(r))
                out.RowDelimiter();
        }
        if (cell.row > mRow)
            mColumn = mPadColumns ? 0 : 1;
        if (mPadColumns) {
            for (UInt32 c = mColumn + 1; c < cell.column; ++c)
                out.Spaces(ColumnWidth(c));
        } else {
            for (UInt32 c = mColumn; c < cell.column; ++c) {
                if (!IsColumnHidden(c))
                    out.ColumnDelimiter();
            }
        }
    }
    // The row of the cell written last.
    UInt32 Row() const { return mRow; }
    // The cell written last.
    void Landed(const GridCell& cell)
    {
        mRow = cell.row;
        mColumn = cell.column;
    }

    // A text of length units padded to its column's width: spaces before, the
    // units shown, spaces after. General alignment follows the value kind:
    // texts left, booleans and errors centred, numbers right.
    struct Padding {
        UInt32 before;
        UInt32 shown;
        UInt32 after;
    };
    Padding PadCell(UInt32 column, UInt32 length, UInt8 cellAlignment, UInt8 valueKind) const;

private:
    static constexpr UInt32 kColumns = 256;

    UInt32 mDefaultWidth = 0;
    UInt32 mWidths[kColumns] = {};
    std::bitset<kColumns> mHiddenColumns;
    std::bitset<65536> mHiddenRows;
    bool mPadColumns = false;
    UInt32 mRow = 1;
    UInt32 mColumn = 1;
};
