#include "plugins/xmlss/XMLSSFormatCode.h"

#include "plugins/common/ExFormat.h"
#include "plugins/common/ExFormatRender.h"
#include "plugins/xmlss/XMLSSTables.h"

#include <algorithm>

namespace {

// How a section reads the characters that are tokens in one kind of section only.
struct SectionKind {
    bool date = false;
    bool scientific = false;
};

SectionKind KindOf(std::u16string_view section)
{
    SVFormatInfo info {};
    ExFormat::CheckFormat(reinterpret_cast<const UniChar*>(section.data()), SInt16(section.size()), &info);
    return {SVFormatIsDate(info.flags), (info.flags & kSVFormatScientific) != 0};
}

// Whether a bare ASCII character is a literal the section shows, to be escaped.
bool NeedsEscape(char16_t c, char16_t next, bool afterExponent, const SectionKind& kind)
{
    switch (c) {
    case '/': // the date separator, AM/PM's, a fraction's bar
        return false;
    case ':': // the time separator
        return !kind.date;
    case '.': // a decimal point, and in a time the point before fractions of a second
        return kind.date && next != '0';
    case ',': // thousands and scaling in a number
        return kind.date;
    case '+':
    case '-':
        if (kind.scientific && afterExponent)
            return false;
        break;
    default:
        break;
    }
    return ExFormatRender::IsShownLiteral(c);
}

// One section of a code, escaped onto out.
void EscapeSection(std::u16string_view section, std::u16string& out)
{
    const auto* units = reinterpret_cast<const UniChar*>(section.data());
    const auto n = SInt16(section.size());
    const SectionKind kind = KindOf(section);
    bool afterExponent = false;
    for (SInt16 i = 0; i < n;) {
        const char16_t c = section[size_t(i)];
        const SInt16 end = ExFormatTokenEnd(units, n, i);
        if (end - i > 1 || c == '"' || c == '[') {
            // Quoted texts, '\', '_' and '*' pairs and brackets stay as they are.
            out.append(section.substr(size_t(i), size_t(end - i)));
            i = end;
        } else if (c >= 0x80) {
            // Quoted whole, so a surrogate pair stays one character.
            SInt16 j = i;
            while (j < n && section[size_t(j)] >= 0x80)
                ++j;
            out += u'"';
            out.append(section.substr(size_t(i), size_t(j - i)));
            out += u'"';
            i = j;
        } else {
            const char16_t next = i + 1 < n ? section[size_t(i + 1)] : 0;
            if (NeedsEscape(c, next, afterExponent, kind))
                out += u'\\';
            out += c;
            ++i;
        }
        afterExponent = c == 'E' || c == 'e';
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
