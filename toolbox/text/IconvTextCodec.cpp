/*
 * Puts a pair of iconv converters, one for each direction, behind the codec interface. The UTF-16
 * side uses the machine's own byte order, so UniChar buffers are handed over as plain bytes and
 * the cursors cast back afterwards. Run does the conversion and Flush the ending. Each converter
 * keeps its shift state between calls, so Reset is needed before an unrelated text.
 */
#include "toolbox/text/IconvTextCodec.h"

#include <bit>
#include <cerrno>

namespace grix::text {

namespace {

// iconv_open reports failure with this value, not with null.
const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);

// EINVAL means that the input ends inside a character, which more bytes could complete; EILSEQ
// falls under the default.
CodecStop StopForErrno(int error)
{
    switch (error) {
    case E2BIG:
        return CodecStop::kOutputFull;
    case EINVAL:
        return CodecStop::kIncomplete;
    default:
        return CodecStop::kInvalid;
    }
}

// One iconv call; the cursors move past what iconv consumed and produced.
CodecStop Run(iconv_t cd, const UInt8*& in, size_t inBytes, UInt8*& out, size_t outBytes)
{
    // iconv takes a non-const input pointer but does not write through it.
    char* inCursor = reinterpret_cast<char*>(const_cast<UInt8*>(in));
    char* outCursor = reinterpret_cast<char*>(out);
    const size_t result = iconv(cd, &inCursor, &inBytes, &outCursor, &outBytes);
    // Saved at once, before another call can change errno.
    const int error = errno;
    in = reinterpret_cast<const UInt8*>(inCursor);
    // Both cursors move even when iconv fails, because what it converted before the stop is valid
    // and must not be repeated.
    out = reinterpret_cast<UInt8*>(outCursor);
    if (result != size_t(-1))
        return CodecStop::kDone;
    return StopForErrno(error);
}

// iconv's flush call: writes what the converter holds back and returns it to its initial state.
bool Flush(iconv_t cd, UInt8*& out, size_t outBytes)
{
    char* outCursor = reinterpret_cast<char*>(out);
    // On failure out keeps its old place.
    if (iconv(cd, nullptr, nullptr, &outCursor, &outBytes) == size_t(-1))
        return false;
    out = reinterpret_cast<UInt8*>(outCursor);
    return true;
}

// iconv's name for UTF-16 in this machine's byte order.
const char* NativeUTF16IconvName()
{
    // The byte order is named because plain "UTF-16" may bring a byte order mark into the output.
    return std::endian::native == std::endian::little ? "UTF-16LE" : "UTF-16BE";
}

} // namespace

std::unique_ptr<IconvTextCodec> IconvTextCodec::Open(const char* iconvName)
{
    iconv_t decoder = iconv_open(NativeUTF16IconvName(), iconvName);
    if (decoder == kNoConverter)
        return nullptr;
    iconv_t encoder = iconv_open(iconvName, NativeUTF16IconvName());
    if (encoder == kNoConverter) {
        // No object owns the decoder yet, so it has to be closed here.
        iconv_close(decoder);
        return nullptr;
    }
    // From here on the object owns both converters, and its destructor closes them.
    return std::unique_ptr<IconvTextCodec>(new IconvTextCodec(decoder, encoder));
}

IconvTextCodec::~IconvTextCodec()
{
    iconv_close(mDecoder);
    iconv_close(mEncoder);
}

CodecStop IconvTextCodec::Decode(const UInt8*& in, const UInt8* inEnd, UniChar*& out, UniChar* outEnd)
{
    UInt8* outBytes = reinterpret_cast<UInt8*>(out);
    const CodecStop stop = Run(mDecoder, in, size_t(inEnd - in), outBytes, size_t(outEnd - out) * sizeof(UniChar));
    out = reinterpret_cast<UniChar*>(outBytes);
    return stop;
}

CodecStop IconvTextCodec::Encode(const UniChar*& in, const UniChar* inEnd, UInt8*& out, UInt8* outEnd)
{
    const UInt8* inBytes = reinterpret_cast<const UInt8*>(in);
    const CodecStop stop = Run(mEncoder, inBytes, size_t(inEnd - in) * sizeof(UniChar), out, size_t(outEnd - out));
    in = reinterpret_cast<const UniChar*>(inBytes);
    return stop;
}

bool IconvTextCodec::FinishDecode(UniChar*& out, UniChar* outEnd)
{
    UInt8* outBytes = reinterpret_cast<UInt8*>(out);
    if (!Flush(mDecoder, outBytes, size_t(outEnd - out) * sizeof(UniChar)))
        return false;
    out = reinterpret_cast<UniChar*>(outBytes);
    return true;
}

bool IconvTextCodec::FinishEncode(UInt8*& out, UInt8* outEnd)
{
    return Flush(mEncoder, out, size_t(outEnd - out));
}

void IconvTextCodec::Reset()
{
    // With no output buffer, iconv returns to its initial state and writes nothing, unlike in
    // Flush.
    iconv(mDecoder, nullptr, nullptr, nullptr, nullptr);
    iconv(mEncoder, nullptr, nullptr, nullptr, nullptr);
}

} // namespace grix::text
