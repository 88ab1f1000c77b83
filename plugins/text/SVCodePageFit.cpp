#include "plugins/text/SVCodePageFit.h"

#include "foundation/ConverterOutput.h"
#include "toolbox/text/UnicodeConverter.h"

#include <algorithm>
#include <vector>

namespace SVCodePageFit {

namespace {

// The converter's answer for the bytes into room for inRoom units; outRead, what it read.
OSStatus Convert(TextToUnicodeInfo inConverter, const UInt8* inBytes, size_t inLength, std::vector<UniChar>& ioUnits,
                 size_t inRoom, size_t& outRead)
{
    ByteCount read = 0;
    ByteCount written = 0;
    const OSStatus status = ConvertFromTextToUnicode(inConverter, inLength, inBytes, kUnicodeUseFallbacksMask, 0,
                                                     nullptr, nullptr, nullptr, inRoom * sizeof(UniChar), &read,
                                                     &written, ioUnits.data());
    outRead = std::min<size_t>(read, inLength);
    return status;
}

bool Fits(OSStatus inStatus)
{
    return inStatus == noErr || inStatus == kTECUsedFallbacksStatus;
}

} // namespace

size_t FittingLength(UInt32 inEncoding, const UInt8* inBytes, size_t inLength, size_t inMaxUnits)
{
    const UnicodeMapping mapping = NativeUTF16Mapping(inEncoding);
    TextToUnicodeInfo converter = nullptr;
    if (CreateTextToUnicodeInfo(&mapping, &converter) != noErr)
        return std::min(inLength, inMaxUnits);
    std::vector<UniChar> units(inMaxUnits);
    size_t kept = inLength;
    // The converter stops before the first character whose units do not fit. A code page that
    // composes a letter with the marks after it has read one letter more than it wrote then, and
    // gives it at the end: with room for one unit less, what it read fits.
    for (size_t room = inMaxUnits; room + 2 >= inMaxUnits && room > 0; --room) {
        size_t read = 0;
        const OSStatus status = Convert(converter, inBytes, inLength, units, room, read);
        if (Fits(status)) {
            kept = inLength;
            break;
        }
        if (status != kTECOutputBufferFullStatus && status != kTECBufferBelowMinimumSizeErr) {
            kept = std::min(inLength, inMaxUnits);
            break;
        }
        kept = read;
        size_t readAgain = 0;
        if (Fits(Convert(converter, inBytes, kept, units, inMaxUnits, readAgain)))
            break;
    }
    DisposeTextToUnicodeInfo(&converter);
    return kept;
}

} // namespace SVCodePageFit
