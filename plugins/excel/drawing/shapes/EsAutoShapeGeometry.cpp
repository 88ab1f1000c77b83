/*
 * Builds a shape's definition block, fits it to a frame, moves the sub-shapes drawn from it onto
 * the page and measures along their outlines. The constructor does all the building: a shape's own
 * vertex and segment lists win over its preset, and the adjuster works before any scaling. Place
 * changes points and text insets in place, so a second call would move them again. The searches
 * are static and only read the sub-shapes handed to them.
 */
#include "plugins/excel/drawing/shapes/EsAutoShapeGeometry.h"

#include "framework/core/LException.h"
#include "plugins/excel/drawing/EsPropertyIDs.h"
#include "plugins/excel/drawing/EsShapeProperties.h"
#include "plugins/excel/drawing/shapes/EsAdjusters.h"
#include "plugins/excel/drawing/shapes/EsCustomGeometry.h"
#include "plugins/excel/drawing/shapes/EsScaler.h"
#include "plugins/excel/drawing/shapes/EsShapeGeometry.h"
#include "plugins/excel/drawing/shapes/EsShapeResource.h"
#include "toolbox/math/FixMath.h"
#include "toolbox/memory/MacMemory.h"

#include <cmath>

namespace {

// Type 0, a shape's own geometry, is below this bound too and goes through an adjuster; types from
// here up are only scaled.
constexpr UInt16 kAdjustedTypes = 203;

// The bytes of an array block the property table keeps: three u16 of
// header, then `count` elements of `words` u16 each.
size_t ArrayBytes(const UInt16* block, size_t words)
{
    // Four vertices of two words make (3 + 4 * 2) * 2 = 22 bytes; a missing block counts as 0.
    return block ? (3 + size_t(block[0]) * words) * sizeof(UInt16) : 0;
}

bool IsOpenLine(const EsOneShape* shape)
{
    return shape && (shape->flags & kEsOpenLine) && shape->count > 0;
}

template <class F>
void ForEachPoint(std::span<EsOneShape* const> drawn, F&& f)
{
    for (EsOneShape* shape : drawn) {
        if (!shape)
            continue;
        f(shape->inside);
        tagDPOINT* points = shape->Points();
        for (UInt16 k = 0; k < shape->count; ++k)
            f(points[k]);
    }
}

} // namespace

EsAutoShapeGeometry::EsAutoShapeGeometry(UInt16 type, const EsShapeProperties* properties, const tagDPOINT& size)
    : mType(type)
{
    // A shape's own vertices and segments are its outline whatever its type:
    // newer writers give a shape no preset draws the nearest preset's type.
    if (!IsWordArt(type))
        MakeComplexDefinition(properties);
    if (mDefinition.IsValid())
        mType = 0;
    else if (type != 0 && !IsWordArt(type))
        mDefinition.Adopt(EsShapeResource::Load(mType));
    // WordArt, and a type 0 without lists of its own, end here; Definition() is then null, which
    // Place and GetDefaultTextMargins test for.
    if (!mDefinition.IsValid())
        return;
    // Locked so that the pointers Definition() gives out hold while other calls allocate memory.
    HLockHi(mDefinition);
    ThrowIfMemError_();
    AdjustShape(properties, size);
}

EsShapeDef* EsAutoShapeGeometry::Definition() const
{
    return mDefinition.IsValid() ? reinterpret_cast<EsShapeDef*>(*mDefinition.Get()) : nullptr;
}

size_t EsAutoShapeGeometry::DefinitionSize() const
{
    return mDefinition.IsValid() ? size_t(GetHandleSize(mDefinition)) : 0;
}

void EsAutoShapeGeometry::MakeComplexDefinition(const EsShapeProperties* properties)
{
    if (!properties)
        return;
    const UInt16* vertices = properties->GetVertices();
    const UInt16* segments = properties->GetSegments();
    if (!vertices || !segments)
        return;
    // A vertex is two words, a segment one. A null result leaves no definition, and the
    // constructor goes on to the preset.
    mDefinition.Adopt(EsCustomGeometry::Make(reinterpret_cast<const UInt8*>(vertices), ArrayBytes(vertices, 2),
        reinterpret_cast<const UInt8*>(segments), ArrayBytes(segments, 1)));
}

