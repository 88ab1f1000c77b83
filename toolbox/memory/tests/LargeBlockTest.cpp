/*
 * Exercises the raw block allocator and the vector allocator built on it. Alignment to kHugePage
 * serves as the visible sign that a buffer came from Allocate. The vector tests cross the size
 * threshold while growing and check that the items survive the move.
 */
#include "toolbox/memory/LargeBlock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

TEST(LargeBlock, IsAlignedToAHugePageAndWritableToItsRoundedEnd)
{
    for (const bool huge : {false, true}) {
        for (const size_t bytes : {size_t(1), LargeBlock::kHugePage, LargeBlock::kHugePage + 1}) {
            SCOPED_TRACE(bytes);
            std::unique_ptr<unsigned char[], LargeBlock::Free> block(
                static_cast<unsigned char*>(LargeBlock::Allocate(bytes, huge)));
            ASSERT_NE(block, nullptr);
            EXPECT_EQ(reinterpret_cast<uintptr_t>(block.get()) % LargeBlock::kHugePage, 0u);
            const size_t rounded = (bytes + LargeBlock::kHugePage - 1) / LargeBlock::kHugePage * LargeBlock::kHugePage;
            // Writing the whole rounded length, 4 MiB for kHugePage + 1, shows that the padding
            // belongs to the block.
            std::memset(block.get(), 0xA5, rounded);
            EXPECT_EQ(block[rounded - 1], 0xA5);
        }
    }
}

TEST(LargeBlock, NothingOrTooMuchGivesNull)
{
    EXPECT_EQ(LargeBlock::Allocate(0, true), nullptr);
    EXPECT_EQ(LargeBlock::Allocate(SIZE_MAX, true), nullptr);
    // Here inBytes + kHugePage - 1 would be SIZE_MAX + 1 and wrap to 0, so the size must be
    // refused before rounding.
    EXPECT_EQ(LargeBlock::Allocate(SIZE_MAX - LargeBlock::kHugePage + 2, false), nullptr);
}

TEST(LargeBlock, FillBytesKeepWhatIsWrittenBelowAndAboveAHugePage)
{
    // Small buffers come from the heap, large ones from huge-page blocks; both must keep their
    // bytes across growth, which moves them from one kind to the other.
    LargeBlock::FillBytes bytes;
    for (const size_t size : {size_t(1), size_t(4096), LargeBlock::kHugePage - 1, LargeBlock::kHugePage,
                              3 * LargeBlock::kHugePage + 5, size_t(10)}) {
        SCOPED_TRACE(size);
        const size_t kept = std::min(bytes.size(), size);
        bytes.resize(size);
        // Only the new bytes are written, so the check below also covers those carried over from
        // the previous size.
        for (size_t i = kept; i < size; ++i)
            bytes[i] = std::uint8_t(i * 7);
        for (size_t i = 0; i < size; i += 997)
            ASSERT_EQ(bytes[i], std::uint8_t(i * 7));
        // The stride of 997 can step over the last byte, so it is checked on its own.
        ASSERT_EQ(bytes.back(), std::uint8_t((size - 1) * 7));
        if (bytes.size() >= LargeBlock::kHugePage)
            EXPECT_EQ(reinterpret_cast<uintptr_t>(bytes.data()) % LargeBlock::kHugePage, 0u);
    }
    const LargeBlock::FillBytes copy(bytes);
    EXPECT_EQ(copy, bytes);
}

TEST(LargeBlock, AListMayTakeHugePagesBelowAHugePage)
{
    // From 512 KiB on, items of 12 bytes: 43,690 stay on the heap, 43,691 take a huge-page block.
    struct Item {
        std::uint32_t a, b, c;
    };
    using Allocator = LargeBlock::FillAllocator<Item, 512 * 1024>;
    // 512 KiB is 524,288 bytes: 43,690 items take 524,280 and 43,691 take 524,292.
    EXPECT_FALSE(Allocator::IsLarge(43690));
    EXPECT_TRUE(Allocator::IsLarge(43691));
    std::vector<Item, Allocator> items;
    // 600,000 bytes, above this list's threshold though well below a huge page.
    items.reserve(50000);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(items.data()) % LargeBlock::kHugePage, 0u);
    for (std::uint32_t i = 0; i < 50000; ++i)
        items.push_back({i, i + 1, i + 2});
    items.push_back({7, 8, 9}); // grows past what was reserved
    EXPECT_EQ(items[49999].c, 50001u);
    EXPECT_EQ(items.back().a, 7u);
}
