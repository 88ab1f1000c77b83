/*
 * Checks the SVUtils helpers for encodings, Pascal strings, case, searching and Unicode
 * conversion, together with the case table. Most tests run a local table of inputs and expected
 * results through one helper and name the failing row with a trace. Helpers that work in place get
 * writable local storage, while those that return a Handle leave the caller to dispose of it.
 * Several calls take a size and hand back another through the same variable, so the tests set it
 * afresh for each row. No state is shared between tests.
 */
#include "foundation/SVCaseTable.h"
#include "foundation/SVUtils.h"
#include "framework/core/LException.h"
#include "toolbox/memory/MacMemory.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Puts the length byte in front of the text. One byte holds at most 255, so longer text would get
// a wrong length. The result owns its storage, which lets a helper edit the string in place.
std::basic_string<unsigned char> PString(const std::string& text)
{
    std::basic_string<unsigned char> pascal(1, static_cast<unsigned char>(text.size()));
    pascal.append(text.begin(), text.end());
    return pascal;
}

// Reads the length byte first, so characters left behind a shortened string are not included.
std::string FromPString(const unsigned char* pascal)
{
    return std::string(reinterpret_cast<const char*>(pascal + 1), pascal[0]);
}

} // namespace

TEST(SVUtils, EncodingTests)
{
    struct Case {
        TextEncoding encoding;
        bool twoByteUnicode;
        bool macintosh;
    };
    // The rows sit on both sides of each limit: 254 still counts as Macintosh and 255 does not,
    // base 511 is still two-byte Unicode and 512 is not. The UTF-8 row shows that a Unicode base
    // is not enough, since the format must be 16-bit as well.
    const Case cases[] = {
        {kTextEncodingMacRoman, false, true},
        {254, false, true},
        {255, false, false},
        {kTextEncodingUnicodeDefault, true, false},
        {CreateTextEncoding(511, 0, kUnicode16BitFormat), true, false},
        {CreateTextEncoding(512, 0, kUnicode16BitFormat), false, false},
        {CreateTextEncoding(kTextEncodingUnicodeDefault, 0, kUnicodeUTF8Format), false, false},
        {kTextEncodingWindowsLatin1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.encoding);
        EXPECT_EQ(SVUtils::IsTwoByteUnicode(c.encoding), c.twoByteUnicode);
        EXPECT_EQ(SVUtils::IsMacintoshEncoding(c.encoding), c.macintosh);
    }
}

// Font numbers below 0x4000, negative ones included, belong to Roman. From 0x4000 on each script
// has a run of 512 numbers: 0x4C00 is 3072 above the start, 3072 / 512 = 6, and counting from
// script 1 that gives 7, Cyrillic.
TEST(SVUtils, FontToEncodingUsesTheFontNumbersScript)
{
    EXPECT_EQ(SVUtils::FontToEncoding(0), TextEncoding(kTextEncodingMacRoman));
    EXPECT_EQ(SVUtils::FontToEncoding(-5), TextEncoding(kTextEncodingMacRoman));
    EXPECT_EQ(SVUtils::FontToEncoding(0x3FFF), TextEncoding(kTextEncodingMacRoman));
    EXPECT_EQ(SVUtils::FontToEncoding(0x4000), TextEncoding(kTextEncodingMacJapanese));
    EXPECT_EQ(SVUtils::FontToEncoding(0x4C00), TextEncoding(kTextEncodingMacCyrillic));
}

TEST(SVUtils, CurrentScriptIsRoman)
{
    // Both variables start with values that differ from the expected ones, so a call that leaves
    // them untouched fails.
    TextEncoding encoding = 0xDEAD;
    ScriptCode script = -1;
    EXPECT_EQ(SVUtils::GetCurrentScriptTextEncoding(encoding, script), noErr);
    EXPECT_EQ(script, 0);
    EXPECT_EQ(encoding, TextEncoding(kTextEncodingMacRoman));
}

