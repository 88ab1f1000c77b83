/*
 * Holds the ExUtils conversions to fixed expected values: packed RK numbers, code pages, UTF-16
 * digits, widened 8-bit text and digit widths. The tests share no state of their own. Several
 * functions answer through a reference or pointer, so the variable starts at a value the call must
 * replace, and a missing write shows.
 */
#include "plugins/common/ExUtils.h"

#include "toolbox/memory/MacMemory.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(ExUtils, DecodesRkNumbers)
{
    // Bit 1 marks an integer in the upper 30 bits, bit 0 a division by 100. 0xF0E is 3854; shifted
    // right by two it gives 963, and 0xF0F, with both bits set, gives 9.63. Only an undivided
    // integer returns true and replaces rk with the plain number; otherwise rk must stay as it
    // was.
    struct Case { UInt32 rk; double value; bool integer; SInt32 rkAfter; } const cases[] = {
        {0x00000F0E, 963.0, true, 963},
        {0x00000F0F, 9.63, false, 0x00000F0F},
        {0x3FF00000, 1.0, false, 0x3FF00000},
        {0x3FF00001, 0.01, false, 0x3FF00001},
        {0xFFFFFFFE, -1.0, true, -1},
        {0xC0000002, -268435456.0, true, -268435456},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rk);
        SInt32 rk = SInt32(c.rk);
        double value = 0;
        EXPECT_EQ(ExUtils::NumFromRk(rk, value), c.integer);
        EXPECT_DOUBLE_EQ(value, c.value);
        EXPECT_EQ(rk, c.rkAfter);
    }
}

TEST(ExUtils, MapsCodePages)
{
    // 10000 plus a script code mostly gives that code (10029 gives 29), while 10050 and 10256 fall
    // back to 0.
    struct Case { UInt16 codePage; UInt32 encoding; } const cases[] = {
        {1200, 256}, {1252, 0x0500}, {1250, 0x0501}, {1258, 0x0508}, {10000, 0}, {10029, 29}, {10050, 0},
        {10079, 37}, {10081, 35}, {10126, 126}, {10255, 255}, {10256, 0}, {20127, 0x0500}, {437, 0x0400},
        {858, 0x0410}, {932, 0x0420}, {65001, 0x08000100}, {65000, 0x04000100}, {32768, 0}, {0, 0x0500},
    };
    for (const Case& c : cases) {
        UInt32 encoding = 0xDEAD;
        ExUtils::CodePageToEncoding(c.codePage, encoding);
        EXPECT_EQ(encoding, c.encoding) << c.codePage;
    }
}

TEST(ExUtils, ParsesUTF16Digits)
{
    const UniChar minus42[] = {'-', '4', '2', 0};
    const UniChar twelveA[] = {'1', '2', 'a', 0};
    const UniChar empty[] = {0};
    const UniChar hex[] = {'F', 'F', 0};
    EXPECT_EQ(ExUtils::xchar2int(minus42), -42);
    EXPECT_EQ(ExUtils::xchar2int(twelveA), 12);
    EXPECT_EQ(ExUtils::xchar2int(empty), 0);
    EXPECT_EQ(ExUtils::Bxstrlen(minus42), 3);
    EXPECT_EQ(ExUtils::Bxstrlen(nullptr), 0);
    SInt16 sign = 0;
    EXPECT_EQ(ExUtils::Bnumxstr(hex, 16, '0', sign), 255u);
    EXPECT_EQ(sign, 1);
}

TEST(ExUtils, WidensEightBitText)
{
    Handle h = NewHandle(3);
    // The literal is split because \xE9c would be read as one hex escape.
    std::memcpy(*h, "a\xE9" "c", 3);
    ExUtils::U8ToU16(h, 0);
    ASSERT_EQ(GetHandleSize(h), 6);
    const UniChar* wide = reinterpret_cast<const UniChar*>(*h);
    EXPECT_EQ(wide[0], 0x0061);
    EXPECT_EQ(wide[1], 0x00E9);
    EXPECT_EQ(wide[2], 0x0063);
    DisposeHandle(h);
    ExUtils::U8ToU16(nullptr, 5);

    char* text = new char[4];
    std::memcpy(text, "1.5", 4);
    // The call nulls text through its reference, so only the widened array is freed here.
    UniChar* widened = ExUtils::PtrU8ToU16(text);
    EXPECT_EQ(text, nullptr);
    EXPECT_EQ(ExUtils::Bxstrlen(widened), 3);
    EXPECT_EQ(widened[1], '.');
    delete[] widened;
}

TEST(ExUtils, SystemEncodingAndDigitWidths)
{
    UInt32 encoding = 99;
    EXPECT_EQ(ExUtils::GetSystemTextEncoding(&encoding), noErr);
    EXPECT_EQ(encoding, 0u);
    // Helvetica (Liberation Sans) digits are 1139/2048 em: 6.67 pixels at 12, 13.35 at 24, whole
    // pixels each; Courier's (Liberation Mono) 1229/2048. No port is current here.
    EXPECT_DOUBLE_EQ(ExUtils::GetCharWidth(21, 12, 0), 7.0);
    EXPECT_DOUBLE_EQ(ExUtils::GetCharWidth(21, 24, 0), 13.0);
    EXPECT_DOUBLE_EQ(ExUtils::GetCharWidth(22, 10, 0x100), 6.0);
}

} // namespace
