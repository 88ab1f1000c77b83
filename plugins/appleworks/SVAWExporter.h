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

    // What had to be left out or changed to fit the format, counted over the run; the note names
    // where each was.
    struct Losses {
        UInt32 sheetsLeftOut = 0;    // empty sheets beside the one sheet the chosen file holds
        UInt32 cellsOutside = 0;     // beyond 16384 rows or 256 columns
        UInt32 textsCut = 0;         // longer than 255 bytes
        UInt32 widthsClamped = 0;    // columns wider than 510 pixels
        UInt32 sizesClamped = 0;     // cells, rows and columns of sizes above 255 points
        UInt32 namesLeftOut = 0;     // outside the rows and columns a document holds
        UInt32 namesCut = 0;         // longer than the 63 bytes a document's names hold
        UInt32 nearestColors = 0;    // cells, rows and columns of colours a full palette lacks
        UInt32 textsLost = 0;        // texts with characters no installed script holds
        UInt32 controlsReplaced = 0; // texts with control characters
        UInt32 formatsChanged = 0;   // numbers AppleWorks shows otherwise than the workbook did
        UInt32 textsShown = 0;       // texts written as they are where their format showed another
        UInt32 errorsChanged = 0;    // errors AppleWorks does not have (#NULL!)
        UInt32 leapDaysMoved = 0;    // dates that showed Excel's 29 February 1900, written as the 28th
        UInt32 fontsDropped = 0;     // cells with runs of other fonts, which a cell does not hold
        UInt32 fontsRenamed = 0;     // fonts written under another name than the workbook's
        UInt32 fontNamesUnkept = 0;  // cells in fonts whose names the host could not keep
        bool Any() const
        {
            return sheetsLeftOut || cellsOutside || textsCut || widthsClamped || sizesClamped || namesLeftOut
                || namesCut || nearestColors || textsLost || controlsReplaced || formatsChanged || textsShown
                || errorsChanged || leapDaysMoved || fontsDropped || fontsRenamed || fontNamesUnkept;
        }
    };
    const Losses& GetLosses() const { return mLosses; }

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
    // Counts and names what a style of the place could not keep.
    void NoteStyleLoss(const AWStyleLoss& loss, AWExportNote::Place place, GridCell where);
    // Names in the note a font written under another name than the workbook's font own had.
    void NoteFontName(SInt16 own, SInt16 written);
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
    Losses mLosses;
    AWExportNote mNote; // where each loss was
    std::set<std::pair<SInt16, SInt16>> mFontNamesChecked; // {workbook's, written} fonts NoteFontName saw
    std::string mApartNotes; // what the empty sheets written lost while no folder was sure (UTF-8)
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
