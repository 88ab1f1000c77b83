#include "toolbox/memory/LargeBlock.h"

#include <gtest/gtest.h>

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
            std::memset(block.get(), 0xA5, rounded);
            EXPECT_EQ(block[rounded - 1], 0xA5);
        }
    }
}

TEST(LargeBlock, NothingOrTooMuchGivesNull)
{
    EXPECT_EQ(LargeBlock::Allocate(0, true), nullptr);
    EXPECT_EQ(LargeBlock::Allocate(SIZE_MAX, true), nullptr);
    EXPECT_EQ(LargeBlock::Allocate(SIZE_MAX - LargeBlock::kHugePage + 2, false), nullptr);
}
