// The font request a plug-in sends with the generic service's font selector:
// the host answers with the number of the installed font it matched.
#pragma once

#include "toolbox/MacTypes.h"

#pragma pack(push, 2)

// Cleared by the plug-in before it is filled; names are cut at 255 bytes.
struct XFont {
    SInt16 fontNumber;   // set by some importers; not read by the host
    SInt16 fontIndex;    // set by some importers; not read by the host
    SInt16 family;       // kXFontFamily...
    SInt16 charSet;      // the workbook's character set; not read by the host
    UInt8 importerData[278];
    char name[256];      // zero-terminated, in the file's 8-bit encoding
    char alternateName[256];
};

#pragma pack(pop)

static_assert(sizeof(XFont) == 798 && offsetof(XFont, family) == 4 && offsetof(XFont, name) == 286
    && offsetof(XFont, alternateName) == 542);

// XFont::family
constexpr SInt16 kXFontFamilyAutomatic = 0;
constexpr SInt16 kXFontFamilyRoman = 1;
constexpr SInt16 kXFontFamilySwiss = 2;
constexpr SInt16 kXFontFamilyModern = 3;
constexpr SInt16 kXFontFamilyScript = 4;
constexpr SInt16 kXFontFamilyDecorative = 5;
