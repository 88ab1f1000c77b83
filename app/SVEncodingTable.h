// The text encodings the delimiter settings offer: a family (1 Macintosh,
// 2 Windows, 3 DOS, 4 ISO and others, 5 Unicode UTF-8) and a language slot
// (0 Western to 9 Thai, the script slots of the font settings).
#pragma once

#include "toolbox/MacTypes.h"

namespace SVEncodingTable {

constexpr int kLanguageSlots = 10;

/// The encoding of a family and a language slot; UTF-8 whatever the language; a family outside
/// 1 to 5 is Macintosh, a slot outside 0 to 9 Western.
UInt32 EncodingFor(SInt16 inFamily, int inSlot);
/// The first language slot whose encoding in the family is this one, -1 when none is.
int SlotOf(SInt16 inFamily, UInt32 inEncoding);

} // namespace SVEncodingTable
