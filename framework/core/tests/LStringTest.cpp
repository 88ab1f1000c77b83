/*
 * Checks LString through LStr255 and TString: building, editing, searching, comparing and
 * converting Pascal strings. Byte 0 holds the length and positions count from 1, which leaves 0
 * free to mean that a search found nothing. Text that does not fit is cut at the capacity without
 * an error. Comparison goes through one function shared by the whole class; StCompareFunc swaps it
 * for a scope, and the other tests count on the byte comparison being back in place.
 */
#include "framework/core/LString.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Built from pointer and length, since a Pascal string has no terminator to stop at.
std::string Text(const LString& s)
{
    return std::string(reinterpret_cast<const char*>(s.ConstTextPtr()), s.Length());
}

// Restores the default comparison however a test ends.
struct StCompareFunc {
    explicit StCompareFunc(LString::CompareFunc compare) { LString::SetCompareFunc(compare); }
    // Sets the default and not the function found earlier, so an inner scope would end the effect
    // of an outer one too.
    ~StCompareFunc() { LString::SetCompareFunc(&LString::CompareBytes); }
};

TEST(LString, ConstructsFromTextAndNumbers)
{
    const unsigned char pascal[] = "\x05Sheet";
    EXPECT_EQ(Text(LStr255("Grid")), "Grid");
    EXPECT_EQ(Text(LStr255(pascal)), "Sheet");
    EXPECT_EQ(Text(LStr255("abcdef", 3)), "abc");
    EXPECT_EQ(Text(LStr255('x')), "x");
    // Written as a difference because 2147483648 does not fit a 32-bit int literal.
    EXPECT_EQ(Text(LStr255(SInt32(-2147483647 - 1))), "-2147483648");
    EXPECT_EQ(Text(LStr255(SInt32(0))), "0");
    EXPECT_EQ(Text(LStr255(2.5, 2)), "2.50");
    // The value rounds to zero but keeps its sign.
    EXPECT_EQ(Text(LStr255(-0.125, 0)), "-0");
    // With one decimal this number needs 303 characters: 301 digits, the point and a zero.
    EXPECT_EQ(Text(LStr255(1e300, 1)).size(), 255u); // cut to the capacity
    // The cast selects the C string constructor; null counts as empty text.
    EXPECT_EQ(Text(LStr255(static_cast<const char*>(nullptr))), "");

    const LStr255 original("copy");
    LStr255 copy(original);
    EXPECT_EQ(Text(copy), "copy");
    copy = "changed";
    EXPECT_EQ(Text(original), "copy");
    TString<Str31> narrow(original);
    EXPECT_EQ(Text(narrow), "copy");
}

TEST(LString, CutsTextToTheCapacity)
{
    TString<Str15> small("0123456789abcdefXYZ");
    EXPECT_EQ(small.GetMaxLength(), 15);
    EXPECT_EQ(Text(small), "0123456789abcde");
    small.Append("more");
    EXPECT_EQ(Text(small), "0123456789abcde");

    TString<Str15> tail("0123456789");
    // Inserting before position 3 would make 2 + 8 + 8 = 18 characters. The capacity of 15 keeps
    // the inserted text and drops "789" from the old end.
    tail.Insert(reinterpret_cast<const unsigned char*>("\x08XXXXXXXX"), 3);
    EXPECT_EQ(Text(tail), "01XXXXXXXX23456");

    LStr255 full(std::string(255, 'a').c_str());
    full += 'b';
    full.Append(SInt32(7));
    EXPECT_EQ(full.Length(), 255);
    EXPECT_EQ(full[255], 'a');
}

