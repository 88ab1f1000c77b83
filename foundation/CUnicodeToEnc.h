// Native UTF-16 to text of one encoding, on relocatable handles.
#pragma once

#include "toolbox/text/UnicodeConverter.h"

class CUnicodeToEnc {
public:
    // Throws LException with the converter's error when the encoding has no converter.
    explicit CUnicodeToEnc(TextEncoding encoding);
    virtual ~CUnicodeToEnc();

    CUnicodeToEnc(const CUnicodeToEnc&) = delete;
    CUnicodeToEnc& operator=(const CUnicodeToEnc&) = delete;

    // A new handle of encoded bytes, owned by the caller; characters the encoding lacks become
    // fallbacks. Null when the conversion fails; throws 'nilP' when out of memory at the start and
    // the Memory Manager's error when the output cannot grow.
    Handle Convert(const char* data, unsigned long length);
    // The same on the whole contents of the handle, locked meanwhile; null for a null handle.
    Handle Convert(Handle text);

private:
    UnicodeToTextInfo mConverter = nullptr;
};
