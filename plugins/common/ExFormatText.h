// The display text a number format renders into, kept in a fixed buffer so
// that rendering allocates nothing.
#pragma once

#include "toolbox/MacTypes.h"

#include <cstddef>

// Where a rendering writes. The capacity holds what a number shows under any code of up to 255
// characters, the longest the spreadsheet program takes: a sign, the largest double's 309 integer
// digits with 102 separators, and about a character for each other character of the code, under
// 700 in all. Only codes that no workbook of that program holds write more (General's text
// repeated, hundreds of day names): such a text is not kept cut, which could read as another
// number; it says it overflowed, and the renderer shows '#' across the cell instead.
class ExFormatText {
public:
    static constexpr UInt16 kCapacity = 1024;
    void Clear()
    {
        mLength = 0;
        mOverflowed = false;
    }
    void Put(UniChar c)
    {
        if (mLength < kCapacity)
            mChars[mLength++] = c;
        else
            mOverflowed = true;
    }
    void Put(const UniChar* chars, size_t count)
    {
        for (size_t i = 0; i < count; ++i)
            Put(chars[i]);
    }
    // Room for count more characters, to be written at once; null (and
    // nothing reserved, nor any overflow) when they do not all fit.
    UniChar* Extend(size_t count)
    {
        if (count > size_t(kCapacity - mLength))
            return nullptr;
        UniChar* at = mChars + mLength;
        mLength = UInt16(mLength + count);
        return at;
    }
    // count copies of c at index at (at most the length), before what stood there; what then
    // passes the capacity is dropped, and the text overflowed.
    void Insert(UInt16 at, UniChar c, UInt16 count)
    {
        if (at > mLength)
            return;
        const UInt16 room = UInt16(kCapacity - at);
        if (count > room || mLength - at > room - count)
            mOverflowed = true;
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
    // A text put together from parts overflows where one of them did.
    void TakeOverflow(const ExFormatText& part) { mOverflowed = mOverflowed || part.mOverflowed; }
    const UniChar* Chars() const { return mChars; }
    UInt16 Length() const { return mLength; }
    // Whether characters were dropped since the last Clear.
    bool Overflowed() const { return mOverflowed; }

private:
    UniChar mChars[kCapacity];
    UInt16 mLength = 0;
    bool mOverflowed = false;
};
