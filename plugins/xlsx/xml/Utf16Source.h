// A part written in UTF-16, as UTF-8 for the scanner: the inner source's
// units, in either byte order, come out as UTF-8. A unit left unpaired (a
// lone surrogate, an odd last byte) becomes U+FFFD, as a bad UTF-8 sequence
// does, so damaged text keeps the text after it.
#pragma once

#include "plugins/xlsx/xml/XmlScanner.h"

#include <string_view>
#include <vector>

class Utf16Source : public XmlByteSource {
public:
    // head: bytes already taken from inner (after any byte-order mark), read first.
    Utf16Source(XmlByteSource& inner, bool bigEndian, std::string_view head);

    size_t Read(UInt8* buffer, size_t capacity) override;

private:
    // Keeps the unread bytes and reads more after them; false when the inner source has no more.
    bool Fill();
    UInt32 UnitAt(size_t offset) const;

    XmlByteSource& mInner;
    const bool mBigEndian;
    bool mInnerDone = false;
    std::vector<UInt8> mRaw;
    size_t mRawPos = 0;
    size_t mRawEnd = 0;
    // The UTF-8 of a character the caller had no room for, handed out first next time.
    char mCarry[4] = {};
    size_t mCarryPos = 0;
    size_t mCarryEnd = 0;
};
