// Workbooks saved as text through the real Text exporter, as Grix runs it,
// and opened again through the real text importer: what Grix writes, it reads
// back. The bytes expected are Python's codecs' for the same texts.
#include "plugins/text/tests/TextAppHost.h"
#include "testing/Repeat.h"
#include "toolbox/memory/MacMemory.h"

using grixtest::Repeat;

namespace {

using namespace texthosttest;

class TextExportHost : public TextAppHost {};

} // namespace

// A NUL is written as a character that could not be written, and a first cell that begins like a
// byte-order mark stays text: the file opens again with every cell as written. Before, the NUL made
// the file binary to the importer, and the mark was dropped or read the file as UTF-16.
TEST_F(TextExportHost, WhatItWritesItReadsBack)
{
    struct Case {
        const char* what;
        UInt32 encoding;
        UInt16 columnKind;
        std::u16string text;
        std::string bytes;
        SInt32 result;
        std::string back; // UTF-8
    };
    const Case cases[] = {
        {"NUL in UTF-8", kUTF8TextEncoding, kSVDelimiterComma, std::u16string(u"a\0b", 3),
         "a\xEF\xBF\xBD" "b,c\n", kErrExportShortened, "a\uFFFDb"},
        {"NUL in Windows Latin 1", kTextEncodingWindowsLatin1, kSVDelimiterComma, std::u16string(u"\u00E9\0", 2),
         "\xE9?,c\n", kErrExportShortened, "\u00E9?"},
        {"U+FEFF first in UTF-8", kUTF8TextEncoding, kSVDelimiterComma, u"\uFEFFId",
         "\xEF\xBB\xBF\xEF\xBB\xBFId,c\n", noErr, "\uFEFFId"},
        {"U+FEFF first in UTF-8, tabs", kUTF8TextEncoding, kSVDelimiterTab, u"\uFEFF",
         "\xEF\xBB\xBF\xEF\xBB\xBF\tc\n", noErr, "\uFEFF"},
        {"a little-endian UTF-16 mark in Windows Latin 1", kTextEncodingWindowsLatin1, kSVDelimiterComma,
         u"\u00FF\u00FEx", "\"\xFF\xFEx\",c\n", noErr, "\u00FF\u00FEx"},
        {"a big-endian UTF-16 mark in Mac Roman", kTextEncodingMacRoman, kSVDelimiterTab, u"\u02DB\u02C7x",
         "\"\xFE\xFFx\"\tc\n", noErr, "\u02DB\u02C7x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(Export({{1, 1, c.text}, {1, 2, u"c"}}, c.encoding, c.columnKind, "book.txt"), c.result)
            << SVPluginHost::RunMessage();
        if (c.result == kErrExportShortened) {
            EXPECT_NE(SVPluginHost::RunMessage().find(" 1 cell: "), std::string::npos) << SVPluginHost::RunMessage();
        }
        EXPECT_EQ(Bytes("book.txt"), c.bytes);
        std::unique_ptr<SVDocument> again;
        ASSERT_EQ(Import("book.txt", c.encoding, c.columnKind, again), noErr);
        EXPECT_EQ(CellsOf(*again), (std::map<std::pair<UInt16, UInt16>, std::string> {{{1, 1}, c.back}, {{1, 2}, "c"}}));
    }
}

// A cell whose bytes in a double-byte code page pass 32,767 comes back whole, and a field longer
// than a cell holds is cut between characters, to as many as the cell holds.
TEST_F(TextExportHost, LongCodePageCellsAreCutBetweenCharacters)
{
    struct Case {
        const char* what;
        UInt32 encoding;
        std::u16string text; // empty: the file alone, made here
        std::string bytes;
        SInt32 result;
        std::u16string back;
    };
    const Case cases[] = {
        {"20,000 Han characters in DOS Japanese", kTextEncodingDOSJapanese, std::u16string(20000, u'\u65E5'),
         Repeat<std::string>("\x93\xFA", 20000) + "\n", noErr, std::u16string(20000, u'\u65E5')},
        {"as many as a cell holds", kTextEncodingDOSJapanese, std::u16string(32767, u'\u65E5'),
         Repeat<std::string>("\x93\xFA", 32767) + "\n", noErr, std::u16string(32767, u'\u65E5')},
        {"one and two bytes in turn", kTextEncodingDOSJapanese, Repeat<std::u16string>(u"a\u65E5", 15000),
         Repeat<std::string>("a\x93\xFA", 15000) + "\n", noErr, Repeat<std::u16string>(u"a\u65E5", 15000)},
        {"Big5, trail bytes in ASCII's range", kTextEncodingBig5, std::u16string(20000, u'\u5433'),
         Repeat<std::string>("\xA7" "d", 20000) + "\n", noErr, std::u16string(20000, u'\u5433')},
        {"more than a cell holds", kTextEncodingDOSJapanese, u"", Repeat<std::string>("\x93\xFA", 40000),
         kErrSheetTruncated, std::u16string(32767, u'\u65E5')},
        {"Windows Hebrew, which holds each letter back for the points after it", kTextEncodingWindowsHebrew, u"",
         std::string(40000, '\xE1'), kErrSheetTruncated, std::u16string(32767, u'\u05D1')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.text.empty()) {
            WriteFile(mScratch.Path() / "long.txt", c.bytes);
        } else {
            ASSERT_EQ(Export({{1, 1, c.text}}, c.encoding, kSVDelimiterTab, "long.txt"), noErr);
            ASSERT_EQ(Bytes("long.txt"), c.bytes);
        }
        std::unique_ptr<SVDocument> again;
        ASSERT_EQ(Import("long.txt", c.encoding, kSVDelimiterTab, again), c.result);
        const std::vector<UniChar> back(c.back.begin(), c.back.end());
        EXPECT_EQ(CellsOf(*again), (std::map<std::pair<UInt16, UInt16>, std::string> {{{1, 1}, grix::text::ToUTF8(back)}}));
    }
}

// Padded text gives a wide or fullwidth character and an emoji two columns, as a terminal shows
// them: right-aligned in one column, each line's text ends where "xx|" ends. Widths are Python's
// unicodedata.east_asian_width (W), and Emoji_Presentation of Unicode's emoji-data.txt for the
// regional indicator (East Asian Width N).
TEST_F(TextExportHost, PaddingGivesWideCharactersAndEmojiTwoColumns)
{
    const std::vector<std::u16string> twoColumns = {u"xx", u"\u65E5", u"\U0001F600", u"\u231A", u"\U0001F1EF",
                                                    u"\uFF01"};
    std::vector<TextCell> cells;
    for (size_t i = 0; i < twoColumns.size(); ++i)
        cells.push_back({UInt16(i + 1), 1, twoColumns[i] + u"|", kSVAlignRight});
    cells.push_back({UInt16(twoColumns.size() + 1), 1, u"\u00E9x|", kSVAlignRight});
    ASSERT_EQ(Export(cells, kUTF8TextEncoding, kSVDelimiterSpace, "padded.txt"), noErr);
    const std::string file = Bytes("padded.txt");
    const size_t spaces = file.find_first_not_of(' ');
    ASSERT_NE(spaces, std::string::npos);
    std::string expected;
    for (const TextCell& cell : cells) {
        const std::vector<UniChar> units(cell.text.begin(), cell.text.end());
        expected += std::string(spaces, ' ') + grix::text::ToUTF8(units) + "\n";
    }
    EXPECT_EQ(file, expected);
}
