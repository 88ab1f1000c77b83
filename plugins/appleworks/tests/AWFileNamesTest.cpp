// The names of the exporter's folder and documents: whole characters, bounded
// by the disk's bytes, nothing a path could take for a separator or a hidden file.
#include "plugins/appleworks/AWFileNames.h"

#include "toolbox/files/Files.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Encodes UTF-16 as UTF-8 on its own, so the byte counts expected below can be checked without
// relying on DiskLength. The input must be well formed: a high surrogate is joined to whatever
// unit follows it, and a lone surrogate comes out as three bytes.
std::string Utf8(const std::u16string& text)
{
    std::string bytes;
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        // The bound on i + 1 keeps a high surrogate at the end from reading past the text, and ++i
        // consumes the low half so that it is not encoded again. For D83D DE00, 0x3D << 10 gives
        // 0xF400, and adding 0x200 and 0x10000 gives 0x1F600.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size())
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        if (c < 0x80) {
            bytes += char(c);
        } else if (c < 0x800) {
            // The shift binds tighter than the |, so U+0416 gives 0xC0 | 0x10 = 0xD0, then 0x80 |
            // 0x16 = 0x96.
            bytes += char(0xC0 | c >> 6);
            bytes += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            bytes += char(0xE0 | c >> 12);
            bytes += char(0x80 | (c >> 6 & 0x3F));
            bytes += char(0x80 | (c & 0x3F));
        } else {
            bytes += char(0xF0 | c >> 18);
            bytes += char(0x80 | (c >> 12 & 0x3F));
            bytes += char(0x80 | (c >> 6 & 0x3F));
            bytes += char(0x80 | (c & 0x3F));
        }
    }
    return bytes;
}

// The string's own fill constructor repeats a single char16_t; a letter with its accent or a
// surrogate pair takes two.
std::u16string Repeat(const std::u16string& inText, size_t inTimes)
{
    std::u16string repeated;
    for (size_t i = 0; i < inTimes; ++i)
        repeated += inText;
    return repeated;
}

