// Every row the same height, every column the same width.
#pragma once

#include "framework/ui/LTableGeometry.h"

class LTableMonoGeometry : public LTableGeometry {
public:
    LTableMonoGeometry(LTableView* inTableView, UInt16 inColWidth, UInt16 inRowHeight);

    void GetImageCellBounds(const STableCell& inCell, SInt32& outLeft, SInt32& outTop, SInt32& outRight,
        SInt32& outBottom) const override;
    Boolean GetCellHitBy(const SPoint32& inImagePoint, STableCell& outCell) const override;
    void GetTableDimensions(UInt32& outWidth, UInt32& outHeight) const override;
    UInt16 GetRowHeight(TableIndexT) const override { return mRowHeight; }
    /// Sets the one height, whatever rows are named.
    void SetRowHeight(UInt16 inHeight, TableIndexT, TableIndexT) override;
    UInt16 GetColWidth(TableIndexT) const override { return mColWidth; }
    void SetColWidth(UInt16 inWidth, TableIndexT, TableIndexT) override;

private:
    UInt16 mColWidth;
    UInt16 mRowHeight;
};
