/*
 * Turns theme roles into colours, and UTF-8 text into drawing, widths and lines in the system
 * font. Drawing and measuring both build a SystemTextLayout for the one call, so a width agrees
 * with what is drawn. The fitting and wrapping functions stand on the width: they cut the text
 * between characters and measure again until a piece fits. No layout is kept between calls, so
 * each try costs a new one. Font metrics come from the current QuickDraw port instead, or from a
 * small offscreen one when there is none.
 */
#include "toolbox/ui/Theme.h"

#include "toolbox/fonts/ATSUnicode.h"
#include "toolbox/fonts/Fonts.h"
#include "toolbox/fonts/QDText.h"
#include "toolbox/quickdraw/QDPort.h"
#include "toolbox/text/UTF8Text.h"

#include <algorithm>
#include <string>
#include <vector>

namespace grix::ui {

RGBColor Colour(ThemeColour which)
{
    // Multiplying by 257 repeats the byte in both halves of a 16-bit component: 0xDC gives 0xDCDC,
    // and 0xFF gives the full 0xFFFF.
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
    // Reached for a value outside the enumeration.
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
    // The layout keeps a pointer to the characters in mText and does not copy them, so mText must
    // not change afterwards. Empty text, or a style or layout that could not be made, leaves
    // mLayout null, which callers test through Layout().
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
        // Bold is synthesized only where the font found is not bold itself; otherwise it would be
        // thickened twice.
        const Boolean synthetic = isBold && !(intrinsic & bold);
        RGBColor ink = colour ? *colour : RGBColor{0, 0, 0};
        const ATSUAttributeTag tags[] = {kATSUSizeTag, kATSUQDBoldfaceTag, kATSUColorTag, kATSUFontTag};
        const ByteCount sizes[] = {sizeof points, sizeof synthetic, sizeof ink, sizeof font};
        const ConstATSUAttributeValuePtr values[] = {&points, &synthetic, &ink, &font};
        // The font stands last in the three arrays, so a count of 3 leaves it out when none was
        // found.
        ATSUSetAttributes(mStyle, font ? 4 : 3, tags, sizes, values);
        const UniCharCount length = UniCharCount(mText.size());
        if (ATSUCreateTextLayoutWithTextPtr(mText.data(), 0, length, length, 1, &length, &mStyle, &mLayout) != noErr)
            mLayout = nullptr;
        else
            ATSUSetTransientFontMatching(mLayout, true);
    }
    ~SystemTextLayout()
    {
        // The layout goes before the style it uses. mText outlives both, since members are
        // destroyed after this body.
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
    // The width is 16.16 fixed point and is rounded up, so a fraction of a pixel still counts:
    // 10.25 gives 11.
    return SInt16((box.upperRight.x - box.upperLeft.x + 0xFFFF) >> 16);
}

namespace {

// A port of its own to ask for metrics when no port is current (an alert is laid out before it
// is shown): the answer does not depend on which port happens to be current.
GrafPtr MeasuringPort()
{
    // Made on the first call and kept. A failure is kept too, as null, and SystemFontMetrics then
    // estimates.
    static GWorldPtr world = [] {
        GWorldPtr made = nullptr;
        const Rect one{0, 0, 1, 1};
        return NewGWorld(&made, 32, &one, nullptr, nullptr, 0) == noErr ? made : nullptr;
    }();
    return world;
}

} // namespace

void SystemFontMetrics(SInt16 size, bool isBold, SInt16& ascent, SInt16& descent)
{
    GrafPtr saved = nullptr;
    GetPort(&saved);
    GrafPtr port = saved ? saved : MeasuringPort();
    FontInfo info{};
    if (port) {
        SetPort(port);
        // The port is in use elsewhere, so its font, size and face are noted here and put back
        // after the question.
        const short font = GetPortTextFont(port);
        const short textSize = GetPortTextSize(port);
        const Style face = GetPortTextFace(port);
        TextFont(SystemFontFamily());
        TextSize(size);
        TextFace(isBold ? bold : normal);
        GetFontInfo(&info);
        TextFont(font);
        TextSize(textSize);
        TextFace(face);
        SetPort(saved);
    }
    // A zero counts as no answer and is replaced by an estimate: size 13 gives an ascent of 39 / 4
    // + 1 = 10 and a descent of 13 / 4 + 1 = 4.
    ascent = info.ascent ? info.ascent : SInt16(size * 3 / 4 + 1);
    descent = info.descent ? info.descent : SInt16(size / 4 + 1);
}

namespace {

// Steps back over continuation bytes (10xxxxxx) to a lead byte: in 61 C3 A9, end 3 passes A9 and
// gives 1. From 0 it gives 0.
size_t PreviousCharacter(std::string_view text, size_t end)
{
    while (end > 0 && (UInt8(text[--end]) & 0xC0) == 0x80) {
    }
    return end;
}

// Steps forward to the next byte that is no continuation byte, or to the end: in 61 C3 A9, 1 gives
// 3.
size_t NextCharacter(std::string_view text, size_t at)
{
    while (++at < text.size() && (UInt8(text[at]) & 0xC0) == 0x80) {
    }
    return std::min(at, text.size());
}

// Whether the character at a byte offset is a combining mark, which stays with the one before it.
bool CombiningAt(std::string_view text, size_t at)
{
    const std::vector<UniChar> unit = text::ToUTF16(text.substr(at, NextCharacter(text, at) - at));
    // The combining diacritics, the zero width joiner and the variation selectors each take one
    // UTF-16 unit, so looking at the first is enough.
    return !unit.empty() && ((unit[0] >= 0x0300 && unit[0] <= 0x036F) || unit[0] == 0x200D
                             || (unit[0] >= 0xFE00 && unit[0] <= 0xFE0F));
}


// The longest start of the text (whole characters, at least one) no wider than width.
size_t FittingPrefix(std::string_view text, SInt16 width, SInt16 size, bool isBold)
{
    // starts[k] is the byte offset after k characters; the last entry is the text's end.
    const std::vector<size_t> starts = CharacterStartsUTF8(text);
    size_t low = 1, high = starts.size() - 1; // counts of characters; one always goes
    while (low < high) {
        // Rounded up, so that low moves when the two are neighbours; rounded down, low 1 and high
        // 2 could repeat forever.
        const size_t middle = (low + high + 1) / 2;
        if (UTF8Width(text.substr(0, starts[middle]), size, isBold) <= width)
            low = middle;
        else
            high = middle - 1;
    }
    return starts[std::min(low, starts.size() - 1)];
}

} // namespace

std::vector<size_t> CharacterStartsUTF8(std::string_view text)
{
    std::vector<size_t> starts;
    for (size_t at = 0; at < text.size(); at = NextCharacter(text, at)) {
        // A mark at the very start has no letter to join and counts as a character. For the bytes
        // 65 CC 81 61 (e, an acute accent, a) the result is 0, 3, 4.
        if (at == 0 || !CombiningAt(text, at))
            starts.push_back(at);
    }
    starts.push_back(text.size());
    return starts;
}

std::string FitUTF8(std::string_view utf8, SInt16 width, SInt16 size, bool isBold)
{
    if (UTF8Width(utf8, size, isBold) <= width)
        return std::string(utf8);
    const std::string ellipsis = "\xE2\x80\xA6";
    std::string cut(utf8);
    while (!cut.empty()) {
        // The last round tries the ellipsis alone; if even that is too wide, the result is empty.
        cut.resize(PreviousCharacter(cut, cut.size()));
        if (UTF8Width(cut + ellipsis, size, isBold) <= width)
            return cut + ellipsis;
    }
    return UTF8Width(ellipsis, size, isBold) <= width ? ellipsis : std::string();
}

std::string ShortenMiddleUTF8(std::string_view utf8, SInt16 width, SInt16 size, bool isBold)
{
    if (UTF8Width(utf8, size, isBold) <= width)
        return std::string(utf8);
    const std::string ellipsis = "\xE2\x80\xA6";
    const std::vector<size_t> starts = CharacterStartsUTF8(utf8);
    const size_t characters = starts.size() - 1;
    // Keeps characters - 1 below from wrapping around.
    if (characters == 0)
        return std::string();
    // Keeping k characters: the first half of them and the rest from the end.
    const auto kept = [&](size_t k) {
        // An odd count gives the extra character to the start: k = 5 keeps 3 there and 2 at the
        // end.
        const size_t head = (k + 1) / 2, tail = k - head;
        return std::string(utf8.substr(0, starts[head])) + ellipsis
               + std::string(utf8.substr(starts[characters - tail]));
    };
    // The whole text was too wide, so at least one character has to go.
    size_t low = 0, high = characters - 1;
    while (low < high) {
        const size_t middle = (low + high + 1) / 2;
        if (UTF8Width(kept(middle), size, isBold) <= width)
            low = middle;
        else
            high = middle - 1;
    }
    return kept(low);
}

std::vector<std::string> WrapUTF8(std::string_view text, SInt16 width, SInt16 size, bool isBold)
{
    std::vector<std::string> lines;
    size_t start = 0;
    // With <= an empty text still gives one empty line, and a text that ends in a line end gives
    // an empty last line.
    while (start <= text.size()) {
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos)
            end = text.size();
        std::string paragraph(text.substr(start, end - start));
        while (true) {
            if (paragraph.empty() || UTF8Width(paragraph, size, isBold) <= width) {
                lines.push_back(paragraph);
                break;
            }
            // The longest start that ends before a space and fits.
            size_t cut = std::string::npos;
            // Searched from the right, so the first fit is the longest. A space at 0 is no break:
            // the line would be empty, and space - 1 would wrap around.
            for (size_t space = paragraph.rfind(' '); space != std::string::npos && space > 0;
                 space = paragraph.rfind(' ', space - 1)) {
                if (UTF8Width(std::string_view(paragraph).substr(0, space), size, isBold) <= width) {
                    cut = space;
                    break;
                }
            }
            if (cut != std::string::npos) {
                lines.push_back(paragraph.substr(0, cut));
                paragraph.erase(0, cut + 1);
                continue;
            }
            // A word wider than the line is broken between its characters rather than run off.
            const size_t fits = FittingPrefix(paragraph, width, size, isBold);
            // At least one character is taken, however narrow the width, so the paragraph shrinks
            // and the loop ends.
            lines.push_back(paragraph.substr(0, fits));
            paragraph.erase(0, fits);
            // Going round again with nothing left would add an empty line.
            if (paragraph.empty())
                break;
        }
        start = end + 1;
        // A carriage return and the line feed after it are one line end, not two.
        if (end < text.size() && text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n')
            ++start;
    }
    return lines;
}

} // namespace grix::ui
