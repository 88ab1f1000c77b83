#include "foundation/XMemory.h"

#include "toolbox/memory/MacMemory.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(XMemory, SmallRequestsGetFourUsableBytes)
{
    for (unsigned long size : {0ul, 3ul}) {
        SCOPED_TRACE(size);
        void* block = XAlloc(size, __LINE__, __FILE__);
        ASSERT_NE(block, nullptr);
        Handle h = RecoverHandle(static_cast<Ptr>(block));
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(GetHandleSize(h), 4);
        EXPECT_NE(HGetState(h) & kHandleLockedMask, 0);
        EXPECT_EQ(HGetState(h) & kHandlePurgeableMask, 0);
        std::memset(block, 0xAB, 4);
        XFree(block);
        EXPECT_EQ(block, nullptr);
    }
}

TEST(XMemory, FailureIsNullNotAnException)
{
    EXPECT_EQ(XAlloc(0x80000000ul), nullptr);
    EXPECT_EQ(XAlloc(~0ul), nullptr);
    EXPECT_EQ(XNewHandle(-1), nullptr);
}

TEST(XMemory, ReallocKeepsContentsAndFreesOnFailure)
{
    char* block = static_cast<char*>(XRealloc(nullptr, 2));
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(GetHandleSize(RecoverHandle(block)), 4);
    std::memcpy(block, "abcd", 4);
    block = static_cast<char*>(XRealloc(block, 1000));
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(std::memcmp(block, "abcd", 4), 0);
    Handle h = RecoverHandle(block);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(GetHandleSize(h), 1000);
    EXPECT_NE(HGetState(h) & kHandleLockedMask, 0);

    // A size the heap refuses frees the block; the caller keeps only the null.
    EXPECT_EQ(XRealloc(block, 0x80000000ul), nullptr);

    // A nonrelocatable block has no handle to resize.
    Ptr fixedBlock = NewPtr(8);
    ASSERT_NE(fixedBlock, nullptr);
    EXPECT_EQ(XRealloc(fixedBlock, 16), nullptr);
    EXPECT_EQ(GetPtrSize(fixedBlock), 8);
    DisposePtr(fixedBlock);
}

TEST(XMemory, FreeIgnoresNullAndForeignPointers)
{
    void* nothing = nullptr;
    XFree(nothing);
    EXPECT_EQ(nothing, nullptr);

    // A nonrelocatable block is no handle's: XFree leaves it alone.
    Ptr fixedBlock = NewPtr(8);
    ASSERT_NE(fixedBlock, nullptr);
    Ptr alias = fixedBlock;
    XFree(alias);
    EXPECT_EQ(alias, nullptr);
    EXPECT_EQ(GetPtrSize(fixedBlock), 8);
    DisposePtr(fixedBlock);

    Handle none = nullptr;
    EXPECT_EQ(XDisposeHandle(none), nullptr);
    disposeIf(none);
    EXPECT_EQ(none, nullptr);
}

TEST(XMemory, HandlesCopyAndDispose)
{
    const char bytes[] = "grid";
    Handle h = XCreateHandle(bytes, 4, __LINE__, __FILE__);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(GetHandleSize(h), 4);
    EXPECT_EQ(std::memcmp(*h, bytes, 4), 0);
    EXPECT_EQ(HGetState(h) & kHandleLockedMask, 0);
    Handle old = h;
    EXPECT_EQ(XDisposeHandle(h), old);
    EXPECT_EQ(h, nullptr);

    EXPECT_EQ(XCreateHandle(nullptr, 4), nullptr);
    Handle empty = XCreateHandle(nullptr, 0);
    ASSERT_NE(empty, nullptr);
    disposeIf(empty);
    EXPECT_EQ(empty, nullptr);
}

class Counted : public CBase {
public:
    explicit Counted(int& deaths) : mDeaths(deaths) {}
    ~Counted() override { ++mDeaths; }

private:
    int& mDeaths;
};

TEST(XMemory, DeleteIfDeletesThroughTheRoot)
{
    int deaths = 0;
    CBase* object = new Counted(deaths);
    deleteIf(object);
    EXPECT_EQ(object, nullptr);
    EXPECT_EQ(deaths, 1);
    deleteIf(object);
    EXPECT_EQ(deaths, 1);

    Counted* derived = new Counted(deaths);
    deleteIf(derived);
    EXPECT_EQ(derived, nullptr);
    EXPECT_EQ(deaths, 2);
}

} // namespace
