// One shape (record 0xF004, MS-ODRAW 2.2.14): its type, id and flags, its
// anchors and its property table.
#pragma once

#include "plugins/excel/drawing/EsShapeProperties.h"
#include "plugins/excel/drawing/EsRectWatcher.h"

#include <memory>
#include <vector>

class EsAutoShape;

class EsShapeContainer : public EsObject {
public:
    explicit EsShapeContainer(long offset);
    ~EsShapeContainer() override;

    void ScanSelf() override;

    // Sizing makes the shape's drawable form (once, at the frame of that
    // call) and measures what it would draw, shadows and arrowheads included;
    // drawing runs its shadow passes and its own. A shape that cannot be made
    // or drawn costs itself only: it measures and draws nothing.
    bool GetSuggestedRect(Rect& rect, FixedRect& margins, UInt32 shapeID, const EsPropertyList* properties) override;
    void DrawShapeByID(UInt32 shapeID) override;
    bool IsDrawnByID(UInt32) const override;

    // The queries answer for this shape whatever id is asked.
    const UInt8* GetClientAnchorByID(UInt32 shapeID, UInt32& length) const override;
    UInt32 GetBlipIndex() const override;
    UInt32 GetFirstSPID() const override { return mShapeID; }
    double GetRotationAngleDegByID(UInt32) const override { return GetRotationAngleDeg(); }
    std::unique_ptr<EsPropertyList> GetTextPropertiesByID(UInt32) const override { return GetTextProperties(); }
    std::unique_ptr<EsPropertyList> GetFirstShapeTextProperties() const override { return GetTextProperties(); }

    // Copies of the table's entries; null without a table.
    std::unique_ptr<EsPropertyList> GetTextProperties() const;
    double GetRotationAngleDeg() const { return mProperties ? mProperties->GetRotationAngleDeg() : 0.0; }

    UInt16 GetShapeType() const { return mShapeType; }
    UInt32 GetShapeFlags() const { return mShapeFlags; }
    const EsShapeProperties* GetProperties() const { return mProperties.get(); }
    // The shape's rectangle in its group's coordinate space, as read; all 0
    // when it has none.
    const LRECT& GetChildAnchor() const { return mChildAnchor; }
    bool HasChildAnchor() const { return mHasChildAnchor; }
    // Where the drawing of the group the shape is drawn in starts, in that
    // space; the shape's frame there is its child anchor less this origin.
    void SetDrawingOrigin(SInt32 x, SInt32 y)
    {
        mOriginX = x;
        mOriginY = y;
    }
    LRECT GetFrameAnchor() const;
    // A group shape's coordinate space (record 0xF009); false when it has none.
    bool GetGroupRect(LRECT& rect) const;

    // Shape flags (MS-ODRAW 2.2.40).
    static constexpr UInt32 kFlagGroup = 0x01;
    static constexpr UInt32 kFlagFlipH = 0x40;
    static constexpr UInt32 kFlagFlipV = 0x80;

private:
    LRECT mChildAnchor {0, 0, 0, 0};
    SInt32 mOriginX = 0;
    SInt32 mOriginY = 0;
    LRECT mGroupRect {0, 0, 0, 0};
    UInt16 mShapeType = 0;
    UInt32 mShapeID = 0;
    UInt32 mShapeFlags = 0;
    bool mHasChildAnchor = false;
    bool mHasGroupRect = false;
    std::vector<UInt8> mClientAnchor;
    std::unique_ptr<EsShapeProperties> mProperties;
    std::unique_ptr<EsAutoShape> mShape;
    bool mShapeFailed = false;

    // The shadow passes and the shape's own; true when any drew.
    bool DrawPasses();
};
