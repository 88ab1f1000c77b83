/*
 * Places one sheet picture as a pane over the cells and draws whatever its entry holds. Place,
 * size and content are looked up by index in the geometry list at each use, so the pane keeps no
 * copy of them. SetZoom turns the list's 100 % values into the pane's frame, and DrawSelf scales
 * the preview and the text insets by the same mZoom, so the two have to agree. Printing runs
 * through DrawSelf as well, with mPrinting set. Without a geometry list only the placeholder is
 * drawn.
 */
#include "views/SVPicturePane.h"

#include "framework/ui/StColorPenState.h"
#include "framework/ui/UScrap.h"
#include "framework/ui/UTextDrawing.h"
#include "model/SVGlobal.h"
#include "model/SVSheet.h"
#include "toolbox/fonts/Fonts.h"
#include "toolbox/memory/MacMemory.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/resources/Resources.h"
#include "views/SVDrawing.h"

#include <algorithm>
#include <string>

namespace {

constexpr SInt16 kObjectNames = 711;
constexpr RGBColor kSelectionFrame = {0xFFFF, 0, 0};
constexpr RGBColor kWhite = {0xFFFF, 0xFFFF, 0xFFFF};

// An inZoom of 15000 is a factor of 1.5, so 40 pixels become 60.
SInt32 Zoomed(SInt32 inValue, UInt32 inZoom)
{
    return SVScaleSize(inValue, inZoom / 10000.0);
}

} // namespace

SVPicturePane::SVPicturePane(const SPaneInfo& inPaneInfo, SInt32 inIndex, SVPictureGeoList* inGeoList, SVSheet* inSheet)
    : LPane(inPaneInfo)
    , mSheet(inSheet)
    , mIndex(inIndex)
    , mGeoList(inGeoList)
{
}

// When the list has no such picture the old zoom stays, so a later call tries again. mZoom starts
// at 0, which makes the first real zoom count as a change.
void SVPicturePane::SetZoom(UInt32 inZoom)
{
    SVPoint32 position;
    SVDimension16 size;
    if (inZoom == mZoom || !mGeoList || !mGeoList->GetPositionAndSize(mIndex, position, size))
        return;
    mZoom = inZoom;
    // A picture on rows or columns that are all hidden hides with them.
    const bool hidden = mGeoList->IsHidden(mIndex);
    // A picture that hides does so before it moves, and one that shows is shown only once it is
    // placed and sized.
    if (hidden)
        Hide();
    PlaceInSuperImageAt(Zoomed(position.h, inZoom), Zoomed(position.v, inZoom), false);
    ResizeFrameTo(PinToQD(Zoomed(size.width, inZoom)), PinToQD(Zoomed(size.height, inZoom)), false);
    if (!hidden)
        Show();
}

// With mZoom at 0 SetZoom sees a change and reads the place again. A pane that was never placed
// has 0 already and stays as it is.
void SVPicturePane::PictureMoved()
{
    const UInt32 zoom = mZoom;
    mZoom = 0;
    SetZoom(zoom);
}

// The flag changes before the ring is invalidated, since DrawSelf reads it when the update comes.
void SVPicturePane::Select()
{
    if (mSelected)
        return;
    mSelected = true;
    RefreshFrame();
}

void SVPicturePane::Unselect()
{
    if (!mSelected)
        return;
    mSelected = false;
    RefreshFrame();
}

void SVPicturePane::RefreshFrame()
{
    Rect frame;
    if (IsVisible() && CalcPortFrameRect(frame) && !EmptyRect(&frame))
        SVDrawing::InvalidateRing(*this, frame);
}

void SVPicturePane::CopyToClipboard()
{
    if (!mGeoList)
        return;
    SVPictureData entry;
    PicHandle picture = mGeoList->GetPicture(mIndex, kSVPictureZoom100, entry);
    if (!picture)
        return;
    // The scrap call gets a bare pointer into the handle, so the block must not move until it
    // returns.
    HLock(Handle(picture));
    UScrap::SetData(kScrapFlavorTypePicture, *picture, SInt32(GetHandleSize(Handle(picture))), true);
    HUnlock(Handle(picture));
}

bool SVPicturePane::GetPositionFromGeoList(SVPoint32& outPosition) const
{
    return mGeoList && mGeoList->GetPosition(mIndex, outPosition);
}

bool SVPicturePane::GetSizeFromGeoList(SVDimension16& outSize) const
{
    return mGeoList && mGeoList->GetSize(mIndex, outSize);
}

void SVPicturePane::SetPositionInGeoList(const SVPoint32& inPosition)
{
    if (mGeoList)
        mGeoList->SetPosition(mIndex, inPosition);
}

