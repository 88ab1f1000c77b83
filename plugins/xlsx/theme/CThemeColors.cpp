/*
 * Turns the colour scheme of a theme into a list of 16-bit RGB colours found by position.
 * LoadColors walks the entries, passes each colour child to the reader for its element name and
 * stores the result through AddThemeColor; GetThemeColor reads that list afterwards. The readers
 * work on a colour their caller owns, and one that finds its attributes missing leaves it as it
 * was.
 */
#include "plugins/xlsx/theme/CThemeColors.h"

#include "plugins/xlsx/xml/XmlColors.h"
#include "plugins/xlsx/xml/XmlNodes.h"

#include <algorithm>
#include <cmath>

namespace {

// DrawingML percentages are in 1/1000 of a percent; angles in 1/60000 of a degree.
constexpr double kPercentScale = 100000;
constexpr double kFullTurn = 21600000;

// The clamp keeps the cast within 16 bits. Values are rounded, so 0.5 (32767.5) becomes 32768.
UInt16 Channel16(double fraction)
{
    return UInt16(std::lround(std::clamp(fraction, 0.0, 1.0) * 65535));
}

// A missing, infinite or NaN attribute counts as 0, so the callers' arithmetic and integer casts
// work on finite numbers.
double Attribute(const xmlNode* element, const char* name)
{
    const std::optional<double> value = GetPropAsDouble(element, name);
    return value && std::isfinite(*value) ? *value : 0;
}

} // namespace

RGBColor HSL2RGB(double hue, double saturation, double lightness)
{
    double red = lightness;
    double green = lightness;
    double blue = lightness;
    // v is the largest component and m the smallest; mid1 rises and mid2 falls between them within
    // a sextant. Hue 0.25, saturation 1, lightness 0.5 give v 1, m 0, sextant 1 and fraction 0.5:
    // red 0.5, green 1, blue 0, stored as bytes 127, 255, 0 because the conversion truncates.
    const double v = lightness <= 0.5 ? lightness * (1 + saturation) : lightness + saturation - lightness * saturation;
    // Lightness 0 makes v 0, which would divide by zero below; the components then stay at 0,
    // black.
    if (v > 0) {
        const double m = 2 * lightness - v;
        const double sv = (v - m) / v;
        const double h6 = hue * 6;
        const int sextant = int(h6);
        const double fraction = h6 - sextant;
        const double vsf = v * sv * fraction;
        const double mid1 = m + vsf;
        const double mid2 = v - vsf;
        switch (sextant) {
        case 0: red = v; green = mid1; blue = m; break;
        case 1: red = mid2; green = v; blue = m; break;
        case 2: red = m; green = v; blue = mid1; break;
        case 3: red = m; green = mid2; blue = v; break;
        case 4: red = mid1; green = m; blue = v; break;
        case 5: red = v; green = m; blue = mid2; break;
        default: break;
        }
    }
    auto byte = [](double component) { return UInt8(std::clamp(component, 0.0, 1.0) * 255); };
    return quad2Color(byte(red), byte(green), byte(blue));
}

void CThemeColors::ReadHRGBColor(const xmlNode* element, RGBColor& color)
{
    if (const std::optional<std::string> value = GetProp(element, "val"))
        attr2Color(*value, color);
}

void CThemeColors::ReadSysColor(const xmlNode* element, RGBColor& color)
{
    // The element stores the RGB value the system colour last had, so the result does not depend
    // on the machine that imports.
    if (const std::optional<std::string> value = GetProp(element, "lastClr"))
        attr2Color(*value, color);
}

void CThemeColors::ReadPresetColor(const xmlNode* element, RGBColor& color)
{
    if (const std::optional<std::string> value = GetProp(element, "val"))
        attr2PresetColor(*value, color);
}

void CThemeColors::ReadHSLColor(const xmlNode* element, RGBColor& color)
{
    double hue = Attribute(element, "hue") / kFullTurn;
    // Keeps the fraction of a turn, as HSL2RGB has sextants for hues from 0 to below 1 only: 390
    // degrees (23400000) becomes 1/12, -90 degrees 0.75.
    hue -= std::floor(hue);
    color = HSL2RGB(hue, std::clamp(Attribute(element, "sat") / kPercentScale, 0.0, 1.0),
        std::clamp(Attribute(element, "lum") / kPercentScale, 0.0, 1.0));
}

void CThemeColors::ReadRGBColor(const xmlNode* element, RGBColor& color)
{
    // scRGB components are linear light; the screen wants them gamma-encoded.
    auto encode = [](double linear) {
        linear = std::clamp(linear, 0.0, 1.0);
        // The sRGB transfer curve: linear near black, a power curve above, so linear 0.5 becomes
        // about 0.735.
        return linear <= 0.0031308 ? 12.92 * linear : 1.055 * std::pow(linear, 1 / 2.4) - 0.055;
    };
    // Presence is tested first because Attribute gives 0 for a missing component, which would
    // overwrite the channel instead of keeping it.
    if (GetProp(element, "r"))
        color.red = Channel16(encode(Attribute(element, "r") / kPercentScale));
    if (GetProp(element, "g"))
        color.green = Channel16(encode(Attribute(element, "g") / kPercentScale));
    if (GetProp(element, "b"))
        color.blue = Channel16(encode(Attribute(element, "b") / kPercentScale));
}

void CThemeColors::LoadColors(const xmlNode* scheme)
{
    for (const xmlNode* entry = FirstElement(scheme); entry; entry = NextElement(entry)) {
        if (NamespaceOf(entry) != XmlNs::kDrawingML)
            continue;
        // Each entry starts from black, so no colour carries over from the one before. Several
        // colour children work on the same value in turn.
        RGBColor working = kBlackColor;
        bool read = false;
        for (const xmlNode* child = FirstElement(entry); child; child = NextElement(child)) {
            if (NamespaceOf(child) != XmlNs::kDrawingML)
                continue;
            const std::string_view name = LocalName(child);
            if (name == "hslClr")
                ReadHSLColor(child, working);
            else if (name == "prstClr")
                ReadPresetColor(child, working);
            else if (name == "schemeClr") {
                // A scheme colour inside the scheme names nothing yet: the entry stays black.
            } else if (name == "scrgbClr")
                ReadRGBColor(child, working);
            else if (name == "srgbClr")
                ReadHRGBColor(child, working);
            else if (name == "sysClr")
                ReadSysColor(child, working);
            else
                continue;
            // Reached for schemeClr too, so such an entry still takes its position in the list;
            // unknown children skip it.
            read = true;
        }
        if (read)
            AddThemeColor(working, std::string(LocalName(entry)));
    }
}

void CThemeColors::AddThemeColor(const RGBColor& color, std::string name)
{
    mColors.push_back(ThemeColor{color, std::move(name)});
}

RGBColor CThemeColors::GetThemeColor(SInt64 position) const
{
    if (position < 0 || UInt64(position) >= mColors.size())
        return kBlackColor;
    return mColors[size_t(position)].color;
}
