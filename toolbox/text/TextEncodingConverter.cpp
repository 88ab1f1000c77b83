/*
 * Converts text from one encoding to another by way of UTF-16, keeping state in a converter object
 * between calls. TECConvertText puts the bytes held back by the last call in front of the new
 * input and hands them to Convert, which copies, decodes, encodes or, when neither side is native
 * UTF-16, goes through ConvertByCharacter. TECFlushText runs the same path on the held bytes
 * alone, with flags that mark the text as ended, and then resets the codecs. It has to be called
 * after the last piece and before the converter is disposed of, or the held bytes are lost.
 */
#include "toolbox/text/TextEncodingConverter.h"

#include "toolbox/memory/MacMemory.h"
#include "toolbox/text/ConversionEngine.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

using grix::text::ConversionCounts;
using grix::text::FallbackSettings;
using grix::text::TextCodec;

namespace {

// The unterminated bit says that more text may follow: a cut character comes back as
// kTECPartialCharErr, and no closing sequence is written. kFlushFlags differs only in leaving that
// bit out.
constexpr OptionBits kStreamFlags = kUnicodeUseFallbacksMask | kUnicodeKeepInfoMask | kUnicodeStringUnterminatedMask;
constexpr OptionBits kFlushFlags = kUnicodeUseFallbacksMask | kUnicodeKeepInfoMask;

// Text converted with fallbacks is still converted, so that status counts as success; a full
// buffer does not.
bool IsSuccess(OSStatus status)
{
    return status == noErr || status == kTECUsedFallbacksStatus;
}

} // namespace

// Owns both codecs and frees them when deleted. TECCreateConverter fills it from a brace list, so
// the order of the members matters.
struct OpaqueTECObjectRef {
    // Null where that side is UTF-16 in native order.
    std::unique_ptr<TextCodec> decoder;
    std::unique_ptr<TextCodec> encoder;
    // The start of a character cut by the end of the last input, already counted as read.
    std::vector<UInt8> pending;

    OSStatus Convert(const UInt8* input, size_t inputLength, OptionBits flags, UInt8* output, size_t outputLength,
                     ConversionCounts& counts);
    OSStatus ConvertByCharacter(const UInt8* input, size_t inputLength, OptionBits flags, UInt8* output,
                                size_t outputLength, ConversionCounts& counts);
};

// One step of the pipeline on contiguous input, whichever sides are Unicode.
OSStatus OpaqueTECObjectRef::Convert(const UInt8* input, size_t inputLength, OptionBits flags, UInt8* output,
                                     size_t outputLength, ConversionCounts& counts)
{
    // Both sides are native UTF-16, so whole 2-byte units are copied. With 5 bytes of input and
    // room for 3, length is min(4, 2) = 2 and the buffer is reported as full.
    if (!decoder && !encoder) {
        const size_t length = std::min(inputLength & ~size_t(1), outputLength & ~size_t(1));
        // memcpy must not be given a null pointer even for zero bytes, and either pointer may be
        // null when its length is 0.
        if (length)
            std::memcpy(output, input, length);
        counts = {length, length};
        if (length < (inputLength & ~size_t(1)))
            return length ? kTECOutputBufferFullStatus : kTECBufferBelowMinimumSizeErr;
        if (inputLength % 2 == 0)
            return noErr;
        // The odd byte is not counted as read, so TECConvertText finds it after counts.read and
        // keeps it for the next call.
        if (flags & kUnicodeStringUnterminatedMask)
            return kTECPartialCharErr;
        counts.read = inputLength; // a stray last byte is dropped
        return kTECUsedFallbacksStatus;
    }
    if (!encoder)
        return grix::text::DecodeToUnicode(*decoder, input, inputLength, flags, reinterpret_cast<UniChar*>(output),
                                           outputLength, counts);
    if (!decoder) {
        // Copy into units so that odd addresses never reach the encoder.
        std::vector<UniChar> units((inputLength + 1) / 2);
        if (inputLength)
            std::memcpy(units.data(), input, inputLength);
        // The length stays in bytes, so an odd last byte is still seen by the encoder: 5 bytes sit
        // in 3 units, but 5 is passed.
        return grix::text::EncodeFromUnicode(*encoder, FallbackSettings{}, units.data(), inputLength, flags, output,
                                             outputLength, counts);
    }
    return ConvertByCharacter(input, inputLength, flags, output, outputLength, counts);
}

