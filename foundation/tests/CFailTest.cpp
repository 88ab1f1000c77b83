/*
 * Checks the failure object and the helpers that throw it. A CFail carries an error code, a line
 * and the last part of a colon-separated path. FailedErr, FailedNIL, FailedObj and Failure raise
 * it, and the tests catch it and read those values back.
 */
#include "foundation/CFail.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(CFail, KeepsTheNameAfterTheLastColon)
{
    struct Case {
        const char* path;
        const char* expected;
    };
    const Case cases[] = {
        {"Disk:Folder:Reader", "Reader"},
        {"Reader.cpp", "Reader.cpp"},
        {"Disk:Folder:", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const CFail failure(-43, 12, c.path);
        EXPECT_EQ(failure.GetError(), -43);
        EXPECT_EQ(failure.GetLine(), 12);
        ASSERT_NE(failure.GetFile(), nullptr);
        EXPECT_STREQ(failure.GetFile(), c.expected);
    }
    EXPECT_EQ(CFail(-1, 0, nullptr).GetFile(), nullptr);
}

TEST(CFail, CopiesItsOwnName)
{
    char path[] = "HD:Src:Unit.cpp";
    const CFail failure(-1, 1, path);
    // Overwrites the caller's path but keeps its terminator. The name below survives only if the
    // failure holds a copy.
    std::memset(path, 'x', sizeof(path) - 1);
    EXPECT_STREQ(failure.GetFile(), "Unit.cpp");
}

TEST(CFail, FailedErrThrowsOnlyForNonZeroLowBits)
{
    EXPECT_EQ(FailedErr(0, __LINE__, __FILE__), 0);
    // The low 16 bits of 0x10000 are zero, so it counts as success and comes back as 0.
    EXPECT_EQ(FailedErr(0x10000, __LINE__, __FILE__), 0);
    try {
        FailedErr(-43, 77, "Disk:Unit.cpp");
        FAIL() << "no CFail thrown";
    } catch (const CFail& failure) {
        EXPECT_EQ(failure.GetError(), -43);
        EXPECT_EQ(failure.GetLine(), 77);
        EXPECT_STREQ(failure.GetFile(), "Unit.cpp");
    }
}

TEST(CFail, FailedNILPassesPointersAndThrowsOutOfMemory)
{
    int value = 5;
    EXPECT_EQ(FailedNIL(&value, __LINE__, __FILE__), &value);
    try {
        FailedNIL(static_cast<int*>(nullptr), 9, "Unit.cpp");
        FAIL() << "no CFail thrown";
    } catch (const CFail& failure) {
        EXPECT_EQ(failure.GetError(), -108);
        EXPECT_EQ(failure.GetLine(), 9);
    }
    try {
        FailedObj(static_cast<const int*>(nullptr), 10, "Unit.cpp");
        FAIL() << "no CFail thrown";
    } catch (const CFail& failure) {
        // FailedObj reports a null pointer as unimpErr, whereas FailedNIL reports -108.
        EXPECT_EQ(failure.GetError(), unimpErr);
    }
    EXPECT_NO_THROW(FailedObj(&value, 10, "Unit.cpp"));
}

TEST(CFail, ReSignalPassesTheSameFailureOn)
{
    try {
        try {
            Failure(-39, 3, "A:B");
        } catch (const CFail& failure) {
            CFail::CallFailHandler(failure);
            // ReSignal has to throw out of this handler, otherwise control reaches the FAIL below.
            failure.ReSignal();
        }
        FAIL() << "not passed on";
    } catch (const CFail& failure) {
        EXPECT_EQ(failure.GetError(), -39);
        EXPECT_STREQ(failure.GetFile(), "B");
    }
    EXPECT_EQ(CFail::FailOptions, 1);
}

} // namespace
