#include "plugins/appleworks/AWShownText.h"

#include "framework/core/StHandleBlock.h"
#include "protocol/XPluginProtocol.h"
#include "toolbox/memory/MacMemory.h"

#include <cstring>

namespace {

constexpr UInt8 kGeneral = 0;
constexpr UInt8 kCurrency = 1;
constexpr UInt8 kFixed = 4;
constexpr UInt8 kLastOfNumbers = 4; // General, currency, percent, scientific and fixed: the ones with flags

// Spaces of every width: padding ('_)'), fills and the separators some languages group digits by.
bool IsSpace(char16_t c)
{
    return c == u' ' || c == 0x00A0 || (c >= 0x2000 && c <= 0x200A) || c == 0x202F || c == 0x205F || c == 0x3000;
}

} // namespace

AWShownText::AWShownText() = default;
AWShownText::~AWShownText() = default;

std::u16string_view AWShownText::Render(const AWNumber& number)
{
    const UInt32 key = UInt32(number.format) << 16 | UInt32(number.decimals) << 8 | (number.thousands ? 2 : 0)
        | (number.parentheses ? 1 : 0);
    std::unique_ptr<AWNumberFormat>& format = mFormats[key];
    if (!format)
        format = std::make_unique<AWNumberFormat>(number.format, number.decimals, number.thousands, number.parentheses);
    UInt8 color = kSVFormatNoColor;
    SVFormatInfo info;
    if (!format->FormatNumber(number.value, color, info, mText))
        mText.Clear();
    return {reinterpret_cast<const char16_t*>(mText.Chars()), mText.Length()};
}

bool AWShownText::Shows(AWNumber& number, std::u16string_view workbook)
{
    if (SameButSpaces(Render(number), workbook))
        return true;
    if (number.format > kLastOfNumbers)
        return false;
    // The same format with the dollar sign or the parentheses of negatives the flags did not tell
    // ("[$$-409]0.00", "\(0\)"), where one of them shows the cell's text.
    const bool canTakeDollars = number.format == kGeneral || number.format == kFixed;
    for (const bool dollars : {false, true}) {
        for (const bool parentheses : {number.parentheses, !number.parentheses}) {
            if ((dollars && !canTakeDollars) || (!dollars && parentheses == number.parentheses))
                continue;
            AWNumber other = number;
            other.format = dollars ? kCurrency : number.format;
            other.parentheses = parentheses;
            if (SameButSpaces(Render(other), workbook)) {
                number = other;
                return true;
            }
        }
    }
    return false;
}

bool AWShownText::ShowsTextAsItIs(std::u16string_view own, std::u16string_view workbook, std::u16string_view code)
{
    if (own == workbook)
        return true;
    if (code.empty() || !SameButSpaces(own, workbook))
        return false;
    // Only spaces differ: the text under the code tells whose they are. Its skips and fills show
    // nothing there, so a space it writes is a literal the format adds.
    ExFormat format(code);
    StHandleBlock text(Size(own.size() * sizeof(char16_t)));
    std::memcpy(*text.Get(), own.data(), own.size() * sizeof(char16_t));
    UInt8 color = kSVFormatNoColor;
    UInt8 changed = 0;
    SVFormatInfo info {};
    format.FormatText(reinterpret_cast<UniChar**>(text.Get()), color, changed, info);
    const Size size = GetHandleSize(text.Get());
    return std::u16string_view(reinterpret_cast<const char16_t*>(*text.Get()), size_t(size) / sizeof(char16_t)) == own;
}

bool AWShownText::SameButSpaces(std::u16string_view a, std::u16string_view b)
{
    if (a == b)
        return true; // most cells: at once, without looking for spaces
    size_t i = 0, j = 0;
    for (;;) {
        while (i < a.size() && IsSpace(a[i]))
            ++i;
        while (j < b.size() && IsSpace(b[j]))
            ++j;
        if (i == a.size() || j == b.size())
            return i == a.size() && j == b.size();
        if (a[i++] != b[j++])
            return false;
    }
}
