// The host's 19 eight-by-eight fill patterns, by pattern number: one byte per
// row, top row first, most significant bit leftmost, set bits drawn in the
// foreground colour. Every plug-in that reads or writes a fill uses these.
#pragma once

#include "toolbox/MacTypes.h"

constexpr int kSVFillPatternCount = 19;
extern const UInt8 sPatterns[kSVFillPatternCount][8];
