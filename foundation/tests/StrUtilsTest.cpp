/*
 * Exercises number formatting, bounded Pascal and C string handling, byte swapping and the lookup
 * of texts by number. The first tests need just local buffers, while the last one runs on a
 * fixture because it looks up error texts and string lists. Results are read back through their
 * length byte by P, and in places the byte after the text is checked as well, since many of these
 * strings must also work as C strings. Where a null buffer is passed, the call answers from
 * storage of its own.
 */
#include "foundation/StrUtils.h"

#include "foundation/tests/AppResources.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Takes the length from the first byte, so neither a missing terminator nor leftover bytes change
// what is compared.
std::string P(const unsigned char* p)
{
    return std::string(reinterpret_cast<const char*>(p + 1), p[0]);
}

TEST(StrUtils, NumbersAsTextInAnyRadix)
{
    struct Case { UInt32 value; SInt16 radix; char zero; SInt16 isUnsigned; const char* text; };
    // The zero character sets where the digits start: with 'a', 12 becomes "bc", since b stands
    // for 1 and c for 2. Digits above nine come out as capitals from A, so 10 in radix 16 is "A"
    // whatever the zero character. 0x80000000 has no positive 32-bit counterpart and must still
    // print as a minus sign and its magnitude.
    const Case cases[] = {
        {255, 16, '0', 1, "FF"},
        {0, 10, '0', 0, "0"},
        {0xFFFFFFFF, 10, '0', 0, "-1"},
        {0xFFFFFFFF, 10, '0', 1, "4294967295"},
        {10, 16, 'a', 0, "A"},
        {5, 2, '0', 0, "101"},
        {0x80000000, 16, '0', 0, "-80000000"},
        {12, 10, 'a', 0, "bc"},
        {UInt32(-12), 10, 'a', 0, "^bc"}, // the minus sign is the zero character less 3
        {35, 36, '0', 0, "Z"},
        {7, 1, '0', 0, "7"}, // a radix outside 2 to 36 counts as 10
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        StrBuf buffer;
        EXPECT_EQ(numStr(c.value, buffer, c.radix, c.zero, c.isUnsigned), buffer);
        EXPECT_EQ(P(buffer), c.text);
        // The byte behind the counted characters is zero, so the text after the length byte can be
        // used as a C string.
        EXPECT_EQ(buffer[1 + buffer[0]], 0);
    }
    EXPECT_EQ(P(numStr(42, nullptr, 10, '0', 0)), "42");

    char text[kNumberTextSize];
    EXPECT_STREQ(Bstrnum(text, UInt64(-5), 10, '0', 2), "-5"); // only 1 means unsigned
    EXPECT_STREQ(Bstrnum(text, UInt64(-5), 10, '0', 1), "18446744073709551611");
    EXPECT_STREQ(Bstrnum(text, ~UInt64(0), 2, '0', 1), std::string(64, '1').c_str());
    EXPECT_STREQ(Bstrnum(UInt64(-9), text), "-9");
}

