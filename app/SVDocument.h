// One open workbook: the sheets an importer delivered, the named areas, the
// pictures shared by its sheets, the file information, the progress report of
// a running operation, and the window that shows one sheet at a time. A
// document made without a commander (tools, tests) has the data side only.
#pragma once

#include "framework/core/TArray.h"
#include "framework/ui/LListener.h"
#include "framework/ui/LSingleDoc.h"
#include "model/SVNamedAreaList.h"
#include "model/SVPictureList.h"
#include "pluginhost/SVRunDocument.h"
#include "protocol/SVCallbackData.h"

#include <memory>
#include <string>

// Commands of the document (the window passes it the sheet and selection moves, SVWindow.h).
constexpr CommandT cmd_CopySheet = 'CpyS', cmd_CopyWorkbook = 'CpyD', cmd_PrintSelection = 'PSel',
                   cmd_SaveSelection = 'SSel', cmd_Find = 'Find', cmd_FindAgain = 'FndA', cmd_GoToSheet = 'GoTo',
                   cmd_FirstJumpmark = '1stJ', cmd_PreviousJumpmark = 'PrvJ', cmd_NextJumpmark = 'NxtJ',
                   cmd_LastJumpmark = 'LstJ', cmd_JumpmarkPopup = 'JmpM', cmd_HideColumns = 'HidC',
                   cmd_HideRows = 'HidR', cmd_HideHiddenColumns = 'HHiC', cmd_HideHiddenRows = 'HHiR',
                   cmd_ShowHiddenColumns = 'SHiC', cmd_ShowHiddenRows = 'SHiR', cmd_FileInfo = 'Info';
// The format the clipboard's text comes from.
constexpr UInt16 kClipboardFormat = 4;

class CCustomPopupFileDesignator;
class LBevelButton;
class LWindow;
class SVCellView;
class SVPluginHost;
class SVProgressReport;
class SVSheet;
class SVWindow;

class SVDocument : public LSingleDoc, public LListener, public SVRunDocument {
public:
    /// An empty document under the commander, importing through the host (null: it cannot import).
    SVDocument(LCommander* inSuper, SVPluginHost* inHost);
    /// A document without commander or window: the data side alone.
    explicit SVDocument(SVPluginHost* inHost)
        : SVDocument(nullptr, inHost)
    {
    }
    /// Deletes the window, then the sheets last first, then the file information handles.
    ~SVDocument() override;
    SVDocument(const SVDocument&) = delete;
    SVDocument& operator=(const SVDocument&) = delete;

    // Import
    /// Fills the document from the file through the first importer that takes it,
    /// with this document as the callbacks' current one. Throws the run's code
    /// ('nilP' without a host, kErrNotReadable without a file); answers noErr, or
    /// kErrSheetTruncated when the importer had to leave out what a sheet cannot
    /// hold (the document is kept). A workbook without sheets gets one empty sheet;
    /// the first sheet becomes the current one.
    SInt32 ImportDocument(const FSSpec* inFile);
    /// A new sheet from the importer's record, appended and owned.
    SVSheet* AddSheet(const SVFSheetData& inData) override;
    /// Copies the name's bytes and keeps the area in the named-area list.
    void AddNamedArea(const SVFNamedArea& inArea) override;
    /// Keeps copies of the record's three handles and its format id, replacing
    /// earlier ones; on failure the earlier information stays.
    void AddFileInfo(const SVFileInfo& inInfo) override;
    /// The named families of the workbook's fonts, let go with the document.
    grix::fonts::NamedFamilyLease& NamedFamilies() override { return mNamedFamilies; }
    /// Keeps the file's FSSpec and reads its data length and dates; the values stay
    /// as they were on an error, which is returned.
    OSErr GetBasicFileInfo(const FSSpec& inFile);

    // Window
    /// Shows the imported workbook: window 1000 titled with the file's name, the sheet pop-up,
    /// the question about pictures that cannot be shown, the first sheet. The document then
    /// keeps a file object for the file. Throws 'asrt' without the window or its panes.
    void OpenWindow(const FSSpec& inFile);
    SVWindow* GetSVWindow() const;
    /// The file's long name from the catalog in UTF-8 (at most 255 bytes); empty when it cannot be read.
    static std::string FileNameUTF8(const FSSpec& inFile);
    /// The name messages give the file: its long name, else (a file not made yet) the FSSpec's.
    static std::string DisplayName(const FSSpec& inFile);
    /// Shows sheet inIndex (1-based; others change nothing) in the window.
    void ChangeSheet(SInt32 inIndex);
    /// Fills the sheet pop-up's menu: "Go to sheet", a separator, then the sheets' names.
    void BuildSheetNamesMenu(LBevelButton* inButton);
    /// The open document whose file is inFile, null when none.
    static SVDocument* FindByFileSpec(const FSSpec& inFile);
    /// The open document whose workbook is the file at inPath, the same file on the disk (device and
    /// inode, so also through links or another name); null when none.
    static SVDocument* FindByPath(const std::string& inPath);
    /// A sheet's name as the user reads it (UTF-8): its own, else the document's as the window's
    /// title gives it; empty when it has neither.
    std::string GetSheetDisplayName(const SVSheet* inSheet) const;

