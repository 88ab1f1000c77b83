// Small PNG, JPEG, GIF and TIFF files made in the tests, through libpng, libjpeg, giflib and
// libtiff.
#pragma once

#include "toolbox/imaging/ImagePixels.h"

#include <string>
#include <vector>

namespace imagetest {

using Bytes = std::vector<UInt8>;

struct PNGSpec {
    SInt32 width = 4;
    SInt32 height = 3;
    int colorType = 2; // PNG colour type: 0 grey, 2 RGB, 3 palette, 4 grey+alpha, 6 RGBA
    int bitDepth = 8;
    bool interlaced = false;
    double gamma = 0; // written as gAMA when not 0
    std::vector<UInt8> palette; // RGB triples for colour type 3
    std::vector<UInt8> paletteAlpha; // tRNS for colour type 3
    std::string text; // a tEXt chunk when not empty
};

/// Encodes an image whose samples are given by sample(x, y, channel), each within the bit depth.
template <class F>
Bytes EncodePNG(const PNGSpec& spec, F sample);
Bytes EncodePNGSamples(const PNGSpec& spec, const std::vector<UInt16>& samples); // row-major, channel-interleaved

struct JPEGSpec {
    SInt32 width = 16;
    SInt32 height = 16;
    int components = 3; // 1 grey, 3 RGB, 4 CMYK (written with the Adobe marker, inverted as Photoshop writes it)
    bool progressive = false;
    int quality = 95;
};

/// Encodes an image whose pixels are one colour per component count: samples of one pixel repeated.
Bytes EncodeJPEG(const JPEGSpec& spec, const std::vector<UInt8>& pixel);

struct GIFFrame {
    SInt32 left = 0;
    SInt32 top = 0;
    SInt32 width = 4;
    SInt32 height = 3;
    bool interlaced = false;
    std::vector<UInt8> colors; // the frame's own table, RGB triples (none when empty)
    int transparent = -1;      // written in a graphics control extension when not -1
    std::vector<UInt8> indexes; // row by row, top first
};

struct GIFSpec {
    SInt32 screenWidth = 4;
    SInt32 screenHeight = 3;
    std::vector<UInt8> colors; // the global table, RGB triples (none when empty)
    std::vector<GIFFrame> frames;
};

/// Encodes a GIF89a: tables are padded with black to a power of two; an interlaced frame's rows
/// are written in the order of its passes.
Bytes EncodeGIF(const GIFSpec& spec);
/// The same GIF with another global table: RGB triples, a power of two of them (none when empty).
Bytes WithGlobalTable(const Bytes& gif, const std::vector<UInt8>& colors);

struct TIFFSpec {
    SInt32 width = 4;
    SInt32 height = 3;
    int samples = 3;     // per pixel
    int bits = 8;        // per sample: 1, 2, 4, 8 or 16
    int photometric = 2; // 0 white is zero, 1 black is zero, 2 RGB, 3 palette
    int compression = 1; // 1 none, 5 LZW, 8 deflate, 32773 PackBits
    int extraSample = 0; // the last sample's meaning when there is one past the colour: 1 associated
                         // alpha, 2 unassociated alpha
    bool tiled = false;  // 16 x 16 tiles, else strips
    SInt32 rowsPerStrip = 1;
    bool separatePlanes = false;
    int orientation = 1; // 1 top left, 4 bottom left
    std::vector<UInt16> colormap; // palette: all reds, then all greens, then all blues
};

/// Encodes a TIFF whose samples are given by sample(x, y, channel), each within the bit depth.
template <class F>
Bytes EncodeTIFF(const TIFFSpec& spec, F sample);
Bytes EncodeTIFFSamples(const TIFFSpec& spec, const std::vector<UInt16>& samples); // row-major, interleaved

/// A 20 x 10 GIF, red on its left half and blue on its right (entries 0 and 1 of its table, 2 is
/// green): interlaced or not, with a transparent index unless it is -1, and when animated a
/// second frame all green.
Bytes HalvesGIF(bool interlaced, int transparent, bool animated);
/// A 20 x 10 TIFF, red on its left half and blue on its right (transparent there when it has an
/// alpha sample; palette indexes 0 and 1), of the spec change makes of an RGB one.
Bytes HalvesTIFF(void (*change)(TIFFSpec&));

/// The pixel at (x, y) as 0x00RRGGBB, looked up in the colour table for indexed depths.
UInt32 ColorAt(const ImagePixels& image, SInt32 x, SInt32 y);

/// True when each component of a and b differs by at most tolerance.
bool Near(UInt32 a, UInt32 b, int tolerance);

/// The bytes of a file.
Bytes ReadFile(const std::string& path);

template <class F>
Bytes EncodePNG(const PNGSpec& spec, F sample)
{
    const int channels = spec.colorType == 0 || spec.colorType == 3 ? 1 : spec.colorType == 4 ? 2 : spec.colorType == 2 ? 3 : 4;
    std::vector<UInt16> samples;
    for (SInt32 y = 0; y < spec.height; ++y)
        for (SInt32 x = 0; x < spec.width; ++x)
            for (int c = 0; c < channels; ++c)
                samples.push_back(UInt16(sample(x, y, c)));
    return EncodePNGSamples(spec, samples);
}

template <class F>
Bytes EncodeTIFF(const TIFFSpec& spec, F sample)
{
    std::vector<UInt16> samples;
    for (SInt32 y = 0; y < spec.height; ++y)
        for (SInt32 x = 0; x < spec.width; ++x)
            for (int c = 0; c < spec.samples; ++c)
                samples.push_back(UInt16(sample(x, y, c)));
    return EncodeTIFFSamples(spec, samples);
}

} // namespace imagetest
