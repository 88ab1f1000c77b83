/*
 * Drives the handle and pointer calls as a client would, reading MemError after a step to confirm
 * what was reported. MemError holds the result of the latest call on the thread, so it has to be
 * read before another call overwrites it. Several cases also check that a refused request leaves
 * size, address or contents as they were.
 */
#include "toolbox/memory/MacMemory.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(MacMemory, NewHandleHasSizeAndClearedContents)
{
    Handle h = NewHandleClear(100);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(MemError(), noErr);
    EXPECT_EQ(GetHandleSize(h), 100);
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ((*h)[i], 0);
    DisposeHandle(h);
    EXPECT_EQ(MemError(), noErr);
}

TEST(MacMemory, UnallocatableSizesFailWithoutAborting)
{
    struct Case { const char* what; Size size; OSErr error; };
    const Case cases[] = {
        {"negative", -1, memSCErr},
        {"past the block limit", kMaxBlockSize + 1, memFullErr},
        {"huge", Size(1) << 50, memFullErr},
    };
    // CheckSize turns these down before memory is requested, so handles and pointers give the same
    // error.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(NewHandle(c.size), nullptr);
        EXPECT_EQ(MemError(), c.error);
        EXPECT_EQ(NewPtr(c.size), nullptr);
        EXPECT_EQ(MemError(), c.error);
    }
}

TEST(MacMemory, ResizeKeepsContents)
{
    Handle h = NewHandle(4);
    std::memcpy(*h, "abcd", 4);
    SetHandleSize(h, 1 << 20);
    ASSERT_EQ(MemError(), noErr);
    EXPECT_EQ(GetHandleSize(h), 1 << 20);
    EXPECT_EQ(std::memcmp(*h, "abcd", 4), 0);
    SetHandleSize(h, 2);
    EXPECT_EQ(GetHandleSize(h), 2);
    EXPECT_EQ(std::memcmp(*h, "ab", 2), 0);
    // A refused size must leave the handle as it was, still 2 bytes long.
    SetHandleSize(h, -5);
    EXPECT_EQ(MemError(), memSCErr);
    EXPECT_EQ(GetHandleSize(h), 2);
    DisposeHandle(h);
}

TEST(MacMemory, LockedHandleNeverMoves)
{
    Handle h = NewHandle(64);
    HLock(h);
    EXPECT_TRUE(HGetState(h) & kHandleLockedMask);
    Ptr before = *h;
    SetHandleSize(h, 16); // shrinking stays in place
    EXPECT_EQ(MemError(), noErr);
    SetHandleSize(h, 64); // back within the allocation
    EXPECT_EQ(MemError(), noErr);
    EXPECT_EQ(*h, before);
    SetHandleSize(h, 1 << 20); // would have to move
    EXPECT_EQ(MemError(), memLockedErr);
    EXPECT_EQ(*h, before);
    EXPECT_EQ(GetHandleSize(h), 64);
    HUnlock(h);
    SetHandleSize(h, 1 << 20);
    EXPECT_EQ(MemError(), noErr);
    DisposeHandle(h);
}

TEST(MacMemory, StateBitsRoundTrip)
{
    Handle h = NewHandle(8);
    HLock(h);
    HPurge(h);
    HSetRBit(h);
    const SInt8 state = HGetState(h);
    // The three bits make 0xE0, which is -32 as an SInt8; the cast to UInt8 lets it compare equal
    // to the masks.
    EXPECT_EQ(UInt8(state), kHandleLockedMask | kHandlePurgeableMask | kHandleIsResourceMask);
    HUnlock(h);
    HNoPurge(h);
    HClrRBit(h);
    EXPECT_EQ(HGetState(h), 0);
    HSetState(h, state);
    EXPECT_EQ(HGetState(h), state);
    HSetState(h, 0);
    DisposeHandle(h);
}

TEST(MacMemory, RecoverHandleFindsTheOwner)
{
    Handle h = NewHandle(10);
    EXPECT_EQ(RecoverHandle(*h), h);
    SetHandleSize(h, 100000); // the block moves, the handle stays
    EXPECT_EQ(RecoverHandle(*h), h);
    Ptr p = NewPtr(10);
    // A pointer block carries the right magic but has no master, so there is no handle to recover.
    EXPECT_EQ(RecoverHandle(p), nullptr);
    EXPECT_EQ(MemError(), memAdrErr);
    EXPECT_EQ(RecoverHandle(nullptr), nullptr);
    DisposePtr(p);
    DisposeHandle(h);
}

TEST(MacMemory, NullHandleCallsReportNilHandle)
{
    DisposeHandle(nullptr);
    EXPECT_EQ(MemError(), nilHandleErr);
    EXPECT_EQ(GetHandleSize(nullptr), 0);
    EXPECT_EQ(MemError(), nilHandleErr);
    HLock(nullptr);
    EXPECT_EQ(MemError(), nilHandleErr);
    Handle none = nullptr;
    // HandToHand takes the address of a handle, so the null being tested is the handle stored
    // there.
    EXPECT_EQ(HandToHand(&none), nilHandleErr);
    EXPECT_EQ(HandAndHand(nullptr, nullptr), nilHandleErr);
}

