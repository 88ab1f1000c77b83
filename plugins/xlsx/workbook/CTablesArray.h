// The tables a worksheet lays over cell ranges ("tableParts", each a table
// part found through the sheet's relationships). A table changes no cell
// that reaches the host: a cell inside one keeps its own format.
#pragma once

#include "plugins/xlsx/cells/CellReference.h"

#include <string>
#include <string_view>
#include <vector>

class CRelationshipsTable;

class CTablesArray {
public:
    // Reads the table parts of the ids; a part that is missing or no "table"
    // is left out. A table without "ref" contains no cell.
    void LoadTables(const CRelationshipsTable& relationships, const std::vector<std::string>& ids);
    // Adds a table of a "ref" (1-based range; an empty one contains nothing).
    void AddTable(std::string_view reference);

    // The first table whose range holds the cell (1-based); null when none.
    const CellRange* TableAt(UInt32 column, UInt32 row) const;
    size_t GetCount() const { return mTables.size(); }

private:
    std::vector<CellRange> mTables;
};
