#include "plugins/xlsx/package/CMemberStream.h"

#include "framework/core/LException.h"
#include "plugins/xlsx/XlsxErrors.h"

#include <algorithm>
#include <climits>

CMemberStream::CMemberStream(CUnzipper& package, std::string_view name, UInt64 limit)
    : mPackage(package), mLimit(std::min(limit, CUnzipper::kMaxMemberBytes))
{
    if (const OSErr err = mPackage.OpenMember(name, mDeclared); err != noErr)
        Throw_(err);
}

CMemberStream::~CMemberStream()
{
    mPackage.CloseMember(false);
}

size_t CMemberStream::Read(UInt8* buffer, size_t capacity)
{
    if (mAtEnd)
        return 0;
    // The zip reader never delivers past the declared size; the limit cuts sooner.
    const UInt64 left = std::min(mDeclared, mLimit) - std::min(mRead, std::min(mDeclared, mLimit));
    if (left == 0) {
        mAtEnd = true;
        if (mDeclared > mLimit) {
            mTruncated = true;
        } else if (mPackage.CloseMember(true) != noErr) {
            Throw_(kErrPartUnreadable); // the check sum fails: damaged, or inflating past its size
        }
        return 0;
    }
    const unsigned want = unsigned(std::min<UInt64>({UInt64(capacity), left, UInt64(INT_MAX)}));
    const int got = mPackage.ReadMember(buffer, want);
    if (got < 0)
        Throw_(kErrPartUnreadable);
    if (got == 0) {
        // Shorter than declared: damaged.
        mAtEnd = true;
        Throw_(kErrPartUnreadable);
    }
    mRead += UInt64(got);
    return size_t(got);
}
