/*
 * Keeps a stream's bytes in a Memory Manager handle, with LStream's mMarker and mLength tracking
 * position and size. A write past the end goes through SetLength, which resizes the handle first
 * and records the new length only on success. Where LStream::SetLength is called by its full name,
 * just the recorded length changes and the handle is left alone.
 */
#include "framework/core/LHandleStream.h"

#include "toolbox/memory/MacMemory.h"

#include <cstring>

LHandleStream::LHandleStream()
    : mDataH(NewHandle(0))
{
    ThrowIfMemFail_(mDataH);
}

LHandleStream::LHandleStream(Handle dataHandle)
    : mDataH(nullptr)
{
    SetDataHandle(dataHandle);
}

LHandleStream::~LHandleStream()
{
    if (mDataH)
        DisposeHandle(mDataH);
}

void LHandleStream::SetLength(SInt32 length)
{
    if (length < 0)
        Throw_(paramErr);
    if (mDataH) {
        SetHandleSize(mDataH, length);
        ThrowIfMemError_();
    } else {
        mDataH = NewHandle(length);
        ThrowIfMemFail_(mDataH);
    }
    LStream::SetLength(length);
}

ExceptionCode LHandleStream::PutBytes(const void* buffer, SInt32& ioByteCount)
{
    ExceptionCode err = noErr;
    if (ioByteCount < 0)
        ioByteCount = 0;
    // With length 100 and marker 90, writing 20 bytes needs length 110; if growing fails, the 10
    // bytes up to the old end are written and the error is returned.
    const SInt64 endOfWrite = SInt64(GetMarker()) + ioByteCount;
    if (endOfWrite > GetLength()) {
        try {
            if (endOfWrite > 0x7FFFFFFF)
                Throw_(memFullErr);
            SetLength(SInt32(endOfWrite));
        } catch (const LException& e) {
            ioByteCount = GetLength() - GetMarker();
            err = e.GetErrorCode();
        }
    }
    if (ioByteCount > 0) {
        std::memcpy(*mDataH + GetMarker(), buffer, size_t(ioByteCount));
        mMarker += ioByteCount;
    }
    return err;
}

ExceptionCode LHandleStream::GetBytes(void* buffer, SInt32& ioByteCount)
{
    ExceptionCode err = noErr;
    if (ioByteCount < 0)
        ioByteCount = 0;
    // A stream without a handle has length 0, so a request is cut to nothing here before the
    // handle is used.
    if (ioByteCount > GetLength() - GetMarker()) {
        ioByteCount = GetLength() - GetMarker();
        err = readErr;
    }
    if (ioByteCount > 0 && mDataH) {
        std::memcpy(buffer, *mDataH + GetMarker(), size_t(ioByteCount));
        mMarker += ioByteCount;
    } else {
        ioByteCount = 0;
    }
    return err;
}

void LHandleStream::SetDataHandle(Handle dataHandle)
{
    // Passing the handle already held must not dispose of it; it is only measured again.
    if (mDataH && mDataH != dataHandle)
        DisposeHandle(mDataH);
    mDataH = dataHandle;
    const Size size = dataHandle ? GetHandleSize(dataHandle) : 0;
    // Handles are capped at 2 GiB, so the size fits the stream's 32-bit length.
    mMarker = 0;
    LStream::SetLength(SInt32(size));
}

Handle LHandleStream::DetachDataHandle()
{
    Handle dataHandle = mDataH;
    // Dropping the pointer keeps the destructor from disposing of what is now the caller's handle.
    mDataH = nullptr;
    mMarker = 0;
    LStream::SetLength(0);
    return dataHandle;
}
