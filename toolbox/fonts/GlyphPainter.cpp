#include "toolbox/fonts/GlyphPainter.h"

#include "toolbox/memory/MacMemory.h"
#include "toolbox/quickdraw/QDRaster.h"

#include <algorithm>
#include <cstring>

namespace grix::fonts {

namespace {

bool RectOfRegion(RgnHandle rgn, Rect& r)
{
    if (!rgn || !*rgn || GetHandleSize(Handle(rgn)) != Size(sizeof(MacRegion)))
        return false;
    r = (**rgn).rgnBBox;
    return true;
}

// (src * alpha + dst * (255 - alpha)) / 255 per 8-bit channel, rounded; red and blue
// share one multiplication.
inline UInt32 Mix(UInt32 dst, UInt32 src, UInt32 alpha)
{
    const UInt32 inverse = 255 - alpha;
    UInt32 rb = (src & 0xFF00FF) * alpha + (dst & 0xFF00FF) * inverse + 0x800080;
    UInt32 g = (src & 0x00FF00) * alpha + (dst & 0x00FF00) * inverse + 0x008000;
    rb = ((rb + ((rb >> 8) & 0xFF00FF)) >> 8) & 0xFF00FF;
    g = ((g + ((g >> 8) & 0x00FF00)) >> 8) & 0x00FF00;
    return rb | g;
}

} // namespace

GlyphPainter::GlyphPainter(CGrafPtr port, UInt32 ink, UInt32 back, SInt16 mode)
    : mInk(ink), mBack(back), mMode(mode)
{
    if (!port || !QDPixels::From(port->portPixMap, mPixels))
        return;
    if (mMode != srcOr && mMode != srcCopy && mMode != srcBic && mMode != srcXor)
        mMode = srcOr;
    if (mMode == srcBic)
        mInk = mBack;
    Rect clipBox, visBox;
    if (RectOfRegion(port->clipRgn, clipBox) && RectOfRegion(port->visRgn, visBox)) {
        mBox = Rect{std::max({clipBox.top, visBox.top, mPixels.bounds.top}),
                    std::max({clipBox.left, visBox.left, mPixels.bounds.left}),
                    std::min({clipBox.bottom, visBox.bottom, mPixels.bounds.bottom}),
                    std::min({clipBox.right, visBox.right, mPixels.bounds.right})};
        mVisible = mBox.top < mBox.bottom && mBox.left < mBox.right;
    } else {
        mRectClip = false;
        mVisible = QDPortClip(port, mClip);
        if (mVisible)
            mBox = mClip.Bounds();
    }
    mInkRaw = mPixels.FromRGB(mInk);
}

void GlyphPainter::Paint(const GlyphBitmap& glyph, SInt32 x, SInt32 y)
{
    if (!mVisible || glyph.width <= 0)
        return;
    const SInt32 left = x + glyph.left, top = y - glyph.top;
    if (left >= mBox.right || top >= mBox.bottom || left + glyph.width <= mBox.left || top + glyph.height <= mBox.top)
        return;
    for (SInt32 row = 0; row < glyph.height; ++row)
        Row(top + row, left, &glyph.coverage[size_t(row) * size_t(glyph.width)], glyph.width);
    Written(top, left, top + glyph.height, left + glyph.width);
}

void GlyphPainter::Written(SInt32 top, SInt32 left, SInt32 bottom, SInt32 right) const
{
    QDPixelsWritten(mPixels, std::max<SInt32>(top, mBox.top), std::max<SInt32>(left, mBox.left),
                    std::min<SInt32>(bottom, mBox.bottom), std::min<SInt32>(right, mBox.right));
}

void GlyphPainter::Fill(SInt32 left, SInt32 top, SInt32 right, SInt32 bottom)
{
    if (!mVisible || right <= left)
        return;
    const std::vector<UInt8> full(size_t(right - left), 0xFF);
    for (SInt32 y = top; y < bottom; ++y)
        Row(y, left, full.data(), right - left);
    Written(top, left, bottom, right);
}

void GlyphPainter::Row(SInt32 y, SInt32 x, const UInt8* coverage, SInt32 count)
{
    if (y < mBox.top || y >= mBox.bottom)
        return;
    if (mRectClip) {
        Span(y, std::max<SInt32>(x, mBox.left), std::min<SInt32>(x + count, mBox.right), x, coverage);
        return;
    }
    for (const QDSpanRegion::Band& band : mClip.Bands()) {
        if (y < band.top || y >= band.bottom)
            continue;
        const auto& edges = mClip.Edges();
        for (UInt32 i = band.begin; i + 1 < band.end; i += 2)
            Span(y, std::max<SInt32>(x, edges[i]), std::min<SInt32>(x + count, edges[i + 1]), x, coverage);
        return;
    }
}

void GlyphPainter::Span(SInt32 y, SInt32 x0, SInt32 x1, SInt32 x, const UInt8* coverage)
{
    const SInt32 py = y - mPixels.bounds.top;
    UInt8* row = mPixels.base + SInt64(py) * mPixels.rowBytes;
    if (mPixels.depth == 32 && mMode != srcXor) {
        // The usual case, kept tight: 32-bit pixels blended towards the ink.
        UInt8* p = row + size_t(x0 - mPixels.bounds.left) * 4;
        const UInt8* c = coverage + (x0 - x);
        const UInt32 inkWord = QDWordOfRGB(mInk);
        for (SInt32 n = x1 - x0; n > 0; --n, p += 4, ++c) {
            const UInt32 alpha = *c;
            if (alpha == 0)
                continue;
            UInt32 word = inkWord;
            if (alpha != 255) {
                std::memcpy(&word, p, 4);
                word = QDWordOfRGB(Mix(QDRGBOfWord(word), mInk, alpha));
            }
            std::memcpy(p, &word, 4);
        }
        return;
    }
    for (SInt32 h = x0; h < x1; ++h) {
        const UInt8 alpha = coverage[h - x];
        if (alpha)
            Pixel(row, h - mPixels.bounds.left, py, alpha);
    }
}

void GlyphPainter::Pixel(UInt8* row, SInt32 px, SInt32 py, UInt8 alpha)
{
    if (mPixels.depth == 32) {
        UInt8* p = row + size_t(px) * 4;
        if (mMode == srcXor) {
            if (alpha >= 128) {
                p[1] = UInt8(~p[1]);
                p[2] = UInt8(~p[2]);
                p[3] = UInt8(~p[3]);
            }
            return;
        }
        const UInt32 dst = (UInt32(p[1]) << 16) | (UInt32(p[2]) << 8) | p[3];
        const UInt32 out = alpha == 255 ? mInk : Mix(dst, mInk, alpha);
        p[1] = UInt8(out >> 16);
        p[2] = UInt8(out >> 8);
        p[3] = UInt8(out);
        return;
    }
    if (mMode == srcXor) {
        if (alpha >= 128)
            mPixels.Set(px, py, mPixels.Get(px, py) ^ mPixels.InvertMask());
        return;
    }
    if (mPixels.depth == 1) {
        if (alpha >= 128)
            mPixels.Set(px, py, mInkRaw);
        return;
    }
    const UInt32 rgb = alpha == 255 ? mInk : Mix(mPixels.ToRGB(mPixels.Get(px, py)), mInk, alpha);
    if (rgb != mLastRGB) {
        mLastRGB = rgb;
        mLastRaw = mPixels.FromRGB(rgb);
    }
    mPixels.Set(px, py, mLastRaw);
}

} // namespace grix::fonts
