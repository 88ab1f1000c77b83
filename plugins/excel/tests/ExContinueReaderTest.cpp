// The shared string table over SST and CONTINUE records: strings cut at every
// byte, characters that change width across a record boundary, runs and
// extension data skipped, and counts the records cannot hold.
#include "plugins/excel/globals/ExSST.h"
#include "plugins/excel/tests/support/ExTestFiles.h"

#include <gtest/gtest.h>

using namespace extest;

namespace {

struct TestString {
    std::u16string text;
    bool wide;
    std::vector<ExFormatRun> runs;
    size_t extension; // bytes of phonetic data
};

const std::vector<TestString>& Strings()
{
    static const std::vector<TestString> strings = {
        {u"Plain", false, {}, 0},
        {u"Wide \u0416\u0436", true, {}, 0},
        {u"\u0416 then Latin", true, {}, 0},
        {u"Rich text", false, {{0, 1}, {5, 2}}, 0},
        {u"\u65E5\u672C\u8A9E", true, {{1, 3}}, 12},
        {u"", false, {}, 0},
        {u"Phonetic", false, {}, 7},
        {std::u16string(40, u'\u00E9'), false, {}, 0},
    };
    return strings;
}

// One string's bytes, with for each byte whether a continuation starting
// there must begin with an option byte (inside the characters).
struct Piece {
    Bytes bytes;
    std::vector<bool> inCharacters;
    std::vector<bool> charBoundary;
};

Piece Serialize(const TestString& s)
{
    Piece piece;
    LE head;
    UInt8 option = (s.wide ? 1 : 0) | (s.runs.empty() ? 0 : 8) | (s.extension ? 4 : 0);
    head.U16(UInt32(s.text.size())).U8(option);
    if (!s.runs.empty())
        head.U16(UInt32(s.runs.size()));
    if (s.extension)
        head.U32(UInt32(s.extension));
    auto add = [&](const Bytes& bytes, bool characters, size_t unit) {
        for (size_t i = 0; i < bytes.size(); ++i) {
            piece.bytes.push_back(bytes[i]);
            piece.inCharacters.push_back(characters);
            piece.charBoundary.push_back(i % unit == 0);
        }
    };
    add(head, false, 1);
    LE chars;
    for (const char16_t c : s.text)
        s.wide ? chars.U16(c) : chars.U8(c);
    add(chars, true, s.wide ? 2 : 1);
    LE tail;
    for (const ExFormatRun& r : s.runs)
        tail.U16(r.firstChar).U16(r.fontIndex);
    for (size_t i = 0; i < s.extension; ++i)
        tail.U8(0xA0 + i);
    add(tail, false, 1);
    return piece;
}

// The table as one SST record cut at byte `cut` of its strings into a CONTINUE
// record. A cut inside characters gets the option byte the format puts there;
// flip makes the second part of 8-bit characters UTF-16 (and the reverse).
// Empty when the format cannot cut there: inside a character, or where the
// rest of UTF-16 characters does not fit 8 bits.
Bytes Table(size_t cut, bool flip, size_t& total)
{
    Piece all;
    std::vector<bool> wideOfByte;
    std::vector<size_t> charsLeft; // characters of the string from this byte on
    for (const TestString& s : Strings()) {
        const Piece p = Serialize(s);
        size_t charBytesBefore = 0;
        for (size_t i = 0; i < p.bytes.size(); ++i) {
            all.bytes.push_back(p.bytes[i]);
            all.inCharacters.push_back(p.inCharacters[i]);
            all.charBoundary.push_back(p.charBoundary[i]);
            wideOfByte.push_back(s.wide);
            charsLeft.push_back(p.inCharacters[i] ? s.text.size() - charBytesBefore / (s.wide ? 2 : 1) : 0);
            if (p.inCharacters[i])
                ++charBytesBefore;
        }
    }
    total = all.bytes.size();
    LE sst;
    sst.U32(100).U32(UInt32(Strings().size()));
    Bytes first = sst;
    first.insert(first.end(), all.bytes.begin(), all.bytes.begin() + cut);
    Bytes second;
    if (cut < all.bytes.size() && all.inCharacters[cut]) {
        if (!all.charBoundary[cut])
            return {};
        // Re-encode the rest of this string's characters in the continuation's width.
        const bool wide = wideOfByte[cut] != flip;
        second.push_back(wide ? 1 : 0);
        size_t at = cut;
        const size_t unit = wideOfByte[cut] ? 2 : 1;
        while (at < all.bytes.size() && all.inCharacters[at] && charsLeft[at]) {
            const UInt16 c = unit == 2 ? UInt16(all.bytes[at] | all.bytes[at + 1] << 8) : all.bytes[at];
            if (!wide && c > 0xFF)
                return {};
            second.push_back(UInt8(c));
            if (wide)
                second.push_back(UInt8(c >> 8));
            at += unit;
        }
        second.insert(second.end(), all.bytes.begin() + at, all.bytes.end());
    } else {
        second.insert(second.end(), all.bytes.begin() + cut, all.bytes.end());
    }
    Biff biff;
    biff.Record(0x00FC, first).Record(0x003C, second).Record(0x000A, {});
    return biff.Get();
}

} // namespace

