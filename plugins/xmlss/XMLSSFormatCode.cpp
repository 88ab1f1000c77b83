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

SectionKind KindOf(std::u16string_view rest)
{
    SVFormatInfo info {};
    const auto length = SInt16(std::min<size_t>(rest.size(), size_t(kExMaxCodeLength)));
    ExFormat::CheckFormat(reinterpret_cast<const UniChar*>(rest.data()), length, &info);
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

} // namespace

std::u16string XMLSSEscapedFormatCode(std::u16string_view code)
{
    if (!NamedFormatCode(code).empty())
        return std::u16string(code);
    std::u16string out;
    out.reserve(code.size() + 8);
    const size_t n = code.size();
    const auto copy = [&](size_t from, size_t to) {
        to = std::min(to, n);
        out.append(code.substr(from, to - from));
        return to;
    };
    size_t i = 0;
    for (;;) {
        const SectionKind kind = KindOf(code.substr(i));
        bool afterExponent = false;
        while (i < n && code[i] != ';') {
            const char16_t c = code[i];
            const bool exponent = c == 'E' || c == 'e';
            switch (c) {
            case '"': {
                const size_t close = code.find('"', i + 1);
                i = copy(i, close == std::u16string_view::npos ? n : close + 1);
                break;
            }
            case '\\':
            case '_':
            case '*': // the character after it is its own
                i = copy(i, i + 2);
                break;
            case '[': {
                size_t j = i + 1;
                while (j < n && code[j] != ']')
                    j += (code[j] == '\\' || code[j] == '_') ? 2 : 1;
                i = copy(i, j + 1);
                break;
            }
            default:
                if (c >= 0x80) {
                    // Quoted whole, so a surrogate pair stays one character.
                    size_t j = i;
                    while (j < n && code[j] >= 0x80)
                        ++j;
                    out += u'"';
                    copy(i, j);
                    out += u'"';
                    i = j;
                } else {
                    const char16_t next = i + 1 < n ? code[i + 1] : 0;
                    if (NeedsEscape(c, next, afterExponent, kind))
                        out += u'\\';
                    out += c;
                    ++i;
                }
                break;
            }
            afterExponent = exponent;
        }
        if (i >= n)
            break;
        out += u';';
        ++i;
    }
    return out;
}
