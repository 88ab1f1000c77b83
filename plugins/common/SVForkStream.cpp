/*
 * Reads and writes an open fork by its reference number, which the object owns until it is
 * committed or destroyed. mMarker and mLength mirror the file's position and size, so each
 * transfer updates them by the count the File Manager reports.
 */
#include "plugins/common/SVForkStream.h"

#include "toolbox/files/Files.h"

#include <algorithm>

SVForkStream::SVForkStream(SInt16 refNum) : mRefNum(refNum)
{
    long length = 0;
    if (GetEOF(refNum, &length) == noErr)
        mLength = SInt32(std::clamp<long>(length, 0, 0x7FFFFFFF));
}

SVForkStream::~SVForkStream()
{
    if (mRefNum != 0)
        FSClose(mRefNum);
}

void SVForkStream::CommitReplacement()
{
    const SInt16 refNum = mRefNum;
    // Cleared before the call that can throw, so the destructor doesn't close the number again.
    mRefNum = 0;
    ThrowIfOSErr_(FSCommitReplacement(refNum));
}

void SVForkStream::SetMarker(SInt32 offset, EStreamFrom fromWhere)
{
    // The base class works out mMarker first; the file then follows it.
    LStream::SetMarker(offset, fromWhere);
    SetFPos(mRefNum, fsFromStart, mMarker);
}

ExceptionCode SVForkStream::PutBytes(const void* buffer, SInt32& ioByteCount)
{
    long count = std::max<SInt32>(ioByteCount, 0);
    const OSErr err = FSWrite(mRefNum, &count, buffer);
    ioByteCount = SInt32(count);
    mMarker += ioByteCount;
    mLength = std::max(mLength, mMarker);
    return err;
}

ExceptionCode SVForkStream::GetBytes(void* buffer, SInt32& ioByteCount)
{
    long count = std::max<SInt32>(ioByteCount, 0);
    const OSErr err = FSRead(mRefNum, &count, buffer);
    ioByteCount = SInt32(count);
    mMarker += ioByteCount;
    // A read that meets the end still reports its bytes: asking for 100 with 40 left gives 40 and
    // readErr.
    return err == eofErr ? readErr : err;
}
