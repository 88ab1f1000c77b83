#include "model/SVMergedAreaIndex.h"

#include "framework/core/LException.h"
#include "toolbox/memory/MacMemory.h"

#include <algorithm>
#include <new>
#include <tuple>

namespace {

// Leaves are row numbers 0 to 0xFFFF; node 1 is the root, node n's children 2n and 2n + 1.
constexpr UInt32 kLeaves = 0x10000;

} // namespace

void SVMergedAreaIndex::Build(const SVCellArea* inAreas, size_t inCount)
{
    std::vector<Entry> entries;
    try {
        for (size_t i = 0; i < inCount; ++i) {
            const SVCellArea& area = inAreas[i];
            if (area.bottomRight.row < area.topLeft.row || area.bottomRight.column < area.topLeft.column)
                continue;
            const Entry entry = {0, area.topLeft.column, area.bottomRight.column, ArrayIndexT(i + 1)};
            // The nodes that together cover the area's rows exactly, at most two per level.
            UInt32 low = area.topLeft.row + kLeaves;
            UInt32 high = area.bottomRight.row + kLeaves + 1;
            for (; low < high; low >>= 1, high >>= 1) {
                if (low & 1) {
                    entries.push_back(entry);
                    entries.back().node = low++;
                }
                if (high & 1) {
                    entries.push_back(entry);
                    entries.back().node = --high;
                }
            }
        }
    } catch (const std::bad_alloc&) {
        Throw_(memFullErr);
    }
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return std::tie(a.node, a.left, a.index) < std::tie(b.node, b.left, b.index);
    });
    mEntries.swap(entries);
    mCount = inCount;
}

ArrayIndexT SVMergedAreaIndex::Find(const GridCell& inCell) const
{
    for (UInt32 node = inCell.row + kLeaves; node >= 1; node >>= 1) {
        // The last area of this node starting at or left of the column.
        auto after = std::upper_bound(mEntries.begin(), mEntries.end(), std::make_pair(node, inCell.column),
            [](const std::pair<UInt32, UInt16>& key, const Entry& entry) {
                return key.first < entry.node || (key.first == entry.node && key.second < entry.left);
            });
        if (after == mEntries.begin())
            continue;
        const Entry& candidate = *(after - 1);
        if (candidate.node == node && candidate.right >= inCell.column)
            return candidate.index;
    }
    return 0;
}
