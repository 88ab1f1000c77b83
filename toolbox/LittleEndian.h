// Little-endian fields of Windows-born formats (metafiles, bitmaps).
// Callers check the bounds; these only assemble the bytes.
#pragma once

#include "toolbox/MacTypes.h"

inline UInt16 GetLittleU16(const UInt8* p)
{
    return UInt16(p[0] | (UInt16(p[1]) << 8));
}

inline UInt32 GetLittleU32(const UInt8* p)
{
    return UInt32(p[0]) | (UInt32(p[1]) << 8) | (UInt32(p[2]) << 16) | (UInt32(p[3]) << 24);
}
