#include "model/SVCellList.h"

#include "foundation/SVUtils.h"
#include "framework/core/LException.h"
#include "model/SVSortedSearch.h"
#include "model/SVTextList.h"
#include "toolbox/memory/MacMemory.h"
#include "toolbox/text/TextUtils.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

const SVCellData SVCellList::sDefaultCellData = {{0, 0, 0}, {0, 0}, 0};

ArrayIndexT SVCellList::AddItem(const SVCellData& inData)
{
    // Importers mostly deliver cells in order: those go at the end without a search.
    const ArrayIndexT count = ArrayIndexT(GetCount());
    if (count == 0 || (*this)[count].location < inData.location)
        return InsertItemsAt(1, count + 1, inData);
    return InsertItemsAt(1, LowerBound(inData.location), inData);
}

ArrayIndexT SVCellList::LowerBound(const GridCell& inCell) const
{
    return SVFirstIndexNotBefore(*this, [&](const SVCellData& cell) { return cell.location < inCell; });
}

ArrayIndexT SVCellList::NextRowStart(ArrayIndexT inIndex) const
{
    const SInt64 count = SInt64(GetCount());
    const UInt16 row = (*this)[inIndex].location.row;
    // Steps that double until one lands past the row, then halving between the last cell
    // known on the row and that one.
    SInt64 onRow = inIndex;
    SInt64 past = count + 1;
    for (SInt64 step = 1;; step *= 2) {
        const SInt64 probe = onRow + step;
        if (probe > count)
            break;
        if ((*this)[ArrayIndexT(probe)].location.row != row) {
            past = probe;
            break;
        }
        onRow = probe;
    }
    while (past - onRow > 1) {
        const SInt64 middle = onRow + (past - onRow) / 2;
        if ((*this)[ArrayIndexT(middle)].location.row == row)
            onRow = middle;
        else
            past = middle;
    }
    return ArrayIndexT(past);
}

ArrayIndexT SVCellList::FindCellIndex(const GridCell& inCell) const
{
    const ArrayIndexT index = LowerBound(inCell);
    return ValidIndex(index) && (*this)[index].location == inCell ? index : 0;
}

namespace {

constexpr size_t kLowercaseChunk = 0x7FFF; // LowercaseText takes a 16-bit length

bool Matches(const std::vector<UniChar>& inText, const std::vector<UniChar>& inFind, bool inWhole)
{
    if (inWhole)
        return SVUtils::UnicodeBlocksAreEqual(inText.data(), inFind.data(), UInt32(inFind.size()));
    return SVUtils::BlockContainsUniText(inText.data(), UInt32(inText.size()), inFind.data(), UInt32(inFind.size()));
}

bool Matches(const std::vector<UInt8>& inText, const std::vector<UInt8>& inFind, bool inWhole)
{
    if (inWhole)
        return inFind.empty() || std::memcmp(inText.data(), inFind.data(), inFind.size()) == 0;
    return SVUtils::BlockContainsText(inText.data(), UInt32(inText.size()), inFind.data(), UInt32(inFind.size()));
}

} // namespace

bool SVCellList::DoFind(const SVTextList& inTexts, Handle inFindText, SInt16 inScript, SInt32& ioIndex, GridCell& outCell,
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
                SVUtils::ConvertToLowerCase(units.data(), UInt32(length));
                hit = Matches(units, findUnits, inWholeCell != 0);
            } else {
                const UInt8* bytes = static_cast<const UInt8*>(text);
                chars.assign(bytes, bytes + length);
                for (size_t done = 0; done < chars.size(); done += kLowercaseChunk) {
                    const size_t part = std::min(kLowercaseChunk, chars.size() - done);
                    LowercaseText(reinterpret_cast<Ptr>(chars.data() + done), short(part), inScript);
                }
                hit = Matches(chars, findChars, inWholeCell != 0);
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
