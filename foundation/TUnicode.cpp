/*
 * Wraps one Unicode Converter object per instance. The constructor's direction decides whether the
 * to-Unicode or the from-Unicode object is made; the other stays null. The buffer conversions and
 * the character count test for the object they need and give up early without it, while the
 * single-unit conversion chooses by direction. Conversion of UTF-16 buffers keeps state in the
 * converter object between calls, so the order of those calls matters.
 */
#include "foundation/TUnicode.h"

#include "framework/core/LException.h"
#include "foundation/ConverterOutput.h"

namespace {

// Symbol fonts keep their glyphs in U+F000 to U+F0FF; their low byte is the
// font's own code.
OSStatus SymbolFallback(UniChar* source, ByteCount sourceLength, ByteCount* sourceRead, TextPtr output,
    ByteCount outputLength, ByteCount* written, LogicalAddress, ConstUnicodeMappingPtr)
{
    if (sourceLength < 2 || outputLength < 1 || source[0] < 0xF000 || source[0] > 0xF0FF)
        return kTECUnmappableElementErr;
    // U+F0B7 becomes the byte 0xB7: two source bytes read, one written.
    output[0] = UInt8(source[0] & 0xFF);
    *sourceRead = 2;
    *written = 1;
    return noErr;
}

} // namespace

TUnicode::TUnicode(TextEncoding encoding, SInt16 direction) : mEncoding(encoding), mDirection(direction)
{
    const UnicodeMapping mapping = NativeUTF16Mapping(encoding);
    if (direction == kToUnicode) {
        ThrowIfOSStatus_(CreateTextToUnicodeInfo(&mapping, &mToUnicode));
        return;
    }
    ThrowIfOSStatus_(CreateUnicodeToTextInfo(&mapping, &mFromUnicode));
    // One routine pointer serves all objects and is kept for the life of the program. With
    // default-first, the converter tries its own fallbacks before SymbolFallback.
    static const UnicodeToTextFallbackUPP sFallback = NewUnicodeToTextFallbackUPP(SymbolFallback);
    if (!sFallback) {
        DisposeUnicodeToTextInfo(&mFromUnicode);
        Throw_(err_NilPointer);
    }
    if (const OSStatus status = SetFallbackHandler(mFromUnicode, sFallback, kUnicodeFallbackDefaultFirst, nullptr);
        status != noErr) {
        // The destructor does not run when the constructor throws, so the converter object is
        // disposed of here.
        DisposeUnicodeToTextInfo(&mFromUnicode);
        Throw_(status);
    }
}

TUnicode::~TUnicode()
{
    if (mToUnicode)
        DisposeTextToUnicodeInfo(&mToUnicode);
    if (mFromUnicode)
        DisposeUnicodeToTextInfo(&mFromUnicode);
}

SInt16 TUnicode::GetCodeCount(const UniChar* text, SInt32 byteCount, SInt16 ascii)
{
    if (!mFromUnicode || !text || byteCount <= 0)
        return ascii == 1 ? 0 : -1;
    const OptionBits options = ascii ? kUnicodeStringUnterminatedMask : 0;
    ByteCount fits = 0;
    OSStatus status = noErr;
    SInt16 tries = 0;
    // Raises the limit by one unit per try until a whole character fits. For a surrogate pair, a
    // limit of 2 bytes fits nothing and a limit of 4 fits 4, so tries ends at 2. The cap on tries
    // keeps the count within SInt16.
    for (SInt32 maximum = 2; maximum <= byteCount && tries < 0x7FFF; maximum += 2) {
        ++tries;
        status = TruncateForUnicodeToText(mFromUnicode, text, ByteCount(byteCount), options, ByteCount(maximum), &fits);
        if (status != noErr || fits != 0)
            break;
    }
    // Tested before the status, so with ascii 1 a converter error that leaves nothing fitting also
    // gives 0, not -1.
    if (fits == 0 && ascii == 1)
        return 0;
    if (status != noErr || fits != ByteCount(tries) * 2)
        return -1;
    return tries;
}

UInt16 TUnicode::Translate(UInt16 unit)
{
    if (mDirection == kToUnicode) {
        const UInt8 byte = UInt8(unit & 0xFF);
        UniChar out = 0;
        ByteCount read = 0;
        ByteCount written = 0;
        const OSStatus status = ConvertFromTextToUnicode(mToUnicode, 1, &byte, kUnicodeUseFallbacksMask, 0, nullptr,
            nullptr, nullptr, sizeof out, &read, &written, &out);
        // A byte that needs more than one UTF-16 unit does not fit in out and counts as a failure.
        // The fallback is the whole argument, not its low byte: 0x0141 converts 0x41 but comes
        // back as 0x0141.
        return (status == noErr && written == sizeof out) ? out : unit;
    }
    UInt8 out[8] = {};
    ByteCount read = 0;
    ByteCount written = 0;
    const OSStatus status = ConvertFromUnicodeToText(mFromUnicode, sizeof unit, &unit,
        kUnicodeUseFallbacksMask | kUnicodeLooseMappingsMask, 0, nullptr, nullptr, nullptr, sizeof out, &read,
        &written, out);
    // The used-fallbacks status comes with valid output, so it is no failure here.
    if ((status != noErr && status != kTECUsedFallbacksStatus) || written == 0)
        return '?';
    return out[0];
}

SInt32 TUnicode::Translate(const UniChar* text, SInt32 byteCount, UInt8* output, SInt32 outputSize, SInt16 ascii)
{
    if (!mFromUnicode || !text || !output || byteCount <= 0 || outputSize <= 0)
        return 0;
    OptionBits options = kUnicodeUseFallbacksMask | kUnicodeKeepInfoMask | kUnicodeLooseMappingsMask;
    if (ascii == 1)
        options |= kUnicodeForceASCIIRangeMask;
    ByteCount read = 0;
    ByteCount written = 0;
    ConvertFromUnicodeToText(mFromUnicode, ByteCount(byteCount), text, options, 0, nullptr, nullptr, nullptr,
        ByteCount(outputSize), &read, &written, output);
    return SInt32(written);
}

SInt32 TUnicode::Translate(const UInt8* bytes, SInt32 byteCount, UniChar* output, SInt32 outputSize)
{
    if (!mToUnicode || !bytes || !output || byteCount <= 0 || outputSize <= 0)
        return 0;
    ByteCount read = 0;
    ByteCount written = 0;
    ConvertFromTextToUnicode(mToUnicode, ByteCount(byteCount), bytes, 0, 0, nullptr, nullptr, nullptr,
        ByteCount(outputSize), &read, &written, output);
    // A count of bytes, not units: three UTF-16 units give 6.
    return SInt32(written);
}
