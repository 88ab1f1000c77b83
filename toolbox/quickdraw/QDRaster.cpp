/*
 * Paints shapes and rectangles into a port's pixel map. A QDInk holds pattern, colours and mode;
 * Resolve turns it into raw values for the map's depth, the shape is cut to pixel bounds, clip and
 * visible region, and PaintSpans writes what is left and reports it through QDPixelsWritten.
 * QDPortClipRect finds the cheap case where the clipping is one rectangle, and QDPortClip does the
 * full region work otherwise. The painting functions do not ask QDDrawingShows, so that test is
 * left to their callers.
 */
#include "toolbox/quickdraw/QDRaster.h"

#include "toolbox/memory/MacMemory.h"
#include "toolbox/quickdraw/QDPixels.h"
#include "toolbox/quickdraw/QDShapeScan.h"
#include "toolbox/quickdraw/QDState.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

constexpr Pattern kBlack{{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}};

// The first four stand in the order of the low two bits of a transfer mode, because Resolve casts
// those bits straight to this type.
enum class Action { Copy, Or, Xor, Bic, Hilite };

// The ink reduced to raw pixel values of one pixel map.
struct RawInk {
    // The pattern as given; inverted is applied when a row is read, not here.
    UInt8 rows[8];
    bool inverted; // the not-forms: clear pattern bits draw
    Action action;
    // Values as they lie in the pixel map, so that Apply needs no conversion for each pixel.
    UInt32 fore, back, hilite, invert, compareMask;
};

RawInk Resolve(const QDPixels& pixels, const QDInk& ink)
{
    RawInk raw{};
    std::memcpy(raw.rows, ink.pat.pat, 8);
    SInt16 mode = ink.mode;
    if (mode == hilite) {
        raw.action = Action::Hilite;
    } else {
        if (mode < 0 || mode > notPatBic)
            mode = patCopy; // arithmetic modes paint shapes as copy
        // Bit 2 marks the not-forms and the low two bits pick the action: notPatXor is 14, binary
        // 1110, so it is inverted with action 2, Xor.
        raw.inverted = (mode & 4) != 0;
        raw.action = Action(mode & 3);
    }
    // 32-bit maps are painted as memory words; the others through raw values.
    const bool direct32 = pixels.depth == 32;
    auto toRaw = [&](UInt32 rgb) {
        const UInt32 value = pixels.FromRGB(rgb);
        return direct32 ? QDWordOfRGB(value) : value;
    };
    raw.fore = toRaw(ink.fore);
    raw.back = toRaw(ink.back);
    raw.hilite = toRaw(QDRGBOf(QDGlobalState().hiliteRGB));
    raw.invert = direct32 ? QDWordOfRGB(0xFFFFFF) : pixels.InvertMask();
    // At 32 bits only the bits that white sets take part in comparisons, so a differing spare byte
    // does not keep a pixel from matching; at other depths the whole value counts.
    raw.compareMask = direct32 ? QDWordOfRGB(0xFFFFFF) : ~UInt32(0);
    return raw;
}

// Gives the new value of one pixel from its pattern bit and its old value. Copy alone ignores the
// old value, so it alone paints the background where the bit is clear.
inline UInt32 Apply(const RawInk& ink, bool bit, UInt32 dst)
{
    switch (ink.action) {
    case Action::Copy:
        return bit ? ink.fore : ink.back;
    case Action::Or:
        return bit ? ink.fore : dst;
    case Action::Xor:
        return bit ? dst ^ ink.invert : dst;
    case Action::Bic:
        return bit ? ink.back : dst;
    // Swaps background and highlight colour and leaves other colours as they are, so highlighting
    // the same pixels twice restores them.
    case Action::Hilite:
        if (!bit)
            return dst;
        if ((dst & ink.compareMask) == (ink.back & ink.compareMask))
            return ink.hilite;
        if ((dst & ink.compareMask) == (ink.hilite & ink.compareMask))
            return ink.back;
        return dst;
    }
    return dst;
}

