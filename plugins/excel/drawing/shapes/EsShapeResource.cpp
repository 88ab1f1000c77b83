/*
 * Turns big-endian shape resources into definition blocks in memory. Load tries the type's own
 * resource and then the fallback; both go through LoadOne, which holds the resource just long
 * enough for Parse to copy from it. Parse goes over the bytes twice, first to check them and
 * collect the point counts, then to fill the block. Missing or malformed data gives null, but lack
 * of memory for the block throws.
 */
#include "plugins/excel/drawing/shapes/EsShapeResource.h"

#include "framework/core/LException.h"
#include "toolbox/BigEndian.h"
#include "toolbox/memory/MacMemory.h"
#include "toolbox/resources/Resources.h"

#include <vector>

namespace {

constexpr size_t kHeaderBytes = 16;
constexpr size_t kShapeHeaderBytes = 12;

// The cast to SInt16 restores the sign: 0xFFFF becomes -1, not 65535.
double Signed(const UInt8* p)
{
    return SInt16(GetBigU16(p));
}

} // namespace

// Together with MostPoints this gives the range Parse accepts: exactly 3 for arcs and rounded
// rectangles, exactly 2 for rectangles and ovals, 3 or 4 for curves. Polygons, and flags with no
// kind or several, need at least 2.
UInt16 EsShapeResource::LeastPoints(UInt16 flags)
{
    switch (flags & kEsKindMask) {
    case kEsRoundRect:
    case kEsArc:
    case kEsBezier:
        return 3;
    default:
        return 2;
    }
}

UInt16 EsShapeResource::MostPoints(UInt16 flags)
{
    switch (flags & kEsKindMask) {
    case kEsBezier:
        return 4;
    case kEsRectangle:
    case kEsOval:
        return 2;
    case kEsRoundRect:
    case kEsArc:
        return 3;
    default:
        return 0xFFFF;
    }
}

Handle EsShapeResource::Parse(const UInt8* bytes, size_t size)
{
    if (!bytes || size < kHeaderBytes)
        return nullptr;
    const UInt16 count = GetBigU16(bytes + 14);
    std::vector<UInt16> counts;
    counts.reserve(count);
    size_t offset = kHeaderBytes;
    for (UInt16 n = 0; n < count; ++n) {
        // The checks below keep offset within size, so this subtraction cannot wrap.
        if (size - offset < kShapeHeaderBytes)
            return nullptr;
        const UInt16 flags = GetBigU16(bytes + offset + 8);
        const UInt16 points = GetBigU16(bytes + offset + 10);
        if (points < LeastPoints(flags) || points > MostPoints(flags))
            return nullptr;
        offset += kShapeHeaderBytes;
        // A point takes 4 bytes, two 16-bit numbers. With 10 bytes left, 10 / 4 = 2, so a
        // sub-shape claiming 3 points is refused.
        if ((size - offset) / 4 < points)
            return nullptr;
        offset += size_t(points) * 4;
        counts.push_back(points);
    }

    Handle block = EsNewShapeDef(counts);
    ThrowIfNil_(block);
    EsShapeDef* def = reinterpret_cast<EsShapeDef*>(*block);
    def->width = GetBigU16(bytes);
    def->height = GetBigU16(bytes + 2);
    // The resource stores the insets as top, left, bottom, right, unlike the order of the fields
    // in EsShapeDef.
    def->textTop = Signed(bytes + 4);
    def->textLeft = Signed(bytes + 6);
    def->textBottom = Signed(bytes + 8);
    def->textRight = Signed(bytes + 10);
    def->value = GetBigU16(bytes + 12);
    offset = kHeaderBytes;
    EsOneShape* shape = def->First();
    // This pass needs no bounds checks only because the first one covered the same bytes; a change
    // to the layout must be made in both.
    for (UInt16 n = 0; n < count; ++n, shape = shape->Next()) {
        const UInt8* p = bytes + offset;
        shape->modifier = {p[0], p[1], p[2], p[3]};
        shape->inside = {Signed(p + 4), Signed(p + 6)};
        shape->flags = GetBigU16(p + 8);
        p += kShapeHeaderBytes;
        for (UInt16 k = 0; k < shape->count; ++k, p += 4)
            shape->Points()[k] = {Signed(p), Signed(p + 2)};
        offset = size_t(p - bytes);
    }
    return block;
}

namespace {

Handle LoadOne(SInt16 id)
{
    Handle resource = GetResource(kShapeDefType, id);
    if (!resource)
        return nullptr;
    Handle block = nullptr;
    try {
        // Parse allocates memory, which may move unlocked handles, and it works from a plain
        // pointer into this one.
        HLock(resource);
        block = EsShapeResource::Parse(reinterpret_cast<const UInt8*>(*resource), size_t(GetHandleSize(resource)));
    } catch (...) {
        // A throw from Parse must not leave the resource locked and loaded.
        HUnlock(resource);
        ReleaseResource(resource);
        throw;
    }
    HUnlock(resource);
    ReleaseResource(resource);
    return block;
}

} // namespace

Handle EsShapeResource::Load(UInt16& type)
{
    // Resource ids are signed, so types above 32767 look up negative ids.
    if (Handle block = LoadOne(SInt16(type)))
        return block;
    // The caller's type changes even if the fallback cannot be loaded either and null is returned.
    type = kFallbackShapeType;
    return LoadFallback();
}

Handle EsShapeResource::LoadFallback()
{
    return LoadOne(0);
}
