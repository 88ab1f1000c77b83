/*
 * Blends 8-bit glyph coverage into a port's pixels, inside the area the port lets be drawn. The
 * constructor settles ink, mode and clip once; glyphs and filled rectangles are then cut into
 * horizontal spans, which go to the fast 32-bit blend, or pixel by pixel for other depths and for
 * inverting. A glyph under a rectangular clip on 32-bit pixels goes straight to that blend. The
 * painted area gathers in one bounding box, which the destructor reports, so the screen hears of
 * the changes only when the painter ends.
 */
#include "toolbox/fonts/GlyphPainter.h"

#include "toolbox/quickdraw/QDRaster.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace grix::fonts {

namespace {

// (src * alpha + dst * (255 - alpha)) / 255 per 8-bit channel, rounded; red and blue
// share one multiplication.
inline UInt32 Mix(UInt32 dst, UInt32 src, UInt32 alpha)
{
    // The two weights add up to 255, so a channel's sum with its rounding 128 is at most 255 * 255
    // + 128 = 65153. That fits 16 bits, and blue cannot carry into red.
    const UInt32 inverse = 255 - alpha;
    UInt32 rb = (src & 0xFF00FF) * alpha + (dst & 0xFF00FF) * inverse + 0x800080;
    UInt32 g = (src & 0x00FF00) * alpha + (dst & 0x00FF00) * inverse + 0x008000;
    // Adding the high byte before the shift divides by 255 without a division: ink 255 over 0 at
    // alpha 128 sums to 32768, then 32768 + 128 = 32896, and the shift gives 128.
    rb = ((rb + ((rb >> 8) & 0xFF00FF)) >> 8) & 0xFF00FF;
    g = ((g + ((g >> 8) & 0x00FF00)) >> 8) & 0x00FF00;
    return rb | g;
}

#if defined(__SSE2__)
// Four 32-bit pixels blended as Mix blends them, two at a time in 16-bit lanes (every step
// fits): a pixel of coverage 0 is kept as it is, the others get a cleared pad byte, as the
// pixel-at-a-time path leaves them.
inline void Blend4(UInt8* p, UInt32 coverage, __m128i inkLanes, __m128i colourMask)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i dst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    __m128i alpha = _mm_cvtsi32_si128(int(coverage));
    alpha = _mm_unpacklo_epi8(alpha, alpha);
    alpha = _mm_unpacklo_epi16(alpha, alpha); // each coverage byte over its pixel's four bytes
    // Taken while alpha is still in bytes, so the mask covers all four bytes of an uncovered
    // pixel, pad byte included.
    const __m128i keep = _mm_cmpeq_epi8(alpha, zero);
    const __m128i full = _mm_set1_epi16(255), half = _mm_set1_epi16(128);
    auto mix = [&](__m128i d, __m128i a) {
        const __m128i t = _mm_add_epi16(
            _mm_add_epi16(_mm_mullo_epi16(inkLanes, a), _mm_mullo_epi16(d, _mm_sub_epi16(full, a))), half);
        // The shifts must be logical: sums reach 65153, which a signed 16-bit shift would treat as
        // negative. Results are at most 255, so the packing below never saturates.
        return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
    };
    const __m128i mixed = _mm_packus_epi16(mix(_mm_unpacklo_epi8(dst, zero), _mm_unpacklo_epi8(alpha, zero)),
                                           mix(_mm_unpackhi_epi8(dst, zero), _mm_unpackhi_epi8(alpha, zero)));
    const __m128i out = _mm_or_si128(_mm_and_si128(keep, dst), _mm_andnot_si128(keep, _mm_and_si128(mixed, colourMask)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), out);
}
#endif

// A run of 32-bit pixels blended towards the ink (rgb, and as a pixel word) by their coverages.
inline void BlendRun32(UInt8* p, const UInt8* c, SInt32 n, UInt32 ink, UInt32 inkWord)
{
#if defined(__SSE2__)
    // Ink and pixels stay in memory byte order here, since each channel is blended alike; only the
    // one-pixel loop converts to rgb. Both ink arguments must therefore name the same colour.
    if (n >= 4) {
        const __m128i inkLanes = _mm_unpacklo_epi8(_mm_set1_epi32(int(inkWord)), _mm_setzero_si128());
        const __m128i colourMask = _mm_set1_epi32(int(QDWordOfRGB(0xFFFFFF)));
        for (; n >= 4; n -= 4, p += 16, c += 4) {
            UInt32 four;
            std::memcpy(&four, c, 4);
            if (four == 0)
                continue;
            // Full coverage replaces the pixels without reading them.
            if (four == 0xFFFFFFFF)
                _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm_set1_epi32(int(inkWord)));
            else
                Blend4(p, four, inkLanes, colourMask);
        }
    }
#endif
    // Takes the last one to three pixels, or the whole run without SSE2. A count of zero or less
    // draws nothing, which callers rely on when clipping leaves a span empty.
    for (; n > 0; --n, p += 4, ++c) {
        const UInt32 alpha = *c;
        if (alpha == 0)
            continue;
        UInt32 word = inkWord;
        if (alpha != 255) {
            std::memcpy(&word, p, 4);
            word = QDWordOfRGB(Mix(QDRGBOfWord(word), ink, alpha));
        }
        std::memcpy(p, &word, 4);
    }
}

} // namespace

GlyphPainter::~GlyphPainter()
{
    // The box stays empty when nothing was painted inside the clip, and then no report is made.
    if (mWrittenTop < mWrittenBottom && mWrittenLeft < mWrittenRight)
        QDPixelsWritten(mPixels, mWrittenTop, mWrittenLeft, mWrittenBottom, mWrittenRight);
}

