// What a text file's bytes are, read to its end before the user is asked about
// it: UTF-16 or UTF-8 after a byte-order mark, UTF-8 throughout, ASCII alone,
// or something else (a code page). The import question shows the encoding
// this gives, and the import reads the file in it, never half one, half the
// other.
#pragma once

#include "framework/core/LStream.h"

namespace SVEncodingCheck {

/// One of kSVFileTextUTF16Mark, UTF8Mark, UTF8, ASCII or Other. Reads from the stream's start
/// until the answer is known (to the end for UTF-8 and ASCII, mostly to the first byte beyond
/// ASCII for a code page) and leaves the marker at the start. A read error ends the look: what
/// was read decides.
UInt8 Examine(LStream& ioSource);

/// The answer for bytes held in memory, the whole file.
UInt8 Examine(const UInt8* inBytes, size_t inLength);

} // namespace SVEncodingCheck
