// Conversions through glibc iconv, for file names: Mac Roman C strings to and
// from the UTF-16 of HFSUniStr255 names.
#pragma once

#include "toolbox/MacTypes.h"

/// Converts input from the source encoding to the target in one iconv call; returns the bytes
/// written, or 0 when iconv cannot convert between the two names or reports any error.
long Buseiconv(const char* targetName, const char* sourceName, const void* input, size_t inputLength, void* output,
               size_t outputSize);

/// Mac Roman C string to at most 255 native UTF-16 units; the unit count, 0 when it does not fit.
UInt16 BcstrToUnits(const char* cString, UniChar units[255]);
/// Up to 255 native UTF-16 units to a zero-terminated Mac Roman string in a 256-byte buffer;
/// empty when the units do not fit in 255 bytes. Returns the buffer.
char* BunitsToCstr(const UniChar* units, UInt16 count, char buffer[256]);

/// Fills the File Manager's HFSUniStr255 from a Mac Roman C string; returns 0.
template <class UniStr255>
int Bcstr2ustr(UniStr255* name, const char* cString)
{
    name->length = BcstrToUnits(cString, name->unicode);
    return 0;
}

/// The name as a Mac Roman C string in the buffer, or with a null buffer in a static one that
/// the next such call overwrites.
template <class UniStr255>
char* Bustr2cstr(const UniStr255* name, char* buffer)
{
    static char sBuffer[256];
    return BunitsToCstr(name->unicode, name->length, buffer ? buffer : sBuffer);
}
