// Text of several scripts converted into runs of 8-bit encodings: the bytes
// are those of the code pages' own tables (Shift-JIS, Mac Cyrillic, Mac Roman).
#include "toolbox/text/ScriptManager.h"
#include "toolbox/text/UnicodeToTextRun.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// What one conversion left behind. The bytes and runs are cut to what was really produced, and
// read counts the bytes of UTF-16 consumed, two for each code unit.
struct Converted {
    OSStatus status;
    std::string bytes;
    std::vector<TextEncodingRun> runs;
    ByteCount read;
};

// Makes a converter for the encodings in the order given, runs one conversion over the whole text
// and disposes of the converter. The room parameter is the output buffer's size in bytes and
// runRoom the number of run slots, so that a test can make either one too small.
Converted ConvertRuns(const std::vector<TextEncoding>& encodings, const std::u16string& text, OptionBits flags,
              size_t room = 256, size_t runRoom = 8)
{
    UnicodeToTextRunInfo info = nullptr;
    EXPECT_EQ(CreateUnicodeToTextRunInfoByEncoding(ItemCount(encodings.size()), encodings.data(), &info), noErr);
    std::string out(room, '\0');
    std::vector<TextEncodingRun> runs(runRoom);
    ByteCount read = 0, written = 0;
    ItemCount runCount = 0;
    const OSStatus status = ConvertFromUnicodeToTextRun(
        info, ByteCount(text.size() * 2), reinterpret_cast<const UniChar*>(text.data()), flags, 0, nullptr, nullptr,
        nullptr, ByteCount(room), &read, &written, out.data(), ItemCount(runRoom), &runCount, runs.data());
    DisposeUnicodeToTextRunInfo(&info);
    // Both buffers are cut whatever the status, so that tests can check the part converted before
    // an error.
    out.resize(written);
    runs.resize(runCount);
    return {status, out, runs, read};
}

// Writes each run as its offset, a colon, its encoding's number and a space, so that a whole list
// compares as one string and a failure prints it. Japanese from 0 and Roman from 6 give "0:1 6:0
// ".
std::string Describe(const std::vector<TextEncodingRun>& runs)
{
    std::string text;
    for (const TextEncodingRun& run : runs)
        text += std::to_string(run.offset) + ":" + std::to_string(run.textEncoding) + " ";
    return text;
}

constexpr TextEncoding kRoman = kTextEncodingMacRoman;
constexpr TextEncoding kJapanese = kTextEncodingMacJapanese;
constexpr TextEncoding kCyrillic = kTextEncodingMacCyrillic;
constexpr TextEncoding kGreek = kTextEncodingMacGreek;
constexpr OptionBits kRuns = kUnicodeTextRunMask;
// With the second flag a run goes on in its encoding while that holds the next character; without
// it each character goes back to the first encoding in the list that has it.
constexpr OptionBits kKeep = kUnicodeTextRunMask | kUnicodeKeepSameEncodingMask;
constexpr OptionBits kFallbacks = kUnicodeUseFallbacksMask;

