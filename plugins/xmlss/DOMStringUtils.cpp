/*
 * Converts text to integers, doubles, table values, colours, dates and UTF-16, and turns numbers,
 * table values, colours and dates back into text. Readers of doubles and dates first try a strict,
 * cheap form and hand what it refuses to a general reading. Bad input raises no error here: it
 * ends in 0, a false result, a saturated number or U+FFFD, so a caller that must tell a bad number
 * from a real 0 has to check the text itself. The functions share constant tables and no changing
 * state, so they can be called in any order. Those that write numbers, colours, dates and enum
 * names replace the output string, while AppendUTF16 adds to it.
 */
#include "plugins/xmlss/DOMStringUtils.h"

#include "toolbox/memory/MacMemory.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>

namespace {

// Values are 0xRRGGBB. The lookup compares exactly, so "Red" is not found, and neither is a
// spelling that is not listed, such as "lightgray".
constexpr XMLSSEnumPair kColorNames[] = {
    {"aliceblue", 0xF0F8FF}, {"antiquewhite", 0xFAEBD7}, {"aqua", 0x00FFFF}, {"aquamarine", 0x7FFFD4},
    {"azure", 0xF0FFFF}, {"beige", 0xF5F5DC}, {"bisque", 0xFFE4C4}, {"black", 0x000000},
    {"blanchedalmond", 0xFFEBCD}, {"blue", 0x0000FF}, {"blueviolet", 0x8A2BE2}, {"brown", 0xA52A2A},
    {"burlywood", 0xDEB887}, {"cadetblue", 0x5F9EA0}, {"chartreuse", 0x7FFF00}, {"chocolate", 0xD2691E},
    {"coral", 0xFF7F50}, {"cornflowerblue", 0x6495ED}, {"cornsilk", 0xFFF8DC}, {"crimson", 0xDC143C},
    {"cyan", 0x00FFFF}, {"darkblue", 0x00008B}, {"darkcyan", 0x008B8B}, {"darkgoldenrod", 0xB8860B},
    {"darkgray", 0xA9A9A9}, {"darkgreen", 0x006400}, {"darkkhaki", 0xBDB76B}, {"darkmagenta", 0x8B008B},
    {"darkolivegreen", 0x556B2F}, {"darkorange", 0xFF8C00}, {"darkorchid", 0x9932CC}, {"darkred", 0x8B0000},
    {"darksalmon", 0xE9967A}, {"darkseagreen", 0x8FBC8B}, {"darkslateblue", 0x483D8B},
    {"darkslategray", 0x2F4F4F}, {"darkturquoise", 0x00CED1}, {"darkviolet", 0x9400D3}, {"deeppink", 0xFF1493},
    {"deepskyblue", 0x00BFFF}, {"dimgray", 0x696969}, {"dodgerblue", 0x1E90FF}, {"firebrick", 0xB22222},
    {"floralwhite", 0xFFFAF0}, {"forestgreen", 0x228B22}, {"fuchsia", 0xFF00FF}, {"gainsboro", 0xDCDCDC},
    {"ghostwhite", 0xF8F8FF}, {"gold", 0xFFD700}, {"goldenrod", 0xDAA520}, {"gray", 0x808080},
    {"green", 0x008000}, {"greenyellow", 0xADFF2F}, {"honeydew", 0xF0FFF0}, {"hotpink", 0xFF69B4},
    {"indianred", 0xCD5C5C}, {"indigo", 0x4B0082}, {"ivory", 0xFFFFF0}, {"khaki", 0xF0E68C},
    {"lavender", 0xE6E6FA}, {"lavenderblush", 0xFFF0F5}, {"lawngreen", 0x7CFC00}, {"lemonchiffon", 0xFFFACD},
    {"lightblue", 0xADD8E6}, {"lightcoral", 0xF08080}, {"lightcyan", 0xE0FFFF},
    {"lightgoldenrodyellow", 0xFAFAD2}, {"lightgreen", 0x90EE90}, {"lightgrey", 0xD3D3D3},
    {"lightpink", 0xFFB6C1}, {"lightsalmon", 0xFFA07A}, {"lightseagreen", 0x20B2AA},
    {"lightskyblue", 0x87CEFA}, {"lightslategray", 0x778899}, {"lightsteelblue", 0xB0C4DE},
    {"lightyellow", 0xFFFFE0}, {"lime", 0x00FF00}, {"limegreen", 0x32CD32}, {"linen", 0xFAF0E6},
    {"magenta", 0xFF00FF}, {"maroon", 0x800000}, {"mediumaquamarine", 0x66CDAA}, {"mediumblue", 0x0000CD},
    {"mediumorchid", 0xBA55D3}, {"mediumpurple", 0x9370DB}, {"mediumseagreen", 0x3CB371},
    {"mediumslateblue", 0x7B68EE}, {"mediumspringgreen", 0x00FA9A}, {"mediumturquoise", 0x48D1CC},
    {"mediumvioletred", 0xC71585}, {"midnightblue", 0x191970}, {"mintcream", 0xF5FFFA},
    {"mistyrose", 0xFFE4E1}, {"moccasin", 0xFFE4B5}, {"navajowhite", 0xFFDEAD}, {"navy", 0x000080},
    {"oldlace", 0xFDF5E6}, {"olive", 0x808000}, {"olivedrab", 0x6B8E23}, {"orange", 0xFFA500},
    {"orangered", 0xFF4500}, {"orchid", 0xDA70D6}, {"palegoldenrod", 0xEEE8AA}, {"palegreen", 0x98FB98},
    {"paleturquoise", 0xAFEEEE}, {"palevioletred", 0xDB7093}, {"papayawhip", 0xFFEFD5},
    {"peachpuff", 0xFFDAB9}, {"peru", 0xCD853F}, {"pink", 0xFFC0CB}, {"plum", 0xDDA0DD},
    {"powderblue", 0xB0E0E6}, {"purple", 0x800080}, {"red", 0xFF0000}, {"rosybrown", 0xBC8F8F},
    {"royalblue", 0x4169E1}, {"saddlebrown", 0x8B4513}, {"salmon", 0xFA8072}, {"sandybrown", 0xF4A460},
    {"seagreen", 0x2E8B57}, {"seashell", 0xFFF5EE}, {"sienna", 0xA0522D}, {"silver", 0xC0C0C0},
    {"skyblue", 0x87CEEB}, {"slateblue", 0x6A5ACD}, {"slategray", 0x708090}, {"snow", 0xFFFAFA},
    {"springgreen", 0x00FF7F}, {"steelblue", 0x4682B4}, {"tan", 0xD2B48C}, {"teal", 0x008080},
    {"thistle", 0xD8BFD8}, {"tomato", 0xFF6347}, {"turquoise", 0x40E0D0}, {"violet", 0xEE82EE},
    {"wheat", 0xF5DEB3}, {"white", 0xFFFFFF}, {"whitesmoke", 0xF5F5F5}, {"yellow", 0xFFFF00},
    {"yellowgreen", 0x9ACD32},
};
// Stops the build when an entry is lost or added by accident while the table is edited.
static_assert(std::size(kColorNames) == 140);
constexpr XMLSSEnumTable kColorTable = {kColorNames, std::size(kColorNames)};

bool IsXMLSpace(char c)
{
    // The four characters XML counts as white space; unlike isspace this depends on no locale and
    // leaves out form feed and vertical tab.
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The result is a view into the caller's characters, so it lives no longer than they do. Text of
// white space alone comes back empty.
std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && IsXMLSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsXMLSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Reads the digits at pos into a field, saturating at the field's largest value.
SInt16 ReadField(std::string_view text, size_t& pos)
{
    SInt32 value = 0;
    while (pos < text.size() && IsDigit(text[pos])) {
        // Capping at each digit keeps the sum in range: the largest intermediate value is 32767 *
        // 10 + 9 = 327679. The loop still passes over the remaining digits, so pos ends at the
        // separator even after saturation. Without a digit at pos the result is 0 and pos stays
        // put.
        value = std::min<SInt32>(value * 10 + (text[pos] - '0'), std::numeric_limits<SInt16>::max());
        ++pos;
    }
    return SInt16(value);
}

// "yyyy-mm-ddThh:mm:ss", with ".fff" or without, as files write dates: read
// by position, each field short enough that no saturation is needed. False
// for any other text, which then takes the general reading.
bool ReadCanonicalDateTime(std::string_view text, LongDateRec& date, double& milliseconds)
{
    // 19 characters without a fraction, 23 with a point and three digits. Checking the length
    // first is what makes the fixed indexes below valid.
    const bool withFraction = text.size() == 23;
    if (text.size() != 19 && !withFraction)
        return false;
    if (text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' || text[16] != ':'
        || (withFraction && text[19] != '.'))
        return false;
    bool digits = true;
    auto field = [&](size_t at, size_t count) {
        int value = 0;
        for (size_t i = at; i < at + count; ++i) {
            // The subtraction is unsigned, so a character below '0' wraps to a huge number and one
            // comparison catches both sides of the range. A bad character still goes into value,
            // but it clears digits, and the whole result is then thrown away.
            const unsigned digit = unsigned(UInt8(text[i])) - '0';
            digits = digits && digit <= 9;
            value = value * 10 + int(digit);
        }
        return SInt16(value);
    };
    // Filled apart from the caller's record, so that a refusal leaves date and milliseconds as
    // they were for the general reading that follows.
    LongDateRec read {};
    read.ld.year = field(0, 4);
    read.ld.month = field(5, 2);
    read.ld.day = field(8, 2);
    read.ld.hour = field(11, 2);
    read.ld.minute = field(14, 2);
    read.ld.second = field(17, 2);
    const SInt16 fraction = withFraction ? field(20, 3) : 0;
    if (!digits)
        return false;
    date = read;
    milliseconds = fraction;
    return true;
}

bool Next(std::string_view text, size_t pos, char c)
{
    return pos < text.size() && text[pos] == c;
}

// The fields of a date and time in any of its shorter forms; anything
// else, a time zone among it, ends the reading.
void ReadDateTimeFields(std::string_view text, LongDateRec& date, double& milliseconds)
{
    size_t pos = 0;
    // ReadField moves pos past the digits, and each step below goes on only if the expected
    // separator stands there. "2024-03" thus gives 1 March 2024 at midnight, and in
    // "2024-03-05T10:30Z" the reading ends at the Z.
    date.ld.year = ReadField(text, pos);
    // A date without month or day is its first month or day.
    date.ld.month = 1;
    date.ld.day = 1;
    if (Next(text, pos, '-')) {
        date.ld.month = ReadField(text, ++pos);
        if (Next(text, pos, '-'))
            date.ld.day = ReadField(text, ++pos);
    }
    // Tested outside the month's branch, so a time may follow a year or a month directly.
    if (Next(text, pos, 'T') || Next(text, pos, 't')) {
        date.ld.hour = ReadField(text, ++pos);
        if (Next(text, pos, ':')) {
            date.ld.minute = ReadField(text, ++pos);
            if (Next(text, pos, ':')) {
                date.ld.second = ReadField(text, ++pos);
                if (Next(text, pos, '.')) {
                    // A decimal fraction of the second, whatever its number of digits.
                    double scale = 100;
                    // The first digit counts hundreds of milliseconds, the next tens, and so on:
                    // ".25" adds 200 and 50. The digits are added to milliseconds, which therefore
                    // has to be 0 on entry.
                    for (++pos; pos < text.size() && IsDigit(text[pos]); ++pos, scale /= 10)
                        milliseconds += (text[pos] - '0') * scale;
                }
            }
        }
    }
}

// Most values are written with few digits and no exponent: such a text is
// a whole number of at most 2^53 over a power of ten up to 10^22, both exact
// as doubles, so one division rounds it as the full conversion would. False
// for every other text, which then takes the full conversion.
bool ReadShortDecimal(std::string_view text, double& value)
{
    static constexpr double kPowers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12,
        1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    constexpr size_t kMostDigits = 19; // below 10^19 an unsigned 64-bit count cannot overflow
    UInt64 digits = 0;
    size_t count = 0;
    size_t decimals = 0;
    size_t pos = 0;
    // The loops take in all digits before their number is checked. A long run may wrap the
    // unsigned sum, which is well defined, and the count test below then refuses it.
    for (; pos < text.size() && IsDigit(text[pos]); ++pos, ++count)
        digits = digits * 10 + UInt64(text[pos] - '0');
    if (pos < text.size() && text[pos] == '.') {
        for (++pos; pos < text.size() && IsDigit(text[pos]); ++pos, ++count, ++decimals)
            digits = digits * 10 + UInt64(text[pos] - '0');
    }
    // Leading zeros count as digits here. "0.05" has count 3, digits 5 and decimals 2, and gives 5
    // / 100. A lone "." has count 0 and is refused; a digits value above 2^53 might not be exact
    // as a double.
    if (count == 0 || count > kMostDigits || decimals >= std::size(kPowers) || digits > (UInt64(1) << 53))
        return false;
    if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E'))
        return false; // an exponent may follow
    // Other characters after the number are ignored, as in the full conversion: "12.5pt" gives 125
    // / 10 = 12.5.
    value = double(digits) / kPowers[decimals];
    return true;
}

char HexDigit(unsigned value)
{
    // The mask lets callers pass a shifted value with higher bits still set.
    return "0123456789ABCDEF"[value & 0xF];
}

// Writes value with at least width digits at out and returns the end.
char* PutPadded(char* out, SInt32 value, int width)
{
    // The sign does not count towards width: -5 at width 2 becomes "-05". A number longer than
    // width is written whole, so the caller's buffer must allow for that.
    if (value < 0) {
        *out++ = '-';
        value = -value;
    }
    char digits[12];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    const int count = int(result.ptr - digits);
    for (int pad = width - count; pad > 0; --pad)
        *out++ = '0';
    std::memcpy(out, digits, size_t(count));
    return out + count;
}

} // namespace

// Reads an optional sign and the leading digits after white space, and ignores the rest: " -12px"
// gives -12, "3.7" gives 3, and text without digits gives 0.
SInt32 DOMStringUtils::GetIntegerFromDOMString(std::string_view text)
{
    size_t pos = 0;
    while (pos < text.size() && IsXMLSpace(text[pos]))
        ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '-' || text[pos] == '+'))
        negative = text[pos++] == '-';
    SInt64 value = 0;
    // The cap of 2^32 keeps the 64-bit sum from overflowing however many digits follow, yet lies
    // outside the SInt32 range on both sides. "9999999999" stops at 2^32 and the clamp below turns
    // it into 2147483647, or -2147483648 with a minus sign.
    for (; pos < text.size() && IsDigit(text[pos]); ++pos)
        value = std::min<SInt64>(value * 10 + (text[pos] - '0'), SInt64(1) << 32);
    if (negative)
        value = -value;
    return SInt32(std::clamp<SInt64>(value, std::numeric_limits<SInt32>::min(), std::numeric_limits<SInt32>::max()));
}

