// One code page's rules for turning bytes into native UTF-16 and back.
// The converters (UnicodeConverter, TextEncodingConverter) add fallbacks,
// statuses and buffer handling on top; a codec only converts and stops.
#pragma once

#include "toolbox/text/TextEncoding.h"

#include <memory>

namespace grix::text {

enum class CodecStop {
    kDone,       // all input converted
    kOutputFull, // the next character does not fit
    kInvalid,    // the input points at a sequence that is malformed or has no mapping
    kIncomplete  // the input ends inside a multibyte sequence
};

class TextCodec {
public:
    virtual ~TextCodec() = default;

    // Converts bytes to UTF-16, advancing both cursors past what was converted.
    virtual CodecStop Decode(const UInt8*& in, const UInt8* inEnd, UniChar*& out, UniChar* outEnd) = 0;
    // Converts UTF-16 to bytes; stops with kInvalid at a character the code page lacks
    // (or at a lone surrogate), whole characters only.
    virtual CodecStop Encode(const UniChar*& in, const UniChar* inEnd, UInt8*& out, UInt8* outEnd) = 0;
    // Writes what a decoder still holds back (a base letter waiting for a combining
    // mark, in some code pages); false when it does not fit.
    virtual bool FinishDecode(UniChar*& out, UniChar* outEnd);
    // Writes what returns a stateful encoder to its initial state; false when it does not fit.
    virtual bool FinishEncode(UInt8*& out, UInt8* outEnd);
    // Forgets any shift state of both directions.
    virtual void Reset();
};

// The codec of an encoding, or null when the encoding is not supported.
std::unique_ptr<TextCodec> MakeTextCodec(TextEncoding encoding);

// True for the encodings whose text is UTF-16 in native order (the converters' Unicode side).
bool IsNativeUTF16(TextEncoding encoding);

} // namespace grix::text
