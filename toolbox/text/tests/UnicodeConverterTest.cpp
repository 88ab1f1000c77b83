/*
 * Drives the Unicode converter in both directions and checks its output, status and count of input
 * consumed, often over one shared table of encodings. DecodeText and EncodeText serve the plain
 * conversions; tests of shift state, fallback handlers, truncation and Pascal strings create the
 * info object themselves and dispose of it. Source lengths and read counts are in bytes, so a
 * UTF-16 unit counts as 2. With fallbacks a bad or missing character is replaced; a strict call
 * stops just before it; the unterminated flag leaves a character cut off at the end for the next
 * call.
 */
#include "toolbox/text/TextEncoding.h"
#include "toolbox/text/UnicodeConverter.h"
#include "toolbox/text/tests/ConverterTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

using grixtest::Bytes;
using grixtest::BytesOf;
using grixtest::DecodeText;
using grixtest::EncodeText;

namespace {

// The table below copies these values while the globals are set up, which runs from top to bottom
// within a source file, so they have to stand above it.
const TextEncoding kUTF16 = CreateTextEncoding(kTextEncodingUnicodeDefault, 0, kUnicode16BitFormat);
const TextEncoding kUTF8 = CreateTextEncoding(kTextEncodingUnicodeDefault, 0, kUnicodeUTF8Format);
const TextEncoding kUTF7 = CreateTextEncoding(kTextEncodingUnicodeDefault, 0, kUnicodeUTF7Format);
constexpr OptionBits kFallbacks = kUnicodeUseFallbacksMask;

// Rows fill the members by position, so reordering them means reordering the whole table. bytes is
// built from plain literals, which end at the first zero byte; an encoding whose output holds zero
// bytes, as UTF-16 does, cannot state it this way.
struct EncodingCase {
    const char* name;
    TextEncoding encoding;
    std::u16string sample;  // characters the code page has
    std::string bytes;      // their encoding, where known ("" = only the round trip is checked)
    // Must be a single character, since the fallback test expects exactly one question mark for
    // it.
    std::u16string lacking; // a character it lacks ("" = none)
};

// One row per encoding the program names.
const EncodingCase kEncodings[] = {
    {"Mac Roman", kTextEncodingMacRoman, u"Caf\u00E9 \u20AC\u2022", "Caf\x8E \xDB\xA5", u"\u0416"},
    {"Mac Japanese", kTextEncodingMacJapanese, u"\u65E5\u672C\uFF76", "\x93\xFA\x96\x7B\xB6", u"\u0E01"},
    {"Mac traditional Chinese", kTextEncodingMacChineseTrad, u"\u4E2D\u6587", "\xA4\xA4\xA4\xE5", u"\u0E01"},
    {"Mac Korean", kTextEncodingMacKorean, u"\uD55C\uAD6D", "\xC7\xD1\xB1\xB9", u"\u0E01"},
    {"Mac Arabic", kTextEncodingMacArabic, u"\u0627\u0644 (1)", "\xC7\xE4 (1)", u"\u0416"},
    {"Mac Hebrew", kTextEncodingMacHebrew, u"\u05E9\u05DC, ok", "\xF9\xEC, ok", u"\u0416"},
    {"Mac Greek", kTextEncodingMacGreek, u"\u03A9\u03BC\u03AD\u03B3\u03B1", "", u"\u0416"},
    {"Mac Cyrillic", kTextEncodingMacCyrillic, u"\u0416\u0443\u043A", "\x86\xF3\xEA", u"\u0E01"},
    {"Mac Thai", kTextEncodingMacThai, u"\u0E01\u0E02", "\xA1\xA2", u"\u0416"},
    {"Mac simplified Chinese", kTextEncodingMacChineseSimp, u"\u4E2D\u6587", "\xD6\xD0\xCE\xC4", u"\u0E01"},
    {"Mac Central European", kTextEncodingMacCentralEurRoman, u"\u0141\u00F3d\u017A", "", u"\u0416"},
    {"Mac Symbol", kTextEncodingMacSymbol, u"\u03B1\u03B2\u2211", "ab\xE5", u"\u0416"},
    {"Mac Turkish", kTextEncodingMacTurkish, u"\u011F\u0131\u015F", "\xDB\xDD\xDF", u"\u0416"},
    {"Mac Croatian", kTextEncodingMacCroatian, u"\u010D\u0107\u017E", "", u"\u0416"},
    {"Mac Icelandic", kTextEncodingMacIcelandic, u"\u00F0\u00FE\u20AC", "", u"\u0416"},
    {"Mac Romanian", kTextEncodingMacRomanian, u"\u0103\u00E2\u00EE", "", u"\u0416"},
    {"Mac Ukrainian", kTextEncodingMacUkrainian, u"\u0490\u0491\u0416", "", u"\u0E01"},
    {"Mac Farsi", kTextEncodingMacFarsi, u"\u0627\u06F1", "", u"\u0416"},
    {"DOS Latin US", 0x400, u"\u00E9\u2591", "\x82\xB0", u"\u0416"},
    {"DOS Greek", 0x405, u"\u03A9", "", u"\u0416"},
    {"DOS Baltic", 0x406, u"\u0104", "", u"\u0416"},
    {"DOS Latin 1", 0x410, u"\u00E9\u00D8", "", u"\u0416"},
    {"DOS Greek 1", 0x411, u"\u03A9", "", u"\u0416"},
    {"DOS Latin 2", 0x412, u"\u0141", "", u"\u0416"},
    {"DOS Cyrillic", 0x413, u"\u0416", "", u"\u0E01"},
    {"DOS Turkish", 0x414, u"\u011F", "", u"\u0416"},
    {"DOS Portuguese", 0x415, u"\u00E3", "", u"\u0416"},
    {"DOS Icelandic", 0x416, u"\u00F0", "", u"\u0416"},
    {"DOS Hebrew", 0x417, u"\u05D0", "", u"\u0416"},
    {"DOS Canadian French", 0x418, u"\u00E8", "", u"\u0416"},
    {"DOS Arabic", 0x419, u"\u00B0", "", u"\u0416"},
    {"DOS Nordic", 0x41A, u"\u00F8", "", u"\u0416"},
    {"DOS Russian", 0x41B, u"\u0416", "\x86", u"\u0E01"},
    {"DOS Greek 2", 0x41C, u"\u03A9", "", u"\u0416"},
    {"DOS Thai", 0x41D, u"\u0E01", "\xA1", u"\u0416"},
    {"DOS Japanese", 0x420, u"\u65E5", "\x93\xFA", u"\u0E01"},
    {"DOS simplified Chinese", 0x421, u"\u4E2D", "\xD6\xD0", u"\u0E01"},
    {"DOS Korean", 0x422, u"\uD55C", "\xC7\xD1", u"\u0E01"},
    {"DOS traditional Chinese", 0x423, u"\u4E2D", "\xA4\xA4", u"\u0E01"},
    {"Windows Latin 1", 0x500, u"\u00E9\u20AC", "\xE9\x80", u"\u0416"},
    {"Windows Latin 2", 0x501, u"\u0141", "\xA3", u"\u0416"},
    {"Windows Cyrillic", 0x502, u"\u0416", "\xC6", u"\u0E01"},
    {"Windows Greek", 0x503, u"\u03A9", "\xD9", u"\u0416"},
    {"Windows Turkish", 0x504, u"\u011F", "\xF0", u"\u0416"},
    {"Windows Hebrew", 0x505, u"\u05D0", "\xE0", u"\u0416"},
    {"Windows Arabic", 0x506, u"\u0627", "\xC7", u"\u0416"},
    {"Windows Baltic", 0x507, u"\u0104", "\xC0", u"\u0416"},
    {"Windows Vietnamese", 0x508, u"\u0110", "\xD0", u"\u0416"},
    {"Windows Korean Johab", 0x510, u"\uD55C", "", u"\u0E01"},
    {"ISO Latin 1", 0x201, u"\u00E9", "\xE9", u"\u0416"},
    {"ISO Latin 2", 0x202, u"\u0141", "\xA3", u"\u0416"},
    {"ISO Latin 3", 0x203, u"\u0126", "\xA1", u"\u0416"},
    {"ISO Latin 4", 0x204, u"\u0138", "\xA2", u"\u0416"},
    {"ISO Cyrillic", 0x205, u"\u0416", "\xB6", u"\u0E01"},
    {"ISO Arabic", 0x206, u"\u0627", "\xC7", u"\u0416"},
    {"ISO Greek", 0x207, u"\u03A9", "\xD9", u"\u0416"},
    {"ISO Hebrew", 0x208, u"\u05D0", "\xE0", u"\u0416"},
    {"ISO Latin 5", 0x209, u"\u011F", "\xF0", u"\u0416"},
    {"ISO Latin 6", 0x20A, u"\u0138", "\xFF", u"\u0416"},
    {"ISO Thai", 0x20B, u"\u0E01", "\xA1", u"\u0416"},
    {"ISO Latin 7", 0x20D, u"\u201D", "\xA1", u"\u0416"},
    {"ISO Latin 8", 0x20E, u"\u1E02", "\xA1", u"\u0416"},
    {"ISO Latin 9", 0x20F, u"\u20AC", "\xA4", u"\u0416"},
    {"ISO Latin 10", 0x210, u"\u0104", "\xA1", u"\u0416"},
    {"US-ASCII", kTextEncodingUS_ASCII, u"Hello", "Hello", u"\u0416"},
    {"ISO-2022-JP", kTextEncodingISO_2022_JP, u"a\u65E5\u672Cb", "a\x1B$BF|K\\\x1B(Bb", u"\u0E01"},
    {"ISO-2022-JP-2", kTextEncodingISO_2022_JP_2, u"\u65E5\u00E9", "", u"\u0E01"},
    {"ISO-2022-CN", kTextEncodingISO_2022_CN, u"\u4E2D\u6587", "", u"\u0E01"},
    {"ISO-2022-KR", kTextEncodingISO_2022_KR, u"\uD55C\uAD6D", "", u"\u0E01"},
    {"EUC-JP", kTextEncodingEUC_JP, u"\u65E5\u672C", "\xC6\xFC\xCB\xDC", u"\u0E01"},
    {"EUC-CN", kTextEncodingEUC_CN, u"\u4E2D", "\xD6\xD0", u"\u0E01"},
    {"EUC-KR", kTextEncodingEUC_KR, u"\uD55C", "\xC7\xD1", u"\u0E01"},
    {"Shift-JIS", kTextEncodingShiftJIS, u"\u65E5\u672C", "\x93\xFA\x96\x7B", u"\u0E01"},
    {"KOI8-R", kTextEncodingKOI8_R, u"\u0416", "\xF6", u"\u0E01"},
    {"Big5", kTextEncodingBig5, u"\u4E2D", "\xA4\xA4", u"\u0E01"},
    {"Mac Roman-Latin 1", kTextEncodingMacRomanLatin1, u"\u00E9", "\xE9", u"\u0416"},
    {"HZ", kTextEncodingHZ_GB_2312, u"\u4E2D\u6587 a~b", "~{VPND~} a~~b", u"\u0E01"},
    {"UTF-7", kUTF7, u"Hi \u65E5", "Hi +ZeU-", u""},
    {"UTF-8", kUTF8, u"Caf\u00E9 \U0001F600", "Caf\xC3\xA9 \xF0\x9F\x98\x80", u""},
    {"UTF-16", kUTF16, u"\u00E9\U0001F600", "", u""},
};

} // namespace

