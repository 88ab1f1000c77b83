// Faces for characters that a chosen face lacks, in fontconfig's order of
// preference; the list of candidates is read once and the answers are kept.
#pragma once

#include "toolbox/MacTypes.h"

namespace grix::fonts {

/// The face id of an installed face that has the character, 0 when none has it.
UInt32 FallbackFaceFor(UInt32 character);

} // namespace grix::fonts
