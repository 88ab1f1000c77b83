#include "toolbox/quickdraw/QDCopyBits.h"

#include "toolbox/quickdraw/QDBlit.h"
#include "toolbox/quickdraw/QDPictRecorder.h"
#include "toolbox/quickdraw/QDPort.h"
#include "toolbox/quickdraw/QDProcs.h"
#include "toolbox/quickdraw/QDRaster.h"
#include "toolbox/quickdraw/QDRect.h"
#include "toolbox/quickdraw/QDRegion.h"
#include "toolbox/quickdraw/QDShapes.h"
#include "toolbox/quickdraw/QDState.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <type_traits>
#include <vector>

namespace {

enum class SourceAction { Copy, Or, Xor, Bic, Transparent, Hilite };

// An unscaled 32-bit copy within one pixel map through a rectangle (scrolling) moves its rows
// in place, taken in the order that reads each row before it is overwritten; anything else
// reads from a copy of the source.
bool MovesInPlace(const QDPixels& src, const QDPixels& dst, const Rect& srcRect, const Rect& dstRect, SInt16 mode,
                  const QDSpanRegion& clip, UInt32 fore, UInt32 back)
{
    return src.base == dst.base && src.rowBytes == dst.rowBytes && src.depth == 32 && dst.depth == 32
        && std::memcmp(&src.bounds, &dst.bounds, sizeof(Rect)) == 0 && mode == srcCopy && fore == 0
        && back == 0xFFFFFF && srcRect.right - srcRect.left == dstRect.right - dstRect.left
        && srcRect.bottom - srcRect.top == dstRect.bottom - dstRect.top && clip.IsRect();
}

// A copy drawn smaller than its source gives each destination pixel the mean colour of the
// source pixels it covers (a box filter), so that thin lines and fine detail stay as paler
// lines instead of falling between the pixels a nearest-pixel copy picks. Along a side that is
// enlarged a pixel covers one source pixel, the nearest. Each source row is read once per
// destination row it serves, into sums per source column that each pixel then adds up: red and
// blue side by side in one word, 16 bits each, which holds 257 pixels (a box taller than that
// takes every n-th row; one wider adds the halves apart).
class ShrinkingCopy {
public:
    ShrinkingCopy(const QDPixels& src, const QDPixels& dst, const Rect& srcRect, const Rect& dstRect,
                  const std::vector<UInt32>& sourceColours, bool invertSource, bool colourise, UInt32 fore, UInt32 back)
        : mSrc(src), mDst(dst), mSrcRect(srcRect), mDstRect(dstRect), mSourceColours(sourceColours),
          mInvert(invertSource), mColourise(colourise), mFore(fore), mBack(back)
    {
    }

