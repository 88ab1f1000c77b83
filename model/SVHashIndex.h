// The index behind the sheet's de-duplicated tables: hash value -> item index.
// An open-addressing table, so finding an equal item costs O(1) expected
// however many items a sheet holds; only items with the same hash are compared.
#pragma once

#include "framework/core/LArray.h"
#include "toolbox/MacTypes.h"

#include <vector>

struct SVHashElement {
    UInt32 hashValue;
    SInt32 index; // 1-based item index; 0 marks a free slot
};

class SVHashIndex {
public:
    /// The index of the first item with this hash for which inEqual(index) holds, or 0.
    template <class Equal>
    ArrayIndexT Find(UInt32 inHash, Equal inEqual) const
    {
        if (mSlots.empty())
            return 0;
        const size_t mask = mSlots.size() - 1;
        for (size_t slot = Home(inHash); mSlots[slot].index != 0; slot = (slot + 1) & mask) {
            if (mSlots[slot].hashValue == inHash && inEqual(mSlots[slot].index))
                return mSlots[slot].index;
        }
        return 0;
    }
    /// Records a new item; throws memFullErr when the table cannot grow.
    void Insert(UInt32 inHash, ArrayIndexT inIndex);

private:
    size_t Home(UInt32 inHash) const;
    void Grow();

    std::vector<SVHashElement> mSlots; // power-of-two size, at most half full
    size_t mUsed = 0;
};
