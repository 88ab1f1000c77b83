/*
 * Repeats a converter callback for as long as it reports a full output, growing a vector between
 * calls. The handle version collects into a temporary vector and copies it once at the end, so a
 * handle is made only after a successful conversion. The place in the output is kept as an offset
 * because growing may move the vector's storage.
 */
#include "foundation/ConverterOutput.h"

#include "framework/core/LException.h"
#include "toolbox/memory/MacMemory.h"
#include "toolbox/text/TextEncoding.h"

#include <algorithm>
#include <new>

namespace {

bool IsBufferFull(OSStatus status)
{
    return status == kTECOutputBufferFullStatus || status == kTECBufferBelowMinimumSizeErr;
}

void Grow(std::vector<UInt8>& ioOutput, size_t inSize)
{
    try {
        ioOutput.resize(inSize);
    } catch (const std::bad_alloc&) {
        Throw_(memFullErr);
    }
}

} // namespace

OSStatus ConvertAppend(void* converter, ConverterCall call, const char* data, size_t length,
                       std::vector<UInt8>& ioOutput)
{
    const size_t start = ioOutput.size();
    // At least 32 bytes, so an empty or tiny input gets room too: 5 input bytes start with 32 and
    // grow to 64.
    const size_t step = std::max<size_t>(length, 32);
    size_t written = start;
    Grow(ioOutput, start + step);
    const char* input = data;
    ByteCount remaining = ByteCount(length);
    OptionBits flags = kUnicodeUseFallbacksMask; // a new text: the converter starts afresh
    OSStatus status = noErr;
    for (;;) {
        ByteCount read = 0;
        ByteCount justWritten = 0;
        status = call(converter, flags, input, remaining, reinterpret_cast<char*>(ioOutput.data() + written),
                      ByteCount(ioOutput.size() - written), read, justWritten);
        // A call that ends with a full buffer may still have taken input and given output, so both
        // are counted before the status is looked at.
        written += justWritten;
        input += read;
        remaining -= read;
        if (!IsBufferFull(status))
            break;
        // Later calls continue the same text, so the converter's state must survive.
        flags |= kUnicodeKeepInfoMask;
        Grow(ioOutput, ioOutput.size() + step);
    }
    if (status != noErr && status != kTECUsedFallbacksStatus) {
        ioOutput.resize(start);
        return status;
    }
    ioOutput.resize(written);
    return status;
}

Handle ConvertIntoHandle(void* converter, ConverterCall call, const char* data, unsigned long length,
                         OSStatus& outStatus)
{
    // Handles stop at kMaxBlockSize, so a longer input could not even get its first buffer.
    if (length > static_cast<unsigned long>(kMaxBlockSize))
        Throw_(err_NilPointer);
    std::vector<UInt8> output;
    outStatus = ConvertAppend(converter, call, data, length, output);
    if (outStatus != noErr && outStatus != kTECUsedFallbacksStatus)
        return nullptr;
    // The vector can outgrow the largest handle even when the input would fit one.
    if (output.size() > size_t(kMaxBlockSize))
        Throw_(memFullErr);
    Handle result = nullptr;
    if (PtrToHand(output.data(), &result, Size(output.size())) != noErr || !result)
        Throw_(err_NilPointer);
    return result;
}

UnicodeMapping NativeUTF16Mapping(TextEncoding other)
{
    return {ResolveDefaultTextEncoding(
                CreateTextEncoding(kTextEncodingUnicodeDefault, kTextEncodingDefaultVariant, kUnicode16BitFormat)),
            other, kUnicodeUseLatestMapping};
}
