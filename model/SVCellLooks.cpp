/*
 * Gives equal cell looks one shared number by trying three places in turn: the look last used in
 * the column, the look last found through the other two steps, and the hash index. Whichever
 * answers, the column's entry ends up holding that number, so the next cell down starts from it.
 */
#include "model/SVCellLooks.h"

#include "framework/core/LException.h"
#include "model/SVHash.h"
#include "toolbox/memory/MacMemory.h"

#include <cstring>
#include <new>

namespace {

bool SameLook(const SVCellLook& a, const SVCellLook& b)
{
    return std::memcmp(&a, &b, sizeof(SVCellLook)) == 0;
}

UInt32 HashOf(const SVCellLook& inLook)
{
    return SVHash::GetKeyedHashValue(&inLook, sizeof inLook);
}

} // namespace

UInt32 SVCellLooks::Add(const SVCellLook& inLook, UInt8 inColumn)
{
    UInt32& column = mByColumn[inColumn];
    // The size test matters while the list is empty: fresh entries are 0, which names no look yet.
    if (column < mLooks.size() && SameLook(mLooks[column], inLook))
        return column;
    if (mLast < mLooks.size() && SameLook(mLooks[mLast], inLook)) {
        column = mLast;
        return mLast;
    }
    mLast = FindOrAdd(inLook);
    column = mLast;
    return mLast;
}

UInt32 SVCellLooks::FindOrAdd(const SVCellLook& inLook)
{
    const UInt32 hash = HashOf(inLook);
    const SVHashIndex::Probe probe = mIndex.Find(
        hash, [&](ArrayIndexT index) { return SameLook(mLooks[size_t(index - 1)], inLook); },
        [&](ArrayIndexT index) { return HashOf(mLooks[size_t(index - 1)]); });
    if (probe.found != 0)
        return UInt32(probe.found - 1);
    if (mLooks.size() >= kMaxLooks)
        Throw_(memFullErr);
    try {
        mLooks.push_back(inLook);
    } catch (const std::bad_alloc&) {
        Throw_(memFullErr);
    }
    // The index holds number + 1 because 0 means not found. After the push the size is that value:
    // the first look is indexed as 1 and returned as 0.
    mIndex.Add(probe, hash, ArrayIndexT(mLooks.size()));
    return UInt32(mLooks.size() - 1);
}
