/*
 * Keeps fixed-size items packed in one relocatable handle, addressed by 1-based indexes.
 * Insertions pass through InsertUnsorted, which makes room with EnsureStorage, shifts the tail and
 * then tells the attached iterators; removals shift the tail back and do the same. mIsSorted
 * records whether the order is known to fit the comparator and decides between binary and linear
 * search. mKeepSorted makes insertions choose their own place and re-sorts after a change of
 * comparator or storage. Raw item pointers must be taken again after a step that can move the
 * block.
 */
#include "framework/core/LArray.h"

#include "framework/core/LArrayIterator.h"
#include "framework/core/LComparator.h"
#include "framework/core/LException.h"
#include "toolbox/memory/MacMemory.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <numeric>
#include <vector>

LArray::LArray(UInt32 inItemSize, LComparator* inComparator, Boolean inKeepSorted)
    : mItemSize(inItemSize)
{
    mItemsH = NewHandle(0);
    if (!mItemsH) {
        // The destructor does not run when a constructor throws, so the comparator this array was
        // to own is deleted here.
        delete inComparator;
        Throw_(MemError());
    }
    SetComparator(inComparator);
    mKeepSorted = inKeepSorted;
}

// The delegated constructor has finished before the handle is adopted, so if a later step throws,
// the destructor runs and frees the block and the comparator. Keeping sorted is switched on last,
// which sorts once at most.
LArray::LArray(UInt32 inItemSize, Handle inItemsHandle, LComparator* inComparator, Boolean inIsSorted,
    Boolean inKeepSorted)
    : LArray(inItemSize, inComparator, false)
{
    AdoptStorage(inItemsHandle, inIsSorted);
    SetKeepSorted(inKeepSorted);
}

LArray::~LArray()
{
    DisposeHandle(mItemsH);
    // The shared comparator is never owned and must outlive the array.
    if (mOwnsComparator)
        delete mComparator;
}

UInt32 LArray::GetItemSize(ArrayIndexT) const
{
    return mItemSize;
}

Boolean LArray::FetchItemAt(ArrayIndexT inIndex, void* outItem) const
{
    if (!ValidIndex(inIndex))
        return false;
    // outItem must have room for a whole item.
    std::memcpy(outItem, ItemAt(inIndex), mItemSize);
    return true;
}

void* LArray::GetItemPtr(ArrayIndexT inIndex) const
{
    return ValidIndex(inIndex) ? ItemAt(inIndex) : nullptr;
}

// Halves the range from low up to but not including high until it is empty. With items 10, 20, 20,
// 30 and probe 20, the lower search looks at items 3, 2 and 1 and returns 2; the upper search
// looks at 3 and 4 and returns 4. The result runs from 1 to count + 1, and is 1 for an empty
// array.
template <class Order>
ArrayIndexT LArray::BinarySearch(Order inOrder, bool inUpper) const
{
    ArrayIndexT low = 1;
    ArrayIndexT high = ArrayIndexT(mItemCount) + 1;
    while (low < high) {
        // Adding half the distance avoids the overflow that low + high could cause with large
        // indexes.
        const ArrayIndexT mid = low + (high - low) / 2;
        const SInt32 order = inOrder(ItemAt(mid));
        if (order < 0 || (inUpper && order == 0))
            low = mid + 1;
        else
            high = mid;
    }
    return low;
}

ArrayIndexT LArray::FetchIndexOf(const void* inItem, UInt32) const
{
    if (mIsSorted) {
        const ArrayIndexT index = BinarySearch(
            [&](const UInt8* item) { return mComparator->Compare(item, inItem, mItemSize, mItemSize); }, false);
        // The search gives the place where an equal item would start. That may be past the end or
        // hold a greater item, so equality is checked.
        if (ValidIndex(index) && mComparator->IsEqualTo(ItemAt(index), inItem, mItemSize, mItemSize))
            return index;
        return index_Bad;
    }
    for (ArrayIndexT index = 1; UInt32(index) <= mItemCount; ++index) {
        if (mComparator->IsEqualTo(ItemAt(index), inItem, mItemSize, mItemSize))
            return index;
    }
    return index_Bad;
}

