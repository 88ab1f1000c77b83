// What stored cells share rather than hold each: the run list, the cell
// style, the flags and the number format of a value. A sheet has few looks
// however many cells it holds, so a cell keeps only a look's number.
#pragma once

#include "model/SVHashIndex.h"
#include "toolbox/MacTypes.h"

#include <vector>

struct SVCellLook {
    SInt32 styleRunsIndex;
    SInt32 cellStyleIndex;
    UInt32 formatFlags; // of the value; 0 without one
    SInt32 formatIndex; // the value's format text in the text list; 0 none
    UInt16 flags;       // the importer's flags plus the kSVMerge... marks
    UInt8 kind;         // of the value
    UInt8 decimals;
};

static_assert(sizeof(SVCellLook) == 20);

class SVCellLooks {
public:
    // Cells keep a look's number in 24 bits.
    static constexpr UInt32 kMaxLooks = UInt32(1) << 24;

    /// The number (from 0) of the look equal to inLook, added when new. The last look of the column
    /// and the last one asked for are tried before the index: cells alike come in columns and runs.
    /// Throws memFullErr, also past kMaxLooks looks.
    UInt32 Add(const SVCellLook& inLook, UInt8 inColumn);
    const SVCellLook& operator[](UInt32 inNumber) const { return mLooks[inNumber]; }
    UInt32 GetCount() const { return UInt32(mLooks.size()); }

private:
    UInt32 FindOrAdd(const SVCellLook& inLook);

    std::vector<SVCellLook> mLooks;
    SVHashIndex mIndex; // of look number + 1
    UInt32 mLast = 0;
    UInt32 mByColumn[256] = {};
};
