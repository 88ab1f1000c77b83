// Big-endian fields of Mac-born formats (resource files, AppleDouble, PICT).
// Callers check the bounds; these only assemble and split the bytes.
#pragma once

#include "toolbox/MacTypes.h"

inline UInt16 GetBigU16(const UInt8* p)
{
    return UInt16((UInt16(p[0]) << 8) | p[1]);
}

inline UInt32 GetBigU24(const UInt8* p)
{
    return (UInt32(p[0]) << 16) | (UInt32(p[1]) << 8) | p[2];
}

inline UInt32 GetBigU32(const UInt8* p)
{
    return (UInt32(p[0]) << 24) | (UInt32(p[1]) << 16) | (UInt32(p[2]) << 8) | p[3];
}

inline void PutBigU16(UInt8* p, UInt16 v)
{
    p[0] = UInt8(v >> 8);
    p[1] = UInt8(v);
}

inline void PutBigU24(UInt8* p, UInt32 v)
{
    p[0] = UInt8(v >> 16);
    p[1] = UInt8(v >> 8);
    p[2] = UInt8(v);
}

inline void PutBigU32(UInt8* p, UInt32 v)
{
    p[0] = UInt8(v >> 24);
    p[1] = UInt8(v >> 16);
    p[2] = UInt8(v >> 8);
    p[3] = UInt8(v);
}
