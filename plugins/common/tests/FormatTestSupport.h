// Helpers for the number-format tests: codes and texts as UTF-8 strings.
#pragma once

#include "plugins/common/ExFormat.h"
#include "toolbox/memory/MacMemory.h"
#include "toolbox/text/UTF8Text.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace formattest {

inline std::u16string FromUTF8(const std::string& text)
{
    const std::vector<UniChar> units = grix::text::ToUTF16(text);
    return std::u16string(units.begin(), units.end());
}

using grix::text::ToUTF8;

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
inline Rendered Render(ExFormat& format, double value, UInt8 shift = 0)
{
    Rendered r = {};
    r.value = value;
    r.shift = shift;
    Handle h = format.FormatNumber(r.value, r.color, r.info, r.shift);
    r.text = HandleText(h);
    if (h)
        DisposeHandle(h);
    return r;
}

inline Rendered Render(const std::string& code, double value, UInt8 shift = 0)
{
    auto format = MakeFormat(code);
    return Render(*format, value, shift);
}

struct RenderedText {
    std::string text;
    UInt8 color;
    UInt8 changed;
};

// The text (by default "abc") under code's text section.
inline RenderedText RenderText(const std::string& code, const std::string& text = "abc")
{
    auto format = MakeFormat(code);
    const std::u16string own = FromUTF8(text);
    Handle h = NewHandle(Size(own.size() * 2));
    if (!own.empty())
        std::memcpy(*h, own.data(), own.size() * 2);
    RenderedText r = {};
    SVFormatInfo info;
    format->FormatText(reinterpret_cast<UniChar**>(h), r.color, r.changed, info);
    r.text = HandleText(h);
    DisposeHandle(h);
    return r;
}

} // namespace formattest
