// The font request a plug-in sends with the generic service's font selector:
// the host answers with the number of the installed font it matched.
#pragma once

// One record for both sides: the host matches it with MatchFont.
#include "foundation/XFont.h"

// XFont::family
constexpr SInt16 kXFontFamilyAutomatic = 0;
constexpr SInt16 kXFontFamilyRoman = 1;
constexpr SInt16 kXFontFamilySwiss = 2;
constexpr SInt16 kXFontFamilyModern = 3;
constexpr SInt16 kXFontFamilyScript = 4;
constexpr SInt16 kXFontFamilyDecorative = 5;