    void Span(SInt32 y, SInt32 left, SInt32 right)
    {
        const SInt32 srcH = mSrcRect.bottom - mSrcRect.top, dstH = mDstRect.bottom - mDstRect.top;
        SInt32 rowFrom = mSrcRect.top + SInt32((SInt64(y - mDstRect.top) * srcH) / dstH);
        SInt32 rowTo = std::max(rowFrom + 1, mSrcRect.top + SInt32((SInt64(y + 1 - mDstRect.top) * srcH) / dstH));
        rowFrom = std::max<SInt32>(rowFrom, mSrc.bounds.top);
        rowTo = std::min<SInt32>(rowTo, mSrc.bounds.bottom);
        if (rowFrom >= rowTo || left >= right)
            return;
        if (left != mLeft || right != mRight) {
            mLeft = left;
            mRight = right;
            mHasColumns = Columns(left, right);
        }
        if (!mHasColumns)
            return;
        const SInt32 rowStep = (rowTo - rowFrom + kMostPacked - 1) / kMostPacked;
        const UInt32 rows = UInt32((rowTo - rowFrom + rowStep - 1) / rowStep);
        AddRows(rowFrom, rowTo, rowStep);
        const UInt32* redBlue = mRedBlue.data();
        const UInt32* green = mGreen.data();
        const UInt64* reciprocal = Reciprocals(rows);
        const SInt32 dpy = y - mDst.bounds.top;
        UInt32* words = mDst.depth == 32
            ? reinterpret_cast<UInt32*>(mDst.base + SInt64(dpy) * mDst.rowBytes) + (left - mDst.bounds.left)
            : nullptr;
        const bool packed = UInt32(mWidest) * rows <= kMostPacked;
        const size_t count = size_t(right - left);
        // Boxes of one width side by side (a copy by a whole factor) are added up without
        // looking up each one's columns.
        auto means = [&](auto fixedWidth) {
            constexpr SInt32 kWidth = decltype(fixedWidth)::value;
            for (size_t i = 0; i < count; ++i) {
                const SInt32 first = kWidth ? SInt32(i) * kWidth : mFirst[i];
                const SInt32 last = kWidth ? first + kWidth : mLast[i];
                if (first >= last)
                    continue; // no source there: the ground stays
                UInt32 high = 0, low = 0, g = 0;
                if (packed) {
                    UInt32 lanes = 0;
                    for (SInt32 k = first; k < last; ++k) {
                        lanes += redBlue[k];
                        g += green[k];
                    }
                    high = lanes >> 16;
                    low = lanes & 0xFFFF;
                } else {
                    for (SInt32 k = first; k < last; ++k) {
                        high += redBlue[k] >> 16;
                        low += redBlue[k] & 0xFFFF;
                        g += green[k];
                    }
                }
                // The mean, rounded, as a multiplication by the reciprocal of the count.
                const UInt64 by = reciprocal[kWidth ? 0 : i];
                auto mean = [by](UInt32 sum) { return UInt32((UInt64(sum) * by + (UInt64(1) << 31)) >> 32); };
                const UInt32 r = mean(kRedHigh ? high : low), b = mean(kRedHigh ? low : high);
                const UInt32 rgb = r << 16 | mean(g) << 8 | b;
                if (words)
                    words[i] = QDWordOfRGB(rgb);
                else
                    mDst.Set(left + SInt32(i) - mDst.bounds.left, dpy, mDst.FromRGB(rgb));
            }
        };
        switch (mEvenWidth) {
        case 1: means(std::integral_constant<SInt32, 1>{}); break;
        case 2: means(std::integral_constant<SInt32, 2>{}); break;
        case 3: means(std::integral_constant<SInt32, 3>{}); break;
        case 4: means(std::integral_constant<SInt32, 4>{}); break;
        default: means(std::integral_constant<SInt32, 0>{}); break;
        }
    }

private:
    static constexpr UInt32 kMostPacked = 257; // 257 x 255 fits 16 bits

    // Red and blue of a 32-bit pixel (pad, red, green, blue bytes) as it lies in memory, in the
    // halves of a word: red in the high half where the word reads big-endian.
    static constexpr bool kRedHigh = std::endian::native == std::endian::big;
    static UInt32 RedBlueOfWord(UInt32 word) { return kRedHigh ? word & 0x00FF00FF : (word >> 8) & 0x00FF00FF; }
    static UInt32 GreenOfWord(UInt32 word) { return kRedHigh ? (word >> 8) & 0xFF : (word >> 16) & 0xFF; }
    // The same of a 0x00RRGGBB colour.
    static UInt32 RedBlueOfRGB(UInt32 rgb) { return kRedHigh ? rgb & 0x00FF00FF : (rgb >> 16 & 0xFF) | (rgb & 0xFF) << 16; }

