/*
 * Collects the styles of a spreadsheet from start tags and answers look-ups with complete ones.
 * Reading runs from BeginStyles through BeginStyle, the Handle methods and EndStyle for each
 * style: the Handle methods write into mCurrent and mark the group they touched, and EndStyle
 * files the result in mStyles. GetOneStyle tries mRecent, then mResolved, and otherwise has
 * Resolve follow the parents and Overlay copy the marked groups. Both caches depend on mStyles and
 * mDefault, so each change to these drops them.
 */
#include "plugins/xmlss/SVXMLStyleTable.h"

#include "framework/core/LException.h"
#include "plugins/common/SVFillPatterns.h"
#include "plugins/common/SVImporter.h"
#include "plugins/xmlss/DOMStringUtils.h"
#include "plugins/xmlss/SVXMLNames.h"
#include "plugins/xmlss/SVXMLParser.h"
#include "protocol/XFont.h"
#include "toolbox/fonts/SymbolFontCharacters.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_set>
#include <vector>

namespace {

constexpr std::string_view kDefaultID = "Default";
constexpr RGBColor kColorBlack = {0, 0, 0};
constexpr RGBColor kColorWhite = {0xFFFF, 0xFFFF, 0xFFFF};
constexpr SInt16 kDefaultSize = 100; // tenths of a point
constexpr UInt8 kAlignmentBits = kSVHorizontalMask | kSVVerticalMask;
constexpr UInt8 kReadingOrderBits = 0xC0;
constexpr UInt8 kIndentBits = 0xF0;
// The two direction flags of the diagonal byte; its low four bits hold the line style.
constexpr UInt8 kDiagonalDirections = 0xC0;

// The name must come from SVXMLNames, because Find compares addresses. An attribute written
// without a prefix is in no namespace and is not found. When nothing is found, value keeps what it
// held, so callers that reuse one variable must test the result.
bool FindSS(const SVXMLNames& names, const SVXMLElement& element, const char* name, std::string_view& value)
{
    return element.Find(name, names.SpreadsheetNamespace, value);
}

// Sets an enumeration value through a table; a name the table lacks changes nothing.
template <class Apply>
void ReadEnum(const SVXMLNames& names, const SVXMLElement& element, const char* name, const XMLSSEnumTable& table,
              Apply&& apply)
{
    std::string_view text;
    bool found = false;
    if (!FindSS(names, element, name, text))
        return;
    const SInt32 value = DOMStringUtils::GetEnumValueFromDOMString(table, text, found);
    if (found)
        apply(value);
}

// The line style of a border by its name and weight; -1 for none.
SInt32 BorderLineStyle(SInt32 named, double weight)
{
    // Weight picks the thickness: "Continuous" with weight 2 fails the tests for 0.5 and 1.5,
    // passes 2.5 and gives the medium line, while 3 gives the thick one. Names without a case of
    // their own ignore the weight.
    switch (named) {
    case kSVLineThin: // "Continuous"
        return weight <= 0.5 ? kSVLineHair : weight <= 1.5 ? kSVLineThin : weight <= 2.5 ? kSVLineMedium : kSVLineThick;
    case kSVLineDashed:
        return weight <= 1.5 ? kSVLineDashed : kSVLineMediumDashed;
    case kSVLineDashDot:
        return weight <= 1.5 ? kSVLineDashDot : kSVLineMediumDashDot;
    default:
        return named;
    }
}

// Failure shows in serviceResult, not in the returned number. Throwing before the number is used
// keeps a failed request out of mFonts and leaves mDefaultFontMatched false, so a later call asks
// again.
SInt16 MatchFont(XFont& request)
{
    const SInt32 font = CallBackFont(gParamBlock, &request);
    if (gParamBlock && gParamBlock->serviceResult != noErr)
        Throw_(gParamBlock->serviceResult);
    return SInt16(font);
}

} // namespace

// The names are kept by reference and must outlive the table.
SVXMLStyleTable::SVXMLStyleTable(const SVXMLNames& names) : mNames(names)
{
}

