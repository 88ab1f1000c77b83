#include "app/SVDocument.h"

#include "app/SVApp.h"
#include "app/SVProgressReport.h"
#include "framework/core/LException.h"
#include "model/SVSheet.h"
#include "pluginhost/SVCallbacks.h"
#include "pluginhost/SVPluginHost.h"
#include "toolbox/files/Files.h"
#include "toolbox/memory/MacMemory.h"

#include <algorithm>
#include <memory>
#include <new>

SVDocument::SVDocument(SVPluginHost* inHost) : mHost(inHost) {}

SVDocument::~SVDocument()
{
    if (SVCallbacks::GetCurrentDocument() == this)
        SVCallbacks::SetCurrentDocument(nullptr);
    for (ArrayIndexT i = ArrayIndexT(mSheets.GetCount()); i >= 1; --i) {
        SVSheet* sheet = mSheets[i];
        mSheets.RemoveItemsAt(1, i);
        delete sheet;
    }
    DisposeFileInfo(mFileInfo);
}

void SVDocument::DisposeFileInfo(SVFileInfo& ioInfo)
{
    for (Handle* text : {&ioInfo.title, &ioInfo.subject, &ioInfo.author}) {
        if (*text)
            DisposeHandle(*text);
        *text = nullptr;
    }
}

SInt32 SVDocument::ImportDocument(const FSSpec* inFile)
{
    if (!mHost)
        Throw_(err_NilPointer);
    SVCallbacks::SetCurrentDocument(this);
    SInt32 result = kErrNotReadable;
    if (inFile) {
        ShowProgress();
        SetProgress(0);
        GetBasicFileInfo(*inFile); // without the dates the import still goes on
        try {
            result = mHost->Import(*inFile);
        } catch (...) {
            SVCallbacks::FinalizeImport();
            throw;
        }
        SVCallbacks::FinalizeImport();
    } else {
        SVCallbacks::SetCurrentDocument(nullptr); // never left pointing at a document that may be deleted
    }
    if (result != noErr && result != kErrSheetTruncated)
        Throw_(result);
    if (mSheets.GetCount() == 0) {
        SVSheet* sheet = AddSheet(SVFSheetData{});
        sheet->BeginAcquisition();
        sheet->EndAcquisition();
    }
    SelectSheet(1);
    return result;
}

SVSheet* SVDocument::AddSheet(const SVFSheetData& inData)
{
    auto sheet = std::make_unique<SVSheet>(inData, &mPictures);
    mSheets.AddItem(sheet.get());
    return sheet.release();
}

void SVDocument::AddNamedArea(const SVFNamedArea& inArea)
{
    if (inArea.nameLength > 0 && !inArea.name)
        Throw_(paramErr);
    if (inArea.nameLength > 0x7FFFFFFF)
        Throw_(memFullErr);
    Handle name = nullptr;
    ThrowIfOSErr_(PtrToHand(inArea.name, &name, Size(inArea.nameLength)));
    mNamedAreas.AddNamedArea(inArea.sheetIndex, SVCellArea{inArea.topLeft, inArea.bottomRight}, name);
}

void SVDocument::AddFileInfo(const SVFileInfo& inInfo)
{
    SVFileInfo copy = inInfo;
    copy.title = copy.subject = copy.author = nullptr;
    const Handle sources[] = {inInfo.title, inInfo.subject, inInfo.author};
    Handle* targets[] = {&copy.title, &copy.subject, &copy.author};
    for (int i = 0; i < 3; ++i) {
        if (!sources[i])
            continue;
        Handle duplicate = sources[i];
        if (OSErr err = HandToHand(&duplicate); err != noErr) {
            DisposeFileInfo(copy);
            Throw_(err);
        }
        *targets[i] = duplicate;
    }
    DisposeFileInfo(mFileInfo);
    mFileInfo = copy;
}

