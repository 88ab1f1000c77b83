// A sheet's run lists: for each cell, where in its text each text style starts.
// Each distinct list is stored once as a block of 8-byte runs.
#pragma once

#include "foundation/LObjArray.h"
#include "model/SVHashList.h"
#include "protocol/SVCellRecords.h"

#include <vector>

class SVSheet;

struct SVFormatRun {
    UInt32 start;          // offset into the cell text
    SInt32 textStyleIndex; // into the sheet's SVTextStyleList
};

static_assert(sizeof(SVFormatRun) == 8);

class SVStyleRuns : public LObjArray {
public:
    SVStyleRuns();

    /// Stores the runs (their styles through the sheet's text-style list); 0 when there are none.
    ArrayIndexT AddStyleRuns(SVSheet* inSheet, const SVFFormatRun* inRuns, unsigned long inCount);
    /// The stored runs and their count; 0 or an index past the end gives the default run, count 1.
    const SVFormatRun* GetStyleRuns(ArrayIndexT inIndex, unsigned long& outCount) const;
    /// The protocol runs, as many as GetStyleRuns counts, in the caller's array (resized to them).
    /// Throws memFullErr.
    void GetSVFFormatRuns(const SVSheet* inSheet, ArrayIndexT inIndex, std::vector<SVFFormatRun>& outRuns) const;

    static SVFormatRun sDefaultStyleRun;

private:
    SVStringHashList mHashList;
    std::vector<SVFormatRun> mScratch; // reused by every AddStyleRuns
    // The runs the last call was handed and the index they gave: importers hand over the
    // same runs cell after cell, and the text styles and palette they go through only grow.
    std::vector<SVFFormatRun> mLastRuns;
    ArrayIndexT mLastIndex = 0;
};
