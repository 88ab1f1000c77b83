// Table data in one array, row by row, every cell the same size.
#pragma once

#include "framework/core/LArray.h"
#include "framework/ui/LTableStorage.h"

#include <vector>

class LTableArrayStorage : public LTableStorage {
public:
    LTableArrayStorage(LTableView* inTableView, UInt32 inDataSize);

    void SetCellData(const STableCell& inCell, const void* inData, UInt32 inDataSize) override;
    void GetCellData(const STableCell& inCell, void* outData, UInt32& ioDataSize) const override;
    Boolean FindCellData(STableCell& outCell, const void* inData, UInt32 inDataSize) const override;
    void InsertRows(UInt32 inCount, TableIndexT inAfterRow, const void* inData, UInt32 inDataSize) override;
    void InsertCols(UInt32 inCount, TableIndexT inAfterCol, const void* inData, UInt32 inDataSize) override;
    void RemoveRows(UInt32 inCount, TableIndexT inFromRow) override;
    void RemoveCols(UInt32 inCount, TableIndexT inFromCol) override;
    void GetStorageSize(TableIndexT& outRows, TableIndexT& outCols) const override;

private:
    ArrayIndexT IndexOf(const STableCell& inCell) const;
    /// The item new cells get: the data, cut or padded with zeros to the cell size.
    std::vector<UInt8> NewItem(const void* inData, UInt32 inDataSize) const;

    UInt32 mDataSize;
    LArray mArray;
    TableIndexT mRows = 0;
    TableIndexT mCols = 0;
};
