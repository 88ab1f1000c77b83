// The font request a plug-in hands to the host's font service (selector 6)
// for one call: the host matches it to an installed font and answers its
// number. The sender clears the whole record before filling it.
#pragma once

#include "toolbox/MacTypes.h"

#include <cstddef>

#pragma pack(push, 2)

struct XFont {
    SInt16 fontNumber;    // set by some importers; not read by the host
    SInt16 importerIndex; // set by some importers; not read by the host
    SInt16 familyKind;    // 0 automatic, 1 roman, 2 swiss, 3 modern, 4 script, 5 decorative
    SInt16 characterSet;  // as the workbook gives it; not read by the host
    UInt8 importerData[278];
    char name[256];          // zero-terminated, 8-bit; cut at 255 bytes
    char alternateName[256]; // zero-terminated, 8-bit
};

#pragma pack(pop)

static_assert(sizeof(XFont) == 798);
static_assert(offsetof(XFont, familyKind) == 4 && offsetof(XFont, characterSet) == 6
    && offsetof(XFont, name) == 286 && offsetof(XFont, alternateName) == 542);
