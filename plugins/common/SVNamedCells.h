// The cells of an export that one kind of change touched, named for the user
// in one sentence: every one of them, each with a word on what it held,
// blocks of neighbours as ranges, e.g. "... in 287 cells: Data!A2:A40,
// Data!C2:D9 (Mac Roman); Data!B7 (Mac Japanese)."
#pragma once

#include "protocol/GridCell.h"
#include "protocol/SVCallbackData.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class SVNamedCells {
public:
    // About the longest a listing gets (UTF-8 bytes); the cells past it are counted.
    static constexpr size_t kLongestListing = 200000;

    // The sheet whose cells follow; its name (UTF-16) prefixes their references. Null: none.
    void BeginSheet(const SVSheetName* name) { mSheet = SheetName(name); }
    const std::string& Sheet() const { return mSheet; }
    // A cell the change touched, with a word on it (UTF-8) for the parentheses after its reference
    // (none when empty).
    void Add(GridCell cell, const std::string& detail);
    // The cells of another listing after these (its sheets' cells come after those of this one's).
    void Append(const SVNamedCells& other);

    UInt32 Count() const { return mCount; }
    // "<lead> 45 cells: Data!A2:A40, Data!C2:D3 (detail); Data!B9 (other detail).": every cell,
    // those of a sheet with the same word together, each block of neighbours as one range, in the
    // order their words first came; empty when no cell was added.
    std::string Listing(std::string_view lead) const;

    // A sheet's name as the host hands it over (UTF-16), in UTF-8; empty for none.
    static std::string SheetName(const SVSheetName* name);
    // "B7", "'Sales 2024'!B7": a cell as a spreadsheet names it.
    static std::string CellReference(const std::string& sheet, GridCell cell);
    // "B7:C9", "'Sales 2024'!B7:B9"; a single cell as CellReference names it.
    static std::string RangeReference(const std::string& sheet, const SVCellArea& area);
    // "A", "IW", "XFD": a column's letters.
    static std::string ColumnName(UInt32 column);
    // 65534 as "65,534".
    static std::string Grouped(UInt32 number);
    // A sheet name (UTF-8) as a reference prefixes it: quoted where it is not one word.
    static std::string QuotedSheet(const std::string& sheet);
    // The cells as the fewest rectangles of neighbours: runs down a column, then runs of equal
    // height side by side; ordered by their top row, then their left column.
    static std::vector<SVCellArea> Blocks(std::vector<GridCell> cells);

private:
    // The cells of one sheet with one word on them.
    struct Group {
        std::string sheet;
        std::string detail;
        std::vector<GridCell> cells;
    };
    // The group of the sheet and word, added when missing.
    Group& GroupOf(const std::string& sheet, const std::string& detail);
    std::string mSheet; // UTF-8
    std::vector<Group> mGroups;
    std::unordered_map<std::string, size_t> mGroupIndex; // sheet, NUL, detail
    UInt32 mCount = 0;
};