    // Each source column's sums over rows [from, to) in steps of step.
    void AddRows(SInt32 from, SInt32 to, SInt32 step)
    {
        const size_t columns = size_t(mColTo - mColFrom);
        mRedBlue.resize(columns);
        mGreen.resize(columns);
        UInt32* redBlue = mRedBlue.data();
        UInt32* green = mGreen.data();
        const bool direct = mSrc.depth == 32 && !mInvert && !mColourise;
        // The first row sets the sums, the others add to them.
        auto add = [&](bool first, auto&& redBlueAt, auto&& greenAt) {
            if (first) {
                for (size_t k = 0; k < columns; ++k) {
                    redBlue[k] = redBlueAt(k);
                    green[k] = greenAt(k);
                }
                return;
            }
            for (size_t k = 0; k < columns; ++k) {
                redBlue[k] += redBlueAt(k);
                green[k] += greenAt(k);
            }
        };
        for (SInt32 sy = from; sy < to; sy += step) {
            if (direct) {
                const UInt32* pixels = reinterpret_cast<const UInt32*>(mSrc.base + SInt64(sy - mSrc.bounds.top) * mSrc.rowBytes)
                    + (mColFrom - mSrc.bounds.left);
                add(sy == from, [pixels](size_t k) { return RedBlueOfWord(pixels[k]); },
                    [pixels](size_t k) { return GreenOfWord(pixels[k]); });
                continue;
            }
            ReadRow(sy - mSrc.bounds.top);
            const UInt32* colours = mColours.data();
            add(sy == from, [colours](size_t k) { return RedBlueOfRGB(colours[k]); },
                [colours](size_t k) { return (colours[k] >> 8) & 0xFF; });
        }
    }

    // 2^32 over each pixel's count of source pixels, rounded up, for boxes of that many rows (the
    // mean it gives is rounded exactly for fewer than 4,104 pixels, within one level past them);
    // the two counts of rows a copy's boxes take are kept.
    const UInt64* Reciprocals(UInt32 rows)
    {
        for (Reciprocal& kept : mReciprocals)
            if (kept.rows == rows)
                return kept.values.data();
        Reciprocal& made = mReciprocals[mNextReciprocal];
        mNextReciprocal ^= 1;
        made.rows = rows;
        made.values.resize(mFirst.size());
        for (size_t i = 0; i < mFirst.size(); ++i) {
            const UInt64 n = UInt64(std::max(mLast[i] - mFirst[i], 1)) * rows;
            made.values[i] = ((UInt64(1) << 32) + n - 1) / n;
        }
        return made.values.data();
    }

    // The source columns each destination column of [left, right) covers, as [mFirst, mLast)
    // from mColFrom, within the source's pixels; false when none lie there.
    bool Columns(SInt32 left, SInt32 right)
    {
        const SInt32 srcW = mSrcRect.right - mSrcRect.left, dstW = mDstRect.right - mDstRect.left;
        const size_t count = size_t(right - left);
        mFirst.resize(count);
        mLast.resize(count);
        mWidest = 0;
        for (Reciprocal& kept : mReciprocals)
            kept.rows = 0;
        auto column = [&](SInt32 d) { return mSrcRect.left + SInt32((SInt64(d - mDstRect.left) * srcW) / dstW); };
        mColFrom = std::max<SInt32>(column(left), mSrc.bounds.left);
        mColTo = std::min<SInt32>(std::max(column(right), column(right - 1) + 1), mSrc.bounds.right);
        if (mColFrom >= mColTo)
            return false;
        for (size_t i = 0; i < count; ++i) {
            const SInt32 d = left + SInt32(i);
            const SInt32 from = column(d);
            const SInt32 to = std::max(column(d + 1), from + 1);
            mFirst[i] = std::clamp(from, mColFrom, mColTo) - mColFrom;
            mLast[i] = std::clamp(to, mColFrom, mColTo) - mColFrom;
            mWidest = std::max(mWidest, mLast[i] - mFirst[i]);
        }
        mEvenWidth = mWidest;
        for (size_t i = 0; i < count && mEvenWidth != 0; ++i)
            if (mFirst[i] != SInt32(i) * mWidest || mLast[i] != mFirst[i] + mWidest)
                mEvenWidth = 0;
        return true;
    }

