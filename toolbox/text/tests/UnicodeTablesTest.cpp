// What the Unicode tables tell of a character.
#include "toolbox/text/UnicodeTables.h"

#include <gtest/gtest.h>

#include <algorithm>

using grix::text::ScriptKind;

// The script of Unicode's Scripts.txt and whether the character is a letter: Latin letters, Greek
// characters (not Coptic ones in the same block), characters of other scripts, and the rest
// (Common and Inherited, Latin non-letters).
TEST(UnicodeTables, ScriptKindOfTellsLatinLettersFromOtherScripts)
{
    struct Case {
        UInt32 codePoint;
        ScriptKind kind;
    };
    const Case cases[] = {
        {'A', ScriptKind::kLatinLetter},     {'z', ScriptKind::kLatinLetter},    {'@', ScriptKind::kNeutral},
        {'[', ScriptKind::kNeutral},         {'0', ScriptKind::kNeutral},        {0x00AA, ScriptKind::kLatinLetter},
        {0x00B5, ScriptKind::kNeutral},      {0x00C9, ScriptKind::kLatinLetter}, {0x00D7, ScriptKind::kNeutral},
        {0x00E9, ScriptKind::kLatinLetter},  {0x00F7, ScriptKind::kNeutral},     {0x0153, ScriptKind::kLatinLetter},
        {0x01C3, ScriptKind::kLatinLetter},  {0x0283, ScriptKind::kLatinLetter}, {0x0301, ScriptKind::kNeutral},
        {0x03BC, ScriptKind::kGreek},        {0x0416, ScriptKind::kOther},       {0x0548, ScriptKind::kOther},
        {0x054E, ScriptKind::kOther},        {0x055D, ScriptKind::kOther},       {0x05D0, ScriptKind::kOther},
        {0x060C, ScriptKind::kNeutral},      {0x0628, ScriptKind::kOther},       {0x1E9E, ScriptKind::kLatinLetter},
        {0x2019, ScriptKind::kNeutral},      {0x20AC, ScriptKind::kNeutral},     {0x2126, ScriptKind::kGreek},
        {0x212B, ScriptKind::kLatinLetter},  {0x3001, ScriptKind::kNeutral},     {0x3042, ScriptKind::kOther},
        {0x4E00, ScriptKind::kOther},        {0xAC00, ScriptKind::kOther},       {0xFB01, ScriptKind::kLatinLetter},
        {0xFF21, ScriptKind::kLatinLetter},  {0xFF10, ScriptKind::kNeutral},     {0x1F600, ScriptKind::kNeutral},
        {0x20000, ScriptKind::kOther},       {0x03A9, ScriptKind::kGreek},       {0x03E2, ScriptKind::kOther},
        {0x1F00, ScriptKind::kGreek},
    };
    for (const Case& c : cases)
        EXPECT_EQ(grix::text::ScriptKindOf(c.codePoint), c.kind) << std::hex << c.codePoint;
}

// The answer for a block of the BMP comes from a table of blocks: the same as the run list's.
TEST(UnicodeTables, ScriptKindOfAgreesWithItsRunsEverywhere)
{
    const grix::text::ScriptKindStart* end = grix::text::kScriptKinds + grix::text::kScriptKindCount;
    ASSERT_EQ(grix::text::kScriptKinds[0].first, 0u);
    ASSERT_TRUE(std::is_sorted(grix::text::kScriptKinds, end,
        [](const auto& a, const auto& b) { return a.first < b.first; }));
    const grix::text::ScriptKindStart* run = grix::text::kScriptKinds;
    for (UInt32 codePoint = 0; codePoint <= 0x10FFFF; ++codePoint) {
        while (run + 1 != end && run[1].first <= codePoint)
            ++run;
        ASSERT_EQ(grix::text::ScriptKindOf(codePoint), run->kind) << std::hex << codePoint;
    }
}