OSErr SVDocument::GetBasicFileInfo(const FSSpec& inFile)
{
    mFileSpec = inFile;
    Str255 name;
    BlockMoveData(inFile.name, name, inFile.name[0] + 1);
    CInfoPBRec info{};
    info.ioNamePtr = name;
    info.ioVRefNum = inFile.vRefNum;
    info.ioDirID = inFile.parID;
    info.ioFDirIndex = 0;
    if (OSErr err = PBGetCatInfoSync(&info); err != noErr)
        return err;
    mDataForkLength = UInt32(info.ioFlLgLen);
    mCreationDate = info.ioFlCrDat;
    mModificationDate = info.ioFlMdDat;
    return noErr;
}

SVSheet* SVDocument::GetSheet(SInt32 inIndex) const
{
    SVSheet* sheet = nullptr;
    mSheets.FetchItemAt(inIndex, sheet);
    return sheet;
}

void SVDocument::SelectSheet(SInt32 inIndex)
{
    if (mSheets.ValidIndex(inIndex))
        mCurrentSheetIndex = inIndex;
}

bool SVDocument::GetTextDelimiters(SVDelimiters& ioRecord)
{
    SVApp* application = SVApp::GetApp();
    if (!application)
        Throw_(err_NilPointer);
    return application->GetTextDelimiters(ioRecord);
}

void SVDocument::SetProgress(SInt32 inValue)
{
    if (mProgress)
        mProgress->SetProgress(inValue);
}

void SVDocument::ShowProgress()
{
    if (mProgress)
        mProgress->ShowProgress();
}

void SVDocument::ResetProgressStartTime()
{
    if (mProgress)
        mProgress->ResetStartTime();
}

void SVDocument::FillSheetData(const SVSheet* inSheet, SVFSheetData& ioData)
{
    ioData.content = {nullptr, nullptr};
    ioData.unused = 0;
    if (!inSheet) {
        ioData.columnWidth = 0;
        ioData.rowHeight = 0;
        ioData.columnChars = 0;
        if (ioData.name)
            *ioData.name = {nullptr, 0};
        return;
    }
    const SVColumnData& column = inSheet->GetColumnList().GetDefaultColumnData();
    const SInt32 rowHeight = inSheet->GetRowList().GetDefaultRowData().height;
    ioData.columnWidth = UInt16(std::clamp<SInt32>(column.width, 0, 0xFFFF));
    ioData.rowHeight = UInt16(std::clamp<SInt32>(rowHeight, 0, 0xFFFF));
    ioData.columnChars = column.widthChars;
    if (ioData.name)
        *ioData.name = {inSheet->GetSheetNameH(), inSheet->GetSheetNameEncoding()};
}

SVSheet* SVDocument::GetNextSheet(SVFSheetData& ioData)
{
    if (mExportSheetCursor <= GetSheetCount())
        ++mExportSheetCursor;
    SVSheet* sheet = GetSheet(mExportSheetCursor);
    FillSheetData(sheet, ioData);
    return sheet;
}

SVSheet* SVDocument::GetCurrentSheetForExport(SVFSheetData& ioData) const
{
    SVSheet* sheet = GetCurrentSheet();
    FillSheetData(sheet, ioData);
    return sheet;
}

bool SVDocument::GetNextNamedArea(SVNamedArea& outArea)
{
    if (mNamedAreaCursor <= SInt32(mNamedAreas.GetCount()))
        ++mNamedAreaCursor;
    return mNamedAreas.GetNamedArea(mNamedAreaCursor, outArea);
}

void SVDocument::GetDocumentInfo(SVFDocumentInfo& outInfo)
{
    const SInt32 count = GetSheetCount();
    std::unique_ptr<SVFSheetInfo[]> info(new (std::nothrow) SVFSheetInfo[size_t(std::max<SInt32>(count, 1))]);
    if (!info)
        Throw_(memFullErr);
    for (SInt32 index = 1; index <= count; ++index) {
        const SVSheet* sheet = GetSheet(index);
        info[index - 1] = {SInt32(sheet->GetCellList().GetCount()), SInt32(sheet->GetPictureGeoList().GetCount())};
    }
    mSheetInfo = std::move(info);
    outInfo.sheets = mSheetInfo.get();
}
