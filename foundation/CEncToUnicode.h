// Text of one encoding to native UTF-16, on relocatable handles or into a
// buffer the caller keeps, so one converter serves any number of texts.
#pragma once

#include "foundation/ConverterOutput.h"
#include "toolbox/text/UnicodeConverter.h"

#include <vector>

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
    // Appends the UTF-16 of one text (native order, as bytes) to the buffer, as Convert makes it.
    // Throws memFullErr when the buffer cannot grow and the converter's status for any other failure.
    void ConvertAppend(const char* data, size_t length, std::vector<UInt8>& ioUnits);
    // The unit of each byte that converts alone and the same within any text (kNoTableEntry for the
    // others): texts of such bytes need no converter call.
    const ConversionTable& ByteTable();

private:
    TextToUnicodeInfo mConverter = nullptr;
    ConversionTable mTable;
    bool mHasTable = false;
};
