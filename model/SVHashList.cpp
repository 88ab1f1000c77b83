/*
 * Turns a block of bytes into the 1-based index of one equal stored copy. A call tries the block
 * last given, then the hash index, and appends to the object array only when both miss.
 */
#include "model/SVHashList.h"

SVStringHashList::SVStringHashList(LObjArray* inData, SVHash::HashFunction inHash)
    : mData(inData)
    , mHash(inHash ? inHash : &SVHash::GetKeyedHashValue)
{
}

ArrayIndexT SVStringHashList::HashAndAddString(const void* inBytes, UInt32 inLength)
{
    if (!inBytes || inLength == 0)
        return 0;
    // Importers hand over runs of cells alike: the block the last call gave is tried first.
    if (mLast != 0 && IsStoredAt(mLast, inBytes, inLength))
        return mLast;
    mLast = FindOrAdd(inBytes, inLength);
    return mLast;
}

bool SVStringHashList::IsStoredAt(ArrayIndexT inIndex, const void* inBytes, UInt32 inLength) const
{
    UInt32 size = 0;
    Ptr stored = mData->GetObjectAndSize(inIndex, size);
    return size == inLength && SVHashCheck::EqualBlocks(stored, inBytes, inLength);
}

ArrayIndexT SVStringHashList::FindOrAdd(const void* inBytes, UInt32 inLength)
{
    const UInt32 hash = mHash(inBytes, inLength);
    const SVHashIndex::Probe probe = mIndex.Find(
        hash, [&](ArrayIndexT index) { return IsStoredAt(index, inBytes, inLength); },
        [&](ArrayIndexT index) {
            // The index keeps only seven bits of a hash, so growing works out the full value again
            // from the stored bytes.
            UInt32 size = 0;
            Ptr stored = mData->GetObjectAndSize(index, size);
            return mHash(stored, size);
        });
    if (probe.found != 0)
        return probe.found;
    // The append comes first because Add records the index it gives; the probe's slot stays good
    // since nothing touches mIndex in between.
    const ArrayIndexT added = mData->AddItem(inBytes, inLength);
    mIndex.Add(probe, hash, added);
    return added;
}
