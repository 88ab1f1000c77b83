// The main of every test program (GoogleTest's own). Its target also builds the
// test programs' precompiled header (testing/CMakeLists.txt).
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
