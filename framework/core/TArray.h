// LArray with typed items. T must be trivially copyable: items are moved as bytes.
#pragma once

#include "framework/core/LArray.h"
#include "framework/core/LArrayIterator.h"

#include <type_traits>

// A thin typed layer that adds no data of its own: each method passes the item's address and
// sizeof(T) to the untyped base method.
template <class T>
class TArray : public LArray {
    static_assert(std::is_trivially_copyable_v<T>, "TArray items are copied as bytes");

public:
    explicit TArray(LComparator* inComparator = nullptr, Boolean inKeepSorted = false)
        : LArray(sizeof(T), inComparator, inKeepSorted)
    {
    }
    /// Adopts the handle; its size gives the item count.
    explicit TArray(Handle inItemsHandle, LComparator* inComparator = nullptr, Boolean inIsSorted = false,
        Boolean inKeepSorted = false)
        : LArray(sizeof(T), inItemsHandle, inComparator, inIsSorted, inKeepSorted)
    {
    }

    using LArray::AddItem;
    using LArray::AssignItemsAt;
    using LArray::FetchIndexOf;
    using LArray::FetchItemAt;
    using LArray::InsertItemsAt;
    using LArray::Remove;

    // Declaring a typed overload hides the base methods of that name, which is why the using
    // declarations above bring them back.
    ArrayIndexT AddItem(const T& inItem) { return LArray::AddItem(&inItem, sizeof(T)); }
    ArrayIndexT InsertItemsAt(UInt32 inCount, ArrayIndexT inAtIndex, const T& inItem)
    {
        return LArray::InsertItemsAt(inCount, inAtIndex, &inItem, sizeof(T));
    }
    ArrayIndexT AssignItemsAt(UInt32 inCount, ArrayIndexT inAtIndex, const T& inValue)
    {
        return LArray::AssignItemsAt(inCount, inAtIndex, &inValue, sizeof(T));
    }
    // Returns false and leaves outItem as it was when the index is out of range.
    Boolean FetchItemAt(ArrayIndexT inIndex, T& outItem) const { return LArray::FetchItemAt(inIndex, &outItem); }
    ArrayIndexT FetchIndexOf(const T& inItem) const { return LArray::FetchIndexOf(&inItem, sizeof(T)); }
    // Takes a value, not an index, and removes one match: 30 taken from 10, 20, 30, 30 leaves 10,
    // 20, 30.
    void Remove(const T& inItem) { LArray::Remove(&inItem, sizeof(T)); }

    /// The item in place; the index must be valid.
    T& operator[](ArrayIndexT inIndex) { return *static_cast<T*>(GetItemPtr(inIndex)); }
    // GetItemPtr gives null for a bad index, and that is dereferenced here unchecked. The
    // reference points into the array's block, so do not keep it across a call that can resize the
    // array.
    const T& operator[](ArrayIndexT inIndex) const { return *static_cast<const T*>(GetItemPtr(inIndex)); }
};

// Accepting only a TArray of the same T ensures that the bytes the base copies out fit outItem.
template <class T>
class TArrayIterator : public LArrayIterator {
public:
    explicit TArrayIterator(const TArray<T>& inArray, ArrayIndexT inPosition = from_Start)
        : LArrayIterator(inArray, inPosition)
    {
    }

    Boolean Current(T& outItem) const { return LArrayIterator::Current(&outItem); }
    Boolean Next(T& outItem) { return LArrayIterator::Next(&outItem); }
    Boolean Previous(T& outItem) { return LArrayIterator::Previous(&outItem); }
};
