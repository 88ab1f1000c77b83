/*
 * Implements pixel sets as bands of rows, each sharing one sorted list of x edges, and converts
 * them to and from the inversion data kept in region handles. Edges of all bands lie in one vector
 * and a band refers to its own by index. Bands run top to bottom without overlap, and AppendBand
 * merges equal neighbours, so a shape has one form; equality and IsRect depend on this. Combine
 * does the set operations by sweeping both regions, and UnionOf and Inset are built on it.
 */
#include "toolbox/quickdraw/QDSpanRegion.h"

#include "toolbox/memory/MacMemory.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

// Ends each scan line and also the whole data. QDClampCoord stops at 32766, so no coordinate
// written can be taken for it.
constexpr SInt16 kRgnEnd = 0x7FFF;
// Inversion words start right after the header; a handle of exactly this size holds just its
// bounding box.
constexpr size_t kRgnHeaderSize = sizeof(MacRegion);

// The counts are compared first, since std::equal would otherwise read past the end of other.
bool EdgesEqual(const std::vector<SInt32>& edges, UInt32 begin, UInt32 end, const SInt32* other, size_t count)
{
    return end - begin == count && std::equal(edges.begin() + begin, edges.begin() + end, other);
}

// Every operation gives false when both inputs are false. CombineEdges counts on that: its output
// starts outside, and closes again once both even-length lists are used up.
bool Apply(QDSpanRegion::Op op, bool inA, bool inB)
{
    switch (op) {
    case QDSpanRegion::Op::Union:
        return inA || inB;
    case QDSpanRegion::Op::Sect:
        return inA && inB;
    case QDSpanRegion::Op::Diff:
        return inA && !inB;
    case QDSpanRegion::Op::Xor:
        return inA != inB;
    }
    return false;
}

// Merges two sorted edge lists by a boolean operation.
void CombineEdges(const SInt32* a, size_t na, const SInt32* b, size_t nb, QDSpanRegion::Op op, std::vector<SInt32>& out)
{
    // Walks both lists from left to right, flipping inA or inB at each edge and writing x only
    // where the result changes. For [0,10) and [5,15), Union writes 0, 15, Diff writes 0, 5, and
    // Xor writes 0, 5, 10, 15.
    size_t i = 0, j = 0;
    bool inA = false, inB = false, inOut = false;
    while (i < na || j < nb) {
        SInt32 x;
        if (j >= nb || (i < na && a[i] < b[j]))
            x = a[i];
        else
            x = b[j];
        // All edges at x are taken from both lists before the operation is applied. So [0,5) and
        // [5,10) unite to [0,10): at 5 one closes as the other opens, and no seam is written.
        while (i < na && a[i] == x) {
            inA = !inA;
            ++i;
        }
        while (j < nb && b[j] == x) {
            inB = !inB;
            ++j;
        }
        const bool now = Apply(op, inA, inB);
        if (now != inOut) {
            out.push_back(x);
            inOut = now;
        }
    }
}

} // namespace

QDSpanRegion::QDSpanRegion(const Rect& r) : QDSpanRegion(r.top, r.left, r.bottom, r.right) {}

// An empty or inverted rectangle leaves the region without bands, which is how emptiness is told.
QDSpanRegion::QDSpanRegion(SInt32 top, SInt32 left, SInt32 bottom, SInt32 right)
{
    if (top < bottom && left < right) {
        const SInt32 edges[2] = {left, right};
        AppendBand(top, bottom, edges, 2);
    }
}

// Keeps the bands in their one form: rows without height or spans are dropped, and a band that
// continues the last one is merged into it. The edges must not point into this region's own
// mEdges, as inserting a vector's own range into itself is not allowed.
void QDSpanRegion::AppendBand(SInt32 top, SInt32 bottom, const SInt32* edges, size_t count)
{
    if (top >= bottom || count < 2)
        return;
    if (!mBands.empty()) {
        Band& last = mBands.back();
        // Rows [0,5) and [5,9) with the same edges 2, 8 become one band [0,9), which IsRect then
        // recognises. A gap between them keeps them apart.
        if (last.bottom == top && EdgesEqual(mEdges, last.begin, last.end, edges, count)) {
            last.bottom = bottom;
            return;
        }
    }
    const UInt32 begin = UInt32(mEdges.size());
    mEdges.insert(mEdges.end(), edges, edges + count);
    mBands.push_back({top, bottom, begin, UInt32(mEdges.size())});
}

