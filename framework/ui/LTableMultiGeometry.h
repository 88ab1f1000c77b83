// Each row its own height and each column its own width; new rows and
// columns get the defaults.
#pragma once

#include "framework/ui/LTableGeometry.h"

#include <vector>

// Finds cells by adding up stored sizes, one entry for each row and column. The lists start at the
// table's size, and their length then changes only through the insert and remove calls, so these
// must follow the table's own changes. Setting a range of sizes also notifies the table.
class LTableMultiGeometry : public LTableGeometry {
public:
    LTableMultiGeometry(LTableView* inTableView, UInt16 inColWidth, UInt16 inRowHeight);

    void GetImageCellBounds(const STableCell& inCell, SInt32& outLeft, SInt32& outTop, SInt32& outRight,
        SInt32& outBottom) const override;
    Boolean GetCellHitBy(const SPoint32& inImagePoint, STableCell& outCell) const override;
    void GetTableDimensions(UInt32& outWidth, UInt32& outHeight) const override;
    UInt16 GetRowHeight(TableIndexT inRow) const override;
    void SetRowHeight(UInt16 inHeight, TableIndexT inFromRow, TableIndexT inToRow) override;
    UInt16 GetColWidth(TableIndexT inCol) const override;
    void SetColWidth(UInt16 inWidth, TableIndexT inFromCol, TableIndexT inToCol) override;
    void InsertRows(UInt32 inCount, TableIndexT inAfterRow) override;
    void InsertCols(UInt32 inCount, TableIndexT inAfterCol) override;
    void RemoveRows(UInt32 inCount, TableIndexT inFromRow) override;
    void RemoveCols(UInt32 inCount, TableIndexT inFromCol) override;

private:
    UInt16 mDefaultColWidth;
    UInt16 mDefaultRowHeight;
    // Entry 0 belongs to column 1. The length serves as the column count in hit tests and bounds.
    std::vector<UInt16> mColWidths;
    std::vector<UInt16> mRowHeights;
};
