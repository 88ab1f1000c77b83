// Output of a memory export: a handle whose room doubles as it fills, so
// writing n bytes in small pieces costs O(n); DetachDataHandle trims it.
#pragma once

#include "framework/core/LStream.h"

class SVHandleOutput : public LStream {
public:
    SVHandleOutput() = default;
    ~SVHandleOutput() override;

    // Grows the handle as needed; when it cannot grow, writes nothing and returns the Memory Manager's error.
    ExceptionCode PutBytes(const void* buffer, SInt32& ioByteCount) override;
    ExceptionCode GetBytes(void* buffer, SInt32& ioByteCount) override;

    // The caller takes the handle, sized to the bytes written (an empty
    // handle when nothing was); memory errors throw.
    Handle DetachDataHandle();

private:
    static constexpr Size kFirstSize = 64 * 1024;

    Handle mDataH = nullptr;
};
