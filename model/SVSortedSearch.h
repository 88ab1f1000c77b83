// Binary search over the sorted sheet lists.
#pragma once

#include "framework/core/TArray.h"

/// The first index whose item is not "before" (count + 1 when every item is).
/// Items arrive mostly in order, so the end is tried first.
template <class T, class Before>
ArrayIndexT SVFirstIndexNotBefore(const TArray<T>& inArray, Before inBefore)
{
    ArrayIndexT low = 1;
    ArrayIndexT high = ArrayIndexT(inArray.GetCount()) + 1;
    if (high > 1 && inBefore(inArray[high - 1]))
        return high;
    while (low < high) {
        const ArrayIndexT mid = low + (high - low) / 2;
        if (inBefore(inArray[mid]))
            low = mid + 1;
        else
            high = mid;
    }
    return low;
}