// One span [x0, x1) of local row y; px, py are the pixel coordinates of (x0, y).
void PaintSpan32(const QDPixels& pixels, const RawInk& ink, SInt32 y, SInt32 x0, SInt32 x1, SInt32 px, SInt32 py)
{
    UInt32* p = reinterpret_cast<UInt32*>(pixels.base + SInt64(py) * pixels.rowBytes) + px;
    // The pattern row comes from the local coordinate, not the pixel one, so shapes painted
    // separately line up. The mask works for negative rows too: -1 & 7 is 7.
    UInt8 bits = ink.rows[y & 7];
    if (ink.inverted)
        bits = UInt8(~bits);
    const SInt32 count = x1 - x0;
    if (ink.action == Action::Copy && (bits == 0xFF || bits == 0x00)) {
        std::fill(p, p + count, bits ? ink.fore : ink.back);
        return;
    }
    // In the other modes a clear bit leaves its pixel alone, so a row without set bits has nothing
    // to do.
    if (bits == 0 && ink.action != Action::Copy)
        return;
    for (SInt32 i = 0; i < count; ++i) {
        const SInt32 x = x0 + i;
        // The leftmost pixel takes the highest bit: x = 10 gives 10 & 7 = 2, so bit 5 is read.
        const bool bit = (bits >> (7 - (x & 7))) & 1;
        p[i] = Apply(ink, bit, p[i]);
    }
}

// The same painting for the other depths, pixel by pixel through Get and Set, which know how
// pixels are packed.
void PaintSpanAny(const QDPixels& pixels, const RawInk& ink, SInt32 y, SInt32 x0, SInt32 x1, SInt32 px, SInt32 py)
{
    UInt8 bits = ink.rows[y & 7];
    if (ink.inverted)
        bits = UInt8(~bits);
    for (SInt32 x = x0; x < x1; ++x, ++px) {
        const bool bit = (bits >> (7 - (x & 7))) & 1;
        pixels.Set(px, py, Apply(ink, bit, pixels.Get(px, py)));
    }
}

// A copy whose pattern is all set or all clear paints one value everywhere: its value.
bool SolidCopy(const RawInk& ink, UInt32& outValue)
{
    UInt64 rows;
    // Takes all eight pattern rows as one number, so a single comparison shows whether every bit
    // is set or clear.
    std::memcpy(&rows, ink.rows, 8);
    if (ink.action != Action::Copy || (rows != 0 && rows != ~UInt64(0)))
        return false;
    // Foreground is used when exactly one of the two holds: an all-set pattern, or inversion. An
    // all-clear pattern under notPatCopy therefore paints the foreground.
    outValue = (rows != 0) != ink.inverted ? ink.fore : ink.back;
    return true;
}

// Paints the block from top to bottom and left to right, the far edges left out. Nothing is
// clipped here: the caller must have cut the block to the pixel bounds, or writes would land
// outside the map.
void PaintSpans(const QDPixels& pixels, const RawInk& ink, SInt32 top, SInt32 bottom, SInt32 left, SInt32 right)
{
    const SInt32 px = left - pixels.bounds.left;
    UInt32 solid;
    if (pixels.depth == 32 && SolidCopy(ink, solid)) {
        // The usual painting, erasing and filling: one word in every row, without the pattern.
        UInt8* row = pixels.base + SInt64(top - pixels.bounds.top) * pixels.rowBytes + SInt64(px) * 4;
        const SInt32 count = right - left;
        for (SInt32 y = top; y < bottom; ++y, row += pixels.rowBytes) {
            UInt32* p = reinterpret_cast<UInt32*>(row);
            std::fill(p, p + count, solid);
        }
        QDPixelsWritten(pixels, top, left, bottom, right);
        return;
    }
    for (SInt32 y = top; y < bottom; ++y) {
        const SInt32 py = y - pixels.bounds.top;
        if (pixels.depth == 32)
            PaintSpan32(pixels, ink, y, left, right, px, py);
        else
            PaintSpanAny(pixels, ink, y, left, right, px, py);
    }
    QDPixelsWritten(pixels, top, left, bottom, right);
}

// A region that is one rectangle has no data after its bounding box, so its handle is exactly the
// size of the fixed record. An empty region passes as well, with an empty box.
bool RectOfRegion(RgnHandle rgn, Rect& r)
{
    if (!rgn || !*rgn || GetHandleSize(Handle(rgn)) != Size(sizeof(MacRegion)))
        return false;
    r = (**rgn).rgnBBox;
    return true;
}

} // namespace

