#include "plugins/text/SVUTF8Validator.h"

#include "toolbox/text/UnicodeTables.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

constexpr UInt64 kHighBits = 0x8080808080808080ull;

// What a byte beyond ASCII asks of the bytes after it: how many continuation bytes, and the range
// of the first (narrower after E0, ED, F0 and F4). No continuation: it starts no sequence.
struct LeadRule {
    UInt8 continuations;
    UInt8 low;
    UInt8 high;
};

constexpr LeadRule RuleOf(UInt8 lead)
{
    if (lead >= 0xC2 && lead <= 0xDF)
        return {1, 0x80, 0xBF};
    if (lead >= 0xE0 && lead <= 0xEF) // no overlong forms, no surrogates
        return {2, UInt8(lead == 0xE0 ? 0xA0 : 0x80), UInt8(lead == 0xED ? 0x9F : 0xBF)};
    if (lead >= 0xF0 && lead <= 0xF4) // nothing past U+10FFFF
        return {3, UInt8(lead == 0xF0 ? 0x90 : 0x80), UInt8(lead == 0xF4 ? 0x8F : 0xBF)};
    return {0, 0, 0}; // a continuation byte alone, C0, C1 or F5 and above
}

constexpr bool IsAsciiLetter(UInt8 byte)
{
    return (byte | 0x20) >= 'a' && (byte | 0x20) <= 'z';
}

// What a character asks of its neighbours to count for UTF-8.
enum class Fit : UInt8 {
    kAnywhere,       // digits, punctuation, symbols, marks; any character of three bytes or more
    kLatinLetter,    // the neighbour the others are judged by
    kApartFromLatin, // a character of another script: touches no Latin letter
    kNotAmidLatin,   // a Greek one: not between two Latin letters
    kAmidLatin,      // an IPA or modifier letter: tells only between two Latin letters
    kAmidLatinLetter, // the same, itself a Latin letter to its neighbours
};

// The two-byte range (up to U+07FF: the Latin letters beyond ASCII, Greek, Cyrillic, Armenian,
// Hebrew, Arabic) is where code-page text makes sequences by chance, a pair of its characters
// beyond ASCII: Mac Roman's quotes, dashes and apostrophe before an accented letter are Cyrillic
// and Armenian letters glued to a Latin one. Real text does not glue its letters to Latin ones,
// but for Greek letters used as symbols (5μm, 10kΩ, Δx). Longer sequences take three or four such
// characters in a row, while Chinese, Japanese and Korean glue theirs to Latin words ("CSV를"):
// they fit anywhere. The IPA and modifier letters (U+0250 to U+02FF) are what Mac Roman's no-break
// space, ellipsis and À make before a symbol or an accented letter, and Windows Latin 1's Ê and Ë
// before punctuation (20ʡC): beside a digit, a space or punctuation they tell nothing, while text
// in UTF-8 writes them inside words (ˈtʃɛri). Looked up once: the check takes the kind of every
// sequence.
constexpr UInt32 kFirstAmidLatin = 0x250;
constexpr UInt32 kLastAmidLatin = 0x2FF;

const std::array<Fit, 0x800> kTwoByteFits = [] {
    std::array<Fit, 0x800> fits {};
    for (UInt32 code = 0; code < fits.size(); ++code) {
        const grix::text::ScriptKind kind = grix::text::ScriptKindOf(code);
        if (code >= kFirstAmidLatin && code <= kLastAmidLatin) {
            fits[code] = kind == grix::text::ScriptKind::kLatinLetter ? Fit::kAmidLatinLetter : Fit::kAmidLatin;
            continue;
        }
        switch (kind) {
        case grix::text::ScriptKind::kLatinLetter: fits[code] = Fit::kLatinLetter; break;
        case grix::text::ScriptKind::kGreek: fits[code] = Fit::kNotAmidLatin; break;
        case grix::text::ScriptKind::kOther: fits[code] = Fit::kApartFromLatin; break;
        case grix::text::ScriptKind::kNeutral: fits[code] = Fit::kAnywhere; break;
        }
    }
    return fits;
}();

Fit FitOf(UInt32 code)
{
    if (code < kTwoByteFits.size())
        return kTwoByteFits[code];
    return grix::text::ScriptKindOf(code) == grix::text::ScriptKind::kLatinLetter ? Fit::kLatinLetter : Fit::kAnywhere;
}

} // namespace

size_t SVUTF8Validator::FirstNonAscii(const UInt8* inBytes, size_t inLength)
{
    // Whole files of ASCII pass here: 64 bytes a test, then the word that holds the byte.
    constexpr size_t kBlock = 64;
    size_t at = 0;
    for (; at + kBlock <= inLength; at += kBlock) {
        UInt64 words[kBlock / 8];
        std::memcpy(words, inBytes + at, kBlock);
        UInt64 any = 0;
        for (UInt64 word : words)
            any |= word;
        if (any & kHighBits)
            break;
    }
    for (; at + 8 <= inLength; at += 8) {
        UInt64 word;
        std::memcpy(&word, inBytes + at, 8);
        if (word & kHighBits)
            break;
    }
    while (at < inLength && inBytes[at] < 0x80)
        ++at;
    return at;
}

