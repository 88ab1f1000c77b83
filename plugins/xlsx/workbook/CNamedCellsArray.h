// The workbook's defined names that name an area of one sheet
// ("Sheet1!$A$1:$B$3"), in document order.
#pragma once

#include "foundation/TBase.h"
#include "plugins/xlsx/cells/CellReference.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct _xmlNode;
typedef _xmlNode xmlNode;

struct CNamedCell {
    std::string sheetName; // UTF-8, quotes removed
    std::string name;      // UTF-8, as written
    CellRange area;
};

// Splits the text of a definedName into its sheet and its area: the sheet
// name before '!', unquoted when quoted ('My Sheet'!, with '' for a quote),
// then the first area after it, '$' removed. A whole column or row reaches
// the sheet's last row or column. Nullopt when there is no sheet and area.
std::optional<CNamedCell> ParseName(std::string_view text);

class CNamedCellsArray : public CBase {
public:
    // Reads the "definedName" children of the workbook root's "definedNames";
    // names without a sheet and an area (constants, formulas) are dropped.
    explicit CNamedCellsArray(const xmlNode* workbookRoot);
    CNamedCellsArray() = default;

    void AddNamedCell(CNamedCell name) { mNames.push_back(std::move(name)); }
    // The next name in document order; null after the last.
    const CNamedCell* GetNextNamedCell();
    const std::vector<CNamedCell>& Names() const { return mNames; }

private:
    std::vector<CNamedCell> mNames;
    size_t mCursor = 0;
};
