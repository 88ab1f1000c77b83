// Character sets of XML spreadsheet fonts from Mac text encodings, and the
// symbol fonts whose text is not re-encoded.
#pragma once

#include "toolbox/MacTypes.h"

class XMLSSUtils {
public:
    // Mac text encoding (its low byte) to a Windows character set; 0 when there is none.
    static SInt16 MacEncodingToCharset(UInt32 encoding);
    // True when the name (UTF-8) is exactly one of the symbol fonts.
    static bool CorrectSymbolFontInfo(const UInt8* name, size_t length);
};
