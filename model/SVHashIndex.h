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
    /// Records a new item in the free slot of the search just made (nothing changed since).
    void Add(const Probe& inProbe, UInt32 inHash, ArrayIndexT inIndex)
    {
        mTags[inProbe.slot] = TagOf(inHash);
        mIndexes[inProbe.slot] = inIndex;
        ++mUsed;
    }
private:
    // Never 0 (a free slot); the top bits, as the slot comes from the low ones.
    static UInt8 TagOf(UInt32 inHash) { return UInt8(0x80 | (inHash >> 25)); }

    template <class HashOf>
    void Grow(HashOf inHashOf);
    // New empty arrays of the size; memFullErr when they cannot be made.
    void Allocate(size_t inSize, std::vector<UInt8>& outTags, std::vector<ArrayIndexT>& outIndexes);

    std::vector<UInt8> mTags;              // power-of-two size, at most three quarters used
    std::vector<ArrayIndexT> mIndexes;
    size_t mUsed = 0;
};

template <class HashOf>
void SVHashIndex::Grow(HashOf inHashOf)
{
    std::vector<UInt8> tags;
    std::vector<ArrayIndexT> indexes;
    Allocate(mTags.empty() ? 16 : mTags.size() * 2, tags, indexes);
    const size_t mask = tags.size() - 1;
    for (size_t old = 0; old < mTags.size(); ++old) {
        if (mTags[old] == 0)
            continue;
        const UInt32 hash = inHashOf(mIndexes[old]);
        size_t slot = hash & mask;
        while (tags[slot] != 0)
            slot = (slot + 1) & mask;
        tags[slot] = TagOf(hash);
        indexes[slot] = mIndexes[old];
    }
    mTags.swap(tags);
    mIndexes.swap(indexes);
}
