/*
 * Turns the colour attributes of a node into an RGBColor. node2Color collects them, and ApplyColor
 * applies them in a fixed order to the caller's colour, which stays as it was when no attribute is
 * set. Hex text, preset names and palette indexes each have a lookup that returns false on failure
 * without touching its output. A tint comes last: the colour goes through hue, lightness and
 * saturation, on a scale of 0 to 255, and back.
 */
#include "plugins/xlsx/xml/XmlColors.h"

#include "plugins/common/ExFormatColor.h"
#include "plugins/xlsx/theme/CTheme.h"
#include "plugins/xlsx/xml/XmlNodes.h"

#include <algorithm>
#include <cmath>

namespace {

struct PresetColor {
    std::string_view name;
    UInt32 rgb;
};

// Matched exactly, case included, so the abbreviated spellings (dk, lt, med) are the ones found.
// The search is linear and does not depend on the order.
constexpr PresetColor kPresetColors[] = {
    {"aliceBlue", 0xF0F8FF}, {"antiqueWhite", 0xFAEBD7}, {"aqua", 0x00FFFF}, {"aquamarine", 0x7FFFD4},
    {"azure", 0xF0FFFF}, {"beige", 0xF5F5DC}, {"bisque", 0xFFE4C4}, {"black", 0x000000},
    {"blanchedAlmond", 0xFFEBCD}, {"blue", 0x0000FF}, {"blueViolet", 0x8A2BE2}, {"brown", 0xA52A2A},
    {"burlyWood", 0xDEB887}, {"cadetBlue", 0x5F9EA0}, {"chartreuse", 0x7FFF00}, {"chocolate", 0xD2691E},
    {"coral", 0xFF7F50}, {"cornflowerBlue", 0x6495ED}, {"cornsilk", 0xFFF8DC}, {"crimson", 0xDC143C},
    {"cyan", 0x00FFFF}, {"deepPink", 0xFF1493}, {"deepSkyBlue", 0x00BFFF}, {"dimGray", 0x696969},
    {"dkBlue", 0x00008B}, {"dkCyan", 0x008B8B}, {"dkGoldenrod", 0xB8860B}, {"dkGray", 0xA9A9A9},
    {"dkGreen", 0x006400}, {"dkKhaki", 0xBDB76B}, {"dkMagenta", 0x8B008B}, {"dkOliveGreen", 0x556B2F},
    {"dkOrange", 0xFF8C00}, {"dkOrchid", 0x9932CC}, {"dkRed", 0x8B0000}, {"dkSalmon", 0xE9967A},
    {"dkSeaGreen", 0x8FBC8B}, {"dkSlateBlue", 0x483D8B}, {"dkSlateGray", 0x2F4F4F}, {"dkTurquoise", 0x00CED1},
    {"dkViolet", 0x9400D3}, {"dodgerBlue", 0x1E90FF}, {"firebrick", 0xB22222}, {"floralWhite", 0xFFFAF0},
    {"forestGreen", 0x228B22}, {"fuchsia", 0xFF00FF}, {"gainsboro", 0xDCDCDC}, {"ghostWhite", 0xF8F8FF},
    {"gold", 0xFFD700}, {"goldenrod", 0xDAA520}, {"gray", 0x808080}, {"green", 0x008000},
    {"greenYellow", 0xADFF2F}, {"honeydew", 0xF0FFF0}, {"hotPink", 0xFF69B4}, {"indianRed", 0xCD5C5C},
    {"indigo", 0x4B0082}, {"ivory", 0xFFFFF0}, {"khaki", 0xF0E68C}, {"lavender", 0xE6E6FA},
    {"lavenderBlush", 0xFFF0F5}, {"lawnGreen", 0x7CFC00}, {"lemonChiffon", 0xFFFACD}, {"lime", 0x00FF00},
    {"limeGreen", 0x32CD32}, {"linen", 0xFAF0E6}, {"ltBlue", 0xADD8E6}, {"ltCoral", 0xF08080},
    {"ltCyan", 0xE0FFFF}, {"ltGoldenrodYellow", 0xFAFA78}, {"ltGray", 0xD3D3D3}, {"ltGreen", 0x90EE90},
    {"ltPink", 0xFFB6C1}, {"ltSalmon", 0xFFA07A}, {"ltSeaGreen", 0x20B2AA}, {"ltSkyBlue", 0x87CEFA},
    {"ltSlateGray", 0x778899}, {"ltSteelBlue", 0xB0C4DE}, {"ltYellow", 0xFFFFE0}, {"magenta", 0xFF00FF},
    {"maroon", 0x800000}, {"medAquamarine", 0x66CDAA}, {"medBlue", 0x0000CD}, {"medOrchid", 0xBA55D3},
    {"medPurple", 0x9370DB}, {"medSeaGreen", 0x3CB371}, {"medSlateBlue", 0x7B68EE},
    {"medSpringGreen", 0x00FA9A}, {"medTurquoise", 0x48D1CC}, {"medVioletRed", 0xC71585},
    {"midnightBlue", 0x191970}, {"mintCream", 0xF5FFFA}, {"mistyRose", 0xFFE4E1}, {"moccasin", 0xFFE4B5},
    {"navajoWhite", 0xFFDEAD}, {"navy", 0x000080}, {"oldLace", 0xFDF5E6}, {"olive", 0x808000},
    {"oliveDrab", 0x6B8E23}, {"orange", 0xFFA500}, {"orangeRed", 0xFF4500}, {"orchid", 0xDA70D6},
    {"paleGoldenrod", 0xEEE8AA}, {"paleGreen", 0x98FB98}, {"paleTurquoise", 0xAFEEEE},
    {"paleVioletRed", 0xDB7093}, {"papayaWhip", 0xFFEFD5}, {"peachPuff", 0xFFDAB9}, {"peru", 0xCD853F},
    {"pink", 0xFFC0CB}, {"plum", 0xDDA0DD}, {"powderBlue", 0xB0E0E6}, {"purple", 0x800080},
    {"red", 0xFF0000}, {"rosyBrown", 0xBC8F8F}, {"royalBlue", 0x4169E1}, {"saddleBrown", 0x8B4513},
    {"salmon", 0xFA8072}, {"sandyBrown", 0xF4A460}, {"seaGreen", 0x2E8B57}, {"seaShell", 0xFFF5EE},
    {"sienna", 0xA0522D}, {"silver", 0xC0C0C0}, {"skyBlue", 0x87CEEB}, {"slateBlue", 0x6A5ACD},
    {"slateGray", 0x708090}, {"snow", 0xFFFAFA}, {"springGreen", 0x00FF7F}, {"steelBlue", 0x4682B4},
    {"tan", 0xD2B48C}, {"teal", 0x008080}, {"thistle", 0xD8BFD8}, {"tomato", 0xFF6347},
    {"turquoise", 0x40E0D0}, {"violet", 0xEE82EE}, {"wheat", 0xF5DEB3}, {"white", 0xFFFFFF},
    {"whiteSmoke", 0xF5F5F5}, {"yellow", 0xFFFF00}, {"yellowGreen", 0x9ACD32},
};

RGBColor FromRGB(UInt32 rgb)
{
    return quad2Color(UInt8(rgb >> 16), UInt8(rgb >> 8), UInt8(rgb));
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

double HueToRGB(double p, double q, double hue)
{
    // The caller shifts the hue by at most 85, a third of the circle, so a single wrap by 255 is
    // enough.
    if (hue < 0)
        hue += 255;
    if (hue > 255)
        hue -= 255;
    // A sixth of the circle is 42.5 wide: the level rises from p to q, stays at q up to the half,
    // falls until 170 and then rests at p. The 21.25 adds half a unit on the slopes: p = 0, q =
    // 100 and hue 21.25 give 50.5.
    if (hue < 42.5)
        return p + ((q - p) * hue + 21.25) / 42.5;
    if (hue < 127.5)
        return q;
    if (hue < 170)
        return p + ((q - p) * (170 - hue) + 21.25) / 42.5;
    return p;
}

UInt16 Channel(double value)
{
    // The halves added for rounding can lift a value past 255, as with white's lightness of 255.5,
    // so it is clamped first. The factor 257 spreads a byte over 16 bits: 0x80 becomes 0x8080 and
    // 0xFF becomes 0xFFFF.
    const double clamped = std::clamp(value, 0.0, 255.0);
    return UInt16(UInt16(clamped) * 257);
}

} // namespace

bool attr2Color(std::string_view text, RGBColor& color)
{
    // Eight digits carry a leading byte that is dropped: "FF336699" is read as 336699. Any other
    // length from six up is read by its first six characters.
    if (text.size() == 8)
        text.remove_prefix(2);
    if (text.size() < 6)
        return false;
    int channels[3];
    for (int i = 0; i < 3; ++i) {
        const int high = HexDigit(text[size_t(2 * i)]);
        const int low = HexDigit(text[size_t(2 * i + 1)]);
        if (high < 0 || low < 0)
            return false;
        channels[i] = high * 16 + low;
    }
    color = quad2Color(UInt8(channels[0]), UInt8(channels[1]), UInt8(channels[2]));
    return true;
}

bool attr2PresetColor(std::string_view name, RGBColor& color)
{
    for (const PresetColor& preset : kPresetColors) {
        if (preset.name == name) {
            color = FromRGB(preset.rgb);
            return true;
        }
    }
    return false;
}

bool IndexedColor(SInt64 index, RGBColor& color)
{
    // 0 to 7 are the eight colours the palette starts with again at 8; 64 and 65 the system's
    // black and white.
    constexpr SInt64 kSystemBlack = kSVFormatFirstPaletteColor + kSVFormatPaletteColors;
    if (index < 0 || index > kSystemBlack + 1)
        return false;
    if (index >= kSystemBlack) {
        color = index == kSystemBlack ? kBlackColor : kWhiteColor;
        return true;
    }
    // Indexes 3 and 11 both give entry 3.
    const SInt64 entry = index < kSVFormatFirstPaletteColor ? index : index - kSVFormatFirstPaletteColor;
    const std::array<UInt8, 3>& rgb = kExDefaultPalette[entry];
    color = quad2Color(rgb[0], rgb[1], rgb[2]);
    return true;
}

void ApplyColor(const ColorAttributes& attributes, RGBColor& color, const CTheme* theme)
{
    // Each later source overrides the earlier ones, so rgb wins over indexed and theme over both.
    // When attr2Color fails, the colour from the steps before it stands.
    if (attributes.automatic)
        color = kAutoColor;
    if (attributes.indexed) {
        if (theme)
            theme->GetIndexedColor(*attributes.indexed, color);
        else
            IndexedColor(*attributes.indexed, color);
    }
    if (attributes.rgb)
        attr2Color(*attributes.rgb, color);
    if (attributes.theme)
        color = theme ? theme->GetThemeColor(*attributes.theme) : kBlackColor;
    if (attributes.tint)
        color = ApplyTint(color, *attributes.tint);
}

void node2Color(const xmlNode* node, RGBColor& color, const CTheme* theme)
{
    ColorAttributes attributes;
    // The attribute's presence counts, whatever its value.
    attributes.automatic = GetProp(node, "auto").has_value();
    attributes.indexed = GetPropAsLong(node, "indexed");
    attributes.rgb = GetProp(node, "rgb");
    attributes.theme = GetPropAsLong(node, "theme");
    attributes.tint = GetPropAsDouble(node, "tint");
    ApplyColor(attributes, color, theme);
}

void RGBtoHLS(const RGBColor& color, double& hue, double& lightness, double& saturation)
{
    // The channels have 16 bits; their high bytes give the 0 to 255 scale used from here on.
    const double r = color.red >> 8;
    const double g = color.green >> 8;
    const double b = color.blue >> 8;
    const double high = std::max({r, g, b});
    const double low = std::min({r, g, b});
    // This is the mean plus a half, which the truncation in Channel takes off again: grey 128
    // gives 128.5 and comes back as 128.
    lightness = ((high + low) * 255 + 255) / 510;
    if (high == low) {
        saturation = 0;
        // A grey has no hue. HLStoRGB ignores this value when saturation is exactly 0, as set
        // here.
        hue = 170;
        return;
    }
    const double delta = high - low;
    // high is above low here, so neither divisor can be 0.
    if (lightness <= 127.5)
        saturation = (delta * 255 + (high + low) / 2) / (high + low);
    else
        saturation = (delta * 255 + (510 - high - low) / 2) / (510 - high - low);
    const double rd = ((high - r) * 42.5 + delta / 2) / delta;
    const double gd = ((high - g) * 42.5 + delta / 2) / delta;
    const double bd = ((high - b) * 42.5 + delta / 2) / delta;
    // The strongest channel picks the third of the circle, red at 0, green at 85 and blue at 170,
    // and the other two shift the hue from there. Red 255, green 0 and blue 128 give 21.67 - 43 =
    // -21.33, which wraps to 233.67.
    if (r == high)
        hue = bd - gd;
    else if (g == high)
        hue = 85 + rd - bd;
    else
        hue = 170 + gd - rd;
    if (hue < 0)
        hue += 255;
    if (hue > 255)
        hue -= 255;
}

RGBColor HLStoRGB(double hue, double lightness, double saturation)
{
    if (saturation == 0)
        return RGBColor{Channel(lightness), Channel(lightness), Channel(lightness)};
    // q is the upper channel level and p its mirror image below, so that lightness lies midway
    // between them.
    const double q = lightness <= 127.5 ? (lightness * (255 + saturation) + 127.5) / 255
                                        : lightness + saturation - (lightness * saturation + 127.5) / 255;
    const double p = 2 * lightness - q;
    // Each of these three lines adds a half, so that the truncation in Channel rounds.
    const double r = (HueToRGB(p, q, hue + 85) * 255 + 127.5) / 255;
    const double g = (HueToRGB(p, q, hue) * 255 + 127.5) / 255;
    const double b = (HueToRGB(p, q, hue - 85) * 255 + 127.5) / 255;
    return RGBColor{Channel(r), Channel(g), Channel(b)};
}

RGBColor ApplyTint(const RGBColor& color, double tint)
{
    // Clamping would let a NaN through, and it would end in the integer cast in Channel, where its
    // result is undefined.
    if (!std::isfinite(tint))
        return color;
    tint = std::clamp(tint, -1.0, 1.0);
    double hue;
    double lightness;
    double saturation;
    RGBtoHLS(color, hue, lightness, saturation);
    // A negative tint scales lightness towards 0, a positive one moves it towards 255. Grey 128
    // has lightness 128.5: a tint of -0.5 gives 64.25, so 64, and 0.5 gives 191.75, so 191.
    if (tint < 0)
        lightness *= 1 + tint;
    else if (tint > 0)
        lightness = lightness * (1 - tint) + 255 * tint;
    return HLStoRGB(hue, lightness, saturation);
}
