// The content pass of the cell pane: cell texts in their boxes, with their
// overflow into empty neighbours, merged areas and diagonal borders.
#include "framework/core/LException.h"
#include "framework/ui/StColorPenState.h"
#include "model/SVGlobal.h"
#include "model/SVSheet.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "views/SVCellBorder.h"
#include "views/SVCellView.h"
#include "views/SVCellViewWalk.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Text boxes are laid out in 16.16 pixels, so a box's edges are kept this near the drawn area:
// its widths then fit. Only boxes far larger than a screen (huge merged areas) are cut.
constexpr SInt64 kTextMargin = 8000;

SInt16 PinText(SInt64 inValue, SInt16 inLow, SInt16 inHigh)
{
    return PinToQD(std::clamp<SInt64>(inValue, SInt64(inLow) - kTextMargin, SInt64(inHigh) + kTextMargin));
}

UInt8 HorizontalAlignment(const SVCellStyle& inStyle)
{
    return (inStyle.alignment & kSVHorizontalMask) >> kSVHorizontalShift;
}

} // namespace

void SVCellView::DrawContent(const ViewRect& inArea, const double& inZoom, const PassStart& inStart)
{
    const SInt64 offsetH = DrawingOffsetH();
    const SInt64 offsetV = DrawingOffsetV();
    const SVMergedCellsList& merged = mSheet->GetMergedCellsList();
    StTextState savedText;
    long leftClip = mClipBounds.left;
    WalkArea(
        inArea, inZoom, inStart, true, [&](long, long) { leftClip = mClipBounds.left; },
        [&](const PassCell& inPos) {
            const UInt16 marks = CellFlags(inPos) & kSVMergeMask;
            long width = inPos.width;
            long height = inPos.height;
            bool mergedAnchor = false;
            if (marks != 0) {
                if (!(marks & kSVMergeAnchor))
                    return; // covered by its merged area's anchor
                GridCell location;
                inPos.cell.GetLocation(location);
                if (const ArrayIndexT index = merged.GetMergedAreaIndex(location); index != 0) {
                    const SVCellArea& area = merged[index];
                    width = SVScaleSize(SInt32(inPos.columns.GetWidthFromCurrentTo(area.bottomRight.column)), inZoom);
                    height = SVScaleSize(SInt32(inPos.rows.GetHeightFromCurrentTo(area.bottomRight.row)), inZoom);
                    mergedAnchor = true;
                }
            }
            if (height < 1 || width < 1)
                return;
            const SInt16 top = mClipBounds.top, bottom = mClipBounds.bottom;
            const SInt16 left = mClipBounds.left, right = mClipBounds.right;
            const Rect textRect = {PinText(inPos.y - 1 + offsetV, top, bottom), PinText(inPos.x + offsetH, left, right),
                PinText(inPos.y - 1 + height + offsetV, top, bottom), PinText(inPos.x + width + offsetH, left, right)};
            const long styleIndex = ChooseCellStyleIndex(inPos.row, inPos.column, inPos.cell);
            const long textIndex = ChooseCellDataIndex(inPos.row, inPos.column, inPos.cell);
            const SVCellStyle& style = StyleAt(styleIndex);
            if (CellHasText(textIndex)) {
                FixRect box = SVTextBox::CellTextBox(textRect);
                const bool ownText = inPos.cell.IsDataSet() && inPos.cell.GetCellDataIndex() != 0;
                const UInt8 valueKind = ValueKindOf(inPos.cell, textIndex);
                Rect clip = {textRect.top, PinToQD(leftClip), textRect.bottom, mClipBounds.right};
                if (mergedAnchor || CellHasText(inPos.cells.PeekRightCellDataIndex())) {
                    // A merged area keeps its text inside, as does a cell with text beside it.
                    clip.right = SInt16(box.right);
                } else {
                    long nextLeft = 0, nextRight = 0;
                    const long right = inPos.x + inPos.width;
                    if (PeekNextCellWithContent(inPos.row, inArea, inZoom, inPos.columns, inPos.cells, right, nextLeft,
                            nextRight))
                        clip.right = PinToQD(nextLeft + offsetH);
                    long end = 0;
                    if (HorizontalAlignment(style) == kSVAlignCenterAcross
                        && GetLastEmptyCellSelectionCentered(inPos.row, inZoom, inPos.columns, inPos.cells, right, end))
                        box.right = fix(PinText(end + offsetH - 2, left, right));
                }
                if (SVTextBox::IsNumber(valueKind)) {
                    // A number never spills over its neighbours: its text is made to fit its box.
                    clip.left = std::max(clip.left, textRect.left);
                    clip.right = std::min(clip.right, std::max(textRect.right, SInt16(box.right)));
                }
                ClipTo(clip);
                try {
                    DrawTextBox(styleIndex, textIndex, ChooseStyleRunsIndex(inPos.row, inPos.column, inPos.cell),
                        valueKind, ownText ? inPos.cells.GetCurrentIndex() : 0, inZoom, box);
                } catch (...) {
                    SetClip(mSavedClip);
                    throw;
                }
                SetClip(mSavedClip);
                leftClip = SInt16(box.right) + 2;
            }
            if ((style.diagonal & 0x0F) != 0 && (style.diagonal >> kSVDiagonalShift) != 0) {
                const SVCellBorders borders = {style.leftColor, style.rightColor, style.topColor, style.bottomColor,
                    style.leftRightLines, style.topBottomLines, style.diagonal, style.diagonalColor};
                SVCellBorder::DrawDiagonalBorders(mSheet, textRect, borders);
                PenNormal();
            }
        });
}

void SVCellView::DrawTextBox(long inCellStyleIndex, long inTextIndex, long inStyleRunsIndex, UInt8 inValueKind,
    ArrayIndexT inValueCell, const double& inZoom, FixRect inBox)
{
    mStyle = StyleAt(inCellStyleIndex);
    // A cell without a style shows as the spreadsheet shows it: by the kind of value, at the bottom.
    if (!mSheet->GetCellStyleList().ValidIndex(ArrayIndexT(inCellStyleIndex)))
        mStyle.alignment = kSVVAlignBottom;
    mTextBox.Draw(mSheet, mStyle, inTextIndex, inStyleRunsIndex, inValueKind, inValueCell, inZoom, inBox, mPrinting);
}
