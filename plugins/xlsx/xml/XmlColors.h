// Colours of the format as QuickDraw colours: "auto", the legacy indexed
// palette, hexadecimal ARGB, theme colours and their tints, preset names.
// An 8-bit channel v becomes the 16-bit v x 257.
#pragma once

#include "toolbox/MacTypes.h"

#include <optional>
#include <string>
#include <string_view>

struct _xmlNode;
typedef _xmlNode xmlNode;
class CTheme;

// The marker colour of "automatic".
constexpr RGBColor kAutoColor = {1, 1, 1};
constexpr RGBColor kBlackColor = {0, 0, 0};
constexpr RGBColor kWhiteColor = {0xFFFF, 0xFFFF, 0xFFFF};

inline RGBColor quad2Color(UInt8 red, UInt8 green, UInt8 blue)
{
    return RGBColor{UInt16(red * 257), UInt16(green * 257), UInt16(blue * 257)};
}

// Eight characters are AARRGGBB (alpha skipped); otherwise RRGGBB from the
// first six. Hex digits of either case. False, colour unchanged, when the
// text holds no such digits.
bool attr2Color(std::string_view text, RGBColor& color);
// A DrawingML preset colour name ("ltGoldenrodYellow"), compared exactly;
// false, colour unchanged, for other names.
bool attr2PresetColor(std::string_view name, RGBColor& color);
// The legacy palette, indexes 0 to 65; false, colour unchanged, outside it.
bool IndexedColor(SInt64 index, RGBColor& color);

// The colour attributes of a colour element ("color", "fgColor", ...), as written.
struct ColorAttributes {
    bool automatic = false;
    std::optional<SInt64> indexed;
    std::optional<std::string> rgb;
    std::optional<SInt64> theme;
    std::optional<double> tint;
};

// Applies the attributes in the order auto, indexed, rgb, theme, tint, each
// overriding what came before; indexes through the theme's palette (the
// workbook's own where it has one), the built-in one without a theme. Indexes outside the palette or the theme are
// damage: an unknown palette index leaves the colour, an unknown theme
// colour is black.
void ApplyColor(const ColorAttributes& attributes, RGBColor& color, const CTheme* theme);
// The same for a colour element of a tree.
void node2Color(const xmlNode* node, RGBColor& color, const CTheme* theme);

// The HLS model on a scale of 0 to 255 for all three values; RGB channels
// are the high bytes of the components.
void RGBtoHLS(const RGBColor& color, double& hue, double& lightness, double& saturation);
RGBColor HLStoRGB(double hue, double lightness, double saturation);
// Darkens (tint < 0) or lightens (tint > 0) the colour's lightness.
RGBColor ApplyTint(const RGBColor& color, double tint);
