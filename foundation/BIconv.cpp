/*
 * Converts file names between Mac Roman C strings and native UTF-16 units. Both name functions go
 * through Buseiconv, which opens and closes an iconv descriptor for each call, so no conversion
 * state is shared. Lengths passed to it and returned are bytes, hence the doubling and halving
 * around UTF-16.
 */
#include "foundation/BIconv.h"

#include <cstring>
#include <iconv.h>

namespace {

// glibc's names: "MACINTOSH" is Mac Roman. UTF-16 in memory is in the machine's order.
constexpr const char* kMacRoman = "MACINTOSH";
constexpr const char* kUTF16 = __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__ ? "UTF-16LE" : "UTF-16BE";
constexpr size_t kMaxUnits = 255;

} // namespace

long Buseiconv(const char* targetName, const char* sourceName, const void* input, size_t inputLength, void* output,
               size_t outputSize)
{
    iconv_t cd = iconv_open(targetName, sourceName);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return 0;
    char* in = const_cast<char*>(static_cast<const char*>(input));
    char* out = static_cast<char*>(output);
    size_t outLeft = outputSize;
    const size_t result = iconv(cd, &in, &inputLength, &out, &outLeft);
    iconv_close(cd);
    // A full output buffer is an iconv error too, so an overlong name gives 0, not a shortened
    // name, though output may already hold its beginning.
    if (result == size_t(-1))
        return 0;
    return long(outputSize - outLeft);
}

UInt16 BcstrToUnits(const char* cString, UniChar units[255])
{
    if (!cString)
        return 0;
    const long written =
        Buseiconv(kUTF16, kMacRoman, cString, std::strlen(cString), units, kMaxUnits * sizeof(UniChar));
    return UInt16(written / 2);
}

char* BunitsToCstr(const UniChar* units, UInt16 count, char buffer[256])
{
    // A damaged record may claim more than the 255 units it holds.
    const size_t unitCount = count < kMaxUnits ? count : kMaxUnits;
    // Offering 255 of the 256 bytes keeps written at 255 or less, leaving room for the terminator;
    // a failure puts it at index 0.
    const long written = Buseiconv(kMacRoman, kUTF16, units, unitCount * sizeof(UniChar), buffer, kMaxUnits);
    buffer[written] = '\0';
    return buffer;
}
