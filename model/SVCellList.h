// The stored cells of a sheet in row, then column order.
//
// A cell is kept as its text index and its place: its column and the number
// of its look (run list, cell style, flags and the number format of a value,
// shared by many cells; SVCellLooks). A value's 8 bytes go to another array in
// cell order. Rows are not kept per cell: a directory gives each row that
// holds cells the position of its first cell and of its first value, and
// where its cells' places are. A row whose cells stand in consecutive columns
// with one look (most rows of a text file) keeps only its first cell's place,
// so such a cell costs 4 bytes; any other row keeps a place per cell, 8 bytes
// a cell in all. A number cell costs 4 more for its value's 8, texts excluded.
// Cells that come in order (nearly all) are appended; the others wait aside
// and are merged in by the next read.
#pragma once

#include "model/SVCellData.h"
#include "model/SVCellLooks.h"
#include "model/SVChunkedArray.h"

#include <vector>

class SVTextList;

class SVCellList {
public:
    /// Stores the cell, with its value when inValue is not null, at its place in location order,
    /// before any cell stored at the same location. Columns run from 1 to 256 (paramErr otherwise).
    /// Throws memFullErr, leaving the list as it was.
    void AddItem(const SVCellData& inData, const SVStoredValue* inValue = nullptr);
    UInt32 GetCount() const { return UInt32(mTexts.size() + mWaiting.size()); }
    bool ValidIndex(ArrayIndexT inIndex) const { return inIndex >= 1 && UInt32(inIndex) <= GetCount(); }

    // Readers. The first after cells came out of order merges them in (memFullErr when it cannot).
    /// The cell at a valid index.
    SVCellData operator[](ArrayIndexT inIndex) const;
    /// The stored cell, or the default cell for 0 or an index past the end.
    SVCellData GetCellData(ArrayIndexT inIndex) const { return ValidIndex(inIndex) ? (*this)[inIndex] : sDefaultCellData; }
    GridCell GetLocation(ArrayIndexT inIndex) const;
    /// The value of the cell at a valid index; false when it has none.
    bool GetValue(ArrayIndexT inIndex, SVStoredValue& outValue) const;
    /// The first cell at the location, 0 when none.
    ArrayIndexT FindCellIndex(const GridCell& inCell) const;
    /// The first cell at or after the location (count + 1 when none).
    ArrayIndexT LowerBound(const GridCell& inCell) const;
    /// The index of the first cell on a later row than the cell at inIndex, count + 1 when none.
    ArrayIndexT NextRowStart(ArrayIndexT inIndex) const;
    /// What the stored cells look like, and the number of the look of the cell at a valid index:
    /// a look's question is answered once for all cells that share it.
    const SVCellLooks& GetLooks() const { return mLooks; }
    UInt32 GetLookNumber(ArrayIndexT inIndex) const;

    /// Gives the cell at a valid index another cell style and flags (the merged-area marks). Throws memFullErr.
    void ChangeStyleAndFlags(ArrayIndexT inIndex, SInt32 inCellStyle, UInt16 inFlags);

    /// The next cell from ioIndex on (0 counts as 1) whose text holds the lower-cased find text
    /// (or equals it with inWholeCell), only in inColumn when that is not 0. On a hit, ioIndex
    /// and outCell name it; else they become 0x7FFFFFFF and (0xFFFF, 0xFFFF). Throws the memory error.
    bool DoFind(const SVTextList& inTexts, Handle inFindText, SInt16 inScript, SInt32& ioIndex, GridCell& outCell,
        UInt16 inColumn, UInt8 inWholeCell) const;

    static const SVCellData sDefaultCellData;

private:
    // A cell's text index with kHasValue, and its place: its column - 1 and its look number << 8.
    struct Head {
        UInt32 text;
        UInt32 place;
    };
    // A row that holds cells: the positions (from 0) of its first cell and its first value, and
    // the first cell's place when its cells are consecutive in columns and alike in looks
    // (each later place is one more), else the position of its first place in mPlaces.
    struct RowStart {
        UInt32 first;
        UInt32 firstValue;
        UInt32 place;
        UInt16 row;
        bool consecutive;
    };
    // A cell that came out of order, as it waits to be merged in.
    struct Waiting {
        GridCell location;
        UInt32 arrival;
        Head head;
        SVCellValue value;
    };
    static constexpr UInt32 kHasValue = 0x80000000u;

    static UInt32 TextOf(UInt32 inText) { return inText & ~kHasValue; }
    static bool HasValue(UInt32 inText) { return (inText & kHasValue) != 0; }
    static UInt16 ColumnOf(UInt32 inPlace) { return UInt16((inPlace & 0xFF) + 1); }
    static UInt32 LookOf(UInt32 inPlace) { return inPlace >> 8; }

    // Appends a cell that comes after every stored one; nothing changes when it throws.
    void Append(UInt16 inRow, const Head& inHead, const SVCellValue& inValue);
    // Gives a consecutive row of inCount cells a place per cell, after mPlaces.Reserve(inCount).
    void SpreadPlaces(RowStart& ioRow, size_t inCount);
    // Every reader calls these first: the common case (nothing waits, the reader's own row) is inline.
    void MergeWaiting() const
    {
        if (!mWaiting.empty())
            MergeWaitingCells();
    }
    void MergeWaitingCells() const;
    // The directory entry of the row that holds the cell at a position.
    size_t RowAt(size_t inPosition) const
    {
        const size_t hint = mRowHint;
        if (hint < mRows.size() && mRows[hint].first <= inPosition
            && (hint + 1 == mRows.size() || inPosition < mRows[hint + 1].first))
            return hint;
        return FindRow(inPosition);
    }
    size_t FindRow(size_t inPosition) const;
    UInt32 PlaceAt(size_t inPosition, const RowStart& inRow) const
    {
        const UInt32 inRowPosition = UInt32(inPosition - inRow.first);
        return inRow.consecutive ? inRow.place + inRowPosition : mPlaces[inRow.place + inRowPosition];
    }
    GridCell LocationAt(size_t inPosition) const;
    // Where a cell's value is in the value array.
    size_t ValuePosition(size_t inPosition) const;

    // Mutable: the first reader after cells came out of order merges them in, and readers
    // remember where they looked last, so reading in order costs no search.
    mutable SVChunkedArray<UInt32> mTexts;  // per cell
    mutable SVChunkedArray<UInt32> mPlaces; // per cell of the rows that are not consecutive
    mutable SVChunkedArray<SVCellValue> mValues;
    mutable std::vector<RowStart> mRows;
    mutable std::vector<Waiting> mWaiting;
    mutable size_t mRowHint = 0;
    mutable size_t mValueHintPosition = 0; // a cell with a value and its value's position
    mutable size_t mValueHintOrdinal = 0;
    SVCellLooks mLooks;
};
