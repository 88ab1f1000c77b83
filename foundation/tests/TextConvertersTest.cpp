/*
 * Checks the converters between encoded bytes and UTF-16 text in both directions. Table-driven
 * cases feed literal input to CEncToUnicode and CUnicodeToEnc and compare the content of the
 * returned handle, which the test then disposes. UnitsOf and BytesOf copy that content into
 * strings, and ThrownCode turns an LException into a number that can be compared. The last test
 * uses the results of Convert as the reference for ConvertAppend and ConvertNarrowAppend, which
 * add to a caller's vector, so it needs no expected text of its own.
 */
#include "framework/core/LException.h"
#include "foundation/CEncToUnicode.h"
#include "foundation/CUnicodeToEnc.h"
#include "foundation/EncToUnicodeConv.h"
#include "toolbox/memory/MacMemory.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

const TextEncoding kUTF8 = CreateTextEncoding(kTextEncodingUnicodeDefault, 0, kUnicodeUTF8Format);

// Reads the block as UTF-16 units in native byte order. A 20-byte handle gives 10 units; the
// division would drop an odd last byte.
std::u16string UnitsOf(Handle handle)
{
    std::u16string text(size_t(GetHandleSize(handle)) / 2, u'\0');
    std::memcpy(text.data(), *handle, text.size() * 2);
    return text;
}

std::string BytesOf(Handle handle)
{
    return std::string(*handle, size_t(GetHandleSize(handle)));
}

// Runs a body and returns the code of the LException it throws (0 for none).
template <class Body>
ExceptionCode ThrownCode(Body body)
{
    // An exception of another type passes through and fails the test, so it cannot be mistaken for
    // 0.
    try {
        body();
    } catch (const LException& e) {
        return e.GetErrorCode();
    }
    return 0;
}

} // namespace

