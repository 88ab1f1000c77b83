// UTF-16 bytes in either order to native UTF-16 units, copied as they are:
// the Unicode side of a converter does not judge surrogates it only passes on.
#pragma once

#include "toolbox/text/TextCodec.h"

namespace grix::text {

class UTF16TextCodec : public TextCodec {
public:
    explicit UTF16TextCodec(bool swapBytes) : mSwapBytes(swapBytes) {}

    CodecStop Decode(const UInt8*& in, const UInt8* inEnd, UniChar*& out, UniChar* outEnd) override;
    CodecStop Encode(const UniChar*& in, const UniChar* inEnd, UInt8*& out, UInt8* outEnd) override;

private:
    bool mSwapBytes;
};

} // namespace grix::text