    // The colours of source row py (of the pixels), columns [mColFrom, mColTo), as the copy sees them.
    void ReadRow(SInt32 py)
    {
        const SInt32 first = mColFrom - mSrc.bounds.left;
        const size_t n = size_t(mColTo - mColFrom);
        mColours.resize(n);
        UInt32* out = mColours.data();
        const UInt8* row = mSrc.base + SInt64(py) * mSrc.rowBytes;
        if (mSrc.depth <= 8 && !mSourceColours.empty()) {
            const UInt32 depth = UInt32(mSrc.depth), mask = (1u << depth) - 1;
            for (size_t i = 0; i < n; ++i) {
                const UInt32 bit = (UInt32(first) + UInt32(i)) * depth;
                out[i] = mSourceColours[(row[bit >> 3] >> (8 - depth - (bit & 7))) & mask];
            }
        } else {
            for (size_t i = 0; i < n; ++i)
                out[i] = mSrc.ToRGB(mSrc.Get(first + SInt32(i), py));
        }
        if (!mInvert && !mColourise)
            return;
        for (size_t i = 0; i < n; ++i) {
            UInt32 s = out[i];
            if (mInvert)
                s = ~s & 0xFFFFFF;
            if (mColourise)
                s = ((~s & mFore) | (s & mBack)) & 0xFFFFFF;
            out[i] = s;
        }
    }

    struct Reciprocal {
        UInt32 rows = 0;
        std::vector<UInt64> values; // per destination column
    };

    const QDPixels& mSrc;
    const QDPixels& mDst;
    const Rect mSrcRect, mDstRect;
    const std::vector<UInt32>& mSourceColours;
    const bool mInvert, mColourise;
    const UInt32 mFore, mBack;
    // The columns of the last span, kept for the rows that follow with the same span.
    SInt32 mLeft = 0, mRight = 0;
    bool mHasColumns = false;
    SInt32 mColFrom = 0, mColTo = 0;
    std::vector<SInt32> mFirst, mLast; // per destination column, from mColFrom
    SInt32 mWidest = 0;                 // the most columns one covers
    SInt32 mEvenWidth = 0;              // the width of every box where all are alike and side by side, else 0
    Reciprocal mReciprocals[2];
    size_t mNextReciprocal = 0;
    std::vector<UInt32> mRedBlue, mGreen; // per source column, down the rows of a pixel
    std::vector<UInt32> mColours;
};

} // namespace

