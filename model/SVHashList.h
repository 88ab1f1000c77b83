// A grow-only table of items with a hash index that finds an equal item
// before a new one is appended. Indexes are 1-based and never change.
#pragma once

#include "foundation/LObjArray.h"
#include "framework/core/TArray.h"
#include "model/SVHash.h"
#include "model/SVHashIndex.h"

template <class T>
class SVHashList {
public:
    /// An index over the data array (not owned); a null hash function means the keyed hash.
    /// Only the first inKeySize bytes of an item identify it (all of it by default).
    explicit SVHashList(TArray<T>* inData, SVHash::HashFunction inHash = nullptr, UInt32 inKeySize = sizeof(T))
        : mData(inData)
        , mHash(inHash ? inHash : &SVHash::GetKeyedHashValue)
        , mKeySize(inKeySize)
    {
    }

    /// The index of an equal stored item, appending the item first when there is none.
    ArrayIndexT HashAndAddItem(const T& inItem)
    {
        // Importers hand over runs of cells alike: the item the last call gave is tried first.
        if (mLast != 0 && SVHashCheck::EqualBlocks(mData->GetItemPtr(mLast), &inItem, mKeySize))
            return mLast;
        mLast = FindOrAdd(inItem);
        return mLast;
    }

private:
    ArrayIndexT FindOrAdd(const T& inItem)
    {
        const UInt32 hash = mHash(&inItem, mKeySize);
        const SVHashIndex::Probe probe = mIndex.Find(
            hash,
            [&](ArrayIndexT index) { return SVHashCheck::EqualBlocks(mData->GetItemPtr(index), &inItem, mKeySize); },
            [&](ArrayIndexT index) { return mHash(mData->GetItemPtr(index), mKeySize); });
        if (probe.found != 0)
            return probe.found;
        const ArrayIndexT added = mData->AddItem(inItem);
        mIndex.Add(probe, hash, added);
        return added;
    }

    TArray<T>* mData;
    SVHash::HashFunction mHash;
    UInt32 mKeySize;
    SVHashIndex mIndex;
    ArrayIndexT mLast = 0; // what the last call gave
};

// Blocks of any size in an LObjArray; a match needs equal size and bytes.
class SVStringHashList {
public:
    explicit SVStringHashList(LObjArray* inData, SVHash::HashFunction inHash = nullptr);

    /// The index of an equal stored block, storing a copy first when there is none; 0 for no bytes.
    ArrayIndexT HashAndAddString(const void* inBytes, UInt32 inLength);

private:
    ArrayIndexT FindOrAdd(const void* inBytes, UInt32 inLength);
    bool IsStoredAt(ArrayIndexT inIndex, const void* inBytes, UInt32 inLength) const;

    LObjArray* mData;
    SVHash::HashFunction mHash;
    SVHashIndex mIndex;
    ArrayIndexT mLast = 0; // what the last call gave
};
