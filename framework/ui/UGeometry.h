// Positions and sizes of panes and images. Images are 32-bit; ports are 16-bit.
#pragma once

#include "toolbox/MacTypes.h"

#include <algorithm>
#include <cstdint>

struct SPoint32 {
    SInt32 h = 0;
    SInt32 v = 0;
    friend bool operator==(const SPoint32&, const SPoint32&) = default;
};

struct SDimension16 {
    SInt16 width = 0;
    SInt16 height = 0;
    friend bool operator==(const SDimension16&, const SDimension16&) = default;
};

struct SDimension32 {
    SInt32 width = 0;
    SInt32 height = 0;
    friend bool operator==(const SDimension32&, const SDimension32&) = default;
};

// Which edges of a pane follow the same edges of its superview when it resizes.
struct SBooleanRect {
    Boolean left = false;
    Boolean top = false;
    Boolean right = false;
    Boolean bottom = false;
};

/// A 32-bit (or wider) coordinate pinned to QuickDraw's 16-bit range.
inline SInt16 PinToQD(int64_t value)
{
    return SInt16(std::clamp<int64_t>(value, INT16_MIN, INT16_MAX));
}
