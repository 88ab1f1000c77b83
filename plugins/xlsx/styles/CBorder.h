// A border of the style sheet: the line style and colour of each side and
// the diagonals, with the host's line style codes.
#pragma once

#include "plugins/xlsx/xml/XmlColors.h"

struct XCellBorder {
    UInt8 style = 0; // 0 none, 1 thin, ... 13 slanted dash-dot
    RGBColor color = kBlackColor;
};

class CBorder {
public:
    // Reads a "border" element.
    void UpdateBorder(const xmlNode* border, const CTheme* theme);
    // The line style code of a "style" value; 0 for a missing or unknown one.
    static UInt8 LineStyleOf(const std::optional<std::string>& style);

    XCellBorder left;
    XCellBorder right;
    XCellBorder top;
    XCellBorder bottom;
    XCellBorder diagonal;
    bool diagonalUp = false;
    bool diagonalDown = false;

private:
    static void ReadBorder(const xmlNode* element, XCellBorder& border, const CTheme* theme);
};
