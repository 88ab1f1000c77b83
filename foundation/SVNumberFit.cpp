#include "foundation/SVNumberFit.h"

#include "foundation/SVDecimalText.h"

#include <algorithm>
#include <cmath>

namespace {

// General writes the same text for every count of characters from about 21 on.
constexpr int kWidestGeneral = 32;

bool IsDigit(UniChar c)
{
    return c >= '0' && c <= '9';
}

} // namespace

bool SVNumberFit::StartGeneral(const UniChar* inStored, UInt32 inLength, double inValue, UniChar inPoint,
    UniChar inThousands)
{
    if (!std::isfinite(inValue))
        return false;
    // The number runs from its first digit (its sign, when the value's own) to its last one.
    UInt32 first = 0;
    while (first < inLength && !IsDigit(inStored[first]))
        ++first;
    if (first == inLength)
        return false;
    UInt32 end = inLength;
    while (!IsDigit(inStored[end - 1]))
        --end;
    const bool ownSign = inValue < 0 && first > 0 && inStored[first - 1] == '-';
    if (ownSign)
        --first;
    bool grouped = false;
    for (UInt32 i = first; i < end; ++i) {
        const UniChar c = inStored[i];
        if (c == inThousands && c != inPoint)
            grouped = true;
        else if (!IsDigit(c) && c != inPoint && c != 'E' && c != '+' && c != '-')
            return false;
    }
    mPrefix.assign(inStored, inStored + first);
    mSuffix.assign(inStored + end, inStored + inLength);
    mText.assign(inStored, inStored + inLength);
    // A section that writes its own sign ("General;(General)") shows the magnitude.
    mValue = ownSign ? inValue : std::fabs(inValue);
    mAvailable = std::min(int(end - first), kWidestGeneral) + 1;
    mPoint = inPoint;
    mThousands = grouped ? inThousands : 0;
    return true;
}

bool SVNumberFit::NextGeneral()
{
    while (--mAvailable >= 1) {
        SVDecimalText::Buffer digits;
        const size_t length = SVDecimalText::General(mValue, mAvailable, digits);
        mCandidate.assign(mPrefix.begin(), mPrefix.end());
        const bool scientific = std::find(digits, digits + length, 'E') != digits + length;
        const size_t sign = digits[0] == '-' ? 1 : 0;
        const size_t wholeEnd = std::find(digits, digits + length, '.') - digits;
        for (size_t i = 0; i < length; ++i) {
            // Separators between the groups of three whole digits, as the stored text had them.
            if (mThousands && !scientific && i > sign && i < wholeEnd && (wholeEnd - i) % 3 == 0)
                mCandidate.push_back(mThousands);
            mCandidate.push_back(digits[i] == '.' ? mPoint : UniChar(UInt8(digits[i])));
        }
        mCandidate.insert(mCandidate.end(), mSuffix.begin(), mSuffix.end());
        if (mCandidate != mText) {
            mText.swap(mCandidate);
            return true;
        }
    }
    return false;
}

void SVNumberFit::SetHashes(UInt32 inCount)
{
    mText.assign(inCount, UniChar('#'));
}
