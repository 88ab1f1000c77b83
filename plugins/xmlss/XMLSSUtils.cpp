/*
 * Maps the low byte of a Mac text encoding to a font character set through a table, testing two
 * encodings beyond its end singly.
 */
#include "plugins/xmlss/XMLSSUtils.h"

#include <iterator>

namespace {

constexpr SInt16 kMacEncToCharset[42] = {
    0, 128, 136, 130, 179, 177, 161, 204, 2, 32, 32, 32, 32, 32, 32, 32, 0, 32, 32, 32, 0,
    222, 136, 0, 161, 134, 32, 204, 179, 238, 163, 180, 0, 2, 2, 162, 1050, 15, 24, 0, 0, 2,
};

} // namespace

SInt16 XMLSSUtils::MacEncodingToCharset(UInt32 encoding)
{
    // Higher bits are dropped: 0x101 gives 1, hence 128.
    const UInt32 base = encoding & 0xFF;
    if (base < std::size(kMacEncToCharset))
        return kMacEncToCharset[base];
    if (base == 140)
        return 178;
    if (base == 152)
        return 204;
    return 0;
}