    // Printing (SVDocumentPrinting.cpp)
    /// Prints the current sheet through its main cell pane in printout 1100, laid out by the
    /// print preferences (margins, gridlines, sheet-name header, page-number footer), with the
    /// selection's print record while one is set, else the document's. Nothing while the
    /// application is not the top commander. Throws 'nilP' without a sheet or cell pane, 'asrt'
    /// without the printout, and the print job's errors.
    void DoPrint() override;
    /// Print: the print-job dialog (a PDF's Save dialog starting beside the workbook), then DoPrint.
    void HandlePrint() override;
    /// Print Selection ('PSel'): the print-job dialog, then the selection printed from a
    /// temporary document.
    void HandlePrintSelection();
    /// Fills inTemporary with the current sheet's selected rows, columns and cells (no merged
    /// areas, no pictures) and prints it with a cell pane of its own.
    void DoPrintSelection(SVDocument* inTemporary);
    /// The cell pane that prints the current sheet: a temporary document's own, else the sheet's main one.
    SVCellView* GetPrintCellView() const;

    // Commands (SVDocumentCommands.cpp)
    Boolean ObeyCommand(CommandT inCommand, void* ioParam) override;
    void FindCommandStatus(CommandT inCommand, Boolean& outEnabled, Boolean& outUsesMark, UInt16& outMark,
        Str255 outName) override;
    /// Shows a jump mark's sheet and selects its area (grown over the merged areas it touches).
    void ShowArea(const SVAreaReference& inArea);
    /// Moves (or, with *inExtend true, grows and shrinks from the bottom right) the selection by one
    /// cell within the sheet's rows 1-65534 and columns 1-256.
    void SelectNeighbourCell(CommandT inCommand, const Boolean* inExtend);
    /// Asks for the find text; on OK searches from the current sheet's start.
    void DoFind();
    /// Searches on from the stored position, sheet after sheet and on from sheet 1 back to it: the
    /// next hit is shown and selected. When there is none, or only the hit the search started
    /// from, the view stays as it is and a note says so.
    void DoFindNext();
    /// Searches on from the last hit (from the current sheet's start when it is on another sheet).
    void FindAgain();
    void ShowHiddenColumns();
    void ShowHiddenRows();
    void HideHiddenColumns();
    void HideHiddenRows();
    void HideSelectedColumns();
    void HideSelectedRows();
    /// The file-information dialog (2006).
    void ShowFileInfo();
    /// The dialog's file name and its rows: format, title, subject, author, size, created, modified.
    void FillFileInfo(LWindow& inDialog) const;
    /// Asks every open document to close, in the order of the document list.
    static void CloseAllDocuments();
    /// The commands the framework refuses while a run pumps events (the application's start).
    static void RefuseCommandsDuringRuns();
    /// The Jump Marks submenu of the menu bar shows this document's names (called when its window comes
    /// to the front).
    void BuildJumpmarkSubmenu();
    /// Asks for a sheet number (dialog 2002), preset with ioSheet; true with the number on OK.
    bool AskForSheetNum(SInt32& ioSheet);
    /// The file is found through its file object (FindByFileSpec); the framework's own test answers no.
    Boolean UsesFileSpec(const FSSpec&) const override { return false; }
    void ListenToMessage(MessageT, void*) override {}

    // Copy and export (SVDocumentExport.cpp)
    /// The workbook, the current sheet or its selection as text on the clipboard. The run's code
    /// (kErrExportShortened: copied without what SVPluginHost::RunMessage names, hidden rows and
    /// columns); failures are reported here.
    SInt32 DoCopy(bool inAllSheets, bool inSelectionOnly);
    /// Copy as the menu commands run it: DoCopy, then a note names what it left out, if anything.
    void CopyToClipboard(bool inAllSheets, bool inSelectionOnly);
    /// Writes into the document's export file with the chosen format; reports its own failures.
    /// True when the file was written.
    bool DoExport(bool inAllSheets, bool inSelectionOnly);
    /// The workbook again into the file of the last Save As; nothing before one.
    void DoSave() override { DoExport(true, false); }
    /// Exports the workbook (or the selection) into the file; the document stays bound to its own file.
    void DoAESave(FSSpec& inFile, OSType inType) override;
    void DoAESaveSelection(FSSpec& inFile, OSType inType);
    /// The Save dialog for the workbook (or the selection); true when a file was written.
    Boolean AskSaveAs(FSSpec& outFile, Boolean inRecordIt) override;
    bool AskSaveSelectionAs(FSSpec& outFile, bool inRecordIt);
    /// 1-based position in the host's export-format list of the format Save As writes.
    SInt32 GetExportFormatIndex() const { return mExportFormatIndex; }
    void SetExportFormatIndex(SInt32 inIndex) { mExportFormatIndex = inIndex; }

