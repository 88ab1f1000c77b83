// What the text importer tells the host of a file before the user is asked:
// what its bytes are, read to the end, which Western page reads them, and the
// column delimiters its first rows show.
#include "plugins/text/SVColumnGuess.h"
#include "plugins/text/SVEncodingCheck.h"
#include "plugins/text/SVRomanPageGuess.h"

#include "framework/core/LHandleStream.h"
#include "protocol/SVCallbackData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

const UInt8* Bytes(const std::string& text)
{
    return reinterpret_cast<const UInt8*>(text.data());
}

SVEncodingCheck::Verdict ExamineStream(std::string bytes)
{
    LHandleStream stream;
    stream.WriteBlock(bytes.data(), SInt32(bytes.size()));
    stream.SetMarker(SInt32(bytes.size() / 2), streamFrom_Start);
    const SVEncodingCheck::Verdict answer = SVEncodingCheck::Examine(stream);
    EXPECT_EQ(stream.GetMarker(), 0);
    return answer;
}

std::string Repeat(const std::string& text, size_t count)
{
    std::string out;
    for (size_t i = 0; i < count; ++i)
        out += text;
    return out;
}

} // namespace

TEST(EncodingCheck, TellsWhatTheWholeFileIs)
{
    const std::string ascii(200000, 'a');
    // 99 characters beyond ASCII.
    const std::string utf8 = Repeat("Zo\xC3\xAB,\xCE\x91\xCE\xB8\xCE\xAE\xCE\xBD\xCE\xB1\n", 16) + "\xE6\x9D\xB1\xE4\xBA\xAC\xE6\x9D\xB1";
    const std::string latin1 = Repeat("Zo\xEB;M\xFCller;Stra\xDF" "e\n", 2000);
    // Two UTF-8 characters and a Latin-1 byte.
    const std::string names = "Name,City\nZo\xC3\xAB,Z\xC3\xBCrich\nAnna,M\xFCnchen\n";
    // Korean in UTF-16 without a mark: some of its byte pairs are well-formed UTF-8 by chance.
    const std::string korean = "\xC8\xB2\x48\xC5\x55\xB1\x58\xD5\x38\xC1\x94\xC6\x20\x00\xC8\xB2";
    struct Case {
        const char* what;
        std::string bytes;
        UInt8 answer;
        UInt32 strayBytes = 0;
    };
    const Case cases[] = {
        {"UTF-16 after its mark, either order", "\xFF\xFE" "a\0", kSVFileTextUTF16Mark},
        {"big-endian", "\xFE\xFF\0a", kSVFileTextUTF16Mark},
        {"UTF-8 after its mark, even when broken", "\xEF\xBB\xBF" "caf\xE9", kSVFileTextUTF8Mark},
        {"UTF-8", "Z\xC3\xBCrich,\xE6\x9D\xB1\xE4\xBA\xAC", kSVFileTextUTF8},
        {"ASCII alone", "a,b\r\nc,d", kSVFileTextASCII},
        {"empty", "", kSVFileTextASCII},
        {"Latin-1", "Stra\xDF" "e", kSVFileTextOther},
        {"Mac Roman", "caf\x8E", kSVFileTextOther},
        {"UTF-8 cut by the end", "ab\xE6\x9D", kSVFileTextOther},
        {"NUL bytes: UTF-16 without a mark", std::string("a\0b\0", 4), kSVFileTextOther},
        {"UTF-8 far from the start", ascii + "\xC3\xA9" + ascii, kSVFileTextUTF8},
        {"a sequence across the read chunks", std::string(65535, 'a') + "\xE6\x9D\xB1", kSVFileTextUTF8},
        {"a NUL past the first block of ASCII", ascii + std::string(1, '\0'), kSVFileTextOther},
        {"Latin-1 after a little UTF-8", "\xC3\xA9" + ascii + ascii + ascii + ascii + "\xE9", kSVFileTextOther},
        {"a few stray bytes, no UTF-8", ascii + "\xE9" + ascii + "\xFC\xDF", kSVFileTextOther},
        {"Latin-1 throughout", latin1, kSVFileTextOther},
        {"Windows Latin 1 with its quotes and dashes", "\x93Zo\xEB\x94 \x96 caf\xE9\x85 \xC6r\xF8", kSVFileTextOther},
        {"Latin-1 with one pair that is UTF-8 by chance", latin1 + "\xC3\xA9", kSVFileTextOther},
        {"UTF-16 without a mark, Latin letters", std::string("Z\0o\0\xEB\0;\0M\0\xFC\0", 12), kSVFileTextOther},
        {"UTF-16 without a mark, Korean", korean, kSVFileTextOther},
        // More well-formed sequences than stray bytes, whatever the size.
        {"UTF-8 names and one Latin-1 byte", names, kSVFileTextUTF8Mostly, 1},
        {"UTF-8 and one Latin-1 byte", utf8 + "Zo\xEB", kSVFileTextUTF8Mostly, 1},
        {"the Latin-1 byte first", "Zo\xEB\n" + ascii + utf8, kSVFileTextUTF8Mostly, 1},
        {"as many stray bytes as sequences", Repeat("caf\xC3\xA9,caf\xE9\n", 3), kSVFileTextOther},
        {"one sequence more", Repeat("caf\xC3\xA9,caf\xE9\n", 3) + "\xC3\xA9", kSVFileTextUTF8Mostly, 3},
        {"a NUL is a stray byte", std::string("Zo\xC3\xAB,Z\xC3\xBCrich,M\0nchen", 20), kSVFileTextUTF8Mostly, 1},
        {"a NUL past the first block", utf8 + ascii + std::string(1, '\0'), kSVFileTextUTF8Mostly, 1},
        {"a NUL past 64 KiB and a few names", ascii + names.substr(0, 25) + std::string(1, '\0'),
         kSVFileTextUTF8Mostly, 1},
        {"a sequence cut by the end: each of its bytes", Repeat(utf8, 2) + "\xE6\x9D", kSVFileTextUTF8Mostly, 2},
        // A letter of another script beside a Latin letter tells against UTF-8: Mac Roman's
        // apostrophe before an accented letter makes one.
        {"French in Mac Roman", "l\xD5\x8E" "cole,l\xD5\x8E" "quipe\nd\xD5\x83vreux,Zo\x8E\n", kSVFileTextOther},
        {"and with no other byte beyond ASCII", "l\xD5\x8E" "cole,d\xD5\x83vreux\n", kSVFileTextOther},
        {"a Latin letter on one side", "qu\xD5\x88 la,jusqu\xD5\x88\n", kSVFileTextOther},
        {"UTF-8 with Greek symbols beside Latin letters", "10 k\xCE\xA9,5 \xCE\xBCm,\xCE\x94x\n", kSVFileTextUTF8},
        {"as many misfits as fitting sequences", "\xC3\xA9,l\xD5\x8E" "c", kSVFileTextOther},
        {"UTF-8 with a Cyrillic letter inside a Latin word", utf8 + "a\xD0\x96" "b", kSVFileTextUTF8},
        {"the stray bytes alone are counted", utf8 + "l\xD5\x8E" "c,Zo\xEB", kSVFileTextUTF8Mostly, 1},
        {"stray bytes across the read chunks", Repeat(utf8, 2) + std::string(65535 - 2 * utf8.size(), 'a') + "\xE6\x9D" "a",
         kSVFileTextUTF8Mostly, 2},
        // An IPA or modifier letter beside a digit, a space or punctuation tells nothing: Mac Roman
        // makes one of a no-break space before °, µ or ±.
        {"Mac Roman's no-break space before signs", "Temp,20\xCA\xA1" "C\nTaille,5\xCA\xB5m\n", kSVFileTextOther},
        {"IPA inside words", "Word,/\xCB\x88t\xCA\x83\xC9\x9Bri/\n", kSVFileTextUTF8},
        {"a silent letter beside a fitting one", "20\xCA\xA1" "C,caf\xC3\xA9", kSVFileTextUTF8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const SVEncodingCheck::Verdict inMemory = SVEncodingCheck::Examine(Bytes(c.bytes), c.bytes.size());
        const SVEncodingCheck::Verdict read = ExamineStream(c.bytes);
        for (const SVEncodingCheck::Verdict& verdict : {inMemory, read}) {
            EXPECT_EQ(verdict.fileText, c.answer);
            EXPECT_EQ(verdict.strayBytes, c.strayBytes);
        }
    }
}

// Which Western page code-page text is in: the one whose reading puts letters where letters belong.
// Mac Roman's accented lower-case letters are Windows Latin 1's rare letters, quotes and unused
// bytes; Windows Latin 1's are Mac Roman's capitals and signs. Fed whole and in every split; through
// the check, told for code-page text alone.
TEST(RomanPageGuess, TellsMacRomanFromWindowsLatin1)
{
    constexpr UInt8 kMac = kSVFilePageMacRoman, kWindows = kSVFilePageWindowsLatin1;
    struct Case {
        const char* what;
        std::string bytes;
        UInt8 page;
    };
    const Case cases[] = {
        {"Mac Roman's é: Windows Latin 1's Ž, a letter French does not write", "Pr\x8Enom", kMac},
        {"a byte Windows Latin 1 leaves unused", "Besan\x8Don", kMac},
        {"a capital before a word: Windows Latin 1's florin sign", "\x83lodie", kMac},
        {"Mac Roman's apostrophe: a capital after a lower-case letter", "l\xD5\x8E" "cole", kMac},
        {"Mac Roman's ü", "M\x9Fller", kMac},
        {"a no-break space before °: a letter glued to digits", "20\xCA\xA1" "C", kMac},
        {"guillemets inside no-break spaces", "\xC7\xCA" "Bonjour\xCA\xC8", kMac},
        {"a stray Windows Latin 1 byte among Mac Roman letters", "J\x8Er\x99me,Orl\x8E" "ans,M\xFCnchen", kMac},
        {"Windows Latin 1's é: a capital after a lower-case letter", "caf\xE9", kWindows},
        {"Windows Latin 1's ü: a sign inside a word", "M\xFCller", kWindows},
        {"ß: a ligature Mac Roman text does not write", "Stra\xDF" "e", kWindows},
        {"ã: an opening quote after a letter", "S\xE3o", kWindows},
        {"¿Qué?", "\xBFQu\xE9?", kWindows},
        {"«Hola» at a word's edges", "\xABHola\xBB", kWindows},
        {"è alone, a word", "Lui \xE8 qui", kWindows},
        {"ASCII alone", "Name,City\n", 0},
        {"a euro sign alone", "x,\x80\n", 0},
        {"Mac Roman's í, Windows Latin 1's apostrophe", "don\x92t", 0},
        {"Windows Latin 1's quotes, Mac Roman's ì and î", "\x93word\x94", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (size_t split = 0; split <= c.bytes.size(); ++split) {
            SVRomanPageGuess guess;
            guess.Feed(Bytes(c.bytes), split);
            guess.Feed(Bytes(c.bytes) + split, c.bytes.size() - split);
            guess.Finish();
            EXPECT_EQ(guess.Page(), c.page) << "split at " << split;
        }
        const SVEncodingCheck::Verdict verdict = SVEncodingCheck::Examine(Bytes(c.bytes), c.bytes.size());
        EXPECT_EQ(verdict.page, verdict.fileText == kSVFileTextOther ? c.page : 0);
    }
    // UTF-8 and ASCII name no page.
    for (const std::string text : {"caf\xC3\xA9", "cafe"})
        EXPECT_EQ(SVEncodingCheck::Examine(Bytes(text), text.size()).page, 0);
}

// Once one page leads far, or after a few thousand bytes beyond ASCII, the rest of the text is not
// looked at: the guess costs no more than its first letters beyond ASCII, wherever they are.
TEST(RomanPageGuess, StopsLookingOnceItHasSeenEnough)
{
    const std::string mac = Repeat("J\x8Er\x99me,Orl\x8E" "ans\n", 40);
    const std::string windows = Repeat("J\xE9r\xF4me,Orl\xE9" "ans\n", 400);
    SVRomanPageGuess sure;
    sure.Feed(Bytes(mac), mac.size());
    EXPECT_TRUE(sure.IsDone());
    sure.Feed(Bytes(windows), windows.size());
    sure.Finish();
    EXPECT_EQ(sure.Page(), kSVFilePageMacRoman);

    // Bytes that read alike in both pages (€ and Ä alone) tell nothing, however many.
    const std::string alike = Repeat(std::string(",\x80\n"), SVRomanPageGuess::kMostJudged);
    SVRomanPageGuess unsure;
    unsure.Feed(Bytes(alike), alike.size());
    EXPECT_TRUE(unsure.IsDone());
    unsure.Feed(Bytes(windows), windows.size());
    unsure.Finish();
    EXPECT_EQ(unsure.Page(), 0);
}

// The rows are read as the importer reads them: a byte-order mark is no text, and every line end
// the importer takes ends a row, U+2029 of UTF-16 too.
TEST(ColumnGuess, FindsTheDelimitersThatSplitTheFirstRowsAlike)
{
    constexpr UInt8 kComma = kSVFileColumnComma, kSemicolon = kSVFileColumnSemicolon, kTab = kSVFileColumnTab;
    std::string manyRows;
    for (int row = 0; row < SVColumnGuess::kRows; ++row)
        manyRows += "a;b\n";
    auto utf16 = [](const std::u16string& text, bool littleEndian) {
        std::string bytes = littleEndian ? "\xFF\xFE" : "\xFE\xFF";
        for (const char16_t unit : text) {
            const char high = char(unit >> 8), low = char(unit & 0xFF);
            bytes += littleEndian ? std::string {low, high} : std::string {high, low};
        }
        return bytes;
    };
    std::u16string paragraphs; // more than the block
    while (paragraphs.size() < 4096)
        paragraphs += u"Stra\u00DFe;\u6771\u4EAC\u2029";
    struct Case {
        const char* what;
        std::string text;
        bool wholeFile;
        UInt8 columns;
    };
    const Case cases[] = {
        {"commas", "a,b,c\r\n1,2,3\r\n", true, kComma},
        {"semicolons, with decimal commas", "Name;Preis\nApfel;1,50\nBirne;2,00\n", true, kSemicolon},
        {"tabs", "a\tb\n1\t2\n", true, kTab},
        {"the same count for two of them", "a,b;c\nd,e;f\n", true, kComma | kSemicolon},
        {"one column only", "a\nb\nc\n", true, 0},
        {"counts that differ", "a,b\nc,d,e\n", true, 0},
        {"delimiters inside quotes do not split", "\"x;y\",z\n\"1;2;3\",w\n", true, kComma},
        {"a line break inside quotes is no row end", "a;\"b\nc\"\nd;e\n", true, kSemicolon},
        {"doubled quotes stay inside", "\"a\"\";b\";c\nd;e\n", true, kSemicolon},
        {"a quote inside a field is text", "5\" screen;x\ny;z\n", true, kSemicolon},
        {"empty rows do not count", "a;b\n\n\r\nc;d\n", true, kSemicolon},
        {"a row the block cuts short is left out", "a;b\nc;d\ne;f;g", false, kSemicolon},
        {"the last row of a whole file counts", "a;b\nc;d\ne;f;g", true, 0},
        {"the last row without a line end", "a;b\nc;d", true, kSemicolon},
        {"no complete row", "a;b;c", false, 0},
        {"the first rows only", manyRows + "x;y;z\n", true, kSemicolon},
        {"CR alone ends rows", "a\tb\rc\td\r", true, kTab},
        {"empty", "", true, 0},
        {"a UTF-8 mark before a quoted first field", "\xEF\xBB\xBF\"Name, First\",Age\n\"Doe, Jane\",42\n", true, kComma},
        {"UTF-16 after its mark", utf16(u"a;\u6771\nc;d\n", true), true, kSemicolon},
        {"big-endian", utf16(u"a\tb\r\nc\td\r\n", false), true, kTab},
        {"U+2029 ends UTF-16 rows", utf16(paragraphs, true), false, kSemicolon},
        {"and big-endian ones", utf16(paragraphs, false), false, kSemicolon},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const size_t block = std::min<size_t>(c.text.size(), 4096);
        EXPECT_EQ(SVColumnGuess::Columns(Bytes(c.text), block, c.wholeFile), c.columns);
    }
}
