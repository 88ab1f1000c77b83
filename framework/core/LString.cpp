/*
 * Edits, searches, compares and converts Pascal strings, where byte 0 holds the length and the
 * characters start at index 1. An LString works on storage it is given, and text beyond mMaxLength
 * is cut off without an error. Insert, Remove, Replace and the appending of bytes end in Splice;
 * the Assign overloads end in the one that copies bytes. CompareTo, BeginsWith, EndsWith and the
 * operators share one replaceable compare function, while Find and ReverseFind match plain bytes.
 * Positions count from 1, and a search returns 0 for no match.
 */
#include "framework/core/LString.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

// A replacement must cope with zero lengths and, with them, a null pointer: a null C string
// arrives that way through CompareTo.
LString::CompareFunc sCompareFunc = &LString::CompareBytes;

UInt8 CStringLength(const char* cString)
{
    // Null counts as empty, and longer text is cut to 255 characters, the most a length byte can
    // state.
    if (!cString)
        return 0;
    const size_t length = std::strlen(cString);
    return UInt8(std::min<size_t>(length, 255));
}

// Case folding for CompareIgnoringCase: ASCII letters only; Mac Roman
// letters above 0x7F compare as they are.
UInt8 FoldCase(UInt8 c)
{
    return (c >= 'A' && c <= 'Z') ? UInt8(c + ('a' - 'A')) : c;
}

SInt16 Sign(int difference)
{
    return difference < 0 ? -1 : (difference > 0 ? 1 : 0);
}

} // namespace

// Writes nothing to storage, which must have maxLength + 1 bytes and needs a valid length byte
// before the string is read.
LString::LString(StringPtr storage, UInt8 maxLength)
    : mStringPtr(storage)
    , mMaxLength(maxLength)
{
}

LString& LString::Assign(const char* cString)
{
    return Assign(cString, CStringLength(cString));
}

LString& LString::Assign(const void* text, UInt8 length)
{
    const UInt8 kept = std::min(length, mMaxLength);
    if (kept > 0)
        std::memmove(mStringPtr + 1, text, kept); // the source may be this string
    mStringPtr[0] = kept;
    return *this;
}

LString& LString::Assign(SInt32 number)
{
    // The longest value, -2147483648, takes 11 characters, so the conversion cannot run out of
    // room.
    char digits[16];
    const auto result = std::to_chars(digits, digits + sizeof(digits), number);
    return Assign(digits, UInt8(result.ptr - digits));
}

LString& LString::Assign(double number, SInt16 fractionDigits)
{
    char digits[400]; // room for the largest double in fixed notation
    // At 60 decimals the longest result is a sign, 309 digits, a point and 60 digits: 371
    // characters, which fits. 3.14159 with 2 decimals gives 3.14.
    const int precision = std::clamp<int>(fractionDigits, 0, 60);
    const auto result = std::to_chars(digits, digits + sizeof(digits), number, std::chars_format::fixed, precision);
    const size_t length = result.ec == std::errc() ? size_t(result.ptr - digits) : 0;
    return Assign(digits, UInt8(std::min<size_t>(length, 255)));
}

LString& LString::Append(const char* cString)
{
    return Append(cString, CStringLength(cString));
}

LString& LString::Append(const void* text, UInt8 length)
{
    return Splice(size_t(Length()) + 1, 0, text, length);
}

LString& LString::Append(SInt32 number)
{
    return Append(TString<Str15>(number));
}

LString& LString::Append(double number, SInt16 fractionDigits)
{
    const LStr255 text(number, fractionDigits);
    return Append(text);
}

LString& LString::Insert(const void* text, UInt8 length, UInt8 atIndex)
{
    return Splice(atIndex, 0, text, length);
}

LString& LString::Remove(UInt8 startIndex, UInt8 count)
{
    return Splice(startIndex, count, nullptr, 0);
}

LString& LString::Replace(UInt8 startIndex, UInt8 count, const void* text, UInt8 length)
{
    return Splice(startIndex, count, text, length);
}

