#include "plugins/excel/drawing/EsPalette.h"

#include "plugins/common/ExFormatColor.h"

namespace {

// The system's colours in the order of the drawing layer's system colour indexes: button face,
// window text, menu, highlight, highlighted text, caption text, active caption, button highlight,
// button shadow, button text, grey text, inactive caption, its text, tooltip background, tooltip
// text, menu text, scroll bar, window background, window frame, 3D light. Windows' standard scheme.
constexpr std::array<UInt8, 3> kSystemColors[] = {
    {192, 192, 192}, {0, 0, 0}, {192, 192, 192}, {0, 0, 128}, {255, 255, 255}, {255, 255, 255}, {0, 0, 128},
    {255, 255, 255}, {128, 128, 128}, {0, 0, 0}, {128, 128, 128}, {128, 128, 128}, {192, 192, 192},
    {255, 255, 225}, {0, 0, 0}, {0, 0, 0}, {192, 192, 192}, {255, 255, 255}, {0, 0, 0}, {223, 223, 223},
};

WinRGB ToWinRGB(const std::array<UInt8, 3>& rgb)
{
    return MakeWinRGB(0, rgb[0], rgb[1], rgb[2]);
}

constexpr UInt16 kFirstPaletteIndex = 8;
constexpr UInt16 kSystemBlack = 64;
constexpr UInt16 kSystemWhite = 65;

} // namespace

const EsPalette* EsPalette::sPalette = nullptr;

void EsPalette::SetCustomColors(std::vector<std::array<UInt8, 3>> colors)
{
    mCustomColors = std::move(colors);
    mHasCustomColors = true;
}

bool EsPalette::Lookup(UInt16 index, std::array<UInt8, 3>& rgb) const
{
    if (index == 0 || index == 0x7FFF)
        return false;
    if (index == kSystemBlack || index == kSystemWhite) {
        const UInt8 level = index == kSystemWhite ? 255 : 0;
        rgb = {level, level, level};
        return true;
    }
    if (index < kFirstPaletteIndex)
        return false;
    const size_t entry = index - kFirstPaletteIndex;
    if (mHasCustomColors) {
        if (entry >= mCustomColors.size())
            return false;
        rgb = mCustomColors[entry];
        return true;
    }
    if (entry >= std::size(kExDefaultPalette))
        return false;
    rgb = kExDefaultPalette[entry];
    return true;
}

bool EsPalette::GetColorByIndex(RGBColor& color, UInt16 index) const
{
    std::array<UInt8, 3> rgb;
    if (!Lookup(index, rgb))
        return false;
    color = {UInt16(rgb[0] * 257), UInt16(rgb[1] * 257), UInt16(rgb[2] * 257)};
    return true;
}

bool EsPalette::GetWinRGBByIndex(WinRGB& color, UInt16 index) const
{
    std::array<UInt8, 3> rgb;
    if (!Lookup(index, rgb))
        return false;
    color = ToWinRGB(rgb);
    return true;
}

bool EsPalette::GetSystemWinRGB(WinRGB& color, UInt16 index)
{
    if (index >= std::size(kSystemColors))
        return false;
    color = ToWinRGB(kSystemColors[index]);
    return true;
}