void QDBlit(const QDPixels& src, const QDPixels& dst, const Rect& srcRect, const Rect& dstRect, SInt16 mode,
            const QDSpanRegion& clip, UInt32 fore, UInt32 back)
{
    const SInt32 srcW = srcRect.right - srcRect.left, srcH = srcRect.bottom - srcRect.top;
    const SInt32 dstW = dstRect.right - dstRect.left, dstH = dstRect.bottom - dstRect.top;
    if (srcW <= 0 || srcH <= 0 || dstW <= 0 || dstH <= 0)
        return;
    SourceAction action = SourceAction::Copy;
    bool invertSource = false;
    if (mode >= srcCopy && mode <= notSrcBic) {
        invertSource = (mode & 4) != 0;
        action = SourceAction(mode & 3);
    } else if (mode == transparent) {
        action = SourceAction::Transparent;
    } else if (mode == hilite) {
        action = SourceAction::Hilite;
    }
    // Colourising maps black to the fore colour and white to the back colour.
    const bool colourise = action != SourceAction::Transparent && (fore != 0 || back != 0xFFFFFF);
    const bool fast = src.depth == 32 && dst.depth == 32 && action == SourceAction::Copy && !invertSource && !colourise;
    const UInt32 hiliteRGB = QDRGBOf(QDGlobalState().hiliteRGB);
    // Indexed sources: every index's colour once, not a table search per pixel.
    std::vector<UInt32> sourceColours;
    if (src.depth <= 8) {
        sourceColours.resize(size_t(1) << src.depth);
        for (UInt32 i = 0; i < sourceColours.size(); ++i)
            sourceColours[i] = src.ToRGB(i);
    }
    const QDSpanRegion area = QDSpanRegion::Combine(
        QDSpanRegion::Combine(QDSpanRegion(dstRect), QDSpanRegion(dst.bounds), QDSpanRegion::Op::Sect), clip,
        QDSpanRegion::Op::Sect);
    if (action == SourceAction::Copy && (dstW < srcW || dstH < srcH)) {
        ShrinkingCopy copy(src, dst, srcRect, dstRect, sourceColours, invertSource, colourise, fore, back);
        area.ForEachSpan([&](SInt32 top, SInt32 bottom, SInt32 left, SInt32 right) {
            for (SInt32 y = top; y < bottom; ++y)
                copy.Span(y, left, right);
        });
        const Rect written = area.Bounds();
        QDPixelsWritten(dst, written.top, written.left, written.bottom, written.right);
        return;
    }
    auto copyRow = [&](SInt32 y, SInt32 left, SInt32 right) {
        const SInt32 sy = srcRect.top + SInt32((SInt64(y - dstRect.top) * srcH) / dstH);
        const SInt32 spy = sy - src.bounds.top;
        if (spy < 0 || spy >= src.Height())
            return;
        const SInt32 dpy = y - dst.bounds.top;
        if (fast) {
            const UInt32* srcRow = reinterpret_cast<const UInt32*>(src.base + SInt64(spy) * src.rowBytes);
            UInt32* dstRow = reinterpret_cast<UInt32*>(dst.base + SInt64(dpy) * dst.rowBytes);
            if (srcW == dstW) {
                // Unscaled (scrolling, offscreen copies): one move per span.
                const SInt32 shift = srcRect.left - dstRect.left - src.bounds.left;
                const SInt32 from = std::max(left, -shift), to = std::min(right, src.Width() - shift);
                if (from < to)
                    std::memmove(dstRow + (from - dst.bounds.left), srcRow + (from + shift),
                                 size_t(to - from) * sizeof(UInt32));
                return;
            }
            for (SInt32 x = left; x < right; ++x) {
                const SInt32 spx = srcRect.left + SInt32((SInt64(x - dstRect.left) * srcW) / dstW) - src.bounds.left;
                if (spx >= 0 && spx < src.Width())
                    dstRow[x - dst.bounds.left] = srcRow[spx];
            }
            return;
        }
        for (SInt32 x = left; x < right; ++x) {
            const SInt32 spx = srcRect.left + SInt32((SInt64(x - dstRect.left) * srcW) / dstW) - src.bounds.left;
            if (spx < 0 || spx >= src.Width())
                continue;
            const UInt32 raw = src.Get(spx, spy);
            UInt32 s = sourceColours.empty() ? src.ToRGB(raw) : sourceColours[raw];
            if (invertSource)
                s = ~s & 0xFFFFFF;
            if (colourise)
                s = ((~s & fore) | (s & back)) & 0xFFFFFF;
            const SInt32 dpx = x - dst.bounds.left;
            const bool white = s == (colourise ? back : 0xFFFFFF);
            switch (action) {
            case SourceAction::Copy:
                dst.Set(dpx, dpy, dst.FromRGB(s));
                break;
            case SourceAction::Or:
                if (!white)
                    dst.Set(dpx, dpy, dst.FromRGB(s));
                break;
            case SourceAction::Xor:
                if (!white)
                    dst.Set(dpx, dpy, dst.Get(dpx, dpy) ^ dst.InvertMask());
                break;
            case SourceAction::Bic:
                if (!white)
                    dst.Set(dpx, dpy, dst.FromRGB(back));
                break;
            case SourceAction::Transparent:
                if (s != back)
                    dst.Set(dpx, dpy, dst.FromRGB(s));
                break;
            case SourceAction::Hilite: {
                if (white)
                    break;
                const UInt32 d = dst.ToRGB(dst.Get(dpx, dpy));
                if (d == back)
                    dst.Set(dpx, dpy, dst.FromRGB(hiliteRGB));
                else if (d == hiliteRGB)
                    dst.Set(dpx, dpy, dst.FromRGB(back));
                break;
            }
            }
        }
    };
    if (src.base == dst.base && dstRect.top > srcRect.top && area.IsRect()) {
        // Moving down within one pixel map: each row is read before the rows above it overwrite it.
        const Rect box = area.Bounds();
        for (SInt32 y = box.bottom; y-- > box.top;)
            copyRow(y, box.left, box.right);
    } else {
        area.ForEachSpan([&](SInt32 top, SInt32 bottom, SInt32 left, SInt32 right) {
            for (SInt32 y = top; y < bottom; ++y)
                copyRow(y, left, right);
        });
    }
    const Rect written = area.Bounds();
    QDPixelsWritten(dst, written.top, written.left, written.bottom, written.right);
}

