// What the row and column headers of a sheet share: binding and zoom, the hit
// test along their axis, selecting whole rows or columns by click and drag,
// resizing one by dragging its edge, the edge cursor, and drawing the face and
// walking the lines in view. SVColumnView and SVRowView give the axis and draw
// each line's cell.
#pragma once

#include "framework/ui/LView.h"
#include "model/SVCellData.h"
#include "views/SVHeaderDrawing.h"

class SVSheet;

class SVHeaderView : public LView {
public:
    enum class EAxis { kColumns, kRows };

    void SetSheet(SVSheet* inSheet) { mSheet = inSheet; }
    SVSheet* GetSheet() const { return mSheet; }
    /// 10000 = 100 %; scrolls back to the image's origin without redrawing.
    void SetZoom(UInt32 inZoom);
    UInt32 GetZoom() const { return mZoom; }
    void SetImageSize(SInt32 inWidth, SInt32 inHeight, Boolean inRefresh);
    void ResizeImageBy(SInt32, SInt32, Boolean) override {}

    /// Selects the whole column (row) n, or extends the selection with Shift.
    void ClickSelect(UInt16 inNumber, const SMouseDownEvent& inMouseDown);
    /// Selects from n to wherever the mouse goes; true when it never reached another.
    Boolean DragSelect(UInt16 inNumber, const SMouseDownEvent& inMouseDown);
    /// One scroll unit towards a local point before or past the frame along the axis, else 0.
    void GetAutoScrollValue(const Point& inLocal, long& outValue) const;

    void Click(SMouseDownEvent& ioMouseDown) override;

protected:
    // A row or column hit: edges in image pixels at the zoom, number, record index.
    struct Hit {
        SInt32 start = 0;
        SInt32 end = 0;
        UInt16 number = 0;
        SInt32 index = 0;
    };

    SVHeaderView(const SPaneInfo& inPaneInfo, const SViewInfo& inViewInfo, EAxis inAxis);
    SVHeaderView(LStream* inStream, EAxis inAxis);

    /// 0 nothing, 1 inside, 2 on an edge (only when edges are asked for).
    SInt16 FetchHit(SInt16 inLocal, Hit& outHit, Boolean inEdges) const;
    /// Tracks the edge of the hit line, pressed at a local position, while the button is down and
    /// resizes the line where it is let go.
    void DragResize(const Hit& inHit, SInt16 inPressedAt);

    void DrawSelf() override;
    /// Draws the cell of line n, from inStart to inEnd along the axis (local, pinned), on the face.
    virtual void DrawLineCell(const Rect& inFace, SInt16 inStart, SInt16 inEnd, SInt32 inSize, UInt16 inNumber,
        bool inSelected, const SVHeaderColors& inColors, double inZoom) = 0;
    void ClickSelf(const SMouseDownEvent& inMouseDown) override;
    void AdjustMouseSelf(Point inPortPt, const EventRecord& inMacEvent, RgnHandle outMouseRgn) override;
    void ActivateSelf() override;
    void DeactivateSelf() override;

    /// The drawing state and screen the header colours are chosen for.
    void GetDrawState(UInt32& outState, SInt16& outDepth, bool& outHasColor) const;
    SInt16 Along(const Point& inPoint) const { return mAxis == EAxis::kColumns ? inPoint.h : inPoint.v; }
    SInt64 AlongOffset() const;

    SVSheet* mSheet = nullptr;
    UInt32 mZoom = 10000;
    EAxis mAxis;
};
