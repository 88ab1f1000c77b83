// The styles of an exported XML spreadsheet: "Default", which describes every
// part of the sheet defaults, and "S1", "S2", ..., each describing what its
// cells have that differs from "Default", found by value.
#include "plugins/common/SVFillPatterns.h"
#include "plugins/xmlss/XML_SSExportDocument.h"

#include "foundation/SVUtils.h"
#include "plugins/xmlss/DOMStringUtils.h"
#include "plugins/xmlss/XMLSSFormatCode.h"
#include "plugins/xmlss/XMLSSUtils.h"
#include "toolbox/fonts/Fonts.h"
#include "toolbox/text/TextEncoding.h"

#include <cstring>
#include <iterator>

namespace {

constexpr RGBColor kColorBlack = {0, 0, 0};
constexpr RGBColor kColorWhite = {0xFFFF, 0xFFFF, 0xFFFF};
constexpr SInt16 kDefaultSize = 90; // tenths of a point
// The Text Encoding Converter's "don't care" value for a region, so that script and font name
// alone settle the encoding in CreateXMLStyleFont.
constexpr RegionCode kNoRegionPreference = -128;

// The line style and weight of a border style, by the host's 4-bit style.
struct BorderLine {
    const char* lineStyle;
    const char* weight;
};
// Whole-number weights as Excel writes them (other readers take no fraction);
// a hairline is a continuous line of weight 0.
constexpr BorderLine kBorderLines[14] = {
    {"None", "0"}, {"Continuous", "1"}, {"Continuous", "2"}, {"Dash", "1"}, {"Dot", "1"},
    {"Continuous", "3"}, {"Double", "1"}, {"Continuous", "0"}, {"Dash", "2"}, {"DashDot", "1"},
    {"DashDot", "2"}, {"DashDot", "1"}, {"DashDot", "2"}, {"SlantDashDot", "2"},
};
constexpr UInt8 kNoLine = 0;
constexpr SInt32 kGeneralAlignment = 0;
constexpr size_t kNoPattern = 0;

// These three masks choose which bits IsAlignmentDifferent compares. A bit left out never makes a
// style write its Alignment element.
constexpr UInt8 kAlignmentBits = kSVHorizontalMask | kSVVerticalMask;
constexpr UInt8 kTextControlBits = 0xF0 | kSVWrapText | kSVJustifyLastLine | kSVShrinkToFit;
constexpr UInt8 kReadingOrderBits = 0xC0;

bool SameColor(const RGBColor& a, const RGBColor& b)
{
    return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

// The name of a value of an enumeration table; empty when it has none.
std::string EnumName(const XMLSSEnumTable& table, SInt32 value)
{
    // A value without a name leaves the string empty, and the callers then write the attribute
    // with an empty value.
    std::string name;
    DOMStringUtils::GetDOMStringFromEnumValue(table, value, name);
    return name;
}

// The built-in default cell style: bottom alignment, black borders, no fill on white.
SVFCellStyle DefaultCellStyle()
{
    // Fields not set below stay zero. Zero line bytes mean no line on any side, so the black
    // border colours are not written until a line is set.
    SVFCellStyle style {};
    style.alignment = kSVVAlignBottom;
    style.leftBorder = style.rightBorder = style.topBorder = style.bottomBorder = kColorBlack;
    style.diagonalColor = kColorBlack;
    style.patternFore = style.patternBack = kColorWhite;
    return style;
}

} // namespace

// Runs once per workbook: the first sheet given settles "Default" for all later ones. It must come
// before the first ExcelStyleToXML_SS_Style call, which compares cells with mDefaultStyle and
// would otherwise measure them against an all-zero style.
void XML_SSExportDocument::CreateDefaultStyle(const SVFSheetData& sheet)
{
    if (mDefaultStyleBuilt)
        return;
    XML_SS_Style& key = mDefaultStyle;
    key = XML_SS_Style {};
    key.cellStyle = sheet.content.style ? *sheet.content.style : DefaultCellStyle();
    if (const SVFCellText* text = sheet.content.text) {
        // Only the first run counts, as a style has one font. Text without runs leaves the text
        // style all zero.
        if (text->runs && text->runCount > 0)
            key.textStyle = text->runs[0].style;
        key.numberFormat = NumberFormatOf(text->altData);
    } else {
        // A Pascal string, as GetFNum takes it: the length byte 6, then the name.
        static const UInt8 kGeneva[] = "\x06" "Geneva";
        short font = 0;
        GetFNum(kGeneva, &font);
        key.textStyle.font = font;
        key.textStyle.size = kDefaultSize;
        key.textStyle.color = kColorBlack;
    }
    // Sets the five part flags and kXMLStyleDefault. The last one keeps a cell that looks exactly
    // like the default from matching this entry, so such a cell gets its own "S" style.
    key.flags = kXMLStyleAllOfDefault;
    auto [entry, added] = mStyleSet.try_emplace(key, "Default");
    if (added) {
        mStyles.StartTag("Style");
        mStyles.Attribute("ss:ID", "Default");
        mStyles.CloseStartTag();
        // Each part is written without looking at flags, since the other styles describe only what
        // differs from these.
        CreateXMLStyleAlignment(key.cellStyle);
        CreateXMLStyleBorders(key.cellStyle);
        CreateXMLStyleFont(key.textStyle);
        CreateXMLStyleInterior(key.cellStyle);
        CreateXMLStyleNumberFormat(key.numberFormat);
        mStyles.EndTag("Style");
    }
    mDefaultStyleBuilt = true;
}

// Builds the key AddStyle searches for. A null pointer takes the default's part and sets no flag.
// The key keeps the whole records, not just the parts that differ, so two cells with equal flags
// still get separate styles when any byte of their records differs. A cell with another font and
// the format "0.00" gets flags 0x2000 | 0x40000000 = 0x40002000.
void XML_SSExportDocument::ExcelStyleToXML_SS_Style(const SVFCellStyle* cellStyle, const SVFTextStyle* textStyle,
                                                    const SVFCellAltData* number, XML_SS_Style& key) const
{
    key.flags = 0;
    if (cellStyle) {
        key.cellStyle = *cellStyle;
        if (IsAlignmentDifferent(*cellStyle, mDefaultStyle.cellStyle))
            key.flags |= kXMLStyleAlignment;
        if (AreBordersDifferent(*cellStyle, mDefaultStyle.cellStyle))
            key.flags |= kXMLStyleBorders;
        if (IsInteriorDifferent(*cellStyle, mDefaultStyle.cellStyle))
            key.flags |= kXMLStyleInterior;
    } else {
        key.cellStyle = mDefaultStyle.cellStyle;
    }
    if (textStyle) {
        key.textStyle = *textStyle;
        if (IsFontDifferent(*textStyle, mDefaultStyle.textStyle))
            key.flags |= kXMLStyleFont;
    } else {
        key.textStyle = mDefaultStyle.textStyle;
    }
    // The assignment copies the text, so the key outlives the record the view points into. Unlike
    // the other parts, the flag depends on having a format, not on differing from the default's.
    key.numberFormat = NumberFormatOf(number);
    if (!key.numberFormat.empty())
        key.flags |= kXMLStyleNumberFormat;
}

std::u16string_view XML_SSExportDocument::NumberFormatOf(const SVFCellAltData* number)
{
    // formatLength counts bytes and a unit takes two, so one byte holds no unit and 7 bytes give 3
    // units, the odd byte dropped. The view is valid only as long as the record's format text.
    if (!number || !number->formatText || number->formatLength < 2 || !SVUtils::IsTwoByteUnicode(number->formatEncoding))
        return {};
    return std::u16string_view(static_cast<const char16_t*>(number->formatText), number->formatLength / 2);
}

// The returned reference points into mStyleSet. Elements of an unordered_map stay in place when it
// grows, so callers such as RecentStyle may keep the address, but an entry must not be erased
// while they do.
const std::string& XML_SSExportDocument::AddStyle(const XML_SS_Style& key)
{
    if (auto found = mStyleSet.find(key); found != mStyleSet.end())
        return found->second;
    // The number moves on only for a new key, so identifiers run S1, S2, S3 without gaps, in the
    // order the styles are first met.
    const std::string id = "S" + std::to_string(mNextStyleNumber++);
    const std::string& stored = mStyleSet.emplace(key, id).first->second;
    CreateXMLStyle(key, stored);
    return stored;
}

void XML_SSExportDocument::CreateXMLStyle(const XML_SS_Style& key, const std::string& id)
{
    mStyles.StartTag("Style");
    mStyles.Attribute("ss:ID", id);
    // A key without part flags still needs its element, because cells refer to the identifier. It
    // is written as one empty tag.
    if (!(key.flags & (kXMLStyleAlignment | kXMLStyleBorders | kXMLStyleFont | kXMLStyleInterior | kXMLStyleNumberFormat))) {
        mStyles.CloseEmptyTag();
        return;
    }
    mStyles.CloseStartTag();
    // A flagged part is written whole, with the attributes that equal the default's too. The parts
    // come in the same order as in CreateDefaultStyle.
    if (key.flags & kXMLStyleAlignment)
        CreateXMLStyleAlignment(key.cellStyle);
    if (key.flags & kXMLStyleBorders)
        CreateXMLStyleBorders(key.cellStyle);
    if (key.flags & kXMLStyleFont)
        CreateXMLStyleFont(key.textStyle);
    if (key.flags & kXMLStyleInterior)
        CreateXMLStyleInterior(key.cellStyle);
    if (key.flags & kXMLStyleNumberFormat)
        CreateXMLStyleNumberFormat(key.numberFormat);
    mStyles.EndTag("Style");
}

void XML_SSExportDocument::CreateXMLStyleAlignment(const SVFCellStyle& style)
{
    std::string number;
    mStyles.StartTag("Alignment");
    // The indent is the top field of textControl, so the shift alone isolates it from the wrap and
    // shrink bits.
    DOMStringUtils::GetDOMStringFromInteger(style.textControl >> kSVIndentShift, number);
    mStyles.Attribute("ss:Indent", number);
    // Whole degrees: readers of the format take no fraction here.
    DOMStringUtils::GetDOMStringFromInteger(style.rotation, number);
    mStyles.Attribute("ss:Rotate", number);
    // The vertical field lies in the lowest bits and needs only the mask, while the horizontal one
    // below is shifted down as well to give the table's value.
    mStyles.Attribute("ss:Vertical", EnumName(sAlign_Vert_Enums, style.alignment & kSVVerticalMask));
    mStyles.Attribute("ss:WrapText", (style.textControl & kSVWrapText) ? "1" : "0");
    // General alignment is the format's default, written as no attribute.
    const SInt32 horizontal = (style.alignment & kSVHorizontalMask) >> kSVHorizontalShift;
    if (horizontal != kGeneralAlignment)
        mStyles.Attribute("ss:Horizontal", EnumName(sAlign_Horiz_Enums, horizontal));
    mStyles.Attribute("ss:ShrinkToFit", (style.textControl & kSVShrinkToFit) ? "1" : "0");
    mStyles.Attribute("ss:ReadingOrder", EnumName(sAlign_RdOrd_Enums, style.fillFlags >> kSVReadingOrderShift));
    mStyles.CloseEmptyTag();
}

void XML_SSExportDocument::CreateXMLStyleBorders(const SVFCellStyle& style)
{
    // The element is written even if no side has a line, so a style that differs from the default
    // by having no borders still says so.
    mStyles.StartTag("Borders");
    mStyles.CloseStartTag();
    // Each byte holds two line styles of four bits. With topBottomLines 0x21 the top gets style 2,
    // continuous of weight 2, and the bottom gets style 1, continuous of weight 1.
    CreateXMLStyleOneBorder(style.topBorder, style.topBottomLines >> 4, "Top");
    CreateXMLStyleOneBorder(style.leftBorder, style.leftRightLines >> 4, "Left");
    CreateXMLStyleOneBorder(style.bottomBorder, style.topBottomLines & 0xF, "Bottom");
    CreateXMLStyleOneBorder(style.rightBorder, style.leftRightLines & 0xF, "Right");
    // The bits from kSVDiagonalShift up tell which diagonals are drawn. Both share the line style
    // in the low four bits and one colour.
    const UInt8 directions = style.diagonal >> kSVDiagonalShift;
    if (directions & kSVDiagonalDown)
        CreateXMLStyleOneBorder(style.diagonalColor, style.diagonal & 0xF, "DiagonalLeft");
    if (directions & kSVDiagonalUp)
        CreateXMLStyleOneBorder(style.diagonalColor, style.diagonal & 0xF, "DiagonalRight");
    mStyles.EndTag("Borders");
}

void XML_SSExportDocument::CreateXMLStyleOneBorder(const RGBColor& color, UInt8 line, const char* position)
{
    // A side without a line has no element, as in Excel's files.
    if (line == kNoLine)
        return;
    std::string text;
    mStyles.StartTag("Border");
    DOMStringUtils::GetDOMStringFromColor(color, text);
    mStyles.Attribute("ss:Color", text);
    // Four bits can hold 14 and 15, but the table ends at 13. Such a line keeps its colour and
    // position and goes without weight and line style.
    const bool known = line < std::size(kBorderLines);
    if (known)
        mStyles.Attribute("ss:Weight", kBorderLines[line].weight);
    mStyles.Attribute("ss:Position", position);
    if (known)
        mStyles.Attribute("ss:LineStyle", kBorderLines[line].lineStyle);
    mStyles.CloseEmptyTag();
}

void XML_SSExportDocument::CreateXMLStyleFont(const SVFTextStyle& style)
{
    // The character set is the one of the font's text; the name is written in its own characters.
    Str255 name {};
    GetFontName(style.font, name);
    const ScriptCode script = FontToScript(style.font);
    TextEncoding encoding = 0;
    // The name is passed along with the script because fonts of one script can have different
    // encodings. If no encoding is found, 0 stands in, which is Mac Roman.
    if (UpgradeScriptInfoToTextEncoding(script, kTextLanguageDontCare, kNoRegionPreference, name, &encoding) != noErr)
        encoding = 0;
    const std::u16string fontName = DOMStringUtils::ToUTF16(FontFamilyNameUTF8(style.font));

    std::string text;
    mStyles.StartTag("Font");
    if (style.face & kSVFaceBold)
        mStyles.Attribute("ss:Bold", "1");
    // Sizes are kept in tenths of a point: 125 is written as 12.5 points, and the built-in default
    // of 90 as 9.
    DOMStringUtils::GetDOMStringFromDouble(style.size / 10.0, 2, text);
    mStyles.Attribute("ss:Size", text);
    DOMStringUtils::GetDOMStringFromColor(style.color, text);
    mStyles.Attribute("ss:Color", text);
    mStyles.Attribute("x:Family", "Automatic");
    if (style.face & kSVFaceItalic)
        mStyles.Attribute("ss:Italic", "1");
    if (style.face & kSVFaceShadow)
        mStyles.Attribute("ss:Shadow", "1");
    DOMStringUtils::GetDOMStringFromInteger(XMLSSUtils::MacEncodingToCharset(encoding), text);
    mStyles.Attribute("x:CharSet", text);
    if (style.face & kSVFaceOutline)
        mStyles.Attribute("ss:Outline", "1");
    mStyles.AttributeText("ss:FontName", fontName);
    // An element may not carry the same attribute twice, so one kind must win: single underline
    // goes before double, and below, subscript before superscript.
    if (style.face & kSVFaceUnderline)
        mStyles.Attribute("ss:Underline", "Single");
    else if (style.face & kSVFaceDoubleUnderline)
        mStyles.Attribute("ss:Underline", "Double");
    if (style.face & kSVFaceStrikeout)
        mStyles.Attribute("ss:StrikeThrough", "1");
    if (style.face & kSVFaceSubscript)
        mStyles.Attribute("ss:VerticalAlign", "Subscript");
    else if (style.face & kSVFaceSuperscript)
        mStyles.Attribute("ss:VerticalAlign", "Superscript");
    mStyles.CloseEmptyTag();
}

void XML_SSExportDocument::CreateXMLStyleInterior(const SVFCellStyle& style)
{
    // Looks the fill's bytes up in the host's pattern table. The first match wins, and a pattern
    // found nowhere keeps 0 and is written like no pattern.
    size_t pattern = 0;
    for (int i = 0; i < kSVFillPatternCount; ++i) {
        if (std::memcmp(style.fillPattern.pat, sPatterns[i], sizeof style.fillPattern.pat) == 0) {
            pattern = i;
            break;
        }
    }
    std::string text;
    mStyles.StartTag("Interior");
    DOMStringUtils::GetDOMStringFromColor(style.patternFore, text);
    mStyles.Attribute("ss:Color", text);
    if (pattern != kNoPattern)
        mStyles.Attribute("ss:Pattern", EnumName(sInterior_Pattern, SInt32(pattern)));
    DOMStringUtils::GetDOMStringFromColor(style.patternBack, text);
    mStyles.Attribute("ss:PatternColor", text);
    mStyles.CloseEmptyTag();
}

// An empty format gives an element without attributes. Only "Default" gets here that way, since
// keys from ExcelStyleToXML_SS_Style carry the number format flag only with a format.
void XML_SSExportDocument::CreateXMLStyleNumberFormat(const std::u16string& format)
{
    mStyles.StartTag("NumberFormat");
    if (!format.empty())
        mStyles.AttributeText("ss:Format", XMLSSEscapedFormatCode(format));
    mStyles.CloseEmptyTag();
}

// Bits outside the masks are ignored here. The pattern bit that shares fillFlags with the reading
// order, for one, is judged by IsInteriorDifferent.
bool XML_SSExportDocument::IsAlignmentDifferent(const SVFCellStyle& a, const SVFCellStyle& b)
{
    return (a.alignment & kAlignmentBits) != (b.alignment & kAlignmentBits) || a.rotation != b.rotation
        || (a.textControl & kTextControlBits) != (b.textControl & kTextControlBits)
        || (a.fillFlags & kReadingOrderBits) != (b.fillFlags & kReadingOrderBits);
}

bool XML_SSExportDocument::AreBordersDifferent(const SVFCellStyle& a, const SVFCellStyle& b)
{
    // The border colours, the line styles, the diagonal and its colour: bytes 4 to 37.
    const auto* first = reinterpret_cast<const UInt8*>(&a) + offsetof(SVFCellStyle, leftBorder);
    const auto* second = reinterpret_cast<const UInt8*>(&b) + offsetof(SVFCellStyle, leftBorder);
    // The range runs from leftBorder up to fillPattern, so it depends on the field order of
    // SVFCellStyle. A field moved out of it no longer counts as a border difference.
    return std::memcmp(first, second, offsetof(SVFCellStyle, fillPattern) - offsetof(SVFCellStyle, leftBorder)) != 0;
}

bool XML_SSExportDocument::IsInteriorDifferent(const SVFCellStyle& a, const SVFCellStyle& b)
{
    return (a.fillFlags & kSVStyleHasPattern) != (b.fillFlags & kSVStyleHasPattern)
        || std::memcmp(a.fillPattern.pat, b.fillPattern.pat, sizeof a.fillPattern.pat) != 0
        || !SameColor(a.patternFore, b.patternFore) || !SameColor(a.patternBack, b.patternBack);
}

bool XML_SSExportDocument::IsFontDifferent(const SVFTextStyle& a, const SVFTextStyle& b)
{
    // Compares every byte of the record, so a field added to SVFTextStyle counts as a font
    // difference without a change here.
    return std::memcmp(&a, &b, sizeof a) != 0;
}
