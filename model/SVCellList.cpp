#include "model/SVCellList.h"

#include "framework/core/LException.h"
#include "model/SVSortedSearch.h"
#include "model/SVTextList.h"
#include "toolbox/memory/MacMemory.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

const SVCellData SVCellList::sDefaultCellData = {{0, 0, 0}, {0, 0}, 0};

ArrayIndexT SVCellList::AddItem(const SVCellData& inData)
{
    return InsertItemsAt(1, LowerBound(inData.location), inData);
}

ArrayIndexT SVCellList::LowerBound(const GridCell& inCell) const
{
    return SVFirstIndexNotBefore(*this, [&](const SVCellData& cell) { return cell.location < inCell; });
}

ArrayIndexT SVCellList::FindCellIndex(const GridCell& inCell) const
{
    const ArrayIndexT index = LowerBound(inCell);
    return ValidIndex(index) && (*this)[index].location == inCell ? index : 0;
}

namespace {

// Lower case for the scripts our fonts cover: Latin, Greek and Cyrillic.
UniChar LowerUnit(UniChar u)
{
    if ((u >= 'A' && u <= 'Z') || (u >= 0xC0 && u <= 0xDE && u != 0xD7) || (u >= 0x391 && u <= 0x3AB && u != 0x3A2)
        || (u >= 0x410 && u <= 0x42F))
        return UniChar(u + 0x20);
    if (u >= 0x400 && u <= 0x40F)
        return UniChar(u + 0x50);
    // Latin Extended-A pairs capitals with the next code point; two stretches start on odd ones.
    const bool evenCapital = (u >= 0x100 && u <= 0x137) || (u >= 0x14A && u <= 0x177);
    const bool oddCapital = (u >= 0x139 && u <= 0x148) || (u >= 0x179 && u <= 0x17E);
    if ((evenCapital && u % 2 == 0) || (oddCapital && u % 2 == 1))
        return UniChar(u + 1);
    return u;
}

template <class Unit>
bool Matches(const std::vector<Unit>& inText, const Unit* inFind, size_t inFindLength, bool inWhole)
{
    if (inWhole)
        return inText.size() == inFindLength && std::equal(inText.begin(), inText.end(), inFind);
    return std::search(inText.begin(), inText.end(), inFind, inFind + inFindLength) != inText.end();
}

} // namespace

bool SVCellList::DoFind(const SVTextList& inTexts, Handle inFindText, SInt16, SInt32& ioIndex, GridCell& outCell,
    UInt16 inColumn, UInt8 inWholeCell) const
{
    const bool unicode = inTexts.IsUnicode();
    if (!inFindText || !*inFindText) {
        ioIndex = 0x7FFFFFFF;
        outCell = kSVCellPastEnd;
        return false;
    }
    const Size findBytes = GetHandleSize(inFindText);
    const size_t findLength = size_t(unicode ? findBytes / 2 : findBytes);
    std::vector<UniChar> findUnits;
    std::vector<UInt8> findChars;
    std::vector<UniChar> units;
    std::vector<UInt8> chars;
    try {
        if (unicode) {
            findUnits.resize(findLength);
            std::memcpy(findUnits.data(), *inFindText, findLength * 2);
        } else {
            findChars.assign(reinterpret_cast<UInt8*>(*inFindText), reinterpret_cast<UInt8*>(*inFindText) + findLength);
        }
        for (ArrayIndexT index = std::max<SInt32>(ioIndex, 1); index <= ArrayIndexT(GetCount()); ++index) {
            const SVCellData& cell = (*this)[index];
            if (inColumn != 0 && cell.location.column != inColumn)
                continue;
            unsigned long length = 0;
            const void* text = unicode ? static_cast<const void*>(inTexts.GetUniTextPtr(cell.content.textIndex, length))
                                       : static_cast<const void*>(inTexts.GetTextPtr(cell.content.textIndex, length));
            if (!text)
                continue;
            if (inWholeCell ? length != findLength : length < findLength)
                continue;
            bool hit;
            if (unicode) {
                units.resize(length);
                std::memcpy(units.data(), text, length * 2);
                std::transform(units.begin(), units.end(), units.begin(), LowerUnit);
                hit = Matches(units, findUnits.data(), findLength, inWholeCell != 0);
            } else {
                const UInt8* bytes = static_cast<const UInt8*>(text);
                chars.assign(bytes, bytes + length);
                std::transform(chars.begin(), chars.end(), chars.begin(),
                    [](UInt8 c) { return (c >= 'A' && c <= 'Z') ? UInt8(c + 0x20) : c; });
                hit = Matches(chars, findChars.data(), findLength, inWholeCell != 0);
            }
            if (hit) {
                ioIndex = index;
                outCell = cell.location;
                return true;
            }
        }
    } catch (const std::bad_alloc&) {
        Throw_(memFullErr);
    }
    ioIndex = 0x7FFFFFFF;
    outCell = kSVCellPastEnd;
    return false;
}
