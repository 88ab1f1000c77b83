// The cells an export walk of a sheet hands out (between BeginExport and
// EndExport), for tests that look at what a reader stored: each with its text
// and formula in UTF-16, its value and its style.
#pragma once

#include "model/SVSheet.h"
#include "protocol/SVCallbackData.h"
#include "protocol/SVCellRecords.h"

// Calls visit(cell, text, value, style) for each cell left in the walk.
template <typename Visit>
void ForEachExportedCell(SVSheet& sheet, Visit&& visit)
{
    for (;;) {
        SVFCellStyle style {};
        SVFCellAltData value {};
        SVFCellText text {};
        text.textEncoding = kSVFirstUnicodeEncoding;
        text.formulaEncoding = kSVFirstUnicodeEncoding;
        text.altData = &value;
        SVFCellData cell {};
        cell.content.style = &style;
        cell.content.text = &text;
        if (!sheet.GetNextCell(cell))
            return;
        visit(cell, text, value, style);
    }
}
