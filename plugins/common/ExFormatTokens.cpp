/*
 * Works out the kind and end of the tokens that can be longer than one character, for the inline
 * walk in ExFormatTokens::Next. Next has already set start, c and an end one past start, and
 * afterwards moves to token.end, so each path here has to leave end past start and within the
 * code. Quotes, escapes and letters are settled in ReadLonger; a bracket goes to ReadBracket,
 * which first finds its end and then sorts it by what it holds.
 */
#include "plugins/common/ExFormatTokens.h"

#include "plugins/common/ExFormat.h"

#include <algorithm>

namespace {

UniChar Lower(UniChar c)
{
    return UniChar(c >= 'A' && c <= 'Z' ? c + 32 : c);
}

// Whether the code holds word (lower case) at i, in any case.
bool MatchesFolded(const UniChar* code, SInt16 length, SInt16 i, const char* word)
{
    // The bound is tested before the character is read, so a word cut off by the code's end does
    // not match.
    for (SInt16 k = 0; word[k]; ++k) {
        if (i + k >= length || Lower(code[i + k]) != UniChar(word[k]))
            return false;
    }
    return true;
}

} // namespace

// ExFormatSections::Read clamps to one limit and the walker to the other; were they different, the
// last section's length would not fit the tokens read. The limit also leaves room below 32767 for
// sums such as i + 7.
static_assert(ExFormatTokens::kMaxLength == kExMaxCodeLength);

void ExFormatTokens::ReadLonger(ExFormatToken& token) const
{
    using Kind = ExFormatTokenKind;
    const SInt16 i = token.start;
    const UniChar c = token.c;
    // Callers reuse one token in a loop, so what the last one left is reset. A lone 'E', 'G' or
    // 'A' that matches nothing below stays this one-character literal.
    token.kind = Kind::literal;
    token.count = 0;
    token.closed = true;
    const auto runOf = [&](UniChar lower, bool eitherCase) {
        SInt16 end = SInt16(i + 1);
        while (end < mLength && (mCode[end] == lower || (eitherCase && Lower(mCode[end]) == lower)))
            ++end;
        token.kind = Kind::dateTime;
        token.c = lower;
        token.end = end;
        token.count = SInt16(end - i);
    };
    switch (c) {
    case '"': {
        SInt16 j = SInt16(i + 1);
        while (j < mLength && mCode[j] != '"')
            ++j;
        token.kind = Kind::quoted;
        token.closed = j < mLength;
        token.end = SInt16(std::min<int>(j + 1, mLength));
        return;
    }
    case '\\':
    case '_':
    case '*':
        token.kind = c == '\\' ? Kind::escaped : c == '_' ? Kind::skip : Kind::fill;
        token.c = i + 1 < mLength ? mCode[i + 1] : 0;
        token.end = SInt16(std::min<int>(i + 2, mLength));
        return;
    case '[':
        ReadBracket(token);
        return;
    case 'E':
    case 'e': {
        const UniChar next = i + 1 < mLength ? mCode[i + 1] : 0;
        // "E+00" takes the sign and leaves the zeros as placeholders; "E0" takes only the letter,
        // so its '0' is still read as a placeholder.
        if (next == '+' || next == '-' || next == '0') {
            token.kind = Kind::exponent;
            token.c = next == '0' ? 0 : next;
            token.end = SInt16(next == '0' ? i + 1 : i + 2);
        } else if (c == 'e') {
            runOf('e', false); // the year of a Japanese era
        }
        return;
    }
    case 'G':
    case 'g':
        if (MatchesFolded(mCode, mLength, i, "general")) {
            token.kind = Kind::general;
            token.end = SInt16(i + 7);
        } else if (c == 'g') {
            runOf('g', false); // a Japanese era
        }
        return;
    case 'A':
    case 'a':
        if (MatchesFolded(mCode, mLength, i, "am/pm")) {
            token.kind = Kind::amPm;
            token.end = SInt16(i + 5);
        } else if (MatchesFolded(mCode, mLength, i, "a/p")) {
            token.kind = Kind::amPmLetter;
            token.end = SInt16(i + 3);
        }
        return;
    default: // d, m, y, h, s in either case
        runOf(Lower(c), true);
        return;
    }
}

void ExFormatTokens::ReadBracket(ExFormatToken& token) const
{
    using Kind = ExFormatTokenKind;
    const SInt16 i = token.start;
    SInt16 j = SInt16(i + 1);
    // A '\' or '_' takes the next character with it, so "[a\]b]" closes at its second ']'.
    while (j < mLength && mCode[j] != ']')
        j = SInt16(std::min<int>(j + ((mCode[j] == '\\' || mCode[j] == '_') ? 2 : 1), mLength));
    token.closed = j < mLength;
    token.end = SInt16(std::min<int>(j + 1, mLength));
    token.kind = Kind::bracket;
    const UniChar* inside = token.Inside(mCode);
    const SInt16 length = token.InsideLength();
    // This also guards the reads of inside[0] below.
    if (!token.closed || length <= 0)
        return;
    // "[h]", "[mm]", "[SS]": one letter repeated, in either case.
    const UniChar letter = Lower(inside[0]);
    if (letter == 'h' || letter == 'm' || letter == 's') {
        SInt16 k = 1;
        while (k < length && Lower(inside[k]) == letter)
            ++k;
        if (k == length) {
            token.kind = Kind::elapsed;
            token.c = letter;
            token.count = length;
            return;
        }
    }
    if (inside[0] == '$') {
        token.kind = Kind::locale;
    } else if (inside[0] == '<' || inside[0] == '>' || inside[0] == '=') {
        // Only the first character decides: "[<abc]" is a condition token too, and
        // ExFormatSections rejects its limit later.
        token.kind = Kind::condition;
    } else if (const UInt8 color = ExFormat::CheckColorName(inside, length); color != kSVFormatNoColor) {
        token.kind = Kind::color;
        token.color = color;
    }
}