// Bytes to bytes: one character at a time through UTF-16, so that the input
// counted as read is exactly what reached the output.
OSStatus OpaqueTECObjectRef::ConvertByCharacter(const UInt8* input, size_t inputLength, OptionBits flags,
                                                UInt8* output, size_t outputLength, ConversionCounts& counts)
{
    counts = {};
    bool usedFallbacks = false;
    for (bool lastRound = false; !lastRound;) {
        // Once the input is used up, terminated text takes one more round for what the decoder holds back.
        lastRound = counts.read >= inputLength;
        // Unterminated text stops here, since the next input may still change what the decoder
        // holds back.
        if (lastRound && (flags & kUnicodeStringUnterminatedMask))
            break;
        UniChar units[2];
        ConversionCounts decoded;
        // Room for one unit makes the decoder stop after a single character. A character that
        // needs a surrogate pair fails with the minimum size status and is tried again with room
        // for both units.
        OSStatus status = grix::text::DecodeToUnicode(*decoder, input + counts.read, inputLength - counts.read,
                                                      flags, units, sizeof(UniChar), decoded);
        if (status == kTECBufferBelowMinimumSizeErr)
            status = grix::text::DecodeToUnicode(*decoder, input + counts.read, inputLength - counts.read, flags,
                                                 units, sizeof units, decoded);
        if (status == kTECOutputBufferFullStatus)
            status = noErr; // one character decoded, more input waits
        // A partial status is let through because a whole character may have been decoded before
        // the cut one. That character is encoded first, and the status is returned at the end of
        // the round.
        if (!IsSuccess(status) && status != kTECPartialCharErr)
            return status;
        usedFallbacks |= status == kTECUsedFallbacksStatus;
        if (decoded.written == 0) {
            counts.read += decoded.read; // shift sequences, or a cut character
            if (status == kTECPartialCharErr)
                return status;
            continue;
        }
        ConversionCounts encoded;
        const OSStatus encodeStatus =
            grix::text::EncodeFromUnicode(*encoder, FallbackSettings{}, units, decoded.written, flags,
                                          output + counts.written, outputLength - counts.written, encoded);
        // A character counts only when all its units were encoded. Otherwise counts still describe
        // the character before it, so the caller can offer this one again.
        if (!IsSuccess(encodeStatus) || encoded.read < decoded.written) {
            // Full means that earlier characters went out; below minimum means that not even the
            // first one fitted.
            if (encodeStatus == kTECOutputBufferFullStatus || encodeStatus == kTECBufferBelowMinimumSizeErr
                || encoded.read < decoded.written)
                return counts.written ? kTECOutputBufferFullStatus : kTECBufferBelowMinimumSizeErr;
            return encodeStatus;
        }
        usedFallbacks |= encodeStatus == kTECUsedFallbacksStatus;
        counts.read += decoded.read;
        counts.written += encoded.written;
        if (status == kTECPartialCharErr)
            return status;
    }
    if (!(flags & kUnicodeStringUnterminatedMask)) {
        UInt8* out = output + counts.written;
        // FinishEncode moves out past whatever closing sequence it writes, and counts.written
        // takes that in only if it fitted.
        if (!encoder->FinishEncode(out, output + outputLength))
            return kTECOutputBufferFullStatus;
        counts.written = size_t(out - output);
    }
    return usedFallbacks ? kTECUsedFallbacksStatus : noErr;
}

