/*
 * Implements the converter objects that callers hold as opaque references, each owning a codec for
 * the non-Unicode side and the mapping it was made from. The create functions all end in
 * CreateInfo and the dispose functions in DisposeInfo. The conversions check their arguments, hand
 * the work to the conversion engine and copy its counts out; the Pascal string forms are wrappers
 * over the general ones. A fallback handler set on a Unicode-to-text converter takes part in its
 * later conversions.
 */
#include "toolbox/text/UnicodeConverter.h"

#include "toolbox/memory/MacMemory.h"
#include "toolbox/text/ConversionEngine.h"
#include "toolbox/text/UnicodeTables.h"

#include <new>

using grix::text::ConversionCounts;
using grix::text::FallbackSettings;
using grix::text::TextCodec;

struct OpaqueTextToUnicodeInfo {
    std::unique_ptr<TextCodec> codec;
    UnicodeMapping mapping;
};

// The fallback settings can point at mapping in this same object, so the object must stay at one
// address for as long as it is used. CreateInfo allocates it on the heap and it is not moved
// afterwards.
struct OpaqueUnicodeToTextInfo {
    std::unique_ptr<TextCodec> codec;
    UnicodeMapping mapping;
    FallbackSettings fallbacks;
};

namespace {

// Fills in the Unicode side that CreateInfo accepts, so that the ByEncoding functions can share
// its path.
UnicodeMapping MappingFor(TextEncoding encoding)
{
    return {CreateTextEncoding(kTextEncodingUnicodeDefault, kTextEncodingDefaultVariant, kUnicode16BitFormat),
            encoding, kUnicodeUseLatestMapping};
}

// Both directions start the same way: a codec for the other encoding, UTF-16 on the Unicode side.
template <class Info>
OSStatus CreateInfo(ConstUnicodeMappingPtr mapping, Info** outInfo)
{
    if (!mapping || !outInfo)
        return paramErr;
    // The Unicode side is checked before a codec is made. The caller's reference is written only
    // at the very end, so a failure leaves it as it was.
    if (!grix::text::IsNativeUTF16(mapping->unicodeEncoding))
        return kTextUnsupportedEncodingErr;
    std::unique_ptr<TextCodec> codec = grix::text::MakeTextCodec(mapping->otherEncoding);
    if (!codec)
        return kTextUnsupportedEncodingErr;
    // The braces value-initialize the object, so a new Unicode-to-text converter starts with
    // default fallback settings until SetFallbackHandler is called.
    Info* info = new (std::nothrow) Info{};
    if (!info)
        return memFullErr;
    info->codec = std::move(codec);
    info->mapping = *mapping;
    *outInfo = info;
    return noErr;
}

template <class Info>
OSStatus DisposeInfo(Info** info)
{
    // Since the reference is cleared after the delete, disposing through the same variable twice
    // gives paramErr the second time instead of a double free.
    if (!info || !*info)
        return paramErr;
    delete *info;
    *info = nullptr;
    return noErr;
}

// Stands last in the callers' argument checks, so the offset count is set to 0 only when the other
// arguments have passed. It returns true for a request the converter has to refuse.
bool OffsetsRequested(ItemCount offsetCount, ItemCount* outOffsetCount)
{
    if (outOffsetCount)
        *outOffsetCount = 0;
    return offsetCount != 0;
}

} // namespace

UnicodeToTextFallbackUPP NewUnicodeToTextFallbackUPP(UnicodeToTextFallbackProcPtr userRoutine)
{
    return userRoutine;
}

void DisposeUnicodeToTextFallbackUPP(UnicodeToTextFallbackUPP) {}

OSStatus CreateTextToUnicodeInfoByEncoding(TextEncoding encoding, TextToUnicodeInfo* outInfo)
{
    const UnicodeMapping mapping = MappingFor(encoding);
    return CreateInfo(&mapping, outInfo);
}

OSStatus CreateTextToUnicodeInfo(ConstUnicodeMappingPtr mapping, TextToUnicodeInfo* outInfo)
{
    return CreateInfo(mapping, outInfo);
}

OSStatus CreateUnicodeToTextInfoByEncoding(TextEncoding encoding, UnicodeToTextInfo* outInfo)
{
    const UnicodeMapping mapping = MappingFor(encoding);
    return CreateInfo(&mapping, outInfo);
}

OSStatus CreateUnicodeToTextInfo(ConstUnicodeMappingPtr mapping, UnicodeToTextInfo* outInfo)
{
    return CreateInfo(mapping, outInfo);
}

OSStatus DisposeTextToUnicodeInfo(TextToUnicodeInfo* info)
{
    return DisposeInfo(info);
}

OSStatus DisposeUnicodeToTextInfo(UnicodeToTextInfo* info)
{
    return DisposeInfo(info);
}

OSStatus ConvertFromTextToUnicode(TextToUnicodeInfo info, ByteCount sourceLength, ConstLogicalAddress source,
                                  OptionBits controlFlags, ItemCount offsetCount, const ByteOffset[],
                                  ItemCount* outOffsetCount, ByteOffset[], ByteCount outputBufferLength,
                                  ByteCount* outSourceRead, ByteCount* outUnicodeLength, UniChar outUnicode[])
{
    // Null buffers are accepted when their length is 0. When this check fails, the two length
    // results are left unwritten.
    if (!info || (sourceLength && !source) || (outputBufferLength && !outUnicode) || !outSourceRead
        || !outUnicodeLength || OffsetsRequested(offsetCount, outOffsetCount))
        return paramErr;
    // The counts are copied out whatever the status is, so a caller can go on from the point where
    // a full buffer or a bad character stopped the conversion.
    ConversionCounts counts;
    const OSStatus status = grix::text::DecodeToUnicode(*info->codec, static_cast<const UInt8*>(source),
                                                        sourceLength, controlFlags, outUnicode,
                                                        outputBufferLength, counts);
    *outSourceRead = ByteCount(counts.read);
    *outUnicodeLength = ByteCount(counts.written);
    return status;
}

