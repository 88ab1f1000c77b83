// How much of 8-bit text is UTF-8, fed in pieces in file order, so a file can
// be judged whole without holding it: the well-formed sequences of more than
// one byte, those of them whose character does not fit its neighbours, and the
// bytes that start or continue none.
#pragma once

#include "toolbox/MacTypes.h"

#include <cstddef>

class SVUTF8Validator {
public:
    /// Takes the next bytes. A byte that starts or continues no sequence (a continuation byte
    /// alone, C0, C1, F5 and above, an overlong form, a surrogate, a value past U+10FFFF) is
    /// stray, and so is each byte of a sequence that breaks off; reading goes on at the next byte,
    /// as the host's converter reads it (one U+FFFD a stray byte).
    void Feed(const UInt8* inBytes, size_t inLength);
    /// The text ends: the bytes of a sequence it cuts short become stray.
    void Finish();
    /// The bytes fed are UTF-8 and end where a character ends.
    bool IsComplete() const { return mStray == 0 && mPending == 0; }
    UInt64 ValidSequences() const { return mValid; }
    /// The two-byte sequences whose character is of another script than Latin and touches a Latin
    /// letter, a Greek one between two: code-page text makes such pairs by chance (Mac Roman's
    /// quotes and dashes before an accented letter read as Armenian and Cyrillic letters), text in
    /// UTF-8 hardly ever, but for Greek letters used as symbols (5μm, 10kΩ). The last sequence fed
    /// is judged by the bytes after it, or by Finish.
    UInt64 Misfits() const { return mMisfits; }
    /// The sequences that tell nothing: an IPA or modifier letter (U+0250 to U+02FF) without a Latin
    /// letter on both sides. Code-page text makes them beside digits, spaces and punctuation (Mac
    /// Roman's no-break space before °, µ or ±: 20ʡC), text in UTF-8 between letters.
    UInt64 SilentSequences() const { return mSilent; }
    /// The well-formed sequences that are neither misfits nor silent (so far): what tells of UTF-8.
    UInt64 FittingSequences() const { return mValid - mMisfits - mSilent; }
    UInt64 StrayBytes() const { return mStray; }

    /// The offset of the first byte above 0x7F, inLength when there is none.
    static size_t FirstNonAscii(const UInt8* inBytes, size_t inLength);
    /// The length (1 to 4) of the well-formed character that starts the bytes, 0 when none does
    /// (a byte that starts no sequence, a broken or cut one).
    static size_t CharacterLength(const UInt8* inBytes, size_t inLength);
    /// The longest start of the text, cut between characters, whose UTF-16 form has at most
    /// inMaxUnits units as the host's converter makes it: a character takes one unit, two past
    /// U+FFFF; every byte of what is not UTF-8 becomes one U+FFFD.
    static size_t FittingLength(const UInt8* inBytes, size_t inLength, size_t inMaxUnits);

private:
    // What the last sequence waits for: the character after it decides what it tells.
    enum class Waiting : UInt8 {
        kNothing,
        kMisfitIfLatinFollows,
        kSilentUnlessLatinFollows,
    };

    // The next character is a Latin letter or not (a stray byte and the text's end are not): it
    // judges the sequence before it, if that waits.
    void Follow(bool inLatinLetter)
    {
        if (mWaiting == Waiting::kMisfitIfLatinFollows && inLatinLetter)
            ++mMisfits;
        else if (mWaiting == Waiting::kSilentUnlessLatinFollows && !inLatinLetter)
            ++mSilent;
        mWaiting = Waiting::kNothing;
        mAfterLatin = inLatinLetter;
    }
    void FollowSequence(UInt32 inCode);

    UInt64 mValid = 0;
    UInt64 mMisfits = 0;
    UInt64 mSilent = 0;
    UInt64 mStray = 0;
    UInt32 mCode = 0;    // the bits of the sequence begun so far
    UInt8 mTaken = 0;    // bytes of the sequence begun so far
    UInt8 mPending = 0;  // continuation bytes still to come
    UInt8 mLow = 0x80;   // the range of the next one: narrower after E0, ED, F0 and F4
    UInt8 mHigh = 0xBF;
    bool mAfterLatin = false; // the last character was a Latin letter
    Waiting mWaiting = Waiting::kNothing;
};