double DOMStringUtils::GetDoubleFromDOMString(std::string_view text)
{
    size_t pos = 0;
    while (pos < text.size() && IsXMLSpace(text[pos]))
        ++pos;
    // The sign is taken here because std::from_chars accepts no leading plus.
    bool negative = false;
    if (pos < text.size() && (text[pos] == '-' || text[pos] == '+'))
        negative = text[pos++] == '-';
    // Only digits or a point may follow: no second sign, no "inf" or "nan".
    if (pos >= text.size() || !(IsDigit(text[pos]) || text[pos] == '.'))
        return 0;
    double value = 0;
    if (ReadShortDecimal(text.substr(pos), value))
        return negative ? -value : value;
    // from_chars uses no locale, so the decimal separator is a point on every system. A number out
    // of range, such as "1e999", reports an error and gives 0.
    const auto result = std::from_chars(text.data() + pos, text.data() + text.size(), value);
    if (result.ec != std::errc() || !std::isfinite(value))
        return 0;
    return negative ? -value : value;
}

// The first pair with exactly this name wins. found is needed because 0 is also a legitimate
// value: black in the colour table is 0.
SInt32 DOMStringUtils::GetEnumValueFromDOMString(const XMLSSEnumTable& table, std::string_view text, bool& found)
{
    for (size_t i = 0; i < table.count; ++i) {
        const std::string_view name = table.pairs[i].name;
        // The first letter tells most names apart without a comparison.
        if (name.size() == text.size() && (text.empty() || name[0] == text[0]) && name == text) {
            found = true;
            return table.pairs[i].value;
        }
    }
    found = false;
    return 0;
}