// The binary search is right only if CompareToKey orders the items the same way as Compare, by
// which they were sorted.
ArrayIndexT LArray::FetchIndexOfKey(const void* inKey) const
{
    if (mIsSorted) {
        const ArrayIndexT index
            = BinarySearch([&](const UInt8* item) { return mComparator->CompareToKey(item, mItemSize, inKey); }, false);
        if (ValidIndex(index) && mComparator->IsEqualToKey(ItemAt(index), mItemSize, inKey))
            return index;
        return index_Bad;
    }
    for (ArrayIndexT index = 1; UInt32(index) <= mItemCount; ++index) {
        if (mComparator->IsEqualToKey(ItemAt(index), mItemSize, inKey))
            return index;
    }
    return index_Bad;
}

// Searching for the upper bound puts a new item behind its equals, so equal items keep the order
// in which they were added.
ArrayIndexT LArray::FetchInsertIndexOf(const void* inItem, UInt32) const
{
    if (!mIsSorted)
        return ArrayIndexT(mItemCount) + 1;
    return BinarySearch(
        [&](const UInt8* item) { return mComparator->Compare(item, inItem, mItemSize, mItemSize); }, true);
}

ArrayIndexT LArray::FetchInsertIndexOfKey(const void* inKey) const
{
    if (!mIsSorted)
        return ArrayIndexT(mItemCount) + 1;
    return BinarySearch([&](const UInt8* item) { return mComparator->CompareToKey(item, mItemSize, inKey); }, true);
}

// Grows the block geometrically (the Memory Manager keeps the spare room when
// the size drops back), so appends cost O(1) amortised; the handle's size stays exact.
void LArray::EnsureStorage(UInt32 inNewCount)
{
    const Size needed = Size(inNewCount) * Size(mItemSize);
    if (needed > kMaxBlockSize)
        Throw_(memFullErr);
    if (needed > mCapacity) {
        // With 100 bytes of capacity and 104 needed, the block grows to 100 + 50 + 64 = 214 bytes.
        // A first insertion of 8 bytes reserves 64.
        const Size grown = std::min<Size>(kMaxBlockSize, std::max<Size>(needed, mCapacity + mCapacity / 2 + 64));
        SetHandleSize(mItemsH, grown);
        Size capacity = grown;
        if (MemError() != noErr) {
            // When there is no room for the spare bytes, the exact size is tried before giving up.
            SetHandleSize(mItemsH, needed);
            ThrowIfMemError_();
            capacity = needed;
        }
        mCapacity = capacity;
    }
    // Callers read the item count from the handle's size, so the spare room must not show in it.
    SetHandleSize(mItemsH, needed);
    ThrowIfMemError_();
}

// Inserts at the place it is given and leaves mIsSorted alone, so the caller must see to the flag.
ArrayIndexT LArray::InsertUnsorted(UInt32 inCount, ArrayIndexT inAtIndex, const void* inItem)
{
    if (inCount == 0)
        return index_Bad;
    // Keeps the count within what a signed index can express. The count never passes index_Last,
    // so the subtraction cannot wrap.
    if (inCount > UInt32(index_Last) - mItemCount)
        Throw_(memFullErr);
    if (inAtIndex < 1)
        inAtIndex = 1;
    // This is how index_Last comes to mean append: with 3 items it becomes 4.
    if (UInt32(inAtIndex) > mItemCount)
        inAtIndex = ArrayIndexT(mItemCount) + 1;
    // An item taken from this array would be left behind when the block moves.
    std::vector<UInt8> own;
    const UInt8* items = reinterpret_cast<const UInt8*>(*mItemsH);
    const UInt8* item = static_cast<const UInt8*>(inItem);
    // Even if the block stays put, moving the tail could shift or overwrite such an item before it
    // is copied.
    if (item && items && item >= items && item < items + Size(mItemCount) * mItemSize) {
        own.assign(item, item + mItemSize);
        inItem = own.data();
    }
    EnsureStorage(mItemCount + inCount);
    // Taken only now, because EnsureStorage may have moved the block.
    UInt8* at = reinterpret_cast<UInt8*>(*mItemsH) + Size(inAtIndex - 1) * mItemSize;
    const Size tail = Size(mItemCount - UInt32(inAtIndex - 1)) * mItemSize;
    // Inserting 2 items at index 3 of 5 moves items 3 to 5 up to places 5 to 7. The ranges
    // overlap, hence memmove.
    std::memmove(at + Size(inCount) * mItemSize, at, size_t(tail));
    for (UInt32 i = 0; i < inCount; ++i) {
        if (inItem)
            std::memcpy(at + Size(i) * mItemSize, inItem, mItemSize);
        else
            std::memset(at + Size(i) * mItemSize, 0, mItemSize);
    }
    mItemCount += inCount;
    NotifyInserted(inCount, inAtIndex);
    return inAtIndex;
}

