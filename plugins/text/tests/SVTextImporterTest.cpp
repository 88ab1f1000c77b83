#include "plugins/text/SVTextImporter.h"
#include "plugins/text/tests/TextTestSupport.h"

#include "foundation/CEncToUnicode.h"
#include "testing/CorpusTest.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <random>

using namespace grixtest;

namespace {

struct Delimiters {
    SInt16 columnKind;
    SInt16 rowKind;
    const char* customColumn = nullptr;
    const char* customRow = nullptr;
};

void Configure(SVFakeHost& host, const Delimiters& d)
{
    host.columnKind = d.columnKind;
    host.rowKind = d.rowKind;
    host.hasCustomColumn = d.customColumn != nullptr;
    host.customColumn = d.customColumn ? d.customColumn : "";
    host.hasCustomRow = d.customRow != nullptr;
    host.customRow = d.customRow ? d.customRow : "";
}

const Delimiters kCommaReturn {kSVDelimiterComma, kSVDelimiterReturn};
const Delimiters kTabReturn {kSVDelimiterTab, kSVDelimiterReturn};

} // namespace

TEST(TextImporter, SplitsFieldsAndLines)
{
    struct Case {
        const char* what;
        Delimiters delimiters;
        std::string bytes;
        std::vector<Cell> cells;
    };
    const Case cases[] = {
        {"CR LF is one line end", kCommaReturn, "a,b\r\nc", {{1, 1, "a"}, {1, 2, "b"}, {2, 1, "c"}}},
        {"bare LF", kCommaReturn, "a,b\nc", {{1, 1, "a"}, {1, 2, "b"}, {2, 1, "c"}}},
        {"bare CR", kCommaReturn, "a,b\rc", {{1, 1, "a"}, {1, 2, "b"}, {2, 1, "c"}}},
        {"LF CR is two line ends", kCommaReturn, "a\n\rb", {{1, 1, "a"}, {3, 1, "b"}}},
        {"quoted delimiter", kCommaReturn, "\"x,y\",z", {{1, 1, "x,y"}, {1, 2, "z"}}},
        {"doubled quote", kCommaReturn, "\"a\"\"b\",c", {{1, 1, "a\"b"}, {1, 2, "c"}}},
        {"quoted line break", kCommaReturn, "\"l1\r\nl2\",z\nw", {{1, 1, "l1\r\nl2"}, {1, 2, "z"}, {2, 1, "w"}}},
        {"empty quoted field", kCommaReturn, "\"\",x", {{1, 2, "x"}}},
        {"empty field moves right", kCommaReturn, "a,,b", {{1, 1, "a"}, {1, 3, "b"}}},
        {"empty lines move down", kCommaReturn, "a\n\n\nb", {{1, 1, "a"}, {4, 1, "b"}}},
        {"quoted tab", kTabReturn, "\"a\tb\"\tc", {{1, 1, "a\tb"}, {1, 2, "c"}}},
        {"quoted line break with tabs", kTabReturn, "\"l1\rl2\"\tz\rw", {{1, 1, "l1\rl2"}, {1, 2, "z"}, {2, 1, "w"}}},
        {"quoted semicolon", {kSVDelimiterCustom, kSVDelimiterReturn, ";"}, "\"a;b\";c", {{1, 1, "a;b"}, {1, 2, "c"}}},
        {"no quoting with other delimiters", {kSVDelimiterCustom, kSVDelimiterReturn, "|"}, "\"a|b\"",
         {{1, 1, "\"a"}, {1, 2, "b\""}}},
        {"trailing line end adds no row", kTabReturn, "a\tb\r\n", {{1, 1, "a"}, {1, 2, "b"}}},
        {"two-character column delimiter", {kSVDelimiterCustom, kSVDelimiterReturn, ";;"}, "a;;b;c",
         {{1, 1, "a"}, {1, 2, "b;c"}}},
        {"delimiter prefix at the end", {kSVDelimiterCustom, kSVDelimiterReturn, ";;"}, "a;", {{1, 1, "a;"}}},
        {"literal CR LF row delimiter", {kSVDelimiterTab, kSVDelimiterCustom, nullptr, "\r\n"}, "a\nb\r\nc",
         {{1, 1, "a\nb"}, {2, 1, "c"}}},
        {"LF CR row delimiter means any line end", {kSVDelimiterTab, kSVDelimiterCustom, nullptr, "\n\r"},
         "a\nb\rc\r\nd", {{1, 1, "a"}, {2, 1, "b"}, {3, 1, "c"}, {4, 1, "d"}}},
        {"line break as column delimiter", {kSVDelimiterCustom, kSVDelimiterCustom, "\n", ";"}, "a\nb;c",
         {{1, 1, "a"}, {1, 2, "b"}, {2, 1, "c"}}},
        {"column delimiter wins over a row delimiter that starts alike",
         {kSVDelimiterCustom, kSVDelimiterCustom, "::", ":"}, "a::b:c", {{1, 1, "a"}, {1, 2, "b"}, {2, 1, "c"}}},
        {"one-character column delimiter that starts the row delimiter",
         {kSVDelimiterCustom, kSVDelimiterCustom, ":", "::"}, "a::b", {{1, 1, "a"}, {1, 3, "b"}}},
        {"empty file", kCommaReturn, "", {}},
        {"one byte", kCommaReturn, "x", {{1, 1, "x"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SVFakeHost host;
        Configure(host, c.delimiters);
        EXPECT_EQ(ImportBytes(host, c.bytes), noErr);
        ASSERT_EQ(host.sheets.size(), 1u);
        EXPECT_EQ(CellsOf(host), c.cells);
        EXPECT_EQ(host.fileInfoFormat, 4);
    }
}

// Quotes open a quoted field only where the field starts; elsewhere they are
// text, as spreadsheet programs read such files.
TEST(TextImporter, QuotesInsideAFieldAreText)
{
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<Cell> cells;
    };
    const Case cases[] = {
        {"inch mark", "Monitor,5\" screen,x\r\nKeyboard,105 keys,y\r\n",
         {{1, 1, "Monitor"}, {1, 2, "5\" screen"}, {1, 3, "x"}, {2, 1, "Keyboard"}, {2, 2, "105 keys"}, {2, 3, "y"}}},
        {"quoted word inside a field", "id,note\n7,call \"Ann\" back,done\n8,ok\n",
         {{1, 1, "id"}, {1, 2, "note"}, {2, 1, "7"}, {2, 2, "call \"Ann\" back"}, {2, 3, "done"}, {3, 1, "8"},
          {3, 2, "ok"}}},
        {"feet and inches", "height,6'2\"\nwidth,3\"\n",
         {{1, 1, "height"}, {1, 2, "6'2\""}, {2, 1, "width"}, {2, 2, "3\""}}},
        {"quote at a field's start still quotes", "a,\"b,\"\"c\"\"\",d\n",
         {{1, 1, "a"}, {1, 2, "b,\"c\""}, {1, 3, "d"}}},
        {"quote at the start of a line", "\"x\ny\",z\nw\n", {{1, 1, "x\ny"}, {1, 2, "z"}, {2, 1, "w"}}},
        {"text after a closing quote", "\"ab\"cd\"e,f\n", {{1, 1, "abcd\"e"}, {1, 2, "f"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SVFakeHost host;
        Configure(host, kCommaReturn);
        EXPECT_EQ(ImportBytes(host, c.bytes), noErr);
        EXPECT_EQ(CellsOf(host), c.cells);
    }
}

TEST(TextImporter, ReadsUtf16WithEitherByteOrderMark)
{
    // "Ж,é" U+2029 "€"
    const std::string bigEndian("\xFE\xFF\x04\x16\x00,\x00\xE9\x20\x29\x20\xAC", 12);
    const std::string littleEndian("\xFF\xFE\x16\x04,\x00\xE9\x00\x29\x20\xAC\x20", 12);
    for (const std::string& bytes : {bigEndian, littleEndian}) {
        SVFakeHost host;
        Configure(host, kCommaReturn);
        EXPECT_EQ(ImportBytes(host, bytes), noErr);
        EXPECT_EQ(CellsOf(host), (std::vector<Cell> {{1, 1, "Ж"}, {1, 2, "é"}, {2, 1, "€"}}));
        for (const RecordedCell& cell : host.sheets[0].cells)
            EXPECT_EQ(cell.encoding, kUnicode);
    }
}

TEST(TextImporter, Utf16Details)
{
    auto utf16le = [](const std::u16string& text) {
        std::string bytes("\xFF\xFE", 2);
        for (char16_t unit : text) {
            bytes += char(unit & 0xFF);
            bytes += char(unit >> 8);
        }
        return bytes;
    };
    struct Case {
        const char* what;
        UInt32 encoding;
        std::string bytes;
        std::vector<Cell> cells;
    };
    const Case cases[] = {
        {"quotes", kMacRoman, utf16le(u"\"Ж,\"\"ё\"\"\",x\r\ny"), {{1, 1, "Ж,\"ё\""}, {1, 2, "x"}, {2, 1, "y"}}},
        {"a mark and nothing else", kMacRoman, "\xFF\xFE", {}},
        {"an odd last byte is dropped", kMacRoman, utf16le(u"ab") + "c", {{1, 1, "ab"}}},
        {"16-bit Unicode without a mark is big-endian", kUnicode, std::string("\x04\x16\x00,\x00z", 6),
         {{1, 1, "Ж"}, {1, 2, "z"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SVFakeHost host;
        Configure(host, kCommaReturn);
        host.encoding = c.encoding;
        EXPECT_EQ(ImportBytes(host, c.bytes), noErr);
        EXPECT_EQ(CellsOf(host), c.cells);
    }
}

TEST(TextImporter, EightBitCellsCarryTheImportEncoding)
{
    SVFakeHost host;
    Configure(host, kTabReturn);
    host.encoding = kMacCyrillic;
    EXPECT_EQ(ImportBytes(host, EncodeText("Привет\tмир", kMacCyrillic)), noErr);
    EXPECT_EQ(CellsOf(host), (std::vector<Cell> {{1, 1, "Привет"}, {1, 2, "мир"}}));
    EXPECT_EQ(host.sheets[0].cells[0].encoding, kMacCyrillic);
}

// UTF-8 is read as such after its mark, or when the whole file is UTF-8 with at least one
// character beyond ASCII; otherwise the import encoding holds for all of it.
TEST(TextImporter, ReadsUtf8ByItsMarkOrWhenTheWholeFileIsUtf8)
{
    const std::string places = "Zürich,東京,Москва\r\n";
    const std::vector<Cell> placeCells {{1, 1, "Zürich"}, {1, 2, "東京"}, {1, 3, "Москва"}};
    struct Case {
        const char* what;
        UInt32 chosen;
        std::string bytes;
        std::vector<Cell> cells;
        UInt32 encoding;
    };
    const Case cases[] = {
        {"after the mark", kMacRoman, "\xEF\xBB\xBF" + places, placeCells, kUTF8},
        {"without it", kMacRoman, places, placeCells, kUTF8},
        {"whatever code page is chosen", kMacCyrillic, places, placeCells, kUTF8},
        {"the mark before ASCII alone", kMacRoman, "\xEF\xBB\xBF" "a,b", {{1, 1, "a"}, {1, 2, "b"}}, kUTF8},
        {"ASCII alone keeps the code page", kMacCyrillic, "a,b", {{1, 1, "a"}, {1, 2, "b"}}, kMacCyrillic},
        {"Mac Roman with high bytes is no UTF-8", kMacRoman, "Z\x9Frich,caf\x8E", {{1, 1, "Zürich"}, {1, 2, "café"}},
         kMacRoman},
        {"a sequence cut short by the file's end", kMacRoman, "ab,Z\xC3", {{1, 1, "ab"}, {1, 2, "Z√"}}, kMacRoman},
        {"an overlong form", kMacRoman, "\xC0\xAF", {{1, 1, "¿Ø"}}, kMacRoman},
        {"UTF-8 chosen: bytes that are not stay UTF-8", kUTF8, "Z\x9Frich", {{1, 1, "Z?rich"}}, kUTF8},
        {"UTF-8 chosen, and the mark", kUTF8, "\xEF\xBB\xBF" + places, placeCells, kUTF8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SVFakeHost host;
        Configure(host, kCommaReturn);
        host.encoding = c.chosen;
        EXPECT_EQ(ImportBytes(host, c.bytes), noErr);
        EXPECT_EQ(CellsOf(host), c.cells);
        for (const RecordedCell& cell : host.sheets[0].cells)
            EXPECT_EQ(cell.encoding, c.encoding) << cell.row << "/" << cell.column;
    }
}

// An encoding the user chose for the file (the question's answer, one named to a tool) is the one
// the file is read in, even where the file is well-formed UTF-8 throughout (Mac Roman's "Zo√´" is).
// Only a byte-order mark decides over it. Without the choice the answer is a default that UTF-8
// throughout overrules, but not pairs that are UTF-8 only by chance: Mac Roman's "qu’à", an
// apostrophe and an accented letter, is an Armenian letter glued to a Latin one.
TEST(TextImporter, TheEncodingTheUserChoseHolds)
{
    const std::string utf16("\xFF\xFE\x16\x04,\x00\xE9\x00", 8); // "Ж,é"
    struct Case {
        const char* what;
        std::string bytes;
        UInt32 answer;
        UInt8 flags;
        std::vector<Cell> cells;
        UInt32 encoding;
    };
    const Case cases[] = {
        {"UTF-8 throughout, Mac Roman chosen", "Zo\xC3\xAB,caf\xC3\xA9", kMacRoman, kSVDelimitersEncodingChosen,
         {{1, 1, "Zo√´"}, {1, 2, "caf√©"}}, kMacRoman},
        {"the same as a default", "Zo\xC3\xAB,caf\xC3\xA9", kMacRoman, 0, {{1, 1, "Zoë"}, {1, 2, "café"}}, kUTF8},
        {"UTF-8 by chance, Mac Roman chosen", "qu\xD5\x88 la,jusqu\xD5\x88", kMacRoman, kSVDelimitersEncodingChosen,
         {{1, 1, "qu’à la"}, {1, 2, "jusqu’à"}}, kMacRoman},
        {"the same as a default: no evidence of UTF-8", "qu\xD5\x88 la,jusqu\xD5\x88", kMacRoman, 0,
         {{1, 1, "qu’à la"}, {1, 2, "jusqu’à"}}, kMacRoman},
        {"UTF-8 but for a stray byte, Mac Roman chosen", "Zo\xC3\xAB,Z\xC3\xBCrich,M\x9Fnchen", kMacRoman,
         kSVDelimitersEncodingChosen, {{1, 1, "Zo√´"}, {1, 2, "Z√ºrich"}, {1, 3, "München"}}, kMacRoman},
        {"ASCII, Mac Cyrillic chosen", "a,b", kMacCyrillic, kSVDelimitersEncodingChosen, {{1, 1, "a"}, {1, 2, "b"}},
         kMacCyrillic},
        {"a UTF-8 mark decides", "\xEF\xBB\xBF" "Zo\xC3\xAB", kMacRoman, kSVDelimitersEncodingChosen,
         {{1, 1, "Zoë"}}, kUTF8},
        {"a UTF-16 mark decides", utf16, kMacRoman, kSVDelimitersEncodingChosen, {{1, 1, "Ж"}, {1, 2, "é"}}, kUnicode},
        {"16-bit Unicode chosen without a mark", std::string("\x04\x16\x00,\x00z", 6), kUnicode,
         kSVDelimitersEncodingChosen, {{1, 1, "Ж"}, {1, 2, "z"}}, kUnicode},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SVFakeHost host;
        Configure(host, kCommaReturn);
        host.encoding = c.answer;
        host.delimiterFlags = c.flags;
        EXPECT_EQ(ImportBytes(host, c.bytes), noErr);
        EXPECT_EQ(CellsOf(host), c.cells);
        for (const RecordedCell& cell : host.sheets[0].cells)
            EXPECT_EQ(cell.encoding, c.encoding) << cell.row << "/" << cell.column;
    }
}

// Before it asks, the importer tells the host what the file is, so the question can show the
// encoding and the column delimiter that will be used: the delimiters as the rows will be read,
// and for code-page text the Western page that reads its letters as letters.
TEST(TextImporter, TellsTheHostWhatTheFileIs)
{
    std::string mostlyUTF8;
    for (int row = 0; row < 40; ++row) // 240 characters beyond ASCII: enough for two stray bytes
        mostlyUTF8 += "Zo\xC3\xAB,\xCE\x91\xCE\xB8\xCE\xAE\xCE\xBD\xCE\xB1\n";
    std::u16string paragraphs = u"\uFEFF";
    while (paragraphs.size() < 4096)
        paragraphs += u"Stra\u00DFe;\u6771\u4EAC\u2029";
    std::string utf16;
    for (const char16_t unit : paragraphs)
        utf16 += std::string {char(unit & 0xFF), char(unit >> 8)};
    struct Case {
        const char* what;
        std::string bytes;
        UInt8 text;
        UInt8 columns;
        UInt32 strayBytes = 0;
        UInt8 page = 0;
    };
    const Case cases[] = {
        {"Latin-1 at semicolons", "Name;Stadt\nM\xFCller;Stra\xDF" "e\n", kSVFileTextOther, kSVFileColumnSemicolon, 0,
         kSVFilePageWindowsLatin1},
        {"Mac Roman at commas", "Name,Stadt\nJ\x9Frgen,K\x9Aln\n", kSVFileTextOther, kSVFileColumnComma, 0,
         kSVFilePageMacRoman},
        {"code-page bytes that read alike", "Name,Preis\nx,\x80\n", kSVFileTextOther, kSVFileColumnComma},
        {"UTF-8 at commas", "Name,Stadt\nM\xC3\xBCller,Stra\xC3\x9F" "e\n", kSVFileTextUTF8, kSVFileColumnComma},
        {"ASCII at tabs", "a\tb\r\nc\td\r\n", kSVFileTextASCII, kSVFileColumnTab},
        {"UTF-8 after its mark, one column", "\xEF\xBB\xBF" "a\nb\n", kSVFileTextUTF8Mark, 0},
        {"UTF-8 but for one Latin-1 byte", mostlyUTF8 + "Zo\xEB,x\n", kSVFileTextUTF8Mostly, kSVFileColumnComma, 1},
        {"and a NUL past the first block", mostlyUTF8 + std::string(4096, 'x') + std::string("\nZo\xEB,\0\n", 7),
         kSVFileTextUTF8Mostly, kSVFileColumnComma, 2},
        {"a few stray bytes, no UTF-8", "a,b\n" + std::string(8000, 'x') + "\xE9,\x80\n", kSVFileTextOther,
         kSVFileColumnComma, 0, kSVFilePageWindowsLatin1},
        {"a UTF-8 mark before a quoted first field holding the delimiter",
         "\xEF\xBB\xBF\"Name, First\",Age\n\"Doe, Jane\",42\n", kSVFileTextUTF8Mark, kSVFileColumnComma},
        {"UTF-16 rows that U+2029 ends", utf16, kSVFileTextUTF16Mark, kSVFileColumnSemicolon},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SVFakeHost host;
        Configure(host, kTabReturn);
        EXPECT_EQ(ImportBytes(host, c.bytes), noErr);
        EXPECT_EQ(host.fileText, c.text);
        EXPECT_EQ(host.fileColumns, c.columns);
        EXPECT_EQ(host.fileStrayBytes, c.strayBytes);
        EXPECT_EQ(host.filePage, c.page);
    }
}

// Read as UTF-8, a byte that is no UTF-8 reaches the host as it is, which shows it as U+FFFD, and a
// NUL byte past the first block, a character the host would keep, as U+FFFD itself. In a code page
// both stay bytes.
TEST(TextImporter, StrayBytesOfUtf8TextShowAsReplacementCharacters)
{
    const std::string first(4096, 'x');
    const std::string file = first + std::string("\nZo\xC3\xAB,Zo\xEB\na\0b,\xCE\x91\n", 17);
    struct Case {
        const char* what;
        UInt32 answer;
        std::vector<std::string> bytes;
    };
    const Case cases[] = {
        {"UTF-8", kUTF8, {first, "Zo\xC3\xAB", "Zo\xEB", "a\xEF\xBF\xBD" "b", "\xCE\x91"}},
        {"the code page chosen instead", kMacRoman, {first, "Zo\xC3\xAB", "Zo\xEB", std::string("a\0b", 3), "\xCE\x91"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SVFakeHost host;
        Configure(host, kCommaReturn);
        host.encoding = c.answer;
        ASSERT_EQ(ImportBytes(host, file), noErr);
        std::vector<std::string> bytes;
        for (const RecordedCell& cell : host.sheets[0].cells) {
            bytes.push_back(cell.bytes);
            EXPECT_EQ(cell.encoding, c.answer);
        }
        EXPECT_EQ(bytes, c.bytes);
    }
}

// A file of any size is UTF-8 when its well-formed characters beyond ASCII outnumber its stray
// bytes, and a NUL is one of those: read as U+FFFD, wherever it is, never taken for binary data or
// a code page's sign. Code-page text, and UTF-16 with its NUL bytes, keep their code page.
TEST(TextImporter, AFileIsUtf8WhenItsCharactersOutnumberItsStrayBytes)
{
    const std::string fffd = "\xEF\xBF\xBD";
    struct Case {
        const char* what;
        std::string bytes;
        UInt8 text;
        UInt32 strayBytes;
        std::vector<std::string> cells; // UTF-8 cells as they are, code-page ones in their bytes
    };
    const Case cases[] = {
        {"a small UTF-8 file with one Latin-1 byte", "Name,City\nZo\xC3\xAB,Z\xC3\xBCrich\nAnna,M\xFCnchen\n",
         kSVFileTextUTF8Mostly, 1, {"Name", "City", "Zo\xC3\xAB", "Z\xC3\xBCrich", "Anna", "M\xFCnchen"}},
        {"a NUL in the first block", std::string("Zo\xC3\xAB,Z\xC3\xBCrich,M\0nchen", 20), kSVFileTextUTF8Mostly, 1,
         {"Zo\xC3\xAB", "Z\xC3\xBCrich", "M" + fffd + "nchen"}},
        {"NUL bytes at even and odd offsets", std::string("\xC5\x81\xC3\xB3" "d\xC5\xBA,Zo\xC3\xAB\na\0\0b", 17),
         kSVFileTextUTF8Mostly, 2, {"\xC5\x81\xC3\xB3" "d\xC5\xBA", "Zo\xC3\xAB", "a" + fffd + fffd + "b"}},
        {"as many stray bytes as characters: a code page", "Zo\xC3\xAB,M\xFCnchen\n", kSVFileTextOther, 0,
         {"Zo\xC3\xAB", "M\xFCnchen"}},
        {"Latin-1 with a pair that is UTF-8 by chance", "\xC2\xA9 M\xFCller,Stra\xDF" "e\n", kSVFileTextOther, 0,
         {"\xC2\xA9 M\xFCller", "Stra\xDF" "e"}},
        {"Windows text with its quotes", "\x93Zo\xEB\x94,caf\xE9\n", kSVFileTextOther, 0, {"\x93Zo\xEB\x94", "caf\xE9"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SVFakeHost host;
        Configure(host, kCommaReturn);
        host.proposeEncoding = [](UInt8 fileText, UInt8) {
            return fileText == kSVFileTextUTF8 || fileText == kSVFileTextUTF8Mostly ? kUTF8 : kMacRoman;
        };
        ASSERT_EQ(ImportBytes(host, c.bytes), noErr);
        EXPECT_EQ(host.fileText, c.text);
        EXPECT_EQ(host.fileStrayBytes, c.strayBytes);
        std::vector<std::string> cells;
        for (const RecordedCell& cell : host.sheets[0].cells) {
            cells.push_back(cell.bytes);
            EXPECT_EQ(cell.encoding, c.text == kSVFileTextOther ? kMacRoman : kUTF8);
        }
        EXPECT_EQ(cells, c.cells);
    }
    // UTF-16 without a mark, read as such when the user says so.
    SVFakeHost host;
    Configure(host, kCommaReturn);
    host.encoding = kUnicode;
    ASSERT_EQ(ImportBytes(host, std::string("\0Z\0o\0\xEB\0,\0M\0\xFC\0\n", 14)), noErr);
    EXPECT_EQ(host.fileText, kSVFileTextOther);
    EXPECT_EQ(CellsOf(host), (std::vector<Cell> {{1, 1, "Zo\u00EB"}, {1, 2, "M\u00FC"}}));
}

// The decision is the whole file's: one that is UTF-8 only in its first megabytes is read in its
// code page from its first line on, and one whose first character beyond ASCII comes late is
// UTF-8 however its sequences fall on the read buffer's edges.
TEST(TextImporter, TheUtf8DecisionCoversTheWholeFile)
{
    std::string ascii;
    while (ascii.size() < (2u << 20))
        ascii += std::string(99, 'x') + "\r";
    const size_t lines = ascii.size() / 100;

    SVFakeHost host;
    Configure(host, kTabReturn);
    ASSERT_EQ(ImportBytes(host, "Zürich\r" + ascii + "caf\x8E\r"), noErr);
    ASSERT_EQ(host.sheets[0].cells.size(), lines + 2);
    EXPECT_EQ(host.sheets[0].cells.front().Utf8(), "Z√ºrich");
    EXPECT_EQ(host.sheets[0].cells.back().Utf8(), "café");
    for (const RecordedCell& cell : host.sheets[0].cells)
        ASSERT_EQ(cell.encoding, kMacRoman) << cell.row;

    for (size_t at : {65534u, 65535u, 65536u, 65537u, 100000u, 131071u, 200000u}) {
        SCOPED_TRACE(at);
        std::string bytes = ascii.substr(0, at) + "\xF0\x9F\x98\x80" + ascii.substr(at);
        ASSERT_EQ(ImportBytes(host, bytes), noErr);
        const UInt16 row = UInt16(at / 100 + 1);
        bool found = false;
        for (const RecordedCell& cell : host.sheets[0].cells) {
            if (cell.row != row)
                continue;
            found = true;
            EXPECT_NE(cell.Utf8().find("😀"), std::string::npos) << cell.Utf8();
            EXPECT_EQ(cell.encoding, kUTF8);
        }
        EXPECT_TRUE(found);
        EXPECT_EQ(host.sheets[0].cells.back().encoding, kUTF8);
    }
}

// A cell holds 32,767 UTF-16 units: a longer UTF-8 field is cut between characters.
TEST(TextImporter, LongUtf8FieldsAreCutBetweenCharacters)
{
    auto repeat = [](const std::string& text, size_t count) {
        std::string out;
        for (size_t i = 0; i < count; ++i)
            out += text;
        return out;
    };
    struct Case {
        const char* what;
        std::string field;
        std::string kept;
        SInt32 result;
    };
    const Case cases[] = {
        {"two bytes a character", repeat("é", 40000), repeat("é", 32767), kErrSheetTruncated},
        {"three bytes a character", repeat("東", 40000), repeat("東", 32767), kErrSheetTruncated},
        {"four bytes and two units a character", repeat("😀", 20000), repeat("😀", 16383), kErrSheetTruncated},
        {"the last unit is the limit", std::string(32766, 'x') + "東東", std::string(32766, 'x') + "東",
         kErrSheetTruncated},
        {"exactly what fits", repeat("é", 32767), repeat("é", 32767), noErr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SVFakeHost host;
        Configure(host, kTabReturn);
        EXPECT_EQ(ImportBytes(host, c.field + "\tz"), c.result);
        const std::vector<Cell> cells = CellsOf(host);
        ASSERT_EQ(cells.size(), 2u);
        EXPECT_TRUE(std::get<2>(cells[0]) == c.kept) << std::get<2>(cells[0]).size();
        EXPECT_EQ(std::get<2>(cells[1]), "z");
    }
}

// Whatever the bytes of a field read as UTF-8 without the whole-file check (after the mark, or
// with UTF-8 chosen), its cell converts to no more UTF-16 units than a cell holds: each byte that is
// no UTF-8 becomes a U+FFFD of its own.
TEST(TextImporter, NoUtf8CellPassesTheCellLimitWhateverItsBytes)
{
    std::string field;
    for (int i = 0; i < 40000; ++i)
        field += "\xE0" "ab";
    CEncToUnicode converter(kUTF8);
    for (const auto& [what, bytes] : {std::pair{"after the mark", "\xEF\xBB\xBF" + field + "\tz"},
             std::pair{"UTF-8 chosen", field + "\tz"}}) {
        SCOPED_TRACE(what);
        SVFakeHost host;
        Configure(host, kTabReturn);
        host.encoding = kUTF8;
        EXPECT_EQ(ImportBytes(host, bytes), kErrSheetTruncated);
        ASSERT_EQ(host.sheets[0].cells.size(), 2u);
        const RecordedCell& cell = host.sheets[0].cells[0];
        EXPECT_EQ(cell.encoding, kUTF8);
        std::vector<UInt8> units;
        converter.ConvertAppend(cell.bytes.data(), cell.bytes.size(), units);
        EXPECT_EQ(units.size() / 2, SVTextImporter::kMaxFieldChars);
        EXPECT_EQ(host.sheets[0].cells[1].Utf8(), "z");
    }
}

TEST(TextImporter, LongFieldsArriveWhole)
{
    for (size_t length : {511u, 512u, 513u, 600u, 1100u, 5000u}) {
        SCOPED_TRACE(length);
        SVFakeHost host;
        Configure(host, kTabReturn);
        std::string field;
        for (size_t i = 0; i < length; ++i)
            field += char('a' + i % 26);
        EXPECT_EQ(ImportBytes(host, field + "\tz"), noErr);
        EXPECT_EQ(CellsOf(host), (std::vector<Cell> {{1, 1, field}, {1, 2, "z"}}));
    }
}

TEST(TextImporter, DelimiterSplitAcrossTheReadBuffer)
{
    // The ";;" at each offset around the 64 KiB refill must still be one delimiter.
    for (size_t before : {65534u, 65535u, 65536u, 65537u, 65536u - 100u}) {
        SCOPED_TRACE(before);
        SVFakeHost host;
        Configure(host, {kSVDelimiterCustom, kSVDelimiterReturn, ";;"});
        std::string bytes;
        while (bytes.size() + 8 < before)
            bytes += "abcdefg\r";
        bytes.append(before - bytes.size(), 'x');
        bytes += ";;y";
        EXPECT_EQ(ImportBytes(host, bytes), noErr);
        ASSERT_FALSE(host.sheets[0].cells.empty());
        const RecordedCell& last = host.sheets[0].cells.back();
        EXPECT_EQ(last.bytes, "y");
        EXPECT_EQ(last.column, 2);
    }
}

TEST(TextImporter, ProgressEndsAt100)
{
    SVFakeHost host;
    Configure(host, kTabReturn);
    std::string bytes;
    for (int i = 0; i < 1000; ++i)
        bytes += "cell\tcell\r";
    EXPECT_EQ(ImportBytes(host, bytes), noErr);
    const auto& cells = host.sheets[0].cells;
    EXPECT_LT(cells.front().percent, 5);
    EXPECT_EQ(cells.back().percent, 100);
    // Each cell reports the whole percent of the file read once its delimiter is.
    ASSERT_EQ(cells.size(), 2000u);
    for (size_t k = 0; k < cells.size(); ++k)
        ASSERT_EQ(cells[k].percent, SInt16(100 * (5 * (k + 1)) / bytes.size())) << k;
}

TEST(TextImporter, HostFailuresEndTheImport)
{
    struct Case {
        const char* what;
        SInt32 delimiterError;
        SInt32 addSheetError;
        SInt32 addCellError;
        bool fileExists;
        SInt32 result;
        size_t cells;
    };
    const Case cases[] = {
        {"delimiter dialog cancelled", userCanceledErr, 0, 0, true, userCanceledErr, 0},
        {"sheet refused", 0, memFullErr, 0, true, memFullErr, 0},
        {"cell refused", 0, 0, -34, true, -34, 1},
        {"file missing", 0, 0, 0, false, -43, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SVFakeHost host;
        Configure(host, kTabReturn);
        host.delimiterError = c.delimiterError;
        host.addSheetError = c.addSheetError;
        host.addCellError = c.addCellError;
        host.failCellNumber = c.addCellError ? 2 : 0;
        if (c.fileExists)
            host.files["in.txt"] = "a\tb\tc";
        EXPECT_EQ(host.RunImport(ImporterMain, "in.txt"), c.result);
        const size_t cells = host.sheets.empty() ? 0 : host.sheets[0].cells.size();
        EXPECT_EQ(cells, c.cells);
    }
}

TEST(TextImporter, KeepsWhatASheetHoldsAndSaysTheFileWasCut)
{
    struct Case {
        const char* what;
        std::string bytes;
        size_t cells;
        Cell last;
    };
    std::string manyLines;
    for (int i = 1; i <= 70000; ++i)
        manyLines += "r\n";
    std::string wideLine;
    for (int i = 1; i <= 300; ++i) {
        wideLine += 'f';
        wideLine += std::to_string(i); // one piece at a time: g++ 12 warns falsely on "f" + string
        wideLine += '\t';
    }
    wideLine += "\nnext";
    const std::string longField = std::string(40000, 'q') + "\tz";
    const Case cases[] = {
        {"70,000 lines", manyLines, SVTextImporter::kMaxRow, {65534, 1, "r"}},
        {"300 fields in a line", wideLine, 257, {2, 1, "next"}},
        {"a field longer than a cell holds", longField, 2, {1, 2, "z"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SVFakeHost host;
        Configure(host, kTabReturn);
        EXPECT_EQ(ImportBytes(host, c.bytes), kErrSheetTruncated);
        ASSERT_EQ(host.sheets.size(), 1u);
        const auto cells = CellsOf(host);
        EXPECT_EQ(cells.size(), c.cells);
        EXPECT_EQ(cells.back(), c.last);
        for (const Cell& cell : cells) {
            ASSERT_LE(std::get<0>(cell), int(SVTextImporter::kMaxRow));
            ASSERT_LE(std::get<1>(cell), int(SVTextImporter::kMaxColumn));
            ASSERT_LE(std::get<2>(cell).size(), SVTextImporter::kMaxFieldChars);
        }
    }
}

TEST(TextImporter, TheLastRowThatFitsIsNotACut)
{
    std::string bytes;
    for (UInt32 i = 1; i <= SVTextImporter::kMaxRow; ++i)
        bytes += "r\r\n";
    SVFakeHost host;
    Configure(host, kTabReturn);
    host.countOnly = true;
    EXPECT_EQ(ImportBytes(host, bytes + "\r\n\r\n"), noErr);
    EXPECT_EQ(host.cellCount, SVTextImporter::kMaxRow);
}

TEST(TextImporter, SurvivesRandomBytes)
{
    // Random files under random delimiters: every run ends with a code and
    // every cell lies inside the sheet.
    std::mt19937 random(20261213);
    const Delimiters delimiters[] = {kCommaReturn, kTabReturn, {kSVDelimiterCustom, kSVDelimiterCustom, "\"\"", "\n\r"},
                                     {kSVDelimiterCustom, kSVDelimiterCustom, ",", ","}};
    // No NUL: a file holding one is refused before the tokenizer sees it.
    const char alphabet[] = {',', '"', '\r', '\n', '\t', ';', 'a', char(0xFE), char(0xFF), char(0x20), char(0x29)};
    for (int round = 0; round < 300; ++round) {
        SVFakeHost host;
        Configure(host, delimiters[round % 4]);
        host.countOnly = true;
        std::string bytes(random() % 2048, '\0');
        for (char& c : bytes) {
            c = random() % 4 ? alphabet[random() % sizeof alphabet] : char(random());
            if (c == '\0')
                c = 'b';
        }
        const SInt32 result = ImportBytes(host, bytes);
        EXPECT_TRUE(result == noErr || result == kErrSheetTruncated) << result;
        EXPECT_LE(host.maxColumn, SVTextImporter::kMaxColumn);
        EXPECT_LE(host.textBytes, bytes.size() * 2);
    }
}

// The text importer is tried last and takes every file: a file that is not
// text is refused, saying what it seems to be, and no sheet is made.
TEST(TextImporter, RefusesFilesThatAreNotText)
{
    auto zeros = [](size_t count) { return std::string(count, '\0'); };
    std::string pict = zeros(512) + std::string("\x00\x40\x00\x00\x00\x00\x00\x10\x00\x10\x00\x11\x02\xFF", 14)
        + zeros(40);
    struct Case {
        const char* what;
        std::string bytes;
        SInt32 result;
        bool asked = false; // whether the delimiters are asked for first
    };
    // What no encoding makes text is refused before the delimiters are asked for, and already by
    // the check-file phase, so the host asks the user nothing about it. Control characters, and
    // NUL bytes that UTF-16 without a mark could explain, take the delimiters and the encoding to
    // judge: refused after the question.
    const Case cases[] = {
        {"AppleWorks 6 word processing", std::string("\x06\x07\xE1\x00" "BOBO\x06\x07\xE1\x00", 12) + zeros(300),
         kErrOtherAppleWorksDocument},
        {"ClarisWorks 4 spreadsheet", std::string("\x04\x00\x00\x00" "BOBO", 8) + zeros(300),
         kErrOtherAppleWorksDocument},
        {"PICT with its file header", pict, kErrPictureFile},
        {"PNG", std::string("\x89PNG\r\n\x1A\n\x00\x00\x00\x0DIHDR", 16) + zeros(20), kErrPictureFile},
        {"PNG signature alone, no NUL", "\x89PNG\r\n\x1A\nabc", kErrPictureFile},
        {"GIF", "GIF89a\x01\x01\x01\x01", kErrPictureFile},
        {"JPEG", std::string("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00", 11) + zeros(20), kErrPictureFile},
        {"Windows metafile", std::string("\xD7\xCD\xC6\x9A\x00\x00", 6) + zeros(40), kErrPictureFile},
        {"damaged zip workbook", std::string("PK\x03\x04\x14\x00", 6) + zeros(40), kErrDamagedWorkbook},
        {"compound file", std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + zeros(40), kErrDamagedWorkbook},
        {"unknown binary", std::string("\x7F" "ELF\x02\x01\x01", 7) + zeros(40), kErrBinaryFile},
        {"a program's signature alone", "\x7F" "ELFabc", kErrBinaryFile},
        {"gzip", "\x1F\x8B\x08\x08" "abc", kErrBinaryFile},
        {"7-Zip", "7z\xBC\xAF\x27\x1C" "abc", kErrBinaryFile},
        {"PDF", "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n1 0 obj\n<</Length 4>>\nstream\n\x78\x9C\x03\x00\nendstream\n",
         kErrBinaryFile},
        {"NUL bytes at even and odd offsets", std::string("ab\0\0cd", 6), kErrBinaryFile},
        {"mostly control characters", "\x01\x02\x03\x04a\x05\x06", kErrBinaryFile, true},
        {"NUL bytes at odd offsets only, read as 8-bit text", std::string("a\0b\0c\0", 6), kErrBinaryFile, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SVFakeHost host;
        Configure(host, kTabReturn);
        host.files["in.txt"] = c.bytes;
        EXPECT_EQ(host.RunCheckFile(ImporterMain, "in.txt"), c.asked ? noErr : c.result);
        EXPECT_EQ(host.RunImport(ImporterMain, "in.txt"), c.result);
        EXPECT_EQ(host.delimiterCalls, c.asked ? 1 : 0);
        EXPECT_TRUE(host.sheets.empty());
    }
}

// A file that is plain text throughout (no NUL, no control character but tab, line ends and the
// escape and shifts of ISO-2022 text) is text, whatever its first bytes: a Text export whose first
// cell begins like a PDF document or a GIF picture reads back. One byte of anything else, even
// past the first block, makes such a start the format's.
TEST(TextImporter, PlainTextIsTextWhateverItsFirstBytes)
{
    const std::string block(5000, 'x');
    struct Case {
        const char* what;
        std::string bytes;
        SInt32 result;
        std::vector<Cell> cells;
    };
    const Case cases[] = {
        {"a PDF signature", "%PDF-1.4,x\n", noErr, {{1, 1, "%PDF-1.4"}, {1, 2, "x"}}},
        {"a GIF signature", "GIF89a\tb\r\nc", noErr, {{1, 1, "GIF89a"}, {1, 2, "b"}, {2, 1, "c"}}},
        {"a JPEG one in Mac Roman", "\xFF\xD8\xFF,x", noErr, {{1, 1, "\u02C7\u00FF\u02C7"}, {1, 2, "x"}}},
        {"ISO-2022 escapes after it", "%PDF-,\x1B$B$\"\x1B(B\x0E!\x0F\n", noErr,
         {{1, 1, "%PDF-"}, {1, 2, "\x1B$B$\"\x1B(B\x0E!\x0F"}}},
        {"a control byte past the first block", "%PDF-1.4\n" + block + "\x03", kErrBinaryFile, {}},
        {"a NUL past the first block", "GIF89a\n" + block + std::string(1, '\0'), kErrPictureFile, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SVFakeHost host;
        Configure(host, c.bytes.find(',') != std::string::npos ? kCommaReturn : kTabReturn);
        host.files["in.txt"] = c.bytes;
        EXPECT_EQ(host.RunCheckFile(ImporterMain, "in.txt"), c.result);
        EXPECT_EQ(host.RunImport(ImporterMain, "in.txt"), c.result);
        EXPECT_EQ(CellsOf(host), c.cells);
    }
}

// Every workbook and picture of the corpus, written by other programs, is refused when the host asks
// the text importer (as it does when no other importer takes the file), saying what it seems to be.
TEST(TextImporter, TheCorpusBinaryFilesAreRefused)
{
    size_t files = 0;
    for (const char* kind : {"biff5", "biff8", "xlsx", "pict", "wmf"}) {
        for (const std::filesystem::path& path : CorpusFiles(kind)) {
            SCOPED_TRACE(path.string());
            std::ifstream in(path, std::ios::binary);
            SVFakeHost host;
            host.files["in"] = std::string(std::istreambuf_iterator<char>(in), {});
            const SInt32 checked = host.RunCheckFile(ImporterMain, "in");
            EXPECT_TRUE(checked == kErrPictureFile || checked == kErrDamagedWorkbook || checked == kErrBinaryFile)
                << checked;
            ++files;
        }
    }
    GRIX_SKIP_WITHOUT_CORPUS(files == 0);
}

TEST(TextImporter, TheCheckFilePhaseTakesTextAndFilesItCannotRead)
{
    SVFakeHost host;
    host.files["in.txt"] = "a,b\r\n";
    host.files["utf16.txt"] = std::string("\xFF\xFE" "a\0,\0b\0", 8);
    EXPECT_EQ(host.RunCheckFile(ImporterMain, "in.txt"), noErr);
    EXPECT_EQ(host.RunCheckFile(ImporterMain, "utf16.txt"), noErr);
    // A file that cannot be opened is the run's to report, with its own error.
    EXPECT_EQ(host.RunCheckFile(ImporterMain, "missing.txt"), noErr);
    EXPECT_NE(host.RunImport(ImporterMain, "missing.txt"), noErr);
    EXPECT_EQ(host.delimiterCalls, 0);
}

TEST(TextImporter, TextWithSomeControlCharactersIsText)
{
    struct Case {
        const char* what;
        Delimiters delimiters;
        std::string bytes;
        std::vector<Cell> cells;
    };
    const Case cases[] = {
        {"an escape and a form feed", kTabReturn, "a\x1B[1m\tb\f\rc", {{1, 1, "a\x1B[1m"}, {1, 2, "b\f"}, {2, 1, "c"}}},
        {"control characters as delimiters", {kSVDelimiterCustom, kSVDelimiterCustom, "\x1F", "\x1E"},
         "a\x1F" "b\x1E\x1F" "c", {{1, 1, "a"}, {1, 2, "b"}, {2, 2, "c"}}},
        {"a NUL past the first block", kTabReturn, std::string(5000, 'x') + std::string("\0", 1),
         {{1, 1, std::string(5000, 'x') + std::string("\0", 1)}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SVFakeHost host;
        Configure(host, c.delimiters);
        EXPECT_EQ(ImportBytes(host, c.bytes), noErr);
        EXPECT_EQ(CellsOf(host), c.cells);
    }
}
