/*
 * Answers questions about single characters by binary search in sorted tables: a plain look-alike,
 * whether a character is a combining mark or wide, and which kind of script it belongs to. Range
 * tables are searched by the end of each range and the script table by the start of each run.
 * Script lookups in the BMP first try a table of 16-character blocks that is built on first use.
 */
#include "toolbox/text/UnicodeTables.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace grix::text {

namespace {

// Punctuation that has no decomposition but a plain ASCII look-alike.
constexpr SimilarCharacter kPunctuation[] = {
    {0x00A0, ' '},  {0x00AD, '-'},  {0x2010, '-'},  {0x2011, '-'},  {0x2012, '-'},  {0x2013, '-'},
    {0x2014, '-'},  {0x2015, '-'},  {0x2018, '\''}, {0x2019, '\''}, {0x201A, '\''}, {0x201B, '\''},
    {0x201C, '"'},  {0x201D, '"'},  {0x201E, '"'},  {0x201F, '"'},  {0x2022, '*'},  {0x2032, '\''},
    {0x2033, '"'},  {0x2039, '<'},  {0x203A, '>'},  {0x2212, '-'},  {0x2215, '/'},  {0x2217, '*'},
    {0x3000, ' '},
};

// The entries must be in ascending order of character, or the search misses some. 0 means not
// found, so U+0000 cannot serve as a base.
UniChar Find(const SimilarCharacter* begin, const SimilarCharacter* end, UniChar character)
{
    const SimilarCharacter* found = std::lower_bound(
        begin, end, character, [](const SimilarCharacter& entry, UniChar c) { return entry.character < c; });
    return found != end && found->character == character ? found->base : 0;
}

} // namespace

UniChar FindSimilarCharacter(UniChar character)
{
    // The larger table comes first, so its entry wins if a character is in both.
    if (UniChar base = Find(kSimilarCharacters, kSimilarCharacters + kSimilarCharacterCount, character))
        return base;
    return Find(std::begin(kPunctuation), std::end(kPunctuation), character);
}

bool IsCombiningMark(UniChar character)
{
    const UnicodeRange* end = kCombiningMarks + kCombiningMarkCount;
    // Finds the first range that ends at or after the character; its start then decides. With
    // ranges 10 to 20 and 30 to 40, 25 lands on the second and fails because 30 is greater. The
    // ranges must be sorted and must not overlap.
    const UnicodeRange* found = std::lower_bound(
        kCombiningMarks, end, character, [](const UnicodeRange& range, UniChar c) { return range.last < c; });
    return found != end && found->first <= character;
}

bool IsWideCharacter(UInt32 codePoint)
{
    // Nothing before U+1100 is wide.
    if (codePoint < 0x1100)
        return false;
    const CodePointRange* end = kWideCharacters + kWideCharacterCount;
    const CodePointRange* found = std::lower_bound(
        kWideCharacters, end, codePoint, [](const CodePointRange& range, UInt32 c) { return range.last < c; });
    return found != end && found->first <= codePoint;
}

namespace {

// No ScriptKind may have this value, or its blocks would be taken for mixed ones.
constexpr UInt8 kMixedBlock = 0xFF;

// The kind of each 16 code points of the BMP that are all of one kind, else kMixedBlock: text is
// looked up a character at a time (the text importer's encoding check), mostly in such blocks.
const std::array<UInt8, 0x1000>& BlockKinds()
{
    static const std::array<UInt8, 0x1000> blocks = [] {
        std::array<UInt8, 0x1000> kinds {};
        size_t run = 0;
        for (UInt32 block = 0; block < kinds.size(); ++block) {
            const UInt32 first = block << 4;
            // Blocks are visited in ascending order, so run only moves forward and one pass over
            // the script table serves them all.
            while (run + 1 < kScriptKindCount && kScriptKinds[run + 1].first <= first)
                ++run;
            // A block is whole when the next run starts after its last character. For the block at
            // 0x0410 a next start of 0x0420 leaves it whole, while 0x0418 makes it mixed.
            const bool whole = run + 1 == kScriptKindCount || kScriptKinds[run + 1].first > first + 15;
            kinds[block] = whole ? UInt8(kScriptKinds[run].kind) : kMixedBlock;
        }
        return kinds;
    }();
    return blocks;
}

} // namespace

ScriptKind ScriptKindOf(UInt32 codePoint)
{
    if (codePoint < 0x10000) {
        if (const UInt8 kind = BlockKinds()[codePoint >> 4]; kind != kMixedBlock)
            return ScriptKind(kind);
    }
    const ScriptKindStart* end = kScriptKinds + kScriptKindCount;
    // Finds the first run that starts after the code point, so the run just before it is the one
    // that contains it.
    const ScriptKindStart* after = std::upper_bound(kScriptKinds, end, codePoint,
        [](UInt32 c, const ScriptKindStart& start) { return c < start.first; });
    return after[-1].kind; // the table starts at U+0000
}

} // namespace grix::text