TEST(UnicodeToTextRun, PutsEachCharacterInTheFirstEncodingThatHoldsIt)
{
    struct Case {
        const char* what;
        std::vector<TextEncoding> encodings;
        std::u16string text;
        OptionBits flags;
        std::string bytes;
        // In the form Describe gives, with a space after the last run too.
        std::string runs;
    };
    // 日 93 FA, 本 96 7B, 語 8C EA in Shift-JIS; Ж 86 in Mac Cyrillic; é 8E in Mac Roman.
    const Case cases[] = {
        {"one encoding holds it all", {kRoman, kJapanese}, u"caf\u00E9", kKeep, "caf\x8E", "0:0 "},
        {"Japanese, then Latin kept in it", {kRoman, kJapanese}, u"\u65E5\u672C\u8A9Eabc", kKeep,
         "\x93\xFA\x96\x7B\x8C\xEA" "abc", "0:1 "},
        {"Japanese, then Latin back in Roman", {kRoman, kJapanese}, u"\u65E5\u672C\u8A9Eabc", kRuns,
         "\x93\xFA\x96\x7B\x8C\xEA" "abc", "0:1 6:0 "},
        {"Latin, then Japanese", {kRoman, kJapanese}, u"ab\u65E5", kKeep, "ab\x93\xFA", "0:0 2:1 "},
        {"the list's order decides", {kRoman, kCyrillic, kGreek}, u"x\u0416y", kRuns, "x\x86y", "0:0 1:7 2:0 "},
        {"the first encoding first", {kJapanese, kRoman}, u"a\u00E9", kRuns, "a\x8E", "0:1 1:0 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Converted got = ConvertRuns(c.encodings, c.text, c.flags);
        EXPECT_EQ(got.status, noErr);
        EXPECT_EQ(got.bytes, c.bytes);
        EXPECT_EQ(Describe(got.runs), c.runs);
        // These texts convert in full, so each code unit must have been read.
        EXPECT_EQ(got.read, c.text.size() * 2);
    }
}

// Without the run flag there is one run for the whole text. The encoding that holds the most
// characters gets it, and on a tie the earlier one in the list.
TEST(UnicodeToTextRun, WithoutRunsTheWholeTextTakesTheEncodingThatHoldsMost)
{
    // Cyrillic holds all of it.
    Converted got = ConvertRuns({kRoman, kCyrillic}, u"\u0416abc", 0);
    EXPECT_EQ(got.status, noErr);
    EXPECT_EQ(got.bytes, "\x86" "abc");
    EXPECT_EQ(Describe(got.runs), "0:7 ");
    // None holds all: Cyrillic and Greek each lack one character, Cyrillic comes first.
    got = ConvertRuns({kRoman, kCyrillic, kGreek}, u"\u0416\u03B1", kFallbacks);
    EXPECT_EQ(got.status, kTECUsedFallbacksStatus);
    EXPECT_EQ(got.bytes, "\x86?");
    EXPECT_EQ(Describe(got.runs), "0:7 ");
    // The same text without fallbacks stops at the alpha: the Cyrillic letter before it stays
    // written, and its two bytes are the count read.
    got = ConvertRuns({kRoman, kCyrillic, kGreek}, u"\u0416\u03B1", 0);
    EXPECT_EQ(got.status, kTECUnmappableElementErr);
    EXPECT_EQ(got.bytes, "\x86");
    EXPECT_EQ(got.read, 2u);
}

TEST(UnicodeToTextRun, WhatNoEncodingHoldsFallsBackOrStops)
{
    // Thai is in neither: with fallbacks a question mark in the current run, and the status says so.
    Converted got = ConvertRuns({kRoman, kJapanese}, u"a\u0E01b", kKeep | kFallbacks);
    EXPECT_EQ(got.status, kTECUsedFallbacksStatus);
    EXPECT_EQ(got.bytes, "a?b");
    EXPECT_EQ(Describe(got.runs), "0:0 ");
    // With no run begun yet, the question mark goes to the first encoding.
    got = ConvertRuns({kRoman, kJapanese}, u"\u0E01", kKeep | kFallbacks);
    EXPECT_EQ(got.status, kTECUsedFallbacksStatus);
    EXPECT_EQ(got.bytes, "?");
    EXPECT_EQ(Describe(got.runs), "0:0 ");
    got = ConvertRuns({kRoman, kJapanese}, u"a\u0E01b", kKeep);
    EXPECT_EQ(got.status, kTECUnmappableElementErr);
    EXPECT_EQ(got.bytes, "a");
    EXPECT_EQ(got.read, 2u);
}

TEST(UnicodeToTextRun, StopsWhenTheOutputOrTheRunsAreFull)
{
    // After "ab" one byte is left, too little for the two-byte character: none of it is written
    // and no run is opened for it.
    Converted got = ConvertRuns({kRoman, kJapanese}, u"ab\u65E5", kKeep, 3);
    EXPECT_EQ(got.status, kTECOutputBufferFullStatus);
    EXPECT_EQ(got.bytes, "ab");
    EXPECT_EQ(got.read, 4u);
    EXPECT_EQ(Describe(got.runs), "0:0 ");
    // When not even the first character fits, the answer is an error and not the buffer-full
    // status, and there are no runs.
    got = ConvertRuns({kRoman, kJapanese}, u"\u65E5", kKeep, 1);
    EXPECT_EQ(got.status, kTECBufferBelowMinimumSizeErr);
    EXPECT_EQ(got.runs.size(), 0u);
    // The bytes have room here, but the change to Japanese needs a second run slot.
    got = ConvertRuns({kRoman, kJapanese}, u"ab\u65E5", kKeep, 256, 1);
    EXPECT_EQ(got.status, kTECArrayFullErr);
    EXPECT_EQ(got.bytes, "ab");
    EXPECT_EQ(got.read, 4u);
}

TEST(UnicodeToTextRun, ScriptRunsOverTheInstalledScripts)
{
    // The system script first, then every script with an installed family: the test machine has a
    // Japanese one (fonts-droid-fallback).
    ASSERT_NE(GetScriptVariable(smJapanese, smScriptAppFond), 0);
    UnicodeToTextRunInfo info = nullptr;
    ASSERT_EQ(CreateUnicodeToTextRunInfoByScriptCode(0, nullptr, &info), noErr);
    const std::u16string text = u"x\u65E5";
    char out[16];
    ScriptCodeRun runs[4];
    ByteCount read = 0, written = 0;
    ItemCount count = 0;
    EXPECT_EQ(ConvertFromUnicodeToScriptCodeRun(info, ByteCount(text.size() * 2),
                                                reinterpret_cast<const UniChar*>(text.data()), kRuns, 0, nullptr,
                                                nullptr, nullptr, sizeof out, &read, &written, out, 4, &count, runs),
              noErr);
    ASSERT_EQ(count, 2u);
    // Run offsets count output bytes: "x" takes one, so the Japanese run begins at 1.
    EXPECT_EQ(runs[0].offset, 0u);
    EXPECT_EQ(runs[0].script, smRoman);
    EXPECT_EQ(runs[1].offset, 1u);
    EXPECT_EQ(runs[1].script, smJapanese);
    EXPECT_EQ(std::string(out, written), "x\x93\xFA");
    DisposeUnicodeToTextRunInfo(&info);

    // A list of one named script must be accepted as well; only the making of the converter is
    // checked.
    const ScriptCode asked[] = {smGreek};
    ASSERT_EQ(CreateUnicodeToTextRunInfoByScriptCode(1, asked, &info), noErr);
    DisposeUnicodeToTextRunInfo(&info);
}

TEST(UnicodeToTextRun, RefusesBadArguments)
{
    UnicodeToTextRunInfo info = nullptr;
    EXPECT_EQ(CreateUnicodeToTextRunInfoByEncoding(0, nullptr, &info), paramErr);
    // A list with an encoding nobody knows gets its own error, apart from the paramErr of an empty
    // list.
    const TextEncoding unknown = 0x7777;
    EXPECT_EQ(CreateUnicodeToTextRunInfoByEncoding(1, &unknown, &info), kTextUnsupportedEncodingErr);
    EXPECT_EQ(DisposeUnicodeToTextRunInfo(nullptr), paramErr);
    const TextEncoding roman = kRoman;
    ASSERT_EQ(CreateUnicodeToTextRunInfoByEncoding(1, &roman, &info), noErr);
    const UniChar unit = 'a';
    char out[4];
    TextEncodingRun runs[1];
    ByteCount read = 0, written = 0;
    ItemCount count = 0;
    const ByteOffset offsets[1] = {0};
    // One offset is passed in, but no place for the mapped offsets to go.
    EXPECT_EQ(ConvertFromUnicodeToTextRun(info, 2, &unit, 0, 1, offsets, nullptr, nullptr, sizeof out, &read,
                                          &written, out, 1, &count, runs),
              paramErr);
    // Here the offsets are left out and the place for the run count is null.
    EXPECT_EQ(ConvertFromUnicodeToTextRun(info, 2, &unit, 0, 0, nullptr, nullptr, nullptr, sizeof out, &read,
                                          &written, out, 1, nullptr, runs),
              paramErr);
    DisposeUnicodeToTextRunInfo(&info);
    // Disposing takes the variable's address and clears it, so no stale converter remains.
    EXPECT_EQ(info, nullptr);
}

} // namespace
