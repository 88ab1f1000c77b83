// The display text a number format renders into, kept in a fixed buffer so
// that rendering allocates nothing.
#pragma once

#include "toolbox/MacTypes.h"

#include <cstddef>

// Where a rendering writes: at most 256 UTF-16 characters; more are dropped.
class ExFormatText {
public:
    static constexpr UInt16 kCapacity = 256;
    void Clear() { mLength = 0; }
    void Put(UniChar c)
    {
        if (mLength < kCapacity)
            mChars[mLength++] = c;
    }
    void Put(const UniChar* chars, size_t count)
    {
        for (size_t i = 0; i < count; ++i)
            Put(chars[i]);
    }
    // Room for count more characters, to be written at once; null (and
    // nothing reserved) when they do not all fit.
    UniChar* Extend(size_t count)
    {
        if (count > size_t(kCapacity - mLength))
            return nullptr;
        UniChar* at = mChars + mLength;
        mLength = UInt16(mLength + count);
        return at;
    }
    // count copies of c at index at (at most the length), before what stood there; what then
    // passes the capacity is dropped.
    void Insert(UInt16 at, UniChar c, UInt16 count)
    {
        if (at > mLength)
            return;
        const UInt16 room = UInt16(kCapacity - at);
        count = count < room ? count : room;
        const UInt16 kept = UInt16(mLength - at < room - count ? mLength - at : room - count);
        for (UInt16 i = kept; i > 0; --i)
            mChars[at + count + i - 1] = mChars[at + i - 1];
        for (UInt16 i = 0; i < count; ++i)
            mChars[at + i] = c;
        mLength = UInt16(at + count + kept);
    }
    void PutASCII(const char* text)
    {
        while (*text)
            Put(UniChar(UInt8(*text++)));
    }
    const UniChar* Chars() const { return mChars; }
    UInt16 Length() const { return mLength; }

private:
    UniChar mChars[kCapacity];
    UInt16 mLength = 0;
};
