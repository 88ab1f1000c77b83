/*
 * Turns the sub-shapes of a shape's definition into point lists, fills these as polygons and
 * strokes them as lines. ApproximateSelf has to come before FillSelf and FrameSelf, as both read
 * whatever mShape points to by then. Filling shares sPoly between primitives, so chained
 * sub-shapes must be filled in order, with EndFillPath after the last. Framing hands the points to
 * the stroker one by one and notes the progress in sCurrPtLoc. A dry run still sends the points
 * through ConnectDots, so that gRectWatcher learns the bounds.
 */
#include "plugins/excel/drawing/EsPrimitive.h"

#include "framework/core/StColorPenState.h"
#include "plugins/excel/drawing/EsParallelLines.h"
#include "plugins/excel/drawing/EsRectWatcher.h"
#include "plugins/excel/drawing/EsShadow.h"
#include "plugins/excel/drawing/StPoly.h"
#include "plugins/excel/drawing/shapes/EsShapeDef.h"
#include "toolbox/quickdraw/QuickDraw.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <numbers>

// Weights of the end point and of its neighbouring control point at t = i / 32. The other two
// points use the same tables read backwards, at 32 - i. At i = 16 the weights are 0.125, 0.375,
// 0.375 and 0.125, which add up to 1.
double EsCubicBezierCurve::sWeight1[33];
double EsCubicBezierCurve::sWeight2[33];
bool EsCubicBezierCurve::sIsBezierSetup = false;

namespace {

// The fill polygon being traced across chained sub-shapes; null when none is open.
std::unique_ptr<StPoly> sPoly;

constexpr double kDefaultSpacing = 7.5;
constexpr double kDegree = std::numbers::pi / 180.0;
// An arc sweeps at most the whole ellipse, whatever its adjust values say.
constexpr double kLargestSweep = 360.0;

// A new sub-shape block with the header of shape and room for count points.
std::unique_ptr<std::byte[]> NewShape(const EsOneShape& header, size_t count)
{
    auto block = std::make_unique<std::byte[]>(EsOneShape::SizeFor(count));
    auto* shape = new (block.get()) EsOneShape(header);
    // The count is the room at first; a caller that keeps fewer points must lower it.
    shape->count = UInt16(count);
    return block;
}

EsOneShape* ShapeOf(const std::unique_ptr<std::byte[]>& block)
{
    return reinterpret_cast<EsOneShape*>(block.get());
}

UInt8 Channel(double value)
{
    // Rounds to the nearest whole number, halves up, and clamps before the cast so that the value
    // cannot wrap around.
    return UInt8(std::clamp(std::floor(value + 0.5), 0.0, 255.0));
}

} // namespace

EsPrimitive::EsPrimitive(EsOneShape* shape, const EsShapeProperties* properties, EsParallelLines* stroker)
    : mShape(shape), mProperties(properties), mStroker(stroker)
{
}

EsPrimitive::~EsPrimitive() = default;

UInt16 EsPrimitive::GetShapeFlags() const
{
    return mShape ? mShape->flags : 0;
}

double EsPrimitive::GetSpacing() const
{
    const EsLineProperties* line = mStroker ? mStroker->GetLineProperties() : nullptr;
    // A wider line hides coarser steps, so its curves get fewer points.
    return line ? line->mWidth : kDefaultSpacing;
}

void EsPrimitive::Replace(std::unique_ptr<std::byte[]> shape)
{
    // Frees any block made earlier, so pointers into that one end here. Callers build the new
    // block completely from the old points before they call this. The shape given to the
    // constructor is not freed.
    mOwned = std::move(shape);
    mShape = ShapeOf(mOwned);
}

