#include "foundation/StrUtils.h"

#include "toolbox/memory/MacMemory.h"
#include "toolbox/resources/Resources.h"
#include "toolbox/text/TextUtils.h"

#include <algorithm>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

constexpr size_t kScratchCStringSize = 1024;
constexpr SInt16 kErrorTextsID = 10000;
constexpr ResType kLocalizedStringType = 'LStr';

StrBuf sScratchPString;       // strGet, numStr
StrBuf sScratchC2P;           // BstrC2P
char sScratchCString[kScratchCStringSize]; // Bprint, Bstrget, Bstrnum

void Terminate(unsigned char* p)
{
    p[1 + p[0]] = 0;
}

// Digits of magnitude, least significant first, into out; returns the count.
size_t Digits(UInt64 magnitude, unsigned radix, SInt16 zeroChar, char* out)
{
    size_t count = 0;
    do {
        const unsigned digit = unsigned(magnitude % radix);
        out[count++] = digit <= 9 ? char(zeroChar + SInt16(digit)) : char('A' + digit - 10);
        magnitude /= radix;
    } while (magnitude != 0);
    return count;
}

// Sign and digits, most significant first; returns the length (at most 65).
size_t NumberText(UInt64 value, bool isNegative, SInt16 radix, SInt16 zeroChar, char* out)
{
    const unsigned base = radix >= 2 && radix <= 36 ? unsigned(radix) : 10;
    char reversed[64];
    const size_t count = Digits(isNegative ? UInt64(0) - value : value, base, zeroChar, reversed);
    size_t length = 0;
    if (isNegative)
        out[length++] = char(zeroChar - 3);
    for (size_t i = count; i > 0; --i)
        out[length++] = reversed[i - 1];
    return length;
}

} // namespace

char* strP2C(char* c, const unsigned char* p)
{
    std::memmove(c, p + 1, p[0]);
    c[p[0]] = 0;
    return c;
}

unsigned char* strC2P(unsigned char* p, const char* c)
{
    const size_t length = std::min<size_t>(std::strlen(c), 255);
    std::memmove(p + 1, c, length);
    p[0] = UInt8(length);
    Terminate(p);
    return p;
}

unsigned char* strCpy(unsigned char* destination, const unsigned char* source, SInt16 limit)
{
    size_t length = source[0];
    if (limit > 0)
        length = std::min<size_t>(length, size_t(limit));
    std::memmove(destination + 1, source + 1, length);
    destination[0] = UInt8(length);
    Terminate(destination);
    return destination;
}

unsigned char* strCat(unsigned char* destination, const unsigned char* source, SInt16 limit)
{
    size_t length = source[0];
    if (limit > 0)
        length = std::min<size_t>(length, size_t(limit));
    length = std::min<size_t>(length, 255 - destination[0]);
    std::memmove(destination + 1 + destination[0], source + 1, length);
    destination[0] = UInt8(destination[0] + length);
    Terminate(destination);
    return destination;
}

unsigned char* strChr(unsigned char* destination, unsigned char character)
{
    if (destination[0] < 255)
        destination[++destination[0]] = character;
    Terminate(destination);
    return destination;
}

unsigned char* strGet(unsigned char* buffer, SInt16 listID, SInt16 index)
{
    unsigned char* out = buffer ? buffer : sScratchPString;
    GetIndString(out, listID, index);
    Terminate(out);
    return out;
}

namespace {

// The item of 'errs' 10000 for the code, into buffer (empty when none). Entries after a header
// {0, 0, list} cover ranges of 16-bit codes; entries after a header {0, 1, list} each hold one
// four-character code, {its high half, its low half, item}, looked up only for such codes.
unsigned char* FindErrorText(unsigned char* buffer, SInt32 error, bool fourCharacters)
{
    buffer[0] = 0;
    Terminate(buffer);
    Handle table = GetResource('errs', kErrorTextsID);
    if (!table || !*table)
        return buffer;
    const UInt8* bytes = reinterpret_cast<const UInt8*>(*table);
    const size_t entries = size_t(GetHandleSize(table)) / 6;
    SInt16 listID = 0;
    bool wide = false;
    for (size_t i = 0; i < entries; ++i) {
        const UInt8* entry = bytes + 6 * i;
        const UInt16 first = UInt16((entry[0] << 8) | entry[1]);
        const UInt16 last = UInt16((entry[2] << 8) | entry[3]);
        const SInt16 item = SInt16((entry[4] << 8) | entry[5]);
        if (first == 0) {
            listID = item;
            wide = last == 1;
        } else if (wide != fourCharacters) {
            continue;
        } else if (wide ? (SInt32(UInt32(first) << 16 | last) == error)
                        : (error >= SInt16(first) && error <= SInt16(last))) {
            if (item > 0)
                strGet(buffer, listID, item);
            break;
        }
    }
    ReleaseResource(table);
    return buffer;
}

} // namespace