// Uses mDefaultFont as it stands, which is 0 until BeginStyles has matched it.
void SVXMLStyleTable::SetStyleDefaults(ExStyle& style) const
{
    style = ExStyle {};
    style.cellStyle.alignment = kSVVAlignBottom;
    style.cellStyle.leftBorder = style.cellStyle.rightBorder = kColorBlack;
    style.cellStyle.topBorder = style.cellStyle.bottomBorder = kColorBlack;
    style.cellStyle.diagonalColor = kColorBlack;
    style.cellStyle.patternFore = style.cellStyle.patternBack = kColorWhite;
    style.textStyle.font = mDefaultFont;
    style.textStyle.size = kDefaultSize;
    style.textStyle.color = kColorBlack;
}

void SVXMLStyleTable::BeginStyles()
{
    // The font service is asked once, also when Styles follows the set-up at the root.
    if (!mDefaultFontMatched) {
        XFont request {};
        std::strcpy(request.name, "Arial");
        mDefaultFont = MatchFont(request);
        mDefaultFontMatched = true;
    }
    SetStyleDefaults(mDefault);
    // Stored under its identifier too, so that a look-up or a parent naming "Default" finds an
    // entry even when the file defines none.
    mStyles.insert_or_assign(std::string(kDefaultID), mDefault);
    // mRecent points into mResolved, so the two are emptied together, with no look-up in between.
    mResolved.clear();
    mRecent.Clear();
}

bool SVXMLStyleTable::BeginStyle(const SVXMLElement& element)
{
    std::string_view id;
    if (!FindSS(mNames, element, mNames.ID, id))
        return false;
    mCurrentID.assign(id);
    // Every style starts as a copy of the Default style as read so far, so attributes its elements
    // omit keep those values. A Default style stored later does not reach styles already read.
    mCurrent = mDefault;
    std::string_view parent;
    if (FindSS(mNames, element, mNames.Parent, parent) && !parent.empty()) {
        mCurrent.parent.assign(parent);
        // What the Default style's empty elements give is no value of this
        // style's own: the parent's shows ("<NumberFormat/>" is everywhere).
        mCurrent.groups &= ~mDefault.emptyGroups;
        mCurrent.emptyGroups = 0;
    }
    return true;
}

void SVXMLStyleTable::EndStyle()
{
    // A repeated identifier replaces the earlier style.
    const ExStyle& stored = mStyles.insert_or_assign(mCurrentID, mCurrent).first->second;
    if (mCurrentID == kDefaultID)
        mDefault = stored;
    // Any resolved style may have this one among its parents, so all resolutions are dropped, not
    // just the one of this identifier.
    mResolved.clear();
    mRecent.Clear();
}

void SVXMLStyleTable::SetGroup(UInt32 group, bool empty)
{
    mCurrent.groups |= group;
    // Resolve and Overlay look at groups alone, so an empty element still lays its group over the
    // parent's. The empty mark counts when BeginStyle takes it from mDefault.
    if (empty)
        mCurrent.emptyGroups |= group;
    else
        mCurrent.emptyGroups &= ~group;
}

void SVXMLStyleTable::HandleAlignment(const SVXMLElement& element)
{
    SVFCellStyle& style = mCurrent.cellStyle;
    SetGroup(kStyleAlignment, element.AttributeCount() == 0);
    ReadEnum(mNames, element, mNames.Horizontal, sAlign_Horiz_Enums, [&](SInt32 value) {
        // Several settings share a byte, so each one clears its own bits before setting them; the
        // mask on the value keeps it from spilling into its neighbours.
        style.alignment = UInt8((style.alignment & ~kSVHorizontalMask) | (value & 7) << kSVHorizontalShift);
    });
    ReadEnum(mNames, element, mNames.Vertical, sAlign_Vert_Enums, [&](SInt32 value) {
        style.alignment = UInt8((style.alignment & ~kSVVerticalMask) | (value & 7));
    });
    std::string_view text;
    if (FindSS(mNames, element, mNames.Indent, text)) {
        const SInt32 indent = DOMStringUtils::GetIntegerFromDOMString(text);
        style.textControl = UInt8((style.textControl & ~kIndentBits) | (indent & 0xF) << kSVIndentShift);
    }
    ReadEnum(mNames, element, mNames.ReadingOrder, sAlign_RdOrd_Enums, [&](SInt32 value) {
        style.fillFlags = UInt8((style.fillFlags & ~kReadingOrderBits) | (value & 3) << kSVReadingOrderShift);
    });
    if (FindSS(mNames, element, mNames.Rotate, text)) {
        // Toward zero; a negative angle wraps to 256 plus the angle.
        const double angle = std::clamp(DOMStringUtils::GetDoubleFromDOMString(text), -1e9, 1e9);
        // The clamp comes first because converting a double beyond the integer's range is
        // undefined. For example, -45.7 becomes -45 and is stored as 211.
        style.rotation = UInt8(SInt64(angle) & 0xFF);
    }
    if (FindSS(mNames, element, mNames.ShrinkToFit, text)) {
        const bool shrink = DOMStringUtils::GetIntegerFromDOMString(text) & 1;
        // Written for both answers, since a 0 must clear a flag copied from the Default style.
        style.textControl = UInt8((style.textControl & ~kSVShrinkToFit) | (shrink ? kSVShrinkToFit : 0));
    }
    if (FindSS(mNames, element, mNames.WrapText, text)) {
        const bool wrap = DOMStringUtils::GetIntegerFromDOMString(text) & 1;
        style.textControl = UInt8((style.textControl & ~kSVWrapText) | (wrap ? kSVWrapText : 0));
    }
}

