// The column header above a pane column of cells: letters, the selected
// columns in bold, whole columns selected by click and drag, widths changed by
// dragging an edge.
#pragma once

#include "views/SVHeaderView.h"

#include <string>

class SVColumnView : public SVHeaderView {
public:
    static constexpr ClassIDT class_ID = 'SVco';

    SVColumnView(const SPaneInfo& inPaneInfo, const SViewInfo& inViewInfo);
    explicit SVColumnView(LStream* inStream);

    /// The header's height at 100 %.
    static SInt32 GetHeight() { return 16; }
    /// 0 nothing, 1 inside a column, 2 on its right edge (only when edges are asked for).
    UInt16 FetchColumnHitByViewPos(SInt16 inLocalH, SVColumnGeometryInfo& outInfo, Boolean inEdges) const;
    /// "A" to "Z", then "AA" to "IV".
    static std::string ColumnLabel(UInt16 inColumn);

protected:
    void DrawLineCell(const Rect& inFace, SInt16 inStart, SInt16 inEnd, SInt32 inSize, UInt16 inNumber, bool inSelected,
        const SVHeaderColors& inColors, double inZoom) override;
};
