/*
 * Turns encoded text into native UTF-16 with one converter that lives as long as its object.
 * Convert runs that converter through ConvertIntoHandle and returns a new handle, while
 * ConvertAppend adds to a caller's byte buffer. ConvertAppend first tries a table of single-byte
 * results, built on first use, and calls the converter only for texts the table cannot cover.
 */
#include "foundation/CEncToUnicode.h"

#include "framework/core/LException.h"
#include "framework/core/StHandleLocker.h"
#include "toolbox/memory/MacMemory.h"
#include "toolbox/text/TextEncoding.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

OSStatus DecodeStep(void* converter, OptionBits flags, const char* input, ByteCount inputLength, char* output,
                    ByteCount room, ByteCount& read, ByteCount& written)
{
    return ConvertFromTextToUnicode(static_cast<TextToUnicodeInfo>(converter), inputLength, input, flags, 0,
                                    nullptr, nullptr, nullptr, room, &read, &written,
                                    reinterpret_cast<UniChar*>(output));
}

// Marks that some code pages compose with the letter before them (Vietnamese tones, Hebrew points,
// Thai vowels), so a byte that decodes to one is converted with its neighbours, never alone.
bool IsCombiningMark(UniChar unit)
{
    return (unit >= 0x0300 && unit <= 0x036F) || (unit >= 0x0483 && unit <= 0x0489)
        || (unit >= 0x0591 && unit <= 0x05C7) || (unit >= 0x0610 && unit <= 0x061A)
        || (unit >= 0x064B && unit <= 0x065F) || unit == 0x0670 || (unit >= 0x06D6 && unit <= 0x06ED)
        || unit == 0x0E31 || (unit >= 0x0E34 && unit <= 0x0E3A) || (unit >= 0x0E47 && unit <= 0x0E4E)
        || (unit >= 0x1DC0 && unit <= 0x1DFF) || (unit >= 0x20D0 && unit <= 0x20FF)
        || (unit >= 0xFE20 && unit <= 0xFE2F);
}

} // namespace

CEncToUnicode::CEncToUnicode(TextEncoding encoding)
{
    const UnicodeMapping mapping = NativeUTF16Mapping(encoding);
    ThrowIfOSStatus_(CreateTextToUnicodeInfo(&mapping, &mConverter));
}

CEncToUnicode::~CEncToUnicode()
{
    DisposeTextToUnicodeInfo(&mConverter);
}

Handle CEncToUnicode::Convert(const char* data, unsigned long length)
{
    OSStatus status = noErr;
    Handle result = ConvertIntoHandle(mConverter, DecodeStep, data, length, status);
    if (!result)
        Throw_(status);
    return result;
}

Handle CEncToUnicode::Convert(Handle text)
{
    ThrowIfNil_(text);
    // Making the result allocates memory, which could move an unlocked block and leave the
    // dereferenced pointer stale.
    StHandleLocker lock(text);
    return Convert(*text, static_cast<unsigned long>(GetHandleSize(text)));
}

void CEncToUnicode::ConvertAppend(const char* data, size_t length, std::vector<UInt8>& ioUnits)
{
    const ConversionTable& table = ByteTable();
    const UInt8* bytes = reinterpret_cast<const UInt8*>(data);
    // One byte without an entry sends the whole text to the converter, because it may combine with
    // its neighbours. An empty text passes the test and appends nothing.
    if (std::all_of(bytes, bytes + length, [&](UInt8 byte) { return table[byte] != kNoTableEntry; })) {
        const size_t start = ioUnits.size();
        try {
            // Each byte becomes one two-byte unit: two bytes added to a buffer of 6 grow it to 10,
            // with units at offsets 6 and 8.
            ioUnits.resize(start + 2 * length);
        } catch (const std::bad_alloc&) {
            Throw_(memFullErr);
        }
        for (size_t i = 0; i < length; ++i)
            std::memcpy(ioUnits.data() + start + 2 * i, &table[bytes[i]], 2);
        return;
    }
    // The :: is needed because the member of the same name hides the free function.
    const OSStatus status = ::ConvertAppend(mConverter, DecodeStep, data, length, ioUnits);
    // Fallbacks still leave usable output, so that status is accepted like noErr.
    if (status != noErr && status != kTECUsedFallbacksStatus)
        Throw_(status);
}

const ConversionTable& CEncToUnicode::ByteTable()
{
    if (mHasTable)
        return mTable;
    for (unsigned byte = 0; byte < 256; ++byte) {
        const char input = char(byte);
        UniChar output[4] = {};
        ByteCount read = 0;
        ByteCount written = 0;
        // Room for four units lets a byte that expands to several be seen by its written count.
        // Requiring noErr also keeps bytes that needed a fallback out of the table.
        const OSStatus status
            = DecodeStep(mConverter, kUnicodeUseFallbacksMask, &input, 1, reinterpret_cast<char*>(output),
                         sizeof output, read, written);
        const bool alone = status == noErr && read == 1 && written == sizeof(UniChar)
            && output[0] != 0xFFFD && !IsCombiningMark(output[0]);
        mTable[byte] = alone ? output[0] : kNoTableEntry;
    }
    // Set only after all 256 entries are filled, so later calls return the finished table.
    mHasTable = true;
    return mTable;
}
