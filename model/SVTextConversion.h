// The text conversions the sheet's text list needs, in one place so that the
// shared code-page converters can take over behind it.
#pragma once

#include "toolbox/MacTypes.h"

#include <vector>

typedef UInt32 TextEncoding;

class SVTextConversion {
public:
    /// Native-order UTF-16 (the host's own form).
    static bool IsTwoByteUnicode(TextEncoding inEncoding);
    /// A Mac script encoding (below 256).
    static bool IsMacintoshEncoding(TextEncoding inEncoding) { return (inEncoding & 0xFFFF) < 0x100; }
    /// The Mac encoding of a font's script; Mac Roman until the Font Manager says otherwise.
    static TextEncoding FontToEncoding(SInt16 inFont);

    /// Converts bytes in the encoding to native UTF-16, appended to outUnits' bytes.
    /// Throws an LException when the encoding is not known or the bytes do not convert.
    static void ToUnicode(const void* inBytes, UInt32 inLength, TextEncoding inEncoding, std::vector<UInt8>& outBytes);
    /// Converts native UTF-16 to the encoding, appended to outBytes; false when it cannot.
    static bool FromUnicode(const UniChar* inUnits, UInt32 inCount, TextEncoding inEncoding,
        std::vector<UInt8>& outBytes);
};
