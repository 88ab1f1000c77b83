#include "app/SVDocument.h"

#include "app/SVProgressReport.h"
#include "framework/core/LException.h"
#include "model/SVSheet.h"
#include "pluginhost/SVCallbacks.h"
#include "pluginhost/SVPluginHost.h"
#include "toolbox/files/Files.h"
#include "toolbox/memory/MacMemory.h"

#include <memory>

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
