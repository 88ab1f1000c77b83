#include "model/SVChunkedArray.h"

#include <gtest/gtest.h>

TEST(SVChunkedArray, KeepsItemsAcrossChunks)
{
    // A chunk holds a huge page's worth: 512 Ki four-byte items; three chunks are begun.
    SVChunkedArray<UInt32> array;
    const size_t perChunk = LargeBlock::kHugePage / sizeof(UInt32);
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
