// What an XML spreadsheet export could not write as the workbook has it, told
// to the user in the note of a shortened export: the values of cells under a
// merged area (the format gives an area's content to its first cell alone),
// and the texts and sheet names with characters XML 1.0 cannot hold (control
// characters, unpaired surrogates), which went out as U+FFFD; and Excel's 29
// February 1900, which no other calendar holds, written as the 28th; and the cells
// whose fonts went out under another name than the workbook's (SVUnkeptFontNames). E.g. "Values
// under a merged area, which the format does not hold, were left out in 2
// cells: Data!B2:C2."
#pragma once

#include "plugins/common/SVNamedCells.h"
#include "plugins/common/SVUnkeptFontNames.h"

#include <string>
#include <vector>

class XMLSSExportNote {
public:
    // The sheet whose cells follow, as the host names it (null: none).
    void BeginSheet(const SVSheetName* name);
    // A cell with a value under a merged area, left out.
    void CoveredValue(GridCell cell) { mCovered.Add(cell, {}); }
    // A cell whose text lost characters.
    void LostCharacters(GridCell cell) { mLostCharacters.Add(cell, {}); }
    // A cell that showed Excel's 29 February 1900, written as the 28th.
    void FalseLeapDay(GridCell cell) { mFalseLeapDays.Add(cell, {}); }
    // The current sheet's name lost characters.
    void LostNameCharacters() { mLostSheetNames.push_back(mCovered.Sheet()); }
    // A written cell: named when its text is in a font whose name the host could not keep.
    void CheckFontNames(GridCell cell, const SVFCellText& text) { mUnkeptFonts.Check(cell, text); }

    bool Any() const
    {
        return mCovered.Count() > 0 || mLostCharacters.Count() > 0 || mFalseLeapDays.Count() > 0
            || !mLostSheetNames.empty() || mUnkeptFonts.Any();
    }
    // The sentences, in UTF-8, naming every cell; empty when nothing was lost.
    std::string Message() const;

private:
    SVNamedCells mCovered;
    SVNamedCells mLostCharacters;
    SVNamedCells mFalseLeapDays;
    std::vector<std::string> mLostSheetNames; // UTF-8, as the host names them
    SVUnkeptFontNames mUnkeptFonts;
};
