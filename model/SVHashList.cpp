#include "model/SVHashList.h"

SVStringHashList::SVStringHashList(LObjArray* inData, SVHash::HashFunction inHash)
    : mData(inData)
    , mHash(inHash ? inHash : &SVHash::GetBlockHashValue)
{
}

ArrayIndexT SVStringHashList::HashAndAddString(const void* inBytes, UInt32 inLength)
{
    if (!inBytes || inLength == 0)
        return 0;
    const UInt32 hash = mHash(inBytes, inLength);
    const ArrayIndexT found = mIndex.Find(hash, [&](ArrayIndexT index) {
        UInt32 size = 0;
        Ptr stored = mData->GetObjectAndSize(index, size);
        return size == inLength && SVHashCheck::EqualBlocks(stored, inBytes, inLength);
    });
    if (found != 0)
        return found;
    const ArrayIndexT added = mData->AddItem(inBytes, inLength);
    try {
        mIndex.Insert(hash, added);
    } catch (...) {
        mData->RemoveItemsAt(1, added);
        throw;
    }
    return added;
}
