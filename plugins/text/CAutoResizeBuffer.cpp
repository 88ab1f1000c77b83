#include "plugins/text/CAutoResizeBuffer.h"

#include "framework/core/LException.h"
#include "toolbox/memory/MacMemory.h"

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
    while (mCount + count > mCapacity)
        ResizeBuffer();
    std::memcpy(*mHandle + mCount, bytes, count);
    mCount += count;
}

void CAutoResizeBuffer::MoveStaticBufferToHandle()
{
    Handle handle = NewHandle(kFirstHandleSize);
    ThrowIfNil_(handle);
    std::memcpy(*handle, mStatic, mCount);
    mHandle = handle;
    mCapacity = kFirstHandleSize;
}

void CAutoResizeBuffer::ResizeBuffer()
{
    SetHandleSize(mHandle, Size(mCapacity + kGrowStep));
    ThrowIfMemError_();
    mCapacity += kGrowStep;
}
