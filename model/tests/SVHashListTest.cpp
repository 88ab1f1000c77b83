#include "model/SVColorPalette.h"
#include "model/SVHash.h"
#include "model/SVHashList.h"
#include "model/SVPatternList.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Texts of 16 two-byte blocks, each "Aj" or "Ba": under h = h * 9 + byte both blocks add the same
// (9 * 'A' + 'j' == 9 * 'B' + 'a'), so all 65,536 such texts share one value of that hash.
std::vector<std::string> CollidingTexts(size_t inCount)
{
    std::vector<std::string> texts;
    for (size_t n = 0; n < inCount; ++n) {
        std::string text;
        for (int block = 0; block < 16; ++block)
            text += (n >> block & 1) ? "Ba" : "Aj";
        texts.push_back(text);
    }
    return texts;
}

TEST(SVHash, TextsMadeToCollideStayApart)
{
    const std::vector<std::string> texts = CollidingTexts(20000);
    auto weakHash = [](const std::string& text) {
        UInt32 hash = 0;
        for (unsigned char c : text)
            hash = hash * 9 + c;
        return hash;
    };
    ASSERT_EQ(weakHash(texts[0]), weakHash(texts[19999]));

    // Adding them all compares items only when their keyed hashes agree: about once per text,
    // where one shared hash would compare each new text with every earlier one.
    SVHashIndex index;
    size_t comparisons = 0;
    auto hashOf = [&](ArrayIndexT i) {
        return SVHash::GetKeyedHashValue(texts[size_t(i - 1)].data(), UInt32(texts[size_t(i - 1)].size()));
    };
    for (size_t n = 0; n < texts.size(); ++n) {
        const UInt32 hash = SVHash::GetKeyedHashValue(texts[n].data(), UInt32(texts[n].size()));
        const SVHashIndex::Probe probe = index.Find(
            hash,
            [&](ArrayIndexT i) {
                ++comparisons;
                return texts[size_t(i - 1)] == texts[n];
            },
            hashOf);
        ASSERT_EQ(probe.found, 0);
        index.Add(probe, hash, ArrayIndexT(n + 1));
    }
    EXPECT_LT(comparisons, texts.size());
    // Each is found again.
    for (size_t n = 0; n < texts.size(); n += 997) {
        const UInt32 hash = SVHash::GetKeyedHashValue(texts[n].data(), UInt32(texts[n].size()));
        EXPECT_EQ(index.Find(hash, [&](ArrayIndexT i) { return texts[size_t(i - 1)] == texts[n]; }, hashOf).found,
            ArrayIndexT(n + 1));
    }
}

TEST(SVHashIndex, GrowingKeepsEveryItemWhateverItsNumbers)
{
    // Growth places items again by number when they are numbered without gaps, else slot by
    // slot: both must keep every item findable.
    const std::vector<std::string> texts = CollidingTexts(3000);
    struct Numbering {
        const char* what;
        ArrayIndexT first;
        ArrayIndexT step;
    };
    for (const Numbering& numbering : {Numbering{"1, 2, 3...", 1, 1}, Numbering{"from 500", 500, 1},
             Numbering{"with gaps", 2, 3}}) {
        SCOPED_TRACE(numbering.what);
        auto textOf = [&](ArrayIndexT i) -> const std::string& {
            return texts[size_t((i - numbering.first) / numbering.step)];
        };
        auto hashOf = [&](ArrayIndexT i) {
            return SVHash::GetKeyedHashValue(textOf(i).data(), UInt32(textOf(i).size()));
        };
        SVHashIndex index;
        for (size_t n = 0; n < texts.size(); ++n) {
            const ArrayIndexT number = numbering.first + ArrayIndexT(n) * numbering.step;
            const UInt32 hash = SVHash::GetKeyedHashValue(texts[n].data(), UInt32(texts[n].size()));
            const SVHashIndex::Probe probe = index.Find(hash, [&](ArrayIndexT i) { return textOf(i) == texts[n]; }, hashOf);
            ASSERT_EQ(probe.found, 0);
            index.Add(probe, hash, number);
        }
        for (size_t n = 0; n < texts.size(); ++n) {
            const UInt32 hash = SVHash::GetKeyedHashValue(texts[n].data(), UInt32(texts[n].size()));
            ASSERT_EQ(index.Find(hash, [&](ArrayIndexT i) { return textOf(i) == texts[n]; }, hashOf).found,
                numbering.first + ArrayIndexT(n) * numbering.step) << n;
        }
    }
}

