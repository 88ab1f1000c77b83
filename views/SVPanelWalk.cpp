/*
 * Breaks a sequence of column or row sizes into pages of mFrame pixels. Add takes the sizes in
 * order and calls NextPage when the next would not fit, so a size is split only when it exceeds a
 * whole page. Along the way the walk keeps the start and used length of one target page for
 * GetTarget, or records page starts up to a limit.
 */
#include "views/SVPanelWalk.h"

#include <algorithm>

SVPanelWalk::SVPanelWalk(SInt32 inFrame, UInt32 inTarget)
    : mFrame(std::max<SInt32>(inFrame, 1))
    , mTarget(inTarget)
{
}

SVPanelWalk::SVPanelWalk(SInt32 inFrame, std::vector<SInt64>& ioStarts, size_t inLimit)
    : SVPanelWalk(inFrame, 0)
{
    mStarts = &ioStarts;
    mStartsLimit = inLimit;
    ioStarts.clear();
    NoteStart(0);
}

void SVPanelWalk::NoteStart(SInt64 inPosition)
{
    if (mStarts && mStarts->size() < mStartsLimit)
        mStarts->push_back(inPosition);
}

void SVPanelWalk::NextPage(SInt32 inUsedOnLeaving)
{
    if (mPage == mTarget) {
        mTargetUsed = inUsedOnLeaving;
        mTargetLeft = true;
    }
    if (mPage < 0xFFFFFFFFu)
        ++mPage;
    mUsed = 0;
    if (mPage == mTarget)
        mTargetStart = mPosition;
    NoteStart(mPosition);
}

void SVPanelWalk::Add(SInt32 inSize)
{
    SInt64 size = std::max<SInt32>(inSize, 0);
    if (size > mFrame) {
        // The rest of this page, then whole pages; a page left inside the column is full.
        const SInt32 rest = mFrame - mUsed;
        size -= rest;
        mPosition += rest;
        NextPage(mFrame);
        // Counted, not stepped: a tall row on a small page may fill millions of them.
        const SInt64 whole = (size - 1) / mFrame;
        if (whole > 0) {
            const UInt64 last = std::min<UInt64>(UInt64(mPage) + UInt64(whole), 0xFFFFFFFFu);
            if (mTarget >= mPage && mTarget < last) {
                mTargetStart = mPosition + SInt64(mTarget - mPage) * mFrame;
                mTargetUsed = mFrame;
                mTargetLeft = true;
            } else if (mTarget == last) {
                mTargetStart = mPosition + whole * mFrame;
            }
            for (SInt64 page = 1; page <= whole && mStarts && mStarts->size() < mStartsLimit; ++page)
                NoteStart(mPosition + page * mFrame);
            mPage = UInt32(last);
            mPosition += whole * mFrame;
            size -= whole * mFrame;
        }
    } else if (mUsed + size > mFrame) {
        NextPage(mUsed);
    }
    mUsed += SInt32(size);
    mPosition += size;
}

bool SVPanelWalk::GetTarget(SInt64& outStart, SInt32& outUsed) const
{
    if (mTarget == 0 || mPage < mTarget)
        return false;
    outStart = mTargetStart;
    // A target page still being filled reports what is used so far.
    outUsed = mTargetLeft ? mTargetUsed : mUsed;
    return true;
}
