/*
 * Stores each colour once and hands out two kinds of number for it: its palette index, and a
 * one-byte cell slot from a separate table. Both fall back to the nearest colour by RGB distance
 * when the number would not fit its field, and both remember the answer so the scan is not
 * repeated. Slots refer to palette entries by index, so an entry must keep its place once it has a
 * slot.
 */
#include "model/SVColorPalette.h"

#include "framework/core/LException.h"
#include "toolbox/memory/MacMemory.h"

#include <algorithm>
#include <new>

namespace {

UInt64 ColorDistance(const RGBColor& a, const RGBColor& b)
{
    // Channel differences can be negative, and one square can reach 65535 * 65535, more than a
    // signed 32-bit value holds. The root is left out because distances are only compared with
    // each other.
    const SInt64 dr = SInt64(a.red) - b.red;
    const SInt64 dg = SInt64(a.green) - b.green;
    const SInt64 db = SInt64(a.blue) - b.blue;
    return UInt64(dr * dr + dg * dg + db * db);
}

} // namespace

SVColorPalette::SVColorPalette()
    : mHashList(this)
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
    try {
        return NearestWithin(index, inMaxIndex);
    } catch (const std::bad_alloc&) {
        Throw_(memFullErr);
    }
}

ArrayIndexT SVColorPalette::NearestWithin(ArrayIndexT inIndex, ArrayIndexT inMaxIndex)
{
    auto limit = std::find_if(mNearest.begin(), mNearest.end(), [&](const auto& entry) { return entry.first == inMaxIndex; });
    if (limit == mNearest.end()) {
        mNearest.emplace_back(inMaxIndex, std::vector<ArrayIndexT>());
        limit = mNearest.end() - 1;
    }
    std::vector<ArrayIndexT>& answers = limit->second;
    // Needs inIndex above inMaxIndex, which AddColorWithin has checked. With a limit of 255, index
    // 256 uses slot 0 and index 300 uses slot 44.
    const size_t slot = size_t(inIndex - inMaxIndex - 1);
    if (slot < answers.size() && answers[slot] != 0)
        return answers[slot];
    const RGBColor color = (*this)[inIndex];
    const ArrayIndexT last = std::min(inMaxIndex, ArrayIndexT(GetCount()));
    ArrayIndexT nearest = 0;
    UInt64 best = UINT64_MAX;
    for (ArrayIndexT candidate = 1; candidate <= last; ++candidate) {
        const UInt64 distance = ColorDistance((*this)[candidate], color);
        // The strict comparison gives a tie to the lowest index.
        if (distance < best) {
            best = distance;
            nearest = candidate;
        }
    }
    if (slot >= answers.size())
        answers.resize(slot + 1, 0);
    answers[slot] = nearest;
    return nearest;
}

bool SVColorPalette::GetColorByIndex(ArrayIndexT inIndex, RGBColor& outColor) const
{
    return FetchItemAt(inIndex, outColor);
}

UInt8 SVColorPalette::AddCellColor(const RGBColor& inColor)
{
    constexpr size_t kMaxSlots = 255;
    const ArrayIndexT index = AddColor(inColor);
    try {
        // Colours added by other routes have no entry here, so the table is stretched to this
        // index, with 0 for each colour passed over.
        if (mSlotOfColor.size() < size_t(index))
            mSlotOfColor.resize(size_t(index), 0);
        UInt8& slot = mSlotOfColor[size_t(index - 1)];
        if (slot != 0)
            return slot;
        if (mCellSlots.size() < kMaxSlots) {
            // The push comes before the slot is written, so running out of memory leaves the
            // colour without a slot. The size after the push is the 1-based slot: the first colour
            // gets 1, the last one 255.
            mCellSlots.push_back(index);
            slot = UInt8(mCellSlots.size());
            return slot;
        }
    } catch (const std::bad_alloc&) {
        Throw_(memFullErr);
    }
    // Every slot is taken: the nearest colour that has one, remembered for the next time.
    UInt64 best = UINT64_MAX;
    UInt8 nearest = 1;
    for (size_t i = 0; i < mCellSlots.size(); ++i) {
        const UInt64 distance = ColorDistance((*this)[mCellSlots[i]], inColor);
        if (distance < best) {
            best = distance;
            nearest = UInt8(i + 1);
        }
    }
    // This answer is final, because a full slot table no longer changes.
    mSlotOfColor[size_t(index - 1)] = nearest;
    return nearest;
}

bool SVColorPalette::GetCellColorByIndex(UInt8 inSlot, RGBColor& outColor) const
{
    if (inSlot == 0 || inSlot > mCellSlots.size())
        return false;
    outColor = (*this)[mCellSlots[inSlot - 1]];
    return true;
}
