/*
 * Turns a cell's protocol runs into 8-byte stored runs and back. Adding swaps each style for its
 * index in the sheet's text-style list, then gives the finished block to the hash list for an
 * index of its own. Reading finds the block by that index and resolves the styles through the
 * sheet, so it needs the sheet the runs were added with.
 */
#include "model/SVStyleRuns.h"

#include "framework/core/LException.h"
#include "model/SVSheet.h"
#include "toolbox/memory/MacMemory.h"

#include <cstring>
#include <new>

SVFormatRun SVStyleRuns::sDefaultStyleRun = {0, 0};

SVStyleRuns::SVStyleRuns()
    : mHashList(this)
{
    sDefaultStyleRun = SVFormatRun{0, 0};
}

ArrayIndexT SVStyleRuns::AddStyleRuns(SVSheet* inSheet, const SVFFormatRun* inRuns, unsigned long inCount)
{
    if (!inRuns || inCount == 0)
        return 0;
    // Keeps the block's byte count below 2^31, so the cast to UInt32 further down loses nothing:
    // at 8 bytes a run the limit is 268435455 runs.
    if (inCount > 0x7FFFFFFFul / sizeof(SVFormatRun))
        Throw_(memFullErr);
    if (mLastIndex != 0 && inCount == mLastRuns.size()
        && std::memcmp(inRuns, mLastRuns.data(), inCount * sizeof(SVFFormatRun)) == 0)
        return mLastIndex;
    try {
        mScratch.resize(inCount);
    } catch (const std::bad_alloc&) {
        Throw_(memFullErr);
    }
    SVTextStyleList& styles = inSheet->GetTextStyleList();
    for (unsigned long i = 0; i < inCount; ++i)
        mScratch[i] = SVFormatRun{inRuns[i].start, styles.AddTextStyle(inSheet, inRuns[i].style)};
    const ArrayIndexT index = mHashList.HashAndAddString(mScratch.data(), UInt32(inCount * sizeof(SVFormatRun)));
    // Only a shortcut: without room for the copy the next call takes the long way.
    mLastIndex = 0;
    try {
        mLastRuns.assign(inRuns, inRuns + inCount);
        // Set only once the copy is complete: after a failed copy the index stays 0, which the
        // shortcut test rejects.
        mLastIndex = index;
    } catch (const std::bad_alloc&) {
    }
    return index;
}

const SVFormatRun* SVStyleRuns::GetStyleRuns(ArrayIndexT inIndex, unsigned long& outCount) const
{
    UInt32 size = 0;
    Ptr block = GetObjectAndSize(inIndex, size);
    // A block too small for one run counts as missing, so callers get at least one run.
    if (!block || size < sizeof(SVFormatRun)) {
        outCount = 1;
        return &sDefaultStyleRun;
    }
    outCount = size / sizeof(SVFormatRun);
    return reinterpret_cast<const SVFormatRun*>(block);
}

void SVStyleRuns::GetSVFFormatRuns(const SVSheet* inSheet, ArrayIndexT inIndex,
    std::vector<SVFFormatRun>& outRuns) const
{
    unsigned long count = 0;
    const SVFormatRun* runs = GetStyleRuns(inIndex, count);
    try {
        outRuns.resize(count);
    } catch (const std::bad_alloc&) {
        Throw_(memFullErr);
    }
    const SVTextStyleList& styles = inSheet->GetTextStyleList();
    for (unsigned long i = 0; i < count; ++i) {
        outRuns[i].start = runs[i].start;
        styles.GetSVFTextStyle(inSheet, runs[i].textStyleIndex, outRuns[i].style);
    }
}
