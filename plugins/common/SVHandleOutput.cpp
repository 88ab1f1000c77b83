#include "plugins/common/SVHandleOutput.h"

#include "toolbox/memory/MacMemory.h"

#include <algorithm>
#include <cstring>

SVHandleOutput::~SVHandleOutput()
{
    if (mDataH)
        DisposeHandle(mDataH);
}

ExceptionCode SVHandleOutput::PutBytes(const void* buffer, SInt32& ioByteCount)
{
    if (ioByteCount <= 0) {
        ioByteCount = 0;
        return noErr;
    }
    const Size needed = Size(mMarker) + ioByteCount;
    if (needed > 0x7FFFFFFF) {
        ioByteCount = 0;
        return memFullErr;
    }
    if (!mDataH) {
        mDataH = NewHandle(std::max(needed, kFirstSize));
        if (!mDataH) {
            ioByteCount = 0;
            return MemError() != noErr ? MemError() : memFullErr;
        }
    } else if (const Size room = GetHandleSize(mDataH); needed > room) {
        SetHandleSize(mDataH, std::min<Size>(std::max(needed, 2 * room), 0x7FFFFFFF));
        if (MemError() != noErr) {
            SetHandleSize(mDataH, needed); // doubling may ask too much; try the exact size
            if (const OSErr err = MemError(); err != noErr) {
                ioByteCount = 0;
                return err;
            }
        }
    }
    std::memcpy(*mDataH + mMarker, buffer, size_t(ioByteCount));
    mMarker += ioByteCount;
    mLength = std::max(mLength, mMarker);
    return noErr;
}

ExceptionCode SVHandleOutput::GetBytes(void* buffer, SInt32& ioByteCount)
{
    const SInt32 left = mLength - mMarker;
    const ExceptionCode err = ioByteCount > left ? readErr : noErr;
    ioByteCount = std::clamp(ioByteCount, SInt32(0), left);
    if (ioByteCount > 0)
        std::memcpy(buffer, *mDataH + mMarker, size_t(ioByteCount));
    mMarker += ioByteCount;
    return err;
}

Handle SVHandleOutput::DetachDataHandle()
{
    if (!mDataH) {
        mDataH = NewHandle(0);
        ThrowIfMemFail_(mDataH);
    }
    SetHandleSize(mDataH, mLength); // shrinking keeps the block in place
    ThrowIfMemError_();
    Handle detached = mDataH;
    mDataH = nullptr;
    mMarker = mLength = 0;
    return detached;
}
