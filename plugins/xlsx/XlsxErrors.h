// Result codes of the Open XML importer, besides the system's and Grix's own.
#pragma once

#include "toolbox/MacTypes.h"

// A package member that cannot be read: damaged, empty, too large for its
// kind, or inflating to other than it declared.
constexpr OSErr kErrPartUnreadable = 22;
// The XML parser reported a message about a part.
constexpr OSErr kErrXmlMessage = -9999;
// No member of that name (the code the zip reader gives for it).
constexpr OSErr kErrPartMissing = -100;
