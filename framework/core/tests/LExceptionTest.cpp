/*
 * Checks that an LException keeps its numeric code and a readable text, and that the ThrowIf
 * helpers throw on failure and stay quiet on success. The table rows run a helper inside Thrown,
 * which turns the exception into a plain number to compare. MemError and the resource error are
 * global state that outlives a row, so rows that depend on them make a real Toolbox call first to
 * put them in a known condition.
 */
#include "framework/core/LException.h"

#include "toolbox/memory/MacMemory.h"
#include "toolbox/resources/Resources.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(LException, CarriesItsCodeAndDescribesIt)
{
    // The text depends on the code: 'nilP' is expected in quotes as four characters, 32002 as a
    // decimal number.
    struct Case { ExceptionCode code; const char* text; };
    const Case cases[] = {
        {-108, "error -108"},
        {32002, "error 32002"},
        {'nilP', "error 'nilP'"},
        {'asrt', "error 'asrt'"},
    };
    for (const Case& c : cases) {
        try {
            Throw_(c.code);
            FAIL() << "no throw";
        } catch (const LException& e) {
            EXPECT_EQ(e.GetErrorCode(), c.code);
            // Wrapped in std::string because EXPECT_EQ on two char pointers would compare
            // addresses.
            EXPECT_EQ(std::string(e.what()), c.text);
        }
    }
}

// The code a helper throws, or 0 when it returns.
template <typename Action>
ExceptionCode Thrown(Action action)
{
    try {
        action();
    } catch (const LException& e) {
        return e.GetErrorCode();
    }
    // A thrown code of 0 would look the same as a normal return.
    return 0;
}

TEST(LException, ThrowHelpersThrowTheFailuresCodeAndOnlyOnFailure)
{
    // Static, so the lambdas below can name it without a capture; a capturing lambda would not
    // convert to the function pointer in Case.
    static char block[4];
    struct Case {
        const char* what;
        ExceptionCode (*run)();
        ExceptionCode expected;
    };
    // Cut to 16 bits, -67050 would come out as -1514, so that row fails if the status is narrowed
    // on the way.
    const Case cases[] = {
        {"OSErr failure", [] { return Thrown([] { ThrowIfOSErr_(-43); }); }, -43},
        {"OSErr success", [] { return Thrown([] { ThrowIfOSErr_(noErr); }); }, 0},
        {"OSStatus keeps 32 bits", [] { return Thrown([] { ThrowIfOSStatus_(-67050); }); }, -67050},
        {"nil", [] { return Thrown([] { ThrowIfNil_(nullptr); }); }, err_NilPointer},
        {"not nil", [] { return Thrown([] { ThrowIfNil_(block); }); }, 0},
        {"failed allocation gives the Memory Manager's error",
         [] { return Thrown([] { ThrowIfMemFail_(NewHandle(-1)); }); }, memSCErr},
        {"null without a memory error is out of memory",
         [] {
             DisposeHandle(NewHandle(4)); // clears MemError
             return Thrown([] { ThrowIfMemFail_(nullptr); });
         },
         memFullErr},
        {"a block is success even after an earlier failure",
         [] {
             // The helper has to judge by the pointer; going by MemError alone would throw here.
             NewHandle(-1); // leaves memSCErr in MemError
             return Thrown([] { ThrowIfMemFail_(block); });
         },
         0},
        {"memory error", [] { NewHandle(-1); return Thrown([] { ThrowIfMemError_(); }); }, memSCErr},
        {"no memory error",
         [] {
             DisposeHandle(NewHandle(4));
             return Thrown([] { ThrowIfMemError_(); });
         },
         0},
        {"resource error", [] { UseResFile(12345); return Thrown([] { ThrowIfResError_(); }); }, resFNotFound},
        {"no resource error",
         [] {
             // Fails first, so the row shows the error being reset and not merely absent.
             UseResFile(12345);
             UseResFile(kSystemResFile); // a later success clears the earlier error
             return Thrown([] { ThrowIfResError_(); });
         },
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.run(), c.expected);
    }
}

} // namespace