// Every sequence passes here: kept inside Feed's loop.
[[gnu::always_inline]] inline void SVUTF8Validator::FollowSequence(UInt32 inCode)
{
    const bool afterLatin = mAfterLatin;
    const Fit fit = FitOf(inCode);
    switch (fit) {
    case Fit::kAnywhere: Follow(false); break;
    case Fit::kLatinLetter: Follow(true); break;
    case Fit::kApartFromLatin: // a misfit after a Latin letter, else if one follows
        Follow(false);
        mMisfits += afterLatin;
        mWaiting = afterLatin ? Waiting::kNothing : Waiting::kMisfitIfLatinFollows;
        break;
    case Fit::kNotAmidLatin: // a misfit if a Latin letter follows one before it
        Follow(false);
        mWaiting = afterLatin ? Waiting::kMisfitIfLatinFollows : Waiting::kNothing;
        break;
    case Fit::kAmidLatin: // silent unless a Latin letter follows one before it
    case Fit::kAmidLatinLetter:
        Follow(fit == Fit::kAmidLatinLetter);
        mSilent += !afterLatin;
        mWaiting = afterLatin ? Waiting::kSilentUnlessLatinFollows : Waiting::kNothing;
        break;
    }
}

void SVUTF8Validator::Feed(const UInt8* inBytes, size_t inLength)
{
    size_t at = 0;
    while (at < inLength) {
        if (mPending > 0) {
            const UInt8 byte = inBytes[at];
            if (byte < mLow || byte > mHigh) {
                // The sequence breaks off: its bytes are stray, and this one starts afresh.
                mStray += mTaken;
                mPending = 0;
                Follow(false);
                continue;
            }
            ++at;
            ++mTaken;
            mCode = mCode << 6 | (byte & 0x3F);
            mLow = 0x80;
            mHigh = 0xBF;
            if (--mPending == 0) {
                ++mValid;
                FollowSequence(mCode);
            }
            continue;
        }
        // Text is mostly ASCII: skipped a word at a time between sequences, once a few bytes show
        // that the next is not near (code-page text has letters beyond ASCII every few bytes).
        // Only the first and the last character of the run are neighbours of a sequence.
        const size_t runStart = at;
        const size_t nearEnd = std::min(inLength, at + 16);
        while (at < nearEnd && inBytes[at] < 0x80)
            ++at;
        if (at == nearEnd)
            at += FirstNonAscii(inBytes + at, inLength - at);
        if (at > runStart) {
            Follow(IsAsciiLetter(inBytes[runStart]));
            mAfterLatin = IsAsciiLetter(inBytes[at - 1]);
        }
        if (at == inLength)
            break;
        const UInt8 lead = inBytes[at++];
        const LeadRule rule = RuleOf(lead);
        if (rule.continuations == 0) {
            ++mStray;
            Follow(false);
            continue;
        }
        // A sequence these bytes hold whole is taken at once; one that breaks off or that they
        // cut, a byte at a time.
        if (inLength - at >= rule.continuations && inBytes[at] >= rule.low && inBytes[at] <= rule.high) {
            UInt32 code = (lead & (0x3F >> rule.continuations)) << 6 | (inBytes[at] & 0x3F);
            size_t next = at + 1;
            for (; next < at + rule.continuations && (inBytes[next] & 0xC0) == 0x80; ++next)
                code = code << 6 | (inBytes[next] & 0x3F);
            if (next == at + rule.continuations) {
                at = next;
                ++mValid;
                FollowSequence(code);
                continue;
            }
        }
        mTaken = 1;
        mPending = rule.continuations;
        mCode = lead & (0x3F >> rule.continuations);
        mLow = rule.low;
        mHigh = rule.high;
    }
}

void SVUTF8Validator::Finish()
{
    if (mPending > 0)
        mStray += mTaken;
    mPending = 0;
    Follow(false); // the text's end is no letter
}

namespace {

// How many bytes of the character at the start are there and well formed, and how many it needs.
struct Sequence {
    size_t present;
    size_t needed; // 0: the first byte starts none
};

Sequence SequenceAt(const UInt8* inBytes, size_t inLength)
{
    const LeadRule rule = RuleOf(inBytes[0]);
    if (rule.continuations == 0)
        return {0, 0};
    const size_t needed = size_t(rule.continuations) + 1;
    size_t present = 1;
    for (; present < needed && present < inLength; ++present) {
        const UInt8 byte = inBytes[present];
        if (byte < (present == 1 ? rule.low : 0x80) || byte > (present == 1 ? rule.high : 0xBF))
            break;
    }
    return {present, needed};
}

} // namespace

size_t SVUTF8Validator::CharacterLength(const UInt8* inBytes, size_t inLength)
{
    if (inLength == 0)
        return 0;
    if (inBytes[0] < 0x80)
        return 1;
    const Sequence sequence = SequenceAt(inBytes, inLength);
    return sequence.needed > 0 && sequence.present == sequence.needed ? sequence.needed : 0;
}

size_t SVUTF8Validator::FittingLength(const UInt8* inBytes, size_t inLength, size_t inMaxUnits)
{
    size_t at = 0;
    size_t units = 0;
    while (at < inLength && units < inMaxUnits) {
        const size_t ascii = std::min(FirstNonAscii(inBytes + at, inLength - at), inMaxUnits - units);
        at += ascii;
        units += ascii;
        if (at == inLength || units == inMaxUnits)
            break;
        const Sequence sequence = SequenceAt(inBytes + at, inLength - at);
        size_t length = 1; // a byte that is no UTF-8: one U+FFFD, and the next byte starts afresh
        if (sequence.needed > 0 && sequence.present == sequence.needed)
            length = sequence.needed;
        else if (sequence.needed > 0 && at + sequence.present == inLength)
            length = sequence.present; // cut short by the text's end: one U+FFFD for all of it
        const size_t units16 = length == 4 ? 2 : 1; // past U+FFFF a surrogate pair
        if (units + units16 > inMaxUnits)
            break;
        at += length;
        units += units16;
    }
    return at;
}
