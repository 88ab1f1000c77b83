// Where to cut a long field of code-page text so that its cell holds it: the
// host converts the bytes to UTF-16, and a cell holds a number of units.
#pragma once

#include "toolbox/MacTypes.h"

#include <cstddef>

namespace SVCodePageFit {

/// The longest start of the text, cut between characters, whose UTF-16 form has at most
/// inMaxUnits units as the host's converter makes it from the encoding (each byte it cannot read
/// one U+FFFD). Where the converter fails, the text is cut at inMaxUnits bytes.
size_t FittingLength(UInt32 inEncoding, const UInt8* inBytes, size_t inLength, size_t inMaxUnits);

} // namespace SVCodePageFit