// Must run before the Border children: HandleOneBorder removes the empty mark but does not mark
// the group itself.
void SVXMLStyleTable::HandleBorders()
{
    SetGroup(kStyleBorders, true); // until a Border is read
}

void SVXMLStyleTable::HandleOneBorder(const SVXMLElement& element)
{
    bool known = false;
    std::string_view text;
    if (!FindSS(mNames, element, mNames.Position, text))
        return;
    const SInt32 position = DOMStringUtils::GetEnumValueFromDOMString(sBorder_Position, text, known);
    if (!known)
        return;
    // Reached only with a known position, so a Border without one leaves the group marked empty.
    mCurrent.emptyGroups &= ~kStyleBorders;

    RGBColor color = kColorBlack;
    bool automatic = false;
    const bool hasColor = FindSS(mNames, element, mNames.Color, text) && DOMStringUtils::GetColorFromDOMString(text, color, automatic);
    const double weight = FindSS(mNames, element, mNames.Weight, text) ? DOMStringUtils::GetDoubleFromDOMString(text) : 0;
    // Stays -1 when the line style is missing or unknown; hasLine then keeps the meaningless
    // nibble from being stored. A missing weight counts as 0, which makes "Continuous" a hairline.
    SInt32 line = -1;
    ReadEnum(mNames, element, mNames.LineStyle, sBorder_LineStyle, [&](SInt32 value) { line = BorderLineStyle(value, weight); });
    const bool hasLine = line >= 0;
    const UInt8 nibble = UInt8(line & 0xF);

    SVFCellStyle& style = mCurrent.cellStyle;
    auto high = [&](UInt8& byte) { byte = UInt8((byte & 0x0F) | nibble << 4); };
    auto low = [&](UInt8& byte) { byte = UInt8((byte & 0xF0) | nibble); };
    switch (position) {
    case kBorderTop:
        if (hasColor)
            style.topBorder = color;
        if (hasLine)
            high(style.topBottomLines);
        break;
    case kBorderLeft:
        if (hasColor)
            style.leftBorder = color;
        if (hasLine)
            high(style.leftRightLines);
        break;
    case kBorderBottom:
        if (hasColor)
            style.bottomBorder = color;
        if (hasLine)
            low(style.topBottomLines);
        break;
    case kBorderRight:
        if (hasColor)
            style.rightBorder = color;
        if (hasLine)
            low(style.leftRightLines);
        break;
    default: // the two diagonals
        // The direction flags add up, so a cell can have both diagonals. Color and line style
        // exist once for the two, and the Border read last decides them.
        style.diagonal |= UInt8(position == kBorderDiagonalLeft ? kSVDiagonalDown : kSVDiagonalUp) << kSVDiagonalShift;
        if (hasColor)
            style.diagonalColor = color;
        if (hasLine)
            low(style.diagonal);
        break;
    }
}