// Writes out only on success, so a caller's region survives a damaged handle. The length comes
// from the handle's size, not from the rgnSize field.
bool QDSpanRegion::FromHandle(RgnHandle rgn, QDSpanRegion& out)
{
    if (!rgn || !*rgn)
        return false;
    const Size size = GetHandleSize(Handle(rgn));
    if (size < Size(kRgnHeaderSize))
        return false;
    const MacRegion& header = **rgn;
    if (size == Size(kRgnHeaderSize)) {
        out = QDSpanRegion(header.rgnBBox);
        return true;
    }
    // The size is known to exceed the header here, so the difference is positive; an odd last byte
    // is dropped by the division.
    const size_t count = size_t(size - kRgnHeaderSize) / sizeof(SInt16);
    const SInt16* data = reinterpret_cast<const SInt16*>(reinterpret_cast<const char*>(*rgn) + kRgnHeaderSize);
    return FromInversionData(data, count, out);
}

// Each line lists the x positions where inside and outside swap compared with the rows above. The
// lines (0: 2 8), (5: 8 12), (9: 2 12) give rows [0,5) with span [2,8); at 5 the edge 8 goes and
// 12 comes, giving [2,12) down to row 9, where both edges cancel.
bool QDSpanRegion::FromInversionData(const SInt16* data, size_t count, QDSpanRegion& out)
{
    QDSpanRegion result;
    std::vector<SInt32> current, next;
    size_t pos = 0;
    SInt32 lastY = 0;
    bool haveY = false;
    // Each scan-line record holds at least y and its terminator, so the walk ends within count steps.
    while (pos < count) {
        const SInt16 y = data[pos++];
        if (y == kRgnEnd)
            break;
        // Lines must go strictly downwards; a repeated y is refused as well.
        if (haveY && y <= lastY)
            return false;
        // The edges gathered so far hold for the rows between the last line and this one, so the
        // band is written before they change. No edges means a gap.
        if (haveY && !current.empty())
            result.AppendBand(lastY, y, current.data(), current.size());
        next.clear();
        size_t i = 0;
        // One below the lowest 16-bit value, so that the first x passes the rising-order test
        // whatever it is.
        SInt32 previousX = -32769;
        while (true) {
            if (pos >= count)
                return false;
            const SInt16 x = data[pos++];
            if (x == kRgnEnd)
                break;
            if (x <= previousX)
                return false;
            previousX = x;
            // Merges the line into the sorted edges in one pass: smaller edges are carried over,
            // an equal one cancels, a new one is inserted.
            while (i < current.size() && current[i] < x)
                next.push_back(current[i++]);
            if (i < current.size() && current[i] == x)
                ++i; // toggled off
            else
                next.push_back(x);
        }
        next.insert(next.end(), current.begin() + i, current.end());
        current.swap(next);
        // An odd count would leave a span without its right edge.
        if (current.size() & 1)
            return false;
        lastY = y;
        haveY = true;
    }
    if (!current.empty())
        return false; // an open region: its last line never closes the spans
    out = std::move(result);
    return true;
}

