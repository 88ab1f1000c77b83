// The texts a number may show in its cell, or its column of padded text,
// instead of its stored one when that is too wide: a number is never drawn or
// written cut, which would read as another number. Under General or '@' the
// number is written again with fewer digits (down to the scientific form),
// keeping the literals around it; under any other format, or when nothing
// shorter fits, '#' fills the cell. Which text fits is for the caller to
// measure (in the cell's font at its zoom, in characters).
#pragma once

#include "toolbox/MacTypes.h"

#include <vector>

class SVNumberFit {
public:
    /// Starts the shorter General texts of a number (as shown: after a format's x100) whose
    /// stored text is inStored: the literals before and after the number kept, the local decimal
    /// point and thousands separator used. False when the stored text holds no General number to
    /// shorten (digits in its literals).
    bool StartGeneral(const UniChar* inStored, UInt32 inLength, double inValue, UniChar inPoint, UniChar inThousands);
    /// The next text, each with fewer digits than the one before; false after the shortest.
    bool NextGeneral();
    /// The text becomes inCount '#'.
    void SetHashes(UInt32 inCount);

    const UniChar* GetText() const { return mText.data(); }
    UInt32 GetLength() const { return UInt32(mText.size()); }

private:
    std::vector<UniChar> mText;
    std::vector<UniChar> mCandidate; // scratch, kept for its room
    std::vector<UniChar> mPrefix;
    std::vector<UniChar> mSuffix;
    double mValue = 0;
    int mAvailable = 0;
    UniChar mPoint = '.';
    UniChar mThousands = 0; // 0: no grouping
};
