// A group of shapes (record 0xF003, MS-ODRAW 2.2.16): the group's own shape,
// the shapes inside it and the groups nested in it.
#pragma once

#include "plugins/excel/drawing/EsShapeContainer.h"

class EsShapeGroupContainer : public EsObject {
public:
    explicit EsShapeGroupContainer(long offset) : EsObject(offset) {}

    void ScanSelf() override;

    // Queries by id: the group's own id means the whole group, another id
    // the first shape inside it with that id, else the answer of the first
    // nested group (in file order) that holds the id.
    void DrawShapeByID(UInt32 shapeID) override;
    // The group's own id: whether any of its shapes is drawn.
    bool IsDrawnByID(UInt32 shapeID) const override;
    bool GetSuggestedRect(Rect& rect, FixedRect& margins, UInt32 shapeID, const EsPropertyList* properties) override;
    std::unique_ptr<EsPropertyList> GetTextPropertiesByID(UInt32 shapeID) const override;
    double GetRotationAngleDegByID(UInt32 shapeID) const override;
    std::unique_ptr<EsPropertyList> GetFirstShapeTextProperties() const override;
    // The first shape's client anchor, or the group's own (or the first
    // nested group's that has one) when no shape inside the record has one:
    // a sheet stores a group's shapes in records of their own.
    const UInt8* GetClientAnchorByID(UInt32 shapeID, UInt32& length) const override;
    UInt32 GetBlipIndex() const override;
    UInt32 GetFirstSPID() const override { return mGroupShape ? mGroupShape->GetFirstSPID() : 0; }

    const EsShapeContainer* GetGroupShape() const { return mGroupShape.get(); }
    size_t GetChildCount() const { return mChildren.size(); }
    const EsShapeContainer* GetChild(size_t index) const { return mChildren[index].get(); }
    EsShapeContainer* GetChild(size_t index) { return mChildren[index].get(); }
    // The groups nested in this one, in file order; each places its shapes through its own space.
    size_t GetNestedGroupCount() const { return mNestedGroups.size(); }
    EsShapeGroupContainer* GetNestedGroup(size_t index) { return mNestedGroups[index].get(); }

private:
    bool IsOwnID(UInt32 shapeID) const { return mGroupShape && mGroupShape->GetFirstSPID() == shapeID; }
    EsShapeContainer* FindChild(UInt32 shapeID) const;
    // Whether the id is the group's own, a shape's inside it or one its nested groups hold.
    bool HoldsID(UInt32 shapeID) const;
    EsShapeGroupContainer* FindNestedGroupHolding(UInt32 shapeID) const;
    void NormalizeChildAnchors();

    std::unique_ptr<EsShapeContainer> mGroupShape;
    std::vector<std::unique_ptr<EsShapeGroupContainer>> mNestedGroups;
    std::vector<std::unique_ptr<EsShapeContainer>> mChildren;
};