ArrayIndexT LArray::InsertItemsAt(UInt32 inCount, ArrayIndexT inAtIndex, const void* inItem, UInt32 inItemSize)
{
    if (mKeepSorted) {
        // The comparator needs real bytes to find the place, so a null item is spelled out as
        // zeros.
        std::vector<UInt8> zeros;
        if (!inItem) {
            zeros.assign(mItemSize, 0);
            inItem = zeros.data();
        }
        // inAtIndex is ignored here. The copies are equal to each other, so placing them side by
        // side keeps the order.
        return InsertUnsorted(inCount, FetchInsertIndexOf(inItem, inItemSize), inItem);
    }
    const ArrayIndexT index = InsertUnsorted(inCount, inAtIndex, inItem);
    // The new item is not compared with its neighbours, so the order counts as lost even if the
    // place happened to fit.
    if (index != index_Bad && mItemCount > 1)
        mIsSorted = false;
    return index;
}

ArrayIndexT LArray::AddItem(const void* inItem, UInt32 inItemSize)
{
    return InsertItemsAt(1, index_Last, inItem, inItemSize);
}

void LArray::RemoveItemsAt(UInt32 inCount, ArrayIndexT inAtIndex)
{
    if (!ValidIndex(inAtIndex) || inCount == 0)
        return;
    // Removing 10 items from index 4 of 5 removes 2.
    inCount = std::min(inCount, mItemCount - UInt32(inAtIndex - 1));
    UInt8* at = ItemAt(inAtIndex);
    const Size tail = Size(mItemCount - UInt32(inAtIndex - 1) - inCount) * mItemSize;
    std::memmove(at, at + Size(inCount) * mItemSize, size_t(tail));
    mItemCount -= inCount;
    SetHandleSize(mItemsH, Size(mItemCount) * mItemSize); // shrinking never fails
    if (mItemCount <= 1)
        mIsSorted = true;
    NotifyRemoved(inCount, inAtIndex);
}

void LArray::Remove(const void* inItem, UInt32 inItemSize)
{
    // An item that is not found gives index_Bad, which RemoveItemsAt ignores.
    RemoveItemsAt(1, FetchIndexOf(inItem, inItemSize));
}

ArrayIndexT LArray::AssignItemsAt(UInt32 inCount, ArrayIndexT inAtIndex, const void* inValue, UInt32 inItemSize)
{
    if (!ValidIndex(inAtIndex) || inCount == 0)
        return index_Bad;
    inCount = std::min(inCount, mItemCount - UInt32(inAtIndex - 1));
    if (mKeepSorted) {
        // Copy first: the value may live inside the array.
        std::vector<UInt8> value(static_cast<const UInt8*>(inValue), static_cast<const UInt8*>(inValue) + mItemSize);
        // Taking the items out and putting copies of the value back lets the insertion find their
        // place. Iterators see this as a removal followed by an insertion.
        RemoveItemsAt(inCount, inAtIndex);
        return InsertItemsAt(inCount, index_Last, value.data(), inItemSize);
    }
    // memmove, because the value may be the very item being overwritten. No positions change, so
    // iterators are not told.
    for (UInt32 i = 0; i < inCount; ++i)
        std::memmove(ItemAt(inAtIndex + ArrayIndexT(i)), inValue, mItemSize);
    if (mItemCount > 1)
        mIsSorted = false;
    return inAtIndex;
}

// Sorts a list of positions and then gathers the items in that order: C, A, B gives positions 1,
// 2, 0. Iterators are not notified, so they keep their index and not their item.
void LArray::Sort()
{
    if (mItemCount > 1) {
        try {
            // This points straight into the block, so the comparator must do nothing that could
            // move it.
            const UInt8* base = reinterpret_cast<const UInt8*>(*mItemsH);
            std::vector<UInt32> order(mItemCount);
            std::iota(order.begin(), order.end(), 0u);
            std::stable_sort(order.begin(), order.end(), [&](UInt32 a, UInt32 b) {
                return mComparator->Compare(base + Size(a) * mItemSize, base + Size(b) * mItemSize, mItemSize, mItemSize)
                    < 0;
            });
            std::vector<UInt8> sorted(size_t(mItemCount) * mItemSize);
            for (UInt32 i = 0; i < mItemCount; ++i)
                std::memcpy(sorted.data() + size_t(i) * mItemSize, base + Size(order[i]) * mItemSize, mItemSize);
            // The block is written only once the sorted copy is complete, so running out of memory
            // before this leaves the items as they were.
            std::memcpy(*mItemsH, sorted.data(), sorted.size());
        } catch (const std::bad_alloc&) {
            Throw_(memFullErr);
        }
    }
    mIsSorted = true;
}