QDInk QDPenInk(CGrafPtr port)
{
    return QDInk{port->pnPat, QDRGBOf(port->rgbFgColor), QDRGBOf(port->rgbBkColor), port->pnMode};
}

QDInk QDFillInk(CGrafPtr port, const Pattern& pat)
{
    return QDInk{pat, QDRGBOf(port->rgbFgColor), QDRGBOf(port->rgbBkColor), patCopy};
}

QDInk QDEraseInk(CGrafPtr port)
{
    return QDInk{port->bkPat, QDRGBOf(port->rgbFgColor), QDRGBOf(port->rgbBkColor), patCopy};
}

// A clear highlight bit asks for highlighting instead of inversion, for one call only: the bit is
// set again here. Call this once for each shape, since a second call would get plain Xor.
QDInk QDInvertInk(CGrafPtr port)
{
    QDState& state = QDGlobalState();
    SInt16 mode = patXor;
    if (!(state.hiliteMode & (1u << hiliteBit))) {
        mode = hilite;
        state.hiliteMode |= UInt8(1u << hiliteBit);
    }
    return QDInk{kBlack, QDRGBOf(port->rgbFgColor), QDRGBOf(port->rgbBkColor), mode};
}

bool QDDrawingShows(CGrafPtr port)
{
    return port && port->pnVis >= 0 && !port->picSave && !port->rgnSave && !port->polySave;
}

// Intersects bounding boxes only, so it may be larger than what can really be drawn. Boxes that do
// not meet give a rectangle with its edges crossed, which has to be read as empty.
Rect QDDrawingLimit(CGrafPtr port)
{
    Rect limit = kQDNoLimit;
    auto within = [&limit](const Rect& r) {
        limit = Rect{std::max(limit.top, r.top), std::max(limit.left, r.left), std::min(limit.bottom, r.bottom),
                     std::min(limit.right, r.right)};
    };
    if (!port)
        return limit;
    if (port->clipRgn && *port->clipRgn)
        within((**port->clipRgn).rgnBBox);
    // While a picture is recorded only the clip counts; the window's visible part and the pixel
    // bounds do not limit it.
    if (port->picSave)
        return limit;
    if (port->visRgn && *port->visRgn)
        within((**port->visRgn).rgnBBox);
    if (port->portPixMap && *port->portPixMap)
        within((**port->portPixMap).bounds);
    return limit;
}

// False means that nothing can be painted, either for lack of pixels or because the limits do not
// meet; clip is then left untouched.
bool QDPortClip(CGrafPtr port, QDSpanRegion& clip)
{
    QDPixels pixels;
    if (!QDPixels::From(port->portPixMap, pixels))
        return false;
    QDSpanRegion result(pixels.bounds);
    QDSpanRegion region;
    if (QDSpanRegion::FromHandle(port->clipRgn, region))
        result = QDSpanRegion::Combine(result, region, QDSpanRegion::Op::Sect);
    if (QDSpanRegion::FromHandle(port->visRgn, region))
        result = QDSpanRegion::Combine(result, region, QDSpanRegion::Op::Sect);
    if (result.IsEmpty())
        return false;
    clip = std::move(result);
    return true;
}

