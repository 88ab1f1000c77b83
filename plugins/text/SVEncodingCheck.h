// What a text file's bytes are, read to its end before the user is asked about
// it: UTF-16 or UTF-8 after a byte-order mark, UTF-8 throughout, UTF-8 but for
// a few stray bytes, ASCII alone, or something else (a code page, and which of
// Mac Roman and Windows Latin 1 reads it better). The import question shows the
// encoding this gives, and the import reads the file in it, never half one,
// half the other, unless the user chose another.
#pragma once

#include "framework/core/LStream.h"

namespace SVEncodingCheck {

// What tells of UTF-8 is the well-formed sequences beyond ASCII whose characters fit their
// neighbours; what tells against it, the stray bytes (NUL bytes among them) and the sequences that
// do not fit (SVUTF8Validator::Misfits). A file is UTF-8 when the first outnumber the second,
// whatever its size: code-page text almost never holds a fitting sequence by chance, and UTF-16
// without a mark holds far more NUL and stray bytes than such sequences.
constexpr bool IsMostlyUTF8(UInt64 fittingSequences, UInt64 againstUTF8)
{
    return fittingSequences > againstUTF8;
}

struct Verdict {
    UInt8 fileText;    // kSVFileText...
    UInt32 strayBytes; // kSVFileTextUTF8Mostly: the bytes that are no UTF-8, NUL bytes included
    UInt8 page;        // kSVFileTextOther: kSVFilePage..., 0 where the bytes do not tell (SVRomanPageGuess)
};

/// Reads from the stream's start until the answer is known (to the end for UTF-8 and ASCII; for
/// a code page until the stray bytes are too many for the rest to outweigh) and leaves the
/// marker at the start. A read error ends the look: what was read decides.
Verdict Examine(LStream& ioSource);

/// The answer for bytes held in memory, the whole file.
Verdict Examine(const UInt8* inBytes, size_t inLength);

} // namespace SVEncodingCheck
