/*
 * Tests the untyped array through its typed wrapper, together with its comparators and iterators.
 * Indexes are 1-based throughout. Most cases change an array step by step and then compare its
 * whole contents with a literal list, so the steps within a test depend on each other's order.
 * Sorted cases use key and tag pairs, where the tags show which of several equal keys ended up
 * where.
 */
#include "framework/core/LArray.h"
#include "framework/core/LArrayIterator.h"
#include "framework/core/LComparator.h"
#include "framework/core/LException.h"
#include "framework/core/TArray.h"
#include "toolbox/memory/MacMemory.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// Orders {key, tag} pairs by key only, so equal keys keep their tags apart.
struct Pair {
    SInt32 key;
    SInt32 tag;
};

// Compares whole items, or an item with a bare SInt32 key, so a search by key needs no made-up
// Pair.
class PairComparator : public LComparator {
public:
    SInt32 Compare(const void* a, const void* b, UInt32, UInt32) const override
    {
        return Order(static_cast<const Pair*>(a)->key, static_cast<const Pair*>(b)->key);
    }
    SInt32 CompareToKey(const void* item, UInt32, const void* key) const override
    {
        return Order(static_cast<const Pair*>(item)->key, *static_cast<const SInt32*>(key));
    }
    LComparator* Clone() override { return new PairComparator; }

private:
    // Compares instead of subtracting, since the difference of two distant SInt32 values can
    // overflow.
    static SInt32 Order(SInt32 a, SInt32 b) { return a < b ? -1 : (a > b ? 1 : 0); }
};

// Copies the items out through operator[], from 1 to the count, so that a test can compare them in
// one go.
std::vector<SInt32> Contents(const TArray<SInt32>& array)
{
    std::vector<SInt32> out;
    for (ArrayIndexT i = 1; i <= ArrayIndexT(array.GetCount()); ++i)
        out.push_back(array[i]);
    return out;
}

std::vector<SInt32> Tags(const TArray<Pair>& array)
{
    std::vector<SInt32> out;
    for (ArrayIndexT i = 1; i <= ArrayIndexT(array.GetCount()); ++i)
        out.push_back(array[i].tag);
    return out;
}

TEST(LArray, InsertsAndRemovesAtTheEdges)
{
    TArray<SInt32> array;
    EXPECT_EQ(array.AddItem(20), 1);
    EXPECT_EQ(array.InsertItemsAt(1, LArray::index_First, SInt32(10)), 1);
    // Inserting several copies returns the index of the first: with 10 and 20 present, the two 30s
    // take 3 and 4.
    EXPECT_EQ(array.InsertItemsAt(2, LArray::index_Last, SInt32(30)), 3);
    EXPECT_EQ(array.InsertItemsAt(1, 100, SInt32(40)), 5); // past the end appends
    EXPECT_EQ(array.InsertItemsAt(1, 0, SInt32(5)), 1);    // index_Bad goes first
    EXPECT_EQ(Contents(array), (std::vector<SInt32>{5, 10, 20, 30, 30, 40}));
    // The handle has exactly the size of the items, with no spare room: 6 items of 4 bytes make
    // 24.
    EXPECT_EQ(GetHandleSize(array.GetItemsHandle()), Size(6 * sizeof(SInt32)));

    array.RemoveItemsAt(1, LArray::index_First);
    // Five items are left by now, so only the last one, 40, can go.
    array.RemoveItemsAt(10, 5); // count clipped at the end
    EXPECT_EQ(Contents(array), (std::vector<SInt32>{10, 20, 30, 30}));
    // Index 0, an index just past the four items and a count of 0 each remove nothing.
    array.RemoveItemsAt(1, 0);
    array.RemoveItemsAt(1, 5);
    array.RemoveItemsAt(0, 1);
    EXPECT_EQ(array.GetCount(), 4u);
    EXPECT_EQ(GetHandleSize(array.GetItemsHandle()), Size(4 * sizeof(SInt32)));

    array.Remove(SInt32(30));
    EXPECT_EQ(Contents(array), (std::vector<SInt32>{10, 20, 30}));
    // Assigning does not extend the array: of the five places asked for from index 2, only 2 and 3
    // exist.
    EXPECT_EQ(array.AssignItemsAt(5, 2, SInt32(7)), 2);
    EXPECT_EQ(Contents(array), (std::vector<SInt32>{10, 7, 7}));
}

