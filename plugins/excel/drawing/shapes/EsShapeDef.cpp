/*
 * Measures, walks and creates the single block that holds a definition and its sub-shapes.
 * Sub-shapes vary in length, so one is found only by stepping over those before it; both lookups
 * do this and check each step against the block's size. EsNewShapeDef sets the counts that this
 * walk depends on.
 */
#include "plugins/excel/drawing/shapes/EsShapeDef.h"

#include "toolbox/memory/MacMemory.h"

size_t EsShapeDefBytes(std::span<const UInt16> pointCounts)
{
    size_t bytes = sizeof(EsShapeDef);
    for (UInt16 count : pointCounts)
        bytes += EsOneShape::SizeFor(count);
    return bytes;
}

bool EsIndexShapeDef(EsShapeDef* def, size_t size, std::vector<EsOneShape*>& shapes)
{
    shapes.clear();
    if (!def || size < sizeof(EsShapeDef))
        return false;
    shapes.reserve(def->count);
    char* const start = reinterpret_cast<char*>(def);
    size_t offset = sizeof(EsShapeDef);
    for (UInt16 i = 0; i < def->count; ++i) {
        // The header must fit before Size() may read its count. Since offset never passes size,
        // the unsigned subtraction cannot wrap.
        if (size - offset < sizeof(EsOneShape))
            return false;
        EsOneShape* shape = reinterpret_cast<EsOneShape*>(start + offset);
        if (size - offset < shape->Size())
            return false;
        shapes.push_back(shape);
        offset += shape->Size();
    }
    return true;
}

EsOneShape* GetShapeByIndex(EsShapeDef* def, size_t size, short k)
{
    if (!def || size < sizeof(EsShapeDef) || def->count == 0)
        return nullptr;
    const int wanted = k < 0 ? 0 : k;
    if (wanted >= def->count)
        return nullptr;
    char* const start = reinterpret_cast<char*>(def);
    size_t offset = sizeof(EsShapeDef);
    // No end condition is needed: each turn finds the wanted sub-shape, runs out of block or moves
    // on by at least 24 bytes.
    for (int i = 0;; ++i) {
        if (size - offset < sizeof(EsOneShape))
            return nullptr;
        EsOneShape* shape = reinterpret_cast<EsOneShape*>(start + offset);
        if (size - offset < shape->Size())
            return nullptr;
        if (i == wanted)
            return shape;
        offset += shape->Size();
    }
}

Handle EsNewShapeDef(std::span<const UInt16> pointCounts)
{
    if (pointCounts.size() > 0xFFFF)
        return nullptr;
    Handle block = NewHandleClear(Size(EsShapeDefBytes(pointCounts)));
    if (!block)
        return nullptr;
    EsShapeDef* def = reinterpret_cast<EsShapeDef*>(*block);
    def->count = UInt16(pointCounts.size());
    EsOneShape* shape = def->First();
    for (UInt16 count : pointCounts) {
        // The count must be set before Next(), which would otherwise see 0 and step over the
        // header alone, into this sub-shape's points.
        shape->count = count;
        shape = shape->Next();
    }
    return block;
}
