#include "toolbox/ui/Theme.h"

#include "toolbox/fonts/ATSUnicode.h"
#include "toolbox/fonts/Fonts.h"
#include "toolbox/fonts/QDText.h"
#include "toolbox/quickdraw/QDPort.h"
#include "toolbox/text/UTF8Text.h"

#include <string>
#include <vector>

namespace grix::ui {

RGBColor Colour(ThemeColour which)
{
    auto grey = [](UInt8 v) { return RGBColor{UInt16(v * 257), UInt16(v * 257), UInt16(v * 257)}; };
    auto rgb = [](UInt8 r, UInt8 g, UInt8 b) { return RGBColor{UInt16(r * 257), UInt16(g * 257), UInt16(b * 257)}; };
    switch (which) {
    case ThemeColour::kDesktop: return rgb(0x5A, 0x6E, 0x8C);
    case ThemeColour::kTitleBarActive: return grey(0xDC);
    case ThemeColour::kTitleBarInactive: return grey(0xF0);
    case ThemeColour::kTitleTextActive: return grey(0x20);
    case ThemeColour::kTitleTextInactive: return grey(0x9A);
    case ThemeColour::kFrame: return grey(0x80);
    case ThemeColour::kFrameInactive: return grey(0xB4);
    case ThemeColour::kWidgetClose: return rgb(0xE0, 0x5A, 0x50);
    case ThemeColour::kWidgetZoom: return rgb(0x5A, 0xB4, 0x50);
    case ThemeColour::kWidgetInactive: return grey(0xD0);
    case ThemeColour::kWidgetFrame: return grey(0x70);
    case ThemeColour::kContent: return grey(0xFF);
    case ThemeColour::kMenuBar: return grey(0xF4);
    case ThemeColour::kMenuText: return grey(0x10);
    case ThemeColour::kMenuTextDisabled: return grey(0xA0);
    case ThemeColour::kHighlight: return rgb(0x38, 0x75, 0xD7);
    case ThemeColour::kHighlightText: return grey(0xFF);
    case ThemeColour::kControlFace: return grey(0xF6);
    case ThemeColour::kControlFrame: return grey(0x8C);
    case ThemeColour::kControlText: return grey(0x10);
    }
    return grey(0);
}

short SystemFontFamily()
{
    return kFontGeneva;
}

namespace {

// A layout over the text in the system font; disposed with the object.
class SystemTextLayout {
public:
    SystemTextLayout(std::string_view utf8, SInt16 size, bool isBold, const RGBColor* colour)
        : mText(text::ToUTF16(utf8))
    {
        if (mText.empty() || ATSUCreateStyle(&mStyle) != noErr)
            return;
        ATSUFontID font = 0;
        Style intrinsic = 0;
        const Style face = isBold ? bold : normal;
        if (ATSUFONDtoFontID(SystemFontFamily(), face, &font, &intrinsic) != noErr)
            font = 0;
        const Fixed points = Fixed(size) << 16;
        const Boolean synthetic = isBold && !(intrinsic & bold);
        RGBColor ink = colour ? *colour : RGBColor{0, 0, 0};
        const ATSUAttributeTag tags[] = {kATSUSizeTag, kATSUQDBoldfaceTag, kATSUColorTag, kATSUFontTag};
        const ByteCount sizes[] = {sizeof points, sizeof synthetic, sizeof ink, sizeof font};
        const ConstATSUAttributeValuePtr values[] = {&points, &synthetic, &ink, &font};
        ATSUSetAttributes(mStyle, font ? 4 : 3, tags, sizes, values);
        const UniCharCount length = UniCharCount(mText.size());
        if (ATSUCreateTextLayoutWithTextPtr(mText.data(), 0, length, length, 1, &length, &mStyle, &mLayout) != noErr)
            mLayout = nullptr;
        else
            ATSUSetTransientFontMatching(mLayout, true);
    }
    ~SystemTextLayout()
    {
        if (mLayout)
            ATSUDisposeTextLayout(mLayout);
        if (mStyle)
            ATSUDisposeStyle(mStyle);
    }
    SystemTextLayout(const SystemTextLayout&) = delete;
    SystemTextLayout& operator=(const SystemTextLayout&) = delete;

