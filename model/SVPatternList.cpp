/*
 * Stores fill patterns without duplicates by sending each addition through a hash list built over
 * this array, and substitutes a near match when an index would not fit the caller's field.
 */
#include "model/SVPatternList.h"

#include "foundation/CPattern_AC.h"

#include <algorithm>
#include <bit>

Pattern SVPatternList::sDefaultPattern = {{0, 0, 0, 0, 0, 0, 0, 0}};

SVPatternList::SVPatternList()
    : mHashList(this)
{
    sDefaultPattern = CPattern_AC::White()->GetPattern();
}

ArrayIndexT SVPatternList::AddPattern(const Pattern& inPattern)
{
    return mHashList.HashAndAddItem(inPattern);
}

ArrayIndexT SVPatternList::AddPatternWithin(const Pattern& inPattern, ArrayIndexT inMaxIndex)
{
    const ArrayIndexT index = AddPattern(inPattern);
    if (index <= inMaxIndex)
        return index;
    const ArrayIndexT last = std::min(inMaxIndex, ArrayIndexT(GetCount()));
    ArrayIndexT nearest = 0;
    // One more than the 64 pixels of a pattern, so even a complete inverse beats it.
    int best = 65;
    for (ArrayIndexT candidate = 1; candidate <= last; ++candidate) {
        int distance = 0;
        // XOR leaves a bit for each differing pixel: 0xFF against 0xF0 gives 0x0F, a distance of
        // 4.
        for (int row = 0; row < 8; ++row)
            distance += std::popcount(UInt8((*this)[candidate].pat[row] ^ inPattern.pat[row]));
        // A tie keeps the lower index. With a limit of 0 nothing is compared and the result is 0.
        if (distance < best) {
            best = distance;
            nearest = candidate;
        }
    }
    return nearest;
}

void SVPatternList::GetPattern(ArrayIndexT inIndex, Pattern& outPattern) const
{
    if (!FetchItemAt(inIndex, outPattern))
        outPattern = sDefaultPattern;
}