// The argument refers to an item inside the array's own block, so the insertion must still copy
// the right value after that block has been resized.
TEST(LArray, InsertsACopyOfItsOwnItemWhileGrowing)
{
    TArray<SInt32> array;
    array.AddItem(7);
    for (int i = 0; i < 200; ++i) // each growth moves the block away from the item's old place
        array.AddItem(array[ArrayIndexT(array.GetCount())]);
    EXPECT_EQ(array.GetCount(), 201u);
    EXPECT_EQ(array[201], 7);
}

TEST(LArray, RefusesOutOfRangeIndexes)
{
    TArray<SInt32> array;
    array.AddItem(1);
    array.AddItem(2);
    // InsertItemsAt accepts index_Last, but fetching and assigning refuse it like any index
    // outside 1 to 2.
    for (ArrayIndexT bad : {ArrayIndexT(0), ArrayIndexT(-1), ArrayIndexT(3), LArray::index_Last}) {
        SCOPED_TRACE(bad);
        SInt32 out = 99;
        EXPECT_FALSE(array.FetchItemAt(bad, out));
        EXPECT_EQ(out, 99); // untouched
        EXPECT_EQ(array.GetItemPtr(bad), nullptr);
        EXPECT_EQ(array.AssignItemsAt(1, bad, SInt32(5)), LArray::index_Bad);
    }
    EXPECT_EQ(Contents(array), (std::vector<SInt32>{1, 2}));
    EXPECT_EQ(array.FetchIndexOf(SInt32(3)), LArray::index_Bad);
    EXPECT_EQ(array.GetItemSize(1), sizeof(SInt32));
}

TEST(LArray, KeptSortedWithDuplicateKeys)
{
    TArray<Pair> array(new PairComparator, true);
    // By key this becomes 1, 3, 3, 5, 5, 5, which gives the tags 4, 2, 6, 1, 3, 5.
    const Pair input[] = {{5, 1}, {3, 2}, {5, 3}, {1, 4}, {5, 5}, {3, 6}};
    for (const Pair& p : input)
        array.AddItem(p);
    // Equal keys keep their arrival order.
    EXPECT_EQ(Tags(array), (std::vector<SInt32>{4, 2, 6, 1, 3, 5}));
    EXPECT_TRUE(array.IsSorted());

    const SInt32 five = 5, three = 3, two = 2, nine = 9, zero = 0;
    EXPECT_EQ(array.FetchIndexOfKey(&five), 4); // the first of the equals
    EXPECT_EQ(array.FetchIndexOfKey(&three), 2);
    EXPECT_EQ(array.FetchIndexOfKey(&two), LArray::index_Bad);
    EXPECT_EQ(array.FetchInsertIndexOfKey(&five), 7); // after all equals
    // The key 2 is absent and belongs after the 1 at index 1, hence 2.
    EXPECT_EQ(array.FetchInsertIndexOfKey(&two), 2);
    EXPECT_EQ(array.FetchInsertIndexOfKey(&nine), 7);
    EXPECT_EQ(array.FetchInsertIndexOfKey(&zero), 1);
    const Pair probe{3, 0};
    EXPECT_EQ(array.FetchInsertIndexOf(&probe), 4);
    EXPECT_EQ(array.FetchIndexOf(probe), 2);

    // Insert ignores the index asked for; Assign moves the item into place.
    EXPECT_EQ(array.InsertItemsAt(1, LArray::index_First, Pair{4, 7}), 4);
    // The keys are now 1, 3, 3, 4, 5, 5, 5. Overwriting the 1 with 6 makes that item the largest,
    // so it moves to index 7 and the others shift down.
    EXPECT_EQ(array.AssignItemsAt(1, 1, Pair{6, 8}), 7);
    EXPECT_EQ(Tags(array), (std::vector<SInt32>{2, 6, 7, 1, 3, 5, 8}));
}

