// Fuzz target for the number formats: a workbook's own format code applied to
// a value and to a text. Input: one option byte (bit 0: the code is UTF-16LE,
// else 8-bit; bit 1: move 1900-system dates; bit 2: the 1904 date system;
// bit 3: the built-in code of the ID in the next byte instead of a code of
// its own), a 16-bit count of characters (to which the cell pane shortens
// General), the value's 8 bytes (little-endian IEEE double), then the code.
// Codes may be far longer than the 1024-character output (past it the cell is
// filled with '#'), so run libFuzzer with -max_len=4096 or more.
#include "foundation/SVDecimalText.h"
#include "plugins/common/ExFormat.h"
#include "plugins/common/ExFormatTokens.h"
#include "testing/FuzzChecks.h"
#include "toolbox/memory/MacMemory.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <vector>

using grixtest::FuzzCheck;

namespace {

constexpr size_t kHeaderSize = 11;

UInt64 LittleEndian(const UInt8* bytes, size_t count)
{
    UInt64 value = 0;
    for (size_t i = count; i-- > 0;)
        value = value << 8 | bytes[i];
    return value;
}

// The sections cover the code in order, each after the ';' that ends the one before; a section
// read alone is one section; the sections a number and a text take are among them.
void CheckSections(const UniChar* code, SInt16 length, double value)
{
    ExFormatSections sections;
    sections.Read(code, length);
    FuzzCheck(sections.Count() >= 1 && sections.Count() <= ExFormatSections::kMaxSections);
    SInt16 next = 0;
    for (size_t i = 0; i < sections.Count(); ++i) {
        const ExFormatSections::Section& section = sections[i];
        FuzzCheck(section.start == next && section.length >= 0 && section.start + section.length <= length);
        FuzzCheck(i == 0 || code[section.start - 1] == ';');
        ExFormatSections alone;
        alone.Read(code + section.start, section.length);
        FuzzCheck(alone.Count() == 1 && alone[0].length == section.length);
        next = SInt16(section.start + section.length + 1);
    }
    const int number = sections.ForNumber(value);
    const int text = sections.ForText();
    FuzzCheck(number >= -1 && number < int(sections.Count()) && text >= -1 && text < int(sections.Count()));
}

// Each escaped character quoted instead ("\\x" as "\"x\""): the same literal, so the same text.
void CheckQuotedFormShowsTheSame(const UniChar* code, SInt16 length, double value, UInt8 shift, bool hasText,
    const ExFormatText& shown)
{
    std::vector<UniChar> quoted;
    ExFormatTokens tokens(code, length);
    for (ExFormatToken t; tokens.Next(t);) {
        if (t.Is(ExFormatTokenKind::escaped) && t.end - t.start == 2 && t.c != '"') {
            quoted.insert(quoted.end(), {'"', t.c, '"'});
        } else {
            quoted.insert(quoted.end(), code + t.start, code + t.end);
        }
    }
    if (quoted.size() > size_t(kExMaxCodeLength))
        return;
    Handle handle = NewHandle(Size(quoted.size() * 2));
    if (!handle)
        return;
    if (!quoted.empty())
        std::memcpy(*handle, quoted.data(), quoted.size() * 2);
    ExFormatPrefix prefix = {164, UInt16(quoted.size())};
    ExFormat format;
    format.SetFormat(&prefix, handle, 0x0100, 0);
    UInt8 color = 0;
    SVFormatInfo info;
    ExFormatText again;
    FuzzCheck(format.FormatNumber(value, color, info, shift, again) == hasText);
    FuzzCheck(again.Length() == shown.Length()
        && std::equal(again.Chars(), again.Chars() + again.Length(), shown.Chars()));
}

bool IsFilledOrError(const ExFormatText& shown)
{
    const UniChar* chars = shown.Chars();
    static const UniChar kNumError[] = {'#', 'N', 'U', 'M', '!'};
    if (shown.Length() == std::size(kNumError) && std::equal(chars, chars + shown.Length(), kNumError))
        return true;
    return shown.Length() == kExFilledCellLength
        && std::all_of(chars, chars + shown.Length(), [](UniChar c) { return c == '#'; });
}

// A number is never shown cut, as a number of another magnitude: General's text of the value (as
// the section scaled it) stands whole in what a General or '@' section shows, and a fixed, whole or
// fraction section shows at least as many digits as the value has before its point; else the cell
// is filled with '#' (or the value is no number a section shows: "#NUM!"). Only the magnitude is
// checked: a section may take a negative number without its sign.
void CheckNumberShownWhole(double original, const SVFormatInfo& info, const ExFormatText& shown)
{
    const UInt32 flags = info.flags;
    double working = std::fabs(original);
    if (!(flags & (kSVFormatTextPlaceholder | kSVFormatFraction))) {
        for (UInt8 i = 0; i < info.scalingCount; ++i)
            working /= 1000;
    }
    if (!(flags & kSVFormatTextPlaceholder) && (flags & kSVFormatPercent))
        working *= 100;
    if (!std::isfinite(working) || IsFilledOrError(shown))
        return;
    const UniChar* chars = shown.Chars();
    if (flags & (kSVFormatTextPlaceholder | kSVFormatGeneral)) {
        SVDecimalText::Buffer general;
        const size_t length = SVDecimalText::General(working, general);
        const std::vector<UniChar> text(general, general + length);
        FuzzCheck(std::search(chars, chars + shown.Length(), text.begin(), text.end()) != chars + shown.Length());
        return;
    }
    if (SVFormatIsDate(flags) || (flags & kSVFormatScientific)
        || !(flags & (kSVFormatFixed | kSVFormatFraction | kSVFormatInteger)))
        return;
    // A fraction without a place for its whole number or numerator ('/?') shows neither.
    if ((flags & kSVFormatFraction) && info.integerDigits + info.numeratorDigits == 0)
        return;
    SVDecimalText::Buffer whole;
    const size_t wholeDigits = working < 1 ? 0 : SVDecimalText::Convert(std::floor(working), SVDecimalText::Notation::fixed, 0, whole);
    const size_t digits = size_t(std::count_if(chars, chars + shown.Length(), [](UniChar c) { return c >= '0' && c <= '9'; }));
    FuzzCheck(digits >= wholeDigits);
}

bool IsColor(UInt8 color)
{
    return color == kSVFormatNoColor || color < kSVFormatFirstPaletteColor + kSVFormatPaletteColors;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const UInt8* data, size_t size)
{
    if (size < kHeaderSize)
        return 0;
    const UInt8 options = data[0];
    const UInt16 characters = UInt16(LittleEndian(data + 1, 2));
    const UInt64 bits = LittleEndian(data + 3, 8);
    double value;
    std::memcpy(&value, &bits, sizeof(value));
    const UInt8* code = data + kHeaderSize;
    const size_t codeBytes = size - kHeaderSize;

    ExFormat::ResetLocalSettings();
    ExFormat::s1904DateSystem = (options & 4) ? 1 : 0;
    ExFormat format;
    if (options & 8) {
        format.SetIndex(codeBytes ? code[0] : 0);
    } else {
        const bool wide = options & 1;
        const size_t codeLength = wide ? codeBytes / 2 : codeBytes;
        if (codeLength > 0xFFFF)
            return 0;
        Handle handle = NewHandle(Size(wide ? codeLength * 2 : codeLength));
        if (!handle)
            return 0;
        if (codeLength)
            std::memcpy(*handle, code, size_t(GetHandleSize(handle)));
        ExFormatPrefix prefix = {164, UInt16(codeLength)};
        // UTF-16 codes arrive little-endian, as workbooks store them (the machine's order here).
        format.SetFormat(&prefix, handle, wide ? 0x0100 : 0, 0);
    }

    UInt8 color = 0;
    UInt8 shift = (options & 2) ? 1 : 0;
    SVFormatInfo info;
    const double original = value;
    const UInt8 shiftIn = shift;
    ExFormatText shown;
    const bool hasText = format.FormatNumber(value, color, info, shift, shown);
    FuzzCheck(IsColor(color));
    FuzzCheck(!shown.Overflowed() && shown.Length() <= ExFormatText::kCapacity);
    if (hasText)
        CheckNumberShownWhole(original, info, shown);
    UInt32 codeBytes16 = 0;
    const UniChar* own = format.GetFormatStringPtr(codeBytes16);
    if (own) {
        const SInt16 ownLength = SInt16(std::min<UInt32>(codeBytes16 / 2, kExMaxCodeLength));
        CheckSections(own, ownLength, original);
        CheckQuotedFormShowsTheSame(own, ownLength, original, shiftIn, hasText, shown);
    }
    // General in any number of characters is one of its short texts.
    SVDecimalText::Buffer general;
    if (SVDecimalText::General(value, characters, general) > 24)
        __builtin_trap();

    static const UniChar kText[] = {'a', 'b', 'c'};
    Handle text = NewHandle(sizeof(kText));
    if (!text)
        return 0;
    std::memcpy(*text, kText, sizeof(kText));
    UInt8 changed = 0;
    const bool asItIs = format.ShowsTextsAsTheyAre();
    format.FormatText(reinterpret_cast<UniChar**>(text), color, changed, info);
    FuzzCheck(IsColor(color));
    // Readers ask ShowsTextsAsTheyAre to pass formatting by; a text said changed differs.
    const bool same = GetHandleSize(text) == Size(sizeof(kText)) && std::memcmp(*text, kText, sizeof(kText)) == 0;
    FuzzCheck(!asItIs || (same && !changed && color == kSVFormatNoColor));
    FuzzCheck(!own || !changed == same); // without a code the text is emptied
    DisposeHandle(text);
    return 0;
}