TEST(UnicodeConverter, RoundTripsEveryEncoding)
{
    for (const EncodingCase& c : kEncodings) {
        SCOPED_TRACE(c.name);
        // Flag 0 makes this strict, so a sample character that the code page lacks fails here and
        // cannot slip through as a question mark.
        const auto encoded = EncodeText(c.encoding, c.sample, 0);
        ASSERT_EQ(encoded.status, noErr);
        // Two bytes per unit: the Mac Roman sample has 7 units, so 14 bytes must be read.
        EXPECT_EQ(encoded.read, c.sample.size() * 2);
        if (!c.bytes.empty()) {
            EXPECT_EQ(encoded.bytes, BytesOf(c.bytes));
        }
        // Decodes what was just written, not the bytes of the row, so rows without known bytes are
        // tested as well.
        const auto decoded = DecodeText(c.encoding, encoded.bytes, 0);
        ASSERT_EQ(decoded.status, noErr);
        // Escapes count as consumed input too: the ISO-2022-JP sample turns 4 units into 12 bytes,
        // 6 of which only switch the character set.
        EXPECT_EQ(decoded.read, encoded.bytes.size());
        EXPECT_EQ(decoded.text, c.sample);
    }
}

TEST(UnicodeConverter, MacGreekMatchesAnIndependentTable)
{
    // Bytes 0x80-0xFF of Mac Greek as Python's mac_greek codec has them (the vendor's
    // mapping): accented letters keep their accents both ways, ά is C0 and C0 is ά.
    constexpr UniChar kHighHalf[128] = {
    0x00C4, 0x00B9, 0x00B2, 0x00C9, 0x00B3, 0x00D6, 0x00DC, 0x0385,
    0x00E0, 0x00E2, 0x00E4, 0x0384, 0x00A8, 0x00E7, 0x00E9, 0x00E8,
    0x00EA, 0x00EB, 0x00A3, 0x2122, 0x00EE, 0x00EF, 0x2022, 0x00BD,
    0x2030, 0x00F4, 0x00F6, 0x00A6, 0x20AC, 0x00F9, 0x00FB, 0x00FC,
    0x2020, 0x0393, 0x0394, 0x0398, 0x039B, 0x039E, 0x03A0, 0x00DF,
    0x00AE, 0x00A9, 0x03A3, 0x03AA, 0x00A7, 0x2260, 0x00B0, 0x00B7,
    0x0391, 0x00B1, 0x2264, 0x2265, 0x00A5, 0x0392, 0x0395, 0x0396,
    0x0397, 0x0399, 0x039A, 0x039C, 0x03A6, 0x03AB, 0x03A8, 0x03A9,
    0x03AC, 0x039D, 0x00AC, 0x039F, 0x03A1, 0x2248, 0x03A4, 0x00AB,
    0x00BB, 0x2026, 0x00A0, 0x03A5, 0x03A7, 0x0386, 0x0388, 0x0153,
    0x2013, 0x2015, 0x201C, 0x201D, 0x2018, 0x2019, 0x00F7, 0x0389,
    0x038A, 0x038C, 0x038E, 0x03AD, 0x03AE, 0x03AF, 0x03CC, 0x038F,
    0x03CD, 0x03B1, 0x03B2, 0x03C8, 0x03B4, 0x03B5, 0x03C6, 0x03B3,
    0x03B7, 0x03B9, 0x03BE, 0x03BA, 0x03BB, 0x03BC, 0x03BD, 0x03BF,
    0x03C0, 0x03CE, 0x03C1, 0x03C3, 0x03C4, 0x03B8, 0x03C9, 0x03C2,
    0x03C7, 0x03C5, 0x03B6, 0x03CA, 0x03CB, 0x0390, 0x03B0, 0x00AD,
    };
    // The counter is wider than a byte: a UInt8 could never exceed 0xFF, and the loop would not
    // end.
    for (unsigned byte = 0x80; byte <= 0xFF; ++byte) {
        SCOPED_TRACE(byte);
        // Entry 0 belongs to byte 0x80, so byte 0xC0 reads entry 64, which is 0x03AC.
        const std::u16string unit(1, char16_t(kHighHalf[byte - 0x80]));
        const auto decoded = DecodeText(kTextEncodingMacGreek, Bytes {UInt8(byte)}, 0);
        EXPECT_EQ(decoded.status, noErr);
        EXPECT_EQ(decoded.text, unit);
        // The way back can be tested for each byte because no character appears twice in the
        // table; a duplicate would leave one of its two bytes unreachable.
        const auto encoded = EncodeText(kTextEncodingMacGreek, unit, 0);
        EXPECT_EQ(encoded.status, noErr);
        EXPECT_EQ(encoded.bytes, Bytes {UInt8(byte)});
    }
}

