#include "model/SVSheet.h"

SVSheet::SVSheet(const SVFSheetData& inData)
{
    mRows.SetDefaultRowHeight(inData.rowHeight ? inData.rowHeight : kSVDefaultRowHeight);
    mColumns.SetDefaultColumnWidth(inData.columnWidth ? inData.columnWidth : kSVDefaultColumnWidth,
        inData.columnChars ? inData.columnChars : kSVDefaultColumnChars);
}
