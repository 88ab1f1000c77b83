// The tokens of a number-format code: the one reading of its characters that every reader of a code
// takes (the section walk, the classification, the renderers and plans, the exporters), so that a
// character means the same to all of them. Letters of dates, times and General are read in either
// case, as the spreadsheet program reads them; the character after '\', '_' and '*' is never code,
// nor is anything in quotes or brackets.
#pragma once

#include "toolbox/MacTypes.h"

enum class ExFormatTokenKind : UInt8 {
    literal,     // a character that is no code, shown as it stands or not at all (IsShownLiteral)
    quoted,      // "text" (a quote left open runs to the end)
    escaped,     // \c
    fill,        // *c: the column filled with c
    skip,        // _c: room for c
    elapsed,     // [h], [mm], [SS]: letter and count of an elapsed-time field
    color,       // [Red], [Color 10]: colour index
    condition,   // [<=100]
    locale,      // [$-409], [$€-2]: a currency symbol and locale
    bracket,     // any other bracket, or one left open
    dateTime,    // a run of d, m, y, h or s in either case, or of the era letters g and e: letter and count
    amPm,        // AM/PM in either case
    amPmLetter,  // A/P in either case
    general,     // General in any case
    textMark,    // '@'
    placeholder, // '0', '#' or '?'
    point,       // '.'
    comma,       // ','
    exponent,    // 'E' or 'e' and its sign ('+', '-', or none before a '0')
    slash,       // '/'
    percent,     // '%'
    semicolon,   // ';', the end of a section
};

struct ExFormatToken {
    ExFormatTokenKind kind = ExFormatTokenKind::literal;
    // literal, escaped, fill, skip: the character; placeholder: '0', '#' or '?'; dateTime, elapsed: the
    // letter in lower case; exponent: its sign or 0; amPm, amPmLetter: 'A' or 'a' as the code writes it.
    UniChar c = 0;
    SInt16 start = 0; // the code's first unit of the token
    SInt16 end = 0;   // past its last
    // Set only for the kinds they belong to:
    SInt16 count = 0; // letters of a dateTime run or of an elapsed field
    UInt8 color = 0;  // a colour's index (ExFormat::CheckColorName)
    bool closed = true; // a quote or bracket has its closing character

    bool Is(ExFormatTokenKind k) const { return kind == k; }
    // A fill has no room in a cell's text, so it separates no tokens: what stands beside a token
    // (a comma beside a digit placeholder in '#*-,##0', the run of a fraction's numerator) is read
    // past it.
    bool IsPassedOver() const { return kind == ExFormatTokenKind::fill; }
    // A fill or a skip: room in a cell's text, no character of a number's. A comma reads the digit
    // placeholders beside it past both ('#_(,##0' groups as '#,##0' does).
    bool IsRoom() const { return kind == ExFormatTokenKind::fill || kind == ExFormatTokenKind::skip; }
    // The characters between the quotes of a quoted text, or the brackets of a bracket.
    const UniChar* Inside(const UniChar* code) const { return code + start + 1; }
    SInt16 InsideLength() const { return SInt16(end - start - 1 - (closed ? 1 : 0)); }
};

// Walks a code's tokens from its start (at most kMaxLength units are read). Copying a walker
// keeps its place: a reader looks ahead on a copy.
class ExFormatTokens {
public:
    ExFormatTokens(const UniChar* code, SInt16 length)
        : mCode(code), mLength(length < 0 ? SInt16(0) : length > kMaxLength ? kMaxLength : length)
    {
    }

    // The next token; false at the code's end.
    bool Next(ExFormatToken& token)
    {
        if (mAt >= mLength)
            return false;
        // Most characters are a token of their own: read here, without a call.
        const UniChar c = mCode[mAt];
        token.start = mAt;
        token.end = SInt16(mAt + 1);
        token.c = c;
        using Kind = ExFormatTokenKind;
        switch (c) {
        case '0':
        case '#':
        case '?':
            token.kind = Kind::placeholder;
            break;
        case '.':
            token.kind = Kind::point;
            break;
        case ',':
            token.kind = Kind::comma;
            break;
        case '/':
            token.kind = Kind::slash;
            break;
        case '%':
            token.kind = Kind::percent;
            break;
        case '@':
            token.kind = Kind::textMark;
            break;
        case ';':
            token.kind = Kind::semicolon;
            break;
        case '"': case '\\': case '_': case '*': case '[': case 'E': case 'e': case 'G': case 'g': case 'A': case 'a':
        case 'D': case 'd': case 'M': case 'm': case 'Y': case 'y': case 'H': case 'h': case 'S': case 's':
            ReadLonger(token);
            break;
        default:
            token.kind = Kind::literal;
            break;
        }
        mAt = token.end;
        return true;
    }
    // The next token of the section: false at its ';' (which is passed) or at the code's end.
    bool NextInSection(ExFormatToken& token) { return Next(token) && token.kind != ExFormatTokenKind::semicolon; }
    // The next token of the section that stands beside the last one read: fills are passed over.
    bool NextBesideInSection(ExFormatToken& token)
    {
        while (NextInSection(token)) {
            if (!token.IsPassedOver())
                return true;
        }
        return false;
    }
    // The next token of the section that is no room (IsRoom).
    bool NextPastRoomInSection(ExFormatToken& token)
    {
        while (NextInSection(token)) {
            if (!token.IsRoom())
                return true;
        }
        return false;
    }
    // Moves on to a unit where a token starts (after a run of single-character tokens read apart).
    void SkipTo(SInt16 at) { mAt = at < mLength ? at : mLength; }
    SInt16 Position() const { return mAt; }
    const UniChar* Code() const { return mCode; }
    SInt16 Length() const { return mLength; }

    // The longest code read (kExMaxCodeLength).
    static constexpr SInt16 kMaxLength = 0x7FF0;

private:
    // The tokens that may be longer than their first character.
    void ReadLonger(ExFormatToken& token) const;
    void ReadBracket(ExFormatToken& token) const;

    const UniChar* mCode;
    SInt16 mLength;
    SInt16 mAt = 0;
};
