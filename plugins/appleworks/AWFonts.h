// Font numbers and names of the classic Mac families, as the Font Manager
// numbers them. The AppleWorks plug-ins need a family's name to store it in
// a document's font map and a name's number to tell whether a document's
// font is the installed one; these calls stand in for the Font Manager's
// GetFontName and GetFNum, and know the classic families only.
#pragma once

#include "toolbox/MacTypes.h"

namespace AWFonts {

// The family number of a name (ASCII case ignored), 0 when unknown.
SInt16 GetFNum(ConstStr255Param name);
// The name of a family number; "Geneva" for numbers it does not know.
void GetFontName(SInt16 number, Str255 name);

} // namespace AWFonts
