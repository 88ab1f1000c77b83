// Number-format codes as the exporter writes them: literals escaped the way
// Excel's own XML spreadsheets hold them, tokens and written escapes kept.
#include "plugins/xmlss/XMLSSFormatCode.h"

#include "plugins/common/tests/FormatTestSupport.h"

#include <gtest/gtest.h>

#include <iterator>
#include <vector>

namespace {

std::string UTF8(const std::u16string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size())
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            out += char(0xC0 | c >> 6);
            out += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += char(0xE0 | c >> 12);
            out += char(0x80 | (c >> 6 & 0x3F));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xF0 | c >> 18);
            out += char(0x80 | (c >> 12 & 0x3F));
            out += char(0x80 | (c >> 6 & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

struct EscapeCase {
    const char16_t* code;
    const char16_t* written;
};
// The written forms on the right are those of real XML spreadsheets saved by Excel.
const EscapeCase kEscapeCases[] = {
    // Signs, spaces and brackets of numbers; the point, comma and percent stay.
    {u"[Blue]0.00;[Red]-0.00", u"[Blue]0.00;[Red]\\-0.00"},
    {u"#,##0_);[Red](#,##0)", u"#,##0_);[Red]\\(#,##0\\)"},
    {u"#,##0_ ;[Red]-#,##0 ", u"#,##0_ ;[Red]\\-#,##0\\ "},
    {u"_(* #,##0_);_(* (#,##0);_(* \"-\"_);_(@_)", u"_(* #,##0_);_(* \\(#,##0\\);_(* \"-\"_);_(@_)"},
    {u"[<=9999999]###-####;(###) ###-####", u"[<=9999999]###\\-####;\\(###\\)\\ ###\\-####"},
    {u"$0.00", u"\\$0.00"},
    {u"+0.0%;-0.0%;0.0%", u"\\+0.0%;\\-0.0%;0.0%"},
    {u"0.0,,", u"0.0,,"},
    // An exponent's sign is a token; a sign elsewhere in the section is not.
    {u"0.00E+00", u"0.00E+00"},
    {u"##0.0E-0 !", u"##0.0E-0\\ \\!"},
    // Fractions: the bar and the fixed denominator stay.
    {u"# ?/?", u"#\\ ?/?"},
    {u"# ??/16", u"#\\ ??/16"},
    {u"#+?/?", u"#\\+?/?"},
    // Dates and times: separators stay, the rest is escaped, a comma and a point too;
    // the point of fractions of a second stays.
    {u"yyyy-mm-dd", u"yyyy\\-mm\\-dd"},
    {u"d mmmm yyyy", u"d\\ mmmm\\ yyyy"},
    {u"mmm d, yyyy", u"mmm\\ d\\,\\ yyyy"},
    {u"dd.mm.yyyy", u"dd\\.mm\\.yyyy"},
    {u"m/d/yy h:mm", u"m/d/yy\\ h:mm"},
    {u"[$-409]h:mm:ss AM/PM;@", u"[$-409]h:mm:ss\\ AM/PM;@"},
    {u"dd-mmm-yyyy hh:mm:ss.000", u"dd\\-mmm\\-yyyy\\ hh:mm:ss.000"},
    {u"[h]:mm:ss", u"[h]:mm:ss"},
    // A point with a digit placeholder after it, further on too, is code: the point of the second's
    // fraction ("hh:mm:ss.\" \"0" shows tenths), and the end of what a month's letters before it may
    // be ("mm..0" is a month, "mm\\..0" minutes); one with none after it shows itself.
    {u"hh:mm:ss.\" \"0", u"hh:mm:ss.\" \"0"},
    {u"d.#0", u"d.#0"},
    {u"dd.mm.yyyy hh:mm:ss.0", u"dd.mm.yyyy\\ hh:mm:ss.0"},
    {u"mm..0d", u"mm..0d"},
    // ':' is the time separator only in a time.
    {u"0:00", u"0\\:00"},
    // Texts: the mark stays, literals around it are escaped.
    {u"[Yellow]@", u"[Yellow]@"},
    {u"@ (x)", u"@\\ \\(x\\)"},
    {u"[Blue]General", u"[Blue]General"},
    // Characters beyond ASCII go in quotes, a run and a surrogate pair whole.
    {u"#,##0 \u20BD", u"#,##0\\ \"\u20BD\""},
    {u"0.0 \u0440\u0443\u0431", u"0.0\\ \"\u0440\u0443\u0431\""},
    {u"0 \U0001F600", u"0\\ \"\U0001F600\""},
    {u"yyyy\u5E74m\u6708d\u65E5", u"yyyy\"\u5E74\"m\"\u6708\"d\"\u65E5\""},
    // A ';' in quotes or after '\\' separates no sections; what follows a fourth section stays.
    {u"0.00\" a;b\" -", u"0.00\" a;b\"\\ \\-"},
    {u"\"x;y\"0 -;(0)", u"\"x;y\"0\\ \\-;\\(0\\)"},
    {u"0\\;0 -", u"0\\;0\\ \\-"},
    {u"0;0;0;@ -;x -", u"0;0;0;@\\ \\-;x -"},
    {u"hh:mm:ss.00,", u"hh:mm:ss.00\\,"},
    // The letters of dates, times and elapsed fields in lower case, General as "General", as Excel
    // writes them: LibreOffice shows "HH\\:MM" as ':' and "H" or "SS" as nothing. Quoted text,
    // escapes, colours, locales and AM/PM keep their case.
    {u"HH:MM", u"hh:mm"},
    {u"HH:MM:SS", u"hh:mm:ss"},
    {u"H", u"h"},
    {u"SS", u"ss"},
    {u"HHMM", u"hhmm"},
    {u"[H]:MM:SS", u"[h]:mm:ss"},
    {u"YYYY-MM-DD", u"yyyy\\-mm\\-dd"},
    {u"[RED][$-409]H:MM AM/PM \"H\"\\M", u"[RED][$-409]h:mm\\ AM/PM\\ \"H\"\\M"},
    {u"GENERAL;[Blue]general", u"General;[Blue]General"},
    // The character after '*' is kept as it is, never read as a letter.
    {u"hh:mm*s", u"hh:mm*s"},
    {u"*D YYYY", u"*D\\ yyyy"},
};

} // namespace

TEST(XMLFormatCode, EscapesLiteralsAsExcelWritesThem)
{
    for (const EscapeCase& c : kEscapeCases) {
        SCOPED_TRACE(UTF8(c.code));
        EXPECT_EQ(UTF8(XMLSSEscapedFormatCode(c.code)), UTF8(c.written));
    }
}

TEST(XMLFormatCode, KeepsWhatIsWrittenSoAlready)
{
    // Codes as Excel writes them, quoted texts, escapes, brackets, skips, fills and the
    // built-in names come back as they are: nothing is escaped twice.
    const char16_t* const kept[] = {
        u"[Red]\\-0.00",
        u"yyyy\\-mm\\-dd",
        u"d\\ mmmm\\ yyyy",
        u"\"$\"#,##0_);[Red]\\(\"$\"#,##0\\)",
        u"_-* #,##0.00\" TL\"_-;\\-* #,##0.00\" TL\"_-;_-* \\-??\" TL\"_-;_-@_-",
        u"m\\/d\\/yyyy",
        u"dd\"-\"mmm\"-\"yyyy",
        u"[$\u20AC-2]\\ #,##0.00",
        u"[$-F800]dddd\\,\\ mmmm\\ dd\\,\\ yyyy",
        u"#,##0_\u0440_.;[Red]\\-#,##0_\u0440_.",
        u"**0",
        u"0;\\-0;;@",
        u"\"unclosed - (",
        u"0\\",
        u"[Red",
        u"Short Date",
        u"Yes/No",
        u"Euro Currency",
        u"General",
        u"",
    };
    for (const char16_t* code : kept) {
        SCOPED_TRACE(UTF8(code));
        EXPECT_EQ(UTF8(XMLSSEscapedFormatCode(code)), UTF8(code));
    }
}

// The escaped code shows every value as the code the host held shows it: Grix reads back what
// it wrote, whatever section a value takes (dates are 1900 serials: 45351.5454 is 29 February
// 2024 at 13:05:23).
TEST(XMLFormatCode, EscapedCodesShowWhatTheCodesShow)
{
    ExFormat::ReadINTLRecords();
    const double values[] = {-1234.5678, -1, -0.25, 0, 0.5, 1.25, 12345, 45351.5454};
    const char16_t* const more[] = {
        u"$#,##0.00_);[Red]($#,##0.00)", // the built-in "Currency"
        u"\u20AC#,##0.00_);[Red](\u20AC#,##0.00)",
        u"[<=-1]\"low\" 0;[>100]0.0 !;0 ~ 0",
        u"d-mmm-yy h:mm:ss.0 AM/PM",
        u"[h]:mm:ss.00 '",
        u"# ??/?? {x}",
        u"0.00E+00 =",
    };
    std::vector<std::u16string> codes;
    for (const EscapeCase& c : kEscapeCases)
        codes.emplace_back(c.code);
    codes.insert(codes.end(), std::begin(more), std::end(more));
    for (const std::u16string& code : codes) {
        const std::u16string escaped = XMLSSEscapedFormatCode(code);
        SCOPED_TRACE(UTF8(code) + " written " + UTF8(escaped));
        for (const double value : values) {
            const formattest::Rendered before = formattest::Render(UTF8(code), value, 1);
            const formattest::Rendered after = formattest::Render(UTF8(escaped), value, 1);
            EXPECT_EQ(after.text, before.text) << value;
            EXPECT_EQ(after.color, before.color) << value;
        }
        EXPECT_EQ(formattest::RenderText(UTF8(escaped)).text, formattest::RenderText(UTF8(code)).text);
    }
}
