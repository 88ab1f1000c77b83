#include "model/SVHash.h"

#include <cstring>

UInt32 SVHash::GetBlockHashValue(const void* inData, UInt32 inLength)
{
    const UInt8* bytes = static_cast<const UInt8*>(inData);
    const UInt32 wordBytes = inLength & 0xFFFCu;
    UInt32 sum = 0;
    for (UInt32 i = 0; i < wordBytes; i += 4)
        sum += UInt32(bytes[i]) << 24 | UInt32(bytes[i + 1]) << 16 | UInt32(bytes[i + 2]) << 8 | bytes[i + 3];
    UInt32 shift = 0;
    for (UInt32 i = wordBytes; i < inLength; ++i) {
        sum += UInt32(SInt32(SInt8(bytes[i]))) << shift;
        shift = (shift + 8) % 32;
    }
    return sum;
}

UInt32 SVHash::GetTextHashValue(const void* inData, UInt32 inLength)
{
    const UInt8* bytes = static_cast<const UInt8*>(inData);
    UInt32 hash = 0;
    for (UInt32 i = 0; i < inLength; ++i)
        hash = hash * 9 + bytes[i];
    return hash;
}

UInt32 SVHash::GetUniTextHashValue(const void* inData, UInt32 inLength)
{
    const UInt8* bytes = static_cast<const UInt8*>(inData);
    UInt32 hash = 0;
    for (UInt32 i = 0; i + 1 < inLength; i += 2) {
        UInt16 unit;
        std::memcpy(&unit, bytes + i, 2);
        hash = hash * 9 + unit;
    }
    return hash;
}

UInt32 SVHash::GetTextStyleHashValue(const void* inData, UInt32)
{
    return GetBlockHashValue(inData, 10);
}

UInt32 SVHash::GetRGBHashValue(const RGBColor& inColor)
{
    return UInt32(inColor.red >> 8) << 16 | UInt32(inColor.green >> 8) << 8 | UInt32(inColor.blue >> 8);
}

bool SVHashCheck::EqualBlocks(const void* inA, const void* inB, UInt32 inLength)
{
    return std::memcmp(inA, inB, inLength) == 0;
}
