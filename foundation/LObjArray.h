// An array of owned variable-size blocks (nonrelocatable pointers). Each item
// is the block's pointer; a block's size is the size of its memory block.
#pragma once

#include "framework/core/LArray.h"

class LObjArray : public LArray {
public:
    LObjArray();
    ~LObjArray() override;

    /// Stores a copy of the bytes in a new block and returns its index; nothing (0) for null or 0 bytes.
    /// Throws 'nilP' when the block cannot be made.
    ArrayIndexT AddItem(const void* inItem, UInt32 inItemSize = 0) override;
    /// Frees the removed blocks.
    void RemoveItemsAt(UInt32 inCount, ArrayIndexT inAtIndex) override;

    /// Appends a block made with NewPtr and takes it over; returns its index.
    virtual ArrayIndexT AddObject(Ptr inObject);
    /// The block, null for 0 or an index past the end.
    virtual Ptr GetObjectPtr(ArrayIndexT inIndex) const;
    /// The block's size, 0 when there is none.
    virtual UInt32 GetObjectSize(ArrayIndexT inIndex) const;
    /// The block and its size; null and 0 when there is none.
    virtual Ptr GetObjectAndSize(ArrayIndexT inIndex, UInt32& outSize) const;
};