void SVXMLStyleTable::HandleFont(const SVXMLElement& element)
{
    SVFTextStyle& style = mCurrent.textStyle;
    SetGroup(kStyleFont, element.AttributeCount() == 0);
    std::string_view text;
    if (FindSS(mNames, element, mNames.FontName, text))
        SetFont(element, text, style);

    struct FaceAttribute {
        const char* name;
        UInt32 bit;
    };
    const FaceAttribute faces[] = {
        {mNames.Bold, kSVFaceBold}, {mNames.Italic, kSVFaceItalic}, {mNames.Outline, kSVFaceOutline},
        {mNames.Shadow, kSVFaceShadow}, {mNames.StrikeThrough, kSVFaceStrikeout},
    };
    for (const FaceAttribute& face : faces) {
        if (FindSS(mNames, element, face.name, text) && DOMStringUtils::GetIntegerFromDOMString(text) == 1)
            style.face |= face.bit;
    }
    // The tables for Underline and VerticalAlign yield face bits, which join those set above.
    ReadEnum(mNames, element, mNames.Underline, sFont_Underline, [&](SInt32 value) { style.face |= UInt32(value); });
    ReadEnum(mNames, element, mNames.VerticalAlign, sFont_VerticalAlign,
        [&](SInt32 value) { style.face |= UInt32(value); });
    bool automatic = false;
    if (FindSS(mNames, element, mNames.Color, text))
        DOMStringUtils::GetColorFromDOMString(text, style.color, automatic);
    if (FindSS(mNames, element, mNames.Size, text)) {
        const double size = DOMStringUtils::GetDoubleFromDOMString(text);
        if (size > 0)
            style.size = SInt16(std::min(size * 10, 32767.0));
    }
}

void SVXMLStyleTable::SetFont(const SVXMLElement& element, std::string_view name, SVFTextStyle& style)
{
    // The character set and family kind the element asks for, 0 where it says none.
    SInt16 charSet = 0;
    SInt16 family = 0;
    std::string_view text;
    if (element.Find(mNames.CharSet, mNames.ExcelNamespace, text))
        charSet = SInt16(std::clamp<SInt32>(DOMStringUtils::GetIntegerFromDOMString(text), -32768, 32767));
    if (element.Find(mNames.Family, mNames.ExcelNamespace, text)) {
        bool found = false;
        const SInt32 kind = DOMStringUtils::GetEnumValueFromDOMString(sFont_Family, text, found);
        if (found)
            family = SInt16(kind);
    }
    // Settled before the look-up in mFonts, whose early return would otherwise skip it. The flag
    // is also cleared, because the style may be a copy of one with a symbol font.
    if (grix::fonts::IsSymbolFontName(name))
        style.flags |= kSVTextSymbolFont;
    else
        style.flags = SInt16(style.flags & ~kSVTextSymbolFont);
    // The key includes character set and family because the request carries them too, and the same
    // name may get another font with them. The name is copied, as the view is valid only during
    // the parser's call.
    auto key = std::make_tuple(std::string(name), charSet, family);
    if (auto found = mFonts.find(key); found != mFonts.end()) {
        style.font = found->second;
        return;
    }
    XFont request {};
    SetXFontName(request, name);
    request.charSet = charSet;
    request.family = family;
    style.font = MatchFont(request);
    // Once the map is full, its fonts stay and further ones are requested from the host each time.
    if (mFonts.size() < kMostFontsKept)
        mFonts.emplace(std::move(key), style.font);
}

void SVXMLStyleTable::HandleInterior(const SVXMLElement& element)
{
    SVFCellStyle& style = mCurrent.cellStyle;
    SetGroup(kStyleInterior, element.AttributeCount() == 0);
    std::string_view text;
    bool automatic = false;
    if (FindSS(mNames, element, mNames.Color, text))
        DOMStringUtils::GetColorFromDOMString(text, style.patternFore, automatic);
    if (FindSS(mNames, element, mNames.PatternColor, text))
        DOMStringUtils::GetColorFromDOMString(text, style.patternBack, automatic);
    ReadEnum(mNames, element, mNames.Pattern, sInterior_Pattern, [&](SInt32 value) {
        if (value != 0)
            style.fillFlags |= kSVStyleHasPattern;
        // The value indexes sPatterns directly, so every value in sInterior_Pattern needs its
        // entry there.
        std::memcpy(style.fillPattern.pat, sPatterns[value], sizeof style.fillPattern.pat);
    });
}

void SVXMLStyleTable::HandleNumberFormat(const SVXMLElement& element)
{
    std::string_view text;
    const bool found = FindSS(mNames, element, mNames.Format, text);
    // Text is still empty when Format is missing, so a missing and an empty Format both count as
    // empty. They differ below: an empty one replaces the copied format, a missing one leaves it.
    SetGroup(kStyleNumberFormat, text.empty());
    if (found)
        mCurrent.numberFormat = DOMStringUtils::ToUTF16(text);
}

