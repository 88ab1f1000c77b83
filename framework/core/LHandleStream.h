// A stream over the bytes of a handle that the stream owns. Writing past the
// end grows the handle.
#pragma once

#include "framework/core/LStream.h"

class LHandleStream : public LStream {
public:
    // An empty stream over a new empty handle.
    LHandleStream();
    // Takes over the handle (null allowed: one is made when first written).
    explicit LHandleStream(Handle dataHandle);
    ~LHandleStream() override;

    // Resizes the handle (making one when there is none); memory errors throw.
    void SetLength(SInt32 length) override;
    // Grows the stream as needed; when it cannot grow, writes what fits and returns the error.
    ExceptionCode PutBytes(const void* buffer, SInt32& ioByteCount) override;
    ExceptionCode GetBytes(void* buffer, SInt32& ioByteCount) override;

    Handle GetDataHandle() const { return mDataH; }
    // Disposes of the handle held and takes over this one; the marker goes to 0.
    void SetDataHandle(Handle dataHandle);
    // The caller takes the handle; the stream is left empty with no handle.
    Handle DetachDataHandle();

private:
    Handle mDataH;
};
