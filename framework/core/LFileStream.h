// A stream over the data fork of a file; the fork must be open (OpenDataFork)
// before the stream is used.
#pragma once

#include "framework/core/LFile.h"
#include "framework/core/LStream.h"

class LFileStream : public LFile, public LStream {
public:
    LFileStream() = default;
    explicit LFileStream(const FSSpec& inFileSpec) : LFile(inFileSpec) {}

    void SetMarker(SInt32 offset, EStreamFrom fromWhere) override;
    SInt32 GetMarker() const override;
    void SetLength(SInt32 length) override;
    SInt32 GetLength() const override;
    // Writing past the end extends the file.
    ExceptionCode PutBytes(const void* buffer, SInt32& ioByteCount) override;
    // Reading past the end delivers what is there and returns readErr.
    ExceptionCode GetBytes(void* buffer, SInt32& ioByteCount) override;
};
