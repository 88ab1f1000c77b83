/*
 * Creates a file and opens, reads and writes its two forks through File Manager and Resource
 * Manager calls. Each fork has its own reference number, with refNum_Undefined marking it closed:
 * a second open returns the same number and a second close does nothing. Data fork access goes
 * through RequireDataFork, which throws when the fork is closed. The calls that set the mark or
 * move bytes return the OS error of the operation, so a caller can handle the end of the file
 * without an exception.
 */
#include "framework/core/LFile.h"

#include "framework/core/LException.h"
#include "toolbox/memory/MacMemory.h"
#include "toolbox/resources/Resources.h"

#include <algorithm>
#include <cstring>

LFile::LFile()
{
    std::memset(&mFileSpec, 0, sizeof(mFileSpec));
}

LFile::LFile(const FSSpec& inFileSpec) : mFileSpec(inFileSpec) {}

LFile::~LFile()
{
    // Destructors must not throw: errors on closing are dropped here.
    if (mDataForkRefNum != refNum_Undefined)
        FSClose(mDataForkRefNum);
    if (mResourceForkRefNum != refNum_Undefined)
        ::CloseResFile(mResourceForkRefNum);
}

void LFile::SetSpecifier(const FSSpec& inFileSpec)
{
    // The open forks belong to the old name, so they are closed before it is replaced. If closing
    // throws, the old specifier stays.
    CloseDataFork();
    CloseResourceFork();
    mFileSpec = inFileSpec;
}

bool LFile::SpecifierExists() const
{
    FInfo info;
    return FSpGetFInfo(&mFileSpec, &info) == noErr;
}

bool LFile::UsesSpecifier(const FSSpec& inFileSpec) const
{
    // Names compare byte for byte: the file system beneath tells case apart.
    const size_t length = std::min<size_t>(mFileSpec.name[0], sizeof mFileSpec.name - 1);
    // Byte 0 of the name is its length; bytes beyond that length are left out of the comparison.
    return mFileSpec.vRefNum == inFileSpec.vRefNum && mFileSpec.parID == inFileSpec.parID
        && mFileSpec.name[0] == inFileSpec.name[0]
        && std::memcmp(mFileSpec.name + 1, inFileSpec.name + 1, length) == 0;
}

void LFile::CreateNewFile(OSType inCreator, OSType inFileType, ScriptCode inScriptCode)
{
    FSpCreateResFile(&mFileSpec, inCreator, inFileType, inScriptCode);
    // FSpCreateResFile returns nothing; its error has to be fetched from the Resource Manager.
    ThrowIfResError_();
}

void LFile::CreateNewDataFile(OSType inCreator, OSType inFileType, ScriptCode inScriptCode)
{
    ThrowIfOSErr_(FSpCreate(&mFileSpec, inCreator, inFileType, inScriptCode));
}

SInt16 LFile::OpenDataFork(SInt8 inPrivileges)
{
    // A fork that is already open keeps its first privileges; inPrivileges is then ignored.
    if (mDataForkRefNum != refNum_Undefined)
        return mDataForkRefNum;
    SInt16 refNum = 0;
    ThrowIfOSErr_(FSpOpenDF(&mFileSpec, inPrivileges, &refNum));
    mDataForkRefNum = refNum;
    return refNum;
}

void LFile::CloseDataFork()
{
    if (mDataForkRefNum == refNum_Undefined)
        return;
    const OSErr err = FSClose(mDataForkRefNum);
    mDataForkRefNum = refNum_Undefined; // the reference is gone either way
    ThrowIfOSErr_(err);
}

SInt16 LFile::RequireDataFork() const
{
    if (mDataForkRefNum == refNum_Undefined)
        Throw_(fnOpnErr);
    return mDataForkRefNum;
}

Handle LFile::ReadDataFork()
{
    // Getting the length first also throws for a closed fork before there is a handle to leak.
    const SInt32 length = GetDataForkLength();
    Handle data = NewHandle(length);
    ThrowIfMemFail_(data);
    // The read works through a raw pointer into the block, which must not move meanwhile.
    HLock(data);
    const OSErr err = FSReadFork(RequireDataFork(), fsFromStart, 0, ByteCount(length), *data, nullptr);
    HUnlock(data);
    if (err != noErr) {
        DisposeHandle(data);
        Throw_(err);
    }
    return data;
}

void LFile::WriteDataFork(const void* inBuffer, SInt32 inByteCount)
{
    const SInt16 refNum = RequireDataFork();
    // Emptying the fork first keeps the tail of longer old contents from remaining behind the new
    // bytes.
    ThrowIfOSErr_(SetEOF(refNum, 0));
    ThrowIfOSErr_(FSWriteFork(refNum, fsFromStart, 0, ByteCount(inByteCount), inBuffer, nullptr));
}

SInt32 LFile::GetDataForkMark() const
{
    long mark = 0;
    ThrowIfOSErr_(GetFPos(RequireDataFork(), &mark));
    return SInt32(mark);
}

OSErr LFile::SetDataForkMark(SInt16 inPosMode, SInt32 inOffset)
{
    return SetFPos(RequireDataFork(), inPosMode, inOffset);
}

SInt32 LFile::GetDataForkLength() const
{
    long length = 0;
    ThrowIfOSErr_(GetEOF(RequireDataFork(), &length));
    if (length > 0x7FFFFFFF)
        Throw_(ioErr); // beyond what a 32-bit stream can address
    return SInt32(length);
}

void LFile::SetDataForkLength(SInt32 inLength)
{
    ThrowIfOSErr_(SetEOF(RequireDataFork(), inLength));
}

OSErr LFile::ReadDataForkBytes(void* outBuffer, SInt32& ioByteCount)
{
    long count = ioByteCount;
    const OSErr err = FSRead(RequireDataFork(), &count, outBuffer);
    // A read that meets the end may still have moved bytes, so its count is kept; other errors
    // report 0.
    ioByteCount = (err == noErr || err == eofErr) ? SInt32(count) : 0;
    return err;
}

OSErr LFile::WriteDataForkBytes(const void* inBuffer, SInt32& ioByteCount)
{
    long count = ioByteCount;
    const OSErr err = FSWrite(RequireDataFork(), &count, inBuffer);
    ioByteCount = SInt32(count);
    return err;
}

SInt16 LFile::OpenResourceFork(SInt8 inPrivileges)
{
    if (mResourceForkRefNum != refNum_Undefined)
        return mResourceForkRefNum;
    const SInt16 refNum = FSpOpenResFile(&mFileSpec, inPrivileges);
    if (refNum == -1)
        Throw_(ResError());
    mResourceForkRefNum = refNum;
    return refNum;
}

void LFile::CloseResourceFork()
{
    if (mResourceForkRefNum == refNum_Undefined)
        return;
    ::CloseResFile(mResourceForkRefNum);
    // Reset before the error check, so a throw does not leave a number that would be closed a
    // second time.
    mResourceForkRefNum = refNum_Undefined;
    ThrowIfResError_();
}
