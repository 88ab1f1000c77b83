// The row header beside a pane row of cells: row numbers, the selected rows
// in bold, whole rows selected by click and drag, heights changed by dragging
// an edge.
#pragma once

#include "views/SVHeaderView.h"

class SVRowView : public SVHeaderView {
public:
    static constexpr ClassIDT class_ID = 'SVro';

    SVRowView(const SPaneInfo& inPaneInfo, const SViewInfo& inViewInfo);
    explicit SVRowView(LStream* inStream);

    /// The header's width at 100 %.
    static SInt32 GetWidth() { return 36; }
    /// 0 nothing, 1 inside a row, 2 on its bottom edge (only when edges are asked for).
    UInt16 FetchRowHitByViewPos(SInt16 inLocalV, SVRowGeometryInfo& outInfo, Boolean inEdges) const;

protected:
    void DrawLineCell(const Rect& inFace, SInt16 inStart, SInt16 inEnd, SInt32 inSize, UInt16 inNumber, bool inSelected,
        const SVHeaderColors& inColors, double inZoom) override;
};
