/*
 * Gathers the ranges of a sheet's tables and finds the one that covers a cell. LoadTables reads
 * each part and passes its "ref" to AddTable, which orders the corners for the comparisons in
 * TableAt.
 */
#include "plugins/xlsx/workbook/CTablesArray.h"

#include "plugins/xlsx/package/CRelationshipsTable.h"
#include "plugins/xlsx/xml/XmlDocument.h"
#include "plugins/xlsx/xml/XmlNodes.h"

#include <utility>

void CTablesArray::LoadTables(const CRelationshipsTable& relationships, const std::vector<std::string>& ids)
{
    for (const std::string& id : ids) {
        XmlDocument document;
        if (relationships.LoadAsXML(id, document) != noErr || !VerifyNode(document.Root(), XmlNs::kSpreadsheet, "table"))
            continue;
        AddTable(GetProp(document.Root(), "ref").value_or(std::string()));
    }
}

void CTablesArray::AddTable(std::string_view reference)
{
    CellRange range;
    if (!reference.empty())
        REF2range(reference, range);
    // Ordering also moves a zero coordinate into the first corner, so TableAt need test only that
    // corner for zero.
    if (range.firstColumn > range.lastColumn)
        std::swap(range.firstColumn, range.lastColumn);
    if (range.firstRow > range.lastRow)
        std::swap(range.firstRow, range.lastRow);
    mTables.push_back(range);
}

const CellRange* CTablesArray::TableAt(UInt32 column, UInt32 row) const
{
    // Where tables overlap, the one added first wins. The pointer is good until another table is
    // added.
    for (const CellRange& table : mTables)
        if (table.firstColumn <= column && column <= table.lastColumn && table.firstRow <= row && row <= table.lastRow
            && table.firstColumn > 0 && table.firstRow > 0)
            return &table;
    return nullptr;
}
