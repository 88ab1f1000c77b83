// Palette indexes of cell formats, fonts and drawing shapes to colours: the
// workbook's own PALETTE record, or the default palette of 56 colours.
#pragma once

#include "toolbox/MacTypes.h"

#include <array>
#include <vector>

// A drawing colour: flag byte, blue, green, red from the most significant
// byte. Flag 0: an RGB colour; 8: a palette index in the red byte; 0xFF: none.
typedef UInt32 WinRGB;

class EsPalette {
public:
    EsPalette() = default;
    virtual ~EsPalette() = default;

    // False, leaving the colour as it was, for indexes with no colour: 0 and
    // 0x7FFF, indexes 1 to 7, and those past the palette.
    virtual bool GetColorByIndex(RGBColor& color, UInt16 index) const;
    virtual bool GetWinRGBByIndex(WinRGB& color, UInt16 index) const;

    // The workbook's colours for indexes 8, 9, ...; they replace the defaults.
    void SetCustomColors(std::vector<std::array<UInt8, 3>> colors);
    bool HasCustomColors() const { return mHasCustomColors; }

private:
    bool Lookup(UInt16 index, std::array<UInt8, 3>& rgb) const;

    std::vector<std::array<UInt8, 3>> mCustomColors;
    bool mHasCustomColors = false;
};