unsigned char* strErr(unsigned char* buffer, SInt16 error)
{
    return FindErrorText(buffer, error, false);
}

unsigned char* strErrCode(unsigned char* buffer, SInt32 error)
{
    return FindErrorText(buffer, error, error < INT16_MIN || error > INT16_MAX);
}

unsigned char* numStr(UInt32 value, unsigned char* buffer, SInt16 radix, SInt16 zeroChar, SInt16 unsignedFlag)
{
    unsigned char* out = buffer ? buffer : sScratchPString;
    const bool isNegative = unsignedFlag == 0 && SInt32(value) < 0;
    const UInt64 wide = isNegative ? UInt64(SInt64(SInt32(value))) : value;
    char text[kNumberTextSize];
    const size_t length = NumberText(wide, isNegative, radix, zeroChar, text);
    std::memcpy(out + 1, text, length);
    out[0] = UInt8(length);
    Terminate(out);
    return out;
}

void strNum(char* buffer, UInt32 value, SInt16 width, SInt16 unsignedFlag)
{
    if (width <= 0)
        return;
    std::memset(buffer, '0', size_t(width));
    const bool isNegative = unsignedFlag == 0 && SInt32(value) < 0;
    UInt32 magnitude = isNegative ? UInt32(-SInt64(SInt32(value))) : value;
    SInt16 position = width;
    do {
        buffer[--position] = char('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0 && position > 0);
    if (isNegative && position > 0)
        buffer[position - 1] = '-';
}

void BlockFill(void* pointer, UInt8 byte, long count)
{
    if (count > 0)
        std::memset(pointer, byte, size_t(count));
}

SInt16 Swap(SInt16* value)
{
    *value = SInt16(Swap(reinterpret_cast<UInt16*>(value)));
    return *value;
}

UInt16 Swap(UInt16* value)
{
    *value = UInt16((*value >> 8) | (*value << 8));
    return *value;
}

SInt32 Swap(SInt32* value)
{
    *value = SInt32(Swap(reinterpret_cast<UInt32*>(value)));
    return *value;
}

UInt32 Swap(UInt32* value)
{
    *value = __builtin_bswap32(*value);
    return *value;
}

char* X_strcat(char* destination, const char* source)
{
    const size_t length = std::strlen(source);
    std::memmove(destination, source, length + 1);
    return destination + length;
}

SInt32 Min(SInt32 a, SInt32 b)
{
    return a < b ? a : b;
}

UInt32 xstrlen(const UniChar* text)
{
    UInt32 count = 0;
    while (text[count] != 0)
        ++count;
    return count;
}

bool TUtils::PStringsEqual(const unsigned char* a, const unsigned char* b)
{
    return a[0] == b[0] && std::memcmp(a + 1, b + 1, a[0]) == 0;
}

char* Bprint(char* buffer, size_t size, const char* format, ...)
{
    char* out = buffer ? buffer : sScratchCString;
    const size_t room = buffer ? size : sizeof(sScratchCString);
    if (room == 0)
        return out;
    va_list args;
    va_start(args, format);
    std::vsnprintf(out, room, format, args);
    va_end(args);
    return out;
}

char* Bstrget(char* buffer, SInt16 key)
{
    char* out = buffer ? buffer : sScratchCString;
    Handle text = GetResource(kLocalizedStringType, key);
    if (text && *text) {
        const size_t length = std::min<size_t>(size_t(GetHandleSize(text)), 254);
        std::memcpy(out, *text, length);
        out[length] = 0;
        std::replace(out, out + length, '\0', ' ');
        return out;
    }
    std::snprintf(out, 255, "%d", int(key));
    return out;
}

SInt16 Bstrcmp(const char* a, const char* b, bool caseSensitive)
{
    if (!a || !b)
        return -1;
    StrBuf pa, pb;
    const short order = RelString(strC2P(pa, a), strC2P(pb, b), caseSensitive, false);
    if (order != 0)
        return order;
    // Equal in their first 255 characters: the shorter sorts first.
    const size_t lengthA = std::strlen(a), lengthB = std::strlen(b);
    return lengthA == lengthB ? 0 : lengthA < lengthB ? -1 : 1;
}

unsigned char* BstrC2P(unsigned char* p, const char* c)
{
    return strC2P(p ? p : sScratchC2P, c);
}

char* Bstrnum(char* buffer, UInt64 value, SInt16 radix, SInt16 zeroChar, SInt16 unsignedFlag)
{
    char* out = buffer ? buffer : sScratchCString;
    const bool isNegative = unsignedFlag != 1 && SInt64(value) < 0;
    const size_t length = NumberText(value, isNegative, radix, zeroChar, out);
    out[length] = 0;
    return out;
}

char* Bstrnum(UInt64 value, char* buffer)
{
    return Bstrnum(buffer, value, 10, '0', 0);
}
