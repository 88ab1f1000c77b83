// Finds the merged area that holds a cell in logarithmic time, however tall
// or numerous the areas: a segment tree over the row numbers whose nodes list
// the areas covering all of their rows, by left column. Merged areas do not
// overlap; where a damaged file makes them, a lookup finds one of them or none.
#pragma once

#include "framework/core/LArray.h"
#include "model/SVCellArea.h"

#include <vector>

class SVMergedAreaIndex {
public:
    /// Indexes the areas, 1-based in the order given. Throws memFullErr.
    void Build(const SVCellArea* inAreas, size_t inCount);
    /// The index of an area that holds the cell, 0 when none does.
    ArrayIndexT Find(const GridCell& inCell) const;
    /// How many areas Build was given.
    size_t GetCount() const { return mCount; }

private:
    struct Entry {
        UInt32 node;
        UInt16 left;
        UInt16 right;
        ArrayIndexT index;
    };

    std::vector<Entry> mEntries; // by node, then left column
    size_t mCount = 0;
};
