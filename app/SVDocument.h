// One open workbook, its data side: the sheets an importer delivered, the
// named areas, the pictures shared by its sheets, the file information, and
// the progress report of a running operation. Its window comes with the
// application's user interface.
#pragma once

#include "framework/core/TArray.h"
#include "model/SVNamedAreaList.h"
#include "model/SVPictureList.h"
#include "pluginhost/SVRunDocument.h"
#include "protocol/SVCallbackData.h"

#include <memory>

class SVPluginHost;
class SVProgressReport;
class SVSheet;

class SVDocument : public SVRunDocument {
public:
    /// An empty document importing through the host (null: it cannot import).
    explicit SVDocument(SVPluginHost* inHost);
    /// Deletes the sheets last first, then the file information handles.
    ~SVDocument();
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
};
