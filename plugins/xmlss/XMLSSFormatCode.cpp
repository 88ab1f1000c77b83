#include "plugins/xmlss/XMLSSFormatCode.h"

#include "plugins/common/ExFormat.h"
#include "plugins/common/ExFormatRender.h"
#include "plugins/common/ExFormatTokens.h"
#include "plugins/xmlss/XMLSSTables.h"

#include <algorithm>

namespace {

// How a section reads the characters that are tokens in one kind of section only.
struct SectionKind {
    bool date = false;
    // Where the last digit placeholder starts (-1: none). A point before one is code wherever it
    // stands, in a date or time too: the placeholders after it are decimals ('hh:mm:ss." "0' shows a
    // tenth of a second), and a point ends what one or two month letters before it may be.
    SInt16 lastPlaceholder = -1;
};

SectionKind KindOf(std::u16string_view section)
{
    const auto* units = reinterpret_cast<const UniChar*>(section.data());
    SVFormatInfo info {};
    ExFormat::CheckFormat(units, SInt16(section.size()), &info);
    SectionKind kind {SVFormatIsDate(info.flags)};
    ExFormatTokens tokens(units, SInt16(section.size()));
    for (ExFormatToken t; tokens.Next(t);) {
        if (t.Is(ExFormatTokenKind::placeholder))
            kind.lastPlaceholder = t.start;
    }
    return kind;
}

// Whether a bare ASCII character at a section's index at is a literal the section shows, to be escaped.
bool NeedsEscape(char16_t c, SInt16 at, const SectionKind& kind)
{
    switch (c) {
    case '/': // the date separator, a fraction's bar
        return false;
    case ':': // the time separator
        return !kind.date;
    case '.': // a decimal point; in a date or time the point of the second's fraction
        return kind.date && at > kind.lastPlaceholder;
    case ',': // thousands and scaling in a number
        return kind.date;
    default:
        break;
    }
    return ExFormatRender::IsShownLiteral(c);
}

char16_t Lower(char16_t c)
{
    return c >= 'A' && c <= 'Z' ? char16_t(c + 32) : c;
}

// One section of a code, escaped onto out; the letters of dates, times and elapsed fields in lower
// case, as Excel writes them (other readers take "HH:MM" for no time).
void EscapeSection(std::u16string_view section, std::u16string& out)
{
    using Kind = ExFormatTokenKind;
    const auto* units = reinterpret_cast<const UniChar*>(section.data());
    const SectionKind kind = KindOf(section);
    ExFormatTokens tokens(units, SInt16(section.size()));
    for (ExFormatToken t; tokens.Next(t);) {
        const std::u16string_view written = section.substr(size_t(t.start), size_t(t.end - t.start));
        const char16_t c = written[0];
        switch (t.kind) {
        case Kind::dateTime:
        case Kind::elapsed:
            for (const char16_t letter : written)
                out += Lower(letter);
            break;
        case Kind::general:
            out += u"General";
            break;
        case Kind::literal:
        case Kind::point:
        case Kind::comma:
        case Kind::slash:
            if (c >= 0x80) {
                // Quoted whole, so a surrogate pair stays one character.
                SInt16 end = t.end;
                while (end < tokens.Length() && section[size_t(end)] >= 0x80)
                    ++end;
                out += u'"';
                out.append(section.substr(size_t(t.start), size_t(end - t.start)));
                out += u'"';
                tokens.SkipTo(end);
            } else {
                if (NeedsEscape(c, t.start, kind))
                    out += u'\\';
                out += c;
            }
            break;
        default:
            // Quoted texts, '\', '_' and '*' pairs, brackets, AM/PM, the exponent with its sign and
            // the other tokens stay as they are.
            out.append(written);
            break;
        }
    }
}

} // namespace

std::u16string XMLSSEscapedFormatCode(std::u16string_view code)
{
    if (!NamedFormatCode(code).empty())
        return std::u16string(code);
    ExFormatSections sections;
    sections.Read(reinterpret_cast<const UniChar*>(code.data()),
        SInt16(std::min<size_t>(code.size(), size_t(kExMaxCodeLength))));
    std::u16string out;
    out.reserve(code.size() + 8);
    for (size_t index = 0; index < sections.Count(); ++index) {
        if (index > 0)
            out += u';';
        EscapeSection(code.substr(size_t(sections[index].start), size_t(sections[index].length)), out);
    }
    // What follows a fourth section, or lies past the longest code read, stays as it is.
    const ExFormatSections::Section& last = sections[sections.Count() - 1];
    out.append(code.substr(size_t(last.start + last.length)));
    return out;
}