// Count 0 inserts and length 0 removes. Take "abcdef" with room for 7, startIndex 3, count 2 and
// the text "XYZW": the tail "ef" starts at 5, all 4 new characters fit, the tail's new start is 7
// and only "e" is kept, giving "abXYZWe". When room runs out, the tail is dropped first, then the
// end of the inserted text.
LString& LString::Splice(size_t startIndex, size_t count, const void* text, size_t length)
{
    const size_t oldLength = Length();
    // Index 0 is taken as the front and an index past the end as appending; a count that runs too
    // far stops at the end.
    const size_t start = std::clamp<size_t>(startIndex, 1, oldLength + 1);
    const size_t removed = std::min<size_t>(count, oldLength + 1 - start);
    const size_t tailStart = start + removed; // first character kept after the replaced run
    const size_t tailLength = oldLength + 1 - tailStart;

    // Copy the inserted bytes first: they may lie inside this string.
    UInt8 inserted[255];
    length = std::min<size_t>(length, sizeof(inserted));
    if (length > 0)
        std::memcpy(inserted, text, length);

    const size_t maxLength = mMaxLength;
    // The string must not already be longer than mMaxLength, or this unsigned subtraction would
    // wrap.
    const size_t keptInsert = std::min<size_t>(length, maxLength - (start - 1));
    const size_t newTailStart = start + keptInsert;
    const size_t keptTail = newTailStart > maxLength ? 0 : std::min(tailLength, maxLength + 1 - newTailStart);
    // The tail moves before the insertion is copied in, which could otherwise overwrite it. Its
    // old and new places may overlap.
    if (keptTail > 0)
        std::memmove(mStringPtr + newTailStart, mStringPtr + tailStart, keptTail);
    if (keptInsert > 0)
        std::memcpy(mStringPtr + start, inserted, keptInsert);
    mStringPtr[0] = UInt8(start - 1 + keptInsert + keptTail);
    return *this;
}

UInt8 LString::Find(const void* text, UInt8 length, UInt8 startIndex) const
{
    const size_t start = std::max<size_t>(startIndex, 1);
    if (length == 0 || size_t(Length()) < length)
        return 0;
    // The length check above keeps this from wrapping. In "banana", "ana" can start no later than
    // 4: searching from 1 finds 2, from 3 finds 4.
    const size_t lastStart = size_t(Length()) - length + 1;
    for (size_t i = start; i <= lastStart; ++i) {
        if (std::memcmp(mStringPtr + i, text, length) == 0)
            return UInt8(i);
    }
    return 0;
}

UInt8 LString::Find(const char* cString, UInt8 startIndex) const
{
    return Find(cString, CStringLength(cString), startIndex);
}

UInt8 LString::ReverseFind(const void* text, UInt8 length, UInt8 startIndex) const
{
    if (length == 0 || size_t(Length()) < length)
        return 0;
    // startIndex is the last place a match may begin: for "ana" in "banana", 255 finds 4, 3 finds
    // 2 and 0 finds nothing.
    const size_t lastStart = std::min<size_t>(startIndex, size_t(Length()) - length + 1);
    for (size_t i = lastStart; i >= 1; --i) {
        if (std::memcmp(mStringPtr + i, text, length) == 0)
            return UInt8(i);
    }
    return 0;
}

bool LString::BeginsWith(const void* text, UInt8 length) const
{
    // The same length is passed for both sides, so only the front of this string takes part.
    return length <= Length() && sCompareFunc(ConstTextPtr(), text, length, length) == 0;
}

bool LString::BeginsWith(const char* cString) const
{
    return BeginsWith(cString, CStringLength(cString));
}

bool LString::EndsWith(const void* text, UInt8 length) const
{
    return length <= Length() && sCompareFunc(ConstTextPtr() + (Length() - length), text, length, length) == 0;
}

bool LString::EndsWith(const char* cString) const
{
    return EndsWith(cString, CStringLength(cString));
}

SInt16 LString::CompareTo(const void* text, UInt8 length) const
{
    return sCompareFunc(ConstTextPtr(), text, Length(), length);
}

SInt16 LString::CompareTo(const char* cString) const
{
    return CompareTo(cString, CStringLength(cString));
}

SInt16 LString::CompareIgnoringCase(ConstStringPtr pascal) const
{
    // Goes around the installed compare function, so SetCompareFunc does not change the result.
    return CompareIgnoringCase(ConstTextPtr(), pascal + 1, Length(), pascal[0]);
}

SInt16 LString::CompareBytes(const void* left, const void* right, UInt8 leftLength, UInt8 rightLength)
{
    const size_t commonLength = std::min(leftLength, rightLength);
    const int common = commonLength > 0 ? std::memcmp(left, right, commonLength) : 0;
    if (common != 0)
        return Sign(common);
    return Sign(int(leftLength) - int(rightLength));
}

