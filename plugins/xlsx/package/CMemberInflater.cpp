#include "plugins/xlsx/package/CMemberInflater.h"

#include <isa-l/crc.h>
#include <isa-l/igzip_lib.h>

#include <algorithm>
#include <climits>
#include <cstring>

CMemberInflater::CMemberInflater(CUnzipper::Window& file, UInt64 dataOffset, UInt64 compressedSize,
    UInt64 declaredSize, bool stored)
    : mFile(file), mNextOffset(dataOffset), mInputLeft(compressedSize), mOutputLeft(declaredSize), mStored(stored)
{
    // Left unwritten until used: the inflater's state is 85 KiB, a piece of input 256 KiB.
    mInput = std::make_unique_for_overwrite<UInt8[]>(size_t(std::min<UInt64>(compressedSize, kInputPiece)));
    if (!mStored) {
        mState = std::make_unique_for_overwrite<inflate_state>();
        isal_inflate_init(mState.get());
        mState->crc_flag = IGZIP_DEFLATE; // raw deflate: the zip's own CRC is checked here
        mState->avail_in = 0;
    }
}

CMemberInflater::~CMemberInflater() = default;

int CMemberInflater::Fail()
{
    mFailed = true;
    return -1;
}

bool CMemberInflater::ReadInput()
{
    if (mInputLeft == 0)
        return false;
    const size_t want = size_t(std::min<UInt64>(mInputLeft, kInputPiece));
    if (!mFile.Seek(SInt64(std::min<UInt64>(mNextOffset, UInt64(INT64_MAX)))))
        return false;
    const size_t got = mFile.Read(mInput.get(), want);
    if (got == 0)
        return false;
    mNextOffset += got;
    mInputLeft -= got;
    if (!mStored) {
        mState->next_in = mInput.get();
        mState->avail_in = UInt32(got);
    } else {
        mInputHeld = got;
        mInputAt = 0;
    }
    return true;
}

int CMemberInflater::Read(UInt8* buffer, unsigned capacity)
{
    if (mFailed)
        return -1;
    const unsigned want = unsigned(std::min<UInt64>({UInt64(capacity), mOutputLeft, UInt64(INT_MAX)}));
    if (want == 0)
        return 0;
    size_t done = 0;
    if (mStored) {
        // The stored bytes pass through the input piece: one copy, as the inflater makes.
        while (done < want) {
            if (mInputAt == mInputHeld && !ReadInput())
                break;
            const size_t count = std::min(want - done, mInputHeld - mInputAt);
            std::memcpy(buffer + done, mInput.get() + mInputAt, count);
            mInputAt += count;
            done += count;
        }
        if (done == 0 && mInputLeft != 0)
            return Fail(); // the file ends inside the member
    } else {
        mState->next_out = buffer;
        mState->avail_out = want;
        while (mState->avail_out > 0 && mState->block_state != ISAL_BLOCK_FINISH) {
            // Once the input is all decoded, the inflater still flushes what it holds.
            if (mState->avail_in == 0 && mState->block_state != ISAL_BLOCK_INPUT_DONE)
                ReadInput();
            const UInt32 inBefore = mState->avail_in;
            const UInt32 outBefore = mState->avail_out;
            if (isal_inflate(mState.get()) != ISAL_DECOMP_OK)
                return Fail();
            if (mState->avail_in == inBefore && mState->avail_out == outBefore)
                break; // no progress: the input ended, or damage; never spin
        }
        done = want - mState->avail_out;
        if (done == 0 && mState->block_state != ISAL_BLOCK_FINISH)
            return Fail(); // the compressed data ends before the stream does
    }
    mCrc = crc32_gzip_refl(mCrc, buffer, done);
    mDelivered += done;
    mOutputLeft -= done;
    return int(done);
}
