// A stream over an open fork of the File Manager; closes it when deleted.
#pragma once

#include "framework/core/LStream.h"

class SVForkStream : public LStream {
public:
    // Takes over the open fork; the length is its end of file (at most 2 GiB).
    explicit SVForkStream(SInt16 refNum);
    ~SVForkStream() override;

    void SetMarker(SInt32 offset, EStreamFrom fromWhere) override;
    ExceptionCode PutBytes(const void* buffer, SInt32& ioByteCount) override;
    ExceptionCode GetBytes(void* buffer, SInt32& ioByteCount) override;

    // The fork is a replacement's (FSpOpenReplacement): puts it in its target's place
    // (FSCommitReplacement). The fork is closed after; the error is thrown.
    void CommitReplacement();

private:
    SInt16 mRefNum;
};
