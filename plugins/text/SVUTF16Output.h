// The file of a UTF-16 text export: the UTF-8 the exporter writes, as
// little-endian UTF-16 after a byte-order mark, the form Windows programs write
// and every reader takes. A character cut between two writes waits for the
// rest of it.
#pragma once

#include "framework/core/LStream.h"

#include <string_view>
#include <vector>

class SVUTF16Output : public LStream {
public:
    // Writes the byte-order mark (the stream's error is thrown).
    explicit SVUTF16Output(LStream& out);

    // Converts the whole characters written and writes them; the stream's error is thrown.
    ExceptionCode PutBytes(const void* buffer, SInt32& ioByteCount) override;
    // The end: bytes of a character never completed become U+FFFD.
    void Finish();

private:
    void WriteUnits(std::string_view utf8);

    LStream& mOut;
    std::vector<UInt8> mText;    // UTF-8 taken and not yet written: a cut character's start
    std::vector<UniChar> mUnits; // scratch
    std::vector<UInt8> mBytes;   // scratch
};