TEST(CEncToUnicode, ConvertsIntoHandlesSizedToTheirContent)
{
    struct Case {
        const char* what;
        TextEncoding encoding;
        std::string bytes;
        std::u16string expected;
    };
    // The literal for the bad byte is split before the b because a hex escape swallows the hex
    // digits after it: \xFFb would be read as one escape.
    const Case cases[] = {
        {"nothing", kTextEncodingMacRoman, "", u""},
        {"ten bytes fit the first 32", kTextEncodingMacRoman, "Caf\x8E bar\xA5!", u"Caf\u00E9 bar\u2022!"},
        {"a hundred bytes need a second step", kTextEncodingWindowsLatin1, std::string(100, '\xE9'),
         std::u16string(100, u'\u00E9')},
        {"bad bytes become replacement characters", kUTF8, "a\xFF" "b", u"a\uFFFD" "b"},
        {"double-byte text shrinks", kTextEncodingShiftJIS, "\x93\xFA\x96\x7B", u"\u65E5\u672C"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CEncToUnicode converter(c.encoding);
        Handle result = converter.Convert(c.bytes.data(), c.bytes.size());
        // Empty input must still give a real handle, of size 0. Going on with null would crash in
        // UnitsOf.
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(UnitsOf(result), c.expected);
        // UnitsOf halves the size and would hide an odd extra byte, so the exact size is checked
        // too.
        EXPECT_EQ(GetHandleSize(result), Size(c.expected.size() * 2));
        EXPECT_EQ(HGetState(result) & kHandleLockedMask, 0); // returned unlocked
        DisposeHandle(result);
    }
}

TEST(CEncToUnicode, HandleInputStaysAsItWas)
{
    Handle text = nullptr;
    ASSERT_EQ(PtrToHand("Caf\x8E", &text, 4), noErr);
    CEncToUnicode converter(kTextEncodingMacRoman);
    Handle result = converter.Convert(text);
    EXPECT_EQ(UnitsOf(result), u"Caf\u00E9");
    EXPECT_EQ(HGetState(text) & kHandleLockedMask, 0);
    DisposeHandle(result);
    DisposeHandle(text);
    // The cast picks the overload that takes a handle.
    EXPECT_EQ(ThrownCode([&] { converter.Convert(Handle(nullptr)); }), err_NilPointer);
}

TEST(CEncToUnicode, FailuresThrowTheirCodes)
{
    // The constructor itself throws, so the object is built inside the body that ThrownCode runs.
    EXPECT_EQ(ThrownCode([] { CEncToUnicode converter(0x0FFF); }), kTextUnsupportedEncodingErr);
    EXPECT_EQ(ThrownCode([] { CUnicodeToEnc converter(9); }), kTextUnsupportedEncodingErr);
    EXPECT_EQ(ThrownCode([] { EncToUnicodeConv converter(0x0FFF); }), kTextUnsupportedEncodingErr);
    // More input than a handle may hold cannot get its first buffer.
    CEncToUnicode converter(kTextEncodingMacRoman);
    // The literal holds a single byte, so the failure must come before the input is read.
    EXPECT_EQ(ThrownCode([&] { converter.Convert("", 0x80000000UL); }), err_NilPointer);
}

TEST(CUnicodeToEnc, ConvertsIntoHandlesSizedToTheirContent)
{
    struct Case {
        const char* what;
        TextEncoding encoding;
        std::u16string text;
        std::string expected;
    };
    // The euro case turns 200 bytes of input into 300 of output. In the ISO-2022-JP case one
    // character takes 8 bytes: a 3-byte escape, 2 bytes of text and a 3-byte escape back.
    const Case cases[] = {
        {"nothing", kTextEncodingMacRoman, u"", ""},
        {"Mac Roman", kTextEncodingMacRoman, u"Caf\u00E9", "Caf\x8E"},
        {"growing: three bytes for every two", kUTF8, std::u16string(100, u'\u20AC'),
         [] {
             // The string constructor can repeat one char but not a three-byte sequence, hence the
             // loop.
             std::string euros;
             for (int i = 0; i < 100; ++i)
                 euros += "\xE2\x82\xAC";
             return euros;
         }()},
        {"missing characters become fallbacks", kTextEncodingMacRoman, u"\u0416\u0100", "?A"},
        {"stateful encoding closes its shift", kTextEncodingISO_2022_JP, u"\u65E5", "\x1B$BF|\x1B(B"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CUnicodeToEnc converter(c.encoding);
        // The length is in bytes, two for each UTF-16 unit.
        Handle result = converter.Convert(reinterpret_cast<const char*>(c.text.data()), c.text.size() * 2);
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(BytesOf(result), c.expected);
        DisposeHandle(result);
    }
    CUnicodeToEnc converter(kTextEncodingMacRoman);
    // A null handle gives null here, while CEncToUnicode throws err_NilPointer for it.
    EXPECT_EQ(converter.Convert(Handle(nullptr)), nullptr);
    Handle text = nullptr;
    const std::u16string word = u"ok";
    ASSERT_EQ(PtrToHand(word.data(), &text, 4), noErr);
    Handle result = converter.Convert(text);
    EXPECT_EQ(BytesOf(result), "ok");
    DisposeHandle(result);
    DisposeHandle(text);
}

TEST(EncToUnicodeConv, TranslatesOneByte)
{
    EncToUnicodeConv roman(kTextEncodingMacRoman);
    EXPECT_EQ(roman.Translate(0xA5), 0x2022);
    EXPECT_EQ(roman.Translate('A'), 'A');
    EncToUnicodeConv cyrillic(kTextEncodingWindowsCyrillic);
    EXPECT_EQ(cyrillic.Translate(0xC6), 0x0416);
    // A byte the code page lacks needs a fallback, which this converter reports.
    EncToUnicodeConv thai(kTextEncodingMacThai);
    // Convert puts U+FFFD in place of a bad UTF-8 byte, whereas Translate reports a fallback as an
    // exception.
    EXPECT_EQ(ThrownCode([&] { thai.Translate(0xFF); }), kTECUsedFallbacksStatus);
    // A lead byte alone is no character.
    EncToUnicodeConv japanese(kTextEncodingShiftJIS);
    EXPECT_EQ(ThrownCode([&] { japanese.Translate(0x93); }), kTECUsedFallbacksStatus);
}

TEST(ConvertAppend, BuffersTakeTextAfterTextAsHandlesWould)
{
    // Bytes that convert one by one go through a table; the result must be the converter's own.
    const TextEncoding encodings[] = {kTextEncodingMacRoman, kTextEncodingWindowsLatin1, kTextEncodingWindowsCyrillic,
        kTextEncodingShiftJIS, kTextEncodingISO_2022_JP, kTextEncodingMacThai, kUTF8,
        kTextEncodingWindowsVietnamese};
    std::string all;
    // The counter is an int because an 8-bit one would wrap to 0 and never reach 256.
    for (int byte = 1; byte < 256; ++byte)
        all += char(byte);
    // Each text is tried in each encoding, so many are malformed for the one at hand. That is
    // intended: both paths must agree on broken input as well.
    const std::string texts[] = {"plain", "Caf\xE9 \x8E", all, "a\xCC\x80z", "\x1B$BF|\x1B(B", "\x93\xFA"};
    for (const TextEncoding encoding : encodings) {
        SCOPED_TRACE(encoding);
        // One pair of converters serves all the texts of an encoding, so state left over from one
        // text would show up in the next.
        CEncToUnicode decoder(encoding);
        CUnicodeToEnc encoder(encoding);
        std::vector<UInt8> units = {0x41, 0x00}; // appended to, never replaced
        std::vector<UInt8> bytes = {'>'};
        for (const std::string& text : texts) {
            Handle expected = decoder.Convert(text.data(), text.size());
            units.resize(2);
            decoder.ConvertAppend(text.data(), text.size(), units);
            // This must stop the test on a mismatch, since the memcmp below reads as many bytes
            // from the handle as the vector claims to have.
            ASSERT_EQ(units.size(), 2 + size_t(GetHandleSize(expected)));
            EXPECT_EQ(std::memcmp(units.data() + 2, *expected, units.size() - 2), 0);

            // The decoded text is the input here, and the result is not compared with the original
            // bytes, because replacement characters make the round trip lossy.
            Handle encoded = encoder.Convert(*expected, GetHandleSize(expected));
            bytes.resize(1);
            ASSERT_TRUE(encoder.ConvertAppend(*expected, size_t(GetHandleSize(expected)), bytes));
            EXPECT_EQ(std::string(bytes.begin() + 1, bytes.end()), BytesOf(encoded));
            DisposeHandle(encoded);
            DisposeHandle(expected);
        }
        // Latin 1 given one byte a unit, as a sheet keeps such texts.
        const std::u16string latin = u"na\u00EFve \u00D7";
        Handle wide = encoder.Convert(reinterpret_cast<const char*>(latin.data()), latin.size() * 2);
        std::vector<UInt8> narrow;
        // The cast loses nothing, as each unit is below 0x100. The 7 units take 14 bytes wide and
        // 7 bytes narrow.
        for (char16_t unit : latin)
            narrow.push_back(UInt8(unit));
        bytes.clear();
        ASSERT_TRUE(encoder.ConvertNarrowAppend(narrow.data(), narrow.size(), bytes));
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()), BytesOf(wide));
        DisposeHandle(wide);
    }
}
