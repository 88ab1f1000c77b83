#include "plugins/text/SVCodePageFit.h"

#include "foundation/ConverterOutput.h"
#include "toolbox/text/UnicodeConverter.h"

#include <algorithm>
#include <vector>

namespace SVCodePageFit {

size_t FittingLength(UInt32 inEncoding, const UInt8* inBytes, size_t inLength, size_t inMaxUnits)
{
    const UnicodeMapping mapping = NativeUTF16Mapping(inEncoding);
    TextToUnicodeInfo converter = nullptr;
    if (CreateTextToUnicodeInfo(&mapping, &converter) != noErr)
        return std::min(inLength, inMaxUnits);
    // The converter stops before the first character whose units do not fit.
    std::vector<UniChar> units(inMaxUnits);
    ByteCount read = 0;
    ByteCount written = 0;
    const OSStatus status = ConvertFromTextToUnicode(converter, inLength, inBytes, kUnicodeUseFallbacksMask, 0,
                                                     nullptr, nullptr, nullptr, inMaxUnits * sizeof(UniChar), &read,
                                                     &written, units.data());
    DisposeTextToUnicodeInfo(&converter);
    if (status == noErr || status == kTECUsedFallbacksStatus)
        return inLength;
    if (status == kTECOutputBufferFullStatus || status == kTECBufferBelowMinimumSizeErr)
        return std::min<size_t>(read, inLength);
    return std::min(inLength, inMaxUnits);
}

} // namespace SVCodePageFit
