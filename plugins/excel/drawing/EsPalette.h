// Palette indexes of cell formats, fonts and drawing shapes to colours: the
// workbook's own PALETTE record, or the default palette of 56 colours.
#pragma once

#include "toolbox/MacTypes.h"

#include <array>
#include <vector>

// A drawing colour: flag byte, blue, green, red from the most significant
// byte. Flag 0: an RGB colour; 8: a palette index in the red byte; 0x10: a
// system colour index in the red and green bytes; 0xFF: none.
typedef UInt32 WinRGB;

inline UInt8 WinRGBRed(WinRGB color) { return UInt8(color); }
inline UInt8 WinRGBGreen(WinRGB color) { return UInt8(color >> 8); }
inline UInt8 WinRGBBlue(WinRGB color) { return UInt8(color >> 16); }
inline UInt8 WinRGBFlags(WinRGB color) { return UInt8(color >> 24); }
inline WinRGB MakeWinRGB(UInt8 flags, UInt8 red, UInt8 green, UInt8 blue)
{
    return WinRGB(flags) << 24 | WinRGB(blue) << 16 | WinRGB(green) << 8 | red;
}
// The colour as a QuickDraw colour (8-bit channels times 257).
inline RGBColor WinRGBToRGBColor(WinRGB color)
{
    return {UInt16(WinRGBRed(color) * 257), UInt16(WinRGBGreen(color) * 257), UInt16(WinRGBBlue(color) * 257)};
}

class EsPalette {
public:
    EsPalette() = default;
    virtual ~EsPalette() = default;

    // False, leaving the colour as it was, for indexes with no colour: 0 and
    // 0x7FFF, indexes 1 to 7, and those past the palette.
    virtual bool GetColorByIndex(RGBColor& color, UInt16 index) const;
    virtual bool GetWinRGBByIndex(WinRGB& color, UInt16 index) const;

    // The system's colour under one of the drawing layer's system colour
    // indexes (window background, window text, ...); false for an index that
    // names none (modified colours, the shape's own colours).
    static bool GetSystemWinRGB(WinRGB& color, UInt16 index);

    // The workbook's colours for indexes 8, 9, ...; they replace the defaults.
    void SetCustomColors(std::vector<std::array<UInt8, 3>> colors);
    bool HasCustomColors() const { return mHasCustomColors; }

    // The palette of the workbook being read, which drawing colours index;
    // null while no workbook is open.
    static const EsPalette* sPalette;

private:
    bool Lookup(UInt16 index, std::array<UInt8, 3>& rgb) const;

    std::vector<std::array<UInt8, 3>> mCustomColors;
    bool mHasCustomColors = false;
};
