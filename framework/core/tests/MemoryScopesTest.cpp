/*
 * Checks the scope objects that lock a handle or own a memory block: what they put back at the end
 * of a scope, and who must dispose a block after Adopt or Release. Failed allocations are provoked
 * with a negative size or one byte more than kMaxBlockSize.
 */
#include "framework/core/StHandleBlock.h"
#include "framework/core/StHandleLocker.h"
#include "framework/core/StPointerBlock.h"

#include "framework/core/LException.h"
#include "toolbox/memory/MacMemory.h"

#include <gtest/gtest.h>

namespace {

bool IsLocked(Handle h)
{
    return (HGetState(h) & kHandleLockedMask) != 0;
}

TEST(StHandleLocker, RestoresTheStateItFound)
{
    StHandleBlock block(16);
    Handle h = block;
    ASSERT_FALSE(IsLocked(h));
    {
        StHandleLocker outer(h);
        EXPECT_TRUE(IsLocked(h));
        {
            StHandleLocker inner(h);
            EXPECT_TRUE(IsLocked(h));
        }
        EXPECT_TRUE(IsLocked(h)); // the inner scope found it locked
    }
    EXPECT_FALSE(IsLocked(h));

    // Locked and purgeable together, so comparing the whole state shows that the locker restores
    // more than the lock bit.
    HLock(h);
    HPurge(h);
    const SInt8 before = HGetState(h);
    {
        StHandleLocker locker(h);
    }
    EXPECT_EQ(HGetState(h), before);
    // Unlocked again, because the next check needs a handle that was unlocked when the locker took
    // it.
    HUnlock(h);

    // The lock has to be undone while the exception unwinds the scope.
    try {
        StHandleLocker locker(h);
        Throw_(readErr);
    } catch (const LException&) {
    }
    EXPECT_FALSE(IsLocked(h));

    // A null handle is accepted, both when locking and when the scope ends.
    StHandleLocker none(nullptr);
}

TEST(StHandleBlock, OwnsReleasesAndAdopts)
{
    StHandleBlock block(8);
    ASSERT_TRUE(block.IsValid());
    EXPECT_EQ(GetHandleSize(block.Get()), 8);

    block.Adopt(NewHandle(3)); // disposes the first; leak checks catch a miss
    EXPECT_EQ(GetHandleSize(block), 3);
    block.Adopt(block.Get()); // adopting what it holds keeps it
    EXPECT_EQ(GetHandleSize(block), 3);

    // Release gives up ownership and empties the block, so the test disposes the handle itself.
    Handle released = block.Release();
    EXPECT_FALSE(block.IsValid());
    ASSERT_NE(released, nullptr);
    DisposeHandle(released);

    StHandleBlock adopted(NewHandle(1));
    EXPECT_TRUE(adopted.IsValid());
    StHandleBlock empty;
    EXPECT_FALSE(empty.IsValid());
}

TEST(StHandleBlock, FailureThrowsOrHoldsNull)
{
    try {
        // The two bad sizes differ in code: a negative one gives memSCErr, one that is too large
        // gives memFullErr.
        StHandleBlock block(-1);
        FAIL() << "no exception";
    } catch (const LException& e) {
        EXPECT_EQ(e.GetErrorCode(), memSCErr);
    }
    try {
        StHandleBlock block(kMaxBlockSize + 1);
        FAIL() << "no exception";
    } catch (const LException& e) {
        EXPECT_EQ(e.GetErrorCode(), memFullErr);
    }
    // Passing false turns the exception off, so a caller has to test IsValid before using the
    // block.
    StHandleBlock quiet(kMaxBlockSize + 1, false);
    EXPECT_FALSE(quiet.IsValid());
}

TEST(StPointerBlock, OwnsReleasesAndAdopts)
{
    // The third argument asks for zeroed memory, which the loop checks byte by byte.
    StPointerBlock cleared(32, true, true);
    ASSERT_TRUE(cleared.IsValid());
    for (int i = 0; i < 32; ++i)
        ASSERT_EQ(cleared.Get()[i], 0);

    cleared.Adopt(NewPtr(4));
    EXPECT_EQ(GetPtrSize(cleared), 4);
    // As with handles, the released pointer is the test's to dispose.
    Ptr released = cleared.Release();
    EXPECT_FALSE(cleared.IsValid());
    DisposePtr(released);

    EXPECT_THROW(StPointerBlock(kMaxBlockSize + 1), LException);
    StPointerBlock quiet(kMaxBlockSize + 1, false);
    EXPECT_FALSE(quiet.IsValid());
}

} // namespace
