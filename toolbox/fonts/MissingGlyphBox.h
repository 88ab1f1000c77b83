// The box drawn for a character that no installed face has, as other programs
// draw a font's missing-glyph box: a frame inside the character's advance, from
// the baseline to about the height of capitals, so that the text's place and
// extent show where its characters cannot.
#pragma once

#include "toolbox/MacTypes.h"

#include <algorithm>

namespace grix::fonts {

/// A character drawn as nothing, whatever the face: controls and the invisible formatting
/// characters (joiners, marks of direction, variation selectors, the byte-order mark).
inline bool IsInvisibleCharacter(UInt32 c)
{
    return c < 0x20 || (c >= 0x7F && c < 0xA0) || c == 0xAD || c == 0x34F || c == 0x61C || (c >= 0x180B && c <= 0x180F)
        || (c >= 0x200B && c <= 0x200F) || (c >= 0x2028 && c <= 0x202E) || (c >= 0x2060 && c <= 0x206F)
        || (c >= 0xFE00 && c <= 0xFE0F) || c == 0xFEFF || (c >= 0xFFF0 && c <= 0xFFF8) || (c >= 0xE0000 && c <= 0xE0FFF);
}

/// The room of a character that no installed face has: an em for the characters of the East
/// Asian scripts, which are that wide, else the face's missing glyph's advance, but at least
/// half an em so that the box can be seen.
inline Fixed MissingGlyphAdvance(UInt32 c, Fixed notdefAdvance, Fixed size)
{
    const bool wide = (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0x303E) || (c >= 0x3041 && c <= 0x33FF)
        || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3)
        || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60)
        || (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x1F300 && c <= 0x1F64F) || (c >= 0x1F900 && c <= 0x1F9FF)
        || (c >= 0x20000 && c <= 0x3FFFD);
    return wide ? size : std::max(notdefAdvance, size / 2);
}

/// Calls side(along0, along1, across0, across1) for each of the four sides of the box of a
/// character whose advance is `advance` at `size` (16.16 pixels): along from the character's
/// left edge, across upwards from the baseline.
template <class F>
void ForEachMissingGlyphSide(Fixed advance, Fixed size, F&& side)
{
    if (advance <= 0 || size <= 0)
        return;
    const Fixed stroke = std::max<Fixed>(0x10000, size / 16);
    const Fixed inset = std::max<Fixed>(advance / 8, 0x10000);
    const Fixed left = std::min(inset, advance / 2), right = std::max(advance - inset, left + stroke * 2);
    const Fixed bottom = 0, top = std::max<Fixed>(size * 7 / 10, stroke * 3);
    side(left, right, bottom, bottom + stroke);
    side(left, right, top - stroke, top);
    side(left, left + stroke, bottom, top);
    side(right - stroke, right, bottom, top);
}

} // namespace grix::fonts
