/*
 * Checks that a chunked array gives back what was appended, across chunk boundaries and around the
 * size at which its first chunk moves to huge pages. Items are generated from their position, so
 * the expected value can be computed again instead of being stored. One template does the
 * appending, reading, swapping and refilling, and a second one runs it at the critical counts for
 * several item sizes.
 */
#include "model/SVChunkedArray.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(SVChunkedArray, KeepsItemsAcrossChunks)
{
    // A chunk holds a huge page's worth: 512 Ki four-byte items; three chunks are begun.
    SVChunkedArray<UInt32> array;
    const size_t perChunk = LargeBlock::kHugePage / sizeof(UInt32);
    // Two full chunks plus three items, so the third chunk is begun but barely used, and capacity
    // still counts it whole.
    const size_t count = 2 * perChunk + 3;
    for (size_t i = 0; i < count; ++i)
        array.push_back(UInt32(i * 7));
    ASSERT_EQ(array.size(), count);
    EXPECT_EQ(array.CapacityBytes(), 3 * LargeBlock::kHugePage);
    for (const size_t i : {size_t(0), perChunk - 1, perChunk, 2 * perChunk - 1, 2 * perChunk, count - 1})
        EXPECT_EQ(array[i], UInt32(i * 7)) << i;
    EXPECT_EQ(array.back(), UInt32((count - 1) * 7));
    array[perChunk] = 1;
    EXPECT_EQ(array[perChunk], 1u);
    array.clear();
    EXPECT_TRUE(array.empty());
}

namespace {

template <size_t kBytes>
struct Item {
    UInt8 bytes[kBytes];
};

// A value that tells every position and every item size apart.
template <class T>
T ItemAt(size_t inPosition)
{
    T item;
    // The shifted term separates positions 256 apart, where position * 131 repeats modulo 256:
    // byte 0 is 0 at position 0 and 1 at position 256.
    for (size_t b = 0; b < sizeof(T); ++b)
        reinterpret_cast<UInt8*>(&item)[b] = UInt8((inPosition * 131 + b * 17 + (inPosition >> 8)) & 0xFF);
    return item;
}

template <class T>
bool SameItem(const T& a, const T& b)
{
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// Appends inCount items, one at a time or (inBulk) after one Reserve, then reads them all back.
template <class T>
void ExpectReadBack(size_t inCount, bool inBulk)
{
    SCOPED_TRACE(testing::Message() << sizeof(T) << "-byte items, " << inCount << (inBulk ? " reserved at once" : ""));
    SVChunkedArray<T> array;
    // AppendReserved relies on this room, so the reservation covers the full count before the
    // first append.
    if (inBulk)
        array.Reserve(inCount);
    for (size_t i = 0; i < inCount; ++i) {
        if (inBulk)
            array.AppendReserved(ItemAt<T>(i));
        else
            array.push_back(ItemAt<T>(i));
    }
    ASSERT_EQ(array.size(), inCount);
    size_t wrong = 0;
    for (size_t i = 0; i < inCount; ++i)
        wrong += SameItem(array[i], ItemAt<T>(i)) ? 0 : 1;
    EXPECT_EQ(wrong, 0u);
    // Swapped and cleared arrays start over in ordinary pages and move again.
    SVChunkedArray<T> other;
    other.swap(array);
    EXPECT_TRUE(array.empty());
    ASSERT_EQ(other.size(), inCount);
    if (inCount > 0)
        EXPECT_TRUE(SameItem(other.back(), ItemAt<T>(inCount - 1)));
    other.clear();
    // Values are shifted by one position, so items left over from the first filling would show up
    // as wrong.
    for (size_t i = 0; i < inCount; ++i)
        other.push_back(ItemAt<T>(i + 1));
    wrong = 0;
    for (size_t i = 0; i < inCount; ++i)
        wrong += SameItem(other[i], ItemAt<T>(i + 1)) ? 0 : 1;
    EXPECT_EQ(wrong, 0u);
}

template <class T>
void ExpectReadBackAroundTheMove()
{
    // kMoveFrom is in bytes; dividing gives the item count at which the threshold is reached for
    // this item size.
    constexpr size_t moveAt = SVChunkedArray<T>::kMoveFrom / sizeof(T);
    constexpr size_t perChunk = LargeBlock::kHugePage / sizeof(T);
    for (const size_t count : {moveAt - 1, moveAt, moveAt + 1, perChunk - 1, perChunk + 1})
        for (const bool bulk : {false, true})
            ExpectReadBack<T>(count, bulk);
}

} // namespace

TEST(SVChunkedArray, KeepsItemsWhenTheFirstChunkMovesToHugePages)
{
    ExpectReadBackAroundTheMove<UInt8>();
    ExpectReadBackAroundTheMove<UInt32>();
    ExpectReadBackAroundTheMove<Item<8>>();
    ExpectReadBackAroundTheMove<Item<64>>();
}
