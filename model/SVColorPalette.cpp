#include "model/SVColorPalette.h"

#include <algorithm>

namespace {

UInt32 HashColor(const void* inData, UInt32)
{
    return SVHash::GetRGBHashValue(*static_cast<const RGBColor*>(inData));
}

UInt64 ColorDistance(const RGBColor& a, const RGBColor& b)
{
    const SInt64 dr = SInt64(a.red) - b.red;
    const SInt64 dg = SInt64(a.green) - b.green;
    const SInt64 db = SInt64(a.blue) - b.blue;
    return UInt64(dr * dr + dg * dg + db * db);
}

} // namespace

SVColorPalette::SVColorPalette()
    : mHashList(this, &HashColor)
{
}

ArrayIndexT SVColorPalette::AddColor(const RGBColor& inColor)
{
    return mHashList.HashAndAddItem(inColor);
}

// Palettes past a byte's reach come from workbooks with many direct RGB
// colours; the nearest earlier colour keeps such cells close to their look.
ArrayIndexT SVColorPalette::AddColorWithin(const RGBColor& inColor, ArrayIndexT inMaxIndex)
{
    const ArrayIndexT index = AddColor(inColor);
    if (index <= inMaxIndex)
        return index;
    const ArrayIndexT last = std::min(inMaxIndex, ArrayIndexT(GetCount()));
    ArrayIndexT nearest = 0;
    UInt64 best = UINT64_MAX;
    for (ArrayIndexT candidate = 1; candidate <= last; ++candidate) {
        const UInt64 distance = ColorDistance((*this)[candidate], inColor);
        if (distance < best) {
            best = distance;
            nearest = candidate;
        }
    }
    return nearest;
}

bool SVColorPalette::GetColorByIndex(ArrayIndexT inIndex, RGBColor& outColor) const
{
    return FetchItemAt(inIndex, outColor);
}
