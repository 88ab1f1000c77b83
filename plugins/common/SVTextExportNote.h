// What a text export of a workbook to a file (delimited text, RTF) does not
// write as the workbook shows it, told to the user in the note of a
// shortened export: the cells of hidden rows and columns, which are left
// out; the dates and times no calendar of their format holds (before 1900,
// or past the year 9999), written as the '#' that fills such a cell, as
// spreadsheet programs write them; and, for 8-bit text, the cells whose
// characters the encoding could not hold. E.g. "Hidden rows and columns are
// not written: 12 cells of 3 rows and 1 column were left out."
#pragma once

#include "plugins/common/SVLostCharacters.h"
#include "plugins/common/SVNamedCells.h"

#include <bitset>
#include <string>

struct SVParamBlock;
struct SVFCellText;

class SVTextExportNote {
public:
    // The sheet whose cells follow, as the host names it (null: none).
    void BeginSheet(const SVSheetName* name);
    // A cell with text, left out because its row or column (or both) is hidden.
    void HiddenCell(GridCell cell, bool rowHidden, bool columnHidden);
    // A cell written as the '#' that fills a date or time no calendar holds.
    void FilledDate(GridCell cell) { mFilledDates.Add(cell, {}); }
    // A cell whose characters the encoding (named) could not hold.
    void LostCharacters(GridCell cell, const std::string& encodingName) { mLostCharacters.Add(cell, encodingName); }
    void LostCharacters(GridCell cell, ScriptCode script) { mLostCharacters.Add(cell, script); }

    // Whether a cell's text is the '#' that fills a date or time no calendar holds: as many as the
    // importers write (kExFilledCellLength), of a number under a date or time format. The text in
    // UTF-16, with its value record (text.altData; none: false).
    static bool IsFilledDate(const SVFCellText& text);

    // Whether anything is to be told.
    bool Any() const { return mLostCharacters.Count() > 0 || mHiddenCells > 0 || mFilledDates.Count() > 0; }
    // The sentences, in UTF-8; empty when there is nothing to tell.
    std::string Message() const;
    // Hands them to the host, when there are any.
    void Report(SVParamBlock* params) const;

private:
    static constexpr size_t kColumns = 256; // columns a sheet can hide
    std::string HiddenSentence() const;

    SVLostCharacters mLostCharacters;
    SVNamedCells mFilledDates;
    // The current sheet's hidden rows and columns counted so far: its cells come row by row.
    std::bitset<kColumns> mSheetColumns;
    UInt32 mSheetLastRow = 0;
    bool mSheetCounted = false;
    UInt32 mHiddenCells = 0;
    UInt32 mHiddenRows = 0;
    UInt32 mHiddenColumns = 0;
    UInt32 mHiddenSheets = 0;
};
