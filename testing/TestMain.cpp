// The main of every test program (GoogleTest's own). Its target also builds the
// test programs' precompiled header (testing/CMakeLists.txt).
#include <gtest/gtest.h>

// The sanitizers' settings for every test: an allocation too large for the machine returns
// null, as it does outside the sanitizers, and leaks are reported. ASAN_OPTIONS overrides them.
extern "C" const char* __asan_default_options()
{
    return "allocator_may_return_null=1:detect_leaks=1";
}

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
