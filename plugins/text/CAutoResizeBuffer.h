// The text of the cell being collected: 512 bytes inside the object, then a
// handle of 1024 bytes that doubles as it fills.
#pragma once

#include "toolbox/MacTypes.h"

class CAutoResizeBuffer {
public:
    CAutoResizeBuffer() = default;
    ~CAutoResizeBuffer();
    CAutoResizeBuffer(const CAutoResizeBuffer&) = delete;
    CAutoResizeBuffer& operator=(const CAutoResizeBuffer&) = delete;

    // Memory errors throw ('nilP' for the first handle, else the Memory Manager's).
    void AppendByte(UInt8 byte)
    {
        if (!mHandle && mCount < kStaticSize) {
            mStatic[mCount++] = byte;
            return;
        }
        Append(&byte, 1);
    }
    // A 16-bit unit in native order.
    void AppendUnit(UInt16 unit) { Append(&unit, 2); }
    void AppendBytes(const void* bytes, UInt32 count) { Append(bytes, count); }

    const void* Data() const { return mHandle ? static_cast<const void*>(*mHandle) : mStatic; }
    UInt32 Count() const { return mCount; }
    bool IsEmpty() const { return mCount == 0; }
    // Empty again, on the inner buffer; the handle is freed.
    void Reset();

private:
    static constexpr UInt32 kStaticSize = 512;
    static constexpr UInt32 kFirstHandleSize = 1024;

    void Append(const void* bytes, UInt32 count);
    void MoveStaticBufferToHandle();
    void ResizeBuffer(UInt64 inNeeded);

    UInt8 mStatic[kStaticSize];
    UInt32 mCount = 0;
    UInt32 mCapacity = 0;
    Handle mHandle = nullptr;
};
