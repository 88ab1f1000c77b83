/*
 * Keeps memory blocks in an LArray whose items are the block pointers, and disposes of a block
 * when its item is removed or the array is destroyed. AddItem copies bytes into a new block and
 * AddObject takes an existing one; the lookups go through GetObjectPtr.
 */
#include "foundation/LObjArray.h"

#include "framework/core/LException.h"
#include "toolbox/memory/MacMemory.h"

#include <cstring>

LObjArray::LObjArray()
    : LArray(sizeof(Ptr))
{
}

LObjArray::~LObjArray()
{
    // The blocks must go while the base class still holds their pointers.
    for (ArrayIndexT index = 1; index <= ArrayIndexT(GetCount()); ++index)
        DisposePtr(GetObjectPtr(index));
}

ArrayIndexT LObjArray::AddItem(const void* inItem, UInt32 inItemSize)
{
    if (!inItem || inItemSize == 0)
        return index_Bad;
    Ptr block = NewPtr(Size(inItemSize));
    if (!block)
        Throw_(err_NilPointer);
    std::memcpy(block, inItem, inItemSize);
    try {
        return LArray::InsertItemsAt(1, index_Last, &block);
    } catch (...) {
        // After a failed insertion no item refers to the block, so it is freed here before the
        // exception goes on.
        DisposePtr(block);
        throw;
    }
}

void LObjArray::RemoveItemsAt(UInt32 inCount, ArrayIndexT inAtIndex)
{
    if (!ValidIndex(inAtIndex))
        return;
    // Blocks are freed before the base class drops their pointers. ValidIndex ends the loop when
    // inCount reaches past the last item.
    for (UInt32 i = 0; i < inCount && ValidIndex(inAtIndex + ArrayIndexT(i)); ++i)
        DisposePtr(GetObjectPtr(inAtIndex + ArrayIndexT(i)));
    LArray::RemoveItemsAt(inCount, inAtIndex);
}

ArrayIndexT LObjArray::AddObject(Ptr inObject)
{
    return LArray::InsertItemsAt(1, index_Last, &inObject);
}

Ptr LObjArray::GetObjectPtr(ArrayIndexT inIndex) const
{
    Ptr block = nullptr;
    FetchItemAt(inIndex, &block);
    return block;
}

UInt32 LObjArray::GetObjectSize(ArrayIndexT inIndex) const
{
    UInt32 size = 0;
    GetObjectAndSize(inIndex, size);
    return size;
}

Ptr LObjArray::GetObjectAndSize(ArrayIndexT inIndex, UInt32& outSize) const
{
    Ptr block = GetObjectPtr(inIndex);
    outSize = block ? UInt32(GetPtrSize(block)) : 0;
    return block;
}
