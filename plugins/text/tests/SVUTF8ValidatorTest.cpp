#include "plugins/text/SVUTF8Validator.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const UInt8* Bytes(const std::string& text)
{
    return reinterpret_cast<const UInt8*>(text.data());
}

} // namespace

// Well-formed UTF-8 as the Unicode standard's table 3-7 gives it, fed whole and in every split.
TEST(UTF8Validator, TellsWellFormedSequences)
{
    struct Case {
        const char* what;
        std::string bytes;
        bool valid;    // no byte so far breaks UTF-8
        bool complete; // and the last character is whole
    };
    const Case cases[] = {
        {"ASCII", "plain text, longer than a word", true, true},
        {"two, three and four bytes", "é東😀 and more", true, true},
        {"the edges of each range", "\xC2\x80\xDF\xBF\xE0\xA0\x80\xED\x9F\xBF\xEE\x80\x80\xF0\x90\x80\x80\xF4\x8F\xBF\xBF",
         true, true},
        {"cut after its lead byte", "abc\xE6", true, false},
        {"cut inside", "abc\xF0\x9F\x98", true, false},
        {"a continuation byte alone", "ab\x80" "cd", false, false},
        {"C0 and C1 are never used", "\xC1\xBF", false, false},
        {"an overlong three-byte form", "\xE0\x9F\xBF", false, false},
        {"an overlong four-byte form", "\xF0\x8F\xBF\xBF", false, false},
        {"a surrogate", "\xED\xA0\x80", false, false},
        {"past U+10FFFF", "\xF4\x90\x80\x80", false, false},
        {"F5 and above", "\xF5\x80\x80\x80", false, false},
        {"a lead byte where a continuation belongs", "\xC3\xC3\xA9", false, false},
        {"Mac Roman", "Z\x9Frich caf\x8E", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (size_t split = 0; split <= c.bytes.size(); ++split) {
            SVUTF8Validator validator;
            const bool first = validator.Feed(Bytes(c.bytes), split);
            const bool valid = validator.Feed(Bytes(c.bytes) + split, c.bytes.size() - split);
            EXPECT_EQ(valid, c.valid) << "split at " << split;
            EXPECT_EQ(validator.IsComplete(), c.complete) << "split at " << split;
            EXPECT_TRUE(first || !valid);
        }
    }
}

TEST(UTF8Validator, FindsTheFirstByteBeyondAscii)
{
    const std::string text = std::string(19, 'a') + "é";
    for (size_t length = 0; length <= text.size(); ++length)
        EXPECT_EQ(SVUTF8Validator::FirstNonAscii(Bytes(text), length), std::min<size_t>(length, 19)) << length;
}
