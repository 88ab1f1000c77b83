// The importable worksheets of the workbook in workbook order.
#pragma once

#include "plugins/xlsx/workbook/CSheet.h"

#include <string_view>
#include <vector>

class CSheetsArray : public CBase {
public:
    void AddSheet(std::unique_ptr<CSheet> sheet) { mSheets.push_back(std::move(sheet)); }
    size_t GetCount() const { return mSheets.size(); }
    // The sheet at a 0-based position.
    CSheet& GetSheet(size_t index) const { return *mSheets[index]; }
    // The 1-based position of the first sheet whose name equals the UTF-8
    // name ignoring case (in any script); 0 when none does.
    SInt32 GetSheetIndex(std::string_view name) const;

private:
    std::vector<std::unique_ptr<CSheet>> mSheets;
};
