// The font request of the host's font service (selector 6): a plug-in names
// a font of its file and gets back the number of an installed font.
#pragma once

#include "toolbox/MacTypes.h"

#pragma pack(push, 2)

// Cleared by the plug-in before it fills it.
struct XFont {
    SInt16 reserved;
    SInt16 position;            // the font's 1-based place in the file's font list; not read by the host
    SInt16 familyKind;          // 0 to 6 (the file's font family byte)
    SInt16 characterSet;        // the file's character set; not read by the host
    UInt8 importerData[278];    // not read by the host
    char name[256];             // zero-terminated 8-bit name, at most 255 bytes
    char alternateName[256];    // zero-terminated, may stay empty
};

#pragma pack(pop)

static_assert(sizeof(XFont) == 798 && offsetof(XFont, familyKind) == 4 && offsetof(XFont, name) == 286
    && offsetof(XFont, alternateName) == 542);
