/*
 * Adds source rows into colour sums per held column and writes a row of means when a block of
 * mStep rows is full. Finish also closes a shorter last block, so callers end with it; with no
 * block open it only answers the count. A step of 1 bypasses the sums.
 */
#include "toolbox/imaging/ReducedRows.h"

#include <algorithm>
#include <cassert>
#include <cstring>

ReducedRows::ReducedRows(ImagePixels& out, SInt32 sourceWidth, SInt32 step, SInt32 left, SInt32 top)
    : mOut(out), mWidth(sourceWidth), mStep(step), mLeft(left), mTop(top), mHeldWidth((sourceWidth + step - 1) / step)
{
    assert(step >= 1 && out.depth == 32 && left >= 0 && top >= 0 && left + mHeldWidth <= out.width
           && "a 32-bit image that holds the rows");
    if (step > 1)
        mSums.assign(size_t(mHeldWidth) * 3, 0);
}

void ReducedRows::Add(const UInt8* xrgb)
{
    // Rows past the image's height are dropped, which keeps HeldRow inside it.
    if (mTop + mHeld >= mOut.height)
        return;
    if (mStep == 1) {
        std::memcpy(HeldRow(), xrgb, size_t(mWidth) * 4);
        ++mHeld;
        return;
    }
    UInt32* sums = mSums.data();
    for (SInt32 x = 0; x < mWidth; ++x, xrgb += 4) {
        UInt32* sum = sums + size_t(x / mStep) * 3;
        sum[0] += xrgb[1];
        sum[1] += xrgb[2];
        sum[2] += xrgb[3];
    }
    if (++mBlockRows == mStep)
        Finish();
}

SInt32 ReducedRows::Finish()
{
    if (mBlockRows == 0 || mTop + mHeld >= mOut.height)
        return mHeld;
    UInt8* out = HeldRow();
    for (SInt32 x = 0; x < mHeldWidth; ++x, out += 4) {
        // Edge blocks hold fewer pixels: with mWidth 5 and mStep 2, column 2 has min(2, 5 - 4) = 1
        // a row. Adding n / 2 below rounds the mean to nearest.
        const UInt32 n = UInt32(std::min(mStep, mWidth - x * mStep) * mBlockRows);
        out[0] = 0;
        for (size_t c = 0; c < 3; ++c)
            out[1 + c] = UInt8((mSums[size_t(x) * 3 + c] + n / 2) / n);
    }
    ++mHeld;
    std::fill(mSums.begin(), mSums.end(), 0);
    mBlockRows = 0;
    return mHeld;
}
