// Composites glyph coverage into a port's pixels of any depth, inside the
// port's clip and visible regions: blended in colour for direct and indexed
// pixels (the nearest table colour), thresholded at half for 1-bit pixels.
#pragma once

#include "toolbox/fonts/FontFace.h"
#include "toolbox/quickdraw/QDPixels.h"
#include "toolbox/quickdraw/QDSpanRegion.h"

namespace grix::fonts {

class GlyphPainter {
public:
    /// Ink in rgb (0x00RRGGBB); mode srcOr, srcCopy (blends too), srcBic (the back colour) or srcXor
    /// (inverts where the coverage is at least half); other modes draw as srcOr.
    GlyphPainter(CGrafPtr port, UInt32 ink, UInt32 back, SInt16 mode);
    /// Tells the screen where pixels changed.
    ~GlyphPainter();
    GlyphPainter(const GlyphPainter&) = delete;
    GlyphPainter& operator=(const GlyphPainter&) = delete;
    /// False when nothing of the port can be drawn on.
    bool Visible() const { return mVisible; }
    /// Draws a glyph whose pen lies at (x, y) in local coordinates.
    void Paint(const GlyphBitmap& glyph, SInt32 x, SInt32 y);
    /// Fills a rectangle fully (underlines, strike-throughs).
    void Fill(SInt32 left, SInt32 top, SInt32 right, SInt32 bottom);

private:
    void Row(SInt32 y, SInt32 x, const UInt8* coverage, SInt32 count);
    void Span(SInt32 y, SInt32 x0, SInt32 x1, SInt32 x, const UInt8* coverage);
    // Notes where pixels changed, within the clip box; the screen hears of it once, at the end.
    void Written(SInt32 top, SInt32 left, SInt32 bottom, SInt32 right);
    void Pixel(UInt8* row32, SInt32 px, SInt32 py, UInt8 alpha);

    QDPixels mPixels;
    bool mVisible = false;
    bool mRectClip = true;
    Rect mBox{0, 0, 0, 0};
    QDSpanRegion mClip;
    UInt32 mInk, mBack;
    SInt16 mMode;
    UInt32 mInkRaw = 0; // for 1-bit and xor
    UInt32 mLastRGB = 0xFFFFFFFF, mLastRaw = 0;
    SInt32 mWrittenTop = 0, mWrittenLeft = 0, mWrittenBottom = 0, mWrittenRight = 0;
};

} // namespace grix::fonts
