// One style of an XML spreadsheet's "Styles" element: what it sets of the
// host's cell and text styles, its number format and its parent.
#pragma once

#include "protocol/SVCellRecords.h"

#include <string>

// ExStyle::groups: the child elements a style defines.
constexpr UInt32 kStyleAlignment = 0x1;
constexpr UInt32 kStyleBorders = 0x80;
constexpr UInt32 kStyleFont = 0x2000;
constexpr UInt32 kStyleInterior = 0x2000000;
constexpr UInt32 kStyleNumberFormat = 0x40000000;

struct ExStyle {
    std::string parent;         // the parent's ss:ID (UTF-8); empty without a parent
    SVFCellStyle cellStyle {};
    SVFTextStyle textStyle {};
    std::u16string numberFormat; // a built-in format name or a format code
    UInt32 groups = 0;
    UInt32 emptyGroups = 0; // of the groups, those whose element set nothing ("<NumberFormat/>")
};
