// Where a table's cells lie in its image. Image positions are 32-bit; a
// table larger than that is cut at the 32-bit limit.
#pragma once

#include "framework/ui/STableCell.h"
#include "framework/ui/UGeometry.h"

class LTableView;

class LTableGeometry {
public:
    explicit LTableGeometry(LTableView* inTableView)
        : mTableView(inTableView)
    {
    }
    LTableGeometry(const LTableGeometry&) = delete;
    LTableGeometry& operator=(const LTableGeometry&) = delete;
    virtual ~LTableGeometry() = default;

    /// The cell's rectangle in image coordinates, [left, right) x [top, bottom).
    virtual void GetImageCellBounds(const STableCell& inCell, SInt32& outLeft, SInt32& outTop, SInt32& outRight,
        SInt32& outBottom) const = 0;
    /// The cell at an image point; false when it is outside the cells, where a row or column
    /// before the first is 0 and one past the last is the count + 1.
    virtual Boolean GetCellHitBy(const SPoint32& inImagePoint, STableCell& outCell) const = 0;
    /// The size of all cells together.
    virtual void GetTableDimensions(UInt32& outWidth, UInt32& outHeight) const = 0;

    virtual UInt16 GetRowHeight(TableIndexT inRow) const = 0;
    virtual void SetRowHeight(UInt16 inHeight, TableIndexT inFromRow, TableIndexT inToRow) = 0;
    virtual UInt16 GetColWidth(TableIndexT inCol) const = 0;
    virtual void SetColWidth(UInt16 inWidth, TableIndexT inFromCol, TableIndexT inToCol) = 0;

    virtual void InsertRows(UInt32, TableIndexT) {}
    virtual void InsertCols(UInt32, TableIndexT) {}
    virtual void RemoveRows(UInt32, TableIndexT) {}
    virtual void RemoveCols(UInt32, TableIndexT) {}

protected:
    LTableView* mTableView;
};
