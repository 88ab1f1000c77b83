/*
 * Converts text between little-endian UTF-16 and other encodings through iconv. The encoding
 * number is split into a base and a format, which together choose the iconv name, and both
 * directions then share one conversion loop. Output is appended to the caller's bytes; when iconv
 * rejects the input they are cut back to their earlier length. Failure throws on the way to
 * Unicode but returns false on the way from it.
 */
#include "model/SVTextConversion.h"

#include "framework/core/LException.h"

#include <cerrno>
#include <cstring>
#include <iconv.h>

namespace {

constexpr OSStatus kTECNoConversionPathErr = -8749;
constexpr OSStatus kTextMalformedInputErr = -8739;

constexpr UInt32 kUnicodeBaseFirst = 0x100;
constexpr UInt32 kUnicodeBaseLast = 0x1FF;
constexpr UInt32 kFormat16Bit = 0;
constexpr UInt32 kFormatUTF8 = 2;
constexpr UInt32 kFormatUTF16BE = 4;
constexpr UInt32 kFormatUTF16LE = 5;

UInt32 BaseOf(TextEncoding e)
{
    return e & 0xFFFF;
}

UInt32 FormatOf(TextEncoding e)
{
    // The format sits in the top six bits: 0x08000100 gives format 2 with base 0x100, which is
    // UTF-8.
    return (e >> 26) & 0x3F;
}

// iconv's name for the encodings our files bring; null when we have none.
const char* IconvName(TextEncoding inEncoding)
{
    const UInt32 base = BaseOf(inEncoding);
    if (base >= kUnicodeBaseFirst && base <= kUnicodeBaseLast) {
        switch (FormatOf(inEncoding)) {
        case kFormat16Bit:
        case kFormatUTF16LE:
            return "UTF-16LE";
        case kFormatUTF16BE:
            return "UTF-16BE";
        case kFormatUTF8:
            return "UTF-8";
        default:
            return nullptr;
        }
    }
    switch (base) {
    case 0x0000: return "MACINTOSH";
    case 0x0201: return "ISO-8859-1";
    case 0x0500: return "CP1252";
    case 0x0501: return "CP1250";
    case 0x0502: return "CP1251";
    case 0x0503: return "CP1253";
    case 0x0504: return "CP1254";
    case 0x0505: return "CP1255";
    case 0x0506: return "CP1256";
    case 0x0600: return "ASCII";
    default: return nullptr;
    }
}

// Appends the converted bytes; false when the converter is missing or the input does not convert.
bool Convert(const char* inFrom, const char* inTo, const void* inBytes, size_t inLength, std::vector<UInt8>& outBytes)
{
    iconv_t converter = iconv_open(inTo, inFrom);
    if (converter == iconv_t(-1))
        return false;
    char* in = const_cast<char*>(static_cast<const char*>(inBytes));
    size_t inLeft = inLength;
    bool ok = true;
    const size_t start = outBytes.size();
    size_t used = 0;
    // Four bytes out for each byte in, plus 16, usually lets one pass do: 10 bytes in get room for
    // 56.
    outBytes.resize(start + inLength * 4 + 16);
    while (inLeft > 0) {
        // Worked out afresh on each pass, because growing the vector may move its storage; the
        // input pointer and count carry on where iconv stopped.
        char* out = reinterpret_cast<char*>(outBytes.data()) + start + used;
        size_t outLeft = outBytes.size() - start - used;
        const size_t before = outLeft;
        const size_t result = iconv(converter, &in, &inLeft, &out, &outLeft);
        used += before - outLeft;
        if (result != size_t(-1))
            break;
        // E2BIG only means the output is full, so the loop grows it and goes on; any other error,
        // such as an invalid or cut-off sequence, ends the conversion.
        if (errno != E2BIG) {
            ok = false;
            break;
        }
        outBytes.resize(outBytes.size() * 2);
    }
    iconv_close(converter);
    outBytes.resize(ok ? start + used : start);
    return ok;
}

} // namespace

bool SVTextConversion::IsTwoByteUnicode(TextEncoding inEncoding)
{
    const UInt32 base = BaseOf(inEncoding);
    const UInt32 format = FormatOf(inEncoding);
    return base >= kUnicodeBaseFirst && base <= kUnicodeBaseLast
        && (format == kFormat16Bit || format == kFormatUTF16LE);
}

TextEncoding SVTextConversion::FontToEncoding(SInt16)
{
    return 0;
}

void SVTextConversion::ToUnicode(const void* inBytes, UInt32 inLength, TextEncoding inEncoding,
    std::vector<UInt8>& outBytes)
{
    const char* name = IconvName(inEncoding);
    if (!name)
        Throw_(kTECNoConversionPathErr);
    if (!Convert(name, "UTF-16LE", inBytes, inLength, outBytes))
        Throw_(kTextMalformedInputErr);
}

bool SVTextConversion::FromUnicode(const UniChar* inUnits, UInt32 inCount, TextEncoding inEncoding,
    std::vector<UInt8>& outBytes)
{
    const char* name = IconvName(inEncoding);
    // The count is widened before doubling, so a large number of units cannot wrap at 32 bits.
    return name && Convert("UTF-16LE", name, inUnits, size_t(inCount) * 2, outBytes);
}
