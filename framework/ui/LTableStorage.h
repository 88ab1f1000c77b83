// Where a table keeps the data of its cells. The table tells it about rows
// and columns coming and going.
#pragma once

#include "framework/ui/STableCell.h"

class LTableView;

class LTableStorage {
public:
    explicit LTableStorage(LTableView* inTableView)
        : mTableView(inTableView)
    {
    }
    LTableStorage(const LTableStorage&) = delete;
    LTableStorage& operator=(const LTableStorage&) = delete;
    virtual ~LTableStorage() = default;

    /// Stores the cell's data; a cell outside the table is ignored.
    virtual void SetCellData(const STableCell& inCell, const void* inData, UInt32 inDataSize) = 0;
    /// Copies at most ioDataSize bytes (none when outData is null); ioDataSize comes back as the
    /// size of the cell's data (0 outside the table).
    virtual void GetCellData(const STableCell& inCell, void* outData, UInt32& ioDataSize) const = 0;
    /// The first cell, row by row, whose data equals the given bytes.
    virtual Boolean FindCellData(STableCell& outCell, const void* inData, UInt32 inDataSize) const = 0;

    /// New cells hold the data (zeros when null).
    virtual void InsertRows(UInt32 inCount, TableIndexT inAfterRow, const void* inData, UInt32 inDataSize) = 0;
    virtual void InsertCols(UInt32 inCount, TableIndexT inAfterCol, const void* inData, UInt32 inDataSize) = 0;
    virtual void RemoveRows(UInt32 inCount, TableIndexT inFromRow) = 0;
    virtual void RemoveCols(UInt32 inCount, TableIndexT inFromCol) = 0;
    virtual void GetStorageSize(TableIndexT& outRows, TableIndexT& outCols) const = 0;

protected:
    LTableView* mTableView;
};
