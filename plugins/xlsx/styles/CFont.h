// A font of the style sheet, or the font of a text run: the properties the
// format gives (the children of a "font" or run-properties element) and the
// installed font the host matched to it.
#pragma once

#include "plugins/xlsx/xml/XmlColors.h"

#include <string>
#include <string_view>
#include <vector>

// One property a child of a font or run-properties element sets.
struct FontProperty {
    enum class Kind : UInt8 {
        kBold, kItalic, kStrikeout, kOutline, kShadow, kCondense, kExtend,
        kCharacterSet, kFamily, kColor, kName, kScheme, kSize, kUnderline, kVerticalAlign
    };
    Kind kind;
    SInt32 value = 0; // a flag (0 or 1), a number, or a size in tenths of a point
    RGBColor color {};
    std::string name;
};
using FontProperties = std::vector<FontProperty>;

// Reads the child named child, whose "val" attribute is val (nullopt when
// absent) and whose colour attributes are color; false when the child sets
// nothing (an unknown child, or a value the format does not list).
bool ReadFontProperty(std::string_view child, const std::optional<std::string_view>& val,
    const ColorAttributes& color, const CTheme* theme, FontProperty& out);
// The properties of the children of a tree element.
FontProperties ReadFontProperties(const xmlNode* element, const CTheme* theme);

class CFont {
public:
    // Underline kinds
    static constexpr UInt32 kUnderlineNone = 0;
    static constexpr UInt32 kUnderlineSingle = 4;
    static constexpr UInt32 kUnderlineDouble = 1024;
    static constexpr UInt32 kUnderlineSingleAccounting = 0x800000;
    static constexpr UInt32 kUnderlineDoubleAccounting = 0x1000000;
    enum class Scheme : UInt8 { kNone, kMajor, kMinor };

    // No name, every flag off, black, 10 points.
    CFont() = default;
    void Reset() { *this = CFont(); }
    void Apply(const FontProperties& properties);

    // The host's face bits: bold 0x1, italic 0x2, single underline 0x4,
    // outline 0x8, shadow 0x10, condense 0x20, extend 0x40, superscript 0x80,
    // subscript 0x100, double underline 0x400, strikeout 0x800.
    UInt32 NormalizedStyle() const;
    // The eight symbol fonts, by exact name.
    bool IsSymbol() const;
    // The average width of the digits in pixels, at the font's size.
    double MaxDigitLength() const;

    std::string name; // UTF-8; empty when the font names none
    SInt16 characterSet = 0;
    SInt16 family = 0;
    bool bold = false;
    bool italic = false;
    bool strikeout = false;
    bool outline = false;
    bool shadow = false;
    bool condense = false;
    bool extend = false;
    RGBColor color = kBlackColor;
    SInt16 size = 100; // tenths of a point
    UInt32 underline = kUnderlineNone;
    UInt8 verticalAlign = 0; // 0 baseline, 1 superscript, 2 subscript
    Scheme scheme = Scheme::kNone;
    SInt16 fontNumber = 0; // the installed font the host matched
};
