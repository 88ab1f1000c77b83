// The names of the exporter's folder and documents: whole characters, bounded
// by the disk's bytes, nothing a path could take for a separator or a hidden file.
#include "plugins/appleworks/AWFileNames.h"

#include "toolbox/files/Files.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Utf8(const std::u16string& text)
{
    std::string bytes;
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size())
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        if (c < 0x80) {
            bytes += char(c);
        } else if (c < 0x800) {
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

TEST(AWFileNames, CutKeepsWholeCharactersWithTheirAccents)
{
    struct Case {
        const char* what;
        std::u16string name;
        size_t maxBytes;
        std::u16string expected;
    };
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

TEST(AWFileNames, FolderAndNumberedNamesFitTheDisk)
{
    EXPECT_EQ(AWFileNames::FolderName(u"Book.cwk"), u"Book.cwk[from Excel]");
    const std::u16string folder = AWFileNames::FolderName(std::u16string(200, u'\u0416'));
    EXPECT_EQ(folder, std::u16string(120, u'\u0416') + u"[from Excel]");
    EXPECT_LE(Utf8(folder).size(), kFSMaxNewNameBytes);

    EXPECT_EQ(AWFileNames::Numbered(u"Data", 0), u"Data");
    EXPECT_EQ(AWFileNames::Numbered(u"Data", 12), u"Data12");
    const std::u16string longest(kFSMaxNewNameBytes, u'a');
    EXPECT_EQ(AWFileNames::Numbered(longest, 0), longest);
    EXPECT_EQ(AWFileNames::Numbered(longest, 12), std::u16string(kFSMaxNewNameBytes - 2, u'a') + u"12");
    const std::u16string kanji(85, u'\u65E5'); // 255 bytes
    EXPECT_EQ(AWFileNames::Numbered(kanji, 0), std::u16string(84, u'\u65E5'));
    EXPECT_EQ(AWFileNames::Numbered(kanji, 7), std::u16string(84, u'\u65E5') + u"7");
}

} // namespace
