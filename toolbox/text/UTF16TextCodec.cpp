/*
 * Moves UTF-16 between raw bytes and native units, swapping the two bytes of each unit when
 * mSwapBytes is set. Both directions advance the caller's pointers as they go, so any stop leaves
 * them at the first unit not converted.
 */
#include "toolbox/text/UTF16TextCodec.h"

#include <cstring>

namespace grix::text {

CodecStop UTF16TextCodec::Decode(const UInt8*& in, const UInt8* inEnd, UniChar*& out, UniChar* outEnd)
{
    for (; inEnd - in >= 2; in += 2) {
        if (out == outEnd)
            return CodecStop::kOutputFull;
        UniChar unit;
        // Copied bytewise because in may stand at an odd address.
        std::memcpy(&unit, in, sizeof unit);
        *out++ = mSwapBytes ? UniChar((unit >> 8) | (unit << 8)) : unit;
    }
    return in == inEnd ? CodecStop::kDone : CodecStop::kIncomplete;
}

CodecStop UTF16TextCodec::Encode(const UniChar*& in, const UniChar* inEnd, UInt8*& out, UInt8* outEnd)
{
    for (; in < inEnd; ++in) {
        if (outEnd - out < 2)
            return CodecStop::kOutputFull;
        const UniChar unit = mSwapBytes ? UniChar((*in >> 8) | (*in << 8)) : *in;
        std::memcpy(out, &unit, sizeof unit);
        out += 2;
    }
    return CodecStop::kDone;
}

} // namespace grix::text
