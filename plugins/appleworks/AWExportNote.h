// What an AppleWorks export changed or left out to fit the format, told to the
// user in the note of a shortened export: the rows and columns of each sheet
// beyond what a document holds, and every cell whose characters their script
// could not hold, whose number shows under another format than the
// workbook's, whose text was cut, or whose error AppleWorks does not have.
#pragma once

#include "plugins/common/SVLostCharacters.h"
#include "plugins/common/SVNamedCells.h"

#include <string>
#include <vector>

class AWExportNote {
public:
    // The sheet whose cells follow, as the host names it (null: none).
    void BeginSheet(const SVSheetName* name);
    // A cell beyond the last row or column a document holds, left out.
    void CellOutside(GridCell cell);
    // A cell whose characters the script it went into could not hold.
    void LostCharacters(GridCell cell, ScriptCode script) { mLostCharacters.Add(cell, script); }
    // A number shown under the nearest AppleWorks format; code is its own format (UTF-16, may be null).
    void FormatChanged(GridCell cell, const UniChar* code, UInt32 length);
    // A text cut to the bytes a cell holds.
    void TextCut(GridCell cell) { mTextsCut.Add(cell, {}); }
    // An error AppleWorks does not have, written as another (both as the cells show them, UTF-8).
    void ErrorChanged(GridCell cell, const std::string& shown, const std::string& written)
    {
        mErrors.Add(cell, shown + " as " + written);
    }

    // The sentences, in UTF-8, naming every cell; empty when nothing changed.
    std::string Message() const;

    // Sheets the sentence on cells left out names; the rest are counted.
    static constexpr size_t kNamedSheets = 3;
    // Characters of a format code the note quotes.
    static constexpr size_t kQuotedCode = 24;

private:
    // The cells of one sheet left out, and the rows and columns they were in.
    struct Outside {
        std::string sheet; // UTF-8
        UInt32 cells = 0;
        UInt32 firstRow = 0;
        UInt32 lastRow = 0;
        UInt32 firstColumn = 0;
        UInt32 lastColumn = 0;
    };
    std::string OutsideSentence() const;

    std::vector<Outside> mOutside;
    SVLostCharacters mLostCharacters;
    SVNamedCells mFormats; // also keeps the current sheet's name
    SVNamedCells mTextsCut;
    SVNamedCells mErrors;
};
