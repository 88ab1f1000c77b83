// The shared strings table: strings and their runs found by index across the
// blocks that hold them.
#include "plugins/xlsx/cells/CStringsArray.h"

#include <gtest/gtest.h>

namespace {

// The text follows from the index alone, so the reading loop can rebuild what it expects instead
// of keeping 200000 strings. Index 42 gives one letter, 'a' + 42 % 26, which is 'q'; indexes 0, 41
// and 82 give empty texts.
std::vector<UniChar> TextOf(size_t index)
{
    // Lengths 0 to 40: the texts fill more than one block, the entries too.
    std::vector<UniChar> text(index % 41);
    for (size_t i = 0; i < text.size(); ++i)
        text[i] = UniChar('a' + (index + i) % 26);
    return text;
}

} // namespace

TEST(SharedStrings, FindsEveryStringAndItsRunsAcrossBlocks)
{
    constexpr size_t kCount = 200000;
    CStringsArray table;
    CRichString string;
    for (size_t i = 0; i < kCount; ++i) {
        string.text = TextOf(i);
        string.runs.clear();
        // Indexes 1, 1001, 2001 and so on get two runs, the rest none. Index 2001 has 33
        // characters, so its second run holds 16 and the properties 2001 % 7 = 6.
        if (i % 1000 == 1)
            string.runs = {RichRun {0, -1}, RichRun {UInt32(string.text.size() / 2), SInt32(i % 7)}};
        table.AddString(string);
    }
    ASSERT_EQ(table.GetCount(), kCount);
    EXPECT_FALSE(table.WasCut());
    for (size_t i = 0; i < kCount; ++i) {
        const UniChar* text = nullptr;
        UInt32 length = 0;
        const RichRun* runs = nullptr;
        UInt32 runCount = 0;
        ASSERT_TRUE(table.GetString(SInt64(i), text, length, runs, runCount));
        const std::vector<UniChar> expected = TextOf(i);
        ASSERT_EQ(length, expected.size()) << i;
        // An empty string, such as index 41, still has to yield a pointer that is not null.
        ASSERT_NE(text, nullptr);
        ASSERT_TRUE(std::equal(expected.begin(), expected.end(), text)) << i;
        ASSERT_EQ(runCount, i % 1000 == 1 ? 2u : 0u) << i;
        if (runCount == 2)
            EXPECT_EQ(runs[1].properties, SInt32(i % 7));
    }
    const UniChar* text = nullptr;
    UInt32 length = 0;
    const RichRun* runs = nullptr;
    UInt32 runCount = 0;
    // The count itself is the first index past the end.
    for (const SInt64 index : {SInt64(-1), SInt64(kCount), SInt64(INT64_MAX)})
        EXPECT_FALSE(table.GetString(index, text, length, runs, runCount)) << index;
}
