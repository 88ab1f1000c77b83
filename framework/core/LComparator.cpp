/*
 * Ranks items as -1, 0 or 1, either byte by byte or as SInt32 values. Equality is derived from the
 * virtual comparisons, so a subclass that overrides Compare and CompareToKey gets matching
 * equality tests. Each class keeps one shared instance, made on request and forgotten when it is
 * deleted.
 */
#include "framework/core/LComparator.h"

#include <algorithm>
#include <cstring>

LComparator* LComparator::sComparator = nullptr;
LLongComparator* LLongComparator::sLongComparator = nullptr;

LComparator::~LComparator()
{
    // Clones come through here too, so the pointer is cleared only for the shared instance; the
    // next GetComparator then makes a new one.
    if (sComparator == this)
        sComparator = nullptr;
}

SInt32 LComparator::Compare(const void* inItemOne, const void* inItemTwo, UInt32 inSizeOne, UInt32 inSizeTwo) const
{
    const UInt32 common = std::min(inSizeOne, inSizeTwo);
    // memcmp promises only a sign, hence the -1 or 1. Sizes 2 and 3 with equal first bytes fall
    // through to the size test, giving -1.
    if (common > 0) {
        if (int order = std::memcmp(inItemOne, inItemTwo, common); order != 0)
            return order < 0 ? -1 : 1;
    }
    if (inSizeOne == inSizeTwo)
        return 0;
    return inSizeOne < inSizeTwo ? -1 : 1;
}

Boolean LComparator::IsEqualTo(const void* inItemOne, const void* inItemTwo, UInt32 inSizeOne, UInt32 inSizeTwo) const
{
    return Compare(inItemOne, inItemTwo, inSizeOne, inSizeTwo) == 0;
}

SInt32 LComparator::CompareToKey(const void*, UInt32, const void*) const
{
    return 1;
}

Boolean LComparator::IsEqualToKey(const void* inItem, UInt32 inSize, const void* inKey) const
{
    return CompareToKey(inItem, inSize, inKey) == 0;
}

LComparator* LComparator::Clone()
{
    return new LComparator;
}

LComparator* LComparator::GetComparator()
{
    if (!sComparator)
        sComparator = new LComparator;
    return sComparator;
}

LLongComparator::~LLongComparator()
{
    if (sLongComparator == this)
        sLongComparator = nullptr;
}

namespace {

SInt32 LoadLong(const void* p)
{
    // Copied because an item need not be aligned for an SInt32; p must give four readable bytes,
    // as the item sizes are ignored.
    SInt32 value;
    std::memcpy(&value, p, sizeof value);
    return value;
}

SInt32 Order(SInt32 a, SInt32 b)
{
    // Comparing avoids the overflow that subtracting could cause with values far apart.
    return a < b ? -1 : (a > b ? 1 : 0);
}

} // namespace

SInt32 LLongComparator::Compare(const void* inItemOne, const void* inItemTwo, UInt32, UInt32) const
{
    return Order(LoadLong(inItemOne), LoadLong(inItemTwo));
}

SInt32 LLongComparator::CompareToKey(const void* inItem, UInt32, const void* inKey) const
{
    return Order(LoadLong(inItem), LoadLong(inKey));
}

LComparator* LLongComparator::Clone()
{
    return new LLongComparator;
}

LLongComparator* LLongComparator::GetComparator()
{
    if (!sLongComparator)
        sLongComparator = new LLongComparator;
    return sLongComparator;
}
