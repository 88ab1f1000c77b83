#include "bench/convert/ExportTarget.h"

#include "toolbox/text/TextEncoding.h"

#include <cstring>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

constexpr int kTemporaryNameTries = 100;

// The spec of an existing item (its FSSpec name may be a mangled form of the disk name).
OSErr SpecOfExisting(const fs::path& inPath, FSSpec& outSpec, bool& outIsFolder)
{
    FSRef ref;
    Boolean isFolder = false;
    if (OSErr err = FSPathMakeRef(reinterpret_cast<const UInt8*>(inPath.c_str()), &ref, &isFolder); err != noErr)
        return err;
    outIsFolder = isFolder;
    return FSGetCatalogInfo(&ref, 0, nullptr, nullptr, &outSpec, nullptr);
}

} // namespace

ExportTarget::~ExportTarget()
{
    if (mPending)
        Discard();
}

OSErr ExportTarget::Prepare(const fs::path& inTarget, bool inReplace)
{
    mTarget = inTarget;
    mReplace = inReplace;
    if (!inTarget.has_filename())
        return bdNamErr;
    FSSpec existing;
    bool isFolder = false;
    if (SpecOfExisting(inTarget, existing, isFolder) == noErr) {
        if (isFolder)
            return bdNamErr;
        if (!inReplace)
            return dupFNErr;
    }

    const fs::path folder = inTarget.has_parent_path() ? inTarget.parent_path() : fs::path(".");
    FSRef folderRef;
    Boolean isDirectory = false;
    if (FSPathMakeRef(reinterpret_cast<const UInt8*>(folder.c_str()), &folderRef, &isDirectory) != noErr
        || !isDirectory)
        return dirNFErr;
    FSCatalogInfo info {};
    if (OSErr err = FSGetCatalogInfo(&folderRef, kFSCatInfoNodeID, &info, nullptr, nullptr, nullptr); err != noErr)
        return err;

    for (int attempt = 0; attempt < kTemporaryNameTries; ++attempt) {
        const std::string name = ".grix-convert-" + std::to_string(::getpid()) + "-" + std::to_string(attempt);
        Str255 pascal;
        pascal[0] = UInt8(name.size());
        std::memcpy(pascal + 1, name.data(), name.size());
        const OSErr err = FSMakeFSSpec(kGrixVolumeRefNum, long(info.nodeID), pascal, &mTemporary);
        if (err == fnfErr) {
            mPending = true;
            return noErr;
        }
        if (err != noErr)
            return err;
    }
    return dupFNErr;
}

OSErr ExportTarget::Commit()
{
    if (!mPending)
        return fnfErr;
    FSSpec existing;
    bool isFolder = false;
    OSErr err = noErr;
    if (mReplace && SpecOfExisting(mTarget, existing, isFolder) == noErr) {
        err = isFolder ? bdNamErr : FSpReplaceFile(&mTemporary, &existing);
    } else {
        // Renaming never replaces: a file that appeared meanwhile is kept (dupFNErr).
        FSRef written;
        err = FSpMakeFSRef(&mTemporary, &written);
        if (err == noErr) {
            const std::u16string name = mTarget.filename().u16string();
            err = FSRenameUnicode(&written, UniCharCount(name.size()), reinterpret_cast<const UniChar*>(name.data()),
                kTextEncodingUnicodeDefault, nullptr);
        }
    }
    if (err != noErr) {
        Discard();
        return err;
    }
    mPending = false;
    return noErr;
}

void ExportTarget::Discard()
{
    FSpDelete(&mTemporary);
    mPending = false;
}
