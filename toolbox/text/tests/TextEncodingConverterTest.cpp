/*
 * Checks the converter between pairs of encodings, with emphasis on what it carries from one call
 * to the next. A table of cases feeds input in pieces through one converter and flushes it, so
 * characters cut between calls, open shift states and held-back letters all have to come out
 * right. Separate tests cover a full output buffer and refused arguments.
 */
#include "toolbox/text/TextEncodingConverter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Bytes = std::vector<UInt8>;

// Both share the same Unicode base and differ only in format, which decides how the bytes are laid
// out.
const TextEncoding kUTF16 = CreateTextEncoding(kTextEncodingUnicodeDefault, 0, kUnicode16BitFormat);
const TextEncoding kUTF8 = CreateTextEncoding(kTextEncodingUnicodeDefault, 0, kUnicodeUTF8Format);

Bytes BytesOf(const std::string& text)
{
    return Bytes(text.begin(), text.end());
}

// Feeds the input in the given pieces, then flushes; returns everything written.
Bytes ConvertInPieces(TextEncoding from, TextEncoding to, const std::vector<std::string>& pieces, OSStatus& last)
{
    TECObjectRef converter = nullptr;
    EXPECT_EQ(TECCreateConverter(&converter, from, to), noErr);
    Bytes result;
    UInt8 out[64];
    last = noErr;
    for (const std::string& piece : pieces) {
        ByteCount read = 0;
        ByteCount written = 0;
        // Each call overwrites the status, so only that of the last piece survives the loop.
        last = TECConvertText(converter, reinterpret_cast<const UInt8*>(piece.data()), ByteCount(piece.size()), &read,
                              out, sizeof out, &written);
        // A piece must be consumed whole even when it ends inside a character; the converter keeps
        // the cut bytes for the next call.
        EXPECT_EQ(read, piece.size());
        result.insert(result.end(), out, out + written);
    }
    ByteCount written = 0;
    // The flush writes what the converter still holds: a fallback for a cut character, a closing
    // escape sequence or a waiting letter. Its status replaces the last one only when it isn't
    // noErr, so a fallback reported by the last piece isn't lost.
    const OSStatus flushed = TECFlushText(converter, out, sizeof out, &written);
    if (flushed != noErr)
        last = flushed;
    result.insert(result.end(), out, out + written);
    TECDisposeConverter(converter);
    return result;
}

} // namespace

TEST(TextEncodingConverter, ConvertsBetweenAnyTwoEncodings)
{
    struct Case {
        const char* what;
        TextEncoding from;
        TextEncoding to;
        std::vector<std::string> pieces;
        std::string expected;
        OSStatus status;
    };
    // In the second row C3 ends one piece and A9 starts the next; together they are é, 8E in Mac
    // Roman. "\xA9" "b" is split because a hex escape would swallow the b. UTF-16 strings are
    // little-endian and take an explicit length because of their zero bytes: 22 20 is U+2022. In
    // the last row D83D and DE00 form one pair and yield a single "?".
    const Case cases[] = {
        {"Mac Roman to UTF-8", kTextEncodingMacRoman, kUTF8, {"Caf\x8E"}, "Caf\xC3\xA9", noErr},
        {"UTF-8 cut between calls", kUTF8, kTextEncodingMacRoman, {"a\xC3", "\xA9" "b"}, "a\x8E" "b", noErr},
        {"Shift-JIS to EUC-JP", kTextEncodingShiftJIS, kTextEncodingEUC_JP, {"\x93\xFA"}, "\xC6\xFC", noErr},
        {"shift state closes at the flush", kTextEncodingEUC_JP, kTextEncodingISO_2022_JP, {"\xC6\xFC", "\xCB\xDC"},
         "\x1B$BF|K\\\x1B(B", noErr},
        {"cut character at the flush", kUTF8, kTextEncodingMacRoman, {"a\xC3"}, "a?", kTECUsedFallbacksStatus},
        {"character the target lacks", kTextEncodingWindowsCyrillic, kTextEncodingMacRoman, {"\xC6"}, "?",
         kTECUsedFallbacksStatus},
        {"letter held back for a combining mark comes out at the flush", kTextEncodingWindowsHebrew,
         kTextEncodingMacHebrew, {"\xE0", "\xE1"}, "\xE0\xE1", noErr},
        {"UTF-16 to UTF-16", kUTF16, kUTF16, {std::string("a\0", 2)}, std::string("a\0", 2), noErr},
        {"Mac Roman to UTF-16", kTextEncodingMacRoman, kUTF16, {"\xA5"}, "\x22\x20", noErr},
        {"UTF-16 to Mac Roman, pair cut between calls", kUTF16, kTextEncodingMacRoman,
         {std::string("a\0\x3D\xD8", 4), std::string("\x00\xDE", 2)}, "a?", kTECUsedFallbacksStatus},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OSStatus status = noErr;
        // The call also sets status, so the check of status has to be a statement of its own after
        // it.
        EXPECT_EQ(ConvertInPieces(c.from, c.to, c.pieces, status), BytesOf(c.expected));
        EXPECT_EQ(status, c.status);
    }
}

TEST(TextEncodingConverter, OutputBufferFull)
{
    TECObjectRef converter = nullptr;
    ASSERT_EQ(TECCreateConverter(&converter, kTextEncodingMacRoman, kUTF8), noErr);
    UInt8 out[3];
    ByteCount read = 0;
    ByteCount written = 0;
    // "é" takes two bytes in UTF-8: after "ab" only one byte is left.
    EXPECT_EQ(TECConvertText(converter, reinterpret_cast<const UInt8*>("ab\x8E"), 3, &read, out, sizeof out, &written),
              kTECOutputBufferFullStatus);
    // The é isn't counted as read, so a caller can go on from that byte with an emptied buffer.
    EXPECT_EQ(read, 2u);
    EXPECT_EQ(written, 2u);
    // Here not even the first character fits. The error differs from a merely full buffer, since
    // emptying one of this size and trying again would never make progress.
    EXPECT_EQ(TECConvertText(converter, reinterpret_cast<const UInt8*>("\x8E"), 1, &read, out, 1, &written),
              kTECBufferBelowMinimumSizeErr);
    EXPECT_EQ(read, 0u);
    EXPECT_EQ(TECDisposeConverter(converter), noErr);
}

TEST(TextEncodingConverter, RejectsUnknownEncodingsAndNullArguments)
{
    TECObjectRef converter = nullptr;
    // An unknown encoding is refused as source and, in the next call, as target; neither failure
    // leaves a converter behind.
    EXPECT_EQ(TECCreateConverter(&converter, 0x0FFF, kUTF8), kTECNoConversionPathErr);
    EXPECT_EQ(TECCreateConverter(&converter, kUTF8, 9), kTECNoConversionPathErr);
    EXPECT_EQ(converter, nullptr);
    EXPECT_EQ(TECCreateConverter(nullptr, kUTF8, kUTF16), paramErr);
    EXPECT_EQ(TECDisposeConverter(nullptr), paramErr);
    ByteCount read = 0;
    ByteCount written = 0;
    // A null converter is an error even with no input to convert.
    EXPECT_EQ(TECConvertText(nullptr, nullptr, 0, &read, nullptr, 0, &written), paramErr);
}
