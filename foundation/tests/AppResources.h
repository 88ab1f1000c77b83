// Opens the application's compiled resources for tests that need its string lists.
#pragma once

#include "toolbox/resources/Resources.h"

#include <gtest/gtest.h>

class AppResources : public ::testing::Test {
protected:
    void SetUp() override
    {
        FSRef ref;
        ASSERT_EQ(FSPathMakeRef(reinterpret_cast<const UInt8*>(GRIX_APP_RSRC), &ref, nullptr), noErr)
            << "the application's resources were not built: " << GRIX_APP_RSRC;
        ASSERT_EQ(FSOpenResourceFile(&ref, 0, nullptr, fsRdPerm, &mRefNum), noErr);
    }
    void TearDown() override { CloseResFile(mRefNum); }
    SInt16 mRefNum = -1;
};
