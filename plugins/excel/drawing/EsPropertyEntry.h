// One entry of a shape's property table (MS-ODRAW 2.2.7, OfficeArtFOPTE),
// in host order.
#pragma once

#include "toolbox/MacTypes.h"

#include <vector>

struct _FOPTE {
    UInt16 pid; // bits 0-13 the property id; 0x4000 the value is a blip id; 0x8000 complex
    UInt32 op;  // the value, or for a complex entry the length of its data block

    UInt16 Id() const { return pid & kIdMask; }
    bool IsComplex() const { return pid & kComplex; }
    bool IsBlipID() const { return pid & kBlipID; }

    static constexpr UInt16 kIdMask = 0x3FFF;
    static constexpr UInt16 kBlipID = 0x4000;
    static constexpr UInt16 kComplex = 0x8000;
};

// A property table's entries, sorted by id.
typedef std::vector<_FOPTE> EsPropertyList;