void EsAutoShapeGeometry::AdjustShape(const EsShapeProperties* properties, const tagDPOINT& size)
{
    // Stays true for types without an adjuster; otherwise the adjuster answers whether its result
    // still has to be fitted to the frame.
    bool scale = true;
    if (mType < kAdjustedTypes) {
        tagDRECT geometry = {0, 0, 21600, 21600};
        if (properties)
            properties->GetGeoRect(geometry);
        EsAdjustValues values(geometry);
        _FOPTE entry;
        // Values count from 1 but the properties start at kAdjustValue, so value 3 is read from
        // kAdjustValue + 2. An absent property sets nothing.
        for (int n = 1; properties && n <= EsAdjustValues::kCount; ++n)
            if (properties->FindProperty(UInt16(EsProp::kAdjustValue + n - 1), entry))
                values.Set(n, SInt32(entry.op));
        EsShapeDefAccess access(Definition(), DefinitionSize());
        scale = EsAdjusterFor(mType)(access, values, size);
        // A definition its adjuster reached past, or left without a number,
        // is not drawn: the fallback rectangle stands in for it.
        if (access.Overran() || !access.AllFinite()) {
            mDefinition.Adopt(EsShapeResource::LoadFallback());
            mType = kFallbackShapeType;
            if (!mDefinition.IsValid())
                return;
            HLockHi(mDefinition);
            ThrowIfMemError_();
            // The fallback comes fresh from its resource and no adjuster has fitted it, whatever
            // the failed one answered.
            scale = true;
        }
    }
    // A frame of 100 by 0, a level line, is still scaled; only 0 by 0 leaves the definition at its
    // own size.
    if (scale && (size.x != 0 || size.y != 0)) {
        EsShapeDef* def = Definition();
        EsScaler(tagDPOINT{def->width, def->height}, size).ScaleShapeLinear(def, DefinitionSize());
    }
}

void EsAutoShapeGeometry::GetDefaultTextMargins(FixedRect& margins) const
{
    const EsShapeDef* def = Definition();
    if (!def) {
        margins = FixedRect{0, 0, 0, 0};
        return;
    }
    margins.left = X2Fix(def->textLeft);
    margins.top = X2Fix(def->textTop);
    margins.right = X2Fix(def->textRight);
    margins.bottom = X2Fix(def->textBottom);
}

void EsAutoShapeGeometry::Place(std::span<EsOneShape* const> drawn, const Placement& placement)
{
    EsShapeDef* def = Definition();
    if (!def)
        return;
    // Rotation and flips work in the definition's own coordinates, so they must come before the
    // shift to the frame. An angle that is not finite is ignored, as it would spoil every point.
    if (placement.angle != 0 && std::isfinite(placement.angle)) {
        const double a = placement.angle * kEsPi / 180;
        const double cx = def->width / 2, cy = def->height / 2;
        ForEachPoint(drawn, [&](tagDPOINT& p) { RotatePoint(cx, cy, a, p.x, p.y); });
    }
    if (placement.shapeFlags & kFlipHorizontally) {
        // The insets change sides with the outline, so GetDefaultTextMargins gives the mirrored
        // ones from here on. With a width of 100, a point at 30 goes to 70.
        std::swap(def->textLeft, def->textRight);
        const double w = def->width;
        ForEachPoint(drawn, [w](tagDPOINT& p) { p.x = w - p.x; });
    }
    if (placement.shapeFlags & kFlipVertically) {
        std::swap(def->textTop, def->textBottom);
        const double h = def->height;
        ForEachPoint(drawn, [h](tagDPOINT& p) { p.y = h - p.y; });
    }
    // Every shape lands at its frame, with or without properties of its own.
    if (placement.left != 0 || placement.top != 0)
        ForEachPoint(drawn, [&](tagDPOINT& p) {
            p.x += placement.left;
            p.y += placement.top;
        });
}

