// A sheet's drawing (record 0xF002, MS-ODRAW 2.2.13): its outermost group.
#pragma once

#include "plugins/excel/drawing/EsShapeGroupContainer.h"

// Adds nothing to the answers of the group it owns; the null check in each forwarder is what makes
// a drawing without a group usable.
class EsDrawingContainer : public EsObject {
public:
    explicit EsDrawingContainer(long offset) : EsObject(offset) {}

    void ScanSelf() override;

    // Every query goes to the group; without one the base answers.
    void DrawShapeByID(UInt32 shapeID) override;
    bool GetSuggestedRect(Rect& rect, FixedRect& margins, UInt32 shapeID, const EsPropertyList* properties) override;
    bool IsDrawnByID(UInt32 shapeID) const override { return mGroup && mGroup->IsDrawnByID(shapeID); }
    const UInt8* GetClientAnchorByID(UInt32 shapeID, UInt32& length) const override;
    UInt32 GetBlipIndex() const override { return mGroup ? mGroup->GetBlipIndex() : 0; }
    UInt32 GetFirstSPID() const override { return mGroup ? mGroup->GetFirstSPID() : 0; }
    double GetRotationAngleDegByID(UInt32 shapeID) const override;
    std::unique_ptr<EsPropertyList> GetTextPropertiesByID(UInt32 shapeID) const override;
    std::unique_ptr<EsPropertyList> GetFirstShapeTextProperties() const override;

    // Null until ScanSelf has found a group. The pointer is borrowed: the group dies with this
    // container.
    const EsShapeGroupContainer* GetGroup() const { return mGroup.get(); }
    EsShapeGroupContainer* GetGroup() { return mGroup.get(); }

private:
    // Set by the first group record met and kept from then on, so pointers from GetGroup stay
    // valid through another ScanSelf.
    std::unique_ptr<EsShapeGroupContainer> mGroup;
};