OSStatus ConvertFromUnicodeToText(UnicodeToTextInfo info, ByteCount unicodeLength, const UniChar unicode[],
                                  OptionBits controlFlags, ItemCount offsetCount, const ByteOffset[],
                                  ItemCount* outOffsetCount, ByteOffset[], ByteCount outputBufferLength,
                                  ByteCount* outInputRead, ByteCount* outOutputLength, LogicalAddress outText)
{
    if (!info || (unicodeLength && !unicode) || (outputBufferLength && !outText) || !outInputRead
        || !outOutputLength || OffsetsRequested(offsetCount, outOffsetCount))
        return paramErr;
    ConversionCounts counts;
    // Differs from the other direction in passing the converter's fallback settings, which carry
    // the caller's handler, its order flags and the mapping.
    const OSStatus status = grix::text::EncodeFromUnicode(*info->codec, info->fallbacks, unicode, unicodeLength,
                                                          controlFlags, static_cast<UInt8*>(outText),
                                                          outputBufferLength, counts);
    *outInputRead = ByteCount(counts.read);
    *outOutputLength = ByteCount(counts.written);
    return status;
}

OSStatus ConvertFromPStringToUnicode(TextToUnicodeInfo info, ConstStr255Param source, ByteCount outputBufferLength,
                                     ByteCount* outUnicodeLength, UniChar outUnicode[])
{
    if (!source || !outUnicodeLength)
        return paramErr;
    ByteCount read = 0;
    ByteCount written = 0;
    // The first byte of a Pascal string is its length and the text follows it. A null converter or
    // output buffer is caught by the call itself.
    const OSStatus status = ConvertFromTextToUnicode(info, source[0], source + 1, kUnicodeUseFallbacksMask, 0,
                                                     nullptr, nullptr, nullptr, outputBufferLength, &read, &written,
                                                     outUnicode);
    // On paramErr the caller's length stays untouched; with other statuses, a full buffer
    // included, it tells how much was written.
    if (status == paramErr)
        return status;
    *outUnicodeLength = written;
    return status;
}

OSStatus ConvertFromUnicodeToPString(UnicodeToTextInfo info, ByteCount unicodeLength, const UniChar unicode[],
                                     Str255 outString)
{
    if (!outString)
        return paramErr;
    ByteCount read = 0;
    ByteCount written = 0;
    // The text goes after the length byte, and 255 is both the room left in a Str255 and the
    // largest length that byte can hold.
    const OSStatus status = ConvertFromUnicodeToText(info, unicodeLength, unicode, kUnicodeUseFallbacksMask, 0,
                                                     nullptr, nullptr, nullptr, 255, &read, &written, outString + 1);
    if (status == paramErr)
        return status;
    outString[0] = UInt8(written);
    return status;
}

OSStatus SetFallbackHandler(UnicodeToTextInfo info, UnicodeToTextFallbackUPP handler, OptionBits controlFlags,
                            LogicalAddress infoPtr)
{
    if (!info)
        return paramErr;
    // Only the two order bits are kept: flags of 7, custom first with the interrupt-safe bit, are
    // stored as 3. The mapping's address is that of the converter's own copy, so it stays valid
    // until the converter is disposed of.
    info->fallbacks = {handler, controlFlags & kUnicodeFallbackSequencingMask, infoPtr, &info->mapping};
    return noErr;
}

namespace {

// Length in units of the text element at the start: a surrogate pair or one
// character, with the combining marks that follow it.
size_t TextElementLength(const UniChar* text, size_t units)
{
    // Reads text[0], so there must be at least one unit. A letter with two combining marks after
    // it gives 3, and a mark at the very start counts as a character of its own.
    size_t length = grix::text::IsHighSurrogate(text[0]) && units > 1 && grix::text::IsLowSurrogate(text[1]) ? 2 : 1;
    while (length < units && grix::text::IsCombiningMark(text[length]))
        ++length;
    return length;
}

} // namespace

OSStatus TruncateForUnicodeToText(UnicodeToTextInfo info, ConstUniCharPtr source, ByteCount sourceLength,
                                  OptionBits controlFlags, ByteCount maxLength, ByteCount* outTruncatedLength)
{
    if (!info || (sourceLength && !source) || !outTruncatedLength)
        return paramErr;
    // Both lengths are in bytes of UTF-16, not of the target encoding; an odd last byte is dropped
    // by the division.
    const size_t units = sourceLength / sizeof(UniChar);
    const size_t maxUnits = maxLength / sizeof(UniChar);
    size_t cut = 0;
    // Adds whole elements while they fit. For 'A' and a surrogate pair with a maxLength of 4,
    // maxUnits is 2: 'A' brings cut to 1, the pair would bring it to 3, so the result is 2 bytes.
    while (cut < units) {
        const size_t element = TextElementLength(source + cut, units - cut);
        if (cut + element > maxUnits)
            break;
        // Unterminated text may go on with more marks for its last element.
        if (cut + element == units && (controlFlags & kUnicodeStringUnterminatedMask))
            break;
        cut += element;
    }
    *outTruncatedLength = ByteCount(cut * sizeof(UniChar));
    return noErr;
}