TEST(LArray, SortsStablyAndSearchesUnsortedArraysLinearly)
{
    // A comparator alone does not sort: items stay in arrival order until keeping sorted is
    // switched on.
    TArray<Pair> array(new PairComparator);
    const Pair input[] = {{2, 1}, {1, 2}, {2, 3}, {0, 4}};
    for (const Pair& p : input)
        array.AddItem(p);
    EXPECT_FALSE(array.IsSorted());
    const SInt32 two = 2;
    EXPECT_EQ(array.FetchIndexOfKey(&two), 1);
    EXPECT_EQ(array.FetchInsertIndexOfKey(&two), 5); // unsorted: the end
    // Switching it on sorts the existing items at once: keys 2, 1, 2, 0 become 0, 1, 2, 2, so the
    // first 2 is at index 3.
    array.SetKeepSorted(true);
    EXPECT_EQ(Tags(array), (std::vector<SInt32>{4, 2, 1, 3}));
    EXPECT_EQ(array.FetchIndexOfKey(&two), 3);
}

TEST(LArray, LongComparatorOrdersSignedValues)
{
    // The array is given a clone, not the shared comparator itself.
    TArray<SInt32> array(LLongComparator::GetComparator()->Clone(), true);
    // Compared as unsigned numbers, -7 would come after 100.
    for (SInt32 v : {3, -7, 100, 0, -7})
        array.AddItem(v);
    EXPECT_EQ(Contents(array), (std::vector<SInt32>{-7, -7, 0, 3, 100}));
    const SInt32 key = 3;
    EXPECT_EQ(array.FetchIndexOfKey(&key), 4);
}

TEST(LArray, SharedComparatorsAreRemadeAfterDeletion)
{
    LComparator* shared = LComparator::GetComparator();
    EXPECT_EQ(LComparator::GetComparator(), shared);
    const UInt8 a[] = {1, 2}, b[] = {1, 3};
    EXPECT_LT(shared->Compare(a, b, 2, 2), 0);
    EXPECT_LT(shared->Compare(a, a, 1, 2), 0); // shorter first
    EXPECT_TRUE(shared->IsEqualTo(a, a, 2, 2));
    delete shared;
    // Checks only for non-null, because a new comparator may get the address of the deleted one.
    EXPECT_NE(LComparator::GetComparator(), nullptr);
}

TEST(LArray, AdoptsAHandleAsItsStorage)
{
    // 14 bytes hold three whole items of 4, and the handle is trimmed to 12.
    Handle h = NewHandle(3 * sizeof(SInt32) + 2); // a partial last item is dropped
    ASSERT_NE(h, nullptr);
    const SInt32 values[] = {9, 4, 6};
    std::memcpy(*h, values, sizeof values);
    TArray<SInt32> array(h, LLongComparator::GetComparator()->Clone());
    EXPECT_EQ(array.GetItemsHandle(), h); // no copy
    EXPECT_EQ(Contents(array), (std::vector<SInt32>{9, 4, 6}));
    EXPECT_EQ(GetHandleSize(h), Size(sizeof values));
    array.AddItem(1);
    // This array is not kept sorted, so the added 1 sits at the end until Sort runs.
    array.Sort();
    EXPECT_EQ(Contents(array), (std::vector<SInt32>{1, 4, 6, 9}));

    Handle other = NewHandle(sizeof(SInt32));
    ASSERT_NE(other, nullptr);
    *reinterpret_cast<SInt32*>(*other) = 42;
    // From here on h is no longer valid.
    array.AdoptStorage(other); // the old block is disposed
    EXPECT_EQ(Contents(array), (std::vector<SInt32>{42}));
    // Adopting null leaves an empty array.
    array.AdoptStorage(nullptr);
    EXPECT_EQ(array.GetCount(), 0u);

}

// Locks are counted: after two calls to Lock, the first Unlock must leave the handle locked.
TEST(LArray, LockKeepsItemsInPlaceUntilTheLastUnlock)
{
    TArray<SInt32> array;
    array.AddItem(1);
    array.Lock();
    array.Lock();
    EXPECT_TRUE(HGetState(array.GetItemsHandle()) & kHandleLockedMask);
    array.Unlock();
    EXPECT_TRUE(array.IsLocked());
    array.Unlock();
    EXPECT_FALSE(array.IsLocked());
    EXPECT_FALSE(HGetState(array.GetItemsHandle()) & kHandleLockedMask);
    array.Unlock(); // unbalanced: harmless
    EXPECT_FALSE(array.IsLocked());
}

