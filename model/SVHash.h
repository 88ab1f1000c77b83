// Hash functions and the byte comparison behind the sheet's de-duplicated tables.
#pragma once

#include "toolbox/MacTypes.h"

class SVHash {
public:
    typedef UInt32 (*HashFunction)(const void* inData, UInt32 inLength);

    /// Sum of the big-endian words, then the trailing bytes sign-extended and shifted by 0, 8, 16, 24.
    static UInt32 GetBlockHashValue(const void* inData, UInt32 inLength);
    /// h = h * 9 + byte.
    static UInt32 GetTextHashValue(const void* inData, UInt32 inLength);
    /// h = h * 9 + unit over the native 16-bit units.
    static UInt32 GetUniTextHashValue(const void* inData, UInt32 inLength);
    /// Block hash of the first 10 bytes (the identity of a text style).
    static UInt32 GetTextStyleHashValue(const void* inData, UInt32 inLength);
    static UInt32 GetRGBHashValue(const RGBColor& inColor);
};

class SVHashCheck {
public:
    static bool EqualBlocks(const void* inA, const void* inB, UInt32 inLength);
};
