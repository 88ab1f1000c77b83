/*
 * Appends fields as text to one string, mFields, which Text wraps in braces. Adders call Key for
 * the separator and quoted name, then append the value; a repeated key is written twice. Names and
 * text values go through Quote, which checks them with UTF8SequenceLength.
 */
#include "bench/convert/JsonLine.h"

#include <cmath>
#include <cstdio>

namespace {

// The length of the valid UTF-8 sequence at the start of the text, 0 when it is none.
size_t UTF8SequenceLength(std::string_view inText)
{
    // Needs a non-empty text, which Quote's loop ensures.
    const auto lead = static_cast<unsigned char>(inText[0]);
    size_t length = 0;
    unsigned min = 0;
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2, min = 0x80;
    else if (lead >= 0xE0 && lead <= 0xEF)
        length = 3, min = 0x800;
    else if (lead >= 0xF0 && lead <= 0xF4)
        length = 4, min = 0x10000;
    else
        return 0;
    if (inText.size() < length)
        return 0;
    // Keeps the lead byte's payload bits: for E2 82 AC the mask is 0x0F, and 2, 02, 2C join to
    // 0x20AC.
    unsigned codePoint = lead & (0x7F >> length);
    for (size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(inText[i]);
        if ((next & 0xC0) != 0x80)
            return 0;
        codePoint = codePoint << 6 | (next & 0x3F);
    }
    const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    // The minimum refuses overlong forms: E0 80 80 decodes to 0, below 0x800.
    return codePoint >= min && codePoint <= 0x10FFFF && !surrogate ? length : 0;
}

} // namespace

std::string JsonLine::Quote(std::string_view inText)
{
    std::string out = "\"";
    while (!inText.empty()) {
        const char c = inText[0];
        const size_t length = UTF8SequenceLength(inText);
        // Skips one byte only, so a valid character right after a broken sequence survives; a
        // cut-off E2 82 gives two replacements.
        if (length == 0) {
            out += "\\ufffd";
            inText.remove_prefix(1);
            continue;
        }
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", unsigned(c));
            out += escaped;
        } else {
            out.append(inText.data(), length);
        }
        inText.remove_prefix(length);
    }
    return out + "\"";
}

void JsonLine::Key(std::string_view inKey)
{
    if (!mFields.empty())
        mFields += ", ";
    mFields += Quote(inKey);
    mFields += ": ";
}

JsonLine& JsonLine::Add(std::string_view inKey, std::string_view inText)
{
    Key(inKey);
    mFields += Quote(inText);
    return *this;
}

JsonLine& JsonLine::Add(std::string_view inKey, int64_t inNumber)
{
    Key(inKey);
    mFields += std::to_string(inNumber);
    return *this;
}

JsonLine& JsonLine::Add(std::string_view inKey, double inNumber, int inDecimals)
{
    // JSON has no NaN or infinity. Tested before Key, since AddNull writes the key itself.
    if (!std::isfinite(inNumber))
        return AddNull(inKey);
    Key(inKey);
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", inDecimals, inNumber);
    mFields += text;
    return *this;
}

JsonLine& JsonLine::AddNull(std::string_view inKey)
{
    Key(inKey);
    mFields += "null";
    return *this;
}

JsonLine& JsonLine::AddRaw(std::string_view inKey, std::string_view inJson)
{
    // The value goes in unchecked, so it must be valid JSON without line breaks.
    Key(inKey);
    mFields += inJson;
    return *this;
}
