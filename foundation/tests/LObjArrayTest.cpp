/*
 * Checks a block array and a shared white pattern through their public calls. The array cases add
 * blocks by copy or by adoption, then read them back by 1-based index, with 0 as the answer for a
 * refused add. The pattern case overwrites the shared object and asks for it again.
 */
#include "foundation/CPattern_AC.h"
#include "foundation/LObjArray.h"
#include "framework/core/LException.h"
#include "toolbox/memory/MacMemory.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(LObjArray, StoresCopiesOfBlocksOfAnySize)
{
    LObjArray array;
    const char first[] = "abc";
    const char second[] = "a longer block";
    EXPECT_EQ(array.AddItem(first, 3), 1);
    EXPECT_EQ(array.AddItem(second, sizeof second), 2);
    EXPECT_EQ(array.AddItem(first, 3), 3); // no de-duplication here
    EXPECT_EQ(array.GetCount(), 3u);

    // Starts at a wrong value so that a size left unwritten would show.
    UInt32 size = 99;
    Ptr block = array.GetObjectAndSize(2, size);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(size, sizeof second);
    EXPECT_EQ(std::memcmp(block, second, sizeof second), 0);
    EXPECT_NE(array.GetObjectPtr(1), array.GetObjectPtr(3));
    EXPECT_EQ(array.GetObjectSize(1), 3u);
}

TEST(LObjArray, EmptyInputAndBadIndexesGiveNothing)
{
    LObjArray array;
    const char data[] = "x";
    EXPECT_EQ(array.AddItem(data, 0), 0);
    EXPECT_EQ(array.AddItem(nullptr, 4), 0);
    EXPECT_EQ(array.GetCount(), 0u);
    array.AddItem(data, 1);
    // With one item stored, 0 and 2 lie just outside the valid range and -1 is negative; a failed
    // lookup must also reset the size to 0.
    for (ArrayIndexT bad : {0, 2, -1}) {
        SCOPED_TRACE(bad);
        UInt32 size = 7;
        EXPECT_EQ(array.GetObjectAndSize(bad, size), nullptr);
        EXPECT_EQ(size, 0u);
        EXPECT_EQ(array.GetObjectPtr(bad), nullptr);
        EXPECT_EQ(array.GetObjectSize(bad), 0u);
    }
}

TEST(LObjArray, OwnsAdoptedBlocksAndFreesRemovedOnes)
{
    // Leaks would show under the sanitizer build.
    LObjArray array;
    // The array takes over this very pointer, so the test must not dispose of it.
    Ptr adopted = NewPtr(16);
    ASSERT_NE(adopted, nullptr);
    EXPECT_EQ(array.AddObject(adopted), 1);
    EXPECT_EQ(array.GetObjectPtr(1), adopted);
    EXPECT_EQ(array.GetObjectSize(1), 16u);
    const char data[] = "abc";
    array.AddItem(data, 3);
    array.AddItem(data, 2);
    // The count comes first, then the index: one item goes at 2, the 3-byte block, and the 2-byte
    // block moves down from 3 to 2.
    array.RemoveItemsAt(1, 2);
    EXPECT_EQ(array.GetCount(), 2u);
    EXPECT_EQ(array.GetObjectSize(2), 2u);
}

TEST(CPattern_AC, WhiteIsRefilledOnEveryCall)
{
    CPattern_AC* white = CPattern_AC::White();
    const Pattern black{{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}};
    // Scribbles on the shared object; the next White() call must still give zeros.
    white->SetPattern(black);
    const Pattern& again = CPattern_AC::White()->GetPattern();
    for (UInt8 byte : again.pat)
        EXPECT_EQ(byte, 0);
    CPattern_AC copy(black);
    CPattern_AC assigned;
    assigned = copy;
    EXPECT_EQ(std::memcmp(assigned.GetPattern().pat, black.pat, 8), 0);
}

} // namespace
