// The drawing layer's face to the importer. As an object, the root over the
// workbook's drawing-group bytes: the drawing group with its blip store.
// Its static operations render one drawing object of a sheet into a
// picture and give the property entries of its first shape.
#pragma once

#include "plugins/excel/drawing/EsDrawingContainer.h"
#include "plugins/excel/drawing/EsDrawingGroupContainer.h"

class EsPicture : public EsObject {
public:
    // The root over the shared buffer from the offset to its end.
    explicit EsPicture(long offset) : EsObject(offset) {}

    void ScanSelf() override;
    // A root has no header of its own: it spans the whole buffer.
    void GetObjectHeader(RecordHeader&) const override {}
    SInt32 GetObjectLen() const override { return mEsBuffSize; }

    UInt32 GetFirstSPID() const override { return mDrawing ? mDrawing->GetFirstSPID() : 0; }
    bool GetSuggestedRect(Rect& rect, FixedRect& margins, UInt32 shapeID, const EsPropertyList* properties) override;
    double GetRotationAngleDegByID(UInt32 shapeID) const override;
    std::unique_ptr<EsPropertyList> GetTextPropertiesByID(UInt32 shapeID) const override;

    // The blip store's entry of a 1-based id; null without one.
    const EsBSE* GetBlipByID(UInt16 id) const { return mDrawingGroup ? mDrawingGroup->GetBlipByID(id) : nullptr; }

    // Renders a drawing object of a sheet (a drawing, a group or a shape)
    // into a new picture the caller owns, or null when it draws nothing.
    // rect: the object's rectangle in tenths of a point at (0, 0), and out
    // the picture's frame in points; margins: the size the picture is to
    // have (16.16, the same units), and out the text margins of the shape
    // sized last; properties: entries merged into each shape's table first.
    // Throws what drawing throws, and 'nilP' for a picture too small to keep a size.
    static PicHandle DrawShape(EsObject* object, Rect& rect, FixedRect& margins, const EsPropertyList* properties);
    // After DrawShape: whether the object's shape is one the drawing layer draws, so that no
    // picture means it puts no ink anywhere (rather than that it could not be drawn).
    static bool IsDrawn(const EsObject* object);
    // The same for the object's outline alone, without fill, text or
    // shadows: the line a picture shape draws over its picture. Null when
    // the object has no outline drawn.
    static PicHandle DrawOutline(EsObject* object, Rect& rect, FixedRect& margins);
    // The property entries of the object's first shape; null for none.
    static std::unique_ptr<EsPropertyList> GetTextProperties(const EsObject* object);
    // A rotated shape's anchor box turned into its unrotated box: width and
    // height swap for angles in [45, 135) and [225, 315).
    static void GetOrigUnrotatedRect(Rect& rect, double angle);

private:
    std::unique_ptr<EsDrawingGroupContainer> mDrawingGroup;
    std::unique_ptr<EsDrawingContainer> mDrawing;
};
