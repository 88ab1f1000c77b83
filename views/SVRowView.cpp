/*
 * Supplies the row side of the header view: it picks the row axis for the base class, repacks the
 * base's hit result for rows and draws one row's header cell. Hit finding itself stays in the base
 * class.
 */
#include "views/SVRowView.h"

#include "toolbox/quickdraw/QuickDraw.h"

#include <string>

SVRowView::SVRowView(const SPaneInfo& inPaneInfo, const SViewInfo& inViewInfo)
    : SVHeaderView(inPaneInfo, inViewInfo, EAxis::kRows)
{
}

SVRowView::SVRowView(LStream* inStream)
    : SVHeaderView(inStream, EAxis::kRows)
{
}

UInt16 SVRowView::FetchRowHitByViewPos(SInt16 inLocalV, SVRowGeometryInfo& outInfo, Boolean inEdges) const
{
    Hit hit;
    const SInt16 result = FetchHit(inLocalV, hit, inEdges);
    outInfo = {hit.start, hit.end, hit.number, hit.index};
    return UInt16(result);
}

// inBottom lies one past the cell, so its last line is at inBottom - 1. A selected cell adds a
// light left edge, a dark inner edge and a frame line at right.
void SVRowView::DrawLineCell(const Rect& inFace, SInt16 inTop, SInt16 inBottom, SInt32 inHeight, UInt16 inRow,
    bool inSelected, const SVHeaderColors& inColors, double inZoom)
{
    const SInt16 left = inFace.left, right = inFace.right;
    RGBForeColor(&inColors.light);
    if (inSelected) {
        MoveTo(left, inBottom);
        LineTo(left, inTop);
    } else {
        MoveTo(left, inTop);
    }
    LineTo(SInt16(right - 1), inTop);
    if (inSelected) {
        RGBForeColor(&inColors.dark);
        MoveTo(SInt16(right - 1), SInt16(inTop + 1));
        LineTo(SInt16(right - 1), SInt16(inBottom - 2));
        LineTo(SInt16(left + 1), SInt16(inBottom - 2));
        RGBForeColor(&inColors.selectedFrame);
        MoveTo(right, inTop);
        LineTo(right, SInt16(inBottom - 1));
    } else {
        RGBForeColor(&inColors.frame);
    }
    // Drawn in the colour set last: selectedFrame for a selected row, frame otherwise.
    MoveTo(left, SInt16(inBottom - 1));
    LineTo(SInt16(right - 1), SInt16(inBottom - 1));
    RGBForeColor(&inColors.text);
    // Five digits need the narrower face to fit.
    SetHeaderLabelFont(inZoom, inSelected ? (inRow >= 10000 ? Style(bold | condense) : Style(bold)) : Style(normal));
    // Centres a label 9 pixels high at 100 %, then lifts it by one: top 40 and height 20 give 91 /
    // 2 = 45.5, cut to 45, so 44.
    const SInt32 labelTop = SInt32((2.0 * inTop + inHeight - 9.0 * inZoom) / 2) - 1;
    DrawHeaderLabel(std::to_string(inRow), left, right, labelTop);
}
