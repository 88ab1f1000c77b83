/*
 * Reads a group record into a tree of shapes and nested groups and answers queries by walking it.
 * ScanSelf must run first, since it builds the tree and sets the origin the shapes are drawn from.
 * A query by id settles on the group, a direct child or the nested group that leads to the id, and
 * that nested group repeats the search. Child shapes are asked with id 0, which makes sizing use
 * their place in the group rather than the caller's rectangle.
 */
#include "plugins/excel/drawing/EsShapeGroupContainer.h"

#include <algorithm>
#include <limits>

void EsShapeGroupContainer::ScanSelf()
{
    // The children start after the record's 8-byte header.
    WalkChildren(GetStartOffset() + 8, GetDataEnd(), [this](UInt16 type, SInt32 offset) {
        if (type == kEsShapeContainer) {
            auto shape = std::make_unique<EsShapeContainer>(offset);
            shape->ScanSelf();
            // The first shape record describes the group itself; kept out of mChildren, it is
            // neither measured nor drawn.
            if (!mGroupShape)
                mGroupShape = std::move(shape);
            else
                mChildren.push_back(std::move(shape));
        } else if (type == kEsShapeGroupContainer) {
            // The walk stops nesting at its bound, so the tree of groups is as deep as that at most.
            auto group = std::make_unique<EsShapeGroupContainer>(offset);
            // The nested scan sets its own shapes' origin, so each group is drawn from its own
            // corner.
            group->ScanSelf();
            mNestedGroups.push_back(std::move(group));
        }
    });
    // This waits for the end of the walk because the minimum needs every child.
    NormalizeChildAnchors();
}

void EsShapeGroupContainer::NormalizeChildAnchors()
{
    // The group is drawn from the corner of its shapes' union; their anchors stay as read, in the
    // group's space, where they are placed on the sheet.
    if (mChildren.empty())
        return;
    SInt32 minX = std::numeric_limits<SInt32>::max();
    SInt32 minY = std::numeric_limits<SInt32>::max();
    for (const auto& child : mChildren) {
        const LRECT& a = child->GetChildAnchor();
        // Both sides are compared, so an anchor with left and right swapped still counts by its
        // smaller one. Lefts of 100 and 300 give origin 100 and frames starting at 0 and 200.
        minX = std::min({minX, a.left, a.right});
        minY = std::min({minY, a.top, a.bottom});
    }
    for (const auto& child : mChildren)
        child->SetDrawingOrigin(minX, minY);
}

EsShapeContainer* EsShapeGroupContainer::FindChild(UInt32 shapeID) const
{
    for (const auto& child : mChildren) {
        if (child->GetFirstSPID() == shapeID)
            return child.get();
    }
    return nullptr;
}

bool EsShapeGroupContainer::HoldsID(UInt32 shapeID) const
{
    return IsOwnID(shapeID) || FindChild(shapeID) || FindNestedGroupHolding(shapeID);
}

// Returns the direct member of mNestedGroups that leads to the id, which may lie deeper; callers
// pass the id on to it.
EsShapeGroupContainer* EsShapeGroupContainer::FindNestedGroupHolding(UInt32 shapeID) const
{
    for (const auto& group : mNestedGroups) {
        if (group->HoldsID(shapeID))
            return group.get();
    }
    return nullptr;
}

void EsShapeGroupContainer::DrawShapeByID(UInt32 shapeID)
{
    // A child draws nothing until GetSuggestedRect has made its form, so sizing must come first.
    // Children paint in file order, later ones over earlier ones.
    if (IsOwnID(shapeID)) {
        for (const auto& child : mChildren)
            child->DrawShapeByID(0);
    } else if (EsShapeContainer* child = FindChild(shapeID)) {
        child->DrawShapeByID(0);
    } else if (EsShapeGroupContainer* group = FindNestedGroupHolding(shapeID)) {
        group->DrawShapeByID(shapeID);
    }
}

