/*
 * Scans a drawing record for its first shape group and hands shape queries on to it. ScanSelf has
 * to run before the queries, which until a group is found answer false, zero or null and draw
 * nothing.
 */
#include "plugins/excel/drawing/EsDrawingContainer.h"

void EsDrawingContainer::ScanSelf()
{
    WalkChildren(GetStartOffset() + 8, GetDataEnd(), [this](UInt16 type, SInt32 offset) {
        // The first group wins; replacing it with a later one would free the shapes already
        // scanned.
        if (type != kEsShapeGroupContainer || mGroup)
            return;
        mGroup = std::make_unique<EsShapeGroupContainer>(offset);
        mGroup->ScanSelf();
    });
}

void EsDrawingContainer::DrawShapeByID(UInt32 shapeID)
{
    if (mGroup)
        mGroup->DrawShapeByID(shapeID);
}

bool EsDrawingContainer::GetSuggestedRect(Rect& rect, FixedRect& margins, UInt32 shapeID,
    const EsPropertyList* properties)
{
    return mGroup && mGroup->GetSuggestedRect(rect, margins, shapeID, properties);
}

const UInt8* EsDrawingContainer::GetClientAnchorByID(UInt32 shapeID, UInt32& length) const
{
    if (mGroup)
        return mGroup->GetClientAnchorByID(shapeID, length);
    // The length is cleared too, so a caller does not pair the null with an old value.
    length = 0;
    return nullptr;
}

double EsDrawingContainer::GetRotationAngleDegByID(UInt32 shapeID) const
{
    return mGroup ? mGroup->GetRotationAngleDegByID(shapeID) : 0.0;
}

std::unique_ptr<EsPropertyList> EsDrawingContainer::GetTextPropertiesByID(UInt32 shapeID) const
{
    return mGroup ? mGroup->GetTextPropertiesByID(shapeID) : nullptr;
}

std::unique_ptr<EsPropertyList> EsDrawingContainer::GetFirstShapeTextProperties() const
{
    return mGroup ? mGroup->GetFirstShapeTextProperties() : nullptr;
}
