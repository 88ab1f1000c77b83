/*
 * Reads an xf's ids, alignment and protection into a CStyle, and packs a resolved CStyle into the
 * bit fields of the host's cell style record. LoadXf can run twice on one object, first for the
 * cell style and then for the cell format, so an id the second xf lacks keeps the first one's
 * value. It stores the ids alone: the caller must copy the font, fill and border they name into
 * the style before ApplyCellStyle, which reads those copies and never the ids.
 */
#include "plugins/xlsx/styles/CStyle.h"

#include "plugins/common/SVFillPatterns.h"
#include "plugins/xlsx/xml/XmlNodes.h"

#include <algorithm>
#include <cstring>

namespace {

// The position in values is the code stored, so the order of each list matters: "center" is third
// in the horizontal list and gives 2. A missing or unlisted value leaves out as it was, which
// keeps the default.
void ReadChoice(const xmlNode* element, const char* attribute, std::initializer_list<const char*> values, SInt16& out)
{
    const std::optional<std::string> value = GetProp(element, attribute);
    if (!value)
        return;
    SInt16 index = 0;
    for (const char* candidate : values) {
        if (Compare(*value, candidate) == 0) {
            out = index;
            return;
        }
        ++index;
    }
}

void ReadInteger(const xmlNode* element, const char* attribute, SInt16& out)
{
    // Clamped before narrowing, so 70000 becomes 32767 instead of wrapping to 4464.
    if (const std::optional<SInt64> value = GetPropAsLong(element, attribute))
        out = SInt16(std::clamp<SInt64>(*value, INT16_MIN, INT16_MAX));
}

void ReadFlag(const xmlNode* element, const char* attribute, SInt16& out)
{
    if (const std::optional<bool> value = GetPropAsBool(element, attribute))
        out = *value ? 1 : 0;
}

// Whether an xf keeps the group an apply flag names from its cell style: a
// flag present and not true (Booleans are "1" or "true").
bool KeepsGroup(const xmlNode* xf, const char* applyFlag)
{
    // An absent flag gives false, just as a true one does; only an explicit false keeps the group.
    const std::optional<bool> applies = GetPropAsBool(xf, applyFlag);
    return applies && !*applies;
}

} // namespace

void CStyle::Reset()
{
    *this = CStyle();
}

void CStyle::LoadXf(const xmlNode* xf)
{
    // Ids are stored unchecked, even negative or too large ones; CStyleSheet tests them when it
    // looks the entries up.
    if (const std::optional<SInt64> value = GetPropAsLong(xf, "numFmtId"))
        numFmtId = *value;
    if (const std::optional<SInt64> value = GetPropAsLong(xf, "fontId"))
        fontId = *value;
    if (const std::optional<SInt64> value = GetPropAsLong(xf, "fillId"))
        fillId = *value;
    if (const std::optional<SInt64> value = GetPropAsLong(xf, "borderId"))
        borderId = *value;
    if (const xmlNode* child = FirstChild(xf, XmlNs::kSpreadsheet, "alignment")) {
        // Starting from the defaults keeps the cell style's values from showing through: if it
        // wraps text and this child sets only "horizontal", wrap ends as 0.
        alignment = XCellAlignment();
        ReadChoice(child, "horizontal",
            {"general", "left", "center", "right", "fill", "justify", "centerContinuous", "distributed"},
            alignment.horizontal);
        ReadChoice(child, "vertical", {"top", "center", "bottom", "justify", "distributed"}, alignment.vertical);
        ReadInteger(child, "textRotation", alignment.rotation);
        ReadInteger(child, "indent", alignment.indent);
        ReadInteger(child, "relativeIndent", alignment.relativeIndent);
        ReadInteger(child, "readingOrder", alignment.readingOrder);
        ReadFlag(child, "wrapText", alignment.wrap);
        ReadFlag(child, "justifyLastLine", alignment.justifyLastLine);
        ReadFlag(child, "shrinkToFit", alignment.shrinkToFit);
    } else if (!KeepsGroup(xf, "applyAlignment")) {
        alignment = XCellAlignment();
    }
    if (const xmlNode* child = FirstChild(xf, XmlNs::kSpreadsheet, "protection")) {
        protection = XCellProtection();
        ReadFlag(child, "locked", protection.locked);
        ReadFlag(child, "hidden", protection.hidden);
    } else if (!KeepsGroup(xf, "applyProtection")) {
        protection = XCellProtection();
    }
}

