// The cells of an export that one kind of change touched, named for the user
// in one sentence: the first few, each with a word on what it held, and how
// many in all, e.g. "... in 287 cells: Data!A2 (Mac Japanese), Data!B7
// (Mac Roman), Data!C9 (Mac Roman) and 284 more."
#pragma once

#include "protocol/GridCell.h"
#include "protocol/SVCallbackData.h"

#include <string>
#include <string_view>
#include <vector>

class SVNamedCells {
public:
    static constexpr size_t kNamedCells = 3;

    // The sheet whose cells follow; its name (UTF-16) prefixes their references. Null: none.
    void BeginSheet(const SVSheetName* name);
    const std::string& Sheet() const { return mSheet; }
    // A cell the change touched, with a word on it (UTF-8) for the parentheses after its reference
    // (none when empty).
    void Add(GridCell cell, const std::string& detail);

    UInt32 Count() const { return mCount; }
    // "<lead> 2 cells: A2 (detail) and B7 (detail)."; empty when no cell was added.
    std::string Sentence(std::string_view lead) const;

    // "B7", "'Sales 2024'!B7": a cell as a spreadsheet names it.
    static std::string CellReference(const std::string& sheet, GridCell cell);
    // "A", "IW", "XFD": a column's letters.
    static std::string ColumnName(UInt32 column);
    // 65534 as "65,534".
    static std::string Grouped(UInt32 number);
    // A sheet name (UTF-8) as a reference prefixes it: quoted where it is not one word.
    static std::string QuotedSheet(const std::string& sheet);

private:
    struct Named {
        std::string reference;
        std::string detail;
    };
    std::string mSheet; // UTF-8
    std::vector<Named> mNamed;
    UInt32 mCount = 0;
};
