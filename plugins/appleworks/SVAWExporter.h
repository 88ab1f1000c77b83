// The AppleWorks exporter: each sheet becomes one AppleWorks spreadsheet
// document, started from the bundle's template and filled with the sheet's
// widths, heights, styles, cells, named areas and pictures. Where several
// sheets have content, every sheet goes into a folder beside the chosen file;
// else the chosen file holds the one with content, and the note names the empty
// ones left out. Every document is
// complete in memory before its file is written: the chosen file is replaced
// only then, and a folder of documents only as a whole, when the host allows.
#pragma once

#include "plugins/appleworks/AWChunkManager.h"
#include "plugins/appleworks/AWExportNote.h"
#include "plugins/appleworks/AWShownText.h"
#include "plugins/appleworks/AWStyleTables.h"
#include "plugins/common/SVExporter.h"
#include "plugins/common/SVScriptText.h"
#include "toolbox/files/Files.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class SVAWExporter : public SVExporter {
public:
    static constexpr UInt32 kMaxRows = 16384;
    static constexpr UInt32 kMaxColumns = 256;

    explicit SVAWExporter(CWVersion version);
    ~SVAWExporter() override;

    void HandleInitAll() override;
    void HandleExport() override;
    void HandleCloseAll() override;

    static XDescribe MakeDescribe(CWVersion version);

private:
    struct Written {
        std::u16string name; // file name
        Handle bytes;     // the document's file
    };

    void ExportAllSheets();
    void ExportCurrentSheet();
    // Builds the document of one sheet and returns its file bytes.
    Handle BuildDocument(const SVFSheetData& sheet, UInt32 sheetNumber, bool withNamesAndPictures);
    void InitDocument();
    void ReadColumns(Handle info, UInt16 defaultStyle);
    void ReadRows(Handle info, UInt16 defaultStyle);
    // Empties the records the host fills, before it fills them for the next column, row or cell.
    void ClearContent();
    // A column's or row's style, when the host gave one other than the default, goes into styles
    // (line is the row or column, 1-based).
    void AddLineStyle(Handle styles, AWExportNote::Place place, UInt16 line, UInt16 defaultStyle);
    // Names what a style of the place could not keep.
    void NoteStyleLoss(const AWStyleLoss& loss, AWExportNote::Place place, GridCell where);
    // Names in the note a font written under another name than its own, for all its cells (a name Mac
    // Roman cannot spell, one too long, a font of another script than Roman).
    void NoteFontName(SInt16 font);
    // Names a cell whose text went out in another font (written) than its own, one that holds its
    // characters.
    void NoteTextFont(GridCell place, SInt16 own, SInt16 written);
    // Every cell with its style: a number under the nearest format AppleWorks has, a text as it is.
    void ReadCells(AWChunkManager& chunks, UInt32& maxRow, UInt32& maxColumn);
    // A text cell's characters, in one script: its own text, named where its format showed another.
    void ConvertText(GridCell place, std::u16string_view shown);
    // The cell's format code as UTF-16 (null when the host gave none, or another encoding).
    const UniChar* FormatCode() const;
    void AddNamedAreas(Handle info, UInt32 sheetNumber);
    void AddPictures(Handle info);
    void AddPicture(Handle draw, const SVFPictureData& picture, const SVAnchorRecord& anchor);
    // The cell's value; number is the host's number as AppleWorks holds it (null for other values).
    void FillCellData(AWCellData& cell, const AWNumber* number, GridCell place);

    // Files
    void ReplaceDocument(const FSSpec& chosen, Handle bytes);
    // The documents as a folder in parent named after the chosen file (AWDocumentFolder): an
    // existing one is replaced whole only when the host allows it, else the run stops with
    // kErrExportFolderExists before anything is written; a name too long for the disk stops it with
    // kErrNameTooLong, and says by how much. A failure says to the host what was left.
    void WriteFolder(const FSRef& parent, std::u16string_view chosen, const std::vector<Written>& documents);
    // What a sheet without a name is called in file names and the note: "Sheet N".
    static std::string UnnamedSheetName(UInt32 sheetNumber);
    // The sheet's document name: its name in full, made safe, or UnnamedSheetName for none.
    static std::u16string SheetFileName(const SVSheetName& name, UInt32 sheetNumber);

    CWVersion mVersion;
    std::unique_ptr<CWDocument> mDocument;
    std::unique_ptr<AWStyleTables> mTables;
    std::vector<SVNamedArea> mNamedAreas;
    AWExportNote mNote; // what did not fit, and where
    std::set<SInt16> mFontNamesChecked; // the fonts NoteFontName saw
    // The names NoteTextFont gives {own, written} fonts (none where they are one name).
    std::map<std::pair<SInt16, SInt16>, std::pair<std::string, std::string>> mTextFontNames;
    AWShownText mShown; // what a written number shows in AppleWorks
    std::string mReplacedKept; // where what is left of a folder replaced is, when it could not all go
    // The records the host fills, hung on one callback record.
    SVFCellStyle mCellStyle {};
    SVFCellText mCellText {};
    SVFCellAltData mNumber {};
    // A text cell's characters in one script, with a font of that script.
    SVScriptText mText;
    std::vector<UniChar> mUnits; // a cell's text with its line breaks made CR
};
