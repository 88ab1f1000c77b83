/*
 * Pins down the contract of the XMemory helpers on top of the Memory Manager. Blocks from XAlloc
 * and XRealloc are the contents of locked handles, so the tests go back through RecoverHandle to
 * inspect size and state. Failures show up as null and not as exceptions, and the releasing
 * helpers clear the variable they are given. The resource test also goes through a real file in a
 * scratch folder.
 */
#include "foundation/XMemory.h"

#include "toolbox/memory/MacMemory.h"
#include "toolbox/files/Files.h"
#include "toolbox/resources/Resources.h"

#include "testing/Corpus.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(XMemory, SmallRequestsGetFourUsableBytes)
{
    // Both sizes are raised to the minimum of 4 bytes.
    for (unsigned long size : {0ul, 3ul}) {
        SCOPED_TRACE(size);
        void* block = XAlloc(size, __LINE__, __FILE__);
        ASSERT_NE(block, nullptr);
        Handle h = RecoverHandle(static_cast<Ptr>(block));
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(GetHandleSize(h), 4);
        // The caller holds a raw pointer, which stays valid only while the block can be neither
        // moved nor purged.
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
    // For the largest unsigned long, rounding or adding to the size must not wrap it round to a
    // small request that succeeds.
    EXPECT_EQ(XAlloc(~0ul), nullptr);
    EXPECT_EQ(XNewHandle(-1), nullptr);
}

TEST(XMemory, ReallocKeepsContentsAndFreesOnFailure)
{
    char* block = static_cast<char*>(XRealloc(nullptr, 2));
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(GetHandleSize(RecoverHandle(block)), 4);
    // Writing 4 bytes after asking for 2 is allowed because of the minimum size.
    std::memcpy(block, "abcd", 4);
    block = static_cast<char*>(XRealloc(block, 1000));
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(std::memcmp(block, "abcd", 4), 0);
    // The handle is looked up again because resizing may have moved the block.
    Handle h = RecoverHandle(block);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(GetHandleSize(h), 1000);
    EXPECT_NE(HGetState(h) & kHandleLockedMask, 0);

    // A size the heap refuses frees the block; the caller keeps only the null.
    EXPECT_EQ(XRealloc(block, 0x80000000ul), nullptr);

    // A nonrelocatable block has no handle to resize.
    Ptr fixedBlock = NewPtr(8);
    ASSERT_NE(fixedBlock, nullptr);
    // Unlike the refused size above, this null leaves the block alive, so the caller still has to
    // dispose it.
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
    // XFree clears the variable it gets, so an alias is passed and the original pointer stays
    // available for the checks.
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
    // The length leaves out the terminator, which makes the array 5 bytes long.
    Handle h = XCreateHandle(bytes, 4, __LINE__, __FILE__);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(GetHandleSize(h), 4);
    EXPECT_EQ(std::memcmp(*h, bytes, 4), 0);
    EXPECT_EQ(HGetState(h) & kHandleLockedMask, 0);
    Handle old = h;
    EXPECT_EQ(XDisposeHandle(h), old);
    EXPECT_EQ(h, nullptr);

    // A null source is refused when bytes are asked for, but with length 0 it gives an empty
    // handle.
    EXPECT_EQ(XCreateHandle(nullptr, 4), nullptr);
    Handle empty = XCreateHandle(nullptr, 0);
    ASSERT_NE(empty, nullptr);
    disposeIf(empty);
    EXPECT_EQ(empty, nullptr);
}

// Counts destructor calls in an int owned by the test, which can still be read once the object is
// gone.
class Counted : public CBase {
public:
    explicit Counted(int& deaths) : mDeaths(deaths) {}
    ~Counted() override { ++mDeaths; }

private:
    int& mDeaths;
};

TEST(XMemory, DetachedResourceOutlivesItsFile)
{
    grixtest::ScratchDir scratch;
    FSRef folder;
    ASSERT_EQ(FSPathMakeRef(reinterpret_cast<const UInt8*>(scratch.Path().c_str()), &folder, nullptr), noErr);
    const UniChar name[] = {'r', '.', 'r', 's', 'r', 'c'};
    FSRef fileRef;
    ASSERT_EQ(FSCreateResourceFile(&folder, 6, name, kFSCatInfoNone, nullptr, 0, nullptr, &fileRef, nullptr), noErr);
    SInt16 refNum = -1;
    ASSERT_EQ(FSOpenResourceFile(&fileRef, 0, nullptr, fsRdWrPerm, &refNum), noErr);
    Handle data = XCreateHandle("abcd", 4);
    AddResource(data, 'DATA', 128, nullptr);
    ASSERT_EQ(ResError(), noErr);
    // The file must be written before the release, or the added data would be lost with the
    // handle.
    UpdateResFile(refNum);
    ReleaseResource(data);

    Handle loaded = Get1Resource('DATA', 128);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(XDetachedHandle(loaded, __LINE__, __FILE__), loaded);
    EXPECT_FALSE(HGetState(loaded) & kHandleIsResourceMask);
    // Closing the file disposes the resources still in its map, so the data survives only because
    // it was detached.
    CloseResFile(refNum);
    ASSERT_EQ(GetHandleSize(loaded), 4);
    EXPECT_EQ(std::memcmp(*loaded, "abcd", 4), 0);
    EXPECT_EQ(XDetachedHandle(nullptr), nullptr);
    DisposeHandle(loaded);
}

TEST(XMemory, DeleteIfDeletesThroughTheRoot)
{
    int deaths = 0;
    CBase* object = new Counted(deaths);
    deleteIf(object);
    EXPECT_EQ(object, nullptr);
    EXPECT_EQ(deaths, 1);
    // The pointer is null by now, so the second call must not destroy anything and the count stays
    // at 1.
    deleteIf(object);
    EXPECT_EQ(deaths, 1);

    Counted* derived = new Counted(deaths);
    deleteIf(derived);
    EXPECT_EQ(derived, nullptr);
    EXPECT_EQ(deaths, 2);
}

} // namespace
