// What a text export of a workbook (delimited text, RTF) or a Copy does not
// write as the workbook shows it, told to the user in the note of a
// shortened export or after the Copy: the cells of hidden rows and columns,
// which are left out, named by their rows and columns; the dates and times
// no calendar of their format holds (before 1900, or past the year 9999),
// written to a file as the '#' that fills such a cell, as spreadsheet
// programs write them; and, for 8-bit text, the cells and sheet names whose
// characters the encoding could not hold, and the cells whose fonts went out under
// another name than the workbook's (SVUnkeptFontNames). E.g. "Hidden rows and columns are not written:
// 12 cells were left out (Data: rows 3–5, column B)."
#pragma once

#include "plugins/common/SVLeftOutLines.h"
#include "plugins/common/SVLostCharacters.h"
#include "plugins/common/SVNamedCells.h"
#include "plugins/common/SVUnkeptFontNames.h"

#include <string>
#include <utility>
#include <vector>

struct SVParamBlock;
struct SVFCellText;

class SVTextExportNote {
public:
    // Where the text goes: the sentences say "written" or "copied".
    enum class Output { kFile, kCopy };
    explicit SVTextExportNote(Output output = Output::kFile) : mOutput(output) {}

    // The sheet whose cells follow, as the host names it (null: none), and the cell of its export
    // area from which their rows and columns count (SVFSheetData::exportOrigin).
    void BeginSheet(const SVSheetName* name, GridCell origin = {1, 1});
    // A cell with text, left out because its row or column (or both) is hidden.
    void HiddenCell(GridCell cell, bool rowHidden, bool columnHidden) { mLeftOut.Add(cell, rowHidden, columnHidden); }
    // A cell written as the '#' that fills a date or time no calendar holds.
    void FilledDate(GridCell cell) { mFilledDates.Add(cell, {}); }
    // A cell whose characters the encoding (named) could not hold.
    void LostCharacters(GridCell cell, const std::string& encodingName) { mLostCharacters.Add(cell, encodingName); }
    void LostCharacters(GridCell cell, ScriptCode script) { mLostCharacters.Add(cell, script); }
    // The current sheet's name, written as its heading, lost characters the encoding (named) could
    // not hold.
    void LostName(const std::string& encodingName) { mLostNames.push_back({mFilledDates.Sheet(), encodingName}); }
    // A written cell: named when its text is in a font whose name the host could not keep.
    void CheckFontNames(GridCell cell, const SVFCellText& text) { mUnkeptFonts.Check(cell, text); }

    // Whether a cell's text is the '#' that fills a date or time no calendar holds: as many as the
    // importers write (kExFilledCellLength), of a number under a date or time format. The text in
    // UTF-16, with its value record (text.altData; none: false).
    static bool IsFilledDate(const SVFCellText& text);

    // Whether anything is to be told.
    bool Any() const
    {
        return mLostCharacters.Count() > 0 || !mLostNames.empty() || mLeftOut.Count() > 0 || mFilledDates.Count() > 0
            || mUnkeptFonts.Any();
    }
    // The sentences, in UTF-8, each naming every cell, row or column it tells of; empty when there
    // is nothing to tell.
    std::string Message() const;
    // Hands them to the host, when there are any.
    void Report(SVParamBlock* params) const;

private:
    std::string LostNamesSentence() const;

    Output mOutput;
    SVLostCharacters mLostCharacters;
    std::vector<std::pair<std::string, std::string>> mLostNames; // sheet, encoding (UTF-8)
    SVLeftOutLines mLeftOut;
    SVNamedCells mFilledDates;
    SVUnkeptFontNames mUnkeptFonts;
};