GlyphPainter::GlyphPainter(CGrafPtr port, UInt32 ink, UInt32 back, SInt16 mode)
    : mInk(ink), mBack(back), mMode(mode)
{
    if (!port || !QDPixels::From(port->portPixMap, mPixels))
        return;
    if (mMode != srcOr && mMode != srcCopy && mMode != srcBic && mMode != srcXor)
        mMode = srcOr;
    // From here on srcBic is ordinary blending with another ink, so the drawing code need not know
    // it. This must come before the raw ink is derived below.
    if (mMode == srcBic)
        mInk = mBack;
    // With a rectangular clip the box alone decides what is drawn; otherwise it is only the bounds
    // of the span region, and each row must also be cut by the region's bands.
    if (QDPortClipRect(port, mPixels, mBox)) {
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
    // The glyph's top counts upwards from the baseline while y grows downwards: a pen at y 100 and
    // a top of 12 start the glyph at row 88.
    const SInt32 left = x + glyph.left, top = y - glyph.top;
    if (left >= mBox.right || top >= mBox.bottom || left + glyph.width <= mBox.left || top + glyph.height <= mBox.top)
        return;
    if (mRectClip) {
        const SInt32 firstRow = std::max<SInt32>(top, mBox.top), endRow = std::min<SInt32>(top + glyph.height, mBox.bottom);
        const SInt32 x0 = std::max<SInt32>(left, mBox.left), x1 = std::min<SInt32>(left + glyph.width, mBox.right);
        // Skips the rows and columns cut off by the clip. Coverage rows are exactly one glyph
        // width apart: with left 10 and a box starting at 13, each row is read from its fourth
        // byte.
        const UInt8* coverage = glyph.coverage.data() + size_t(firstRow - top) * size_t(glyph.width) + (x0 - left);
        if (mPixels.depth == 32 && mMode != srcXor) {
            const UInt32 inkWord = QDWordOfRGB(mInk);
            UInt8* p = mPixels.base + SInt64(firstRow - mPixels.bounds.top) * mPixels.rowBytes
                + size_t(x0 - mPixels.bounds.left) * 4;
            for (SInt32 y = firstRow; y < endRow; ++y, p += mPixels.rowBytes, coverage += glyph.width)
                BlendRun32(p, coverage, x1 - x0, mInk, inkWord);
        } else {
            for (SInt32 y = firstRow; y < endRow; ++y, coverage += glyph.width)
                Span(y, x0, x1, x0, coverage);
        }
    } else {
        for (SInt32 row = 0; row < glyph.height; ++row)
            Row(top + row, left, &glyph.coverage[size_t(row) * size_t(glyph.width)], glyph.width);
    }
    // Notes the glyph's whole box, which may take in pixels that had no coverage.
    Written(top, left, top + glyph.height, left + glyph.width);
}

void GlyphPainter::Written(SInt32 top, SInt32 left, SInt32 bottom, SInt32 right)
{
    top = std::max<SInt32>(top, mBox.top);
    left = std::max<SInt32>(left, mBox.left);
    bottom = std::min<SInt32>(bottom, mBox.bottom);
    right = std::min<SInt32>(right, mBox.right);
    if (top >= bottom || left >= right)
        return;
    // An empty box is replaced, not joined: its initial zeros would otherwise stretch the area to
    // the origin.
    if (mWrittenTop >= mWrittenBottom || mWrittenLeft >= mWrittenRight) {
        mWrittenTop = top;
        mWrittenLeft = left;
        mWrittenBottom = bottom;
        mWrittenRight = right;
        return;
    }
    mWrittenTop = std::min(mWrittenTop, top);
    mWrittenLeft = std::min(mWrittenLeft, left);
    mWrittenBottom = std::max(mWrittenBottom, bottom);
    mWrittenRight = std::max(mWrittenRight, right);
}

void GlyphPainter::Fill(SInt32 left, SInt32 top, SInt32 right, SInt32 bottom)
{
    if (!mVisible || right <= left)
        return;
    // One row of full coverage serves every line, so a fill follows the same clip and mode as
    // glyphs do, inverting under srcXor.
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
        // Edges come in left and right pairs. A run from 15 to 35 over edges 10, 20, 30, 40 gives
        // spans 15 to 20 and 30 to 35; a pair outside the run gives an empty span.
        for (UInt32 i = band.begin; i + 1 < band.end; i += 2)
            Span(y, std::max<SInt32>(x, edges[i]), std::min<SInt32>(x + count, edges[i + 1]), x, coverage);
        return;
    }
}

// x is where coverage[0] lies, while x0 and x1 bound the part to draw. Nothing is clipped here, so
// callers must have cut both the row and the ends to the clip.
void GlyphPainter::Span(SInt32 y, SInt32 x0, SInt32 x1, SInt32 x, const UInt8* coverage)
{
    const SInt32 py = y - mPixels.bounds.top;
    UInt8* row = mPixels.base + SInt64(py) * mPixels.rowBytes;
    if (mPixels.depth == 32 && mMode != srcXor) {
        // The usual case, kept tight: 32-bit pixels blended towards the ink.
        BlendRun32(row + size_t(x0 - mPixels.bounds.left) * 4, coverage + (x0 - x), x1 - x0, mInk, QDWordOfRGB(mInk));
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
            // Inverting cannot be partial, so coverage counts from 128 up. The first byte of the
            // pixel is left alone.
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
    // Neighbouring pixels often share a colour, so the last conversion is kept. The initial
    // 0xFFFFFFFF lies outside 0x00RRGGBB, so the first pixel is always converted.
    if (rgb != mLastRGB) {
        mLastRGB = rgb;
        mLastRaw = mPixels.FromRGB(rgb);
    }
    mPixels.Set(px, py, mLastRaw);
}

} // namespace grix::fonts