// Walks from the first open sub-shape until a point lies at least d from the tip, then puts base
// on the segment leading to it. With points (0,0), (10,0), (20,0) and d = 15, the third point is
// the first far enough; base lands at (15,0) and the result names point 2.
EsLineEnd EsAutoShapeGeometry::FindLineStart(std::span<const EsOneShape* const> drawn, double d)
{
    EsLineEnd end;
    const size_t count = drawn.size();
    auto shape = [&](size_t number) { return drawn[number - 1]; };
    auto open = [&](size_t number) { return IsOpenLine(shape(number)); };
    size_t first = 1;
    while (first <= count && !open(first))
        ++first;
    if (first > count)
        return end;
    end.tip = end.base = shape(first)->Points()[0];
    end.index = SInt32(first);
    const double d2 = d * d;
    double dist2 = 0;
    for (size_t number = first; number <= count && dist2 < d2 && open(number); ++number) {
        end.shape = UInt16(number);
        end.point = 0;
        const EsOneShape* s = shape(number);
        for (UInt16 k = 0; k < s->count && dist2 < d2; ++k) {
            const double dx = s->Points()[k].x - end.tip.x, dy = s->Points()[k].y - end.tip.y;
            dist2 = dx * dx + dy * dy;
            end.point = UInt16(k + 1);
        }
    }
    end.found = dist2 >= d2;
    // A head of no length sits on the tip.
    if (end.shape == 0)
        return end;
    // The segment from the point before the first one at the distance to it.
    const tagDPOINT p1 = shape(end.shape)->Points()[end.point - 1];
    // When the point found is the first of its sub-shape, the one before it is the last point of
    // the previous open sub-shape. A line of a single point has none, and base stays on the tip.
    const tagDPOINT* before = nullptr;
    if (end.point > 1) {
        --end.point;
        before = &shape(end.shape)->Points()[end.point - 1];
    } else if (--end.shape >= 1 && open(end.shape)) {
        end.point = shape(end.shape)->count;
        before = &shape(end.shape)->Points()[end.point - 1];
    }
    if (before) {
        tagDPOINT tip = end.tip, from = *before, to = p1;
        EsGeometryUtils::FindPointOnTheLineByDistFromOtherPoint(&tip, &from, &to, d, end.base);
    }
    return end;
}

// The mirror of FindLineStart, walking back from the last point. For the same three points and d =
// 15, base lands at (5,0) and the result names point 1: the number found is kept, not stepped
// back.
EsLineEnd EsAutoShapeGeometry::FindLineEnd(std::span<const EsOneShape* const> drawn, double d)
{
    EsLineEnd end;
    const size_t count = drawn.size();
    auto shape = [&](size_t number) { return drawn[number - 1]; };
    auto open = [&](size_t number) { return IsOpenLine(shape(number)); };
    size_t last = count;
    while (last >= 1 && !open(last))
        --last;
    if (last < 1)
        return end;
    end.tip = end.base = shape(last)->Points()[shape(last)->count - 1];
    end.index = SInt32(last);
    const double d2 = d * d;
    double dist2 = 0;
    for (size_t number = last; number >= 1 && dist2 < d2 && open(number); --number) {
        end.shape = UInt16(number);
        end.point = 0;
        const EsOneShape* s = shape(number);
        // Signed, since k has to pass below 0 to end the loop.
        for (int k = s->count - 1; k >= 0 && dist2 < d2; --k) {
            const double dx = s->Points()[k].x - end.tip.x, dy = s->Points()[k].y - end.tip.y;
            dist2 = dx * dx + dy * dy;
            end.point = UInt16(k + 1);
        }
    }
    end.found = dist2 >= d2;
    if (end.shape == 0)
        return end;
    const EsOneShape* at = shape(end.shape);
    const tagDPOINT p1 = at->Points()[end.point - 1];
    // Points are numbered from 1, so index end.point is already the next point towards the tip;
    // after a sub-shape's last point it is the first of the next open one.
    const tagDPOINT* after = nullptr;
    if (end.point < at->count)
        after = &at->Points()[end.point];
    else if (end.shape < count && open(end.shape + 1u))
        after = &shape(end.shape + 1u)->Points()[0];
    if (after) {
        tagDPOINT tip = end.tip, from = p1, to = *after;
        EsGeometryUtils::FindPointOnTheLineByDistFromOtherPoint(&tip, &from, &to, d, end.base);
    }
    return end;
}

// The first closed end met decides, even when it has too few points and gives null. With 5 points
// the result is index 3, just before the closing point at index 4.
const tagDPOINT* EsAutoShapeGeometry::FindClosingPoints(std::span<const EsOneShape* const> drawn, size_t number)
{
    for (size_t n = std::max<size_t>(number, 1); n <= drawn.size(); ++n) {
        const EsOneShape* shape = drawn[n - 1];
        if (shape && (shape->flags & kEsEndsClosed))
            return shape->count >= 2 ? &shape->Points()[shape->count - 2] : nullptr;
    }
    return nullptr;
}
