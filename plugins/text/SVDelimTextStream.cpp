#include "plugins/text/SVDelimTextStream.h"

#include "foundation/SVUtils.h"

#include <cstring>

namespace {

constexpr UInt16 kLF = 0x000A;
constexpr UInt16 kCR = 0x000D;
constexpr UInt16 kParagraphSeparator = 0x2029;
constexpr UInt16 kQuote = '"';
constexpr UInt8 kUTF8Mark[] = {0xEF, 0xBB, 0xBF};

bool IsUTF8Encoding(UInt32 encoding)
{
    const TextEncodingBase base = GetTextEncodingBase(encoding);
    return base >= 256 && base <= 511 && GetTextEncodingFormat(encoding) == kUnicodeUTF8Format;
}

} // namespace

SVDelimTextStream::SVDelimTextStream(LStream& source, ConstStr31Param column, ConstStr31Param row,
                                     UInt32 encoding)
    : mSource(source)
    , mEncoding(IsUTF8Encoding(encoding) ? kUTF8Encoding : encoding)
    , mBuffer(new UInt8[kBufferSize])
{
    Widen(column, mColumn);
    Widen(row, mRow);
    // Commas, semicolons and tabs quote fields that hold them, a quote or a line break.
    if (mColumn[0] == 1 && (mColumn[1] == ',' || mColumn[1] == ';' || mColumn[1] == '\t'))
        mQuoteMode = true;
    mColumnIsLineBreak = IsLineBreak(mColumn);
    mRowIsLineBreak = IsLineBreak(mRow);
    if (mColumn[0] > 0)
        mSpecial[mColumn[1]] = true;
    if (mRow[0] > 0)
        mSpecial[mRow[1]] = true;
    if (mColumnIsLineBreak || mRowIsLineBreak)
        mSpecial[kLF] = mSpecial[kCR] = true;
    if (mQuoteMode)
        mSpecial[kQuote] = true;
    mSingleColumnUnit = mColumn[0] == 1 && !mColumnIsLineBreak;

    Refill();
    if (mEnd >= 2) {
        const UInt16 mark = UInt16(mBuffer[0] << 8 | mBuffer[1]);
        if (mark == 0xFEFF || mark == 0xFFFE) {
            mTwoByte = true;
            mLittleEndian = mark == 0xFFFE;
            mPos = 2;
            mEncoding = kUnicodeEncoding;
            return;
        }
    }
    mTwoByte = SVUtils::IsTwoByteUnicode(mEncoding);
    if (mTwoByte)
        return;
    if (mEnd >= sizeof kUTF8Mark && std::memcmp(mBuffer.get(), kUTF8Mark, sizeof kUTF8Mark) == 0) {
        mPos = sizeof kUTF8Mark;
        mEncoding = kUTF8Encoding;
    }
    // A NUL byte is no character of UTF-8 text: given alone, so the reader can show it as U+FFFD.
    if (mEncoding == kUTF8Encoding)
        mSpecial[0] = true;
}

void SVDelimTextStream::Widen(ConstStr31Param source, Delimiter& out)
{
    const UInt8 length = source[0] < 31 ? source[0] : 31;
    out[0] = length;
    for (UInt8 i = 1; i <= length; ++i)
        out[i] = source[i];
}

// A single LF, CR or U+2029, or LF followed by CR: any line end then counts.
bool SVDelimTextStream::IsLineBreak(const Delimiter& delimiter)
{
    if (delimiter[0] == 1)
        return delimiter[1] == kLF || delimiter[1] == kCR || delimiter[1] == kParagraphSeparator;
    return delimiter[0] == 2 && delimiter[1] == kLF && delimiter[2] == kCR;
}

void SVDelimTextStream::Refill()
{
    if (mPos > 0) {
        std::memmove(mBuffer.get(), mBuffer.get() + mPos, mEnd - mPos);
        mBase += SInt64(mPos);
        mEnd -= mPos;
        mPos = 0;
    }
    const SInt32 wanted = SInt32(kBufferSize - mEnd);
    const SInt32 got = mSource.ReadData(mBuffer.get() + mEnd, wanted);
    if (got > 0)
        mEnd += size_t(got);
    if (got < wanted)
        mSourceEnded = true;
}

