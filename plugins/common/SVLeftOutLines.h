// The hidden rows and columns whose cells a text export or Copy leaves out,
// named for the user in one sentence: each sheet's rows by number and
// columns by letter, runs of neighbours as ranges, e.g. "Hidden rows and
// columns are not written: 8 cells were left out (Data: rows 3–4 and 7,
// column C; Other: rows 2–3)."
#pragma once

#include "protocol/GridCell.h"
#include "protocol/SVCallbackData.h"

#include <bitset>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class SVLeftOutLines {
public:
    // The sheet whose cells follow, as the host names it (null: none), and the cell of the sheet
    // from which their rows and columns count (a selection's top-left; {0, 0} counts as {1, 1}):
    // the lines are named as the sheet numbers them, for they are not in what was written.
    void BeginSheet(const SVSheetName* name, GridCell origin);
    // A cell with text, left out because its row or column (or both) is hidden.
    void Add(GridCell cell, bool rowHidden, bool columnHidden);

    UInt32 Count() const { return mCells; }
    // "Hidden rows and columns are not <done>: ..."; empty when no cell was left out. Bounded as
    // SVNamedCells::Listing is: the rows and sheets past it are counted; a listed sheet's columns,
    // few, are all named.
    std::string Sentence(std::string_view done) const;

private:
    static constexpr size_t kColumns = kSVMaxColumns; // columns a sheet can hide
    typedef std::pair<UInt32, UInt32> Run;            // first and last line
    struct Sheet {
        std::string name; // UTF-8
        std::vector<Run> rows;
        std::bitset<kColumns> columns;
    };

    std::string mSheetName;
    UInt32 mRowsBefore = 0; // of the sheet's origin
    UInt32 mColumnsBefore = 0;
    bool mSheetAdded = false; // a sheet is listed from its first cell left out
    std::vector<Sheet> mSheets;
    UInt32 mCells = 0;
};
