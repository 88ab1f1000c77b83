// The hash behind the sheet's de-duplicated tables and the byte comparison
// that decides a match. Items come from files, so the hash is keyed with a
// secret chosen when the process starts: no file can be made whose items all
// land on one hash value and turn de-duplication quadratic.
#pragma once

#include "toolbox/MacTypes.h"

class SVHash {
public:
    typedef UInt32 (*HashFunction)(const void* inData, UInt32 inLength);

    /// SipHash-1-3 of the bytes under the process's secret key, folded to 32 bits.
    static UInt32 GetKeyedHashValue(const void* inData, UInt32 inLength);
};

class SVHashCheck {
public:
    static bool EqualBlocks(const void* inA, const void* inB, UInt32 inLength);
};
