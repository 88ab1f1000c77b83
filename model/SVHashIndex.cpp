#include "model/SVHashIndex.h"

#include "framework/core/LException.h"
#include "toolbox/memory/MacMemory.h"

#include <new>

// The table's hashes are weak (h * 9 + byte); Fibonacci mixing spreads them over the slots.
size_t SVHashIndex::Home(UInt32 inHash) const
{
    const UInt64 mixed = UInt64(inHash) * 0x9E3779B97F4A7C15ull;
    return size_t(mixed >> 32) & (mSlots.size() - 1);
}

void SVHashIndex::Insert(UInt32 inHash, ArrayIndexT inIndex)
{
    if ((mUsed + 1) * 2 > mSlots.size())
        Grow();
    const size_t mask = mSlots.size() - 1;
    size_t slot = Home(inHash);
    while (mSlots[slot].index != 0)
        slot = (slot + 1) & mask;
    mSlots[slot] = {inHash, inIndex};
    ++mUsed;
}

void SVHashIndex::Grow()
{
    try {
        std::vector<SVHashElement> old(mSlots.empty() ? 16 : mSlots.size() * 2, SVHashElement{0, 0});
        old.swap(mSlots);
        const size_t mask = mSlots.size() - 1;
        for (const SVHashElement& element : old) {
            if (element.index == 0)
                continue;
            size_t slot = Home(element.hashValue);
            while (mSlots[slot].index != 0)
                slot = (slot + 1) & mask;
            mSlots[slot] = element;
        }
    } catch (const std::bad_alloc&) {
        Throw_(memFullErr);
    }
}
