#include "model/SVColorPalette.h"
#include "model/SVHash.h"
#include "model/SVHashList.h"
#include "model/SVPatternList.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(SVHash, HashFunctions)
{
    const UInt8 signedTail[] = {0x00, 0x00, 0x00, 0x01, 0x80};
    EXPECT_EQ(SVHash::GetBlockHashValue(signedTail, 5), UInt32(-127));
    const UInt8 words[] = {0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x02, 0x01, 0x02};
    EXPECT_EQ(SVHash::GetBlockHashValue(words, 10), 0x100u + 2u + 1u + (2u << 8));
    const UInt8 text[] = {'a', 'b'};
    EXPECT_EQ(SVHash::GetTextHashValue(text, 2), UInt32('a' * 9 + 'b'));
    const UniChar units[] = {0x100, 0x2};
    EXPECT_EQ(SVHash::GetUniTextHashValue(units, 4), UInt32(0x100 * 9 + 2));
    EXPECT_EQ(SVHash::GetTextStyleHashValue(words, 20), SVHash::GetBlockHashValue(words, 10));
    EXPECT_EQ(SVHash::GetRGBHashValue(RGBColor{0x12FF, 0x3400, 0xFF00}), 0x1234FFu);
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
    EXPECT_EQ(data.GetCount(), 3u);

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
    EXPECT_EQ(list.HashAndAddString(abc, 0), 0);
    EXPECT_EQ(list.HashAndAddString(nullptr, 4), 0);
    EXPECT_EQ(blocks.GetCount(), 2u);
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
