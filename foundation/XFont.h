// A font request that a plug-in hands to the host's font matching: the
// workbook's font name, an alternate name and the family kind. Built by the
// plug-in, zeroed first, passed by pointer for one call.
#pragma once

#include "toolbox/MacTypes.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#pragma pack(push, 2)

struct XFont {
    SInt16 fontNumber;    // set by some importers; not read by the host
    SInt16 fontIndex;     // set by some importers; not read by the host
    SInt16 family;        // 1 roman, 2 swiss, 3 modern, 4 script, 5 decorative, 6 symbol; 0 any
    SInt16 charSet;       // the workbook's character set; not read by the host
    UInt8 importerData[277];
    UInt8 nameCut;       // 1: the workbook's name is longer than the field and was cut (SetXFontName)
    char name[256];      // zero-terminated UTF-8, at most 255 bytes
    char alternateName[256];
};

#pragma pack(pop)

static_assert(sizeof(XFont) == 798 && offsetof(XFont, family) == 4 && offsetof(XFont, nameCut) == 285
              && offsetof(XFont, name) == 286 && offsetof(XFont, alternateName) == 542);

/// Puts a UTF-8 name into a request's name field, cut before the character that would pass 255 bytes
/// (nameCut then says so).
inline void SetXFontName(XFont& ioRequest, std::string_view inName)
{
    size_t length = std::min<size_t>(inName.size(), sizeof ioRequest.name - 1);
    while (length < inName.size() && length > 0 && (UInt8(inName[length]) & 0xC0) == 0x80)
        --length;
    std::memcpy(ioRequest.name, inName.data(), length);
    ioRequest.name[length] = 0;
    ioRequest.nameCut = length < inName.size() ? 1 : 0;
}
