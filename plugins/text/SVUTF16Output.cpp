/*
 * Turns UTF-8 arriving in pieces of any size into UTF-16 on another stream: PutBytes queues bytes
 * and passes whole characters to WriteUnits, and Finish, called last, flushes what is still held.
 */
#include "plugins/text/SVUTF16Output.h"

#include "toolbox/text/UTF8Text.h"

#include <algorithm>
#include <string_view>

namespace {

constexpr UInt8 kMark[] = {0xFF, 0xFE};

// How many bytes at the end start a character that the next write completes.
size_t CutCharacter(const UInt8* bytes, size_t count)
{
    // Three bytes back suffice: a lead four back already has its longest sequence. For E6 9D at
    // the end, back reaches 2, E6 needs 3, so 2 bytes are held.
    for (size_t back = 1; back <= 3 && back <= count; ++back) {
        const UInt8 byte = bytes[count - back];
        if (byte < 0x80)
            return 0;
        if (byte >= 0xC0) {
            const size_t needed = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : 2;
            return needed > back ? back : 0;
        }
        // A continuation byte: its lead is further back.
    }
    return 0;
}

} // namespace

SVUTF16Output::SVUTF16Output(LStream& out) : mOut(out)
{
    mOut.WriteBlock(kMark, sizeof kMark);
}

ExceptionCode SVUTF16Output::PutBytes(const void* buffer, SInt32& ioByteCount)
{
    const UInt8* bytes = static_cast<const UInt8*>(buffer);
    mText.insert(mText.end(), bytes, bytes + std::max<SInt32>(ioByteCount, 0));
    const size_t whole = mText.size() - CutCharacter(mText.data(), mText.size());
    WriteUnits(std::string_view(reinterpret_cast<const char*>(mText.data()), whole));
    // At most three bytes stay for the next call; ioByteCount still counts them as taken.
    mText.erase(mText.begin(), mText.begin() + std::ptrdiff_t(whole));
    return noErr;
}

void SVUTF16Output::Finish()
{
    WriteUnits(std::string_view(reinterpret_cast<const char*>(mText.data()), mText.size()));
    mText.clear();
}

void SVUTF16Output::WriteUnits(std::string_view utf8)
{
    if (utf8.empty())
        return;
    mUnits.clear();
    grix::text::AppendUTF16(utf8, mUnits);
    mBytes.resize(mUnits.size() * 2);
    // Shifts fix the low byte first on any processor: U+6771 becomes 71 67.
    for (size_t i = 0; i < mUnits.size(); ++i) {
        mBytes[2 * i] = UInt8(mUnits[i] & 0xFF);
        mBytes[2 * i + 1] = UInt8(mUnits[i] >> 8);
    }
    mOut.WriteBlock(mBytes.data(), SInt32(mBytes.size()));
}