    ATSUTextLayout Layout() const { return mLayout; }
    UniCharCount Length() const { return UniCharCount(mText.size()); }

private:
    std::vector<UniChar> mText;
    ATSUStyle mStyle = nullptr;
    ATSUTextLayout mLayout = nullptr;
};

} // namespace

void DrawUTF8(std::string_view utf8, SInt16 h, SInt16 v, SInt16 size, bool isBold, const RGBColor& colour)
{
    SystemTextLayout text(utf8, size, isBold, &colour);
    if (text.Layout())
        ATSUDrawText(text.Layout(), 0, text.Length(), Fixed(h) << 16, Fixed(v) << 16);
}

SInt16 UTF8Width(std::string_view utf8, SInt16 size, bool isBold)
{
    SystemTextLayout text(utf8, size, isBold, nullptr);
    if (!text.Layout())
        return 0;
    ATSTrapezoid box{};
    ItemCount count = 0;
    if (ATSUGetGlyphBounds(text.Layout(), 0, 0, 0, text.Length(), 0, 1, &box, &count) != noErr || count == 0)
        return 0;
    return SInt16((box.upperRight.x - box.upperLeft.x + 0xFFFF) >> 16);
}

void SystemFontMetrics(SInt16 size, bool isBold, SInt16& ascent, SInt16& descent)
{
    GrafPtr saved = nullptr;
    GetPort(&saved);
    const short font = saved ? GetPortTextFont(saved) : 0;
    const short textSize = saved ? GetPortTextSize(saved) : 0;
    const Style face = saved ? GetPortTextFace(saved) : Style(0);
    FontInfo info{};
    if (saved) {
        TextFont(SystemFontFamily());
        TextSize(size);
        TextFace(isBold ? bold : normal);
        GetFontInfo(&info);
        TextFont(font);
        TextSize(textSize);
        TextFace(face);
    }
    ascent = info.ascent ? info.ascent : SInt16(size * 3 / 4 + 1);
    descent = info.descent ? info.descent : SInt16(size / 4 + 1);
}

std::string FitUTF8(std::string_view utf8, SInt16 width, SInt16 size, bool isBold)
{
    if (UTF8Width(utf8, size, isBold) <= width)
        return std::string(utf8);
    const std::string ellipsis = "\xE2\x80\xA6";
    std::string cut(utf8);
    while (!cut.empty()) {
        // Drop one whole UTF-8 character.
        size_t end = cut.size() - 1;
        while (end > 0 && (UInt8(cut[end]) & 0xC0) == 0x80)
            --end;
        cut.resize(end);
        if (UTF8Width(cut + ellipsis, size, isBold) <= width)
            return cut + ellipsis;
    }
    return UTF8Width(ellipsis, size, isBold) <= width ? ellipsis : std::string();
}

std::vector<std::string> WrapUTF8(std::string_view text, SInt16 width, SInt16 size, bool isBold)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos)
            end = text.size();
        std::string paragraph(text.substr(start, end - start));
        while (true) {
            if (UTF8Width(paragraph, size, isBold) <= width || paragraph.find(' ') == std::string::npos) {
                lines.push_back(paragraph);
                break;
            }
            size_t cut = paragraph.size();
            while ((cut = paragraph.rfind(' ', cut - 1)) != std::string::npos && cut > 0) {
                if (UTF8Width(paragraph.substr(0, cut), size, isBold) <= width)
                    break;
            }
            if (cut == std::string::npos || cut == 0)
                cut = paragraph.find(' ');
            lines.push_back(paragraph.substr(0, cut));
            paragraph.erase(0, cut + 1);
        }
        start = end + 1;
        if (end < text.size() && text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n')
            ++start;
    }
    return lines;
}

} // namespace grix::ui