TEST(LString, AppendsAssignsAndEdits)
{
    LStr255 s("Sheet");
    s += ' ';
    s += SInt32(12);
    s.Append(".");
    s.Append(0.5, 1);
    EXPECT_EQ(Text(s), "Sheet 12.0.5");

    s = "abc";
    s.Append(s); // source inside the string itself
    EXPECT_EQ(Text(s), "abcabc");
    // Source and destination overlap: three characters from offset 2 of "abcabc" move to the front
    // of the same buffer.
    s.Assign(s.ConstTextPtr() + 2, 3);
    EXPECT_EQ(Text(s), "cab");

    struct Case {
        const char* what;
        void (*edit)(LString&);
        const char* expected;
    };
    // Arguments are a position counted from 1 and then a count, so removing 3 at 2 takes "bcd". A
    // count running past the end is cut, removal beyond the text does nothing, and an insert far
    // beyond the end appends.
    const Case cases[] = {
        {"remove inside", [](LString& t) { t.Remove(2, 3); }, "aef"},
        {"remove past the end", [](LString& t) { t.Remove(5, 200); }, "abcd"},
        {"remove beyond the text", [](LString& t) { t.Remove(9, 1); }, "abcdef"},
        {"insert at start", [](LString& t) { t.Insert("XY", 2, 1); }, "XYabcdef"},
        {"insert beyond end appends", [](LString& t) { t.Insert("XY", 2, 50); }, "abcdefXY"},
        {"replace shorter", [](LString& t) { t.Replace(2, 4, "Z", 1); }, "aZf"},
        {"replace longer", [](LString& t) { t.Replace(6, 1, "123", 3); }, "abcde123"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LStr255 t("abcdef");
        c.edit(t);
        EXPECT_EQ(Text(t), c.expected);
    }
}

TEST(LString, FindsFromEitherEnd)
{
    const LStr255 s("abcabc");
    EXPECT_EQ(s.Find("bc"), 2);
    // The second argument is where the search starts: from 3 the match at 2 is passed over and the
    // one at 5 is found. From 6 only one character is left, too few for "bc".
    EXPECT_EQ(s.Find("bc", 3), 5);
    EXPECT_EQ(s.Find("bc", 6), 0);
    EXPECT_EQ(s.Find('c'), 3);
    EXPECT_EQ(s.Find("abcabcd"), 0);
    // Empty text is not found anywhere, although it counts as a suffix below.
    EXPECT_EQ(s.Find(""), 0);
    EXPECT_EQ(s.ReverseFind('a'), 4);
    // Length 2, searching backwards from position 3, so the later match at 4 is out of reach.
    EXPECT_EQ(s.ReverseFind("ab", 2, 3), 1);
    // The literal is split because c is a hex digit and would otherwise join the escape.
    EXPECT_EQ(s.ReverseFind(reinterpret_cast<const unsigned char*>("\x02" "ca")), 3);
    EXPECT_TRUE(s.Contains("cab"));
    EXPECT_FALSE(s.Contains("cb"));
}

TEST(LString, PrefixAndSuffixTests)
{
    const LStr255 name("Budget.XLS");
    EXPECT_TRUE(name.EndsWith(".XLS"));
    EXPECT_FALSE(name.EndsWith(".xls"));
    EXPECT_TRUE(name.EndsWith(""));
    // A suffix longer than the name cannot match, even though its tail equals the whole name.
    EXPECT_FALSE(name.EndsWith("a Budget.XLS"));
    EXPECT_TRUE(name.BeginsWith("Bud"));
    EXPECT_FALSE(name.BeginsWith("bud"));
    EXPECT_FALSE(LStr255().BeginsWith("x"));

    // The compare function decides: a case-blind one makes the tests case-blind.
    const StCompareFunc caseBlind(&LString::CompareIgnoringCase);
    EXPECT_TRUE(name.EndsWith(".xls"));
    EXPECT_TRUE(name.BeginsWith("bud"));
    // operator== asks the shared function as well, so equality between strings changes with it.
    EXPECT_TRUE(name == "BUDGET.xls");
}

TEST(LString, ComparesBytesOrIgnoringCase)
{
    struct Case {
        const char* left;
        const char* right;
        SInt16 bytes;
        SInt16 ignoringCase;
    };
    // Results are exactly -1, 0 or 1. "Arial" is greater than "ARIAL" by bytes because r (0x72)
    // follows R (0x52), and a string that is the start of a longer one comes first.
    const Case cases[] = {
        {"Arial", "Arial", 0, 0},
        {"Arial", "ARIAL", 1, 0},
        {"abc", "abd", -1, -1},
        {"ab", "abc", -1, -1},
        {"b", "A", 1, 1},
        {"", "", 0, 0},
        // Letters beyond ASCII are not folded.
        {"\xE9", "\x83", 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.left << " vs " << c.right);
        const LStr255 left(c.left), right(c.right);
        EXPECT_EQ(left.CompareTo(c.right), c.bytes);
        EXPECT_EQ(left.CompareIgnoringCase(right), c.ignoringCase);
        EXPECT_EQ(LString::CompareIgnoringCase(left, right), c.ignoringCase);
        // The operators must match the byte column, since no StCompareFunc is in force here.
        EXPECT_EQ(left == right, c.bytes == 0);
        EXPECT_EQ(left < right, c.bytes < 0);
        EXPECT_EQ(left >= right, c.bytes >= 0);
    }
}

TEST(LString, ReadsNumbers)
{
    struct Case {
        const char* text;
        SInt32 whole;
        double real;
    };
    // Parsing stops at the first character that does not fit, so "12ab" gives 12 and text without
    // digits gives 0. The whole number drops the fraction, 2.75 to 2, and is held to the SInt32
    // limits where the double keeps the full size.
    const Case cases[] = {
        {"123", 123, 123.0},
        {"-45", -45, -45.0},
        {"+7", 7, 7.0},
        {"12ab", 12, 12.0},
        {"2.75", 2, 2.75},
        {"-0.5", 0, -0.5},
        {"", 0, 0.0},
        {"abc", 0, 0.0},
        {"-", 0, 0.0},
        {"99999999999", 2147483647, 99999999999.0},
        {"-2147483648", -2147483647 - 1, -2147483648.0},
        {"-99999999999999999999", -2147483647 - 1, -99999999999999999999.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const LStr255 s(c.text);
        EXPECT_EQ(SInt32(s), c.whole);
        EXPECT_DOUBLE_EQ(double(s), c.real);
    }
}

TEST(LString, ConvertsBetweenPascalAndCStrings)
{
    Str255 pascal;
    LString::CToPStr("hello", pascal);
    EXPECT_EQ(pascal[0], 5);
    Str15 shortPascal;
    // The limit counts the length byte, so 4 leaves room for three letters although Str15 could
    // hold the whole word.
    LString::CopyPStr(pascal, shortPascal, 4);
    EXPECT_EQ(shortPascal[0], 3);
    EXPECT_EQ(shortPascal[3], 'l');
    char cString[4];
    // Here the size includes the terminator, which again leaves three letters.
    LString::PToCStr(pascal, cString, sizeof(cString));
    EXPECT_STREQ(cString, "hel");
    char buffer[16];
    EXPECT_STREQ(LStr255("sheet").ToCString(buffer, sizeof(buffer)), "sheet");
}

} // namespace