TEST(UnicodeConverter, MissingCharactersTakeTheFallbackPath)
{
    for (const EncodingCase& c : kEncodings) {
        // UTF-7, UTF-8 and UTF-16 can write any character, so their rows have nothing to replace.
        if (c.lacking.empty())
            continue;
        SCOPED_TRACE(c.name);
        // Digits: the one thing every code page here, Mac Symbol included, has at ASCII positions.
        const std::u16string text = u"1" + c.lacking + u"2";
        // The digits on both sides show that conversion goes on after the replaced character and
        // that nothing around it is lost.
        const auto withFallbacks = EncodeText(c.encoding, text, kFallbacks);
        EXPECT_EQ(withFallbacks.status, kTECUsedFallbacksStatus);
        EXPECT_EQ(withFallbacks.read, text.size() * 2);
        // Reading back gives one expected text for all rows, whatever bytes or escapes the
        // encoding uses. The call can be strict because the question mark is an ordinary character
        // by now.
        const auto back = DecodeText(c.encoding, withFallbacks.bytes, 0);
        ASSERT_EQ(back.status, noErr);
        EXPECT_EQ(back.text, u"1?2");

        const auto without = EncodeText(c.encoding, text, 0);
        EXPECT_EQ(without.status, kTECUnmappableElementErr);
        EXPECT_EQ(without.read, 2u); // stops at the character, "1" converted
    }
}