UInt8 DOMStringUtils::CFCharacterNumericOrHexValue(UniChar unit)
{
    if (unit >= '0' && unit <= '9')
        return UInt8(unit - '0');
    if (unit >= 'A' && unit <= 'F')
        return UInt8(unit - 'A' + 10);
    if (unit >= 'a' && unit <= 'f')
        return UInt8(unit - 'a' + 10);
    // Any other character counts as 0, so the caller cannot tell it from a real '0'.
    return 0;
}

// True means that color was set. When the result is false color is untouched, and automatic tells
// the automatic colour from text that was not recognised.
bool DOMStringUtils::GetColorFromDOMString(std::string_view text, RGBColor& color, bool& automatic)
{
    automatic = false;
    if (!text.empty() && text[0] == '#') {
        // Digits past the end of the text count as 0, so "#ABC" gives the components 0xAB, 0xC0
        // and 0x00. Characters after the sixth digit are not looked at.
        auto digit = [&](size_t i) { return i < text.size() ? CFCharacterNumericOrHexValue(UInt8(text[i])) : 0; };
        // Multiplying by 257 repeats the byte in both halves of the 16-bit component, so 0x80
        // becomes 0x8080 and 0xFF reaches the full 0xFFFF.
        auto component = [&](size_t i) { return UInt16((digit(i) << 4 | digit(i + 1)) * 257); };
        color = RGBColor {component(1), component(3), component(5)};
        return true;
    }
    if (text == "Automatic" || text == "automatic" || text == "AUTOMATIC") {
        automatic = true;
        return false;
    }
    bool found = false;
    const UInt32 rgb = UInt32(GetEnumValueFromDOMString(kColorTable, text, found));
    if (!found)
        return false;
    color = RGBColor {UInt16((rgb >> 16 & 0xFF) * 257), UInt16((rgb >> 8 & 0xFF) * 257), UInt16((rgb & 0xFF) * 257)};
    return true;
}

