/*
 * Turns raw values from Excel files into forms the plug-ins can use: packed numbers, code page
 * numbers, 8-bit text and UTF-16 digit strings. The helpers share no state, so they can be called
 * in any order. The number parsers build on each other: xchar2int calls Bnumxstr, which measures
 * its text with Bxstrlen. GetCharWidth borrows the current QuickDraw port and puts its settings
 * back before it returns.
 */
#include "plugins/common/ExUtils.h"

#include "framework/core/LException.h"
#include "toolbox/memory/MacMemory.h"
#include "toolbox/quickdraw/QuickDraw.h"

#include <cstring>

// Bit 1 selects a 30-bit signed integer over the top 30 bits of a double, and bit 0 asks for a
// division by 100. For example 403 is 100 * 4 + 3: value becomes 1.0, the result is false and rk
// keeps 403. With 402 the result is true and rk becomes 100.
bool ExUtils::NumFromRk(SInt32& rk, double& value)
{
    const UInt32 bits = UInt32(rk);
    double decoded;
    if (bits & 0x2) {
        decoded = double(rk >> 2);
    } else {
        // The 30 bits are the high end of a double whose other bits are zero: 0x3FF00000 gives
        // 1.0.
        const UInt64 wide = UInt64(bits & 0xFFFFFFFCu) << 32;
        std::memcpy(&decoded, &wide, sizeof decoded);
    }
    if (bits & 0x1) {
        value = decoded / 100;
        return false;
    }
    value = decoded;
    if (bits & 0x2) {
        rk >>= 2;
        return true;
    }
    return false;
}

// The tests run from special to general. 10079 and 10081 have to come before the range 10041 to
// 10125, which would turn them into 0.
void ExUtils::CodePageToEncoding(UInt16 codePage, UInt32& encoding)
{
    if (codePage >= 10000 && codePage <= 10040) {
        encoding = codePage - 10000u;
        return;
    }
    if (codePage == 10079) {
        encoding = 37; // Mac Icelandic
        return;
    }
    if (codePage == 10081) {
        encoding = 35; // Mac Turkish
        return;
    }
    if (codePage >= 10041 && codePage <= 10125) {
        encoding = 0;
        return;
    }
    if (codePage >= 10126 && codePage <= 10255) {
        encoding = codePage - 10000u;
        return;
    }
    if (codePage >= 10256 && codePage < 20000) {
        encoding = 0;
        return;
    }
    if (codePage >= 1250 && codePage <= 1258) {
        // Indexed by codePage - 1250, so 1252 takes the third entry, 0x0500, the same value as the
        // fallback at the end.
        static const UInt32 kWindows[9] = {0x0501, 0x0502, 0x0500, 0x0503, 0x0504, 0x0505, 0x0506, 0x0507, 0x0508};
        encoding = kWindows[codePage - 1250];
        return;
    }
    struct Mapping { UInt16 codePage; UInt32 encoding; };
    static const Mapping kMappings[] = {
        {437, 0x0400}, {737, 0x0405}, {775, 0x0406}, {850, 0x0410}, {851, 0x0411}, {852, 0x0412},
        {853, 0x0410}, {854, 0x0410}, {855, 0x0413}, {856, 0x0410}, {857, 0x0414}, {858, 0x0410},
        {859, 0x0410}, {860, 0x0415}, {861, 0x0416}, {862, 0x0417}, {863, 0x0418}, {864, 0x0419},
        {865, 0x041A}, {866, 0x041B}, {867, 0x0410}, {868, 0x0410}, {869, 0x041C}, {874, 0x041D},
        {932, 0x0420}, {936, 0x0421}, {949, 0x0422}, {950, 0x0423}, {1200, 0x0100}, {1201, 0x0100},
        {1361, 0x0510}, {20866, 0x0A02}, {28592, 0x0202}, {32768, 0}, {50220, 0x0820},
        {50221, 0x0821}, {50222, 0x0821}, {50225, 0x0840}, {51932, 0x0920}, {51949, 0x0940},
        {52936, 0x0A05}, {65000, 0x04000100}, {65001, 0x08000100},
    };
    for (const Mapping& m : kMappings) {
        if (m.codePage == codePage) {
            encoding = m.encoding;
            return;
        }
    }
    encoding = 0x0500; // Windows Latin 1
}

