// An ordered list of fixed-size items kept in one relocatable block.
// Indexes are 1-based; 0 (index_Bad) means none. An array may keep itself
// sorted through its comparator. Iterators attached to the array stay valid
// while items are inserted or removed. Memory failures throw LException with
// the Memory Manager's error. An iterator must not outlive its array.
#pragma once

#include "toolbox/MacTypes.h"

class LComparator;
class LArrayIterator;

typedef SInt32 ArrayIndexT;

class LArray {
public:
    static constexpr ArrayIndexT index_Bad = 0;
    static constexpr ArrayIndexT index_First = 1;
    static constexpr ArrayIndexT index_Last = 0x7FFFFFFF;

    /// An empty array; the array owns the comparator (null: the shared byte-wise one).
    explicit LArray(UInt32 inItemSize, LComparator* inComparator = nullptr, Boolean inKeepSorted = false);
    /// An array over an existing handle, which it adopts (see AdoptStorage).
    LArray(UInt32 inItemSize, Handle inItemsHandle, LComparator* inComparator = nullptr, Boolean inIsSorted = false,
        Boolean inKeepSorted = false);
    virtual ~LArray();
    LArray(const LArray&) = delete;
    LArray& operator=(const LArray&) = delete;

    // Access
    UInt32 GetCount() const { return mItemCount; }
    virtual UInt32 GetItemSize(ArrayIndexT inIndex) const;
    Boolean ValidIndex(ArrayIndexT inIndex) const { return inIndex >= 1 && UInt32(inIndex) <= mItemCount; }
    /// Copies the item out; false (and nothing copied) for a bad index.
    virtual Boolean FetchItemAt(ArrayIndexT inIndex, void* outItem) const;
    /// The first item equal to the given one, or index_Bad.
    virtual ArrayIndexT FetchIndexOf(const void* inItem, UInt32 inItemSize = 0) const;
    /// The first item equal to the key (CompareToKey), or index_Bad.
    virtual ArrayIndexT FetchIndexOfKey(const void* inKey) const;
    /// The item in place, or null; valid until the array next grows unless it is locked.
    void* GetItemPtr(ArrayIndexT inIndex) const;
    /// The block of items; its size is exactly count * item size.
    Handle GetItemsHandle() const { return mItemsH; }

    // Changes
    /// Inserts inCount copies of the item (zeros when null) before inAtIndex;
    /// an index past the end appends, a sorted array chooses the place itself.
    /// Returns the index of the first new item.
    virtual ArrayIndexT InsertItemsAt(UInt32 inCount, ArrayIndexT inAtIndex, const void* inItem, UInt32 inItemSize = 0);
    /// Appends (or inserts in order when kept sorted); returns the item's index.
    virtual ArrayIndexT AddItem(const void* inItem, UInt32 inItemSize = 0);
    /// Removes up to inCount items from inAtIndex on; a bad index removes nothing.
    virtual void RemoveItemsAt(UInt32 inCount, ArrayIndexT inAtIndex);
    /// Removes the first item equal to the given one, if any.
    virtual void Remove(const void* inItem, UInt32 inItemSize = 0);
    /// Overwrites up to inCount items from inAtIndex with the value; a kept-sorted
    /// array moves them into place. Returns the first changed item's index, index_Bad for a bad index.
    virtual ArrayIndexT AssignItemsAt(UInt32 inCount, ArrayIndexT inAtIndex, const void* inValue, UInt32 inItemSize = 0);

    // Order
    /// Stable sort by the comparator.
    virtual void Sort();
    Boolean IsSorted() const { return mIsSorted; }
    Boolean IsKeepSorted() const { return mKeepSorted; }
    /// Turning it on sorts the array.
    void SetKeepSorted(Boolean inKeepSorted);
    /// Where the item would go in a sorted array: after all its equals. Past the end otherwise.
    virtual ArrayIndexT FetchInsertIndexOf(const void* inItem, UInt32 inItemSize = 0) const;
    /// Where an item with the key would go in a sorted array: after all its equals.
    virtual ArrayIndexT FetchInsertIndexOfKey(const void* inKey) const;
    LComparator* GetComparator() const { return mComparator; }
    /// Replaces the comparator (null: the shared one); a kept-sorted array re-sorts.
    void SetComparator(LComparator* inComparator, Boolean inTakeOwnership = true);

    // Storage
    /// Takes the handle as the block of items (its size gives the count, a
    /// partial last item is dropped) and disposes the old one. Null empties.
    void AdoptStorage(Handle inItemsHandle, Boolean inIsSorted = false);
    /// Locks the block so item pointers stay put; nested, undone by Unlock.
    void Lock() const;
    void Unlock() const;
    Boolean IsLocked() const { return mLockCount > 0; }

private:
    friend class LArrayIterator;

    UInt8* ItemAt(ArrayIndexT inIndex) const { return reinterpret_cast<UInt8*>(*mItemsH) + Size(inIndex - 1) * mItemSize; }
    void EnsureStorage(UInt32 inNewCount);
    // First index whose item is not below (inUpper: is above) the probe.
    template <class Order>
    ArrayIndexT BinarySearch(Order inOrder, bool inUpper) const;
    ArrayIndexT InsertUnsorted(UInt32 inCount, ArrayIndexT inAtIndex, const void* inItem);
    void AttachIterator(LArrayIterator* inIterator) const;
    void DetachIterator(LArrayIterator* inIterator) const;
    void NotifyInserted(UInt32 inCount, ArrayIndexT inAtIndex) const;
    void NotifyRemoved(UInt32 inCount, ArrayIndexT inAtIndex) const;

    UInt32 mItemSize;
    UInt32 mItemCount = 0;
    Handle mItemsH = nullptr;
    Size mCapacity = 0; // bytes the block holds without moving
    LComparator* mComparator = nullptr;
    Boolean mOwnsComparator = false;
    Boolean mKeepSorted = false;
    Boolean mIsSorted = true;
    mutable UInt32 mLockCount = 0;
    mutable LArrayIterator* mIterators = nullptr;
};
