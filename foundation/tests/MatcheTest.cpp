/*
 * Runs a wildcard matcher over pattern and text pairs and checks the exact result code, not just
 * success or failure. The table is grouped by expected code, and one loop feeds every row to
 * matche. The second test calls matche_after_star directly with patterns that begin at a star.
 */
#include "foundation/Matche.h"

#include <gtest/gtest.h>

namespace {

struct MatchCase {
    const char* pattern;
    const char* text;
    int expected;
};

TEST(Matche, ReportsWhyAMatchFails)
{
    // The codes tell which side gave out: "ab" against "abc" leaves text over and ends in
    // kMatchEnd, while "ab*" against "a" runs out of text at the b and gives kMatchAbort. A
    // reversed range such as [z-a] still matches what lies between its ends.
    const MatchCase cases[] = {
        // kMatchValid
        {"*", "", kMatchValid},
        {"", "", kMatchValid},
        {"*b", "abab", kMatchValid},
        {"a*b*c", "aXbYbZc", kMatchValid},
        {"?b?", "abc", kMatchValid},
        {"[z-a]", "m", kMatchValid},
        {"[a-c]x", "bx", kMatchValid},
        {"[^a-c]x", "dx", kMatchValid},
        {"[\\]]", "]", kMatchValid},
        {"[a\\-]", "-", kMatchValid},
        {"[x-\\z]", "y", kMatchValid},
        {"a\\*b", "a*b", kMatchValid},
        {"*\\*", "ab*", kMatchValid},
        {"*[0-9]", "report7", kMatchValid},
        {"Report*", "Report 2004", kMatchValid},
        // kMatchEnd
        {"", "a", kMatchEnd},
        {"ab", "abc", kMatchEnd},
        // kMatchAbort
        {"a", "", kMatchAbort},
        {"ab*", "a", kMatchAbort},
        {"x?z", "xz", kMatchAbort},
        {"*c", "abab", kMatchAbort},
        {"*??", "a", kMatchAbort},
        // kMatchRange
        {"[!a-c]x", "bx", kMatchRange},
        {"[abc]", "d", kMatchRange},
        // Signed bytes: 0xE9 sorts below 'a', so it lies outside a-z.
        {"[a-z]", "\xE9", kMatchRange},
        {"[\x80-a]", "\xE9", kMatchValid},
        // kMatchLiteral
        {"a\\*b", "axb", kMatchLiteral},
        {"Report*", "report", kMatchLiteral},
        {"abc", "abd", kMatchLiteral},
        // kMatchPattern
        {"[]a]", "a", kMatchPattern},
        {"[!]a]", "a", kMatchPattern},
        {"[abc", "d", kMatchPattern},
        {"[a-]", "a", kMatchPattern},
        {"[a-", "a", kMatchPattern},
        {"[a\\", "b", kMatchPattern},
        {"[ab", "a", kMatchPattern},
        {"a\\", "ab", kMatchPattern},
        {"a\\", "a", kMatchAbort}, // the text ends before the pattern is read
        {"*\\", "a", kMatchPattern},
    };
    for (const MatchCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "pattern \"" << c.pattern << "\" text \"" << c.text << "\"");
        EXPECT_EQ(matche(c.pattern, c.text), c.expected);
    }
}

TEST(Matche, AfterStarSkipsStarsAndConsumesQuestionMarks)
{
    // Both stars are skipped, the question mark takes the a, and x meets x.
    EXPECT_EQ(matche_after_star("**?x", "ax"), kMatchValid);
    // The question mark needs a character even after a star, so empty text aborts.
    EXPECT_EQ(matche_after_star("*?", ""), kMatchAbort);
    EXPECT_EQ(matche_after_star("*", "anything"), kMatchValid);
    // An unclosed set is reported as a bad pattern, although the text holds a literal bracket.
    EXPECT_EQ(matche_after_star("*[", "a["), kMatchPattern);
}

} // namespace
