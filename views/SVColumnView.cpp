/*
 * Labels, draws and hit-tests column headers on top of SVHeaderView, which is told the axis at
 * construction and does the hit search.
 */
#include "views/SVColumnView.h"

#include "toolbox/quickdraw/QuickDraw.h"

SVColumnView::SVColumnView(const SPaneInfo& inPaneInfo, const SViewInfo& inViewInfo)
    : SVHeaderView(inPaneInfo, inViewInfo, EAxis::kColumns)
{
}

SVColumnView::SVColumnView(LStream* inStream)
    : SVHeaderView(inStream, EAxis::kColumns)
{
}

UInt16 SVColumnView::FetchColumnHitByViewPos(SInt16 inLocalH, SVColumnGeometryInfo& outInfo, Boolean inEdges) const
{
    Hit hit;
    const SInt16 result = FetchHit(inLocalH, hit, inEdges);
    outInfo = {hit.start, hit.end, hit.number, hit.index};
    return UInt16(result);
}

std::string SVColumnView::ColumnLabel(UInt16 inColumn)
{
    const int k = inColumn - 1;
    if (k <= 25)
        return std::string(1, char('A' + k));
    // The first letter counts from 1, the second from 0: column 27 has k 26 and gives "AA"; column
    // 256 has k 255, so 9 and 21, "IV". Two letters last up to column 702, "ZZ".
    return std::string{char('A' - 1 + k / 26), char('A' + k % 26)};
}

void SVColumnView::DrawLineCell(const Rect& inFace, SInt16 inLeft, SInt16 inRight, SInt32, UInt16 inColumn,
    bool inSelected, const SVHeaderColors& inColors, double inZoom)
{
    const SInt16 top = inFace.top, bottom = inFace.bottom;
    RGBForeColor(&inColors.light);
    MoveTo(inRight, top);
    LineTo(inLeft, top);
    LineTo(inLeft, SInt16(bottom - 1));
    if (inSelected) {
        RGBForeColor(&inColors.dark);
        MoveTo(SInt16(inLeft + 1), SInt16(bottom - 1));
        LineTo(SInt16(inRight - 2), SInt16(bottom - 1));
        LineTo(SInt16(inRight - 2), SInt16(top + 1));
        // This line falls one pixel below the face, as a Rect's bottom lies outside it. The colour
        // stays on for the right edge drawn after the branch.
        RGBForeColor(&inColors.selectedFrame);
        MoveTo(inLeft, bottom);
        LineTo(SInt16(inRight - 1), bottom);
    } else {
        RGBForeColor(&inColors.frame);
    }
    MoveTo(SInt16(inRight - 1), top);
    LineTo(SInt16(inRight - 1), SInt16(bottom - 1));
    RGBForeColor(&inColors.text);
    SetHeaderLabelFont(inZoom, inSelected ? bold : normal);
    // Centres a band 9 pixels high at 100 % and lifts it by one: 0 to 16 gives 3.5, cut to 3, then
    // 2.
    const SInt32 labelTop = SInt32((top + bottom - 9.0 * inZoom) / 2) - 1;
    DrawHeaderLabel(ColumnLabel(inColumn), inLeft, inRight, labelTop);
}