bool EsShapeGroupContainer::IsDrawnByID(UInt32 shapeID) const
{
    // A group without children gives false here.
    if (IsOwnID(shapeID))
        return std::any_of(mChildren.begin(), mChildren.end(), [](const auto& child) { return child->IsDrawnByID(0); });
    if (const EsShapeContainer* child = FindChild(shapeID))
        return child->IsDrawnByID(0);
    const EsShapeGroupContainer* group = FindNestedGroupHolding(shapeID);
    return group && group->IsDrawnByID(shapeID);
}

bool EsShapeGroupContainer::GetSuggestedRect(Rect& rect, FixedRect& margins, UInt32 shapeID,
    const EsPropertyList* properties)
{
    if (IsOwnID(shapeID)) {
        // A local watcher is needed because each child's sizing resets gRectWatcher.
        EsRectWatcher covered;
        bool any = false;
        for (const auto& child : mChildren) {
            // Each child gets a fresh copy, since sizing overwrites the rectangle and a shape with
            // an all-zero frame falls back on it.
            Rect scratch = rect;
            // The children share margins, so the last one to set them wins.
            if (child->GetSuggestedRect(scratch, margins, 0, properties)) {
                covered.WatchRect(scratch);
                any = true;
            }
        }
        // When nothing would be drawn the caller's rectangle stays as it was. Otherwise boxes
        // spanning x 0..100 and 80..250 give 0..250.
        if (any)
            covered.GetRect(rect);
        return any;
    }
    if (EsShapeContainer* child = FindChild(shapeID))
        return child->GetSuggestedRect(rect, margins, 0, properties);
    if (EsShapeGroupContainer* group = FindNestedGroupHolding(shapeID))
        return group->GetSuggestedRect(rect, margins, shapeID, properties);
    return false;
}

std::unique_ptr<EsPropertyList> EsShapeGroupContainer::GetTextPropertiesByID(UInt32 shapeID) const
{
    // IsOwnID is true only when mGroupShape exists, so it needs no null check here.
    if (IsOwnID(shapeID))
        return mGroupShape->GetTextProperties();
    if (const EsShapeContainer* child = FindChild(shapeID))
        return child->GetTextProperties();
    const EsShapeGroupContainer* group = FindNestedGroupHolding(shapeID);
    return group ? group->GetTextPropertiesByID(shapeID) : nullptr;
}

double EsShapeGroupContainer::GetRotationAngleDegByID(UInt32 shapeID) const
{
    if (IsOwnID(shapeID))
        return mGroupShape->GetRotationAngleDeg();
    if (const EsShapeContainer* child = FindChild(shapeID))
        return child->GetRotationAngleDeg();
    const EsShapeGroupContainer* group = FindNestedGroupHolding(shapeID);
    return group ? group->GetRotationAngleDegByID(shapeID) : 0.0;
}

std::unique_ptr<EsPropertyList> EsShapeGroupContainer::GetFirstShapeTextProperties() const
{
    std::unique_ptr<EsPropertyList> properties;
    if (mGroupShape)
        properties = mGroupShape->GetTextProperties();
    // Only the first child is asked; if it has no table either, the nested groups are tried in
    // order until one answers.
    if (!properties && !mChildren.empty())
        properties = mChildren.front()->GetTextProperties();
    for (auto group = mNestedGroups.begin(); !properties && group != mNestedGroups.end(); ++group)
        properties = (*group)->GetFirstShapeTextProperties();
    return properties;
}

const UInt8* EsShapeGroupContainer::GetClientAnchorByID(UInt32, UInt32& length) const
{
    // Set here for a group with nothing to ask; a shape without an anchor also sets it to 0.
    length = 0;
    const UInt8* anchor = nullptr;
    if (!mChildren.empty())
        anchor = mChildren.front()->GetClientAnchorByID(0, length);
    if (!anchor && mGroupShape)
        anchor = mGroupShape->GetClientAnchorByID(0, length);
    for (auto group = mNestedGroups.begin(); !anchor && group != mNestedGroups.end(); ++group)
        anchor = (*group)->GetClientAnchorByID(0, length);
    return anchor;
}

UInt32 EsShapeGroupContainer::GetBlipIndex() const
{
    return mChildren.empty() ? 0 : mChildren.front()->GetBlipIndex();
}