void SVPicturePane::ClickSelf(const SMouseDownEvent&)
{
    Select();
}

// Index 0 means no text. mSheet is used unchecked here: DrawSelf tests it before the call.
bool SVPicturePane::BoxHasText(SInt32 inTextIndex) const
{
    SVTextEntry entry;
    return inTextIndex != 0 && mSheet->GetTextList().GetEntry(inTextIndex, entry) && entry.textLength > 0;
}

// Layers go from back to front: preview, picture, the placeholder if there is neither of these nor
// a text, then the text, and the selection frame last so that nothing covers it.
void SVPicturePane::DrawSelf()
{
    StColorPenState savedPen;
    StColorPenState::Normalize();
    // Without a geometry list the entry keeps these zeros, so the tests below find no preview and
    // no text.
    SVPictureData entry{};
    entry.objectKind = kSVObjectKindNone;
    PicHandle picture = mGeoList ? mGeoList->GetPicture(mIndex, mZoom, entry) : nullptr;
    const bool hasText = mSheet && BoxHasText(entry.textIndex);
    Rect frame;
    CalcLocalFrameRect(frame);
    if (entry.preview) {
        Rect preview = {PinToQD(Zoomed(entry.previewFrame.top, mZoom)), PinToQD(Zoomed(entry.previewFrame.left, mZoom)),
            PinToQD(Zoomed(entry.previewFrame.bottom, mZoom)), PinToQD(Zoomed(entry.previewFrame.right, mZoom))};
        // The preview's frame is relative to the pane, so it is scaled first and then shifted to
        // the frame's corner.
        OffsetRect(&preview, frame.left, frame.top);
        DrawPicture(entry.preview, &preview);
    }
    if (picture)
        DrawPicture(picture, &frame);
    if (!picture && !entry.preview && !hasText) {
        PenNormal();
        RGBForeColor(&kWhite);
        PaintRect(&frame);
        // Leaves the white behind; the wording and lines that follow would otherwise be white on
        // white.
        StColorPenState::Normalize();
        // A diagonal cross takes the place of wording that does not fit. Its ends stop one pixel
        // short because the pen hangs to the right of and below its point.
        if (!DrawTextDescription(frame, UInt16(entry.objectKind))) {
            MoveTo(frame.left, frame.top);
            LineTo(SInt16(frame.right - 1), SInt16(frame.bottom - 1));
            MoveTo(SInt16(frame.right - 1), frame.top);
            LineTo(frame.left, SInt16(frame.bottom - 1));
        }
        FrameRect(&frame);
    }
    if (hasText && entry.objectKind != kSVObjectKindNone) {
        const double zoom = mZoom / 10000.0;
        // textRect holds insets from the four sides, not a rectangle: in a frame from 0 to 200, a
        // right inset of 10 at zoom 15000 ends the box at 185.
        const FixRect box = {fix(SInt16(frame.left + Zoomed(entry.textRect.left, mZoom))),
            fix(SInt16(frame.top + Zoomed(entry.textRect.top, mZoom))),
            fix(SInt16(frame.right - Zoomed(entry.textRect.right, mZoom))),
            fix(SInt16(frame.bottom - Zoomed(entry.textRect.bottom, mZoom)))};
        DrawTextBox(entry, zoom, box);
    }
    if (!mPrinting && mSelected) {
        PenNormal();
        RGBForeColor(&kSelectionFrame);
        FrameRect(&frame);
    }
}

void SVPicturePane::PrintPanelSelf(const PanelSpec&)
{
    // The cell pane places its pictures for 100 % before it prints them: only the selection
    // frame is left to leave out here.
    mPrinting = true;
    // The flag is cleared when drawing throws, too; left set, it would keep the selection frame
    // off the screen from then on.
    try {
        DrawSelf();
    } catch (...) {
        mPrinting = false;
        throw;
    }
    mPrinting = false;
}

