// One member of the package read in pieces as it inflates, for the streaming
// XML reader. At most CUnzipper::kMaxMemberBytes (or a smaller limit) are
// delivered; a member that goes on past that ends there, marked truncated.
#pragma once

#include "plugins/xlsx/package/CUnzipper.h"
#include "plugins/xlsx/xml/XmlScanner.h"

class CMemberStream : public XmlByteSource {
public:
    // Opens the member; throws its code (kErrPartMissing, kErrPartUnreadable).
    CMemberStream(CUnzipper& package, std::string_view name, UInt64 limit = CUnzipper::kMaxMemberBytes);
    ~CMemberStream() override;
    CMemberStream(const CMemberStream&) = delete;
    CMemberStream& operator=(const CMemberStream&) = delete;

    // Throws kErrPartUnreadable when the member's data is damaged.
    size_t Read(UInt8* buffer, size_t capacity) override;
    // True when the member went on past the limit and the rest was not read.
    bool Truncated() const { return mTruncated; }
    UInt64 BytesRead() const { return mRead; }
    // The size the package declares for the member: a hint, never a bound to trust.
    UInt64 DeclaredSize() const { return mDeclared; }

private:
    CUnzipper& mPackage;
    UInt64 mDeclared = 0;
    UInt64 mLimit;
    UInt64 mRead = 0;
    bool mTruncated = false;
    bool mAtEnd = false;
};