void EsPrimitive::ConnectDots(const EsOneShape* shape)
{
    const tagDPOINT* points = shape->Points();
    const bool drawing = IsDrawingOn();
    for (UInt16 i = 0; i < shape->count; ++i) {
        // A copy, because MapToDevice changes points in place and the definition must stay in
        // drawing coordinates.
        tagDPOINT point = points[i];
        MapToDevice(&point, 1);
        const SInt16 h = RoundToDevice(point.x);
        const SInt16 v = RoundToDevice(point.y);
        // Watched before the drawing check: a dry run exists to collect these bounds.
        gRectWatcher.WatchShortPoint({h, v});
        if (!drawing)
            continue;
        if (i == 0)
            MoveTo(h, v);
        else
            LineTo(h, v);
    }
}

void EsPrimitive::FillSelf(WinRGB& color)
{
    if (!mShape)
        return;
    const UInt16 flags = mShape->flags;
    const bool drawing = IsDrawingOn();
    // A sub-shape that continues a path opens one when none is open.
    if (drawing && (!(flags & kEsContinues) || !sPoly))
        sPoly = std::make_unique<StPoly>(1);
    // With a polygon open, these lines become its edges.
    ConnectDots(mShape);
    if (!drawing || (flags & kEsContinued) || !sPoly)
        return;
    sPoly->Close();
    StColorPenState savedPen;
    StColorPenState::Normalize();
    if (IsShadowPass())
        RGBForeColor(EsShadow::GetShadowColor());
    else
        SetFillProperties(mShape->modifier, color);
    sPoly->PaintSelf();
    sPoly.reset();
}

// Without this, sPoly would outlive the shape and a continuing sub-shape of the next one would add
// to it. No modifier is applied here: the paint takes the foreground colour as it is.
void EsPrimitive::EndFillPath()
{
    // A path whose last sub-shape said it goes on is painted as it stands.
    if (!sPoly)
        return;
    sPoly->Close();
    sPoly->PaintSelf();
    sPoly.reset();
}

void EsPrimitive::SetFillProperties(const tagRGBQUAD& modifier, WinRGB& color)
{
    const UInt8 tint = modifier.tint;
    const auto change = [&](UInt8 value, UInt8 factor) {
        // A tint moves the channel towards white: tint 51 turns 100 into 0.8 * 100 + 51 = 131.
        // Without a tint the factor darkens it: 128 turns 200 into 100, and 255 changes nothing.
        return tint != 0 ? Channel((1.0 - tint / 255.0) * value + tint) : Channel(factor / 255.0 * value);
    };
    color = MakeWinRGB(WinRGBFlags(color), change(WinRGBRed(color), modifier.red),
        change(WinRGBGreen(color), modifier.green), change(WinRGBBlue(color), modifier.blue));
    const RGBColor fore = WinRGBToRGBColor(color);
    RGBForeColor(&fore);
}

void EsPrimitive::FrameSelf()
{
    if (mShape)
        DrawLines();
}

void EsPrimitive::DrawLines()
{
    if (!mShape || !mStroker)
        return;
    const UInt16 flags = mShape->flags;
    const UInt16 count = mShape->count;
    const tagDPOINT* points = mShape->Points();
    // A continuing sub-shape's point 0 is where the stroke stands already.
    const UInt16 first = (flags & kEsContinues) ? 1 : 2;
    for (UInt16 k = first; k < count; ++k) {
        // Stroking runs one segment behind, as a join needs the next point: passing point k draws
        // the segment that ends at k - 1. For a fresh sub-shape of four points the location goes
        // 1, 2 and, after the loop, 3.
        sCurrPtLoc.point = UInt16(k - 1);
        mStroker->Next(points[k]);
        mStroker->DrawCurrentLine();
    }
    sCurrPtLoc.point = count > 0 ? UInt16(count - 1) : 0;
    // The last segment stays pending, and the next sub-shape's first point passed to the stroker
    // draws it.
    if (flags & kEsContinued)
        return;
    mStroker->End(flags & kEsEndsClosed);
    mStroker->DrawCurrentLine();
}