// False only for text that is empty or all white space. Other text gives true, with whatever
// fields could be read.
bool DOMStringUtils::GetDateTimeFromDOMString(std::string_view text, LongDateTime& seconds, double& milliseconds)
{
    LongDateRec date {};
    seconds = 0;
    // Must be cleared before the fields are read, since the general reading adds to it.
    milliseconds = 0;
    text = Trimmed(text);
    if (text.empty())
        return false;
    if (!ReadCanonicalDateTime(text, date, milliseconds))
        ReadDateTimeFields(text, date, milliseconds);
    LongDateToSeconds(&date, &seconds);
    // Keeps a date with extreme fields within the limits set for a LongDateTime.
    seconds = std::clamp(seconds, kMinLongDateTime, kMaxLongDateTime);
    return true;
}

// The handle holds the UTF-16 units alone, with no terminator, so its size is twice the number of
// units. The caller owns it, and gets null when the allocation fails.
Handle DOMStringUtils::CreateHandleFromDOMString(std::u16string_view text)
{
    Handle handle = NewHandleClear(Size(text.size() * sizeof(char16_t)));
    if (handle && !text.empty())
        std::memcpy(*handle, text.data(), text.size() * sizeof(char16_t));
    return handle;
}

void DOMStringUtils::AppendUTF16(std::u16string& out, std::string_view utf8)
{
    const UInt8* p = reinterpret_cast<const UInt8*>(utf8.data());
    const UInt8* end = p + utf8.size();
    while (p < end) {
        // ASCII runs take the short way.
        const UInt8* run = p;
        while (p < end && *p < 0x80)
            ++p;
        if (p != run) {
            // Growing the string once for the whole run avoids an append for each character.
            const size_t start = out.size();
            out.resize(start + size_t(p - run));
            for (size_t i = 0; run + i < p; ++i)
                out[start + i] = char16_t(run[i]);
            continue;
        }
        const UInt8 lead = *p;
        // extra is the number of continuation bytes the lead byte calls for, or -1 for a stray
        // continuation byte (0x80 to 0xBF).
        int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
        // Also refuses a sequence cut off by the end of the text, so the reads of p[i] below stay
        // in bounds. Only one byte is passed over, so a final E2 82 yields two U+FFFD.
        if (lead >= 0xF8 || extra < 0 || end - p <= extra) {
            out += u'\uFFFD';
            ++p;
            continue;
        }
        // The mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for one, two or three further
        // bytes. E2 82 AC starts with 2 and becomes 0x20AC.
        char32_t cp = lead & (0x3F >> extra);
        bool good = true;
        for (int i = 1; i <= extra; ++i) {
            good = good && (p[i] & 0xC0) == 0x80;
            cp = cp << 6 | (p[i] & 0x3F);
        }
        // The smallest code point each length may encode, indexed by extra. It refuses overlong
        // forms such as C0 80, which would otherwise decode to a null character.
        static constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
        if (!good || cp < kSmallest[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp < 0xE000)) {
            out += u'\uFFFD';
            ++p;
            continue;
        }
        p += extra + 1;
        if (cp >= 0x10000) {
            // Code points beyond 16 bits become a surrogate pair: U+1F600 leaves 0xF600, whose
            // upper ten bits give 0xD83D and lower ten 0xDE00.
            cp -= 0x10000;
            out += char16_t(0xD800 + (cp >> 10));
            out += char16_t(0xDC00 + (cp & 0x3FF));
        } else {
            out += char16_t(cp);
        }
    }
}

