// What an ATSUI style holds (private to the Unicode layout).
#pragma once

#include "toolbox/fonts/ATSUnicode.h"

struct OpaqueATSUStyle {
    ATSUFontID font = 0; // 0: the application font's plain face
    Fixed size = 12 << 16;
    RGBColor color{0, 0, 0};
    Fixed crossStreamShift = 0;
    Boolean bold = false, italic = false, underline = false, condensed = false, extended = false, strike = false;
    UInt16 underlineCount = 1, strikeCount = 1;
    UInt32 setMask = 0; // attributes set since the last clear, one bit per known tag
};

/// The face a style draws in: its font's, or the application font's plain face for none or an
/// unknown one.
UInt32 ATSUStyleFace(const OpaqueATSUStyle& style);

/// A length in font units at a size (points) in a face of unitsPerEm units.
inline Fixed ATSUScaled(SInt32 units, Fixed size, SInt32 unitsPerEm)
{
    return Fixed(SInt64(units) * size / unitsPerEm);
}
