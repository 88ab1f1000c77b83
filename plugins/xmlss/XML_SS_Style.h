// The formatting one exported style stands for: what a cell's style, text
// style and number format give, and which of its parts the style writes.
// Cells with equal keys share one style.
#pragma once

#include "protocol/SVCellRecords.h"

#include <string>

// XML_SS_Style::flags: the parts a style writes.
constexpr UInt32 kXMLStyleAlignment = 0x1;
constexpr UInt32 kXMLStyleBorders = 0x80;
constexpr UInt32 kXMLStyleFont = 0x2000;
constexpr UInt32 kXMLStyleInterior = 0x2000000;
constexpr UInt32 kXMLStyleNumberFormat = 0x40000000;
// Only the "Default" style carries it, so no cell's key equals the default's.
constexpr UInt32 kXMLStyleDefault = 0x10000000;
constexpr UInt32 kXMLStyleAllOfDefault = 0x52002081;

struct XML_SS_Style {
    std::u16string numberFormat; // empty when none
    SVFCellStyle cellStyle {};
    SVFTextStyle textStyle {};
    UInt32 flags = 0;

    bool operator==(const XML_SS_Style& other) const;
};

struct XML_SS_StyleHash {
    size_t operator()(const XML_SS_Style& style) const;
};

// The ELF hash of UTF-16 units.
UInt32 hash_uni_string(const std::u16string& text);