std::u16string DOMStringUtils::ToUTF16(std::string_view utf8)
{
    std::u16string out;
    AppendUTF16(out, utf8);
    return out;
}

void DOMStringUtils::GetDOMStringFromInteger(SInt32 value, std::string& out)
{
    // The longest value, -2147483648, takes 11 characters.
    char digits[12];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    out.assign(digits, result.ptr);
}

void DOMStringUtils::GetDOMStringFromDouble(double value, int precision, std::string& out)
{
    // The largest double has 309 digits before the point, so with sign and point there is still
    // room for 89 decimals. A result that does not fit leaves out empty.
    char digits[400];
    const auto result = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, precision);
    if (result.ec != std::errc()) {
        out.clear();
        return;
    }
    out.assign(digits, result.ptr);
}

void DOMStringUtils::GetDOMStringFromNumber(double value, std::string& out)
{
    char digits[32];
    // A whole number below 2^53 that does not end in 0 needs all its digits, so its
    // shortest text is the integer's (the exponent form would be longer).
    if (std::fabs(value) < 9007199254740992.0) {
        // The range test above makes this cast defined; it also turns away NaN and infinities.
        // Zero fails the test for a last digit and takes the general way below.
        const SInt64 whole = SInt64(value);
        if (double(whole) == value && whole % 10 != 0) {
            out.assign(digits, std::to_chars(digits, digits + sizeof digits, whole).ptr);
            return;
        }
    }
    // Adding 0.0 turns negative zero into plain zero, so "-0" is never written. to_chars picks the
    // shorter of the plain and exponent forms: 1000 stays "1000", while 100000 becomes "1E+05"
    // after the loop below.
    const auto result = std::to_chars(digits, digits + sizeof digits, value + 0.0);
    out.assign(digits, result.ptr);
    for (char& c : out) {
        if (c == 'e')
            c = 'E';
    }
}

