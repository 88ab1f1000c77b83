/*
 * Checks case and accent changes, text comparison and byte classification on bytes in the
 * encodings of several Mac scripts, not on Unicode. Two helpers adapt std::string to the routines:
 * Apply runs an in-place change on a copy, and PString builds the length-prefixed form that
 * StringOrder, RelString and EqualString take. Comparison rows go through related calls that must
 * agree, so a change to one ordering rule has to reach them all.
 */
#include "toolbox/text/ScriptManager.h"
#include "toolbox/text/TextUtils.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Applies one of the in-place text routines to a copy.
template <class Routine>
std::string Apply(Routine routine, std::string text, ScriptCode script)
{
    routine(text.data(), short(text.size()), script);
    return text;
}

std::basic_string<unsigned char> PString(const std::string& text)
{
    // One length byte, then the text: "ab" becomes 02 61 62. The cast keeps eight bits, so text
    // must stay within 255 bytes.
    std::basic_string<unsigned char> pascal(1, static_cast<unsigned char>(text.size()));
    pascal.append(text.begin(), text.end());
    return pascal;
}

} // namespace

TEST(TextUtils, ChangesCaseAndAccentsByScript)
{
    struct Case {
        const char* what;
        void (*routine)(Ptr, short, ScriptCode);
        ScriptCode script;
        std::string text;
        std::string expected;
    };
    // A literal is split after \x83 because the C that follows would be read as another hex digit.
    // In Mac Roman 0x8E is e acute and 0x83 its capital; 0xA5 is a bullet, which has no accent to
    // strip.
    const Case cases[] = {
        {"Roman lower", LowercaseText, smRoman, "\x83" "COLE [1]", "\x8E" "cole [1]"},
        {"Roman upper", UppercaseText, smRoman, "\x8E" "t\x8A", "\x83T\x80"},
        {"Roman strip", StripDiacritics, smRoman, "\x8E\x80\xA5", "eA\xA5"},
        {"Roman upper and strip", UppercaseStripDiacritics, smRoman, "\x8E\x9A", "EO"},
        {"system script is Roman", LowercaseText, smSystemScript, "\x83", "\x8E"},
        {"Cyrillic lower", LowercaseText, smCyrillic, "\x86", "\xE6"},
        {"Greek upper", UppercaseText, smGreek, "\xE1", "\xB0"}, // alpha to Alpha
        // Katakana A is 83 41: its trail byte is no letter.
        {"Japanese lower keeps double bytes", LowercaseText, smJapanese, "A\x83\x41" "B", "a\x83\x41" "b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Apply(c.routine, c.text, c.script), c.expected);
    }
    LowercaseText(nullptr, 5, smRoman); // no text, nothing to do
    std::string text = "AB";
    // A negative length counts as no text, so the bytes stay as they were.
    LowercaseText(text.data(), -1, smRoman);
    EXPECT_EQ(text, "AB");
}

TEST(TextUtils, RomanSortOrder)
{
    struct Case {
        std::string a;
        std::string b;
        short order;
    };
    const Case cases[] = {
        {"apple", "Zebra", -1},     // case does not decide before the letters do
        {"e", "\x8E", -1},          // plain before accented
        {"\x8E" "b", "ea", 1},      // the base letters decide first
        {"E", "e", -1},             // upper before lower
        {"abc", "abc", 0},
        {"ab", "abc", -1},
        {"", "a", -1},
        {"1", "A", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.a + " / " + c.b);
        EXPECT_EQ(CompareText(c.a.data(), c.b.data(), short(c.a.size()), short(c.b.size()), nullptr), c.order);
        // Swapping the operands must flip the sign, or sorting by this order would give results
        // that depend on the input order.
        EXPECT_EQ(CompareText(c.b.data(), c.a.data(), short(c.b.size()), short(c.a.size()), nullptr), -c.order);
        EXPECT_EQ(IdenticalText(c.a.data(), c.b.data(), short(c.a.size()), short(c.b.size()), nullptr),
                  c.order == 0 ? 0 : 1);
        EXPECT_EQ(StringOrder(PString(c.a).data(), PString(c.b).data(), smRoman, smRoman, 0, 0), c.order);
    }
    // With different scripts the script order decides before the letters do: Roman "b" comes
    // before Cyrillic "a".
    EXPECT_EQ(StringOrder(PString("b").data(), PString("a").data(), smRoman, smCyrillic, 0, 0), -1);
}

TEST(TextUtils, RelStringAndEqualStringHeedTheirFlags)
{
    struct Case {
        std::string a;
        std::string b;
        bool caseSensitive;
        bool diacSensitive;
        short order;
    };
    // With both flags off, case and accents vanish and the first pair is equal; once accents
    // count, the accented e sorts after the plain one.
    const Case cases[] = {
        {"\x8E" "cole", "ECOLE", false, false, 0},
        {"\x8E" "cole", "ECOLE", false, true, 1},
        {"\x8E" "cole", "Ecole", true, false, 1},
        {"Ecole", "ecole", true, true, -1},
        {"ecole", "ecolf", false, false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.a + " / " + c.b);
        EXPECT_EQ(RelString(PString(c.a).data(), PString(c.b).data(), c.caseSensitive, c.diacSensitive), c.order);
        EXPECT_EQ(EqualString(PString(c.a).data(), PString(c.b).data(), c.caseSensitive, c.diacSensitive),
                  c.order == 0);
    }
}

TEST(TextUtils, CharacterByteTypeWalksDoubleByteText)
{
    // "a日b" in Shift-JIS: 61, 93 FA, 62; the same bytes are three single bytes in Roman.
    char text[] = "a\x93\xFA" "b";
    // 0x62 could be a trail byte in Shift-JIS, yet here it follows a finished pair and stands
    // alone. The answer depends on the bytes before the offset, not just on the byte itself.
    const short japanese[] = {smSingleByte, smFirstByte, smLastByte, smSingleByte};
    for (short offset = 0; offset < 4; ++offset) {
        EXPECT_EQ(CharacterByteType(text, offset, smJapanese), japanese[offset]) << offset;
        EXPECT_EQ(CharacterByteType(text, offset, smRoman), smSingleByte) << offset;
    }
}
