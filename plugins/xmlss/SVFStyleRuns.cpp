/*
 * Appends format runs back to back, each starting at the total length reached before it.
 */
#include "plugins/xmlss/SVFStyleRuns.h"

void SVFStyleRuns::Initialize()
{
    mRuns.clear();
    mLength = 0;
}

void SVFStyleRuns::AddStyleRun(const SVFTextStyle& style, UInt32 length)
{
    mRuns.push_back(SVFFormatRun {mLength, style});
    mLength += length;
}

const SVFFormatRun* SVFStyleRuns::GetStyleRuns(UInt32& count) const
{
    count = UInt32(mRuns.size());
    // A later AddStyleRun may reallocate and invalidate this pointer.
    return mRuns.empty() ? nullptr : mRuns.data();
}