std::unique_ptr<std::byte[]> EsPrimitive::ApproximateArcOrOval(const EsOneShape* shape, double spacing)
{
    const tagDPOINT* points = shape->Points();
    if (shape->count < 2)
        return NewShape(*shape, 0);
    const tagDPOINT p0 = points[0];
    const double width = points[1].x - p0.x;
    const double height = points[1].y - p0.y;
    double start = 0;
    double sweep = 0;
    if (shape->flags & kEsArc) {
        if (shape->count >= 3) {
            start = points[2].x / 10.0;
            // The clamp also bounds the number of steps, and with it the size of the block.
            sweep = std::clamp(points[2].y / 10.0, -kLargestSweep, kLargestSweep);
        }
    } else if (shape->flags & kEsOval) {
        sweep = 360.0;
    }
    // Converting a NaN to int is undefined, so such an arc shrinks to its start point.
    if (!std::isfinite(start) || !std::isfinite(sweep))
        start = sweep = 0;
    const int whole = int(sweep); // toward zero
    const double rest = (sweep - whole) * kDegree;
    const int steps = std::abs(whole);
    // One point per whole degree plus the first, at most 361.
    auto block = NewShape(*shape, size_t(steps) + 1);
    EsOneShape* out = ShapeOf(block);
    tagDPOINT* kept = out->Points();
    const double end = (start + sweep) * kDegree;
    const double step = sweep < 0 ? -kDegree : kDegree;
    const double spacing2 = spacing * spacing;
    double a = start * kDegree;
    UInt16 count = 0;
    for (int i = 0; i <= steps; ++i) {
        // Angle 0 is the top of the ellipse and angles grow clockwise: 90 degrees gives the middle
        // of the right side.
        const tagDPOINT point {p0.x + width / 2 * (1 + std::sin(a)), p0.y + height / 2 * (1 - std::cos(a))};
        const bool far = count == 0
            || (point.x - kept[count - 1].x) * (point.x - kept[count - 1].x)
                    + (point.y - kept[count - 1].y) * (point.y - kept[count - 1].y)
                > spacing2;
        // The last point is kept however close it lies, so that the curve ends exactly where the
        // next piece begins.
        if (far || i == steps)
            kept[count++] = point;
        // The last step takes the fraction of a degree as well. For a sweep of 90.5 from 0, the
        // step from 89 is 1.5 and lands on 90.5.
        const bool fits = sweep >= 0 ? a + 2 * step <= end : a + 2 * step >= end;
        a += fits ? step : step + rest;
    }
    out->count = count;
    return block;
}

EsCubicBezierCurve::EsCubicBezierCurve(EsOneShape* shape, const EsShapeProperties* properties,
    EsParallelLines* stroker)
    : EsPrimitive(shape, properties, stroker)
{
    if (!sIsBezierSetup)
        SetupBezier();
}

void EsCubicBezierCurve::SetupBezier()
{
    for (int i = 0; i <= 32; ++i) {
        const double t = i / 32.0;
        sWeight1[i] = (1 - t) * (1 - t) * (1 - t);
        sWeight2[i] = 3 * t * (1 - t) * (1 - t);
    }
    sWeight1[0] = 1;
    sWeight2[0] = 0;
    sWeight1[32] = 0;
    sWeight2[32] = 0;
    sIsBezierSetup = true;
}

UInt16 EsCubicBezierCurve::ComputeSegments(const tagDPOINT& p0, const tagDPOINT& c1, const tagDPOINT& c2,
    const tagDPOINT& p3, tagDPOINT* out)
{
    UInt16 count = 0;
    out[count++] = p0;
    // The end points are copied, not computed, so they stay exact. Points equal to the one before
    // are dropped, which leaves 2 to 33.
    for (int i = 1; i <= 31; ++i) {
        const tagDPOINT b {p0.x * sWeight1[i] + c1.x * sWeight2[i] + c2.x * sWeight2[32 - i] + p3.x * sWeight1[32 - i],
            p0.y * sWeight1[i] + c1.y * sWeight2[i] + c2.y * sWeight2[32 - i] + p3.y * sWeight1[32 - i]};
        if (b.x != out[count - 1].x || b.y != out[count - 1].y)
            out[count++] = b;
    }
    out[count++] = p3;
    return count;
}

