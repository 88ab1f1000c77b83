/*
 * Turns UTF-16 units into one or two code page bytes through a Unicode converter. Encode looks the
 * unit up in a table of packed results and calls Convert on a miss; failures are remembered too,
 * so no unit is converted twice.
 */
#include "plugins/rtf/RTFCodePage.h"

#include "framework/core/LException.h"

namespace {

// Marks an entry as converted, so a unit without bytes (0x1000000) still differs from the 0 of one
// not tried yet.
constexpr UInt32 kConverted = 0x1000000;

} // namespace

RTFCodePage::RTFCodePage(TextEncoding encoding) : mKnown(0x10000, 0)
{
    ThrowIfOSErr_(OSErr(CreateUnicodeToTextInfoByEncoding(encoding, &mInfo)));
}

RTFCodePage::~RTFCodePage()
{
    DisposeUnicodeToTextInfo(&mInfo);
}

UInt32 RTFCodePage::Encode(UniChar unit, UInt8 out[kMaxBytes])
{
    UInt32& known = mKnown[unit];
    if (known == 0)
        known = Convert(unit);
    const UInt32 count = (known >> 16) & 0xFF;
    out[0] = UInt8(known >> 8);
    out[1] = UInt8(known);
    if (count == 1)
        out[0] = UInt8(known);
    return count;
}

// Only exact mappings count: what the code page lacks is written as Unicode.
UInt32 RTFCodePage::Convert(UniChar unit)
{
    // Larger than kMaxBytes, so a longer result is seen and refused below.
    UInt8 bytes[8];
    ByteCount read = 0;
    ByteCount written = 0;
    const OSStatus status = ConvertFromUnicodeToText(mInfo, sizeof unit, &unit, kUnicodeStringUnterminatedMask, 0,
                                                     nullptr, nullptr, nullptr, sizeof bytes, &read, &written, bytes);
    if (status != noErr || read != sizeof unit || written == 0 || written > kMaxBytes)
        return kConverted;
    if (written == 1)
        return kConverted | 1u << 16 | bytes[0];
    return kConverted | 2u << 16 | UInt32(bytes[0]) << 8 | bytes[1];
}
