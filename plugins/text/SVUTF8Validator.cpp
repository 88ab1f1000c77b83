#include "plugins/text/SVUTF8Validator.h"

#include <cstring>

namespace {

constexpr UInt64 kHighBits = 0x8080808080808080ull;

} // namespace

size_t SVUTF8Validator::FirstNonAscii(const UInt8* inBytes, size_t inLength)
{
    // Whole files of ASCII pass here: 64 bytes a test, then the word that holds the byte.
    constexpr size_t kBlock = 64;
    size_t at = 0;
    for (; at + kBlock <= inLength; at += kBlock) {
        UInt64 words[kBlock / 8];
        std::memcpy(words, inBytes + at, kBlock);
        UInt64 any = 0;
        for (UInt64 word : words)
            any |= word;
        if (any & kHighBits)
            break;
    }
    for (; at + 8 <= inLength; at += 8) {
        UInt64 word;
        std::memcpy(&word, inBytes + at, 8);
        if (word & kHighBits)
            break;
    }
    while (at < inLength && inBytes[at] < 0x80)
        ++at;
    return at;
}

bool SVUTF8Validator::Feed(const UInt8* inBytes, size_t inLength)
{
    size_t at = 0;
    while (mValid && at < inLength) {
        if (mPending > 0) {
            const UInt8 byte = inBytes[at++];
            if (byte < mLow || byte > mHigh) {
                mValid = false;
                break;
            }
            --mPending;
            mLow = 0x80;
            mHigh = 0xBF;
            continue;
        }
        // Text is mostly ASCII: skipped a word at a time between sequences.
        at += FirstNonAscii(inBytes + at, inLength - at);
        if (at == inLength)
            break;
        const UInt8 lead = inBytes[at++];
        if (lead >= 0xC2 && lead <= 0xDF) {
            mPending = 1;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            mPending = 2;
            if (lead == 0xE0)
                mLow = 0xA0; // no overlong forms
            else if (lead == 0xED)
                mHigh = 0x9F; // no surrogates
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            mPending = 3;
            if (lead == 0xF0)
                mLow = 0x90;
            else if (lead == 0xF4)
                mHigh = 0x8F; // nothing past U+10FFFF
        } else {
            mValid = false; // a continuation byte alone, C0, C1 or F5 and above
        }
    }
    return mValid;
}
