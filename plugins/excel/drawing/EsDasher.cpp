/*
 * Walks a dash pattern along a stroke, with each call to Move giving one piece no longer than the
 * caller allows. The current element and the length used of it stay in the state between calls, so
 * a dash cut short by a corner goes on in the next segment; InitState starts the pattern again.
 */
#include "plugins/excel/drawing/EsDasher.h"

#include <iterator>
#include <limits>

const EsDashDef EsDasher::sDashDefList[11] = {
    {1, {255}},                 // solid
    {2, {4, 3}},                // dash
    {2, {1, 1}},                // dot
    {4, {4, 3, 1, 3}},          // dash dot
    {6, {4, 3, 1, 3, 1, 3}},    // dash dot dot
    {2, {1, 1}},                // dot
    {2, {4, 3}},                // dash
    {2, {8, 3}},                // long dash
    {4, {4, 3, 1, 3}},          // dash dot
    {4, {8, 3, 1, 3}},          // long dash dot
    {6, {8, 3, 1, 3, 1, 3}},    // long dash dot dot
};

namespace {

constexpr UInt8 kEndless = 255;
constexpr double kInfinity = std::numeric_limits<double>::infinity();

} // namespace

EsDasher::EsDasher(double width, SInt32 dashing) : mWidth(width)
{
    // A style the table does not have, or a stroke without width to measure it in, is solid.
    const SInt16 style = SInt16(dashing & 0xFFFF);
    const bool known = style >= 0 && style < SInt16(std::size(sDashDefList)) && width > 0;
    mDashDef = known ? &sDashDefList[style] : &sDashDefList[0];
    mRound = (dashing & 0x10000) ? 1 : 0;
    InitState();
}

void EsDasher::InitState()
{
    mState = EsDashState {};
    mSkipMode = 0;
    mFinished = 1;
    mNewDashStarting = 1;
}

bool EsDasher::IsSolid() const
{
    return mDashDef == &sDashDefList[0];
}

double EsDasher::ElementLength(SInt16 index) const
{
    const UInt8 length = mDashDef->lengths[index];
    // An endless element leaves an infinite rest, so Move hands out whatever is available and the
    // solid pattern stays on its one element.
    return length == kEndless ? kInfinity : mWidth * length;
}

void EsDasher::Move(double available, double& step, UInt8& isDash)
{
    double length = ElementLength(mState.mIndex);
    if (mState.mDrawnLen >= length) {
        mState.IncrementState(mDashDef->count);
        length = ElementLength(mState.mIndex);
        mSkipMode = 0;
        mNewDashStarting = 1;
    } else {
        mNewDashStarting = 0;
    }
    const double rest = length - mState.mDrawnLen;
    // The comparison is strict. With width 2 and a table length of 4 the element is 8 long:
    // available 10 gives step 8 and finished, while available 8 gives step 8 unfinished, and the
    // next call moves on.
    if (available > rest) {
        step = rest;
        mState.mDrawnLen = length;
        mFinished = 1;
    } else {
        step = available;
        mState.mDrawnLen += available;
        mFinished = 0;
    }
    // A skipped dash reports as a gap until the next element clears mSkipMode.
    isDash = mSkipMode ? 0 : UInt8(mState.GetMode());
}

double EsDasher::GetRemainingLen() const
{
    return ElementLength(mState.mIndex) - mState.mDrawnLen;
}
