// Which way a character runs, as the Unicode layout orders runs: Hebrew and Arabic
// letters right to left (Arabic-Indic digits left to right), letters of other
// scripts and digits left to right, spaces and punctuation neutral (they take the
// direction of the characters around them).
#pragma once

#include "toolbox/MacTypes.h"

namespace grix::fonts {

enum class TextDirection : UInt8 { kLeft, kRight, kNeutral };

inline TextDirection DirectionOf(UInt32 c)
{
    if (c < 0x80)
        return ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) ? TextDirection::kLeft
                                                                                            : TextDirection::kNeutral;
    if ((c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF))
        return (c >= 0x0660 && c <= 0x0669) || (c >= 0x06F0 && c <= 0x06F9) ? TextDirection::kLeft
                                                                            : TextDirection::kRight;
    if ((c >= 0x2000 && c <= 0x206F) || (c >= 0x00A0 && c <= 0x00BF) || c == 0x3000 || (c >= 0x0300 && c <= 0x036F))
        return TextDirection::kNeutral;
    return TextDirection::kLeft;
}

} // namespace grix::fonts
