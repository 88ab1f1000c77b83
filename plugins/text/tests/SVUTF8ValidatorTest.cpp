#include "plugins/text/SVUTF8Validator.h"

#include "foundation/CEncToUnicode.h"
#include "toolbox/text/TextEncoding.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

const UInt8* Bytes(const std::string& text)
{
    return reinterpret_cast<const UInt8*>(text.data());
}

std::string Repeat(const std::string& text, size_t count)
{
    std::string out;
    for (size_t i = 0; i < count; ++i)
        out += text;
    return out;
}

// The text fed in two pieces, the first of split bytes, then its end.
void FeedInTwo(SVUTF8Validator& validator, const std::string& text, size_t split)
{
    validator.Feed(Bytes(text), split);
    validator.Feed(Bytes(text) + split, text.size() - split);
    validator.Finish();
}

// UTF-16 units of UTF-8 text as the host's cell converter makes them.
size_t HostUnits(const std::string& text)
{
    static CEncToUnicode converter(CreateTextEncoding(kTextEncodingUnicodeDefault, 0, kUnicodeUTF8Format));
    std::vector<UInt8> units;
    converter.ConvertAppend(text.data(), text.size(), units);
    return units.size() / 2;
}

} // namespace

// Well-formed UTF-8 as the Unicode standard's table 3-7 gives it, fed whole and in every split:
// each sequence beyond ASCII counted, and each byte that starts or continues none.
TEST(UTF8Validator, CountsWellFormedSequencesAndStrayBytes)
{
    struct Case {
        const char* what;
        std::string bytes;
        UInt64 valid;
        UInt64 stray; // once the text has ended
    };
    const Case cases[] = {
        {"ASCII", "plain text, longer than a word", 0, 0},
        {"two, three and four bytes", "é東😀 and more", 3, 0},
        {"the edges of each range", "\xC2\x80\xDF\xBF\xE0\xA0\x80\xED\x9F\xBF\xEE\x80\x80\xF0\x90\x80\x80\xF4\x8F\xBF\xBF",
         7, 0},
        {"cut after its lead byte", "abc\xE6", 0, 1},
        {"cut inside", "abc\xF0\x9F\x98", 0, 3},
        {"a continuation byte alone", "ab\x80" "cd", 0, 1},
        {"C0 and C1 are never used", "\xC1\xBF", 0, 2},
        {"an overlong three-byte form", "\xE0\x9F\xBF", 0, 3},
        {"an overlong four-byte form", "\xF0\x8F\xBF\xBF", 0, 4},
        {"a surrogate", "\xED\xA0\x80", 0, 3},
        {"past U+10FFFF", "\xF4\x90\x80\x80", 0, 4},
        {"F5 and above", "\xF5\x80\x80\x80", 0, 4},
        {"a lead byte where a continuation belongs", "\xC3\xC3\xA9", 1, 1},
        {"broken off by ASCII, which counts as itself", "\xE6\x9D" "a\xE6\x9D\xB1", 1, 2},
        {"Mac Roman", "Z\x9Frich caf\x8E", 0, 2},
        {"Latin-1 among UTF-8", "Zo\xC3\xAB, Zo\xEB, \xCE\x91\xCE\xB8", 3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (size_t split = 0; split <= c.bytes.size(); ++split) {
            SVUTF8Validator validator;
            FeedInTwo(validator, c.bytes, split);
            EXPECT_EQ(validator.ValidSequences(), c.valid) << "split at " << split;
            EXPECT_EQ(validator.StrayBytes(), c.stray) << "split at " << split;
            EXPECT_EQ(validator.IsComplete(), c.stray == 0) << "split at " << split;
        }
    }
    // Before the end a cut sequence may still be completed.
    SVUTF8Validator validator;
    validator.Feed(Bytes("abc\xE6\x9D"), 5);
    EXPECT_FALSE(validator.IsComplete());
    EXPECT_EQ(validator.StrayBytes(), 0u);
}

// A two-byte character of another script that touches a Latin letter is what code-page text makes
// by chance: Mac Roman's apostrophe (D5) before an accented letter is an Armenian letter in UTF-8,
// its quotes and dashes Cyrillic ones. A Greek one is judged only between Latin letters (10kΩ),
// longer characters not at all (Japanese and Korean glue theirs to Latin words). Judged the same
// in every split, across the runs of ASCII the validator skips a word at a time.
TEST(UTF8Validator, CountsSequencesThatDoNotFitTheirNeighbours)
{
    const std::string words(100, 'x');
    struct Case {
        const char* what;
        std::string bytes;
        UInt64 valid;
        UInt64 misfits;
    };
    const Case cases[] = {
        {"l’école in Mac Roman", "l\xD5\x8E" "cole", 1, 1},
        {"qu’à la: a Latin letter before it only", "qu\xD5\x88 la", 1, 1},
        {"“école: a Latin letter after it only", " \xD2\x8E" "cole", 1, 1},
        {"the text's end after it", "l\xD5\x8E", 1, 1},
        {"between Latin letters beyond ASCII", "\xC3\xA9\xD5\x8E\xC3\xA9", 3, 1},
        {"after a Latin letter of three bytes", "\xE1\xBB\x87\xD0\x96", 2, 1},
        {"a Cyrillic letter inside a Latin word", "a\xD0\x96" "b", 1, 1},
        {"after long runs of ASCII", words + "l\xD5\x8E" "c" + words, 1, 1},
        {"each of several", "l\xD5\x8E" "cole, l\xD5\x8E" "quipe, d\xD5\x83vreux", 3, 3},
        {"a word of its own script beside Latin words", "abc \xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0 def", 6, 0},
        {"the same glued to them: its first and last letters",
         "abc\xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0" "def", 6, 2},
        {"Hebrew between spaces", "a \xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D b", 4, 0},
        {"no Latin letter beside it", " \xD2\x88 ", 1, 0},
        {"a Greek mu between a digit and a letter", "5\xCE\xBCm", 1, 0},
        {"a Greek capital after a Latin letter", "10k\xCE\xA9", 1, 0},
        {"and before one", "\xCE\x94x", 1, 0},
        {"a Greek letter between Latin letters", "a\xCE\xB1" "b", 1, 1},
        {"a space at the end of a long run", words + " \xD5\x8E.", 1, 0},
        {"Latin letters beyond ASCII fit", "Z\xC3\xBCrich, \xC3\x89vreux", 2, 0},
        {"punctuation fits", "a\xE2\x80\x99" "b", 1, 0},
        {"Japanese between Latin words", "Excel\xE3\x81\xA8Word", 1, 0},
        {"Korean after one", "CSV\xEB\xA5\xBC", 1, 0},
        {"a stray byte after it is no letter", " \xD5\x8E\x8E" "c", 1, 0},
        {"nor a sequence that breaks off", " \xD5\x8E\xE6" "c", 1, 0},
        {"nor a stray byte before it", "l\x8E\xD5\x8E.", 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (size_t split = 0; split <= c.bytes.size(); ++split) {
            SVUTF8Validator validator;
            FeedInTwo(validator, c.bytes, split);
            EXPECT_EQ(validator.ValidSequences(), c.valid) << "split at " << split;
            EXPECT_EQ(validator.Misfits(), c.misfits) << "split at " << split;
            EXPECT_EQ(validator.FittingSequences(), c.valid - c.misfits) << "split at " << split;
        }
    }
    // A Latin letter before a sequence judges it at once; one after it, once it comes.
    SVUTF8Validator validator;
    validator.Feed(Bytes("l\xD5\x8E"), 3);
    EXPECT_EQ(validator.Misfits(), 1u);
    validator.Feed(Bytes(" \xD5\x8E"), 3);
    EXPECT_EQ(validator.Misfits(), 1u);
    validator.Feed(Bytes("c"), 1);
    EXPECT_EQ(validator.Misfits(), 2u);
}

// An IPA or modifier letter (U+0250 to U+02FF) tells of UTF-8 only between Latin letters: beside a
// digit, a space or punctuation it is what code pages make of a no-break space, an ellipsis or an
// accented capital before a sign (Mac Roman's 20 °C reads 20ʡC), and it counts neither for UTF-8 nor
// against it. Judged the same in every split.
TEST(UTF8Validator, CountsIpaAndModifierLettersBesideNoLetterAsSilent)
{
    struct Case {
        const char* what;
        std::string bytes;
        UInt64 valid;
        UInt64 silent;
    };
    const Case cases[] = {
        {"Mac Roman's no-break space before °", "20\xCA\xA1" "C", 1, 1},
        {"before µ", "5\xCA\xB5m", 1, 1},
        {"before ±, a digit after it", "3\xCA\xB1" "1", 1, 1},
        {"after a space", "a \xCA\x83" "b", 1, 1},
        {"at the text's end", "t\xCA\x83", 1, 1},
        {"before a stray byte", "t\xCA\x83\x80", 1, 1},
        {"between Latin letters", "t\xCA\x83" "e", 1, 0},
        {"IPA inside a word, a stress mark after a slash", "/\xCB\x88t\xCA\x83\xC9\x9Bri/", 3, 1},
        {"a modifier between Latin letters beyond ASCII", "\xC3\xA9\xCA\xBC\xC3\xA9", 3, 0},
        {"other Latin letters beside digits", "20\xC3\xA9", 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (size_t split = 0; split <= c.bytes.size(); ++split) {
            SVUTF8Validator validator;
            FeedInTwo(validator, c.bytes, split);
            EXPECT_EQ(validator.ValidSequences(), c.valid) << "split at " << split;
            EXPECT_EQ(validator.SilentSequences(), c.silent) << "split at " << split;
            EXPECT_EQ(validator.Misfits(), 0u) << "split at " << split;
            EXPECT_EQ(validator.FittingSequences(), c.valid - c.silent) << "split at " << split;
        }
    }
}

// Each stray byte is one U+FFFD of the host's converter, which resumes at the byte after a bad one.
TEST(UTF8Validator, CountsAsManyStrayBytesAsTheConverterMakesReplacements)
{
    static CEncToUnicode converter(CreateTextEncoding(kTextEncodingUnicodeDefault, 0, kUnicodeUTF8Format));
    std::mt19937 random(70);
    for (int round = 0; round < 300; ++round) {
        // No EF, so no U+FFFD of the text's own; an ASCII end, so no sequence is cut by it.
        std::string bytes(size_t(random() % 200), '\0');
        for (char& byte : bytes) {
            byte = char(random() % 3 == 0 ? 'a' + random() % 26 : 0x80 + random() % 128);
            if (UInt8(byte) == 0xEF)
                byte = 'x';
        }
        bytes += 'a';
        std::vector<UInt8> units;
        converter.ConvertAppend(bytes.data(), bytes.size(), units);
        size_t replacements = 0;
        for (size_t at = 0; at + 1 < units.size(); at += 2) {
            UniChar unit;
            std::memcpy(&unit, &units[at], sizeof unit);
            replacements += unit == 0xFFFD;
        }
        SVUTF8Validator validator;
        validator.Feed(Bytes(bytes), bytes.size());
        validator.Finish();
        ASSERT_EQ(validator.StrayBytes(), replacements) << round;
    }
}

TEST(UTF8Validator, FindsTheFirstByteBeyondAscii)
{
    const std::string text = std::string(19, 'a') + "é";
    for (size_t length = 0; length <= text.size(); ++length)
        EXPECT_EQ(SVUTF8Validator::FirstNonAscii(Bytes(text), length), std::min<size_t>(length, 19)) << length;
}

TEST(UTF8Validator, MeasuresTheCharacterAtTheStart)
{
    const std::pair<std::string, size_t> cases[] = {
        {"a", 1}, {"\xC3\xA9", 2}, {"\xE6\x9D\xB1", 3}, {"\xF0\x9F\x98\x80", 4},
        {"\xE0\x61\x62", 0},     // a lead byte before ASCII
        {"\xE0\x9F\xBF", 0},     // overlong
        {"\xED\xA0\x80", 0},     // a surrogate
        {"\xF4\x90\x80\x80", 0}, // past U+10FFFF
        {"\x80", 0}, {"\xC1\xBF", 0}, {"\xFF", 0},
        {"\xE6\x9D", 0},          // cut short
        {"", 0},
    };
    for (const auto& [bytes, length] : cases)
        EXPECT_EQ(SVUTF8Validator::CharacterLength(Bytes(bytes), bytes.size()), length) << bytes;
}

// A cell holds 32,767 UTF-16 units: what is kept of a field must convert to no more, whatever its
// bytes. Each byte that is no UTF-8 becomes a U+FFFD of its own, so three bytes can be three units.
TEST(UTF8Validator, KeepsWhatConvertsWithinTheLimit)
{
    constexpr size_t kLimit = 32767;
    struct Case {
        const char* what;
        std::string bytes;
        size_t kept; // bytes
    };
    const Case cases[] = {
        {"a lead byte before two letters", Repeat("\xE0" "ab", 40000), 32767},
        {"continuation bytes alone", Repeat("\x80", 40000), 32767},
        {"surrogates in UTF-8 form", Repeat("\xED\xA0\x80", 20000), 32767},
        {"three bytes a character", Repeat("\xE6\x9D\xB1", 40000), 3 * 32767},
        {"four bytes and two units a character", Repeat("\xF0\x9F\x98\x80", 20000), 4 * 16383},
        {"a pair that would pass the limit by one", std::string(32766, 'x') + "\xF0\x9F\x98\x80", 32766},
        {"ASCII", std::string(40000, 'x'), 32767},
        {"what fits, whole", Repeat("\xC3\xA9", 100) + "\xFF", 201},
        {"a sequence cut by the end is one U+FFFD", std::string(32766, 'x') + "\xF0\x9F\x98", 32769},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const size_t kept = SVUTF8Validator::FittingLength(Bytes(c.bytes), c.bytes.size(), kLimit);
        EXPECT_EQ(kept, c.kept);
        EXPECT_LE(HostUnits(c.bytes.substr(0, kept)), kLimit);
    }

    // Random bytes, mostly beyond ASCII, against the converter itself.
    std::mt19937 random(63);
    for (int round = 0; round < 200; ++round) {
        std::string bytes(size_t(random() % 400), '\0');
        for (char& byte : bytes)
            byte = char(random() % 4 == 0 ? 'a' + random() % 26 : 0x80 + random() % 128);
        const size_t limit = random() % 300 + 1;
        const size_t kept = SVUTF8Validator::FittingLength(Bytes(bytes), bytes.size(), limit);
        ASSERT_LE(HostUnits(bytes.substr(0, kept)), limit) << round;
        // Short of the limit by no more than the next character (two units at most) and the bad bytes
        // a cut turns into a shorter sequence cut by the end (two at most).
        ASSERT_TRUE(kept == bytes.size() || HostUnits(bytes.substr(0, kept)) + 4 > limit) << round;
    }
}
