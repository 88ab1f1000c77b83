// A defined name (NAME, 0x0018) that the host gets as a named area: its text
// and the rectangle of one sheet it denotes. Names defined by anything but
// one 3-D reference or area are dropped. See MS-XLS 2.4.150.
#pragma once

#include "plugins/excel/records/ExRecordHeader.h"
#include "protocol/GridCell.h"

#include <vector>

class ExExternSheet;

struct ExName {
    std::vector<UInt8> text; // in the system's Mac encoding
    UInt16 sheet = 0;        // 0-based position among the workbook's BOUNDSHEET records
    SVCellArea area {};      // 0-based rows and columns

    // The English text of a built-in name's code (Print_Area is 6); null from 13 on.
    static const char* BuiltInName(UInt16 code);
    // Text in the system's Mac encoding from UTF-16.
    static std::vector<UInt8> ToSystemText(const UniChar* units, size_t count);
};

// The area of a name's formula: only the first token decides.
class ExReferenceParser {
public:
    // Excel 97: a 3-D reference or area through the external-sheet table;
    // false for any other token, a formula too short for its token, or a
    // reference into another workbook or to a deleted sheet.
    static bool GetNameArea(const ExExternSheet* table, const UInt8* formula, size_t length, ExName& name);
};

// Reads an Excel 97 NAME record into name; false for a name the host does not get.
bool ReadBiff8Name(const ExRecord& record, const ExExternSheet* table, ExName& name);