// When several names share a value, the first in the table is written. An unknown value leaves out
// empty.
bool DOMStringUtils::GetDOMStringFromEnumValue(const XMLSSEnumTable& table, SInt32 value, std::string& out)
{
    out.clear();
    for (size_t i = 0; i < table.count; ++i) {
        if (table.pairs[i].value == value) {
            out = table.pairs[i].name;
            return true;
        }
    }
    return false;
}

void DOMStringUtils::GetDOMStringFromColor(const RGBColor& color, std::string& out)
{
    out.assign(1, '#');
    for (UInt16 component : {color.red, color.green, color.blue}) {
        // Only the upper byte of each component is written, which undoes the multiplication by
        // 257: 0xABAB gives "AB". The lower byte is dropped, so 0x80FF gives "80".
        out += HexDigit(component >> 12);
        out += HexDigit(component >> 8);
    }
}

void DOMStringUtils::GetDOMStringFromDateTime(const LongDateRec& date, UInt16 milliseconds, std::string& out)
{
    // Seven fields of at most a sign and five digits, and their separators.
    char text[64];
    char* end = PutPadded(text, date.ld.year, 4);
    *end++ = '-';
    end = PutPadded(end, date.ld.month, 2);
    *end++ = '-';
    end = PutPadded(end, date.ld.day, 2);
    *end++ = 'T';
    end = PutPadded(end, date.ld.hour, 2);
    *end++ = ':';
    end = PutPadded(end, date.ld.minute, 2);
    *end++ = ':';
    end = PutPadded(end, date.ld.second, 2);
    *end++ = '.';
    // The cap keeps the fraction at three digits. With a four-digit year and two-digit fields the
    // text has 23 characters, the form ReadCanonicalDateTime takes.
    end = PutPadded(end, std::min<UInt16>(milliseconds, 999), 3);
    out.assign(text, end);
}
