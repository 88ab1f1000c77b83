// Uniform access to the pixels of a BitMap or PixMap of any depth.
#pragma once

#include "toolbox/quickdraw/QDTypes.h"

#include <bit>

// Colours are handled as 0x00RRGGBB ("rgb"); pixel values as stored ("raw"):
// an index for depths up to 8, 1-5-5-5 for 16 bits, x-R-G-B bytes for 32 bits.
struct QDPixels {
    UInt8* base = nullptr;
    SInt32 rowBytes = 0;
    Rect bounds{0, 0, 0, 0};
    SInt16 depth = 1;
    CTabHandle table = nullptr; // null for a plain BitMap (0 white, 1 black)

    /// Describes bits (a BitMap, or a PixMap when rowBytes has its high bit); false when unusable.
    static bool From(const BitMap* bits, QDPixels& out);
    static bool From(PixMapHandle pm, QDPixels& out);

    UInt32 Get(SInt32 px, SInt32 py) const;
    void Set(SInt32 px, SInt32 py, UInt32 raw) const;
    UInt32 ToRGB(UInt32 raw) const;
    UInt32 FromRGB(UInt32 rgb) const;
    /// The value whose xor inverts a pixel.
    UInt32 InvertMask() const;
    SInt32 Width() const { return bounds.right - bounds.left; }
    SInt32 Height() const { return bounds.bottom - bounds.top; }
};

inline UInt32 QDRGBOf(const RGBColor& c)
{
    return (UInt32(c.red >> 8) << 16) | (UInt32(c.green >> 8) << 8) | UInt32(c.blue >> 8);
}

inline RGBColor QDColorOf(UInt32 rgb)
{
    const UInt16 r = UInt16((rgb >> 16) & 0xFF), g = UInt16((rgb >> 8) & 0xFF), b = UInt16(rgb & 0xFF);
    return RGBColor{UInt16(r << 8 | r), UInt16(g << 8 | g), UInt16(b << 8 | b)};
}

/// A 32-bit pixel as it lies in memory (pad, R, G, B bytes), read as a native word.
inline UInt32 QDWordOfRGB(UInt32 rgb)
{
    if constexpr (std::endian::native == std::endian::little)
        return __builtin_bswap32(rgb & 0xFFFFFF);
    else
        return rgb & 0xFFFFFF;
}

inline UInt32 QDRGBOfWord(UInt32 word)
{
    if constexpr (std::endian::native == std::endian::little)
        return __builtin_bswap32(word) & 0xFFFFFF;
    else
        return word & 0xFFFFFF;
}

/// Drawing into the pixel buffer at base (the screen) reports where it changed pixels, as a
/// rectangle of the buffer's own rows and columns, so that only that part is shown again.
/// One buffer is watched at a time; null stops watching.
void QDWatchPixels(const void* base, void (*changed)(const Rect& pixelRect));
/// Everything that writes pixels calls this for what it wrote ([left, right) x [top, bottom)
/// in the coordinates of pixels.bounds).
void QDPixelsWritten(const QDPixels& pixels, SInt32 top, SInt32 left, SInt32 bottom, SInt32 right);

/// The entry of the colour table nearest to rgb.
UInt32 QDNearestIndex(CTabHandle table, UInt32 rgb);
/// A new standard colour table for a depth (1, 2, 4, 8), or a grey ramp when gray is set.
CTabHandle QDNewStandardTable(SInt16 depth, bool gray);
