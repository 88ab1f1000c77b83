// Helpers for the number-format tests: codes and texts as UTF-8 strings.
#pragma once

#include "plugins/common/ExFormat.h"
#include "toolbox/memory/MacMemory.h"

#include <cstring>
#include <memory>
#include <string>

namespace formattest {

inline std::u16string FromUTF8(const std::string& text)
{
    std::u16string out;
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = text[i];
        char32_t cp = c;
        size_t n = 1;
        if (c >= 0xF0) {
            cp = (c & 0x07) << 18 | (text[i + 1] & 0x3F) << 12 | (text[i + 2] & 0x3F) << 6 | (text[i + 3] & 0x3F);
            n = 4;
        } else if (c >= 0xE0) {
            cp = (c & 0x0F) << 12 | (text[i + 1] & 0x3F) << 6 | (text[i + 2] & 0x3F);
            n = 3;
        } else if (c >= 0xC0) {
            cp = (c & 0x1F) << 6 | (text[i + 1] & 0x3F);
            n = 2;
        }
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out += char16_t(0xD800 + (cp >> 10));
            out += char16_t(0xDC00 + (cp & 0x3FF));
        } else {
            out += char16_t(cp);
        }
        i += n;
    }
    return out;
}

inline std::string ToUTF8(const UniChar* chars, size_t count)
{
    std::string out;
    for (size_t i = 0; i < count; ++i) {
        char32_t cp = chars[i];
        if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < count) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (chars[i + 1] - 0xDC00);
            ++i;
        }
        if (cp < 0x80) {
            out += char(cp);
        } else if (cp < 0x800) {
            out += char(0xC0 | cp >> 6);
            out += char(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += char(0xE0 | cp >> 12);
            out += char(0x80 | (cp >> 6 & 0x3F));
            out += char(0x80 | (cp & 0x3F));
        } else {
            out += char(0xF0 | cp >> 18);
            out += char(0x80 | (cp >> 12 & 0x3F));
            out += char(0x80 | (cp >> 6 & 0x3F));
            out += char(0x80 | (cp & 0x3F));
        }
    }
    return out;
}

inline std::string HandleText(Handle h)
{
    if (!h)
        return "<null>";
    return ToUTF8(reinterpret_cast<const UniChar*>(*h), size_t(GetHandleSize(h)) / 2);
}

// A format object of ID 164 holding the code (UTF-8 here, UTF-16 inside).
inline std::unique_ptr<ExFormat> MakeFormat(const std::string& code, UInt16 formatID = 164)
{
    const std::u16string wide = FromUTF8(code);
    Handle h = NewHandle(Size(wide.size() * 2));
    if (!wide.empty())
        std::memcpy(*h, wide.data(), wide.size() * 2);
    ExFormatPrefix prefix = {formatID, UInt16(wide.size())};
    return std::make_unique<ExFormat>(&prefix, h, 0x0100, 0);
}

struct Rendered {
    std::string text;
    SVFormatInfo info;
    UInt8 color;
    double value;
    UInt8 shift;
};

// value under code; "<null>" when the format gives no text.
inline Rendered Render(ExFormat& format, double value, UInt8 shift = 0, UInt16 width = 0)
{
    Rendered r = {};
    r.value = value;
    r.shift = shift;
    Handle h = format.FormatNumber(r.value, r.color, width, r.info, r.shift);
    r.text = HandleText(h);
    if (h)
        DisposeHandle(h);
    return r;
}

inline Rendered Render(const std::string& code, double value, UInt8 shift = 0, UInt16 width = 0)
{
    auto format = MakeFormat(code);
    return Render(*format, value, shift, width);
}

} // namespace formattest
