// What the Windows and enhanced metafile players share: a record's bounded reads and the
// colour form both formats use.
#pragma once

#include "toolbox/LittleEndian.h"
#include "toolbox/MacTypes.h"
#include "toolbox/quickdraw/QDTypes.h"

#include <cstddef>

/// One record: its bytes (head included), its type (an enhanced record's type, a Windows record's
/// function), and little-endian reads that give 0 past its end.
struct MetafileRecord {
    const UInt8* data;
    size_t size;
    UInt32 type;

    bool Has(size_t offset, size_t bytes) const { return offset <= size && bytes <= size - offset; }
    UInt16 U16(size_t offset) const { return Has(offset, 2) ? GetLittleU16(data + offset) : 0; }
    SInt16 S16(size_t offset) const { return SInt16(U16(offset)); }
    UInt32 U32(size_t offset) const { return Has(offset, 4) ? GetLittleU32(data + offset) : 0; }
    SInt32 S32(size_t offset) const { return SInt32(U32(offset)); }
};

/// A COLORREF, 0x00BBGGRR, as a QuickDraw colour.
inline RGBColor ColorOfRef(UInt32 ref)
{
    return RGBColor{UInt16((ref & 0xFF) * 257), UInt16(((ref >> 8) & 0xFF) * 257), UInt16(((ref >> 16) & 0xFF) * 257)};
}

/// How a bitmap record's raster operation lays the bitmap on the ground, as a copying mode: the
/// operations that keep the ground where the bitmap is white (AND) or black (OR), that invert it
/// (XOR) or copy the bitmap inverted; any other copies it. key is the colour transparent mode
/// leaves out.
struct BitmapTransfer {
    SInt16 mode;
    RGBColor key;
};

inline BitmapTransfer TransferOfRasterOp(UInt32 rop)
{
    constexpr UInt32 kSourceAnd = 0x008800C6, kSourcePaint = 0x00EE0086, kSourceInvert = 0x00660046,
                     kNotSourceCopy = 0x00330008;
    const RGBColor white{0xFFFF, 0xFFFF, 0xFFFF}, black{0, 0, 0};
    switch (rop) {
    case kSourceAnd: return BitmapTransfer{srcOr, white};
    case kSourcePaint: return BitmapTransfer{transparent, black};
    case kSourceInvert: return BitmapTransfer{notSrcXor, white};
    case kNotSourceCopy: return BitmapTransfer{notSrcCopy, white};
    default: return BitmapTransfer{srcCopy, white};
    }
}
