// The stored cells of a sheet in row, then column order.
#pragma once

#include "framework/core/TArray.h"
#include "model/SVCellData.h"

class SVTextList;

class SVCellList : public TArray<SVCellData> {
public:
    /// Inserts in location order, before any record at the same location; returns the index.
    ArrayIndexT AddItem(const SVCellData& inData);
    /// The first record at the location, 0 when none.
    ArrayIndexT FindCellIndex(const GridCell& inCell) const;
    /// The first record at or after the location (count + 1 when none).
    ArrayIndexT LowerBound(const GridCell& inCell) const;
    /// The index of the first cell on a later row than the cell at inIndex, count + 1 when none.
    /// Searches outward from inIndex: the cost follows the row's length, not the sheet's.
    ArrayIndexT NextRowStart(ArrayIndexT inIndex) const;
    /// The stored record, or the default record for 0 or an index past the end.
    const SVCellData& GetCellData(ArrayIndexT inIndex) const
    {
        return ValidIndex(inIndex) ? (*this)[inIndex] : sDefaultCellData;
    }

    /// The next cell from ioIndex on (0 counts as 1) whose text holds the lower-cased find text
    /// (or equals it with inWholeCell), only in inColumn when that is not 0. On a hit, ioIndex
    /// and outCell name it; else they become 0x7FFFFFFF and (0xFFFF, 0xFFFF). Throws the memory error.
    bool DoFind(const SVTextList& inTexts, Handle inFindText, SInt16 inScript, SInt32& ioIndex, GridCell& outCell,
        UInt16 inColumn, UInt8 inWholeCell) const;

    static const SVCellData sDefaultCellData;
};