// Mac Japanese and Mac Korean are written through CP932 and CP949, but the rows those add (NEC's and
// IBM's, the extended hangul) hold other characters or none on a Mac: a character found only there is
// one the Mac code page lacks. The Windows code pages keep it, and reading keeps it too.
TEST(UnicodeConverter, MacEastAsianCodePagesLackTheRowsWindowsAdds)
{
    const struct {
        const char* what;
        std::u16string character;
        TextEncoding windows;
        std::string windowsBytes;
        TextEncoding mac;
    } cases[] = {
        {"a Han character of IBM's rows", u"\u5BEC", 0x420, "\xFA\xAA", kTextEncodingMacJapanese},
        {"another, at the end of them", u"\u9AD9", 0x420, "\xFB\xFC", kTextEncodingMacJapanese},
        {"a sign of NEC's row 13", u"\u3231", 0x420, "\x87\x8A", kTextEncodingMacJapanese},
        {"an extended hangul syllable", u"\uB620", 0x422, "\x8C\x63", kTextEncodingMacKorean},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Strict and compared byte for byte: the Windows code page must hold the character itself,
        // at exactly this place.
        const auto windows = EncodeText(c.windows, c.character, 0);
        EXPECT_EQ(windows.status, noErr);
        EXPECT_EQ(windows.bytes, BytesOf(c.windowsBytes));
        const auto mac = EncodeText(c.mac, u"1" + c.character + u"2", kFallbacks);
        EXPECT_EQ(mac.status, kTECUsedFallbacksStatus);
        EXPECT_EQ(mac.bytes, BytesOf("1?2"));
        // Reading is not the mirror of writing here: the bytes FA AA still read as U+5BEC through
        // Mac Japanese, while writing U+5BEC gives a question mark. Text read this way cannot be
        // written back unchanged.
        const auto read = DecodeText(c.mac, BytesOf(c.windowsBytes), 0);
        EXPECT_EQ(read.text, c.character);
    }
}

TEST(UnicodeConverter, UnknownEncodingsFailCleanly)
{
    // The fourth value is Mac Roman with format 0x20 in the top six bits, the one value here that
    // must be accepted. The last has a known base, but for Unicode the format counts, and 0x3F
    // must be refused.
    const TextEncoding unknown[] = {9 /* Mac Devanagari */, 0x0FFF, 0x020C, kTextEncodingMacRoman | (0x20 << 26),
                                    CreateTextEncoding(kTextEncodingUnicodeDefault, 0, 0x3F)};
    for (TextEncoding encoding : unknown) {
        SCOPED_TRACE(encoding);
        // Both handles start as null so that the checks below can tell whether a failed creation
        // wrote one; after a failure there is nothing to dispose of.
        TextToUnicodeInfo toUnicode = nullptr;
        UnicodeToTextInfo fromUnicode = nullptr;
        if (GetTextEncodingBase(encoding) == kTextEncodingMacRoman) {
            // A format on a code page is ignored: the base decides.
            EXPECT_EQ(CreateTextToUnicodeInfoByEncoding(encoding, &toUnicode), noErr);
            DisposeTextToUnicodeInfo(&toUnicode);
            continue;
        }
        EXPECT_EQ(CreateTextToUnicodeInfoByEncoding(encoding, &toUnicode), kTextUnsupportedEncodingErr);
        EXPECT_EQ(CreateUnicodeToTextInfoByEncoding(encoding, &fromUnicode), kTextUnsupportedEncodingErr);
        EXPECT_EQ(toUnicode, nullptr);
        EXPECT_EQ(fromUnicode, nullptr);
    }
    // Encoding 0 is Mac Roman and valid, so it is the missing output pointer that gets rejected.
    EXPECT_EQ(CreateTextToUnicodeInfoByEncoding(0, nullptr), paramErr);
    // The first member is the Unicode side of the mapping. UTF-8 is refused there, although it
    // works elsewhere in these tests as the text encoding to convert from.
    const UnicodeMapping utf8Side = {kUTF8, kTextEncodingMacRoman, kUnicodeUseLatestMapping};
    TextToUnicodeInfo info = nullptr;
    EXPECT_EQ(CreateTextToUnicodeInfo(&utf8Side, &info), kTextUnsupportedEncodingErr);
    EXPECT_EQ(DisposeTextToUnicodeInfo(nullptr), paramErr);
    // info is still null after the refused creation, so this covers a valid pointer to no
    // converter, next to the null pointer above.
    EXPECT_EQ(DisposeTextToUnicodeInfo(&info), paramErr);
}

TEST(UnicodeConverter, EmptyInputConvertsToNothing)
{
    // With no input nothing is replaced, so the status is plain noErr even though fallbacks are
    // allowed.
    const auto decoded = DecodeText(kTextEncodingMacRoman, {}, kFallbacks);
    EXPECT_EQ(decoded.status, noErr);
    EXPECT_EQ(decoded.read, 0u);
    EXPECT_TRUE(decoded.text.empty());
    const auto encoded = EncodeText(kTextEncodingShiftJIS, u"", kFallbacks);
    EXPECT_EQ(encoded.status, noErr);
    EXPECT_TRUE(encoded.bytes.empty());
}

