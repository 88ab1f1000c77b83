/*
 * Reads font settings in two steps: ReadFontProperties turns the child elements into a list of
 * properties, one ReadFontProperty call for each, and CFont::Apply writes such a list onto a font.
 * Settings absent from the list keep the font's present values, so several lists can be applied
 * one over another. NormalizedStyle then condenses the font's separate members into the host's
 * face bits, which MaxDigitLength uses for measuring.
 */
#include "plugins/xlsx/styles/CFont.h"

#include "plugins/common/ExUtils.h"
#include "plugins/xlsx/xml/XmlNodes.h"
#include "protocol/SVCellRecords.h"
#include "toolbox/fonts/SymbolFontCharacters.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Clamped to 16 bits because Apply stores these values as SInt16: 40000 becomes 32767 instead of
// wrapping to a negative number. A missing value gives 0.
SInt32 Integer(const std::optional<std::string_view>& val)
{
    return val ? SInt32(std::clamp<SInt64>(GetCharAsLong(*val, false), INT16_MIN, INT16_MAX)) : 0;
}

} // namespace

// Takes the element's name and value as text, so it needs no XML node. Returns false for an
// unknown element or an unusable value; out may already be partly written by then, so use it only
// after true.
bool ReadFontProperty(std::string_view child, const std::optional<std::string_view>& val,
    const ColorAttributes& color, const CTheme* theme, FontProperty& out)
{
    using Kind = FontProperty::Kind;
    struct Toggle {
        std::string_view name;
        Kind kind;
    };
    static constexpr Toggle kToggles[] = {
        {"b", Kind::kBold}, {"i", Kind::kItalic}, {"strike", Kind::kStrikeout}, {"outline", Kind::kOutline},
        {"shadow", Kind::kShadow}, {"condense", Kind::kCondense}, {"extend", Kind::kExtend},
    };
    for (const Toggle& toggle : kToggles) {
        if (child == toggle.name) {
            out.kind = toggle.kind;
            out.value = (!val || IsTrueText(*val)) ? 1 : 0; // an empty toggle means on
            return true;
        }
    }
    if (child == "charset" || child == "family") {
        if (!val)
            return false;
        out.kind = child == "charset" ? Kind::kCharacterSet : Kind::kFamily;
        out.value = Integer(val);
        return true;
    }
    if (child == "color") {
        out.kind = Kind::kColor;
        out.color = kBlackColor;
        // Black is set beforehand as the colour to start from, whatever the attributes then
        // change.
        ApplyColor(color, out.color, theme);
        return true;
    }
    // Both element names carry the font name. A missing value still yields a property, with an
    // empty name.
    if (child == "rFont" || child == "name") {
        out.kind = Kind::kName;
        out.name = val ? std::string(*val) : std::string();
        return true;
    }
    if (child == "scheme") {
        if (!val)
            return false;
        out.kind = Kind::kScheme;
        if (Compare(*val, "none") == 0)
            out.value = SInt32(CFont::Scheme::kNone);
        else if (Compare(*val, "major") == 0)
            out.value = SInt32(CFont::Scheme::kMajor);
        else if (Compare(*val, "minor") == 0)
            out.value = SInt32(CFont::Scheme::kMinor);
        else
            return false;
        return true;
    }
    if (child == "sz") {
        if (!val)
            return false;
        // Sizes are read as written: 10.5 points are 105 tenths.
        const double points = std::strtod(std::string(*val).c_str(), nullptr);
        // Rounding absorbs binary fractions that fall just below a whole tenth.
        const double tenths = std::round(points * 10);
        // The upper bound is what Apply can store in an SInt16, 3276.7 points. Text that is no
        // number parses as 0 and is refused, and writing the test as a negation refuses NaN as
        // well.
        if (!(tenths >= 1 && tenths <= 32767))
            return false;
        out.kind = Kind::kSize;
        out.value = SInt32(tenths);
        return true;
    }
    if (child == "u") {
        out.kind = Kind::kUnderline;
        // An underline element without a value means a single underline.
        if (!val || Compare(*val, "single") == 0)
            out.value = SInt32(CFont::kUnderlineSingle);
        else if (Compare(*val, "double") == 0)
            out.value = SInt32(CFont::kUnderlineDouble);
        else if (Compare(*val, "singleAccounting") == 0)
            out.value = SInt32(CFont::kUnderlineSingleAccounting);
        else if (Compare(*val, "doubleAccounting") == 0)
            out.value = SInt32(CFont::kUnderlineDoubleAccounting);
        else if (Compare(*val, "none") == 0)
            out.value = SInt32(CFont::kUnderlineNone);
        else
            return false;
        return true;
    }
    if (child == "vertAlign") {
        if (!val)
            return false;
        // The codes 0, 1 and 2 are those NormalizedStyle tests for superscript and subscript.
        out.kind = Kind::kVerticalAlign;
        if (Compare(*val, "baseline") == 0)
            out.value = 0;
        else if (Compare(*val, "superscript") == 0)
            out.value = 1;
        else if (Compare(*val, "subscript") == 0)
            out.value = 2;
        else
            return false;
        return true;
    }
    return false;
}

