// The colours a number format's sections name, as the readers draw them: [Black]
// to [Cyan] (colour indexes 0 to 7) are fixed; [Color 1] to [Color 56] (8 to 63)
// are entries of the workbook's palette, Excel's default one unless the
// workbook brings its own.
#pragma once

#include "protocol/SVFormatInfo.h"

#include <array>

// Excel's default palette, entries 8 to 63 in order.
extern const std::array<UInt8, 3> kExDefaultPalette[kSVFormatPaletteColors];

/// The colour of a named colour (index 0 to 7); false, colour unchanged, for any other index.
bool ExNamedFormatColor(UInt8 index, RGBColor& color);

/// The colour of a section's colour index: a named colour, or for 8 to 63 what
/// palette(index, color) answers (true when it set the colour). False, colour unchanged, for
/// kSVFormatNoColor and for an entry the palette lacks.
template <class Palette>
bool ExFormatColor(UInt8 index, RGBColor& color, Palette&& palette)
{
    if (ExNamedFormatColor(index, color))
        return true;
    if (index < kSVFormatFirstPaletteColor || index >= kSVFormatFirstPaletteColor + kSVFormatPaletteColors)
        return false;
    return palette(UInt16(index), color);
}

/// The same with Excel's default palette, for workbooks that cannot bring their own.
bool ExFormatColor(UInt8 index, RGBColor& color);
