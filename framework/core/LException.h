// The framework's exception: a 32-bit code (an OS error, one of Grix's
// codes, or a four-character code such as 'nilP').
#pragma once

#include "toolbox/MacTypes.h"

#include <exception>

typedef SInt32 ExceptionCode;

constexpr ExceptionCode err_NilPointer = 'nilP';
constexpr ExceptionCode err_AssertFailed = 'asrt';

class LException : public std::exception {
public:
    explicit LException(ExceptionCode code) noexcept : mErrorCode(code) {}

    ExceptionCode GetErrorCode() const noexcept { return mErrorCode; }
    const char* what() const noexcept override;

private:
    ExceptionCode mErrorCode;
    mutable char mText[32] = {};
};

// Throw helpers in the framework's style.
[[noreturn]] void Throw_(ExceptionCode code);
inline void ThrowIfOSErr_(OSErr err)
{
    if (err != noErr)
        Throw_(err);
}
inline void ThrowIfOSStatus_(OSStatus status)
{
    if (status != noErr)
        Throw_(status);
}
inline void ThrowIfNil_(const void* p)
{
    if (!p)
        Throw_(err_NilPointer);
}
void ThrowIfMemError_();
// Throws the Resource Manager's last error, if any.
void ThrowIfResError_();
void ThrowIfMemFail_(const void* p);
