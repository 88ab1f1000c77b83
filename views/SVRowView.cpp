#include "views/SVRowView.h"

#include "framework/ui/StColorPenState.h"
#include "model/SVRowIterator.h"
#include "model/SVSheet.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/ui/Controls.h"
#include "views/SVCellView.h"
#include "views/SVHeaderDrawing.h"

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

void SVRowView::DrawSelf()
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
    MoveTo(SInt16(frame.right - 1), frame.top);
    LineTo(SInt16(frame.right - 1), frame.bottom);
    const SInt16 right = SInt16(frame.right - 1);
    ApplyThemeBackground(kThemeBackgroundPlacard, &frame, state, depth, hasColor);
    const Rect face = {frame.top, frame.left, frame.bottom, right};
    EraseRect(&face);
    if (!mSheet)
        return;
    const double zoom = mZoom / 10000.0;
    StTextState savedText;
    SVRowIterator rows(&mSheet->GetRowList(), SVCellView::kLastCell.row);
    SInt64 y = AlongOffset();
    long height = 0;
    const SInt16 left = frame.left;
    while (y <= frame.bottom && rows.NextHeight(height)) {
        const SInt32 h = SVScaleSize(SInt32(height), zoom);
        if (h == 0 || y + h < frame.top) {
            y += h;
            continue;
        }
        const UInt16 row = rows.GetCurrentNumber();
        const bool selected = mSheet->IsRowSelected(row);
        const SInt16 top = PinToQD(y), bottom = PinToQD(y + h);
        RGBForeColor(&colors.light);
        if (selected) {
            MoveTo(left, bottom);
            LineTo(left, top);
        } else {
            MoveTo(left, top);
        }
        LineTo(SInt16(right - 1), top);
        if (selected) {
            RGBForeColor(&colors.dark);
            MoveTo(SInt16(right - 1), SInt16(top + 1));
            LineTo(SInt16(right - 1), SInt16(bottom - 2));
            LineTo(SInt16(left + 1), SInt16(bottom - 2));
            RGBForeColor(&colors.selectedFrame);
            MoveTo(right, top);
            LineTo(right, SInt16(bottom - 1));
        } else {
            RGBForeColor(&colors.frame);
        }
        MoveTo(left, SInt16(bottom - 1));
        LineTo(SInt16(right - 1), SInt16(bottom - 1));
        RGBForeColor(&colors.text);
        // Five digits need the narrower face to fit.
        SetHeaderLabelFont(zoom, selected ? (row >= 10000 ? Style(bold | condense) : Style(bold)) : Style(normal));
        const SInt32 labelTop = SInt32((2.0 * top + h - 9.0 * zoom) / 2) - 1;
        DrawHeaderLabel(std::to_string(row), left, right, labelTop);
        y += h;
    }
}
