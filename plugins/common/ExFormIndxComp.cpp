/*
 * Compares formats by ID alone, so two with equal IDs tie whatever their codes.
 */
#include "plugins/common/ExFormIndxComp.h"

#include "plugins/common/ExFormat.h"

#include <cstring>

namespace {

UInt16 IDOfItem(const void* item)
{
    const ExFormat* format = nullptr;
    // The item holds a pointer, copied bytewise so its storage need not be aligned.
    std::memcpy(&format, item, sizeof format);
    return format->GetIndex();
}

} // namespace

SInt32 ExFormIndxComp::Compare(const void* inItemOne, const void* inItemTwo, UInt32, UInt32) const
{
    // Widening first keeps the sign: 0 against 65535 gives -65535.
    return SInt32(IDOfItem(inItemOne)) - SInt32(IDOfItem(inItemTwo));
}

SInt32 ExFormIndxComp::CompareToKey(const void* inItem, UInt32, const void* inKey) const
{
    UInt16 key = 0;
    std::memcpy(&key, inKey, sizeof key);
    return SInt32(IDOfItem(inItem)) - SInt32(key);
}

LComparator* ExFormIndxComp::Clone()
{
    // The class adds no fields to copy.
    return new ExFormIndxComp;
}