// Starts from cell style 0 and lays the record's alignment and rotation over it, so what the
// record does not state comes from that style.
void SVPicturePane::DrawTextBox(const SVPictureData& inRecord, double inZoom, FixRect inBox)
{
    SVCellStyle style;
    mSheet->GetCellStyleList().GetCellStyle(0, style);
    UInt8 horizontal = inRecord.horizontalAlign & 7;
    if (horizontal == kSVAlignFill)
        horizontal = kSVAlignJustify;
    // The record counts vertical alignment from 1 and the style from 0: 2 becomes 1.
    const UInt8 vertical = UInt8(inRecord.verticalAlign - 1) & 7;
    style.alignment = UInt8((style.alignment & 0xC0) | horizontal << kSVHorizontalShift | vertical);
    // A text box's text always wraps at the box's width.
    style.indent |= kSVWrapText;
    // The file's text flows: 1 stacked, 2 turned a quarter anticlockwise, 3 a quarter clockwise
    // (running downwards, which the layout draws).
    switch (inRecord.orientation) {
    case 0: style.rotation = 0; break;
    case 1: style.rotation = 255; break;
    case 2: style.rotation = 90; break;
    case 3: style.rotation = 180; break;
    // Other values keep the rotation of cell style 0.
    default: break;
    }
    mTextBox.Draw(mSheet, style, inRecord.textIndex, inRecord.styleRunsIndex, kSVValueText, 0, inZoom, inBox, mPrinting);
}

bool SVPicturePane::DrawTextDescription(Rect inFrame, UInt16 inObjectKind)
{
    InsetRect(&inFrame, 1, 1);
    Str255 name = {0};
    // String lists count from 1, so kind 0 takes string 1. A string that is not there leaves the
    // length byte at 0, which selects the general wording.
    GetIndString(name, kObjectNames, SInt16(inObjectKind + 1));
    std::string text = "There is ";
    text += name[0] ? std::string(reinterpret_cast<const char*>(name + 1), name[0]) : "some unknown object";
    text += " and Grix does not show it.";
    StTextState savedText;
    short geneva = 0;
    static const UInt8 kGeneva[] = {6, 'G', 'e', 'n', 'e', 'v', 'a'};
    GetFNum(kGeneva, &geneva);
    TextFont(geneva != 0 ? geneva : 1);
    TextSize(9);
    TextFace(0);
    TextMode(srcOr);
    return DrawWithJustification(text.data(), SInt32(text.size()), inFrame,
        UTextDrawing::GetActualJustification(teCenter));
}

// Goes through the lines twice, first to count and then to draw, so a text that does not fit
// leaves nothing half drawn. It fits when the baseline of its last line is not below the box.
bool SVPicturePane::DrawWithJustification(const char* inText, SInt32 inLength, const Rect& inBox, SInt16 inJustification)
{
    FontInfo info;
    GetFontInfo(&info);
    const SInt32 lineHeight = info.ascent + info.descent + info.leading;
    const SInt32 width = inBox.right - inBox.left;
    if (width <= 0 || lineHeight <= 0)
        return false;
    RgnHandle savedClip = NewRgn();
    GetClip(savedClip);
    RgnHandle boxClip = NewRgn();
    RectRgn(boxClip, &inBox);
    // Cutting the box with the clip in force keeps the drawing inside both.
    SectRgn(boxClip, savedClip, boxClip);
    SetClip(boxClip);
    Ptr text = const_cast<char*>(inText);
    auto nextBreak = [&](long inStart) {
        Fixed room = Fixed(width) << 16;
        long offset = inStart == 0 ? 0 : 1;
        StyledLineBreak(text, inLength, inStart, std::min<long>(inLength, inStart + 0x7FFF), 0, &room, &offset);
        return offset > inStart ? offset : inLength; // never stall on a line that takes nothing
    };
    long start = 0;
    SInt32 lines = 0;
    for (SInt32 baseline = inBox.top + info.ascent; start < inLength && baseline <= inBox.bottom; baseline += lineHeight) {
        start = nextBreak(start);
        ++lines;
    }
    const bool fits = start >= inLength;
    if (fits) {
        // Centres the block of lines: with top 1, bottom 40, ascent 10 and three lines of 12, the
        // first baseline is 11 + (39 - 36) / 2 = 12.
        SInt32 baseline = inBox.top + info.ascent + (inBox.bottom - inBox.top - lines * lineHeight) / 2;
        for (start = 0; start < inLength && baseline <= inBox.bottom; baseline += lineHeight) {
            const long end = nextBreak(start);
            // Trailing blanks are left out of the width, or they would shift a centred or
            // right-aligned line to the left.
            const long visible = VisibleLength(text + start, end - start);
            const SInt32 lineWidth = TextWidth(text, short(start), short(visible));
            SInt32 h = inBox.left;
            if (inJustification == teFlushRight)
                h = inBox.right - lineWidth;
            else if (inJustification != teFlushDefault && inJustification != teFlushLeft)
                h = inBox.left + (width - lineWidth) / 2;
            MoveTo(PinToQD(h), PinToQD(baseline));
            DrawText(text, short(start), short(end - start));
            start = end;
        }
    }
    SetClip(savedClip);
    DisposeRgn(boxClip);
    DisposeRgn(savedClip);
    return fits;
}
