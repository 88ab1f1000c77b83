// Where rows or columns start in sheet pixels, summed once from line 1 up to
// the furthest line asked for, so that placing many pictures does not walk the
// lines from the top for each one. The owner says which lines changed; their
// sums are worked out again when next asked for.
#pragma once

#include "model/SVLineList.h"

#include <vector>

template <class Traits>
class SVLineStarts {
public:
    typedef SVLineList<Traits> List;

    /// The list measured; another list than before forgets every sum.
    void SetList(const List* inList);
    /// Lines from inFirst on changed (a record added, an extent or a hidden state changed), or their
    /// records moved: their sums go. From line 1 on, the memory goes too.
    void Forget(UInt16 inFirst);
    /// The sum of the extents of lines 1 to inNumber - 1 and the extent of line inNumber (1 to 0xFFFF),
    /// as a walk from line 1 finds them: 0 when hidden now, the default or the tail's when not stored.
    void Measure(UInt16 inNumber, SInt64& outBefore, SInt32& outExtent);

private:
    void SumUpTo(UInt16 inNumber);

    const List* mList = nullptr;
    std::vector<SInt64> mEnds; // [n]: the sum of the extents of lines 1 to n; [0] is 0 once summed
};
