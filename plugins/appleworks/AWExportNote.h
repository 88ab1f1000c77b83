// What an AppleWorks export changed or left out to fit the format, told to the
// user in the note of a shortened export: the empty sheets left out beside the
// one sheet a file holds, the rows and columns of each sheet
// beyond what a document holds, the named ranges there, the fonts written under
// another name than the workbook's, and every cell whose
// characters their script could not hold, whose text went under another
// script's font, whose script other readers take for Mac Roman, whose control
// characters no cell holds, whose number or text AppleWorks shows otherwise than
// the workbook did, whose date was Excel's 29 February 1900, whose time's day
// before 1904 AppleWorks counts from 1904, whose runs of other fonts took the
// cell's one font, whose text was cut, whose error AppleWorks does not have,
// whose font size or colour it could not keep, whose font's name the host could
// not keep (SVUnkeptFontNames), and the columns narrowed to its widest. Each
// sheet's note is made apart and joined to the others' in sheet order (Append).
#pragma once

#include "plugins/appleworks/AWNamedLines.h"
#include "plugins/common/SVLostCharacters.h"
#include "plugins/common/SVNamedCells.h"
#include "plugins/common/SVUnkeptFontNames.h"

#include <string>
#include <vector>

class AWExportNote {
public:
    // Where a style that lost something belongs.
    enum class Place : UInt8 { kCell, kRow, kColumn };

    // The sheet whose cells follow, as the host names it (null: none).
    void BeginSheet(const SVSheetName* name);
    // The one sheet a file holds (UTF-8), the only one with content or, when none has any, the first,
    // and the empty sheets left out beside it.
    void SheetsLeftOut(const std::string& written, bool content, std::vector<std::string> leftOut);
    // A cell beyond the last row or column a document holds, left out.
    void CellOutside(GridCell cell);
    // A named range of the sheet beyond what a document holds, left out; name in UTF-8.
    void NameLeftOut(const std::string& name, const SVCellArea& area);
    // A named range whose name is longer than a document's names hold, written under its start; both
    // names in UTF-8.
    void NameCut(const std::string& name, const std::string& written);
    // A cell whose characters the script it went into could not hold.
    void LostCharacters(GridCell cell, ScriptCode script) { mLostCharacters.Add(cell, script); }
    // A cell whose text went out in another font than its own, one that holds its characters (the Mac
    // font of their script); both names UTF-8.
    void TextFontTaken(GridCell cell, const std::string& font, const std::string& written);
    // A cell whose text in the script's page other readers take for Mac Roman: its bytes as written.
    void ReadAsRoman(GridCell cell, ScriptCode script, const UInt8* bytes, size_t count);
    // Bytes as LibreOffice and libmwaw read Mac Roman (UTF-8).
    static std::string AsOthersReadRoman(const UInt8* bytes, size_t count);
    // A cell whose control characters, which no AppleWorks cell holds, were replaced.
    void ControlsReplaced(GridCell cell) { mControls.Add(cell, {}); }
    // A number AppleWorks shows otherwise than the workbook did; code is its own format (UTF-16, may
    // be null).
    void FormatChanged(GridCell cell, const UniChar* code, UInt32 length) { mFormats.Add(cell, Quoted(code, length)); }
    // A text written as it is where its format showed it otherwise; code as above.
    void TextChanged(GridCell cell, const UniChar* code, UInt32 length) { mTexts.Add(cell, Quoted(code, length)); }
    // A date that showed Excel's 29 February 1900, which no other calendar holds, written as the 28th.
    void FalseLeapDay(GridCell cell) { mFalseLeapDays.Add(cell, {}); }
    // A time of a day before 1904, written as its workbook's count, which AppleWorks counts from 1904.
    void HiddenDayMoved(GridCell cell) { mHiddenDays.Add(cell, {}); }
    // A cell whose text had runs of other fonts than the one it is written in.
    void FontsDropped(GridCell cell) { mFontsDropped.Add(cell, {}); }
    // A cell: named when its text is in a font whose name the host could not keep; true when it is.
    bool CheckFontNames(GridCell cell, const SVFCellText& text) { return mUnkeptFonts.Check(cell, text); }
    // A font written under another name than the workbook's, wherever it is (both UTF-8).
    void FontRenamed(const std::string& name, const std::string& written);
    // A text cut to the bytes a cell holds.
    void TextCut(GridCell cell) { mTextsCut.Add(cell, {}); }
    // An error AppleWorks does not have, written as another (both as the cells show them, UTF-8).
    void ErrorChanged(GridCell cell, const std::string& shown, const std::string& written)
    {
        mErrors.Add(cell, shown + " as " + written);
    }
    // A column (1-based; 0: the sheet's default width) wider than AppleWorks holds, narrowed.
    void ColumnNarrowed(UInt32 column);
    // A style whose font size above 255 points was made 255, of a cell or a whole row or column.
    void SizeClamped(Place place, GridCell cell);
    // A style whose colour a full palette lacked, of a cell or a whole row or column.
    void ColorMoved(Place place, GridCell cell);

    // What another sheet's note holds, after what this one holds (the sheets written in order).
    void Append(const AWExportNote& other);

    // The sentences, in UTF-8, naming every cell; empty when nothing changed.
    std::string Message() const;

    // Sheets the sentence on cells left out names; the rest are counted.
    static constexpr size_t kNamedSheets = 3;
    // Characters of a format code or a text the note quotes.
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
    // The cells, rows and columns of styles that lost one thing.
    struct Styles {
        SVNamedCells cells;
        AWNamedLines rows {AWNamedLines::Kind::kRows};
        AWNamedLines columns {AWNamedLines::Kind::kColumns};
        void Add(Place place, GridCell cell, const std::string& sheet);
        void Append(const Styles& other);
        // "<lead> 2 cells: Big!A1:A2, and in the styles of rows Big!3:3 and of columns Big!D:D."
        std::string Sentence(const char* lead) const;
    };
    static std::string Quoted(const UniChar* code, UInt32 length);
    std::string SheetsSentence() const;
    std::string OutsideSentence() const;
    std::string NamesSentence() const;

    std::string mWrittenSheet;
    bool mWrittenContent = false;
    std::vector<std::string> mSheetsLeftOut;
    std::vector<Outside> mOutside;
    std::vector<std::string> mNames; // "Far (Big!A20000:A20001)"
    std::vector<std::string> mNamesCut; // "Long… as Lo"
    std::vector<std::string> mFontsRenamed; // "“MS Mincho” as “Osaka”"
    SVLostCharacters mLostCharacters;
    SVNamedCells mTextFonts;   // "“DejaVu Sans” as “Beijing”"
    SVNamedCells mReadAsRoman; // "Mac Greek, shown there as “·‚Á”"
    SVNamedCells mControls;
    SVNamedCells mFormats; // also keeps the current sheet's name
    SVNamedCells mTexts;
    SVNamedCells mFalseLeapDays;
    SVNamedCells mHiddenDays;
    SVNamedCells mFontsDropped;
    SVUnkeptFontNames mUnkeptFonts;
    SVNamedCells mTextsCut;
    SVNamedCells mErrors;
    AWNamedLines mWidths {AWNamedLines::Kind::kColumns};
    Styles mSizes;
    Styles mColors;
};
