#include "views/SVDasher.h"

namespace {

// One per border style code 0 to 14, in the Excel numbering.
constexpr SVDashDef kDashDefs[kSVLastDashStyle + 1] = {
    {1, 0, 0, 0, 0, {kSVDashEndless}},    // none: the grid line
    {1, 1, 1, 0, 0, {kSVDashEndless}},    // thin
    {1, 2, 2, 0, 0, {kSVDashEndless}},    // medium
    {2, 1, 1, 0, 0, {5, 3}},              // dashed
    {2, 1, 1, 0, 0, {2, 2}},              // dotted
    {1, 3, 3, 0, 0, {kSVDashEndless}},    // thick
    {1, 3, 4, 0, 0, {kSVDashEndless}},    // double
    {2, 1, 1, 0, 0, {1, 1}},              // hair
    {2, 2, 2, 0, 0, {9, 6}},              // medium dashed
    {4, 1, 1, 0, 0, {9, 3, 3, 3}},        // dash-dot
    {4, 2, 2, 0, 0, {3, 3, 9, 3}},        // medium dash-dot
    {6, 1, 1, 0, 0, {3, 3, 9, 3, 3, 3}},  // dash-dot-dot
    {6, 2, 2, 0, 0, {3, 3, 9, 3, 3, 3}},  // medium dash-dot-dot
    {4, 2, 2, 0, 0, {4, 2, 10, 2}},       // slanted dash-dot
    {4, 2, 2, 0, 2, {5, 1, 11, 1}},       // no named style
};

} // namespace

const SVDashDef& SVDasher::DefinitionOf(UInt8 inStyle)
{
    // Importers never send codes past 14; a damaged file's draw as thin lines.
    return kDashDefs[inStyle <= kSVLastDashStyle ? inStyle : 1];
}

void SVDasher::Init(UInt8 inStyle)
{
    mStyle = inStyle;
    mDef = &DefinitionOf(inStyle);
    mState.index = mDef->startSegment;
    mState.used = mDef->startOffset;
}

bool SVDasher::Move(double inWanted, double& outStep)
{
    UInt8 length = mDef->lengths[mState.index];
    if (length != kSVDashEndless && length <= mState.used) {
        mState.IncrementState(mDef->segmentCount);
        length = mDef->lengths[mState.index];
    }
    if (length == kSVDashEndless) {
        outStep = inWanted;
        return mState.GetMode();
    }
    const double left = length - mState.used;
    if (inWanted > left) {
        outStep = left;
        mState.used = length;
    } else {
        outStep = inWanted;
        mState.used += inWanted;
    }
    return mState.GetMode();
}
