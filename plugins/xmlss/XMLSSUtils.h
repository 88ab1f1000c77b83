// Character sets of XML spreadsheet fonts and Mac text encodings, and the
// symbol fonts whose text is not re-encoded.
#pragma once

#include "toolbox/MacTypes.h"

class XMLSSUtils {
public:
    // Windows character set (or language identifier, 1024 and above) to a Mac
    // text encoding; 0xFFFF when there is none.
    static UInt16 CharsetToMacEncoding(SInt16 charset);
    // Mac text encoding (its low byte) to a Windows character set; 0 when there is none.
    static SInt16 MacEncodingToCharset(UInt32 encoding);
    // True when the 8-bit name is exactly one of the symbol fonts.
    static bool CorrectSymbolFontInfo(const UInt8* name, size_t length);
};