// The reference holds until the next BeginStyles or EndStyle. Adding to an unordered_map does not
// move its elements, so further look-ups leave it, and the pointers in mRecent, valid. Unknown
// identifiers are cached as well.
const ExStyle& SVXMLStyleTable::GetOneStyle(std::string_view identifier)
{
    if (const ExStyle* recent = mRecent.Find(identifier))
        return *recent;
    auto found = mResolved.find(identifier);
    if (found == mResolved.end()) {
        ExStyle resolved;
        Resolve(identifier, resolved);
        found = mResolved.emplace(std::string(identifier), std::move(resolved)).first;
    }
    mRecent.Remember(identifier, found->second);
    return found->second;
}

void SVXMLStyleTable::Resolve(std::string_view identifier, ExStyle& out) const
{
    // The chain from the style up to its farthest parent, without repeats.
    std::vector<const ExStyle*> chain;
    // The views refer to the caller's identifier and to parent strings inside mStyles, which does
    // not change during the walk.
    std::unordered_set<std::string_view> seen;
    std::string_view id = identifier;
    bool endsAtDefault = false;
    for (;;) {
        auto entry = mStyles.find(id);
        // If a names b and b names a, the chain is a, b and the second a stops the walk. An
        // unknown identifier leaves the chain empty, and the result is mDefault alone.
        if (entry == mStyles.end() || !seen.insert(id).second)
            break; // unknown, or a loop: the chain ends at the Default style
        chain.push_back(&entry->second);
        if (entry->second.parent.empty()) {
            endsAtDefault = id == kDefaultID;
            break;
        }
        id = entry->second.parent;
    }
    if (endsAtDefault) {
        // The Default entry is the base itself and is copied whole, so it must leave the chain
        // before the rest is laid over it.
        out = *chain.back();
        chain.pop_back();
    } else {
        out = mDefault;
    }
    // From the farthest parent to the style itself, so the nearer one wins: for s3 with parent s2
    // and s2 with parent s1, the order is s1, s2, s3.
    for (auto entry = chain.rbegin(); entry != chain.rend(); ++entry)
        Overlay(**entry, out);
}

// Copies values only: the groups and parent in out remain those of the base style, not of the
// identifier asked for.
void SVXMLStyleTable::Overlay(const ExStyle& entry, ExStyle& out)
{
    const SVFCellStyle& from = entry.cellStyle;
    SVFCellStyle& to = out.cellStyle;
    if (entry.groups & kStyleAlignment) {
        to.alignment = UInt8((to.alignment & ~kAlignmentBits) | (from.alignment & kAlignmentBits));
        to.rotation = from.rotation;
        const UInt8 control = kIndentBits | kSVWrapText | kSVShrinkToFit;
        to.textControl = UInt8((to.textControl & ~control) | (from.textControl & control));
        // fillFlags is shared with the pattern flag of the interior group, so only the reading
        // order moves: 0x45 under 0x83 gives 0x85.
        to.fillFlags = UInt8((to.fillFlags & ~kReadingOrderBits) | (from.fillFlags & kReadingOrderBits));
    }
    if (entry.groups & kStyleBorders) {
        to.leftBorder = from.leftBorder;
        to.rightBorder = from.rightBorder;
        to.topBorder = from.topBorder;
        to.bottomBorder = from.bottomBorder;
        to.leftRightLines = from.leftRightLines;
        to.topBottomLines = from.topBottomLines;
        const UInt8 diagonal = kDiagonalDirections | 0x0F;
        to.diagonal = UInt8((to.diagonal & ~diagonal) | (from.diagonal & diagonal));
        to.diagonalColor = from.diagonalColor;
    }
    // The text style is replaced as a unit, including fields the Font element did not name.
    if (entry.groups & kStyleFont)
        out.textStyle = entry.textStyle;
    if (entry.groups & kStyleInterior) {
        to.patternFore = from.patternFore;
        to.patternBack = from.patternBack;
        to.fillPattern = from.fillPattern;
        to.fillFlags = UInt8((to.fillFlags & ~kSVStyleHasPattern) | (from.fillFlags & kSVStyleHasPattern));
    }
    if (entry.groups & kStyleNumberFormat)
        out.numberFormat = entry.numberFormat;
}