    // Contents
    SInt32 GetSheetCount() const override { return SInt32(mSheets.GetCount()); }
    /// The sheet at a 1-based index, null out of range.
    SVSheet* GetSheet(SInt32 inIndex) const;
    SInt32 GetCurrentSheetIndex() const { return mCurrentSheetIndex; }
    /// The sheet shown, null before the first one is chosen.
    SVSheet* GetCurrentSheet() const { return GetSheet(mCurrentSheetIndex); }
    /// Chooses the shown sheet; an index outside 1 to the count changes nothing.
    void SelectSheet(SInt32 inIndex);
    SVPictureList& GetPictureList() { return mPictures; }
    SVNamedAreaList& GetNamedAreaList() { return mNamedAreas; }
    /// The stored record; its handles stay the document's.
    const SVFileInfo& GetFileInfo() const override { return mFileInfo; }

    // Export
    /// The next sheet and the next named area start again from the first.
    void ResetExportCursors()
    {
        mExportSheetCursor = 0;
        mNamedAreaCursor = 0;
    }
    /// The next sheet in order (null past the end) with its defaults and name in the record;
    /// the name handle stays the sheet's.
    SVSheet* GetNextSheet(SVFSheetData& ioData) override;
    /// The shown sheet with its defaults and name in the record, as GetNextSheet fills it.
    SVSheet* GetCurrentSheetForExport(SVFSheetData& ioData) const override;
    /// The next named area; its name handle stays the list's. False past the end.
    bool GetNextNamedArea(SVNamedArea& outArea) override;
    /// A new array of {cells, pictures} per sheet, kept by the document until the next call.
    /// Throws the memory error.
    void GetDocumentInfo(SVFDocumentInfo& outInfo) override;
    /// Asks the application object; 'nilP' without one.
    bool GetTextDelimiters(SVDelimiters& ioRecord) override;
    UInt32 GetDataForkLength() const { return mDataForkLength; }
    UInt32 GetCreationDate() const { return mCreationDate; }
    UInt32 GetModificationDate() const { return mModificationDate; }
    const FSSpec& GetFileSpec() const { return mFileSpec; }

    // Progress of the running operation
    /// Where progress goes (null: nowhere); not owned.
    void SetProgressReport(SVProgressReport* inReport) { mProgress = inReport; }
    /// 0 to 100 percent, kSVProgressUnknown, or kSVProgressAlive.
    void SetProgress(SInt32 inValue) override;
    void ShowProgress() override;
    void ResetProgressStartTime() override;

private:
    /// Sets every sheet's, the current sheet's or its selection's export area and restarts the
    /// export cursors; false when a current-sheet run has no sheet.
    bool SetExportAreas(bool inAllSheets, bool inSelectionOnly);
    bool AskSaveFile(FSSpec& outFile, bool inSelectionOnly);
    /// The Save dialog's check before it takes a file to be written in a format (1-based): true when
    /// nothing is there, or the user agrees to replace what is.
    bool MayReplace(const FSSpec& inFile, SInt32 inFormat) const;
    /// Asks whether to replace the item at inPath (there): the standard question, or, for the file
    /// of a workbook open in Grix, one that says so and what the format keeps. True for Replace.
    bool AskToReplace(const std::string& inPath, SInt32 inFormat) const;
    /// The name a Save dialog proposes, before the format's extension: the workbook's without its own.
    std::string BaseNameForExport() const;
    /// The folder of the workbook's file, where its Save dialogs (Save As, a print's PDF) start;
    /// empty without one.
    std::string FileFolder() const;
    /// A sheet is shown and cells, not a picture, are selected.
    bool CellsSelected() const;
    static void DisposeFileInfo(SVFileInfo& ioInfo);
    /// Asks (or follows the preference) whether pictures that cannot be shown stay.
    bool KeepUnsupportedPictures();
    static void FillSheetData(const SVSheet* inSheet, SVFSheetData& ioData);

    SVPluginHost* mHost;
    // Its families go after the sheets, whose styles name them (the destructor deletes those).
    grix::fonts::NamedFamilyLease mNamedFamilies;
    SInt32 mCurrentSheetIndex = 0;
    TArray<SVSheet*> mSheets;
    SVNamedAreaList mNamedAreas;
    SVPictureList mPictures;
    UInt32 mDataForkLength = 0;
    UInt32 mCreationDate = 0;
    UInt32 mModificationDate = 0;
    FSSpec mFileSpec = {};
    SVFileInfo mFileInfo = {};
    SVProgressReport* mProgress = nullptr;
    SInt32 mExportSheetCursor = 0;
    SInt32 mNamedAreaCursor = 0;
    std::unique_ptr<SVFSheetInfo[]> mSheetInfo;
    bool mShowPictures = true;
    SInt32 mExportFormatIndex = 1;
    FSSpec mExportFile = {};
    std::string mExportName; // the export file's name as the user gave it (UTF-8); empty: the FSSpec's
    LPrintSpec* mSelectionPrintSpec = nullptr; // while a selection prints
    SVCellView* mSelectionPane = nullptr;      // the cell pane of a temporary document
};
