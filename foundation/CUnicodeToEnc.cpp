/*
 * Encodes UTF-16 with one converter opened at construction, either into new handles or onto the
 * end of a buffer. Appending first tries a table of units 0 to 255, built on first use by running
 * the converter over each unit alone, and gives the whole text to the converter as soon as one
 * unit has no entry. Narrow text is widened into a reused buffer for that case. Conversions share
 * the converter, and each starts it afresh, so texts do not affect one another.
 */
#include "foundation/CUnicodeToEnc.h"

#include "framework/core/LException.h"
#include "framework/core/StHandleLocker.h"
#include "toolbox/memory/MacMemory.h"
#include "toolbox/text/TextEncoding.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

OSStatus EncodeStep(void* converter, OptionBits flags, const char* input, ByteCount inputLength, char* output,
                    ByteCount room, ByteCount& read, ByteCount& written)
{
    return ConvertFromUnicodeToText(static_cast<UnicodeToTextInfo>(converter), inputLength,
                                    reinterpret_cast<const UniChar*>(input), flags, 0, nullptr, nullptr, nullptr,
                                    room, &read, &written, output);
}

void Grow(std::vector<UInt8>& ioBytes, size_t inSize)
{
    try {
        ioBytes.resize(inSize);
    } catch (const std::bad_alloc&) {
        Throw_(memFullErr);
    }
}

} // namespace

CUnicodeToEnc::CUnicodeToEnc(TextEncoding encoding)
{
    const UnicodeMapping mapping = NativeUTF16Mapping(encoding);
    ThrowIfOSStatus_(CreateUnicodeToTextInfo(&mapping, &mConverter));
}

CUnicodeToEnc::~CUnicodeToEnc()
{
    if (mConverter)
        DisposeUnicodeToTextInfo(&mConverter);
}

Handle CUnicodeToEnc::Convert(const char* data, unsigned long length)
{
    if (!mConverter)
        return nullptr;
    OSStatus status = noErr;
    return ConvertIntoHandle(mConverter, EncodeStep, data, length, status);
}

Handle CUnicodeToEnc::Convert(Handle text)
{
    if (!text)
        return nullptr;
    // The conversion allocates, which could move an unlocked block and leave *text dangling.
    StHandleLocker lock(text);
    return Convert(*text, static_cast<unsigned long>(GetHandleSize(text)));
}

bool CUnicodeToEnc::ConvertAppend(const char* data, size_t length, std::vector<UInt8>& ioBytes)
{
    const ConversionTable& table = UnitTable();
    const size_t count = length / 2;
    const size_t start = ioBytes.size();
    // An odd length is not a whole number of units, so the converter decides its outcome.
    if (length % 2 == 0) {
        Grow(ioBytes, start + count);
        size_t i = 0;
        for (; i < count; ++i) {
            UniChar unit;
            std::memcpy(&unit, data + 2 * i, 2);
            // The range test must come first, as the table has only 256 entries.
            if (unit > 0xFF || table[unit] == kNoTableEntry)
                break;
            ioBytes[start + i] = UInt8(table[unit]);
        }
        if (i == count)
            return true;
        // Bytes written so far are dropped and the text is converted whole: for 'a' followed by
        // U+4E00, the 'a' is encoded again.
        ioBytes.resize(start);
    }
    const OSStatus status = ::ConvertAppend(mConverter, EncodeStep, data, length, ioBytes);
    return status == noErr || status == kTECUsedFallbacksStatus;
}

bool CUnicodeToEnc::ConvertNarrowAppend(const UInt8* units, size_t count, std::vector<UInt8>& ioBytes)
{
    const ConversionTable& table = UnitTable();
    if (std::all_of(units, units + count, [&](UInt8 unit) { return table[unit] != kNoTableEntry; })) {
        const size_t start = ioBytes.size();
        Grow(ioBytes, start + count);
        for (size_t i = 0; i < count; ++i)
            ioBytes[start + i] = UInt8(table[units[i]]);
        return true;
    }
    Grow(mWidened, count * 2);
    for (size_t i = 0; i < count; ++i) {
        const UniChar unit = units[i];
        std::memcpy(mWidened.data() + 2 * i, &unit, 2);
    }
    return ConvertAppend(reinterpret_cast<const char*>(mWidened.data()), count * 2, ioBytes);
}

const ConversionTable& CUnicodeToEnc::UnitTable()
{
    if (mHasTable)
        return mTable;
    for (unsigned unit = 0; unit < 256; ++unit) {
        const UniChar input = UniChar(unit);
        char output[8] = {};
        ByteCount read = 0;
        ByteCount written = 0;
        // Without kUnicodeKeepInfoMask each unit is converted as a text of its own.
        const OSStatus status = EncodeStep(mConverter, kUnicodeUseFallbacksMask, reinterpret_cast<const char*>(&input),
                                           sizeof input, output, sizeof output, read, written);
        // A fallback (a similar letter or '?') is not the character itself, so it is left to the converter.
        const bool alone = status == noErr && read == sizeof input && written == 1;
        // The UInt8 cast stops sign extension where char is signed: 0xE9 would become 0xFFE9, and
        // 0xFF would equal kNoTableEntry.
        mTable[unit] = alone ? UInt8(output[0]) : kNoTableEntry;
    }
    mHasTable = true;
    return mTable;
}