// True means outBox is the exact clipping, though it may be empty. False means only that one
// rectangle could not be shown to be enough, and the caller then has to use QDPortClip.
bool QDPortClipRect(CGrafPtr port, const QDPixels& pixels, Rect& outBox)
{
    Rect clipBox, visBox;
    if (!RectOfRegion(port->clipRgn, clipBox))
        return false;
    outBox = Rect{std::max(clipBox.top, pixels.bounds.top), std::max(clipBox.left, pixels.bounds.left),
                  std::min(clipBox.bottom, pixels.bounds.bottom), std::min(clipBox.right, pixels.bounds.right)};
    if (RectOfRegion(port->visRgn, visBox)) {
        outBox = Rect{std::max(outBox.top, visBox.top), std::max(outBox.left, visBox.left),
                      std::min(outBox.bottom, visBox.bottom), std::min(outBox.right, visBox.right)};
        return true;
    }
    if (outBox.top >= outBox.bottom || outBox.left >= outBox.right)
        return true;
    // A window's visible region lacks its grow box, so it is seldom one rectangle; the clip of a
    // pane drawing inside it usually lies wholly within it. The region is read once per change.
    if (!port->visRgn || !*port->visRgn)
        return false;
    struct Cache {
        std::vector<UInt8> bytes;
        QDSpanRegion region;
        bool valid = false;
    };
    static thread_local Cache vis;
    const Size size = GetHandleSize(Handle(port->visRgn));
    const UInt8* bytes = reinterpret_cast<const UInt8*>(*port->visRgn);
    // Compares the region's contents, not its handle, because a region can be changed in place
    // under the same handle.
    if (size != Size(vis.bytes.size()) || std::memcmp(vis.bytes.data(), bytes, size_t(size)) != 0) {
        vis.bytes.assign(bytes, bytes + size);
        vis.valid = QDSpanRegion::FromHandle(port->visRgn, vis.region);
    }
    if (!vis.valid)
        return false;
    // Covered when the bands from the box's top to its bottom follow one another, each with a
    // span across the whole box.
    SInt32 y = outBox.top;
    const std::vector<SInt32>& edges = vis.region.Edges();
    // Take a 100 by 100 window without its 15-pixel corner: rows 0 to 85 span 0 to 100, and rows
    // 85 to 100 span 0 to 85. A box from (10, 10) to right 85, bottom 95 is covered by both bands;
    // with right 90 the second band fails.
    for (const QDSpanRegion::Band& band : vis.region.Bands()) {
        if (band.bottom <= y)
            continue;
        // A gap between bands means that some rows of the box are not visible at all.
        if (band.top > y)
            return false;
        bool across = false;
        // Edges come in pairs, left then right, and a single pair must reach across the whole box.
        for (UInt32 i = band.begin; i + 1 < band.end && !across; i += 2)
            across = edges[i] <= outBox.left && edges[i + 1] >= outBox.right;
        if (!across)
            return false;
        y = band.bottom;
        if (y >= outBox.bottom)
            return true;
    }
    return false;
}

void QDPaintShape(CGrafPtr port, const QDSpanRegion& shape, const QDInk& ink)
{
    QDPixels pixels;
    if (shape.IsEmpty() || !QDPixels::From(port->portPixMap, pixels))
        return;
    // Resolved once for the whole shape, since the ink is the same for each span.
    const RawInk raw = Resolve(pixels, ink);
    auto paint = [&](const QDSpanRegion& visible) {
        visible.ForEachSpan([&](SInt32 top, SInt32 bottom, SInt32 left, SInt32 right) {
            PaintSpans(pixels, raw, top, bottom, left, right);
        });
    };
    Rect box;
    if (QDPortClipRect(port, pixels, box)) {
        // Rectangular clipping, the usual case: one intersection, none when the shape lies inside.
        if (box.top >= box.bottom || box.left >= box.right)
            return;
        if (shape.IsWithin(box))
            paint(shape);
        else
            paint(QDSpanRegion::Combine(shape, QDSpanRegion(box), QDSpanRegion::Op::Sect));
        return;
    }
    QDSpanRegion clip;
    if (QDPortClip(port, clip))
        paint(QDSpanRegion::Combine(shape, clip, QDSpanRegion::Op::Sect));
}

void QDPaintRect(CGrafPtr port, const Rect& r, const QDInk& ink)
{
    if (r.top >= r.bottom || r.left >= r.right)
        return;
    Rect box;
    QDPixels pixels;
    // When the map has no usable pixels this also falls through, and QDPaintShape then returns at
    // its own test.
    if (QDPixels::From(port->portPixMap, pixels) && QDPortClipRect(port, pixels, box)) {
        // A rectangle cut by a rectangle needs no region: rows 0 to 50 under a box of rows 20 to
        // 100 leave 20 to 50. Crossed edges mean that nothing shows.
        const SInt32 top = std::max(SInt32(r.top), SInt32(box.top));
        const SInt32 left = std::max(SInt32(r.left), SInt32(box.left));
        const SInt32 bottom = std::min(SInt32(r.bottom), SInt32(box.bottom));
        const SInt32 right = std::min(SInt32(r.right), SInt32(box.right));
        if (top < bottom && left < right)
            PaintSpans(pixels, Resolve(pixels, ink), top, bottom, left, right);
        return;
    }
    QDPaintShape(port, QDSpanRegion(r), ink);
}