// The reverse of FromInversionData. A rectangle or empty region gives no words at all, not even
// the end mark, and ToHandle then stores the header alone.
std::vector<SInt16> QDSpanRegion::InversionData() const
{
    std::vector<SInt16> data;
    if (IsEmpty() || IsRect())
        return data;
    std::vector<SInt32> previous, toggles;
    SInt32 previousBottom = 0;
    // Writes the edges found in just one of the two lists, since an edge in both carries on and
    // needs no toggle. A line without changes is left out.
    auto emitLine = [&](SInt32 y, const std::vector<SInt32>& from, const SInt32* to, size_t toCount) {
        toggles.clear();
        size_t i = 0, j = 0;
        while (i < from.size() || j < toCount) {
            if (j >= toCount || (i < from.size() && from[i] < to[j]))
                toggles.push_back(from[i++]);
            else if (i >= from.size() || to[j] < from[i])
                toggles.push_back(to[j++]);
            else {
                ++i;
                ++j;
            }
        }
        if (toggles.empty())
            return;
        data.push_back(QDClampCoord(y));
        for (SInt32 x : toggles)
            data.push_back(QDClampCoord(x));
        data.push_back(kRgnEnd);
    };
    for (const Band& band : mBands) {
        // Before a gap, the open spans are closed at their own bottom. When the bands touch,
        // closing and opening share a line, because two lines with the same y would be refused on
        // reading.
        if (!previous.empty() && band.top != previousBottom) {
            emitLine(previousBottom, previous, nullptr, 0);
            previous.clear();
        }
        emitLine(band.top, previous, mEdges.data() + band.begin, band.end - band.begin);
        previous.assign(mEdges.begin() + band.begin, mEdges.begin() + band.end);
        previousBottom = band.bottom;
    }
    emitLine(previousBottom, previous, nullptr, 0);
    data.push_back(kRgnEnd);
    return data;
}

OSErr QDSpanRegion::ToHandle(RgnHandle rgn) const
{
    if (!rgn)
        return nilHandleErr;
    const std::vector<SInt16> data = InversionData();
    const Size size = Size(kRgnHeaderSize + data.size() * sizeof(SInt16));
    SetHandleSize(Handle(rgn), size);
    if (OSErr err = MemError(); err != noErr)
        return err;
    // The handle is followed only after the resize, which may move its block.
    MacRegion& header = **rgn;
    // The field has 16 bits, so a larger size is stored as 0xFFFF; FromHandle does not depend on
    // it.
    header.rgnSize = UInt16(size > 0xFFFF ? 0xFFFF : size);
    header.rgnBBox = Bounds();
    if (!data.empty())
        std::memcpy(reinterpret_cast<char*>(*rgn) + kRgnHeaderSize, data.data(), data.size() * sizeof(SInt16));
    return noErr;
}

// Cuts the plane at each top and bottom of either region and combines the edges strip by strip.
// Rows 0 to 10 and 5 to 15 give the strips 0–5, 5–10 and 10–15, and inside a strip neither region
// changes.
QDSpanRegion QDSpanRegion::Combine(const QDSpanRegion& a, const QDSpanRegion& b, Op op)
{
    QDSpanRegion result;
    std::vector<SInt32> ys;
    ys.reserve(2 * (a.mBands.size() + b.mBands.size()));
    for (const Band& band : a.mBands) {
        ys.push_back(band.top);
        ys.push_back(band.bottom);
    }
    for (const Band& band : b.mBands) {
        ys.push_back(band.top);
        ys.push_back(band.bottom);
    }
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
    size_t ia = 0, ib = 0;
    std::vector<SInt32> edges;
    for (size_t k = 0; k + 1 < ys.size(); ++k) {
        const SInt32 y0 = ys[k], y1 = ys[k + 1];
        // Bands and strips both run downwards, so the two indexes only move forward.
        while (ia < a.mBands.size() && a.mBands[ia].bottom <= y0)
            ++ia;
        while (ib < b.mBands.size() && b.mBands[ib].bottom <= y0)
            ++ib;
        // The band found ends below y0. If it also starts at or above y0 it covers the whole
        // strip, as its bottom is itself one of the cuts.
        const bool hasA = ia < a.mBands.size() && a.mBands[ia].top <= y0;
        const bool hasB = ib < b.mBands.size() && b.mBands[ib].top <= y0;
        const SInt32* ea = hasA ? a.mEdges.data() + a.mBands[ia].begin : nullptr;
        const size_t na = hasA ? a.mBands[ia].end - a.mBands[ia].begin : 0;
        const SInt32* eb = hasB ? b.mEdges.data() + b.mBands[ib].begin : nullptr;
        const size_t nb = hasB ? b.mBands[ib].end - b.mBands[ib].begin : 0;
        edges.clear();
        CombineEdges(ea, na, eb, nb, op, edges);
        // Merges strips that came out alike, so cuts that changed nothing leave no trace.
        result.AppendBand(y0, y1, edges.data(), edges.size());
    }
    return result;
}

