// The greys of the appearance's list headers (the row and column headers of a
// sheet and their corner), active and inactive, and black and white for
// screens without colour.
#pragma once

#include "toolbox/MacTypes.h"

constexpr RGBColor Color_ListHeaderFrameActive = {0x8888, 0x8888, 0x8888};
constexpr RGBColor Color_ListHeaderFrameInactive = {0xCCCC, 0xCCCC, 0xCCCC};
constexpr RGBColor Color_ListHeaderFrameSelActive = {0x0000, 0x0000, 0x0000};
constexpr RGBColor Color_ListHeaderFrameSelInactive = {0xCCCC, 0xCCCC, 0xCCCC};
constexpr RGBColor Color_ListHeaderLightActive = {0xFFFF, 0xFFFF, 0xFFFF};
constexpr RGBColor Color_ListHeaderLightInactive = {0xFFFF, 0xFFFF, 0xFFFF};
constexpr RGBColor Color_ListHeaderDarkActive = {0x8888, 0x8888, 0x8888};
constexpr RGBColor Color_ListHeaderDarkInactive = {0xCCCC, 0xCCCC, 0xCCCC};
constexpr RGBColor Color_ListHeaderTextActive = {0x0000, 0x0000, 0x0000};
constexpr RGBColor Color_ListHeaderTextInactive = {0x8888, 0x8888, 0x8888};
constexpr RGBColor Color_Black = {0x0000, 0x0000, 0x0000};
constexpr RGBColor Color_White = {0xFFFF, 0xFFFF, 0xFFFF};

// Appearance drawing states the header colours are asked for.
constexpr UInt32 kThemeStateInactive = 0;
constexpr UInt32 kThemeStateActive = 1;
constexpr UInt32 kThemeStatePressed = 2;
constexpr UInt32 kThemeStateRollover = 6;
constexpr UInt32 kThemeStateUnavailable = 7;