// Keeps the properties in document order, so when an element occurs twice Apply lets the later one
// win. Elements that ReadFontProperty rejects are left out, and the font keeps what it had for
// them.
FontProperties ReadFontProperties(const xmlNode* element, const CTheme* theme)
{
    FontProperties properties;
    for (const xmlNode* child = FirstElement(element); child; child = NextElement(child)) {
        if (NamespaceOf(child) != XmlNs::kSpreadsheet)
            continue;
        const std::optional<std::string> val = GetProp(child, "val");
        // Stays at its defaults for elements other than "color", where ReadFontProperty does not
        // look at it.
        ColorAttributes color;
        if (LocalName(child) == "color") {
            color.automatic = GetProp(child, "auto").has_value();
            color.indexed = GetPropAsLong(child, "indexed");
            color.rgb = GetProp(child, "rgb");
            color.theme = GetPropAsLong(child, "theme");
            color.tint = GetPropAsDouble(child, "tint");
        }
        FontProperty property;
        // A view into val, which lives until the end of this pass; a font name is copied into the
        // property before that.
        const std::optional<std::string_view> value = val ? std::optional<std::string_view>(*val) : std::nullopt;
        if (ReadFontProperty(LocalName(child), value, color, theme, property))
            properties.push_back(std::move(property));
    }
    return properties;
}

// The narrowing casts rely on the ranges ReadFontProperty keeps: sizes from 1 to 32767, character
// set and family clamped to 16 bits. Lists built elsewhere must respect them too.
void CFont::Apply(const FontProperties& properties)
{
    using Kind = FontProperty::Kind;
    for (const FontProperty& property : properties) {
        switch (property.kind) {
        case Kind::kBold: bold = property.value != 0; break;
        case Kind::kItalic: italic = property.value != 0; break;
        case Kind::kStrikeout: strikeout = property.value != 0; break;
        case Kind::kOutline: outline = property.value != 0; break;
        case Kind::kShadow: shadow = property.value != 0; break;
        case Kind::kCondense: condense = property.value != 0; break;
        case Kind::kExtend: extend = property.value != 0; break;
        case Kind::kCharacterSet: characterSet = SInt16(property.value); break;
        case Kind::kFamily: family = SInt16(property.value); break;
        case Kind::kColor: color = property.color; break;
        case Kind::kName: name = property.name; break;
        case Kind::kScheme: scheme = Scheme(property.value); break;
        case Kind::kSize: size = SInt16(property.value); break;
        case Kind::kUnderline: underline = UInt32(property.value); break;
        case Kind::kVerticalAlign: verticalAlign = UInt8(property.value); break;
        }
    }
}

// The accounting underlines share the bits of the plain ones, as the face has no separate bits for
// them. Single and double cannot both be set, since underline holds one value; the same goes for
// superscript and subscript.
UInt32 CFont::NormalizedStyle() const
{
    UInt32 face = 0;
    if (bold)
        face |= kSVFaceBold;
    if (italic)
        face |= kSVFaceItalic;
    if (underline == kUnderlineSingle || underline == kUnderlineSingleAccounting)
        face |= kSVFaceUnderline;
    if (outline)
        face |= kSVFaceOutline;
    if (shadow)
        face |= kSVFaceShadow;
    if (condense)
        face |= kSVFaceCondense;
    if (extend)
        face |= kSVFaceExtend;
    if (verticalAlign == 1)
        face |= kSVFaceSuperscript;
    if (verticalAlign == 2)
        face |= kSVFaceSubscript;
    if (underline == kUnderlineDouble || underline == kUnderlineDoubleAccounting)
        face |= kSVFaceDoubleUnderline;
    if (strikeout)
        face |= kSVFaceStrikeout;
    return face;
}

bool CFont::IsSymbol() const
{
    return grix::fonts::IsSymbolFontName(name);
}

double CFont::MaxDigitLength() const
{
    // size is in tenths of a point and the division drops the fraction, so 105 is measured at 10
    // points. The mask limits the face to the bits in kSVFaceQuickDrawMask. The width depends on
    // fontNumber, which Apply does not set.
    return ExUtils::GetCharWidth(fontNumber, SInt16(size / 10), NormalizedStyle() & kSVFaceQuickDrawMask);
}
