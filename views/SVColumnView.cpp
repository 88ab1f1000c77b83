#include "views/SVColumnView.h"

#include "framework/ui/StColorPenState.h"
#include "model/SVColumnIterator.h"
#include "model/SVSheet.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/ui/Controls.h"
#include "views/SVCellView.h"
#include "views/SVHeaderDrawing.h"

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
    return std::string{char('A' - 1 + k / 26), char('A' + k % 26)};
}

void SVColumnView::DrawSelf()
{
    UInt32 state = 0;
    SInt16 depth = 0;
    bool hasColor = false;
    GetDrawState(state, depth, hasColor);
    const SVHeaderColors colors = GetHeaderColors(state, depth, hasColor);
    Rect frame;
    CalcLocalFrameRect(frame);
    StColorPenState savedPen;
    StColorPenState::Normalize();
    RGBForeColor(&colors.frame);
    MoveTo(frame.left, SInt16(frame.bottom - 1));
    LineTo(frame.right, SInt16(frame.bottom - 1));
    const SInt16 bottom = SInt16(frame.bottom - 1);
    ApplyThemeBackground(kThemeBackgroundPlacard, &frame, state, depth, hasColor);
    const Rect face = {frame.top, frame.left, bottom, frame.right};
    EraseRect(&face);
    if (!mSheet)
        return;
    const double zoom = mZoom / 10000.0;
    StTextState savedText;
    SVColumnIterator columns(&mSheet->GetColumnList(), SVCellView::kLastCell.column);
    SInt64 x = AlongOffset();
    long width = 0;
    const SInt16 top = frame.top;
    while (x <= frame.right && columns.NextWidth(width)) {
        const SInt32 w = SVScaleSize(SInt32(width), zoom);
        if (w == 0 || x + w < frame.left) {
            x += w;
            continue;
        }
        const UInt16 column = columns.GetCurrentNumber();
        const bool selected = mSheet->IsColumnSelected(column);
        const SInt16 left = PinToQD(x), right = PinToQD(x + w);
        RGBForeColor(&colors.light);
        MoveTo(right, top);
        LineTo(left, top);
        LineTo(left, SInt16(bottom - 1));
        if (selected) {
            RGBForeColor(&colors.dark);
            MoveTo(SInt16(left + 1), SInt16(bottom - 1));
            LineTo(SInt16(right - 2), SInt16(bottom - 1));
            LineTo(SInt16(right - 2), SInt16(top + 1));
            RGBForeColor(&colors.selectedFrame);
            MoveTo(left, bottom);
            LineTo(SInt16(right - 1), bottom);
        } else {
            RGBForeColor(&colors.frame);
        }
        MoveTo(SInt16(right - 1), top);
        LineTo(SInt16(right - 1), SInt16(bottom - 1));
        RGBForeColor(&colors.text);
        SetHeaderLabelFont(zoom, selected ? bold : normal);
        const SInt32 labelTop = SInt32((top + bottom - 9.0 * zoom) / 2) - 1;
        DrawHeaderLabel(ColumnLabel(column), left, right, labelTop);
        x += w;
    }
}
