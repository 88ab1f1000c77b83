/*
 * Turns error codes into exceptions and readable text; some helpers fetch a manager's last error
 * themselves, so they belong straight after the call they check.
 */
#include "framework/core/LException.h"

#include "toolbox/memory/MacMemory.h"
#include "toolbox/resources/Resources.h"

#include <cstdio>

const char* LException::what() const noexcept
{
    const UInt32 code = UInt32(mErrorCode);
    const char chars[4] = {char(code >> 24), char(code >> 16), char(code >> 8), char(code)};
    // Small and negative codes print as numbers; 'nilP' is 0x6E696C50, above the limit and all
    // printable, so it shows as characters.
    bool printable = mErrorCode > 0x1FFFFFFF;
    for (char c : chars)
        printable = printable && c >= 0x20 && c < 0x7F;
    if (printable)
        std::snprintf(mText, sizeof(mText), "error '%c%c%c%c'", chars[0], chars[1], chars[2], chars[3]);
    else
        std::snprintf(mText, sizeof(mText), "error %d", int(mErrorCode));
    return mText;
}

void Throw_(ExceptionCode code)
{
    throw LException(code);
}

void ThrowIfMemError_()
{
    ThrowIfOSErr_(MemError());
}

void ThrowIfResError_()
{
    ThrowIfOSErr_(ResError());
}

void ThrowIfMemFail_(const void* p)
{
    if (!p) {
        OSErr err = MemError();
        // A null pointer throws even when MemError reports no error.
        Throw_(err != noErr ? err : memFullErr);
    }
}