OSStatus TECCreateConverter(TECObjectRef* outConverter, TextEncoding inputEncoding, TextEncoding outputEncoding)
{
    if (!outConverter)
        return paramErr;
    std::unique_ptr<TextCodec> decoder;
    std::unique_ptr<TextCodec> encoder;
    // A native UTF-16 side keeps a null codec, which is how Convert recognises it. On an early
    // return the unique_ptr frees a codec already made, and *outConverter is left untouched.
    if (!grix::text::IsNativeUTF16(inputEncoding) && !(decoder = grix::text::MakeTextCodec(inputEncoding)))
        return kTECNoConversionPathErr;
    if (!grix::text::IsNativeUTF16(outputEncoding) && !(encoder = grix::text::MakeTextCodec(outputEncoding)))
        return kTECNoConversionPathErr;
    TECObjectRef converter = new (std::nothrow) OpaqueTECObjectRef{std::move(decoder), std::move(encoder), {}};
    if (!converter)
        return memFullErr;
    *outConverter = converter;
    return noErr;
}

OSStatus TECDisposeConverter(TECObjectRef converter)
{
    if (!converter)
        return paramErr;
    delete converter;
    return noErr;
}

OSStatus TECConvertText(TECObjectRef converter, ConstTextPtr input, ByteCount inputLength, ByteCount* outInputRead,
                        TextPtr output, ByteCount outputLength, ByteCount* outOutputLength)
{
    if (!converter || (inputLength && !input) || (outputLength && !output) || !outInputRead || !outOutputLength)
        return paramErr;
    // A character cut last time is completed with the new bytes.
    const size_t pendingLength = converter->pending.size();
    std::vector<UInt8> joined;
    const UInt8* source = input;
    size_t sourceLength = inputLength;
    if (pendingLength) {
        // A copy is needed, because pending is reassigned from source further down and must not be
        // read from its own storage.
        joined = converter->pending;
        joined.insert(joined.end(), input, input + inputLength);
        source = joined.data();
        sourceLength = joined.size();
    }
    ConversionCounts counts;
    OSStatus status = converter->Convert(source, sourceLength, kStreamFlags, output, outputLength, counts);
    if (status == kTECPartialCharErr) {
        // The cut tail is kept and counted as read, so the caller moves past it. With 1 byte held
        // and 3 new ones, the last starting a character, Convert reads 3, pending gets the fourth
        // and the caller is told 4 - 1 = 3.
        converter->pending.assign(source + counts.read, source + sourceLength);
        counts.read = sourceLength;
        status = noErr;
    } else if (counts.read < pendingLength) {
        // The output filled up before the held bytes were used up. Those already read are removed,
        // the rest stay, and the caller is told that 0 new bytes were taken.
        converter->pending.erase(converter->pending.begin(), converter->pending.begin() + counts.read);
        counts.read = pendingLength;
    } else {
        // All held bytes were used: with 2 held and 4 read, the caller is told 2.
        converter->pending.clear();
    }
    *outInputRead = ByteCount(counts.read - pendingLength);
    *outOutputLength = ByteCount(counts.written);
    return status;
}

OSStatus TECFlushText(TECObjectRef converter, TextPtr output, ByteCount outputLength, ByteCount* outOutputLength)
{
    if (!converter || (outputLength && !output) || !outOutputLength)
        return paramErr;
    ConversionCounts counts;
    // This runs even when nothing is held, because the encoder may still have a closing sequence
    // to write.
    const OSStatus status = converter->Convert(converter->pending.data(), converter->pending.size(), kFlushFlags,
                                               output, outputLength, counts);
    *outOutputLength = ByteCount(IsSuccess(status) ? counts.written : 0);
    // Nothing is reported as written and pending stays as it was, so a call with more room
    // converts the held bytes again from their start.
    if (!IsSuccess(status))
        return status == kTECBufferBelowMinimumSizeErr ? kTECOutputBufferFullStatus : status;
    converter->pending.clear();
    // Shift state from this text must not carry over into the next one.
    if (converter->decoder)
        converter->decoder->Reset();
    if (converter->encoder)
        converter->encoder->Reset();
    return status;
}
