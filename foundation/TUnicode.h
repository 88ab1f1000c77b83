// One encoding to or from native UTF-16, a character at a time or a buffer at
// a time. The compound-file reader turns directory names into 8-bit text with
// it; the Rich Text exporter writes its text through it.
#pragma once

#include "toolbox/text/UnicodeConverter.h"

class TUnicode {
public:
    // Direction kToUnicode converts bytes of the encoding to UTF-16; any other
    // value converts UTF-16 to the encoding, passing the symbol fonts'
    // private-use characters (U+F000 to U+F0FF) through as their low byte.
    // Throws LException with the converter's error.
    static constexpr SInt16 kToUnicode = 1;
    TUnicode(TextEncoding encoding, SInt16 direction);
    virtual ~TUnicode();
    TUnicode(const TUnicode&) = delete;
    TUnicode& operator=(const TUnicode&) = delete;

    // The UTF-16 units of the first character of the text that converts as a
    // whole (1 for a plain character, 2 for a surrogate pair, ...); -1 when
    // the converter fails, 0 when nothing converts and ascii is 1.
    virtual SInt16 GetCodeCount(const UniChar* text, SInt32 byteCount, SInt16 ascii);
    // To UTF-16: the low byte of unit as a character of the encoding; the unit
    // itself when it gives none. From UTF-16: the first byte of the unit's
    // text, or '?' when it has none.
    virtual UInt16 Translate(UInt16 unit);
    // UTF-16 to bytes with fallbacks, loose mappings and kept state (ascii 1:
    // the ASCII range only); the bytes written.
    virtual SInt32 Translate(const UniChar* text, SInt32 byteCount, UInt8* output, SInt32 outputSize, SInt16 ascii);
    // Bytes to UTF-16; the bytes written.
    virtual SInt32 Translate(const UInt8* bytes, SInt32 byteCount, UniChar* output, SInt32 outputSize);
    virtual TextEncoding Encoding() const { return mEncoding; }

private:
    TextEncoding mEncoding;
    TextToUnicodeInfo mToUnicode = nullptr;
    UnicodeToTextInfo mFromUnicode = nullptr;
    SInt16 mDirection;
};
