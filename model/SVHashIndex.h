// The index behind the sheet's de-duplicated tables: hash value -> item index.
// Open addressing with linear probing over two parallel arrays, item indexes
// and one tag byte per slot (seven bits of the hash), so a search compares
// items only when their tags agree and costs O(1) expected however many items
// a sheet holds. The hashes are keyed (SVHash), so input cannot pile items
// onto one probe sequence.
#pragma once

#include "framework/core/LArray.h"
#include "toolbox/MacTypes.h"

#include <cstddef>
#include <memory>
#include <vector>

class SVHashIndex {
public:
    // Where a search ended: the equal item's index, or 0 and the free slot a new item takes.
    struct Probe {
        ArrayIndexT found;
        size_t slot;
    };

    /// Makes room for one more item (placing the stored ones again by inHashOf(index)), then looks for
    /// the first stored item with this hash for which inEqual(index) holds. Throws memFullErr.
    template <class Equal, class HashOf>
    Probe Find(UInt32 inHash, Equal inEqual, HashOf inHashOf)
    {
        if ((mUsed + 1) * 4 > mTags.size() * 3)
            Grow(inHashOf);
        const size_t mask = mTags.size() - 1;
        const UInt8 tag = TagOf(inHash);
        size_t slot = inHash & mask;
        for (; mTags[slot] != 0; slot = (slot + 1) & mask) {
            if (mTags[slot] == tag && inEqual(mIndexes[slot]))
                return {mIndexes[slot], slot};
        }
        return {0, slot};
    }
    /// Records a new item in the free slot of the search just made (nothing changed since); each
    /// item index is recorded once.
    void Add(const Probe& inProbe, UInt32 inHash, ArrayIndexT inIndex)
    {
        mTags[inProbe.slot] = TagOf(inHash);
        mIndexes[inProbe.slot] = inIndex;
        if (mUsed == 0 || inIndex < mLowest)
            mLowest = inIndex;
        if (mUsed == 0 || inIndex > mHighest)
            mHighest = inIndex;
        ++mUsed;
    }
private:
    // Never 0 (a free slot); the top bits, as the slot comes from the low ones.
    static UInt8 TagOf(UInt32 inHash) { return UInt8(0x80 | (inHash >> 25)); }

    template <class HashOf>
    void Grow(HashOf inHashOf);
    // New arrays of the size, every slot free (the indexes of free slots are never read);
    // memFullErr when they cannot be made.
    void Allocate(size_t inSize, std::vector<UInt8>& outTags, std::unique_ptr<ArrayIndexT[]>& outIndexes);
    void Place(UInt32 inHash, ArrayIndexT inIndex)
    {
        const size_t mask = mTags.size() - 1;
        size_t slot = inHash & mask;
        while (mTags[slot] != 0)
            slot = (slot + 1) & mask;
        mTags[slot] = TagOf(inHash);
        mIndexes[slot] = inIndex;
    }

    std::vector<UInt8> mTags; // power-of-two size, at most three quarters used
    std::unique_ptr<ArrayIndexT[]> mIndexes;
    size_t mUsed = 0;
    ArrayIndexT mLowest = 0; // the range of the stored item indexes
    ArrayIndexT mHighest = 0;
};

template <class HashOf>
void SVHashIndex::Grow(HashOf inHashOf)
{
    std::vector<UInt8> tags;
    std::unique_ptr<ArrayIndexT[]> indexes;
    Allocate(mTags.empty() ? 16 : mTags.size() * 2, tags, indexes);
    mTags.swap(tags);
    mIndexes.swap(indexes);
    // Items numbered without gaps (the usual case: each appended as it came) are placed again in
    // their own order, so their hashes are read from storage front to back, not at random.
    if (size_t(mHighest - mLowest) + 1 == mUsed) {
        for (ArrayIndexT index = mLowest; index <= mHighest; ++index)
            Place(inHashOf(index), index);
        return;
    }
    for (size_t old = 0; old < tags.size(); ++old)
        if (tags[old] != 0)
            Place(inHashOf(indexes[old]), indexes[old]);
}
