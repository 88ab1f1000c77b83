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
