// Native UTF-16 to text of one encoding, on relocatable handles or into a
// buffer the caller keeps, so one converter serves any number of texts.
#pragma once

#include "foundation/ConverterOutput.h"
#include "toolbox/text/UnicodeConverter.h"

#include <vector>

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
    // Appends the encoded bytes of one UTF-16 text (length in bytes) to the buffer, as Convert makes
    // them; false (the buffer as it was) when the conversion fails. Throws memFullErr when the
    // buffer cannot grow.
    bool ConvertAppend(const char* data, size_t length, std::vector<UInt8>& ioBytes);
    // The same for a text of units below 0x100 given one byte each (ISO Latin 1).
    bool ConvertNarrowAppend(const UInt8* units, size_t count, std::vector<UInt8>& ioBytes);
    // The byte of each unit 0 to 255 that converts alone and the same within any text (kNoTableEntry
    // for the others): texts of such units need no converter call.
    const ConversionTable& UnitTable();

private:
    UnicodeToTextInfo mConverter = nullptr;
    ConversionTable mTable;
    bool mHasTable = false;
    std::vector<UInt8> mWidened; // a narrow text made UTF-16 for the converter
};
