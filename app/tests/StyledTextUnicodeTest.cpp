// The clipboard's UTF-16 from the clipboard exporter's Mac text and 'styl' runs:
// every byte once, in the encoding of its run's script, whatever the runs say.
#include "app/SVStyledTextUnicode.h"

#include "toolbox/BigEndian.h"
#include "toolbox/memory/MacMemory.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr SInt16 kRoman = 0, kGreek = 0x4A00; // a font number in the Greek script's range

struct StyleRun {
    UInt32 start;
    SInt16 font;
};

Handle HandleOf(const void* inBytes, size_t inSize)
{
    Handle h = NewHandle(Size(inSize));
    if (inSize)
        std::memcpy(*h, inBytes, inSize);
    return h;
}

// A 'styl' record whose count may say more runs than it holds.
Handle Style(UInt16 inCount, const std::vector<StyleRun>& inRuns)
{
    std::vector<UInt8> bytes(2 + inRuns.size() * 20, 0);
    PutBigU16(bytes.data(), inCount);
    for (size_t i = 0; i < inRuns.size(); ++i) {
        PutBigU32(bytes.data() + 2 + i * 20, inRuns[i].start);
        PutBigU16(bytes.data() + 2 + i * 20 + 8, UInt16(inRuns[i].font));
    }
    return HandleOf(bytes.data(), bytes.size());
}

std::u16string Unicode(const std::vector<UInt8>& inUnits)
{
    std::u16string text(inUnits.size() / 2, u'\0');
    std::memcpy(text.data(), inUnits.data(), text.size() * 2);
    return text;
}

} // namespace

TEST(StyledTextUnicode, EveryByteIsConvertedOnceInItsRunsScript)
{
    const std::string text = "ab\xE1\xE2" "cd"; // Mac Greek alpha and beta in the middle
    struct Case {
        const char* what;
        UInt16 count;
        std::vector<StyleRun> runs;
        std::u16string unicode;
    };
    const Case cases[] = {
        {"runs in order", 3, {{0, kRoman}, {2, kGreek}, {4, kRoman}}, u"ab\u03B1\u03B2cd"},
        {"text before the first run", 2, {{2, kGreek}, {4, kRoman}}, u"ab\u03B1\u03B2cd"},
        {"a run going backwards", 3, {{0, kRoman}, {4, kRoman}, {2, kGreek}}, u"ab\u00B7\u201Acd"},
        {"a run back at the start", 3, {{0, kRoman}, {2, kGreek}, {0, kRoman}}, u"ab\u00B7\u201Acd"},
        {"a run past the end", 2, {{0, kGreek}, {1000, kRoman}}, u"ab\u03B1\u03B2cd"},
        {"more runs counted than held", 40, {{0, kRoman}, {2, kGreek}}, u"ab\u03B1\u03B2cd"},
        {"no runs", 0, {}, u"ab\u00B7\u201Acd"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Handle bytes = HandleOf(text.data(), text.size());
        Handle style = Style(c.count, c.runs);
        EXPECT_EQ(Unicode(UnicodeOfStyledText(bytes, style)), c.unicode);
        DisposeHandle(style);
        DisposeHandle(bytes);
    }
    Handle bytes = HandleOf(text.data(), text.size());
    EXPECT_EQ(Unicode(UnicodeOfStyledText(bytes, nullptr)), u"ab\u00B7\u201Acd");
    DisposeHandle(bytes);
}
