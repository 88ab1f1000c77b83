#include "framework/core/LException.h"

#include "toolbox/memory/MacMemory.h"
#include "toolbox/resources/Resources.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(LException, CarriesItsCodeAndDescribesIt)
{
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
            EXPECT_EQ(std::string(e.what()), c.text);
        }
    }
}

TEST(LException, ThrowHelpersPassOnlyFailures)
{
    EXPECT_NO_THROW(ThrowIfOSErr_(noErr));
    EXPECT_THROW(ThrowIfOSErr_(-43), LException);
    EXPECT_NO_THROW(ThrowIfNil_("x"));
    EXPECT_THROW(ThrowIfNil_(nullptr), LException);
    EXPECT_EQ(NewHandle(-1), nullptr);
    try {
        ThrowIfMemFail_(nullptr);
    } catch (const LException& e) {
        EXPECT_EQ(e.GetErrorCode(), memSCErr);
    }
}

TEST(LException, ThrowIfResErrorCarriesTheResourceManagersError)
{
    UseResFile(kSystemResFile);
    EXPECT_NO_THROW(ThrowIfResError_());
    UseResFile(12345);
    try {
        ThrowIfResError_();
        FAIL() << "no throw";
    } catch (const LException& e) {
        EXPECT_EQ(e.GetErrorCode(), resFNotFound);
    }
}

} // namespace