TEST(MacMemory, EmptyHandlesReallocate)
{
    Handle h = NewEmptyHandle();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(*h, nullptr);
    EXPECT_EQ(GetHandleSize(h), 0);
    // With no block to resize, this goes through ReallocateHandle.
    SetHandleSize(h, 12);
    ASSERT_NE(*h, nullptr);
    EXPECT_EQ(GetHandleSize(h), 12);
    EmptyHandle(h);
    EXPECT_EQ(*h, nullptr);
    // Only the block is gone; the master record is still live.
    EXPECT_TRUE(IsHandleValid(h));
    ReallocateHandle(h, 3);
    EXPECT_EQ(GetHandleSize(h), 3);
    DisposeHandle(h);
}

TEST(MacMemory, CopyAndAppend)
{
    Handle h = nullptr;
    ASSERT_EQ(PtrToHand("abc", &h, 3), noErr);
    ASSERT_EQ(PtrAndHand("de", h, 2), noErr);
    EXPECT_EQ(GetHandleSize(h), 5);
    EXPECT_EQ(std::memcmp(*h, "abcde", 5), 0);

    // HandToHand overwrites its argument, so a second variable keeps h reachable for the later
    // checks and for disposal.
    Handle copy = h;
    ASSERT_EQ(HandToHand(&copy), noErr);
    EXPECT_NE(copy, h);
    EXPECT_EQ(std::memcmp(*copy, "abcde", 5), 0);

    ASSERT_EQ(HandAndHand(h, h), noErr); // appending a handle to itself
    EXPECT_EQ(std::memcmp(*h, "abcdeabcde", 10), 0);

    ASSERT_EQ(PtrToXHand("xy", copy, 2), noErr);
    EXPECT_EQ(GetHandleSize(copy), 2);
    // The negative size is refused before SetHandleSize could take it as a request to shrink.
    EXPECT_EQ(PtrAndHand("x", h, -1), paramErr);
    DisposeHandle(copy);
    DisposeHandle(h);
}

TEST(MacMemory, MungerFindsReplacesInsertsDeletes)
{
    Handle h = nullptr;
    PtrToHand("one two two", &h, 11);
    EXPECT_EQ(Munger(h, 0, "two", 3, nullptr, 0), 4); // find only
    // Starting at 5 skips the match at 4 and finds the one at 8; the result is 8 + 5, just past
    // the new text.
    EXPECT_EQ(Munger(h, 5, "two", 3, "three", 5), 13);
    EXPECT_EQ(GetHandleSize(h), 13);
    EXPECT_EQ(std::memcmp(*h, "one two three", 13), 0);
    EXPECT_EQ(Munger(h, 0, "four", 4, "x", 1), -1);
    EXPECT_EQ(Munger(h, 3, nullptr, 4, "", 0), 3); // delete " two"
    EXPECT_EQ(std::memcmp(*h, "one three", 9), 0);
    EXPECT_EQ(Munger(h, 0, nullptr, 0, ">", 1), 1); // insert
    EXPECT_EQ(std::memcmp(*h, ">one three", 10), 0);
    // The handle holds 10 bytes by now, so 99 lies past its end.
    EXPECT_EQ(Munger(h, 99, nullptr, 0, ">", 1), -1);
    DisposeHandle(h);
}

TEST(MacMemory, PointersResizeOnlyInPlace)
{
    Ptr p = NewPtrClear(32);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(GetPtrSize(p), 32);
    EXPECT_TRUE(IsPointerValid(p));
    SetPtrSize(p, 8);
    EXPECT_EQ(MemError(), noErr);
    EXPECT_EQ(GetPtrSize(p), 8);
    // The allocation still holds 32 bytes after the shrink to 8, but a megabyte does not fit and a
    // pointer block may not move.
    SetPtrSize(p, 1 << 20);
    EXPECT_EQ(MemError(), memFullErr);
    DisposePtr(p);
    EXPECT_EQ(MemError(), noErr);
}

TEST(MacMemory, HeapQueriesAnswerSomethingUsable)
{
    EXPECT_GT(FreeMem(), 0);
    // The grow argument is optional.
    EXPECT_GT(MaxMem(nullptr), 0);
    EXPECT_GT(CompactMem(1000), 0);
    char buffer[8] = "abcdefg";
    BlockMove(buffer, buffer + 1, 4); // overlapping
    // A plain forward byte copy would repeat the first letter over the range; memmove shifts
    // "abcd" intact.
    EXPECT_EQ(std::memcmp(buffer, "aabcdfg", 7), 0);
}

} // namespace
