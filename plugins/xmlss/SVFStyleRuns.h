// The format runs of one rich text, collected as its pieces arrive.
#pragma once

#include "protocol/SVCellRecords.h"

#include <vector>

class SVFStyleRuns {
public:
    // No runs, length 0; the room is kept for the next text.
    void Initialize();
    // A run with the style from the current length on; length in UTF-16 units.
    void AddStyleRun(const SVFTextStyle& style, UInt32 length);
    // More units for the last run (a text that arrives in pieces).
    void ExtendLastRun(UInt32 length) { mLength += length; }
    const SVFFormatRun* GetStyleRuns(UInt32& count) const;
    UInt32 Length() const { return mLength; }
    bool IsEmpty() const { return mRuns.empty(); }

private:
    std::vector<SVFFormatRun> mRuns;
    UInt32 mLength = 0;
};
