/*
 * Turns a "border" element into line style codes and colours. UpdateBorder sends each side's
 * element to ReadBorder, which gets the code from LineStyleOf and the colour from node2Color.
 */
#include "plugins/xlsx/styles/CBorder.h"

#include "plugins/xlsx/xml/XmlNodes.h"

#include <libxml/tree.h>

#include <string_view>

UInt8 CBorder::LineStyleOf(const std::optional<std::string>& style)
{
    // The index is the code, so the order must not change: "thin" gives 1 and "slantDashDot" gives
    // 13.
    static constexpr std::string_view kStyles[] = {
        "none", "thin", "medium", "dashed", "dotted", "thick", "double", "hair", "mediumDashed", "dashDot",
        "mediumDashDot", "dashDotDot", "mediumDashDotDot", "slantDashDot",
    };
    if (!style)
        return 0;
    for (size_t code = 0; code < std::size(kStyles); ++code) {
        if (Compare(*style, kStyles[code]) == 0)
            return UInt8(code);
    }
    return 0;
}

void CBorder::ReadBorder(const xmlNode* element, XCellBorder& border, const CTheme* theme)
{
    // Reset first, so a side element without style or colour yields no line in black.
    border = XCellBorder();
    border.style = LineStyleOf(GetProp(element, "style"));
    if (const xmlNode* color = FindChildren(element->children, XmlNs::kSpreadsheet, "color", true))
        node2Color(color, border.color, theme);
}

// Sides with no element keep their values, as do the diagonal flags when their attribute gives no
// value. "start" and "end" share the left and right members, so if both spellings occur the later
// element wins.
void CBorder::UpdateBorder(const xmlNode* border, const CTheme* theme)
{
    for (const xmlNode* child = FirstElement(border); child; child = NextElement(child)) {
        if (NamespaceOf(child) != XmlNs::kSpreadsheet)
            continue;
        const std::string_view name = LocalName(child);
        if (name == "left" || name == "start")
            ReadBorder(child, left, theme);
        else if (name == "right" || name == "end")
            ReadBorder(child, right, theme);
        else if (name == "top")
            ReadBorder(child, top, theme);
        else if (name == "bottom")
            ReadBorder(child, bottom, theme);
        else if (name == "diagonal")
            ReadBorder(child, diagonal, theme);
    }
    if (const std::optional<bool> up = GetPropAsBool(border, "diagonalUp"))
        diagonalUp = *up;
    if (const std::optional<bool> down = GetPropAsBool(border, "diagonalDown"))
        diagonalDown = *down;
}