void EsCubicBezierCurve::ApproximateSelf()
{
    // Only a curve of 3 or 4 points has a shape; others are drawn through their points as they stand.
    if (!mShape || (mShape->count != 3 && mShape->count != 4))
        return;
    const tagDPOINT* p = mShape->Points();
    auto block = NewShape(*mShape, 33);
    EsOneShape* out = ShapeOf(block);
    if (mShape->count == 4)
        out->count = ComputeSegments(p[0], p[1], p[2], p[3], out->Points());
    else
        out->count = ComputeSegments(p[0], p[1], p[1], p[2], out->Points());
    Replace(std::move(block));
}

void EsRectangle::ApproximateSelf()
{
    if (!mShape || mShape->count < 2)
        return;
    const tagDPOINT p0 = mShape->Points()[0];
    const tagDPOINT p1 = mShape->Points()[1];
    auto block = NewShape(*mShape, 5);
    tagDPOINT* out = ShapeOf(block)->Points();
    out[0] = {p0.x, p0.y};
    out[1] = {p1.x, p0.y};
    out[2] = {p1.x, p1.y};
    out[3] = {p0.x, p1.y};
    // Repeats the first corner, so that the outline closes by itself.
    out[4] = {p0.x, p0.y};
    Replace(std::move(block));
}

void EsRoundRect::ApproximateSelf()
{
    if (!mShape || mShape->count < 3)
        return;
    const tagDPOINT* p = mShape->Points();
    const double l = p[0].x, t = p[0].y, r = p[1].x, b = p[1].y;
    const double cw = p[2].x, ch = p[2].y;
    struct Corner {
        tagDPOINT from;
        tagDPOINT to;
        double start;
    };
    // Each box holds a whole ellipse of which one quarter is drawn, so the corner radius is half
    // of P2. The first arc runs from -90 to 0 degrees: with a size of 20 at (0, 0) it goes from
    // (0, 10) to (10, 0). The straight sides arise where one arc's end is joined to the next one's
    // start.
    const Corner corners[4] = {{{l, t}, {l + cw, t + ch}, -900}, {{r - cw, t}, {r, t + ch}, 0},
        {{r - cw, b - ch}, {r, b}, 900}, {{l, b - ch}, {l + cw, b}, 1800}};
    const double spacing = GetSpacing();
    std::unique_ptr<std::byte[]> arcs[4];
    size_t total = 1;
    EsOneShape scratchHeader = *mShape;
    // Only the arc flag, so that the helper reads the third point as start and sweep. The
    // sub-shape's own flags return with the final block's header.
    scratchHeader.flags = kEsArc;
    scratchHeader.count = 3;
    for (int i = 0; i < 4; ++i) {
        auto scratch = NewShape(scratchHeader, 3);
        tagDPOINT* points = ShapeOf(scratch)->Points();
        points[0] = corners[i].from;
        points[1] = corners[i].to;
        points[2] = {corners[i].start, 900};
        arcs[i] = ApproximateArcOrOval(ShapeOf(scratch), spacing);
        total += ShapeOf(arcs[i])->count;
    }
    auto block = NewShape(*mShape, total);
    tagDPOINT* out = ShapeOf(block)->Points();
    size_t at = 0;
    for (const auto& arc : arcs) {
        const EsOneShape* shape = ShapeOf(arc);
        std::copy(shape->Points(), shape->Points() + shape->count, out + at);
        at += shape->count;
    }
    out[at] = ShapeOf(arcs[0])->count > 0 ? ShapeOf(arcs[0])->Points()[0] : tagDPOINT {l, t};
    Replace(std::move(block));
}

// The helper chooses by the sub-shape's flags, not by this class: the arc flag wins over the oval
// flag.
void EsOval::ApproximateSelf()
{
    if (mShape)
        Replace(ApproximateArcOrOval(mShape, GetSpacing()));
}

void EsArc::ApproximateSelf()
{
    if (mShape)
        Replace(ApproximateArcOrOval(mShape, GetSpacing()));
}
