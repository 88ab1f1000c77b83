// The rows of an image larger than Grix holds, kept at a fraction of their size.
#pragma once

#include "toolbox/imaging/ImagePixels.h"

#include <vector>

/// Takes the rows of a source image, top first, as pad-R-G-B pixels, into a 32-bit image that
/// holds them reduced by a step (ImageReduction): each pixel held is the mean of its step x step
/// block, so that thin lines stay as paler lines. With a step of 1 the rows are copied. The source
/// may be a part of a larger image whose top left lies on a block's corner: its held pixels go
/// from (left, top) of out on.
class ReducedRows {
public:
    /// out is allocated at 32 bits, at least left + (sourceWidth + step - 1) / step pixels wide
    /// and top + (rows + step - 1) / step high for the rows that will be added.
    ReducedRows(ImagePixels& out, SInt32 sourceWidth, SInt32 step, SInt32 left = 0, SInt32 top = 0);

    /// The next source row, sourceWidth pixels; a row that completes its block stores it.
    void Add(const UInt8* xrgb);
    /// Stores the block begun, when the rows end before it is whole. Answers the rows held.
    SInt32 Finish();

private:
    UInt8* HeldRow() { return mOut.Row(mTop + mHeld) + size_t(mLeft) * 4; }

    ImagePixels& mOut;
    SInt32 mWidth;
    SInt32 mStep;
    SInt32 mLeft;
    SInt32 mTop;
    SInt32 mHeldWidth;
    SInt32 mHeld = 0;      // rows stored
    SInt32 mBlockRows = 0; // source rows in the block being added up
    std::vector<UInt32> mSums; // red, green and blue sums per held column
};