// The union of many regions, taken in pairs: each level of pairs costs the
// regions' total size once, where adding them one by one to a growing union
// costs it once per region (a polygon of thousands of sides took minutes).
QDSpanRegion QDSpanRegion::UnionOf(std::vector<QDSpanRegion>& parts)
{
    if (parts.empty())
        return QDSpanRegion();
    while (parts.size() > 1) {
        size_t kept = 0;
        // Five parts become three, then two, then one; an odd last part moves up unpaired. The
        // write position never passes i, so no part is overwritten before it is read.
        for (size_t i = 0; i < parts.size(); i += 2)
            parts[kept++] = i + 1 < parts.size()
                ? Combine(parts[i], parts[i + 1], Op::Union)
                : std::move(parts[i]);
        parts.resize(kept);
    }
    return std::move(parts.front());
}

void QDSpanRegion::Offset(SInt32 dh, SInt32 dv)
{
    for (Band& band : mBands) {
        band.top += dv;
        band.bottom += dv;
    }
    for (SInt32& x : mEdges)
        x += dh;
}

void QDSpanRegion::Map(const Rect& srcRect, const Rect& dstRect)
{
    // Scales in 64 bits, as the product can outgrow 32, and drops the fraction: 5 in 0..10 mapped
    // to 0..25 gives 12. A source without extent maps to dstLow.
    auto map = [](SInt32 value, SInt32 low, SInt32 high, SInt32 dstLow, SInt32 dstHigh) {
        const SInt64 span = high - low;
        return span == 0 ? dstLow : SInt32(dstLow + (SInt64(value - low) * (dstHigh - dstLow)) / span);
    };
    QDSpanRegion result;
    std::vector<SInt32> edges;
    for (const Band& band : mBands) {
        const SInt32 top = map(band.top, srcRect.top, srcRect.bottom, dstRect.top, dstRect.bottom);
        const SInt32 bottom = map(band.bottom, srcRect.top, srcRect.bottom, dstRect.top, dstRect.bottom);
        edges.clear();
        for (UInt32 i = band.begin; i + 1 < band.end; i += 2) {
            const SInt32 left = map(mEdges[i], srcRect.left, srcRect.right, dstRect.left, dstRect.right);
            const SInt32 right = map(mEdges[i + 1], srcRect.left, srcRect.right, dstRect.left, dstRect.right);
            if (left >= right)
                continue;
            // Shrinking can make neighbours meet, and they are joined to keep the spans disjoint.
            // Halved, [0,4) and [5,9) become [0,2) and [2,4), stored as [0,4).
            if (!edges.empty() && edges.back() >= left)
                edges.back() = right;
            else {
                edges.push_back(left);
                edges.push_back(right);
            }
        }
        result.AppendBand(top, bottom, edges.data(), edges.size());
    }
    *this = std::move(result);
}