void LArray::SetKeepSorted(Boolean inKeepSorted)
{
    mKeepSorted = inKeepSorted;
    if (mKeepSorted && !mIsSorted)
        Sort();
}

void LArray::SetComparator(LComparator* inComparator, Boolean inTakeOwnership)
{
    // Deleting an owned comparator and then storing the same pointer would leave it dangling. Null
    // must go on, because in the constructor it equals the initial member and the shared
    // comparator still has to be set.
    if (inComparator == mComparator && inComparator)
        return;
    if (mOwnsComparator)
        delete mComparator;
    if (inComparator) {
        mComparator = inComparator;
        mOwnsComparator = inTakeOwnership;
    } else {
        mComparator = LComparator::GetComparator();
        mOwnsComparator = false;
    }
    // Order under the old comparator says nothing about the new one.
    mIsSorted = mItemCount <= 1;
    if (mKeepSorted)
        Sort();
}

void LArray::AdoptStorage(Handle inItemsHandle, Boolean inIsSorted)
{
    if (inItemsHandle && !IsHandleValid(inItemsHandle))
        Throw_(nilHandleErr);
    Handle adopted = inItemsHandle ? inItemsHandle : NewHandle(0);
    if (!adopted)
        Throw_(MemError());
    // Saved for the removal notice, since mItemCount is overwritten before it is sent.
    const UInt32 oldCount = mItemCount;
    const Size size = GetHandleSize(adopted);
    // A 10-byte handle with 4-byte items gives 2 items, and the resize below cuts it to 8 bytes.
    const Size count = mItemSize == 0 ? 0 : std::min<Size>(size / mItemSize, index_Last);
    // The array's own handle may be passed back in, for example after a caller resized it, and
    // must not be disposed then.
    if (adopted != mItemsH) {
        // The lock count belongs to the array, so a lock in force passes to the new block.
        if (mLockCount > 0) {
            HUnlock(mItemsH);
            HLock(adopted);
        }
        DisposeHandle(mItemsH);
        mItemsH = adopted;
    }
    SetHandleSize(mItemsH, count * mItemSize); // drops a partial last item
    mCapacity = count * mItemSize;
    mItemCount = UInt32(count);
    mIsSorted = inIsSorted || mItemCount <= 1;
    // An iterator that stood on an old item ends up before the first new one.
    NotifyRemoved(oldCount, 1);
    NotifyInserted(mItemCount, 1);
    if (mKeepSorted && !mIsSorted)
        Sort();
}

void LArray::Lock() const
{
    if (mLockCount++ == 0)
        HLock(mItemsH);
}

void LArray::Unlock() const
{
    // An Unlock without a matching Lock is ignored, so the count cannot wrap below 0.
    if (mLockCount > 0 && --mLockCount == 0)
        HUnlock(mItemsH);
}

// The list is threaded through the iterators themselves, so attaching allocates nothing.
void LArray::AttachIterator(LArrayIterator* inIterator) const
{
    inIterator->mNextIterator = mIterators;
    mIterators = inIterator;
}

void LArray::DetachIterator(LArrayIterator* inIterator) const
{
    // Walking the links and not the iterators lets the head be removed like the others, so
    // iterators can go in whatever order they like.
    for (LArrayIterator** link = &mIterators; *link; link = &(*link)->mNextIterator) {
        if (*link == inIterator) {
            *link = inIterator->mNextIterator;
            return;
        }
    }
}

void LArray::NotifyInserted(UInt32 inCount, ArrayIndexT inAtIndex) const
{
    for (LArrayIterator* iterator = mIterators; iterator; iterator = iterator->mNextIterator)
        iterator->ItemsInserted(inCount, inAtIndex);
}

void LArray::NotifyRemoved(UInt32 inCount, ArrayIndexT inAtIndex) const
{
    if (inCount == 0)
        return;
    for (LArrayIterator* iterator = mIterators; iterator; iterator = iterator->mNextIterator)
        iterator->ItemsRemoved(inCount, inAtIndex);
}
