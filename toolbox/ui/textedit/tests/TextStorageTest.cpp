/*
 * Checks how a styled text store keeps its runs when ranges are replaced, extracted or emptied.
 * Each test builds a storage through Replace, with StyledText::Plain giving one look to a whole
 * piece, and then edits it. The first two flatten the result with Runs, so that text, run borders
 * and looks are compared in one string.
 */
#include "toolbox/ui/textedit/TextStorage.h"

#include <gtest/gtest.h>

#include <string>

namespace grix::textedit {
namespace {

TextAttributes Look(Style face)
{
    TextAttributes look;
    look.face = face;
    return look;
}

std::vector<UniChar> Units(const std::u16string& text)
{
    return std::vector<UniChar>(text.begin(), text.end());
}

// The runs as "text:face|text:face".
std::string Runs(const TextStorage& storage)
{
    std::string out;
    storage.ForEachRun(0, storage.Length(), [&](UInt32 from, UInt32 to, const TextAttributes& look) {
        if (!out.empty())
            out += '|';
        // Narrowing to char keeps the output readable because the tests use ASCII letters only.
        for (UInt32 i = from; i < to; ++i)
            out += char(storage.At(i));
        out += ':' + std::to_string(look.face);
    });
    return out;
}

TEST(TextStorage, ReplacingKeepsRunsCutAndMerged)
{
    struct Case {
        const char* what;
        // The range excludes end, and equal values insert without removing. Replacing 3 to 6 with
        // a bold "q" keeps "aaB", drops "Bcc" and joins q to the bold run: "aa:0|Bq:1".
        UInt32 start, end;
        std::u16string text;
        Style face;
        std::string runs;
    };
    // Starts from "aaBBcc" with BB bold.
    const Case cases[] = {
        {"insert in the same look joins the run", 1, 1, u"x", normal, "axa:0|BB:1|cc:0"},
        {"insert in another look splits the run", 1, 1, u"x", italic, "a:0|x:2|a:0|BB:1|cc:0"},
        {"delete across runs", 1, 5, u"", normal, "ac:0"},
        {"delete a whole run joins its neighbours", 2, 4, u"", normal, "aacc:0"},
        {"replace a run with its neighbours' look", 2, 4, u"zz", normal, "aazzcc:0"},
        {"insert at the start", 0, 0, u"S", bold, "S:1|aa:0|BB:1|cc:0"},
        {"append at the end", 6, 6, u"E", bold, "aa:0|BB:1|cc:0|E:1"},
        {"replace across the end", 3, 6, u"q", bold, "aa:0|Bq:1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TextStorage storage;
        storage.Replace(0, 0, StyledText::Plain(Units(u"aa"), Look(normal)));
        storage.Replace(2, 2, StyledText::Plain(Units(u"BB"), Look(bold)));
        storage.Replace(4, 4, StyledText::Plain(Units(u"cc"), Look(normal)));
        ASSERT_EQ(Runs(storage), "aa:0|BB:1|cc:0");
        storage.Replace(c.start, c.end, StyledText::Plain(Units(c.text), Look(c.face)));
        EXPECT_EQ(Runs(storage), c.runs);
    }
}

TEST(TextStorage, ExtractGivesTheRangeWithItsLooksAndPutsBackTheSame)
{
    TextStorage storage;
    storage.Replace(0, 0, StyledText::Plain(Units(u"aaBBcc"), Look(normal)));
    storage.Replace(2, 4, StyledText::Plain(Units(u"BB"), Look(bold)));
    const StyledText part = storage.Extract(1, 5);
    EXPECT_EQ(part.text, Units(u"aBBc"));
    ASSERT_EQ(part.spans.size(), 3u);
    EXPECT_EQ(part.spans[1].length, 2u);
    EXPECT_EQ(part.spans[1].attributes.face, bold);
    // The cut leaves "ac" in one normal run, so the bold run can only come back from the spans
    // held in part.
    storage.Replace(1, 5, StyledText());
    storage.Replace(1, 1, part);
    EXPECT_EQ(Runs(storage), "aa:0|BB:1|cc:0");
}

TEST(TextStorage, EmptiedTextKeepsTheLookOfWhatWasThere)
{
    TextStorage storage;
    storage.Replace(0, 0, StyledText::Plain(Units(u"abc"), Look(italic)));
    storage.Replace(0, 3, StyledText());
    EXPECT_EQ(storage.Length(), 0u);
    // Position 0 equals the length here, so no character can supply the look; it has to be one the
    // storage kept.
    EXPECT_EQ(storage.AttributesAt(0).face, italic);
}

} // namespace
} // namespace grix::textedit