TEST(SVUtils, PStrCutSuffix)
{
    struct Case {
        const char* name;
        const char* expected;
    };
    // Only the last suffix goes, and its length decides: none, two or four characters after the
    // dot are cut along with the dot, while the five of "jpeg2" and "cshrc" stay.
    const Case cases[] = {
        {"archive.tar.gz", "archive.tar"},
        {"a.html", "a"},
        {".cshrc", ".cshrc"},
        {"name.jpeg2", "name.jpeg2"},
        {"name.", "name"},
        {"noext", "noext"},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto name = PString(c.name);
        // The same pointer must come back, because the name is shortened in its own storage.
        EXPECT_EQ(SVUtils::PStrCutSuffix(name.data()), name.data());
        EXPECT_EQ(FromPString(name.data()), c.expected);
    }
}

// The table must be in strictly ascending order of its upper-case units, which also rules out
// duplicates. Order and total are asserted, so the block counts below are not reached if either is
// wrong.
TEST(SVUtils, CaseTableHasTheUnicode30Mappings)
{
    ASSERT_EQ(kSVCaseTableCount, 670u);
    for (size_t i = 1; i < kSVCaseTableCount; ++i)
        ASSERT_LT(kSVCaseTable[i - 1].upper, kSVCaseTable[i].upper);
    struct Block {
        UInt16 first;
        UInt16 last;
        size_t count;
    };
    // The ten ranges do not overlap and their counts add up to 670, the size of the whole table.
    // An entry outside these ranges would therefore make one of the counts fall short.
    const Block blocks[] = {
        {0x00C0, 0x024F, 186}, {0x0370, 0x03FF, 44},  {0x0400, 0x04FF, 115}, {0x0530, 0x058F, 38},
        {0x1E00, 0x1EFF, 120}, {0x1F00, 0x1FFF, 96},  {0x2100, 0x214F, 3},   {0x2160, 0x216F, 16},
        {0x24B6, 0x24CF, 26},  {0xFF21, 0xFF3A, 26},
    };
    for (const Block& block : blocks) {
        SCOPED_TRACE(block.first);
        size_t count = 0;
        for (size_t i = 0; i < kSVCaseTableCount; ++i)
            count += kSVCaseTable[i].upper >= block.first && kSVCaseTable[i].upper <= block.last;
        EXPECT_EQ(count, block.count);
    }
}

TEST(SVUtils, ConvertToLowerCase)
{
    // The characters are changed in place, one unit for one unit. U+0130 and U+212A map down to
    // plain i and k, U+0220 has no mapping here and stays, and "[" guards the limit just after Z.
    std::u16string text = u"AZ\u00C9\u0130\u212A\u0220[09\u00E9\u0410\uFF21";
    SVUtils::ConvertToLowerCase(reinterpret_cast<UniChar*>(text.data()), UInt32(text.size()));
    EXPECT_EQ(text, u"az\u00E9\u0069\u006B\u0220[09\u00E9\u0430\uFF41");
}

TEST(SVUtils, BlockSearch)
{
    const std::u16string block = u"Hello w\u00F6rld";
    struct Case {
        std::u16string needle;
        bool found;
    };
    // An empty needle counts as found. "d" matches at the very last position, "world" fails
    // because o and ö are different units, and a needle longer than the block cannot match.
    const Case cases[] = {
        {u"", true}, {u"Hello", true}, {u"w\u00F6rld", true}, {u"d", true}, {u"world", false},
        {u"Hello w\u00F6rld!", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SVUtils::BlockContainsUniText(reinterpret_cast<const UniChar*>(block.data()), UInt32(block.size()),
                                                reinterpret_cast<const UniChar*>(c.needle.data()),
                                                UInt32(c.needle.size())),
                  c.found);
    }
    // Byte search finds matches at any offset, odd ones included.
    EXPECT_TRUE(SVUtils::BlockContainsText("abcdef", 6, "cde", 3));
    EXPECT_FALSE(SVUtils::BlockContainsText("abc", 3, "abcd", 4));
    EXPECT_TRUE(SVUtils::BlockContainsText("abc", 3, "", 0));
    const std::u16string same = u"abc";
    const std::u16string other = u"abd";
    const UniChar* a = reinterpret_cast<const UniChar*>(same.data());
    const UniChar* b = reinterpret_cast<const UniChar*>(other.data());
    EXPECT_TRUE(SVUtils::UnicodeBlocksAreEqual(a, b, 2));
    // The count is in units, not bytes: three bytes would end before the differing third character
    // and the blocks would look equal.
    EXPECT_FALSE(SVUtils::UnicodeBlocksAreEqual(a, b, 3));
}

