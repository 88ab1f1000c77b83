// The cells an export walk of a sheet hands out, for tests that look at what a
// reader stored: each with its text and formula in UTF-16, its value and its
// style.
#pragma once

#include "model/SVSheet.h"
#include "model/SVSheetExport.h"
#include "protocol/SVCallbackData.h"
#include "protocol/SVCellRecords.h"

// Calls visit(cell, text, value, style) for each cell left in a walk begun (BeginExport).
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

// A whole walk of the sheet's cells, from BeginExport to EndExport.
template <typename Visit>
void ForEachCellOfSheet(SVSheet& sheet, Visit&& visit)
{
    sheet.SetExportArea(kSVWholeSheet);
    sheet.BeginExport();
    ForEachExportedCell(sheet, visit);
    sheet.EndExport();
}
