// What a text file's bytes are, read to its end before the user is asked about
// it: UTF-16 or UTF-8 after a byte-order mark, UTF-8 throughout, UTF-8 but for
// a few stray bytes, ASCII alone, or something else (a code page). The import
// question shows the encoding this gives, and the import reads the file in
// it, never half one, half the other.
#pragma once

#include "framework/core/LStream.h"

namespace SVEncodingCheck {

// A file with stray bytes (NUL bytes among them) is still UTF-8 when its well-formed sequences
// beyond ASCII outnumber them, whatever its size: code-page text almost never holds one by chance,
// and UTF-16 without a mark holds far more NUL and stray bytes than such sequences.
constexpr bool IsMostlyUTF8(UInt64 validSequences, UInt64 strayBytes)
{
    return validSequences > strayBytes;
}

struct Verdict {
    UInt8 fileText;    // kSVFileText...
    UInt32 strayBytes; // kSVFileTextUTF8Mostly: the bytes that are no UTF-8, NUL bytes included
};

/// Reads from the stream's start until the answer is known (to the end for UTF-8 and ASCII; for
/// a code page until the stray bytes are too many for the rest to outweigh) and leaves the
/// marker at the start. A read error ends the look: what was read decides.
Verdict Examine(LStream& ioSource);

/// The answer for bytes held in memory, the whole file.
Verdict Examine(const UInt8* inBytes, size_t inLength);

} // namespace SVEncodingCheck
