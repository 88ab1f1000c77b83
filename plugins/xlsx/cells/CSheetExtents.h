// The widths of a worksheet's columns and the heights of its rows as its part
// gives them, kept while the cells are read so that its drawing's offsets
// (EMU into a cell) become shares of the cell they lie in. Columns count
// pixels (96 to the inch, 9525 EMU each), rows points (12700 EMU each).
#pragma once

#include "toolbox/MacTypes.h"

#include <utility>
#include <vector>

class CSheetExtents {
public:
    static constexpr SInt64 kEmuPerColumnPixel = 9525;
    static constexpr SInt64 kEmuPerRowPoint = 12700;

    CSheetExtents(double defaultColumnPixels, double defaultRowPoints);

    // The sizes of the lines the part does not describe ("sheetFormatPr").
    void SetDefaultColumnWidth(double pixels);
    void SetDefaultRowHeight(double points);
    // A column (1-based) the part describes; the first description counts.
    void SetColumnWidth(SInt64 column, double pixels);
    // A row (1-based) with a height of its own; rows come in increasing order.
    void SetRowHeight(SInt64 row, double points);

    // The share of a 0-based column's width, or a 0-based row's height, that
    // an offset in EMU reaches: of unit (the host's 1/1024 of a column, 1/256
    // of a row), kept inside the line (0 to unit).
    UInt16 ColumnShare(SInt64 column, SInt64 offset, UInt16 unit) const;
    UInt16 RowShare(SInt64 row, SInt64 offset, UInt16 unit) const;

private:
    double mDefaultColumn;
    double mDefaultRow;
    std::vector<double> mColumns; // by 1-based column; < 0 where the default holds
    std::vector<std::pair<SInt64, double>> mRows; // (row, points), in increasing row order
};
