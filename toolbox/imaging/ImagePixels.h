// Pixels an image decoder made, in QuickDraw's layouts, and the picture made
// of them. Shared by the graphics importers and by the QuickTime image opcode
// of picture playback.
#pragma once

#include "toolbox/quickdraw/QDTypes.h"

#include <vector>

// Errors of the graphics importers and image decompressors.
constexpr OSErr cantFindHandler = -2003;  // no importer for this kind of data
constexpr OSErr noCodecErr = -8961;       // compressed with a codec there is no decompressor for
constexpr OSErr codecImageBufErr = -8965; // the image is larger than Grix decodes
constexpr OSErr codecBadDataErr = -8969;  // damaged or truncated image data

// Natural sides above this are refused: QuickDraw coordinates are 16-bit.
constexpr SInt32 kMaxImageSide = 32767;
// Images with more pixels than this are refused before they are decoded.
constexpr SInt64 kMaxImagePixels = SInt64(1) << 28;
// Decoded sides stay within this (32-bit rows hold 4095 pixels); larger
// images are decoded at a fraction of their size and shown at their own.
constexpr SInt32 kMaxDecodedSide = 4095;

struct ImagePixels {
    SInt32 width = 0;  // pixels held
    SInt32 height = 0;
    SInt32 naturalWidth = 0; // the image's own size
    SInt32 naturalHeight = 0;
    SInt16 depth = 32; // 1, 2, 4, 8: indexes into colors (high bits first); 32: pad, red, green, blue bytes
    SInt32 rowBytes = 0;
    std::vector<UInt8> pixels;
    std::vector<RGBColor> colors; // 2^depth entries for indexed depths
    // Rows at the bottom that the data ended before: held (cleared) but never drawn, so an
    // image cut short shows what decoded in its place and leaves the rest of its frame alone.
    SInt32 missingRows = 0;

    /// Sizes (and clears) the rows for width x height pixels of the depth; the natural size becomes
    /// the same unless already set. False when the size is out of bounds or memory runs out.
    bool Allocate(SInt32 inWidth, SInt32 inHeight, SInt16 inDepth);
    UInt8* Row(SInt32 y) { return pixels.data() + size_t(y) * size_t(rowBytes); }
    const UInt8* Row(SInt32 y) const { return pixels.data() + size_t(y) * size_t(rowBytes); }
    /// A grey ramp of 2^depth entries from black to white.
    void SetGreyRamp();
};

/// The step that brings both sides within kMaxDecodedSide (1 when they fit).
SInt32 ImageReduction(SInt32 width, SInt32 height);

/// A picture framed by frame that shows the whole image stretched over it, recorded at 72 dpi.
/// memFullErr when memory runs out, paramErr for an empty image or frame.
OSErr MakeImagePicture(const ImagePixels& image, const Rect& frame, PicHandle& outPicture);
/// Draws the image stretched over dst of the current port (or into its open picture), in its own
/// colours whatever the port's fore and back colours are; in transparent mode its pixels of the
/// key colour leave the ground as it was. Missing rows are not drawn: the rows held go to their
/// share of dst.
OSErr DrawImagePixels(const ImagePixels& image, const Rect& dst, SInt16 mode, RgnHandle mask,
                      const RGBColor& key = RGBColor{0xFFFF, 0xFFFF, 0xFFFF});