TEST(SVHashList, FindsEqualItemsAndKeepsHashCollisionsApart)
{
    TArray<UInt32> data;
    // Every item has the same hash: only the byte comparison tells them apart.
    SVHashList<UInt32> list(&data, [](const void*, UInt32) { return 7u; });
    EXPECT_EQ(list.HashAndAddItem(10), 1);
    EXPECT_EQ(list.HashAndAddItem(20), 2);
    EXPECT_EQ(list.HashAndAddItem(10), 1);
    EXPECT_EQ(list.HashAndAddItem(30), 3);
    EXPECT_EQ(list.HashAndAddItem(20), 2);
    // The same item twice in a row, then one that differs only in its bytes.
    EXPECT_EQ(list.HashAndAddItem(20), 2);
    EXPECT_EQ(list.HashAndAddItem(21), 4);
    EXPECT_EQ(list.HashAndAddItem(20), 2);
    EXPECT_EQ(data.GetCount(), 4u);

    // Many items: the index grows and still finds every one.
    TArray<UInt32> many;
    SVHashList<UInt32> big(&many);
    for (UInt32 i = 0; i < 5000; ++i)
        ASSERT_EQ(big.HashAndAddItem(i * 7), ArrayIndexT(i + 1));
    for (UInt32 i = 0; i < 5000; i += 97)
        EXPECT_EQ(big.HashAndAddItem(i * 7), ArrayIndexT(i + 1));
}

TEST(SVStringHashList, MatchesNeedEqualSizeAndBytes)
{
    LObjArray blocks;
    SVStringHashList list(&blocks);
    const char abc[] = "abcd";
    EXPECT_EQ(list.HashAndAddString(abc, 4), 1);
    EXPECT_EQ(list.HashAndAddString(abc, 3), 2);
    EXPECT_EQ(list.HashAndAddString(abc, 4), 1);
    EXPECT_EQ(list.HashAndAddString(abc, 4), 1);
    EXPECT_EQ(list.HashAndAddString("abce", 4), 3);
    EXPECT_EQ(list.HashAndAddString(abc, 0), 0);
    EXPECT_EQ(list.HashAndAddString(nullptr, 4), 0);
    EXPECT_EQ(list.HashAndAddString(abc, 3), 2);
    EXPECT_EQ(blocks.GetCount(), 3u);
}

TEST(SVColorPalette, StoresEachColourOnce)
{
    SVColorPalette palette;
    EXPECT_EQ(palette.AddColor({0x1234, 0, 0}), 1);
    EXPECT_EQ(palette.AddColor({0x12FF, 0, 0}), 2); // same hash, different colour
    EXPECT_EQ(palette.AddColor({0x1234, 0, 0}), 1);
    RGBColor color{1, 2, 3};
    EXPECT_FALSE(palette.GetColorByIndex(0, color));
    EXPECT_FALSE(palette.GetColorByIndex(3, color));
    EXPECT_EQ(color.red, 1);
    EXPECT_TRUE(palette.GetColorByIndex(2, color));
    EXPECT_EQ(color.red, 0x12FF);
}

TEST(SVColorPalette, ColoursPastAFieldsReachTakeTheNearest)
{
    SVColorPalette palette;
    for (UInt16 i = 0; i < 255; ++i)
        palette.AddColor({UInt16(i * 256), 0, 0});
    const RGBColor beyond{0x2010, 0, 0};
    EXPECT_EQ(palette.AddColorWithin(beyond, 255), 33); // red 0x2000
    EXPECT_EQ(palette.GetCount(), 256u);                 // still in the palette for wider fields
    EXPECT_EQ(palette.AddColorWithin(beyond, 0xFFFF), 256);
    EXPECT_EQ(palette.AddColorWithin(beyond, 255), 33); // remembered answer
    EXPECT_EQ(palette.AddColorWithin(RGBColor{0xFFFF, 0, 0x10}, 255), 255);
    EXPECT_EQ(palette.AddColorWithin(RGBColor{0xFFFF, 0, 0x10}, 300), 257);
    EXPECT_EQ(palette.AddColorWithin(RGBColor{0x0100, 0, 0}, 255), 2);
    SVColorPalette empty;
    EXPECT_EQ(empty.AddColorWithin(beyond, 0), 0);
}

TEST(SVPatternList, DefaultsToWhiteAndStoresEachPatternOnce)
{
    SVPatternList patterns;
    Pattern p{{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}};
    patterns.GetPattern(0, p);
    for (UInt8 b : p.pat)
        EXPECT_EQ(b, 0);
    const Pattern gray{{0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55}};
    EXPECT_EQ(patterns.AddPattern(gray), 1);
    EXPECT_EQ(patterns.AddPattern(gray), 1);
    patterns.GetPattern(1, p);
    EXPECT_EQ(std::memcmp(p.pat, gray.pat, 8), 0);
    p = gray;
    patterns.GetPattern(2, p);
    EXPECT_EQ(p.pat[0], 0);

    for (UInt8 i = 0; i < 254; ++i)
        patterns.AddPattern(Pattern{{i, 1, 2, 3, 4, 5, 6, 7}});
    const Pattern nearGray{{0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x54}};
    EXPECT_EQ(patterns.AddPatternWithin(nearGray, 255), 1);
}

} // namespace