void CStyle::ApplyCellStyle(SVFCellStyle& style) const
{
    // Distributed is written as justify, because the test below lets only codes 0 to 6 into the
    // field.
    const SInt16 horizontal = alignment.horizontal == kSVAlignDistributed ? kSVAlignJustify : alignment.horizontal;
    if (horizontal >= 0 && horizontal <= 6)
        style.alignment = UInt8((style.alignment & ~kSVHorizontalMask) | horizontal << kSVHorizontalShift);
    const SInt16 vertical = alignment.vertical == kSVVAlignDistributed ? kSVVAlignJustify : alignment.vertical;
    if (vertical >= 0 && vertical <= 3)
        style.alignment = UInt8((style.alignment & ~kSVVerticalMask) | vertical);
    style.rotation = UInt8(alignment.rotation);
    // The limit of 15 keeps the indent within four bits. Below it, wrap is bit 3, justifyLastLine
    // bit 2 and shrinkToFit bit 1, so wrap with shrinkToFit gives 8 + 2 = 10.
    const UInt8 indent = UInt8(std::clamp<SInt16>(alignment.indent, 0, 15));
    style.textControl = UInt8(indent << kSVIndentShift | (alignment.wrap & 1) << 3
        | (alignment.justifyLastLine & 1) << 2 | (alignment.shrinkToFit & 1) << 1);
    style.fillFlags = UInt8((style.fillFlags & 0x3F) | (alignment.readingOrder & 3) << kSVReadingOrderShift);
    // Shares its byte with the two alignments written above, so the mask clears just bits 6 and 7.
    // The default protection, locked and not hidden, sets 0x80.
    style.alignment = UInt8((style.alignment & 0x3F) | (protection.locked & 1) << 7 | (protection.hidden & 1) << 6);
    if (fill.kind == CFill::Kind::kPattern) {
        style.patternFore = fill.foreground;
        style.patternBack = fill.background;
        // Pattern 0 copies the two colours above but neither sets the flag nor writes fillPattern.
        // The upper bound also limits the index into sPatterns.
        if (fill.pattern >= 1 && fill.pattern <= 18) {
            style.fillFlags |= kSVStyleHasPattern;
            std::memcpy(&style.fillPattern, sPatterns[fill.pattern], sizeof style.fillPattern);
        }
    }
    // Two line styles share a byte, the first in the high half: left 1 and right 2 give 0x12.
    style.leftRightLines = UInt8((border.left.style & 0x0F) << 4 | (border.right.style & 0x0F));
    style.topBottomLines = UInt8((border.top.style & 0x0F) << 4 | (border.bottom.style & 0x0F));
    style.leftBorder = border.left.color;
    style.rightBorder = border.right.color;
    style.topBorder = border.top.color;
    style.bottomBorder = border.bottom.color;
    // Stays 0 when neither diagonal is set. Both diagonals share one line style and one colour.
    UInt8 direction = 0;
    if (border.diagonalUp && border.diagonalDown)
        direction = kSVDiagonalBoth;
    else if (border.diagonalUp)
        direction = kSVDiagonalUp;
    else if (border.diagonalDown)
        direction = kSVDiagonalDown;
    style.diagonal = UInt8(direction << kSVDiagonalShift | (border.diagonal.style & 0x0F));
    style.diagonalColor = border.diagonal.color;
}
