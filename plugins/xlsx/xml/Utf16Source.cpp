/*
 * Converts a UTF-16 byte stream to UTF-8 on demand. Read first hands out what mCarry kept from the
 * previous call, then decodes units from mRaw, which Fill tops up from the inner source. The head
 * bytes are placed in mRaw at construction, so they come before anything the inner source still
 * gives.
 */
#include "plugins/xlsx/xml/Utf16Source.h"

#include "toolbox/text/UTF8Text.h"
#include "toolbox/text/UnicodeTables.h"

#include <algorithm>
#include <cstring>

namespace {

// Raw bytes read from the inner source at a time.
constexpr size_t kRawSize = 64 * 1024;

} // namespace

Utf16Source::Utf16Source(XmlByteSource& inner, bool bigEndian, std::string_view head)
    : mInner(inner), mBigEndian(bigEndian), mRaw(std::max(kRawSize, head.size()))
{
    std::memcpy(mRaw.data(), head.data(), head.size());
    mRawEnd = head.size();
}

bool Utf16Source::Fill()
{
    if (mInnerDone)
        return false;
    std::memmove(mRaw.data(), mRaw.data() + mRawPos, mRawEnd - mRawPos);
    mRawEnd -= mRawPos;
    mRawPos = 0;
    // Read calls this with fewer than four bytes unread, so the room asked for is not zero and a
    // result of 0 can only mean the end.
    const size_t got = mInner.Read(mRaw.data() + mRawEnd, mRaw.size() - mRawEnd);
    if (got == 0) {
        mInnerDone = true;
        return false;
    }
    mRawEnd += std::min(got, mRaw.size() - mRawEnd);
    return true;
}

UInt32 Utf16Source::UnitAt(size_t offset) const
{
    const UInt8* bytes = mRaw.data() + offset;
    return mBigEndian ? UInt32(bytes[0]) << 8 | bytes[1] : UInt32(bytes[1]) << 8 | bytes[0];
}

size_t Utf16Source::Read(UInt8* buffer, size_t capacity)
{
    size_t written = 0;
    while (written < capacity && mCarryPos < mCarryEnd)
        buffer[written++] = mCarry[mCarryPos++];
    while (written < capacity) {
        // Four bytes at hand: a unit and, when it leads a pair, its trail.
        if (mRawEnd - mRawPos < 4 && !mInnerDone) {
            Fill();
            continue;
        }
        const size_t left = mRawEnd - mRawPos;
        if (left == 0)
            break;
        // A lone surrogate or an odd last byte comes out as U+FFFD.
        UInt32 codePoint = 0xD800;
        if (left == 1) {
            mRawPos = mRawEnd;
        } else {
            codePoint = UnitAt(mRawPos);
            mRawPos += 2;
            if (codePoint < 0x80) {
                buffer[written++] = UInt8(codePoint);
                continue;
            }
            // left was measured before the first unit was taken, so 4 means that the trail is at
            // hand. A unit that is no trail stays unread and is decoded by itself next.
            if (grix::text::IsHighSurrogate(UniChar(codePoint)) && left >= 4
                && grix::text::IsLowSurrogate(UniChar(UnitAt(mRawPos)))) {
                // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
                codePoint = 0x10000 + ((codePoint - 0xD800) << 10) + (UnitAt(mRawPos) - 0xDC00);
                mRawPos += 2;
            }
        }
        char utf8[4];
        const size_t length = grix::text::EncodeUTF8(codePoint, utf8);
        // With one byte of room, a three-byte character writes one and leaves two in mCarry.
        // Nothing is overwritten there, as this loop runs only once the first one has drained it.
        const size_t now = std::min(length, capacity - written);
        std::memcpy(buffer + written, utf8, now);
        written += now;
        if (now < length) {
            std::memcpy(mCarry, utf8 + now, length - now);
            mCarryPos = 0;
            mCarryEnd = length - now;
        }
    }
    return written;
}
