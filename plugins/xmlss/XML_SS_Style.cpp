/*
 * Compares and hashes style keys, so that a hash map can find the style for equal formatting. Both
 * work on the raw bytes of the two records, the format's units and the flags, so keys that compare
 * equal hash alike.
 */
#include "plugins/xmlss/XML_SS_Style.h"

#include <cstring>

namespace {

// Sum of the big-endian 32-bit words, then the remaining bytes, signed, shifted by 0, 8 and 16.
UInt32 BlockHash(const void* block, size_t count)
{
    const UInt8* bytes = static_cast<const UInt8*>(block);
    UInt32 sum = 0;
    const size_t words = count & ~size_t(3);
    for (size_t i = 0; i < words; i += 4)
        sum += UInt32(bytes[i]) << 24 | UInt32(bytes[i + 1]) << 16 | UInt32(bytes[i + 2]) << 8 | bytes[i + 3];
    // The sign counts: a leftover byte 0xFF at shift 0 adds 0xFFFFFFFF, not 255.
    for (size_t i = words, shift = 0; i < count; ++i, shift += 8)
        sum += UInt32(SInt32(SInt8(bytes[i])) << shift);
    return sum;
}

} // namespace

bool XML_SS_Style::operator==(const XML_SS_Style& other) const
{
    return flags == other.flags && numberFormat == other.numberFormat
        && std::memcmp(&textStyle, &other.textStyle, sizeof textStyle) == 0
        && std::memcmp(&cellStyle, &other.cellStyle, sizeof cellStyle) == 0;
}

UInt32 hash_uni_string(const std::u16string& text)
{
    UInt32 h = 0;
    for (char16_t unit : text) {
        // For "AB", 0x41 becomes 0x410 + 0x42 = 0x452. The top four bits are folded back and
        // cleared, keeping the hash below 0x10000000.
        h = (h << 4) + unit;
        const UInt32 g = h & 0xF0000000;
        h ^= g | (g >> 24);
    }
    return h;
}

size_t XML_SS_StyleHash::operator()(const XML_SS_Style& style) const
{
    return hash_uni_string(style.numberFormat) + BlockHash(&style.cellStyle, sizeof style.cellStyle)
        + BlockHash(&style.textStyle, sizeof style.textStyle) + style.flags;
}
