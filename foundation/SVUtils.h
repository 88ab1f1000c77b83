// Small encoding and Unicode helpers shared by the host and the plug-ins:
// tests on text-encoding values, case folding and search of UTF-16 text,
// widening and narrowing, UTF-16 to UTF-8, and the choice of a Mac encoding
// for a Unicode text. UTF-16 units are in native byte order.
#pragma once

#include "toolbox/text/TextEncoding.h"

class SVUtils {
public:
    // Encodings
    // Base 256 to 511 with the 16-bit format.
    static bool IsTwoByteUnicode(TextEncoding encoding);
    // Base below 255.
    static bool IsMacintoshEncoding(TextEncoding encoding);
    // The encoding of the font's script (0 for font numbers below 0x4000); 0 when there is none.
    static TextEncoding FontToEncoding(SInt16 fontNumber);
    // The keyboard script and its encoding; the converter's status.
    static OSStatus GetCurrentScriptTextEncoding(TextEncoding& encoding, ScriptCode& script);
    // Removes a suffix of up to four characters after a dot, in place; returns the string.
    static StringPtr PStrCutSuffix(StringPtr name);

    // Case and search
    // 'A'-'Z' and the upper-case letters of the case table become lower case, in place.
    static void ConvertToLowerCase(UniChar* units, UInt32 count);
    // Whether the needle occurs in the block (lengths in units); an empty needle always does.
    static bool BlockContainsUniText(const UniChar* block, UInt32 length, const UniChar* needle, UInt32 needleLength);
    // The same in bytes.
    static bool BlockContainsText(const void* block, UInt32 length, const void* needle, UInt32 needleLength);
    static bool UnicodeBlocksAreEqual(const UniChar* a, const UniChar* b, UInt32 count);

    // Widening and narrowing: new handles owned by the caller; 'nilP' when out of memory.
    static Handle U8ToU16(const void* bytes, UInt32 count);
    // Widens count bytes of a buffer in place to UTF-16, as many as fit its size.
    static void BuffU8ToU16(void* buffer, UInt32 bufferSize, UInt32 count);
    static Handle U16ToU8(const UniChar* units, UInt32 count);

    // Converts native UTF-16 to UTF-8 as far as the output allows (6 bytes kept free);
    // both sizes come back as what was written and consumed. Returns the bytes written, or
    // -2 when a high surrogate is followed by a unit that is no low surrogate.
    static long UTF16ToUTF8(UInt8* output, long& outputSize, const void* input, long& inputBytes);

    // Unicode blocks
    // The Mac encoding the unit's Unicode block suggests; 0 for Roman, 0xFFFF for none.
    static UInt16 GetUniCharMacEncoding(UniChar unit);
    // The first encoding other than Roman or none that the units above U+00FF suggest; 0 otherwise.
    static UInt16 GetUniTextMacEncoding(const UniChar* units, UInt32 count);
};
