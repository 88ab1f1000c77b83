// Text of one encoding to native UTF-16, on relocatable handles.
#pragma once

#include "toolbox/text/UnicodeConverter.h"

class CEncToUnicode {
public:
    // Throws LException with the converter's error when the encoding has no converter.
    explicit CEncToUnicode(TextEncoding encoding);
    virtual ~CEncToUnicode();

    CEncToUnicode(const CEncToUnicode&) = delete;
    CEncToUnicode& operator=(const CEncToUnicode&) = delete;

    // A new handle of UTF-16 (2 bytes a character, no terminator), owned by the caller. Unmappable
    // bytes become fallbacks. Throws 'nilP' when out of memory at the start, the Memory Manager's
    // error when the output cannot grow, and the converter's status for any other failure.
    Handle Convert(const char* data, unsigned long length);
    // The same on the whole contents of the handle, locked meanwhile; 'nilP' for a null handle.
    Handle Convert(Handle text);

private:
    TextToUnicodeInfo mConverter = nullptr;
};
