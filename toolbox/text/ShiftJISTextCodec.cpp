/*
 * Wraps the iconv SHIFT_JIS codec and corrects the two characters on which it differs from text
 * files. Decoding fixes the output afterwards, while encoding cuts the input short beforehand.
 */
#include "toolbox/text/ShiftJISTextCodec.h"

#include <algorithm>

namespace grix::text {

namespace {

// What glibc makes of the single bytes 0x5C and 0x7E, and of nothing else.
constexpr UniChar kYenSign = 0x00A5;
constexpr UniChar kOverline = 0x203E;

} // namespace

std::unique_ptr<ShiftJISTextCodec> ShiftJISTextCodec::Open()
{
    std::unique_ptr<IconvTextCodec> jis = IconvTextCodec::Open("SHIFT_JIS");
    return jis ? std::unique_ptr<ShiftJISTextCodec>(new ShiftJISTextCodec(std::move(jis))) : nullptr;
}

CodecStop ShiftJISTextCodec::Decode(const UInt8*& in, const UInt8* inEnd, UniChar*& out, UniChar* outEnd)
{
    UniChar* const start = out;
    const CodecStop stop = mJIS->Decode(in, inEnd, out, outEnd);
    // Only the units this call wrote are rewritten, and whatever the stop reason, since a stopped
    // call may have written some too.
    std::replace(start, out, kYenSign, UniChar('\\'));
    std::replace(start, out, kOverline, UniChar('~'));
    return stop;
}

CodecStop ShiftJISTextCodec::Encode(const UniChar*& in, const UniChar* inEnd, UInt8*& out, UInt8* outEnd)
{
    const UniChar* const lacked
        = std::find_if(in, inEnd, [](UniChar unit) { return unit == kYenSign || unit == kOverline; });
    // For "A", yen, "B" only the "A" is passed on; its kDone becomes kInvalid with the cursor left
    // on the yen sign. An earlier stop is returned unchanged.
    const CodecStop stop = mJIS->Encode(in, lacked, out, outEnd);
    return stop == CodecStop::kDone && lacked != inEnd ? CodecStop::kInvalid : stop;
}

} // namespace grix::text
