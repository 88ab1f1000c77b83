#include "foundation/BIconv.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The File Manager's record, as far as these calls need it.
struct TestUniStr255 {
    UInt16 length;
    UniChar unicode[255];
};

} // namespace

TEST(BIconv, UseiconvConvertsInOneCall)
{
    char out[8] = {};
    EXPECT_EQ(Buseiconv("UTF-8", "MACINTOSH", "\x8E", 1, out, sizeof out), 2);
    EXPECT_EQ(std::string(out, 2), "\xC3\xA9");
    EXPECT_EQ(Buseiconv("UTF-8", "NO-SUCH-CODE-PAGE", "a", 1, out, sizeof out), 0);
    // An error after partial output still counts as failure.
    EXPECT_EQ(Buseiconv("MACINTOSH", "UTF-8", "ab\xFF", 3, out, sizeof out), 0);
    EXPECT_EQ(Buseiconv("UTF-8", "MACINTOSH", "abcdef", 6, out, 3), 0);
}

TEST(BIconv, FileNamesBetweenMacRomanAndUTF16)
{
    TestUniStr255 name = {};
    EXPECT_EQ(Bcstr2ustr(&name, "Caf\x8E"), 0);
    ASSERT_EQ(name.length, 4);
    EXPECT_EQ(name.unicode[3], 0x00E9);

    char buffer[256];
    EXPECT_EQ(Bustr2cstr(&name, buffer), buffer);
    EXPECT_STREQ(buffer, "Caf\x8E");
    char* shared = Bustr2cstr(&name, nullptr);
    EXPECT_STREQ(shared, "Caf\x8E");
    EXPECT_EQ(Bustr2cstr(&name, nullptr), shared); // one static buffer

    // Too long for 255 units: length 0.
    const std::string tooLong(256, 'x');
    EXPECT_EQ(Bcstr2ustr(&name, tooLong.c_str()), 0);
    EXPECT_EQ(name.length, 0);

    // A character Mac Roman lacks, and a length past the record's 255 units.
    TestUniStr255 foreign = {1, {0x0416}};
    EXPECT_STREQ(Bustr2cstr(&foreign, buffer), "");
    TestUniStr255 damaged = {};
    damaged.length = 0xFFFF;
    for (UniChar& unit : damaged.unicode)
        unit = 'a';
    EXPECT_EQ(std::string(Bustr2cstr(&damaged, buffer)), std::string(255, 'a'));
}