TEST(ExSST, ReadsEveryStringWhereverTheTableIsCut)
{
    size_t total = 0;
    Table(0, false, total);
    for (const bool flip : {false, true}) {
        for (size_t cut = 0; cut <= total; ++cut) {
            size_t ignored = 0;
            Bytes table = Table(cut, flip, ignored);
            if (table.empty())
                continue;
            SCOPED_TRACE(testing::Message() << "cut at " << cut << (flip ? " with the other width" : ""));
            const ExRecordStream stream(std::move(table));
            ExRecord record;
            ASSERT_TRUE(stream.ReadRecord(0, record));
            ExSST sst(stream, record);
            ASSERT_EQ(sst.GetCount(), Strings().size());
            for (size_t i = 0; i < Strings().size(); ++i) {
                std::vector<UniChar> text;
                std::vector<ExFormatRun> runs;
                ASSERT_TRUE(sst.ReadStringByIndex(UInt32(i), text, &runs));
                EXPECT_EQ(std::u16string(text.begin(), text.end()), Strings()[i].text) << i;
                ASSERT_EQ(runs.size(), Strings()[i].runs.size()) << i;
                for (size_t r = 0; r < runs.size(); ++r) {
                    EXPECT_EQ(runs[r].firstChar, Strings()[i].runs[r].firstChar);
                    EXPECT_EQ(runs[r].fontIndex, Strings()[i].runs[r].fontIndex);
                }
            }
            std::vector<UniChar> text;
            EXPECT_FALSE(sst.ReadStringByIndex(UInt32(Strings().size()), text, nullptr));
            EXPECT_EQ(sst.GetEnd(), UInt32(stream.GetLength() - 4));
        }
    }
}

TEST(ExSST, CountsAreHintsAndTruncatedTablesKeepWhatTheyHold)
{
    struct Case {
        const char* what;
        Bytes data;
        size_t strings;
    };
    const Case cases[] = {
        {"only the counts", LE().U32(0).U32(0), 0},
        {"a huge unique count", LE().U32(0xFFFFFFFF).U32(0x7FFFFFFF).U16(2).U8(0).Raw("ab"), 1},
        {"characters cut by the end", LE().U32(2).U32(2).U16(2).U8(0).Raw("ab").U16(5).U8(0).Raw("cd"), 1},
        {"runs cut by the end", LE().U32(1).U32(1).U16(2).U8(8).U16(3).Raw("ab").U32(0), 1},
        {"counts cut", LE().U32(1), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Biff biff;
        biff.Record(0x00FC, c.data);
        const ExRecordStream stream(biff.Get());
        ExRecord record;
        ASSERT_TRUE(stream.ReadRecord(0, record));
        ExSST sst(stream, record);
        EXPECT_EQ(sst.GetCount(), c.strings);
    }
}
