/*
 * Bytes gather in the inner array until an append would overflow it, then all move to a handle; a
 * null mHandle means the array holds them.
 */
#include "plugins/text/CAutoResizeBuffer.h"

#include "framework/core/LException.h"
#include "toolbox/memory/MacMemory.h"

#include <algorithm>
#include <cstring>

CAutoResizeBuffer::~CAutoResizeBuffer()
{
    Reset();
}

void CAutoResizeBuffer::Reset()
{
    if (mHandle)
        DisposeHandle(mHandle);
    mHandle = nullptr;
    mCount = 0;
    mCapacity = 0;
}

void CAutoResizeBuffer::Append(const void* bytes, UInt32 count)
{
    if (!mHandle) {
        if (mCount + count <= kStaticSize) {
            std::memcpy(mStatic + mCount, bytes, count);
            mCount += count;
            return;
        }
        MoveStaticBufferToHandle();
    }
    // Summed in 64 bits, so a huge count cannot wrap and seem to fit.
    if (UInt64(mCount) + count > mCapacity)
        ResizeBuffer(UInt64(mCount) + count);
    std::memcpy(*mHandle + mCount, bytes, count);
    mCount += count;
}

void CAutoResizeBuffer::MoveStaticBufferToHandle()
{
    Handle handle = NewHandle(kFirstHandleSize);
    // Throws before any member changes, so the text stays in the array.
    ThrowIfNil_(handle);
    std::memcpy(*handle, mStatic, mCount);
    mHandle = handle;
    mCapacity = kFirstHandleSize;
}

void CAutoResizeBuffer::ResizeBuffer(UInt64 inNeeded)
{
    // From a capacity of 1024, needing 1112 gives 2048, needing 5000 gives 5000.
    const UInt64 capacity = std::max<UInt64>(inNeeded, UInt64(mCapacity) * 2);
    if (capacity > UInt64(kMaxBlockSize))
        Throw_(memFullErr);
    SetHandleSize(mHandle, Size(capacity));
    ThrowIfMemError_();
    mCapacity = UInt32(capacity);
}
