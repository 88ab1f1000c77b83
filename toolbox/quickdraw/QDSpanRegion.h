// An exact set of pixels as horizontal bands of sorted x spans: the working
// form behind region handles, clipping and every shape that is drawn.
#pragma once

#include "toolbox/quickdraw/QDTypes.h"

#include <vector>

class QDSpanRegion {
public:
    // Rows [top, bottom) share the edges mEdges[begin, end): spans [x0, x1), [x2, x3), ...
    struct Band {
        SInt32 top;
        SInt32 bottom;
        UInt32 begin;
        UInt32 end;
    };
    enum class Op { Union, Sect, Diff, Xor };

    QDSpanRegion() = default;
    explicit QDSpanRegion(const Rect& r);
    QDSpanRegion(SInt32 top, SInt32 left, SInt32 bottom, SInt32 right);

    // Handles and the classic inversion-point data
    /// Reads a region handle; false when its data is damaged.
    static bool FromHandle(RgnHandle rgn, QDSpanRegion& out);
    /// Decodes inversion-point data (y, xs..., 0x7FFF; ...; 0x7FFF); false when damaged.
    static bool FromInversionData(const SInt16* data, size_t count, QDSpanRegion& out);
    /// The inversion-point data, with the final 0x7FFF; empty for a rectangle or an empty region.
    std::vector<SInt16> InversionData() const;
    /// Stores the region into a handle, resizing it; memFullErr on failure.
    OSErr ToHandle(RgnHandle rgn) const;

    // Set operations
    static QDSpanRegion Combine(const QDSpanRegion& a, const QDSpanRegion& b, Op op);
    /// The union of all parts (which it consumes), taken in pairs so many parts stay cheap.
    static QDSpanRegion UnionOf(std::vector<QDSpanRegion>& parts);
    void Offset(SInt32 dh, SInt32 dv);
    /// Maps the region from srcRect's coordinate space to dstRect's (as MapPt does each edge).
    void Map(const Rect& srcRect, const Rect& dstRect);
    /// Shrinks (positive) or grows (negative) the region on each side.
    void Inset(SInt32 dh, SInt32 dv);

    // Queries
    bool IsEmpty() const { return mBands.empty(); }
    bool IsRect() const { return mBands.size() == 1 && mBands[0].end - mBands[0].begin == 2; }
    Rect Bounds() const;
    bool Contains(SInt32 h, SInt32 v) const;
    bool IntersectsRect(const Rect& r) const;
    /// True when every pixel lies inside r (exact, without 16-bit clamping).
    bool IsWithin(const Rect& r) const;
    bool operator==(const QDSpanRegion& other) const;
    const std::vector<Band>& Bands() const { return mBands; }
    const std::vector<SInt32>& Edges() const { return mEdges; }

    // Building, top to bottom
    /// Appends rows [top, bottom) with sorted, disjoint spans (x0, x1, x2, x3, ...);
    /// top must not be above the previous band's bottom.
    void AppendBand(SInt32 top, SInt32 bottom, const SInt32* edges, size_t count);

    /// Calls f(top, bottom, left, right) for every span of every band.
    template <class F>
    void ForEachSpan(F&& f) const
    {
        for (const Band& band : mBands)
            for (UInt32 i = band.begin; i + 1 < band.end; i += 2)
                f(band.top, band.bottom, mEdges[i], mEdges[i + 1]);
    }

private:
    void ErodeOrDilate(SInt32 amount, bool vertical);

    std::vector<Band> mBands;
    std::vector<SInt32> mEdges;
};

/// Clamps a coordinate into QuickDraw's 16-bit plane.
inline SInt16 QDClampCoord(SInt32 value)
{
    return SInt16(value < -32767 ? -32767 : (value > 32766 ? 32766 : value));
}