TEST(SVUtils, WideningAndNarrowing)
{
    const UInt8 bytes[] = {'A', 0xE9};
    Handle wide = SVUtils::U8ToU16(bytes, 2);
    // Handle sizes are in bytes, so two characters widen to four and narrow back to two. The sizes
    // are asserted before the contents are copied out.
    ASSERT_EQ(GetHandleSize(wide), 4);
    UniChar units[2];
    std::memcpy(units, *wide, sizeof units);
    EXPECT_EQ(units[0], 0x0041);
    EXPECT_EQ(units[1], 0x00E9);
    Handle narrow = SVUtils::U16ToU8(units, 2);
    ASSERT_EQ(GetHandleSize(narrow), 2);
    EXPECT_EQ(std::memcmp(*narrow, bytes, 2), 0);
    DisposeHandle(wide);
    DisposeHandle(narrow);
    Handle empty = SVUtils::U8ToU16(bytes, 0);
    EXPECT_EQ(GetHandleSize(empty), 0);
    // A count of zero still gives a Handle, of size zero, which has to be disposed of like the
    // others.
    DisposeHandle(empty);
    // More than a block may hold fails as 'nilP'.
    try {
        SVUtils::U8ToU16(bytes, 0xFFFFFFFF);
        FAIL() << "no exception";
    } catch (const LException& e) {
        EXPECT_EQ(e.GetErrorCode(), err_NilPointer);
    }
}

TEST(SVUtils, BuffU8ToU16WidensWhatFitsTheBuffer)
{
    // The buffer size is in bytes and the count in characters. Four bytes hold 4 / 2 = 2 units, so
    // the third character of the first row is dropped.
    struct Case { UInt32 bufferSize; UInt32 count; std::vector<UniChar> units; } const cases[] = {
        {4, 3, {'x', 'y'}}, // room for two characters only
        {8, 3, {'x', 'y', 0xE9}},
        {8, 0, {}},
    };
    for (const Case& c : cases) {
        // Source and result share this buffer: the first unit covers the byte that held 'y'. The
        // expected units can come out only if a byte is read before it is overwritten.
        UInt8 buffer[8] = {'x', 'y', 0xE9, 0, 0, 0, 0, 0};
        SVUtils::BuffU8ToU16(buffer, c.bufferSize, c.count);
        for (size_t i = 0; i < c.units.size(); ++i) {
            UniChar unit;
            // Copied bytewise because a byte buffer need not be aligned for UniChar.
            std::memcpy(&unit, buffer + 2 * i, 2);
            EXPECT_EQ(unit, c.units[i]) << c.bufferSize << " " << i;
        }
    }
}

