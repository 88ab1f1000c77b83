/*
 * Converts a whole text in one call, to or from UTF-16, with a codec made for that call. Both
 * loops work through a fixed stack buffer, which is appended to the result after each codec call
 * whatever made it stop. A full buffer just means another turn, while input that cannot be
 * converted leaves a mark and is skipped.
 */
#include "toolbox/text/TextTranscode.h"

#include "toolbox/text/TextCodec.h"

namespace grix::text {

namespace {

constexpr size_t kChunk = 4096;

} // namespace

bool DecodeText(TextEncoding encoding, const void* bytes, size_t size, std::vector<UniChar>& out)
{
    std::unique_ptr<TextCodec> codec = MakeTextCodec(encoding);
    if (!codec)
        return false;
    const UInt8* in = static_cast<const UInt8*>(bytes);
    const UInt8* const inEnd = in + size;
    UniChar buffer[kChunk];
    for (;;) {
        UniChar* out16 = buffer;
        // Decode moves in and out16 forward, so the next turn resumes where this one stopped.
        const CodecStop stop = codec->Decode(in, inEnd, out16, buffer + kChunk);
        out.insert(out.end(), buffer, out16);
        if (stop == CodecStop::kOutputFull)
            continue;
        if (stop == CodecStop::kDone)
            break;
        // Malformed or cut short: mark it and go on after the byte.
        out.push_back(0xFFFD);
        if (in < inEnd)
            ++in;
        // State left over from the broken sequence must not affect the bytes after it.
        codec->Reset();
        if (in == inEnd)
            break;
    }
    UniChar* out16 = buffer;
    if (codec->FinishDecode(out16, buffer + kChunk))
        out.insert(out.end(), buffer, out16);
    return true;
}

bool EncodeText(TextEncoding encoding, const UniChar* units, size_t count, std::string& out)
{
    std::unique_ptr<TextCodec> codec = MakeTextCodec(encoding);
    if (!codec)
        return false;
    const UniChar* in = units;
    const UniChar* const inEnd = units + count;
    UInt8 buffer[kChunk];
    for (;;) {
        UInt8* out8 = buffer;
        const CodecStop stop = codec->Encode(in, inEnd, out8, buffer + kChunk);
        out.append(reinterpret_cast<const char*>(buffer), size_t(out8 - buffer));
        if (stop == CodecStop::kOutputFull)
            continue;
        if (stop == CodecStop::kDone)
            break;
        out.push_back('?');
        // D83D DE00 gives a single '?', while D83D followed by 0041 gives '?' and then tries 0041
        // by itself.
        if (in < inEnd) {
            // A whole surrogate pair is one character the encoding lacks.
            const bool pair = *in >= 0xD800 && *in <= 0xDBFF && in + 1 < inEnd && in[1] >= 0xDC00 && in[1] <= 0xDFFF;
            in += pair ? 2 : 1;
        }
        if (in == inEnd)
            break;
    }
    // The finish call may add a closing sequence.
    UInt8* out8 = buffer;
    if (codec->FinishEncode(out8, buffer + kChunk))
        out.append(reinterpret_cast<const char*>(buffer), size_t(out8 - buffer));
    return true;
}

} // namespace grix::text
