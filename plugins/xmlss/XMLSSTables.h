// The vocabulary of the XML spreadsheet format that the importer and the
// exporter share: namespaces, the enumeration tables between attribute values
// and host codes, the fill patterns and the built-in named number formats.
#pragma once

#include "toolbox/MacTypes.h"

#include <string_view>

// Spreadsheet elements and most attributes; Excel-specific attributes.
constexpr std::string_view kSpreadsheetNamespace = "urn:schemas-microsoft-com:office:spreadsheet";
constexpr std::string_view kExcelNamespace = "urn:schemas-microsoft-com:office:excel";
constexpr std::string_view kOfficeNamespace = "urn:schemas-microsoft-com:office:office";
// The elements and attributes of rich text inside "Data".
constexpr std::string_view kHtmlNamespace = "http://www.w3.org/TR/REC-html40";

// One name of an enumeration and the host code it stands for.
struct XMLSSEnumPair {
    std::string_view name;
    SInt32 value;
};

// A table of pairs, searched in order.
struct XMLSSEnumTable {
    const XMLSSEnumPair* pairs;
    size_t count;
};

// ss:Horizontal, ss:Vertical, ss:ReadingOrder of "Alignment".
extern const XMLSSEnumTable sAlign_Horiz_Enums;
extern const XMLSSEnumTable sAlign_Vert_Enums;
extern const XMLSSEnumTable sAlign_RdOrd_Enums;
// ss:LineStyle and ss:Position of "Border".
extern const XMLSSEnumTable sBorder_LineStyle;
extern const XMLSSEnumTable sBorder_Position;
// ss:Underline and ss:VerticalAlign (face bits), x:Family (font-request family) of "Font".
extern const XMLSSEnumTable sFont_Underline;
extern const XMLSSEnumTable sFont_VerticalAlign;
extern const XMLSSEnumTable sFont_Family;
// ss:Pattern of "Interior": an index into the host's fill patterns (SVFillPatterns.h).
extern const XMLSSEnumTable sInterior_Pattern;
// ss:Type of "Data".
extern const XMLSSEnumTable sDataTypes;
// Error values and the host's error numbers.
extern const XMLSSEnumTable sErrorCodes;

// sBorder_Position values.
enum XMLSSBorderPosition : SInt32 {
    kBorderTop = 1,
    kBorderLeft = 2,
    kBorderBottom = 3,
    kBorderRight = 4,
    kBorderDiagonalLeft = 5,
    kBorderDiagonalRight = 6,
};

// sDataTypes values.
enum XMLSSDataType : SInt32 {
    kDataNumber = 0,
    kDataDateTime = 1,
    kDataBoolean = 2,
    kDataString = 3,
    kDataError = 4,
};

// A built-in number format: a name that stands for a format code.
struct XMLSSNamedFormat {
    std::string_view name;
    std::u16string_view code;
};
constexpr size_t kNamedFormatCount = 18;
extern const XMLSSNamedFormat sNamedFormats[kNamedFormatCount];

// The code a built-in format name stands for; empty when the text names none.
std::u16string_view NamedFormatCode(std::u16string_view name);
