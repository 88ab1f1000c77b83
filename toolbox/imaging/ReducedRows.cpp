#include "toolbox/imaging/ReducedRows.h"

#include <algorithm>
#include <cassert>
#include <cstring>

ReducedRows::ReducedRows(ImagePixels& out, SInt32 sourceWidth, SInt32 step)
    : mOut(out), mWidth(sourceWidth), mStep(step)
{
    assert(step >= 1 && out.depth == 32 && out.width == (sourceWidth + step - 1) / step && "a 32-bit image of the held width");
    if (step > 1)
        mSums.assign(size_t(out.width) * 3, 0);
}

void ReducedRows::Add(const UInt8* xrgb)
{
    if (mHeld >= mOut.height)
        return;
    if (mStep == 1) {
        std::memcpy(mOut.Row(mHeld++), xrgb, size_t(mWidth) * 4);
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
    if (mBlockRows == 0 || mHeld >= mOut.height)
        return mHeld;
    UInt8* out = mOut.Row(mHeld++);
    for (SInt32 x = 0; x < mOut.width; ++x, out += 4) {
        const UInt32 n = UInt32(std::min(mStep, mWidth - x * mStep) * mBlockRows);
        out[0] = 0;
        for (size_t c = 0; c < 3; ++c)
            out[1 + c] = UInt8((mSums[size_t(x) * 3 + c] + n / 2) / n);
    }
    std::fill(mSums.begin(), mSums.end(), 0);
    mBlockRows = 0;
    return mHeld;
}