TEST(StrUtils, FixedWidthNumbers)
{
    struct Case { UInt32 value; SInt16 width; SInt16 isUnsigned; const char* text; };
    // The text fills exactly the width, and digits that do not fit are lost from the left: 1234 in
    // two positions gives "34". A minus sign comes after the padding, so -42 in five positions is
    // "00-42".
    const Case cases[] = {
        {UInt32(-42), 5, 0, "00-42"},
        {1234, 2, 1, "34"},
        {UInt32(-1234), 4, 0, "1234"}, // no position left for the sign
        {7, 3, 0, "007"},
        {0, 1, 0, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        char buffer[8];
        // The marker fill makes a write beyond the width visible.
        std::memset(buffer, '#', sizeof(buffer));
        strNum(buffer, c.value, c.width, c.isUnsigned);
        EXPECT_EQ(std::string(buffer, size_t(c.width)), c.text);
        EXPECT_EQ(buffer[c.width], '#'); // no terminator
    }
}

TEST(StrUtils, CopyingAndAppendingStayWithinTheirLimits)
{
    StrBuf a, b;
    strC2P(b, "0123456789");
    // A limit of 0 means no limit, apart from the 255 characters a Pascal string can hold.
    EXPECT_EQ(P(strCpy(a, b, 0)), "0123456789");
    EXPECT_EQ(P(strCpy(a, b, 3)), "012");
    // The limit applies to the characters added, not to the total: "012" takes two more and
    // becomes "01201".
    EXPECT_EQ(P(strCat(a, b, 2)), "01201");
    EXPECT_EQ(P(strChr(a, 'x')), "01201x");
    EXPECT_EQ(a[7], 0);
    char c[300];
    EXPECT_STREQ(strP2C(c, a), "01201x");

    const std::string longText(300, 'z');
    // Of the 300 characters 255 are kept. Appending to the full string then has to leave the
    // length alone, because a length byte going past 255 would wrap round to a small number.
    EXPECT_EQ(strC2P(a, longText.c_str())[0], 255);
    strCat(a, b, 0);
    EXPECT_EQ(a[0], 255);
    strChr(a, 'y');
    EXPECT_EQ(a[0], 255);
    EXPECT_EQ(a[256], 0);

    char chain[16];
    // The buffer holds nothing defined at this point, so the inner call must write at the pointer
    // it is given. It returns the place where its text ends, and the outer call goes on from
    // there.
    X_strcat(X_strcat(chain, "ab"), "cd");
    EXPECT_STREQ(chain, "abcd");

    const UniChar empty[] = {0};
    const UniChar three[] = {'a', 0x00E9, 'c', 0};
    EXPECT_EQ(xstrlen(empty), 0u);
    EXPECT_EQ(xstrlen(three), 3u);

    StrBuf x, y;
    EXPECT_TRUE(TUtils::PStringsEqual(strC2P(x, "Sheet"), strC2P(y, "Sheet")));
    EXPECT_FALSE(TUtils::PStringsEqual(x, strC2P(y, "sheet")));
    EXPECT_FALSE(TUtils::PStringsEqual(x, strC2P(y, "Sheet1")));
    EXPECT_EQ(P(BstrC2P(nullptr, "scratch")), "scratch");
}

TEST(StrUtils, SwapFillAndMin)
{
    UInt16 u16 = 0x1234;
    SInt16 s16 = SInt16(0x80FF);
    UInt32 u32 = 0x01020304;
    SInt32 s32 = SInt32(0xFF000080);
    // Swap changes the variable and also returns the new value; u32 is read again below to show
    // the first.
    EXPECT_EQ(Swap(&u16), 0x3412);
    EXPECT_EQ(Swap(&s16), SInt16(0xFF80));
    EXPECT_EQ(Swap(&u32), 0x04030201u);
    EXPECT_EQ(Swap(&s32), SInt32(0x800000FF));
    EXPECT_EQ(u32, 0x04030201u);
    UInt8 bytes[4] = {};
    BlockFill(bytes, 0xAB, 3);
    EXPECT_EQ(bytes[2], 0xAB);
    EXPECT_EQ(bytes[3], 0);
    EXPECT_EQ(Min(-3, 2), -3);
}

TEST(StrUtils, CStringKit)
{
    char small[8];
    // The size includes the terminator, so eight bytes leave room for the seven characters "far
    // too".
    EXPECT_STREQ(Bprint(small, sizeof(small), "%s", "far too long for it"), "far too");
    EXPECT_STREQ(Bprint(nullptr, 0, "%d-%d", 1, 2), "1-2");

    const char accented[] = {'\x8E', 't', '\x8E', 0}; // "été" in Mac Roman
    const std::string longText(255, 'a');
    const std::string longer = longText + "b";
    struct Case { const char* a; const char* b; bool caseSensitive; SInt16 order; };
    // Without case sensitivity accents are ignored too. A null string sorts before a text, and the
    // last row shows that the comparison does not stop at 255 characters.
    const Case cases[] = {
        {accented, "ete", false, 0},
        {"ABC", "abc", false, 0},
        {"ABC", "abc", true, -1},
        {"apple", "banana", false, -1},
        {"b", "a", false, 1},
        {nullptr, "a", false, -1},
        {"a", nullptr, false, -1},
        {longer.c_str(), longText.c_str(), false, 1}, // equal in their first 255 characters
    };
    for (const Case& c : cases)
        EXPECT_EQ(Bstrcmp(c.a, c.b, c.caseSensitive), c.order) << (c.a ? c.a : "null") << " " << (c.b ? c.b : "null");

    char text[255];
    EXPECT_STREQ(Bstrget(text, 31999), "31999"); // no string of that key: the key itself
}

// A suite name of its own is needed, because GoogleTest does not let TEST and TEST_F share one.
class StrUtilsWithResources : public AppResources {};

TEST_F(StrUtilsWithResources, ErrorTextsAndStringListItems)
{
    struct Case { SInt16 code; const char* text; };
    // 'asrt' is 0x61737274, and its halves are 24947 and 29300. 25000 lies between them, so a
    // lookup that took the two halves for the limits of a range would wrongly find a text.
    const Case cases[] = {
        {32004, "The workbook is encrypted. Grix cannot open password-protected workbooks."},
        {32001, "No installed importer can open this file."},
        {32006, "The file holds more than a sheet can show. Grix kept the first 65,534 rows, the first 256 columns "
                "and the first 32,767 characters of each cell; the rest was left out."},
        {-43, "The file could not be found."},
        {-45, "The file or disk is locked."}, // inside a range
        {-108, "There is not enough memory."},
        {-20, "An input/output error occurred."},
        {12345, ""},
        {25000, ""}, // within the halves of a four-character code's entry ('asrt')
        {0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        StrBuf buffer;
        // For codes that fit 16 bits both lookups must give the same text, and an unknown code
        // gives an empty string.
        EXPECT_EQ(P(strErr(buffer, c.code)), c.text);
        EXPECT_EQ(P(strErrCode(buffer, c.code)), c.text);
    }
    // The four-character codes of exceptions, which a run can end with, have words of their own.
    struct WideCase { SInt32 code; const char* text; };
    // The low half of 0x00017000 is 28672, which also lies between the halves of 'asrt', yet the
    // whole code must find nothing.
    const WideCase wide[] = {
        {'nilP', "Grix could not go on: memory ran short, or something it needed was missing or full."},
        {'asrt', "Grix could not go on: one of its own checks failed."},
        {'oops', ""},
        {0x00017000, ""},
    };
    for (const WideCase& c : wide) {
        SCOPED_TRACE(c.code);
        StrBuf buffer;
        EXPECT_EQ(P(strErrCode(buffer, c.code)), c.text);
    }
    StrBuf item;
    EXPECT_EQ(P(strGet(item, 10001, 1)), "The disk is full.");
    // An item past the end of a list and a list that does not exist both give an empty string.
    EXPECT_EQ(P(strGet(item, 10001, 99)), "");
    EXPECT_EQ(P(strGet(item, 4242, 1)), "");
    EXPECT_EQ(P(strGet(nullptr, 10000, 4)), "A plug-in could not be loaded.");
}

} // namespace