double ExUtils::GetCharWidth(SInt16 fontNumber, SInt16 size, UInt32 face)
{
    // Measured in the current port; a plug-in run without one measures in a scratch world.
    CGrafPtr savedPort = nullptr;
    GDHandle savedDevice = nullptr;
    GetGWorld(&savedPort, &savedDevice);
    GWorldPtr scratch = nullptr;
    if (!savedPort) {
        const Rect pixel{0, 0, 1, 1};
        if (NewGWorld(&scratch, 32, &pixel, nullptr, nullptr, 0) != noErr)
            return 0;
        SetGWorld(scratch, nullptr);
    }
    // Font, size and face belong to the port, so they are saved from the one that is now current
    // and restored after measuring.
    CGrafPtr port = scratch ? scratch : savedPort;
    const short savedFont = GetPortTextFont(port), savedSize = GetPortTextSize(port);
    const Style savedFace = GetPortTextFace(port);
    TextFont(fontNumber);
    TextSize(size);
    TextFace(StyleParameter(face & 0xFF));
    static const char kDigits[] = "0123456789";
    // Kept as a double so that the average keeps its fraction: a sum of 57 pixels gives 5.7.
    const double sum = TextWidth(kDigits, 0, 10);
    TextFont(savedFont);
    TextSize(savedSize);
    TextFace(savedFace);
    // The caller's port and device come back first, so that the current port is never a disposed
    // world.
    if (scratch) {
        SetGWorld(savedPort, savedDevice);
        DisposeGWorld(scratch);
    }
    return sum / 10;
}

void ExUtils::U8ToU16(Handle h, SInt32 count)
{
    if (!h)
        return;
    const Size held = GetHandleSize(h);
    const Size units = count > 0 ? Size(count) : held;
    if (held < units * 2) {
        SetHandleSize(h, units * 2);
        ThrowIfMemError_();
    }
    // Dereferenced only after the resize, because SetHandleSize may move the block.
    const UInt8* bytes = reinterpret_cast<const UInt8*>(*h);
    UniChar* wide = reinterpret_cast<UniChar*>(*h);
    // Runs from the end because source and target overlap. Unit i covers bytes 2i and 2i + 1, so
    // writing it overwrites no byte below i, and those are the ones still to be read.
    for (Size i = units; i-- > 0;)
        wide[i] = bytes[i];
}

// A null string gives an empty one. The caller owns the result and frees it with delete[].
UniChar* ExUtils::PtrU8ToU16(char*& string)
{
    const size_t length = string ? std::strlen(string) : 0;
    UniChar* wide = new UniChar[length + 1];
    // The cast stops sign extension where char is signed: byte 0xE9 becomes 0x00E9, not 0xFFE9.
    for (size_t i = 0; i < length; ++i)
        wide[i] = UInt8(string[i]);
    wide[length] = 0;
    delete[] string;
    string = nullptr;
    return wide;
}

OSStatus ExUtils::GetSystemTextEncoding(UInt32* encoding)
{
    *encoding = 0; // the system script is Roman
    return noErr;
}

UInt16 ExUtils::Bxstrlen(const UniChar* text)
{
    if (!text)
        return 0;
    UInt16 length = 0;
    // The limit is tested first, so no unit past the first 65535 is read and length cannot wrap to
    // 0.
    while (length < 0xFFFF && text[length] != 0)
        ++length;
    return length;
}

UInt64 ExUtils::Bnumxstr(const UniChar* text, UInt16 base, UInt16 zero, SInt16& sign)
{
    sign = 1;
    const UInt16 length = Bxstrlen(text);
    UInt16 i = 0;
    if (length > 0 && text[0] == UInt16(zero - 3)) {
        sign = -1;
        i = 1;
    }
    UInt64 value = 0;
    for (; i < length; ++i) {
        // Unsigned wrap-around makes units below zero large, so one comparison with 9 catches both
        // sides.
        UInt16 digit = UInt16(text[i] - zero);
        if (digit > 9)
            digit = UInt16(text[i] - 55);
        if (digit >= base)
            break;
        value = value * base + digit; // wraps like the 64-bit original on absurd lengths
    }
    return value;
}

SInt32 ExUtils::xchar2int(const UniChar* text)
{
    SInt16 sign = 1;
    const UInt64 value = Bnumxstr(text, 10, '0', sign);
    // Multiplied as unsigned, where overflow is defined: 5 times 0xFFFFFFFF is 0xFFFFFFFB, which
    // is -5.
    return SInt32(UInt32(value) * UInt32(SInt32(sign)));
}