TEST(LArray, GrowthPastMemoryLimitsThrowsTheMemoryError)
{
    // Each item is 1 GiB, so four need 2^32 bytes, a size that wraps to 0 in 32 bits.
    LArray huge(0x40000000);
    try {
        huge.InsertItemsAt(4, LArray::index_Last, nullptr);
        FAIL() << "a 4 GiB array was made";
    } catch (const LException& e) {
        EXPECT_EQ(e.GetErrorCode(), memFullErr);
    }
    // A failed insertion must leave the count as it was.
    EXPECT_EQ(huge.GetCount(), 0u);
}

TEST(LArrayIterator, WalksForwardAndBackward)
{
    TArray<SInt32> array;
    for (SInt32 v : {1, 2, 3})
        array.AddItem(v);
    std::vector<SInt32> seen;
    SInt32 item;
    TArrayIterator<SInt32> forward(array);
    // from_Start stands before the first item, so nothing is current until Next succeeds.
    EXPECT_FALSE(forward.Current(item));
    while (forward.Next(item))
        seen.push_back(item);
    EXPECT_EQ(seen, (std::vector<SInt32>{1, 2, 3}));
    // The Next that failed at the end did not move the position past 3.
    EXPECT_EQ(forward.GetCurrentIndex(), 3);

    seen.clear();
    TArrayIterator<SInt32> backward(array, LArrayIterator::from_End);
    while (backward.Previous(item))
        seen.push_back(item);
    EXPECT_EQ(seen, (std::vector<SInt32>{3, 2, 1}));

    TArray<SInt32> empty;
    TArrayIterator<SInt32> none(empty);
    EXPECT_FALSE(none.Next(item));
    EXPECT_FALSE(none.Previous(item));
}

// The iterator has to follow changes to its array, or the walk would skip or repeat items.
TEST(LArrayIterator, SurvivesRemovalAndInsertionDuringTheWalk)
{
    TArray<SInt32> array;
    for (SInt32 v : {1, 2, 3, 4, 5, 6})
        array.AddItem(v);
    std::vector<SInt32> seen;
    SInt32 item;
    {
        TArrayIterator<SInt32> it(array);
        while (it.Next(item)) {
            seen.push_back(item);
            // Removing 2 at index 2 moves 3 into its place, and Next must still deliver that 3.
            if (item % 2 == 0)
                array.RemoveItemsAt(1, it.GetCurrentIndex()); // remove the current item
            // With 1 gone, the current 3 moves from index 2 to 1, so the next item is 4 at index
            // 2.
            if (item == 3)
                array.RemoveItemsAt(1, 1); // remove an item already seen
            if (item == 5)
                array.InsertItemsAt(1, it.GetCurrentIndex() + 1, SInt32(51)); // still ahead
        }
    }
    EXPECT_EQ(seen, (std::vector<SInt32>{1, 2, 3, 4, 5, 51, 6}));
    EXPECT_EQ(Contents(array), (std::vector<SInt32>{3, 5, 51}));

    seen.clear();
    TArrayIterator<SInt32> back(array, LArrayIterator::from_End);
    while (back.Previous(item)) {
        seen.push_back(item);
        array.RemoveItemsAt(1, back.GetCurrentIndex());
        // After the removal no item is current, yet Previous still goes on to the one before the
        // gap.
        EXPECT_FALSE(back.Current(item)); // the current item is gone
    }
    EXPECT_EQ(seen, (std::vector<SInt32>{51, 5, 3}));
    EXPECT_EQ(array.GetCount(), 0u);
}

TEST(LArrayIterator, ResetToAPosition)
{
    TArray<SInt32> array;
    for (SInt32 v : {10, 20, 30})
        array.AddItem(v);
    TArrayIterator<SInt32> it(array);
    it.ResetTo(2);
    SInt32 item;
    ASSERT_TRUE(it.Current(item));
    EXPECT_EQ(item, 20);
    ASSERT_TRUE(it.Next(item));
    EXPECT_EQ(item, 30);
    // Next has moved on to 30, so without this reset Previous would give 20.
    it.ResetTo(2);
    ASSERT_TRUE(it.Previous(item));
    EXPECT_EQ(item, 10);
}

} // namespace
