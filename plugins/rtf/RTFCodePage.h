// UTF-16 units in one Windows code page, a unit at a time: each unit is
// converted once and remembered, since a document repeats few of them.
#pragma once

#include "toolbox/text/UnicodeConverter.h"

#include <vector>

class RTFCodePage {
public:
    static constexpr UInt32 kMaxBytes = 2; // the double-byte code pages

    // The converter's error is thrown.
    explicit RTFCodePage(TextEncoding encoding);
    ~RTFCodePage();
    RTFCodePage(const RTFCodePage&) = delete;
    RTFCodePage& operator=(const RTFCodePage&) = delete;

    // The unit's bytes in out; 0 when the code page lacks it.
    UInt32 Encode(UniChar unit, UInt8 out[kMaxBytes]);

private:
    UInt32 Convert(UniChar unit);

    UnicodeToTextInfo mInfo = nullptr;
    // Per unit: 0 not converted yet; else 0x1000000 | count << 16 | bytes.
    std::vector<UInt32> mKnown;
};
