// Basic types and constants of the Mac toolbox, as Grix's code uses them.
#pragma once

#include <cstddef>
#include <cstdint>

typedef uint8_t UInt8;
typedef int8_t SInt8;
typedef uint16_t UInt16;
typedef int16_t SInt16;
typedef uint32_t UInt32;
typedef int32_t SInt32;
typedef uint64_t UInt64;
typedef int64_t SInt64;

typedef SInt8 SignedByte;
typedef UInt8 Byte;
typedef unsigned char Boolean;

typedef SInt16 OSErr;
typedef SInt32 OSStatus;
typedef UInt32 FourCharCode;
typedef FourCharCode OSType;
typedef FourCharCode ResType;

typedef char* Ptr;
typedef Ptr* Handle;
typedef long Size; // 64-bit here; single blocks are still capped at 2 GiB

typedef UInt32 ByteCount;
typedef UInt32 ByteOffset;
typedef UInt32 ItemCount;
typedef UInt32 OptionBits;

typedef SInt32 Fixed;
typedef Fixed* FixedPtr;
typedef SInt32 Fract;
typedef UInt32 UnsignedFixed;

typedef UInt16 UniChar;
typedef UniChar* UniCharPtr;
typedef const UniChar* ConstUniCharPtr;
typedef UInt32 UniCharCount;
typedef UInt32 UnicodeScalarValue;

typedef SInt16 ScriptCode;
typedef SInt16 LangCode;
typedef SInt16 RegionCode;

typedef unsigned char Str255[256];
typedef unsigned char Str63[64];
typedef unsigned char Str32[33];
typedef unsigned char Str31[32];
typedef unsigned char Str27[28];
typedef unsigned char Str15[16];
typedef unsigned char* StringPtr;
typedef StringPtr* StringHandle;
typedef const unsigned char* ConstStringPtr;
typedef const unsigned char* ConstStr255Param;
typedef const unsigned char* ConstStr63Param;
typedef const unsigned char* ConstStr31Param;
typedef const unsigned char* ConstStr32Param;
typedef const unsigned char* ConstStr15Param;

typedef void* LogicalAddress;
typedef const void* ConstLogicalAddress;

// Seconds since 1904-01-01 00:00 UTC (48 bits) and 1/65536 fractions.
struct UTCDateTime {
    UInt16 highSeconds;
    UInt32 lowSeconds;
    UInt16 fraction;
};

constexpr OSErr noErr = 0;
constexpr OSErr unimpErr = -4;
constexpr OSErr readErr = -19;  // I/O error while reading (streams: read past the end)
constexpr OSErr writErr = -20;  // I/O error while writing
constexpr OSErr paramErr = -50;
constexpr OSErr userCanceledErr = -128;

// A four-character code from four bytes, for codes built at run time.
constexpr FourCharCode MakeFourCharCode(char a, char b, char c, char d)
{
    return (UInt32(UInt8(a)) << 24) | (UInt32(UInt8(b)) << 16) | (UInt32(UInt8(c)) << 8) | UInt32(UInt8(d));
}

// Records shared by several managers and by the plug-in protocol. They hold no
// pointers, so they keep the Mac's 2-byte packing and sizes.
#pragma pack(push, 2)

struct Point {
    SInt16 v;
    SInt16 h;
};

struct Rect {
    SInt16 top;
    SInt16 left;
    SInt16 bottom;
    SInt16 right;
};

// A rectangle in 16.16 fixed-point coordinates.
struct FixedRect {
    Fixed left;
    Fixed top;
    Fixed right;
    Fixed bottom;
};

struct RGBColor {
    UInt16 red;
    UInt16 green;
    UInt16 blue;
};

// TextEdit's style of a run: font number, QuickDraw face bits, size in points, colour.
struct TextStyle {
    SInt16 tsFont;
    UInt8 tsFace;
    UInt8 filler;
    SInt16 tsSize;
    RGBColor tsColor;
};

// Eight rows of eight pixels, top row first, most significant bit leftmost.
struct Pattern {
    UInt8 pat[8];
};

// Pictures hold PICT data exactly as in a file (after its 512-byte header):
// big-endian picSize (low 16 bits of the size) and picFrame, then the opcodes.
// The header is bytes so that nobody reads it in native order by mistake:
// QDGetPictureBounds reads the frame.
struct Picture {
    UInt8 picSizeBytes[2];
    UInt8 picFrameBytes[8];
};

// A file by volume, parent directory id and Mac Roman name.
struct FSSpec {
    SInt16 vRefNum;
    SInt32 parID;
    Str63 name;
};

#pragma pack(pop)

static_assert(sizeof(Point) == 4 && sizeof(Rect) == 8 && sizeof(RGBColor) == 6);
static_assert(sizeof(Pattern) == 8 && sizeof(Picture) == 10 && sizeof(TextStyle) == 12);
static_assert(sizeof(FSSpec) == 70 && offsetof(FSSpec, parID) == 2 && offsetof(FSSpec, name) == 6);

typedef Rect* RectPtr;
typedef Picture* PicPtr;
typedef PicPtr* PicHandle;
typedef FSSpec* FSSpecPtr;