void CopyBits(const BitMap* srcBits, const BitMap* dstBits, const Rect* srcRect, const Rect* dstRect, short mode,
              RgnHandle maskRgn)
{
    QDPixels src, dst;
    if (!srcRect || !dstRect || !QDPixels::From(srcBits, src))
        return;
    CGrafPtr port = QDCurrentPort();
    const bool toPort = port && port->portPixMap && dstBits == reinterpret_cast<const BitMap*>(*port->portPixMap);
    if (toPort && port->picSave) {
        QDRecordBits(port, srcBits, *srcRect, *dstRect, mode, maskRgn);
        return;
    }
    if (toPort && port->grafProcs) {
        if (port->grafProcs->bitsProc)
            port->grafProcs->bitsProc(srcBits, srcRect, dstRect, mode, maskRgn);
        return;
    }
    if (!QDPixels::From(dstBits, dst))
        return;
    QDSpanRegion clip(dst.bounds);
    if (toPort && !QDPortClip(port, clip))
        return;
    if (maskRgn) {
        QDSpanRegion mask;
        if (!QDSpanRegion::FromHandle(maskRgn, mask))
            return;
        clip = QDSpanRegion::Combine(clip, mask, QDSpanRegion::Op::Sect);
    }
    UInt32 fore = 0, back = 0xFFFFFF;
    if (port) {
        fore = QDRGBOf(port->rgbFgColor);
        back = QDRGBOf(port->rgbBkColor);
    }
    std::vector<UInt8> copy;
    if (src.base == dst.base && !MovesInPlace(src, dst, *srcRect, *dstRect, mode, clip, fore, back)) {
        // Copying within one pixel map (scrolling): read from a copy of the source rows.
        const SInt32 top = std::max<SInt32>(srcRect->top, src.bounds.top);
        const SInt32 bottom = std::min<SInt32>(srcRect->bottom, src.bounds.bottom);
        if (top >= bottom)
            return;
        const UInt8* first = src.base + SInt64(top - src.bounds.top) * src.rowBytes;
        copy.assign(first, first + SInt64(bottom - top) * src.rowBytes);
        src.base = copy.data();
        src.bounds.top = SInt16(top);
        src.bounds.bottom = SInt16(bottom);
    }
    QDBlit(src, dst, *srcRect, *dstRect, mode, clip, fore, back);
}

void ScrollRect(const Rect* r, short dh, short dv, RgnHandle updateRgn)
{
    CGrafPtr port = QDCurrentPort();
    if (!r || !port) {
        if (updateRgn)
            SetEmptyRgn(updateRgn);
        return;
    }
    // What shows of r before the move, and where it lands inside r.
    RgnHandle shown = NewRgn();
    RgnHandle moved = NewRgn();
    RgnHandle vacated = updateRgn ? updateRgn : NewRgn();
    if (!shown || !moved || !vacated) {
        if (shown)
            DisposeRgn(shown);
        if (moved)
            DisposeRgn(moved);
        if (vacated && vacated != updateRgn)
            DisposeRgn(vacated);
        return;
    }
    RectRgn(shown, r);
    SectRgn(shown, port->visRgn, shown);
    SectRgn(shown, port->clipRgn, shown);
    CopyRgn(shown, moved);
    OffsetRgn(moved, dh, dv);
    SectRgn(moved, shown, moved);
    if ((dh != 0 || dv != 0) && !EmptyRgn(moved)) {
        Rect dst = *r;
        OffsetRect(&dst, dh, dv);
        const BitMap* bits = GetPortBitMapForCopyBits(port);
        const RGBColor fore = port->rgbFgColor, back = port->rgbBkColor;
        port->rgbFgColor = RGBColor{0, 0, 0};
        port->rgbBkColor = RGBColor{0xFFFF, 0xFFFF, 0xFFFF};
        CopyBits(bits, bits, r, &dst, srcCopy, moved);
        port->rgbFgColor = fore;
        port->rgbBkColor = back;
    }
    DiffRgn(shown, moved, vacated);
    EraseRgn(vacated);
    DisposeRgn(shown);
    DisposeRgn(moved);
    if (vacated != updateRgn)
        DisposeRgn(vacated);
}