// Never refills, so a saved position stays valid for a rewind.
bool SVDelimTextStream::ReadUnit(UInt16& outUnit)
{
    if (!mTwoByte) {
        if (mPos >= mEnd)
            return false;
        outUnit = mBuffer[mPos++];
        return true;
    }
    if (mEnd - mPos < 2)
        return false;
    const UInt8 first = mBuffer[mPos];
    const UInt8 second = mBuffer[mPos + 1];
    mPos += 2;
    outUnit = mLittleEndian ? UInt16(second << 8 | first) : UInt16(first << 8 | second);
    return true;
}

bool SVDelimTextStream::StartsLineBreak(UInt16 unit)
{
    if (unit == kLF || (mTwoByte && unit == kParagraphSeparator))
        return true;
    if (unit != kCR)
        return false;
    const size_t afterCR = mPos;
    UInt16 next;
    if (!ReadUnit(next) || next != kLF)
        mPos = afterCR;
    return true;
}

bool SVDelimTextStream::MatchRest(const Delimiter& delimiter, UInt16 first)
{
    if (delimiter[0] == 0 || first != delimiter[1])
        return false;
    for (UInt16 i = 2; i <= delimiter[0]; ++i) {
        UInt16 next;
        if (!ReadUnit(next) || next != delimiter[i])
            return false;
    }
    return true;
}

bool SVDelimTextStream::NextChar(UInt16& outChar)
{
    mFound = found_Character;
    for (;;) {
        if (mEnd - mPos < kLookAhead && !mSourceEnded)
            Refill();
        UInt16 unit;
        if (!ReadUnit(unit))
            return false;
        if (unit < 256 ? !mSpecial[unit] : unit != kParagraphSeparator || !(mColumnIsLineBreak || mRowIsLineBreak)) {
            outChar = unit;
            mAtFieldStart = false;
            return true;
        }

        // A quote opens a quoted field only where the field starts; elsewhere
        // (an inch mark, a quoted word in a note) it is an ordinary character.
        if (mQuoteMode && unit == kQuote && (mInsideQuotes || mAtFieldStart)) {
            mAtFieldStart = false;
            if (!mInsideQuotes) {
                mInsideQuotes = true;
                continue;
            }
            // Inside quotes a doubled quote is one quote character; a single
            // one ends the quoted part.
            const size_t afterQuote = mPos;
            UInt16 next;
            if (ReadUnit(next) && next == kQuote) {
                outChar = kQuote;
                return true;
            }
            mPos = afterQuote;
            mInsideQuotes = false;
            continue;
        }

        outChar = unit;
        if (mQuoteMode && mInsideQuotes)
            return true;
        mFound = FindDelimiter(unit);
        mAtFieldStart = mFound != found_Character;
        return true;
    }
}

size_t SVDelimTextStream::NextRun(const UInt8*& outRun)
{
    mFound = found_Character;
    if (mTwoByte)
        return 0;
    if (mEnd - mPos < kLookAhead && !mSourceEnded)
        Refill();
    const UInt8* const start = mBuffer.get() + mPos;
    const UInt8* const end = mBuffer.get() + mEnd;
    const UInt8* at = start;
    while (at != end && !mSpecial[*at])
        ++at;
    const size_t length = size_t(at - start);
    mPos += length;
    if (length > 0)
        mAtFieldStart = false;
    outRun = start;
    return length;
}

SVDelimTextStream::EFound SVDelimTextStream::FindDelimiter(UInt16 unit)
{
    // No line break starts with it, and it wins over a row delimiter that starts alike.
    if (mSingleColumnUnit && unit == mColumn[1])
        return found_ColumnDelimiter;
    if (mRowIsLineBreak) {
        if (StartsLineBreak(unit))
            return found_RowDelimiter;
    } else if (mColumnIsLineBreak && StartsLineBreak(unit)) {
        return found_ColumnDelimiter;
    }

    // The column delimiter wins when both start alike.
    const size_t afterUnit = mPos;
    if (MatchRest(mColumn, unit))
        return found_ColumnDelimiter;
    mPos = afterUnit;
    if (MatchRest(mRow, unit))
        return found_RowDelimiter;
    mPos = afterUnit;
    return found_Character;
}