SInt16 LString::CompareIgnoringCase(const void* left, const void* right, UInt8 leftLength, UInt8 rightLength)
{
    const UInt8* a = static_cast<const UInt8*>(left);
    const UInt8* b = static_cast<const UInt8*>(right);
    const UInt8 common = std::min(leftLength, rightLength);
    for (UInt8 i = 0; i < common; ++i) {
        // "Zeta" against "apple" compares 'z' with 'a' and gives 1, where CompareBytes gives -1
        // because 'Z' is below 'a'.
        const int difference = int(FoldCase(a[i])) - int(FoldCase(b[i]));
        if (difference != 0)
            return Sign(difference);
    }
    return Sign(int(leftLength) - int(rightLength));
}

SInt16 LString::CompareIgnoringCase(ConstStringPtr left, ConstStringPtr right)
{
    return CompareIgnoringCase(left + 1, right + 1, left[0], right[0]);
}

void LString::SetCompareFunc(CompareFunc compare)
{
    // Changes the order for all LStrings at once, so lists sorted earlier may no longer be in
    // order; null brings back CompareBytes.
    sCompareFunc = compare ? compare : &LString::CompareBytes;
}

LString::CompareFunc LString::GetCompareFunc()
{
    return sCompareFunc;
}

SInt32 LString::StringToLong(ConstStringPtr pascal)
{
    // Spaces are not skipped and parsing stops at the first character that is not a digit: "12ab"
    // gives 12, "ab" gives 0.
    const UInt8* text = pascal + 1;
    const UInt8* end = text + pascal[0];
    bool negative = false;
    if (text < end && (*text == '-' || *text == '+'))
        negative = *text++ == '-';
    SInt64 value = 0;
    for (; text < end && *text >= '0' && *text <= '9'; ++text) {
        value = value * 10 + (*text - '0');
        // 2147483648 is let through because it is valid after a minus sign; without one, the clamp
        // makes it 2147483647. Stopping here also keeps value from overflowing on long input.
        if (value > SInt64(std::numeric_limits<SInt32>::max()) + 1)
            break; // saturated below; more digits change nothing
    }
    if (negative)
        value = -value;
    return SInt32(std::clamp<SInt64>(value, std::numeric_limits<SInt32>::min(), std::numeric_limits<SInt32>::max()));
}

double LString::StringToDouble(ConstStringPtr pascal)
{
    const char* text = reinterpret_cast<const char*>(pascal + 1);
    const char* end = text + pascal[0];
    // from_chars does not accept a leading plus sign.
    if (text < end && *text == '+')
        ++text;
    double value = 0;
    // The fixed format takes no exponent, so "1e5" gives 1.
    const auto result = std::from_chars(text, end, value, std::chars_format::fixed);
    if (result.ec == std::errc::result_out_of_range) {
        // from_chars leaves the value alone here; saturate by the sign.
        const bool negative = text < end && *text == '-';
        return negative ? -std::numeric_limits<double>::max() : std::numeric_limits<double>::max();
    }
    return result.ec == std::errc() ? value : 0;
}

StringPtr LString::CopyPStr(ConstStringPtr source, StringPtr destination, SInt16 destinationSize)
{
    if (destinationSize <= 0)
        return destination;
    // destinationSize includes the length byte: a size of 16 keeps at most 15 characters.
    const UInt8 length = UInt8(std::min<int>(source[0], destinationSize - 1));
    std::memmove(destination + 1, source + 1, length);
    destination[0] = length;
    return destination;
}

StringPtr LString::CToPStr(const char* source, StringPtr destination, SInt16 destinationSize)
{
    if (destinationSize <= 0)
        return destination;
    const UInt8 length = UInt8(std::min<int>(CStringLength(source), destinationSize - 1));
    // The characters move up before the length byte is written, so source and destination may be
    // the same buffer.
    if (length > 0)
        std::memmove(destination + 1, source, length);
    destination[0] = length;
    return destination;
}

char* LString::PToCStr(ConstStringPtr source, char* destination, SInt16 destinationSize)
{
    if (destinationSize <= 0)
        return destination;
    // Taken before the move, since converting in place overwrites the length byte with the first
    // character.
    const size_t length = std::min<size_t>(source[0], size_t(destinationSize - 1));
    std::memmove(destination, source + 1, length);
    destination[length] = 0;
    return destination;
}

bool operator==(const LString& left, const LString& right)
{
    // Equality follows the installed function: one that folds case makes "ABC" equal to "abc".
    return left.CompareTo(ConstStringPtr(right)) == 0;
}

bool operator==(const LString& left, ConstStringPtr right)
{
    return left.CompareTo(right) == 0;
}

bool operator==(const LString& left, const char* right)
{
    return left.CompareTo(right) == 0;
}

bool operator<(const LString& left, const LString& right)
{
    return left.CompareTo(ConstStringPtr(right)) < 0;
}