TEST(UnicodeConverter, OddLengthUTF16)
{
    // "A" and half of "B".
    const std::u16string text = u"AB";
    struct Case {
        OptionBits flags;
        OSStatus status;
        ByteCount read;
    };
    // The same stray third byte is handled in three ways: a strict call stops before it, fallbacks
    // use it up without writing a replacement, and the unterminated flag leaves it to be sent
    // again, which takes precedence over the fallbacks.
    const Case cases[] = {
        {0, kTextMalformedInputErr, 2},
        {kFallbacks, kTECUsedFallbacksStatus, 3},
        {kFallbacks | kUnicodeStringUnterminatedMask, kTECPartialCharErr, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        // The last two arguments are the output room, 16 bytes, and the source length, 3 of the 4
        // bytes in text.
        const auto encoded = EncodeText(kTextEncodingMacRoman, text, c.flags, 16, 3);
        EXPECT_EQ(encoded.status, c.status);
        EXPECT_EQ(encoded.read, c.read);
        EXPECT_EQ(encoded.bytes, BytesOf("A"));
    }
}

// Shift-JIS text files hold a backslash and a tilde in the bytes 0x5C and 0x7E, as Windows' code page
// 932 and Python's shift_jis codec read them (JIS-Roman's yen sign and overline there are what glibc
// makes of them). A yen sign and an overline have no byte of their own then: written as 0x5C or 0x7E
// they would read back as the other character.
TEST(UnicodeConverter, ShiftJisReadsBackslashAndTildeAsWindowsDoes)
{
    // The last backslash follows the finished pair 93 FA, and another follows the single-byte
    // katakana B1. As 0x5C is also a possible trail byte, a reader that lost its place among the
    // pairs would swallow a backslash.
    const std::string bytes = "C:\\dir~x \xB1\\~\x93\xFA\\";
    const std::u16string text = u"C:\\dir~x \uFF71\\~\u65E5\\";
    const auto decoded = DecodeText(kTextEncodingShiftJIS, BytesOf(bytes), 0);
    EXPECT_EQ(decoded.status, noErr);
    EXPECT_EQ(decoded.text, text);
    const auto encoded = EncodeText(kTextEncodingShiftJIS, text, 0);
    EXPECT_EQ(encoded.status, noErr);
    EXPECT_EQ(encoded.bytes, BytesOf(bytes));
    for (const std::u16string lacked : {u"\u00A5", u"\u203E"}) {
        const auto strict = EncodeText(kTextEncodingShiftJIS, u"1" + lacked + u"2", 0);
        // A strict call must refuse both signs and stop after the 2 bytes of "1", so that neither
        // turns into 5C or 7E unnoticed.
        EXPECT_EQ(strict.status, kTECUnmappableElementErr);
        EXPECT_EQ(strict.read, 2u);
        const auto withFallbacks = EncodeText(kTextEncodingShiftJIS, u"1" + lacked + u"2", kFallbacks);
        EXPECT_EQ(withFallbacks.status, kTECUsedFallbacksStatus);
        EXPECT_EQ(withFallbacks.bytes, BytesOf("1?2"));
    }
}

TEST(UnicodeConverter, InvalidSequencesBecomeReplacementCharacters)
{
    struct Case {
        const char* what;
        TextEncoding encoding;
        std::string bytes;
        std::u16string withFallbacks;
        // Where strict decoding stops: the byte offset at which the bad sequence starts, not the
        // one where it is noticed.
        ByteCount readWithout;
    };
    // A replacement covers the broken bytes and no more: C3 is replaced while the parenthesis
    // after it survives, and E6 97, the start of one character, gives one U+FFFD, not two. The
    // UTF-16 row states its length because a plain literal would end at the zero byte; its 3 bytes
    // are a little-endian A and half a unit.
    const Case cases[] = {
        {"UTF-8 lead byte without its trail", kUTF8, "a\xC3(b", u"a\uFFFD(b", 1},
        {"UTF-8 cut at the end", kUTF8, "ab\xE6\x97", u"ab\uFFFD", 2},
        {"Shift-JIS lead byte at the end", kTextEncodingShiftJIS, "x\x93", u"x\uFFFD", 1},
        {"byte a Mac table lacks", kTextEncodingMacThai, "a\xFF", u"a\uFFFD", 1},
        {"HZ escape it does not know", kTextEncodingHZ_GB_2312, "a~xb", u"a\uFFFDxb", 1},
        {"UTF-16 cut in half", kUTF16, std::string("A\0B", 3), u"A\uFFFD", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto fallback = DecodeText(c.encoding, BytesOf(c.bytes), kFallbacks);
        EXPECT_EQ(fallback.status, kTECUsedFallbacksStatus);
        EXPECT_EQ(fallback.text, c.withFallbacks);
        // With fallbacks the whole input is used up, broken tail included, so a caller that
        // advances by the read count reaches the end.
        EXPECT_EQ(fallback.read, c.bytes.size());
        const auto strict = DecodeText(c.encoding, BytesOf(c.bytes), 0);
        EXPECT_EQ(strict.status, kTextMalformedInputErr);
        EXPECT_EQ(strict.read, c.readWithout);
    }
}

TEST(UnicodeConverter, UnterminatedInputKeepsACutCharacterBack)
{
    // E6 97 begins a three-byte character. The unterminated flag takes precedence over the
    // fallbacks: no U+FFFD is written, and read stays at 2, so the caller can send those two bytes
    // again together with the rest.
    const auto decoded = DecodeText(kUTF8, BytesOf("ab\xE6\x97"), kFallbacks | kUnicodeStringUnterminatedMask);
    EXPECT_EQ(decoded.status, kTECPartialCharErr);
    EXPECT_EQ(decoded.read, 2u);
    EXPECT_EQ(decoded.text, u"ab");
}

TEST(UnicodeConverter, SurrogatesOnTheWayOut)
{
    struct Case {
        const char* what;
        TextEncoding encoding;
        std::u16string text;
        std::string bytes;
    };
    // EF BF BD is U+FFFD in UTF-8 and takes the place of a surrogate without its partner. A valid
    // pair is one character, so Mac Roman gets one question mark for two units. The first literal
    // is split before b, which would otherwise extend the hex escape.
    const Case cases[] = {
        {"lone high surrogate to UTF-8", kUTF8, u"a\xD83D" u"b", "a\xEF\xBF\xBD" "b"},
        {"lone low surrogate to UTF-8", kUTF8, u"\xDE00", "\xEF\xBF\xBD"},
        {"pair to Mac Roman is one character", kTextEncodingMacRoman, u"a\U0001F600b", "a?b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto encoded = EncodeText(c.encoding, c.text, kFallbacks);
        EXPECT_EQ(encoded.status, kTECUsedFallbacksStatus);
        EXPECT_EQ(encoded.bytes, BytesOf(c.bytes));
    }
    // A high surrogate at the end is an error when the text is complete, but may be half of a pair
    // when more is to come; then it is held back and read covers only the 2 bytes of "a".
    const auto strict = EncodeText(kUTF8, u"a\xD83D", 0);
    EXPECT_EQ(strict.status, kTECUnmappableElementErr);
    const auto cut = EncodeText(kUTF8, u"a\xD83D", kFallbacks | kUnicodeStringUnterminatedMask);
    EXPECT_EQ(cut.status, kTECPartialCharErr);
    EXPECT_EQ(cut.read, 2u);
}

TEST(UnicodeConverter, OutputBufferFullStatuses)
{
    // Decoding: room for two units of five.
    const auto part = DecodeText(kTextEncodingMacRoman, BytesOf("Hello"), kFallbacks, 2);
    // A full buffer is a status to continue from: "He" used 2 bytes, so the next call starts at
    // the first l.
    EXPECT_EQ(part.status, kTECOutputBufferFullStatus);
    EXPECT_EQ(part.read, 2u);
    EXPECT_EQ(part.text, u"He");
    // When nothing at all could be converted the status is a different one, so a caller that loops
    // on the full-buffer status does not spin without advancing.
    const auto none = DecodeText(kTextEncodingMacRoman, BytesOf("Hello"), kFallbacks, 0);
    EXPECT_EQ(none.status, kTECBufferBelowMinimumSizeErr);
    EXPECT_EQ(none.read, 0u);

    // Encoding: a double-byte character never splits.
    const auto cut = EncodeText(kTextEncodingShiftJIS, u"a\u65E5", kFallbacks, 2);
    // One byte is still free after the a, but the next character needs two, so it waits whole and
    // read covers only the a.
    EXPECT_EQ(cut.status, kTECOutputBufferFullStatus);
    EXPECT_EQ(cut.read, 2u);
    EXPECT_EQ(cut.bytes, BytesOf("a"));
    // Here the character that does not fit is the first one, so nothing was converted and the
    // buffer is below the minimum.
    const auto tooSmall = EncodeText(kTextEncodingShiftJIS, u"\u65E5", kFallbacks, 1);
    EXPECT_EQ(tooSmall.status, kTECBufferBelowMinimumSizeErr);
    // The closing shift of a stateful encoding needs room too.
    const auto noShift = EncodeText(kTextEncodingISO_2022_JP, u"\u65E5", kFallbacks, 5);
    // The opening escape takes 3 bytes and the character 2, which fills the 5; the escape back to
    // ASCII needs 3 more, 8 in all.
    EXPECT_EQ(noShift.status, kTECOutputBufferFullStatus);
    // A fallback that does not fit waits as well.
    const auto noFallbackRoom = EncodeText(kTextEncodingMacRoman, u"a\u0416", kFallbacks, 1);
    // The a fills the only byte. The Cyrillic letter must not count as read, or the caller would
    // go on behind it and its replacement would be lost.
    EXPECT_EQ(noFallbackRoom.status, kTECOutputBufferFullStatus);
    EXPECT_EQ(noFallbackRoom.read, 2u);
}

TEST(UnicodeConverter, HugeInputStopsAtTheOutputBuffer)
{
    // 8 MiB of input meet room for 32768 units. Each unit comes from one byte in this code page,
    // so read must equal the units written, not the size of the input offered.
    const Bytes huge(8u << 20, 'a');
    const auto decoded = DecodeText(kTextEncodingWindowsLatin1, huge, kFallbacks, 1u << 15);
    EXPECT_EQ(decoded.status, kTECOutputBufferFullStatus);
    EXPECT_EQ(decoded.read, 1u << 15);
    EXPECT_EQ(decoded.text.size(), 1u << 15);
}

TEST(UnicodeConverter, KeepInfoCarriesShiftStateAcrossCalls)
{
    // The shift state lives in the info object, so both calls below have to share this one.
    UnicodeToTextInfo info = nullptr;
    ASSERT_EQ(CreateUnicodeToTextInfoByEncoding(kTextEncodingISO_2022_JP, &info), noErr);
    const std::u16string text = u"\u65E5\u672C";
    UInt8 out[32];
    ByteCount read = 0;
    ByteCount first = 0;
    ByteCount second = 0;
    // Converts only the first character. The unterminated flag keeps the closing escape back, so
    // the output is ESC $ B and the bytes F|, 5 in all, and the stream stays in its double-byte
    // mode.
    ASSERT_EQ(ConvertFromUnicodeToText(info, 2, reinterpret_cast<const UniChar*>(text.data()),
                                       kUnicodeStringUnterminatedMask, 0, nullptr, nullptr, nullptr, sizeof out,
                                       &read, &first, out),
              noErr);
    // The keep-info flag continues in that mode, so no second ESC $ B is written. Without the
    // unterminated flag this call ends the text and adds ESC ( B. The output goes to out + first,
    // and the room shrinks by the same amount.
    ASSERT_EQ(ConvertFromUnicodeToText(info, 2, reinterpret_cast<const UniChar*>(text.data()) + 1,
                                       kUnicodeKeepInfoMask, 0, nullptr, nullptr, nullptr, sizeof out - first, &read,
                                       &second, out + first),
              noErr);
    EXPECT_EQ(Bytes(out, out + first + second), BytesOf("\x1B$BF|K\\\x1B(B"));
    DisposeUnicodeToTextInfo(&info);
}

TEST(UnicodeConverter, LooseMappingsNeedNoFallbackStatus)
{
    // A with macron and the full-width A both become a plain A. Under the loose flag such a near
    // match counts as a mapping, so the status is noErr although fallbacks are off.
    const auto loose = EncodeText(kTextEncodingMacRoman, u"\u0100\uFF21\u2014", kUnicodeLooseMappingsMask);
    EXPECT_EQ(loose.status, noErr);
    EXPECT_EQ(loose.bytes, BytesOf("AA\xD1")); // the em dash is in Mac Roman itself
    // With the fallback flag the same near match is preferred to a question mark, but the status
    // tells the caller that the text was changed.
    const auto fallback = EncodeText(kTextEncodingWindowsCyrillic, u"\u0100", kFallbacks);
    EXPECT_EQ(fallback.status, kTECUsedFallbacksStatus);
    EXPECT_EQ(fallback.bytes, BytesOf("A"));
}

namespace {

// A symbol-font handler: units U+F000..U+F0FF are their low byte.
OSStatus SymbolFallback(UniChar* source, ByteCount sourceLength, ByteCount* sourceUsed, TextPtr output,
                        ByteCount outputLength, ByteCount* written, LogicalAddress info, ConstUnicodeMappingPtr)
{
    // Counts before the checks, so declined characters are included. info is used without a test
    // and must point to an int that lives as long as the conversion.
    ++*static_cast<int*>(info);
    // The length is in bytes, so 2 means one unit, and a surrogate pair (4) is declined. U+F041 &
    // 0xFF00 is 0xF000 and passes; U+0416 gives 0x0400 and is declined, which leaves the
    // replacement to the converter.
    if (sourceLength != 2 || (source[0] & 0xFF00) != 0xF000)
        return kTECUnmappableElementErr;
    // The room is tested before the write, so a full buffer is reported with nothing stored and no
    // counts set.
    if (outputLength < 1)
        return kTECOutputBufferFullStatus;
    // The cast keeps the low byte, 0x41 for U+F041. sourceUsed counts input bytes and written
    // counts output bytes, hence 2 and 1 for one character.
    output[0] = UInt8(source[0]);
    *sourceUsed = 2;
    *written = 1;
    return noErr;
}

// A handler that writes 'X' for everything.
OSStatus CrossFallback(UniChar*, ByteCount, ByteCount* sourceUsed, TextPtr output, ByteCount outputLength,
                       ByteCount* written, LogicalAddress, ConstUnicodeMappingPtr)
{
    if (outputLength < 1)
        return kTECOutputBufferFullStatus;
    // The source is not looked at and one unit is claimed, which suits text of single units; of a
    // surrogate pair it would use up only half.
    output[0] = 'X';
    *sourceUsed = 2;
    *written = 1;
    return noErr;
}

// Sets the handler on a new Mac Roman converter before the conversion, runs the text through in
// one call and returns a copy of the output, since the buffer is local. The conversion status goes
// back through the reference for the caller to check, and infoPtr is handed to the handler as it
// is. The 16-byte buffer limits it to short texts.
Bytes EncodeWithHandler(UnicodeToTextFallbackUPP handler, OptionBits order, const std::u16string& text,
                        void* infoPtr, OSStatus& status)
{
    UnicodeToTextInfo info = nullptr;
    EXPECT_EQ(CreateUnicodeToTextInfoByEncoding(kTextEncodingMacRoman, &info), noErr);
    EXPECT_EQ(SetFallbackHandler(info, handler, order, infoPtr), noErr);
    UInt8 out[16];
    ByteCount read = 0;
    ByteCount written = 0;
    status = ConvertFromUnicodeToText(info, ByteCount(text.size() * 2), reinterpret_cast<const UniChar*>(text.data()),
                                      kFallbacks, 0, nullptr, nullptr, nullptr, sizeof out, &read, &written, out);
    DisposeUnicodeToTextInfo(&info);
    return Bytes(out, out + written);
}

} // namespace

TEST(UnicodeConverter, CallerFallbackHandler)
{
    int calls = 0;
    UnicodeToTextFallbackUPP symbol = NewUnicodeToTextFallbackUPP(SymbolFallback);
    OSStatus status = noErr;
    // The a maps directly. U+F041 has no default replacement that comes first, so the handler
    // writes A for it; U+0416 is declined by the handler and ends as a question mark.
    EXPECT_EQ(EncodeWithHandler(symbol, kUnicodeFallbackDefaultFirst, u"a\uF041\u0416", &calls, status),
              BytesOf("aA?"));
    EXPECT_EQ(status, kTECUsedFallbacksStatus);
    EXPECT_EQ(calls, 2); // once for U+F041, once for the Cyrillic letter it declines
    // Released only now, because the conversion above calls the handler through it.
    DisposeUnicodeToTextFallbackUPP(symbol);

    // The order flags decide between the similar character and the handler.
    struct Case {
        OptionBits order;
        const char* bytes;
    };
    // For U+0100 the similar character is A and the handler writes X, so the single output byte
    // shows which of the two won.
    const Case cases[] = {
        {kUnicodeFallbackDefaultOnly, "A"},
        {kUnicodeFallbackCustomOnly, "X"},
        {kUnicodeFallbackDefaultFirst, "A"},
        {kUnicodeFallbackCustomFirst, "X"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.order);
        // Null is allowed as the info pointer here because CrossFallback never reads it, unlike
        // SymbolFallback.
        EXPECT_EQ(EncodeWithHandler(CrossFallback, c.order, u"\u0100", nullptr, status), BytesOf(c.bytes));
        EXPECT_EQ(status, kTECUsedFallbacksStatus);
    }
}

TEST(UnicodeConverter, TruncatesBetweenTextElements)
{
    UnicodeToTextInfo info = nullptr;
    ASSERT_EQ(CreateUnicodeToTextInfoByEncoding(kTextEncodingMacRoman, &info), noErr);
    struct Case {
        const char* what;
        std::u16string text;
        OptionBits flags;
        ByteCount maxLength;
        ByteCount expected;
    };
    // Limits and results are in bytes. An element that crosses the limit is dropped whole: e with
    // a combining acute takes 4 bytes, so a limit of 2 gives 0, not the bare e. In the
    // unterminated row b is held back because a combining mark could follow in the next piece,
    // which leaves 2 of the 4 bytes.
    const Case cases[] = {
        {"plain character", u"ab", 0, 2, 2},
        {"odd limit rounds down", u"ab", 0, 3, 2},
        {"letter and combining mark stay whole", u"e\u0301x", 0, 2, 0},
        {"letter and mark fit", u"e\u0301x", 0, 4, 4},
        {"surrogate pair stays whole", u"\U0001F600", 0, 2, 0},
        {"surrogate pair fits", u"\U0001F600", 0, 4, 4},
        {"limit beyond the text", u"ab", 0, 100, 4},
        {"unterminated holds the last element back", u"ab", kUnicodeStringUnterminatedMask, 100, 2},
        {"empty text", u"", 0, 10, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts at 99 because 0 is a valid result in this table, and a length that was never
        // written has to stand out.
        ByteCount length = 99;
        ASSERT_EQ(TruncateForUnicodeToText(info, reinterpret_cast<const UniChar*>(c.text.data()),
                                           ByteCount(c.text.size() * 2), c.flags, c.maxLength, &length),
                  noErr);
        EXPECT_EQ(length, c.expected);
    }
    ByteCount length = 0;
    // The output pointer is valid here, so the refusal comes from the missing converter, not from
    // the empty text, which is accepted above.
    EXPECT_EQ(TruncateForUnicodeToText(nullptr, nullptr, 0, 0, 0, &length), paramErr);
    DisposeUnicodeToTextInfo(&info);
}

TEST(UnicodeConverter, PascalStrings)
{
    UnicodeToTextInfo fromUnicode = nullptr;
    ASSERT_EQ(CreateUnicodeToTextInfoByEncoding(kTextEncodingMacRoman, &fromUnicode), noErr);
    const UniChar eAcute = 0x00E9;
    Str255 pascal = {};
    // The source length is in bytes, 2 for one unit. The result carries its own length in front:
    // 01 8E.
    EXPECT_EQ(ConvertFromUnicodeToPString(fromUnicode, 2, &eAcute, pascal), noErr);
    EXPECT_EQ(pascal[0], 1);
    EXPECT_EQ(pascal[1], 0x8E);
    // Longer text is cut at 255 bytes.
    const std::u16string longText(300, u'x');
    // 600 bytes are 300 units, one byte each in Mac Roman. The length byte can count no further
    // than 255, so the rest is cut off and the status reports it.
    EXPECT_EQ(ConvertFromUnicodeToPString(fromUnicode, 600, reinterpret_cast<const UniChar*>(longText.data()), pascal),
              kTECOutputBufferFullStatus);
    EXPECT_EQ(pascal[0], 255);
    DisposeUnicodeToTextInfo(&fromUnicode);

    TextToUnicodeInfo toUnicode = nullptr;
    ASSERT_EQ(CreateTextToUnicodeInfoByEncoding(kTextEncodingMacRoman, &toUnicode), noErr);
    // The leading 2 is the length of the string and is not converted; the two bytes after it are.
    const UInt8 source[] = {2, 0xA5, 'a'};
    UniChar units[4];
    ByteCount length = 0;
    // Room and result length are in bytes as well: units holds 8, and the two converted units take
    // 4.
    EXPECT_EQ(ConvertFromPStringToUnicode(toUnicode, source, sizeof units, &length, units), noErr);
    ASSERT_EQ(length, 4u);
    EXPECT_EQ(units[0], 0x2022);
    EXPECT_EQ(units[1], 'a');
    DisposeTextToUnicodeInfo(&toUnicode);
}

TEST(UnicodeConverter, ArbitraryInputAlwaysConvertsWithFallbacks)
{
    // Deterministic noise: every byte value and every unit class, surrogates included.
    UInt32 seed = 12345;
    // A linear congruential generator in unsigned arithmetic, which wraps at 32 bits by
    // definition. The shift drops the lowest bits, which repeat after very short cycles in such a
    // generator; the fixed seed makes a failure repeatable.
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return seed >> 8;
    };
    Bytes noise(1024);
    for (UInt8& byte : noise)
        byte = UInt8(next());
    std::u16string units(512, u'\0');
    for (char16_t& unit : units)
        unit = char16_t(next());
    for (const EncodingCase& c : kEncodings) {
        SCOPED_TRACE(c.name);
        // The room is two units per input byte, 2048 in all. It has to be ample, because a
        // full-buffer status would count as a failure below.
        const auto decoded = DecodeText(c.encoding, noise, kFallbacks, noise.size() * 2);
        // Either status will do, since noise may happen to be valid in some encodings; what
        // matters is that no error ends the conversion early.
        EXPECT_TRUE(decoded.status == noErr || decoded.status == kTECUsedFallbacksStatus) << decoded.status;
        EXPECT_EQ(decoded.read, noise.size());
        // Eight bytes per unit leave room for an encoding that wraps a lone character in escapes:
        // in ISO-2022-JP that is 3 + 2 + 3.
        const auto encoded = EncodeText(c.encoding, units, kFallbacks, units.size() * 8);
        EXPECT_TRUE(encoded.status == noErr || encoded.status == kTECUsedFallbacksStatus) << encoded.status;
        EXPECT_EQ(encoded.read, units.size() * 2);
    }
}
