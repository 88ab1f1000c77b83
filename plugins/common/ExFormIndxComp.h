// Orders a format list's items (ExFormat pointers) by format ID; a key is a
// pointer to a UInt16 format ID.
#pragma once

#include "framework/core/LComparator.h"

class ExFormIndxComp : public LComparator {
public:
    SInt32 Compare(const void* inItemOne, const void* inItemTwo, UInt32 inSizeOne, UInt32 inSizeTwo) const override;
    SInt32 CompareToKey(const void* inItem, UInt32 inSize, const void* inKey) const override;
    LComparator* Clone() override;
};
