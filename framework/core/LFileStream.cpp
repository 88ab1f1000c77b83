/*
 * Maps the stream calls onto an open data fork. Marker and length live in the file itself, so
 * LStream's mMarker and mLength play no part here.
 */
#include "framework/core/LFileStream.h"

#include <algorithm>

void LFileStream::SetMarker(SInt32 offset, EStreamFrom fromWhere)
{
    const SInt64 length = GetLength();
    // The 64-bit target cannot overflow and is clamped before the mark is set: with length 100,
    // offset -20 from the end gives 120, then 100.
    SInt64 target = offset;
    if (fromWhere == streamFrom_End)
        target = length - offset;
    else if (fromWhere == streamFrom_Marker)
        target = SInt64(GetMarker()) + offset;
    target = std::clamp<SInt64>(target, 0, length);
    ThrowIfOSErr_(SetDataForkMark(fsFromStart, SInt32(target)));
}

SInt32 LFileStream::GetMarker() const
{
    return GetDataForkMark();
}

void LFileStream::SetLength(SInt32 length)
{
    SetDataForkLength(length);
}

SInt32 LFileStream::GetLength() const
{
    return GetDataForkLength();
}

ExceptionCode LFileStream::PutBytes(const void* buffer, SInt32& ioByteCount)
{
    // Returns the error for a closed fork, where WriteDataForkBytes would throw it.
    if (mDataForkRefNum == refNum_Undefined) {
        ioByteCount = 0;
        return fnOpnErr;
    }
    return WriteDataForkBytes(buffer, ioByteCount);
}

ExceptionCode LFileStream::GetBytes(void* buffer, SInt32& ioByteCount)
{
    if (mDataForkRefNum == refNum_Undefined) {
        ioByteCount = 0;
        return fnOpnErr;
    }
    const OSErr err = ReadDataForkBytes(buffer, ioByteCount);
    // Callers of a stream expect readErr for a short read, not the File Manager's code.
    return err == eofErr ? readErr : err;
}
