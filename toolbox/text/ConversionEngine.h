// The conversion loops that both converter APIs share: a codec plus
// fallbacks, statuses and exact counts of what was read and written.
#pragma once

#include "toolbox/text/TextCodec.h"
#include "toolbox/text/UnicodeConverter.h"

namespace grix::text {

struct ConversionCounts {
    size_t read = 0;    // source bytes consumed
    size_t written = 0; // output bytes produced
};

struct FallbackSettings {
    UnicodeToTextFallbackUPP handler = nullptr;
    OptionBits order = kUnicodeFallbackDefaultOnly;
    LogicalAddress infoPtr = nullptr;
    const UnicodeMapping* mapping = nullptr;
};

// Bytes to native UTF-16. Flags: use fallbacks, keep info, string unterminated.
OSStatus DecodeToUnicode(TextCodec& codec, const UInt8* source, size_t sourceLength, OptionBits flags,
                         UniChar* output, size_t outputBytes, ConversionCounts& counts);

// Native UTF-16 to bytes. Flags: use fallbacks, keep info, loose mappings, string unterminated.
OSStatus EncodeFromUnicode(TextCodec& codec, const FallbackSettings& fallbacks, const UniChar* source,
                           size_t sourceBytes, OptionBits flags, UInt8* output, size_t outputLength,
                           ConversionCounts& counts);

} // namespace grix::text
