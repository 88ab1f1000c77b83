// One cell format of the style sheet, resolved: an "xf" of "cellXfs" over
// the cell style ("xf" of "cellStyleXfs") it names, with copies of the
// number format, font, fill and border it names, and its translation into
// the host's cell style record.
#pragma once

#include "plugins/xlsx/styles/CBorder.h"
#include "plugins/xlsx/styles/CFill.h"
#include "plugins/xlsx/styles/CFont.h"
#include "protocol/SVCellRecords.h"

#include <vector>

struct XCellAlignment {
    SInt16 horizontal = 0; // 0 general, 1 left, 2 center, 3 right, 4 fill, 5 justify, 6 centre continuous, 7 distributed
    SInt16 vertical = 2;   // 0 top, 1 center, 2 bottom, 3 justify, 4 distributed
    SInt16 rotation = 0;   // 0-90 counter-clockwise, 91-180 clockwise as 90 + degrees, 255 vertical
    SInt16 wrap = 0;
    SInt16 indent = 0;
    SInt16 relativeIndent = 0;
    SInt16 justifyLastLine = 0;
    SInt16 shrinkToFit = 0;
    SInt16 readingOrder = 0; // 0 context, 1 left to right, 2 right to left
};

struct XCellProtection {
    SInt16 locked = 1; // cells are locked unless a format says otherwise
    SInt16 hidden = 0;
};

struct CNumFmt {
    SInt32 id = 0;
    std::vector<UniChar> code; // empty: General
};

class CStyle {
public:
    // The reset format: empty number format, reset font, fill and border,
    // ids 0, default alignment and protection.
    void Reset();
    // Reads one "xf" element over the format. The ids it names replace the
    // current ones, whatever its apply flags say: spreadsheet programs show
    // a cell format's own number format, font, fill and border, and the ids
    // it lacks stay its cell style's. Its "alignment" and "protection"
    // children replace those groups whole; without one, a group the xf says
    // it does not apply ("applyAlignment" false) stays as it was (its cell
    // style's), and any other is reset to the defaults.
    void LoadXf(const xmlNode* xf);
    // Writes the format into a cleared host cell style: alignment,
    // protection, the pattern fill and the border.
    void ApplyCellStyle(SVFCellStyle& style) const;

    XCellAlignment alignment;
    XCellProtection protection;
    SInt64 numFmtId = 0;
    SInt64 fontId = 0;
    SInt64 fillId = 0;
    SInt64 borderId = 0;

    CNumFmt numFmt;
    CFont font;
    CFill fill;
    CBorder border;
};