// Works along one axis; a positive amount erodes, a negative one dilates.
void QDSpanRegion::ErodeOrDilate(SInt32 amount, bool vertical)
{
    // Erosion by a segment [-k, k] is the intersection of the region's shifts
    // over it; dilation the union. Doubling steps keep this O(n log k).
    const bool erode = amount > 0;
    const SInt32 k = erode ? amount : -amount;
    if (k == 0 || IsEmpty())
        return;
    const Rect box = Bounds();
    const SInt32 extent = vertical ? box.bottom - box.top : box.right - box.left;
    // Eroding takes k from both sides, so a region 10 wide has nothing left at k = 5.
    if (erode && 2 * SInt64(k) >= extent) {
        *this = QDSpanRegion();
        return;
    }
    const SInt32 span = SInt32(std::min<SInt64>(2 * SInt64(k), 65536));
    const Op op = erode ? Op::Sect : Op::Union;
    QDSpanRegion acc = *this;
    SInt32 covered = 0;
    while (covered < span) {
        // A step may be at most covered + 1, or some shifts would be skipped. For k = 5 the steps
        // are 1, 2, 4 and 3, ten in all.
        const SInt32 step = std::min(covered + 1, span - covered);
        QDSpanRegion shifted = acc;
        shifted.Offset(vertical ? 0 : (erode ? -step : step), vertical ? (erode ? -step : step) : 0);
        acc = Combine(acc, shifted, op);
        covered += step;
    }
    // acc now covers shifts 0..2k in one direction; centre it.
    const SInt32 back = erode ? k : -k;
    // Eroding [0,10) by 2 has given [0,6), which moves right to [2,8); dilating has given [0,14),
    // which moves left to [-2,12).
    acc.Offset(vertical ? 0 : back, vertical ? back : 0);
    *this = std::move(acc);
}

void QDSpanRegion::Inset(SInt32 dh, SInt32 dv)
{
    ErodeOrDilate(dh, false);
    ErodeOrDilate(dv, true);
}

// The first and last bands give top and bottom, but left and right need every band. Results are
// clamped to 16 bits.
Rect QDSpanRegion::Bounds() const
{
    if (IsEmpty())
        return Rect{0, 0, 0, 0};
    SInt32 left = mEdges[mBands[0].begin], right = mEdges[mBands[0].end - 1];
    for (const Band& band : mBands) {
        left = std::min(left, mEdges[band.begin]);
        right = std::max(right, mEdges[band.end - 1]);
    }
    return Rect{QDClampCoord(mBands.front().top), QDClampCoord(left), QDClampCoord(mBands.back().bottom), QDClampCoord(right)};
}

bool QDSpanRegion::Contains(SInt32 h, SInt32 v) const
{
    // Finds the first band that ends below v; if it starts below v too, the row lies in a gap.
    auto it = std::upper_bound(mBands.begin(), mBands.end(), v, [](SInt32 y, const Band& band) { return y < band.bottom; });
    if (it == mBands.end() || it->top > v)
        return false;
    // With edges 2, 8, 10, 12, h = 2 has one edge at or before it and is inside, while h = 8 has
    // two and is outside.
    const auto first = mEdges.begin() + it->begin, last = mEdges.begin() + it->end;
    // Inside when an odd number of edges lie at or left of h.
    return (std::upper_bound(first, last, h) - first) & 1;
}

bool QDSpanRegion::IntersectsRect(const Rect& r) const
{
    if (r.top >= r.bottom || r.left >= r.right)
        return false;
    for (const Band& band : mBands) {
        // Bounds are half-open, so a band that only touches the rectangle does not meet it.
        if (band.bottom <= r.top || band.top >= r.bottom)
            continue;
        for (UInt32 i = band.begin; i + 1 < band.end; i += 2)
            if (mEdges[i] < r.right && mEdges[i + 1] > r.left)
                return true;
    }
    return false;
}

// Compares the unclamped edges, and an empty region fits in any rectangle.
bool QDSpanRegion::IsWithin(const Rect& r) const
{
    if (IsEmpty())
        return true;
    if (mBands.front().top < r.top || mBands.back().bottom > r.bottom)
        return false;
    for (const Band& band : mBands)
        if (mEdges[band.begin] < r.left || mEdges[band.end - 1] > r.right)
            return false;
    return true;
}

// Compares band by band, which works because equal pixel sets are split into bands alike.
bool QDSpanRegion::operator==(const QDSpanRegion& other) const
{
    if (mBands.size() != other.mBands.size())
        return false;
    for (size_t i = 0; i < mBands.size(); ++i) {
        const Band& a = mBands[i];
        const Band& b = other.mBands[i];
        if (a.top != b.top || a.bottom != b.bottom
            || !EdgesEqual(mEdges, a.begin, a.end, other.mEdges.data() + b.begin, b.end - b.begin))
            return false;
    }
    return true;
}
