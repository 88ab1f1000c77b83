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

class LBevelButton;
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
    /// Keeps the file's spec and reads its data length and dates; the values stay
    /// as they were on an error, which is returned.
    OSErr GetBasicFileInfo(const FSSpec& inFile);

    // Window
    /// Shows the imported workbook: window 1000 titled with the file's name, the sheet pop-up,
    /// the question about pictures that cannot be shown, the first sheet. The document then
    /// keeps a file object for the file. Throws 'asrt' without the window or its panes.
    void OpenWindow(const FSSpec& inFile);
    SVWindow* GetSVWindow() const;
    /// Shows sheet inIndex (1-based; others change nothing) in the window.
    void ChangeSheet(SInt32 inIndex);
    /// Fills the sheet pop-up's menu: "Go to sheet", a separator, then the sheets' names.
    void BuildSheetNamesMenu(LBevelButton* inButton);
    /// The open document whose file is inFile, null when none.
    static SVDocument* FindByFileSpec(const FSSpec& inFile);

    // Commands
    /// The sheet pop-up's choice ('PNum', the item number as parameter).
    Boolean ObeyCommand(CommandT inCommand, void* ioParam) override;
    /// Asks for a sheet number (dialog 2002), preset with ioSheet; true with the number on OK.
    bool AskForSheetNum(SInt32& ioSheet);
    /// The file is found through its file object (FindByFileSpec); the framework's own test answers no.
    Boolean UsesFileSpec(const FSSpec&) const override { return false; }
    void ListenToMessage(MessageT, void*) override {}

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
    static void DisposeFileInfo(SVFileInfo& ioInfo);
    /// Asks (or follows the preference) whether pictures that cannot be shown stay.
    bool KeepUnsupportedPictures();
    static void FillSheetData(const SVSheet* inSheet, SVFSheetData& ioData);

    SVPluginHost* mHost;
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
};
