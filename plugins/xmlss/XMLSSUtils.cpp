#include "plugins/xmlss/XMLSSUtils.h"

#include "toolbox/fonts/SymbolFontCharacters.h"

#include <iterator>
#include <string_view>

namespace {

constexpr SInt16 kMacEncToCharset[42] = {
    0, 128, 136, 130, 179, 177, 161, 204, 2, 32, 32, 32, 32, 32, 32, 32, 0, 32, 32, 32, 0,
    222, 136, 0, 161, 134, 32, 204, 179, 238, 163, 180, 0, 2, 2, 162, 1050, 15, 24, 0, 0, 2,
};

constexpr UInt16 kNoEncoding = 0xFFFF;

} // namespace

UInt16 XMLSSUtils::CharsetToMacEncoding(SInt16 charset)
{
    SInt32 value = charset;
    if (value >= 1024)
        value &= 0x3F; // a language identifier: its primary language
    switch (value) {
    case 0: case 2: case 3: case 6: case 7: case 8: case 9: case 10: case 11: case 12: case 15: case 16:
    case 19: case 20: case 22: case 23: case 24: case 26: case 28: case 29: case 33: case 254:
        return 0;
    case 17: case 78: case 128:
        return 1;
    case 4: case 136:
        return 2;
    case 18: case 129: case 130:
        return 3;
    case 1: case 32: case 178: case 179: case 180:
        return 4;
    case 13: case 177: case 181:
        return 5;
    case 161:
        return 6;
    case 25: case 204:
        return 7;
    case 30: case 222:
        return 21;
    case 134:
        return 25;
    case 5: case 14: case 21: case 27: case 186: case 238:
        return 29;
    case 163:
        return 30;
    case 31: case 162:
        return 35;
    default:
        return kNoEncoding;
    }
}

SInt16 XMLSSUtils::MacEncodingToCharset(UInt32 encoding)
{
    const UInt32 base = encoding & 0xFF;
    if (base < std::size(kMacEncToCharset))
        return kMacEncToCharset[base];
    if (base == 140)
        return 178;
    if (base == 152)
        return 204;
    return 0;
}

bool XMLSSUtils::CorrectSymbolFontInfo(const UInt8* name, size_t length)
{
    return grix::fonts::IsSymbolFontName(std::string_view(reinterpret_cast<const char*>(name), name ? length : 0));
}
