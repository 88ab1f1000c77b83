/*
 * Drives a TextCodec over a whole buffer in either direction and turns its stops into Mac status
 * codes. Each loop lets the codec run until it stops, then ends with a status or deals with the
 * offending input itself and calls the codec again from the moved cursors. Encoding asks
 * ApplyFallbacks for a substitute, while decoding has only U+FFFD. Both loops report how far the
 * cursors moved, also when they end in an error. Shift state stays in the codec between calls and
 * is dropped at the start of a call unless the keep-info flag is set.
 */
#include "toolbox/text/ConversionEngine.h"

#include "toolbox/text/UnicodeTables.h"

namespace grix::text {

namespace {

constexpr UniChar kReplacementCharacter = 0xFFFD;

// kNone lets the next fallback try. kNoRoom ends the search, so a poorer substitute cannot win
// just because it is shorter.
enum class FallbackResult { kApplied, kNoRoom, kNone };

// Encodes one replacement unit through the codec.
FallbackResult EncodeUnit(TextCodec& codec, UniChar unit, UInt8*& out, UInt8* outEnd)
{
    // The codec advances this local cursor, not the caller's source position; the caller skips the
    // original character by its own unit count.
    const UniChar* cursor = &unit;
    switch (codec.Encode(cursor, cursor + 1, out, outEnd)) {
    case CodecStop::kDone:
        return FallbackResult::kApplied;
    case CodecStop::kOutputFull:
        return FallbackResult::kNoRoom;
    default:
        return FallbackResult::kNone;
    }
}

FallbackResult SimilarCharacterFallback(TextCodec& codec, const UniChar* character, size_t units, UInt8*& out,
                                        UInt8* outEnd)
{
    // Only a single unit is looked up. A surrogate pair gives 0, which counts as having no similar
    // character.
    const UniChar similar = units == 1 ? FindSimilarCharacter(character[0]) : 0;
    return similar ? EncodeUnit(codec, similar, out, outEnd) : FallbackResult::kNone;
}

FallbackResult CustomFallback(const FallbackSettings& settings, const UniChar* character, size_t& units,
                              UInt8*& out, UInt8* outEnd)
{
    if (!settings.handler)
        return FallbackResult::kNone;
    // The handler works on a copy, with 0 in the second place when the character is a single unit.
    UniChar copy[2] = {character[0], units > 1 ? character[1] : UniChar(0)};
    ByteCount sourceUsed = 0;
    ByteCount written = 0;
    const ByteCount room = ByteCount(outEnd - out);
    const OSStatus status = settings.handler(copy, ByteCount(units * sizeof(UniChar)), &sourceUsed, out, room,
                                             &written, settings.infoPtr, settings.mapping);
    // Either status stops the conversion before this character, which then stays unread.
    if (status == kTECOutputBufferFullStatus || status == kTECBufferBelowMinimumSizeErr)
        return FallbackResult::kNoRoom;
    // A handler that claims more than it was given or room it did not have is ignored.
    if (status != noErr || sourceUsed == 0 || sourceUsed > units * sizeof(UniChar) || written > room)
        return FallbackResult::kNone;
    // The handler has already written at out, so only the cursor has to follow, and only after the
    // claimed length was checked against the room.
    out += written;
    // Bytes are rounded up to whole units: 1 or 2 bytes give 1 unit, 3 or 4 give 2. A handler may
    // take just the first half of a pair; the second half then comes up as a character of its own.
    units = (sourceUsed + 1) / sizeof(UniChar);
    return FallbackResult::kApplied;
}

// Runs the fallbacks for one unmappable character in the order the flags ask;
// units comes back as the number of units the fallback consumed.
FallbackResult ApplyFallbacks(TextCodec& codec, const FallbackSettings& settings, OptionBits flags,
                              const UniChar* character, size_t& units, UInt8*& out, UInt8* outEnd,
                              bool& usedFallbacks)
{
    // Loose mappings need no fallback flag and leave usedFallbacks alone, so a text converted with
    // them still ends in noErr.
    if (flags & kUnicodeLooseMappingsMask) {
        const FallbackResult loose = SimilarCharacterFallback(codec, character, units, out, outEnd);
        if (loose != FallbackResult::kNone)
            return loose;
    }
    if (!(flags & kUnicodeUseFallbacksMask))
        return FallbackResult::kNone;

    // Without a handler the order is forced to the default, so a custom-only setting cannot shut
    // out the similar character when there is nothing to call.
    const OptionBits order = settings.handler ? settings.order & kUnicodeFallbackSequencingMask
                                              : kUnicodeFallbackDefaultOnly;
    // An order that is neither of these two runs the handler first, and custom-only then leaves
    // out the similar character.
    const bool similarFirst = order == kUnicodeFallbackDefaultOnly || order == kUnicodeFallbackDefaultFirst;
    const bool similarAllowed = order != kUnicodeFallbackCustomOnly;
    const bool customAllowed = order != kUnicodeFallbackDefaultOnly;

    FallbackResult result = FallbackResult::kNone;
    if (similarAllowed && similarFirst)
        result = SimilarCharacterFallback(codec, character, units, out, outEnd);
    // Only kNone passes on to the next step; a kNoRoom from the similar character falls through to
    // the return.
    if (result == FallbackResult::kNone && customAllowed)
        result = CustomFallback(settings, character, units, out, outEnd);
    if (result == FallbackResult::kNone && similarAllowed && !similarFirst)
        result = SimilarCharacterFallback(codec, character, units, out, outEnd);
    // Last resort: the replacement character, or a question mark where the code page lacks it.
    if (result == FallbackResult::kNone)
        result = EncodeUnit(codec, kReplacementCharacter, out, outEnd);
    if (result == FallbackResult::kNone)
        result = EncodeUnit(codec, '?', out, outEnd);
    if (result == FallbackResult::kApplied)
        usedFallbacks = true;
    return result;
}

// A full buffer with nothing read or written means that not even one character fits, so a retry
// with the same size would get no further. One output byte for a two-byte character ends this way.
// The fallback notice replaces noErr only, never an error.
OSStatus FinalStatus(OSStatus status, bool nothingDone, bool usedFallbacks)
{
    if (status == kTECOutputBufferFullStatus && nothingDone)
        return kTECBufferBelowMinimumSizeErr;
    if (status == noErr && usedFallbacks)
        return kTECUsedFallbacksStatus;
    return status;
}

} // namespace

OSStatus DecodeToUnicode(TextCodec& codec, const UInt8* source, size_t sourceLength, OptionBits flags,
                         UniChar* output, size_t outputBytes, ConversionCounts& counts)
{
    if (!(flags & kUnicodeKeepInfoMask))
        codec.Reset();
    const UInt8* in = source;
    const UInt8* const inEnd = source + sourceLength;
    UniChar* out = output;
    // An odd output size loses its last byte: 5 bytes give room for 2 units.
    UniChar* const outEnd = output + outputBytes / sizeof(UniChar);
    bool usedFallbacks = false;
    OSStatus status = noErr;
    for (;;) {
        const CodecStop stop = codec.Decode(in, inEnd, out, outEnd);
        if (stop == CodecStop::kDone) {
            // Held-back output is flushed only when the text ends here; an unterminated string
            // keeps its state for the next call.
            if (!(flags & kUnicodeStringUnterminatedMask) && !codec.FinishDecode(out, outEnd))
                status = kTECOutputBufferFullStatus;
            break;
        }
        if (stop == CodecStop::kOutputFull) {
            status = kTECOutputBufferFullStatus;
            break;
        }
        // The cut character is left out of counts.read, so the caller can pass its bytes again
        // with the next block. Without this flag it is treated as malformed input below.
        if (stop == CodecStop::kIncomplete && (flags & kUnicodeStringUnterminatedMask)) {
            status = kTECPartialCharErr;
            break;
        }
        if (!(flags & kUnicodeUseFallbacksMask)) {
            status = kTextMalformedInputErr;
            break;
        }
        // The replacement is written without the codec, so the room has to be checked here.
        if (out == outEnd) {
            status = kTECOutputBufferFullStatus;
            break;
        }
        // A bad byte becomes U+FFFD; decoding resumes at the next byte.
        *out++ = kReplacementCharacter;
        // An incomplete tail gives one U+FFFD for all its bytes and ends the input; an invalid
        // sequence loses just its first byte. The test for inEnd keeps the cursor from stepping
        // past the buffer.
        usedFallbacks = true;
        in = stop == CodecStop::kIncomplete || in == inEnd ? inEnd : in + 1;
    }
    counts.read = size_t(in - source);
    counts.written = size_t(out - output) * sizeof(UniChar);
    return FinalStatus(status, counts.read == 0 && counts.written == 0, usedFallbacks);
}

OSStatus EncodeFromUnicode(TextCodec& codec, const FallbackSettings& fallbacks, const UniChar* source,
                           size_t sourceBytes, OptionBits flags, UInt8* output, size_t outputLength,
                           ConversionCounts& counts)
{
    if (!(flags & kUnicodeKeepInfoMask))
        codec.Reset();
    const bool unterminated = flags & kUnicodeStringUnterminatedMask;
    const UniChar* in = source;
    // An odd last byte is left out here and handled once the whole units are done: 5 bytes are 2
    // units and a stray byte.
    const UniChar* const inEnd = source + sourceBytes / sizeof(UniChar);
    UInt8* out = output;
    UInt8* const outEnd = output + outputLength;
    bool usedFallbacks = false;
    bool readOddByte = false;
    OSStatus status = noErr;
    for (;;) {
        const CodecStop stop = codec.Encode(in, inEnd, out, outEnd);
        if (stop == CodecStop::kDone) {
            if (sourceBytes % sizeof(UniChar)) {
                // A stray last byte is half a unit.
                if (unterminated) {
                    status = kTECPartialCharErr;
                    break;
                }
                if (!(flags & kUnicodeUseFallbacksMask)) {
                    status = kTextMalformedInputErr;
                    break;
                }
                // The stray byte produces no output. It shows only in the read count and in the
                // fallback status.
                readOddByte = true;
                usedFallbacks = true;
            }
            // A codec with shift states may owe closing bytes, such as the "~}" of HZ.
            if (!unterminated && !codec.FinishEncode(out, outEnd)) {
                // The stray byte counts as read only if the ending went through as well.
                readOddByte = false;
                status = kTECOutputBufferFullStatus;
            }
            break;
        }
        if (stop == CodecStop::kOutputFull) {
            status = kTECOutputBufferFullStatus;
            break;
        }
        if (in == inEnd)
            break; // a codec that stops without a character to blame has converted everything
        if (IsHighSurrogate(*in) && in + 1 == inEnd && unterminated) {
            // The low half may come with the next call.
            status = kTECPartialCharErr;
            break;
        }
        // The bounds test comes before in[1] is read. A lone surrogate goes to the fallbacks as
        // one unit.
        size_t units = IsHighSurrogate(*in) && in + 1 < inEnd && IsLowSurrogate(in[1]) ? 2 : 1;
        const FallbackResult result = ApplyFallbacks(codec, fallbacks, flags, in, units, out, outEnd, usedFallbacks);
        if (result == FallbackResult::kNoRoom) {
            status = kTECOutputBufferFullStatus;
            break;
        }
        if (result == FallbackResult::kNone) {
            // The cursor still points at the unmappable character, so counts.read gives its byte
            // offset.
            status = kTECUnmappableElementErr;
            break;
        }
        in += units;
    }
    counts.read = size_t(in - source) * sizeof(UniChar) + (readOddByte ? 1 : 0);
    counts.written = size_t(out - output);
    return FinalStatus(status, counts.read == 0 && counts.written == 0, usedFallbacks);
}

} // namespace grix::text