TEST(SVUtils, UTF16ToUTF8)
{
    // Sizes are in bytes on both sides. A negative result marks the broken pair, while the bytes
    // written and consumed before it are still reported. A high surrogate at the end of the input
    // is not an error: it is left unconsumed, so the caller can pass it again with what follows.
    struct Case {
        const char* what;
        std::u16string text;
        long inputBytes;
        long outputSize;
        long result;
        std::string bytes;
        long consumed;
    };
    // In the last row eight bytes are free at the start. After "abc" five are left, fewer than the
    // six asked for, so the conversion stops with 3 bytes written and 6 of the 16 input bytes
    // consumed.
    const Case cases[] = {
        {"e acute", u"\u00E9", 2, 16, 2, "\xC3\xA9", 2},
        {"surrogate pair", u"\xD83D\xDE00", 4, 16, 4, "\xF0\x9F\x98\x80", 4},
        {"broken pair", u"a\xD83D\x0041", 6, 16, -2, "a", 2},
        {"output of 5 writes nothing", u"abc", 6, 5, 0, "", 0},
        {"odd byte count rounds down", u"ab", 3, 16, 1, "a", 2},
        {"high surrogate at the end waits", u"a\xD83D", 4, 16, 1, "a", 2},
        {"lone low surrogate becomes U+FFFD", u"\xDE00z", 4, 16, 4, "\xEF\xBF\xBDz", 4},
        {"ASCII, three bytes each", u"\u4E2D\u6587", 4, 16, 6, "\xE4\xB8\xAD\xE6\x96\x87", 4},
        {"stops with fewer than 6 bytes free", u"abcdefgh", 16, 8, 3, "abc", 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Eight bytes beyond the stated size are filled with a marker, so a write past the end
        // shows up instead of damaging other memory.
        std::vector<UInt8> out(c.outputSize + 8, 0xCC);
        // Both variables go in as limits and come back as the bytes written and consumed, so they
        // are copies and the table keeps its values.
        long outputSize = c.outputSize;
        long inputBytes = c.inputBytes;
        EXPECT_EQ(SVUtils::UTF16ToUTF8(out.data(), outputSize, c.text.data(), inputBytes), c.result);
        EXPECT_EQ(std::string(out.begin(), out.begin() + outputSize), c.bytes);
        EXPECT_EQ(inputBytes, c.consumed);
        EXPECT_EQ(out[c.outputSize], 0xCC); // nothing past the output size
    }
}

TEST(SVUtils, UnicodeBlocksSuggestMacEncodings)
{
    struct Case {
        UniChar unit;
        UInt16 encoding;
    };
    // 0xFFFF means that no encoding is suggested. Neighbours pin the ends of ranges: 0xD7A3 still
    // gives 3 and 0xD7A4 gives nothing.
    const Case cases[] = {
        {0x0041, 0},      {0x0100, 29},     {0x017F, 29},     {0x0416, 7},      {0x05D0, 5},
        {0x0E01, 21},     {0x3042, 1},      {0x4E2D, 1},      {0xAC00, 3},      {0xD7A3, 3},
        {0xD7A4, 0xFFFF}, {0x2022, 0}, {0x0750, 0xFFFF}, {0xFFFE, 0xFFFF}, {0xFE70, 4},
        {0xFEFF, 0xFFFF}, {0x1F00, 6},      {0x31A0, 25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unit);
        EXPECT_EQ(SVUtils::GetUniCharMacEncoding(c.unit), c.encoding);
    }
    // For a text, a unit that suggests 0 does not settle the answer. The letters of "Hello "
    // suggest 0, the search goes on and the Cyrillic letter gives 7. With no such unit, a null
    // pointer or no length, the answer is 0.
    const std::u16string latinWithCyrillic = u"Hello \u0416!";
    const std::u16string bullet = u"\u2022";
    const std::u16string accentThenGreek = u"\u00E9\u03A9";
    auto text = [](const std::u16string& s) { return reinterpret_cast<const UniChar*>(s.data()); };
    EXPECT_EQ(SVUtils::GetUniTextMacEncoding(text(latinWithCyrillic), UInt32(latinWithCyrillic.size())), 7);
    EXPECT_EQ(SVUtils::GetUniTextMacEncoding(text(bullet), 1), 0);
    EXPECT_EQ(SVUtils::GetUniTextMacEncoding(text(accentThenGreek), 2), 6);
    EXPECT_EQ(SVUtils::GetUniTextMacEncoding(nullptr, 5), 0);
    EXPECT_EQ(SVUtils::GetUniTextMacEncoding(text(bullet), 0), 0);
}