TEST(AWFileNames, CutKeepsWholeCharactersWithTheirAccents)
{
    struct Case {
        const char* what;
        std::u16string name;
        // Counted in UTF-8 bytes, not in UTF-16 units.
        size_t maxBytes;
        std::u16string expected;
    };
    // A mark that does not fit takes its base letter with it. In "and with several", a, e and the
    // first accent make 4 bytes, the second mark would make 6, and so with 5 allowed only the a is
    // left.
    const Case cases[] = {
        {"fits", u"abc", 3, u"abc"},
        {"ASCII", u"abcd", 3, u"abc"},
        {"two-byte characters", u"\u00E9\u00E9", 3, u"\u00E9"},
        {"three-byte characters", u"\u65E5\u672C", 5, u"\u65E5"},
        {"a pair is never split", u"a\U0001F600", 4, u"a"},
        {"a pair that fits", u"a\U0001F600b", 5, u"a\U0001F600"},
        {"a letter goes with its accent", u"ae\u0301", 3, u"a"},
        {"and with several", u"ae\u0301\u0323x", 5, u"a"},
        {"an accent that fits stays", u"ae\u0301x", 4, u"ae\u0301"},
        {"nothing but marks is cut as characters", u"\u0301\u0301", 2, u"\u0301"},
        {"empty", u"", 10, u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(std::u16string(AWFileNames::Cut(c.name, c.maxBytes)), c.expected);
    }
}

TEST(AWFileNames, SafeNamesHoldNoSeparatorControlOrLeadingDot)
{
    struct Case {
        const char* what;
        std::u16string name;
        std::u16string expected;
    };
    // Each bad unit becomes its own dash and each leading dot its own underscore, while later dots
    // stay. The literal is split after \x7F because the escape would otherwise swallow the c as a
    // hex digit. The lone surrogates stand low before high, since the other order would form a
    // valid pair.
    const Case cases[] = {
        {"Cyrillic kept", u"\u041F\u0440\u043E\u0434\u0430\u0436\u0438", u"\u041F\u0440\u043E\u0434\u0430\u0436\u0438"},
        {"an emoji kept", u"\U0001F4CA", u"\U0001F4CA"},
        {"separators", u"a:b/c", u"a-b-c"},
        {"C0, DEL and C1 controls", u"a\tb\x7F" u"c\u0085", u"a-b-c-"},
        {"lone surrogates", std::u16string(u"a") + char16_t(0xDC00) + char16_t(0xD800), u"a--"},
        {"leading dots only", u"..a.b", u"__a.b"},
        {"dots only", u"..", u"__"},
        {"empty", u"", u"Untitled"},
        {"too long", std::u16string(300, u'x'), std::u16string(kFSMaxNewNameBytes, u'x')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(AWFileNames::SafeName(c.name), c.expected);
    }
}

// The folder keeps the chosen name whole; where that does not fit, the user hears how many of its
// characters must go, counted from the end of the part before the extension (the bytes are the
// names' UTF-8 as Python's str.encode gives them).
TEST(AWFileNames, TheFolderKeepsTheWholeNameOrSaysHowManyCharactersMustGo)
{
    EXPECT_EQ(AWFileNames::FolderName(u"Book.cwk"), u"Book.cwk[from Excel]");
    // 123 letters of 2 bytes, 4 for the extension and 12 for the suffix make 262 bytes, yet
    // FolderName returns the name uncut.
    const std::u16string cyrillic = std::u16string(123, u'\u0416') + u".cwk";
    EXPECT_EQ(AWFileNames::FolderName(cyrillic), cyrillic + u"[from Excel]");
    struct Case {
        const char* what;
        std::u16string chosen;
        size_t bytes; // of the folder's name
        size_t over;  // characters to take away for 253 bytes
    };
    // The excess in bytes is rounded up to whole characters: 262 is 9 over 253, which takes 5
    // Cyrillic letters. In the last case the space keeps ".a b" from counting as an extension, so
    // the 3 excess bytes come off its own end, one character each.
    const Case cases[] = {
        {"fits", u"Book.cwk", 20, 0},
        {"fits to the byte", std::u16string(237, u'x') + u".cwk", 253, 0},
        {"ASCII", std::u16string(245, u'x') + u".cwk", 261, 8},
        {"two bytes a letter", cyrillic, 262, 5},
        {"three bytes a letter", std::u16string(80, u'\u65E5') + u".cwk", 256, 1},
        {"a letter and its accent", Repeat(u"e\u0301", 80) + u".cwk", 256, 1},
        {"a character beyond the first plane", Repeat(u"\U0001F600", 60) + u".cwk", 256, 1},
        {"no extension", std::u16string(250, u'y'), 262, 9},
        {"a dot without an extension after it", std::u16string(80, u'\u65E5') + u".a b", 256, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Utf8(AWFileNames::FolderName(c.chosen)).size(), c.bytes);
        EXPECT_EQ(AWFileNames::DiskLength(AWFileNames::FolderName(c.chosen)), c.bytes);
        // CharactersOver gets the chosen name, not the folder's, and allows for the suffix itself.
        EXPECT_EQ(AWFileNames::CharactersOver(c.chosen, kFSMaxNewNameBytes), c.over);
    }
}

TEST(AWFileNames, NumberedNamesFitTheDisk)
{

    // Zero means no number is added.
    EXPECT_EQ(AWFileNames::Numbered(u"Data", 0), u"Data");
    EXPECT_EQ(AWFileNames::Numbered(u"Data", 12), u"Data12");
    const std::u16string longest(kFSMaxNewNameBytes, u'a');
    EXPECT_EQ(AWFileNames::Numbered(longest, 0), longest);
    EXPECT_EQ(AWFileNames::Numbered(longest, 12), std::u16string(kFSMaxNewNameBytes - 2, u'a') + u"12");
    const std::u16string kanji(85, u'\u65E5'); // 255 bytes
    // The limit holds without a number too: 84 characters take 252 bytes, which leaves exactly one
    // for the 7 below.
    EXPECT_EQ(AWFileNames::Numbered(kanji, 0), std::u16string(84, u'\u65E5'));
    EXPECT_EQ(AWFileNames::Numbered(kanji, 7), std::u16string(84, u'\u65E5') + u"7");
}

} // namespace
