// Character sets of XML spreadsheet fonts from Mac text encodings.
#pragma once

#include "toolbox/MacTypes.h"

class XMLSSUtils {
public:
    // Mac text encoding (its low byte) to a Windows character set; 0 when there is none.
    static SInt16 MacEncodingToCharset(UInt32 encoding);
};
