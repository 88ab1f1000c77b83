/*
 * Lays out and draws the text of one cell in a box, and shortens numbers that are too wide for it.
 * Draw calls the LayOut that takes a sheet, which finds the text and its style runs, settles
 * alignment and line width and passes them on as a Setting. The other LayOut turns that into a
 * text layout. A number that does not fit goes to FitNumber, which lays out shorter texts and
 * finally '#' signs until one fits. The run arrays and the fitted text are members refilled on
 * each pass, so one object handles one layout at a time.
 */
#include "views/SVTextBox.h"

#include "foundation/SVDecimalText.h"
#include "framework/core/LException.h"
#include "model/SVGlobal.h"
#include "model/SVSheet.h"

#include <algorithm>
#include <cstdlib>

namespace {

// A cell pane's widest box (a merged area across the screen) at one pixel a '#'.
constexpr long kMostHashes = 16384;

} // namespace

void SVTextBox::CreateStyleRuns(const SVSheet* inSheet, const SVFormatRun* inRuns, unsigned long inCount,
    UInt32 inTextLength, const double& inZoom)
{
    // Emptied, not freed: the arrays keep their room from box to box.
    mRunLengths.RemoveItemsAt(mRunLengths.GetCount(), 1);
    // The arrays run in parallel, one entry per run, and must be emptied together.
    mATSUStyles.RemoveItemsAt(mATSUStyles.GetCount(), 1);
    mQDStyles.RemoveItemsAt(mQDStyles.GetCount(), 1);
    for (unsigned long i = 0; i < inCount; ++i) {
        const UInt32 start = std::min(inRuns[i].start, inTextLength);
        // A run ends where the next begins, held within the text. Starts 0 and 5 in a text of 8
        // give lengths 5 and 3; a run starting at 12 gets length 0.
        const UInt32 end = i + 1 < inCount ? std::clamp(inRuns[i + 1].start, start, inTextLength) : inTextLength;
        ATSUStyle atsuStyle = nullptr;
        QDTextStyle* qdStyle = nullptr;
        ThrowIfOSStatus_(mRunStyles.SetStyleFromSVStyle(inSheet, inRuns[i].textStyleIndex, inZoom, atsuStyle, qdStyle));
        if (SVGlobal::sATSUIAvailable)
            mATSUStyles.AddItem(atsuStyle);
        mQDStyles.AddItem(qdStyle);
        mRunLengths.AddItem(end - start);
    }
}

// A text that wrapped onto a second line does not fit, however narrow its lines are. An empty
// layout does.
bool SVTextBox::Fits(const SVTextLayout& inLayout, fix inWidth)
{
    const std::vector<SVTextLineMeasure>& lines = inLayout.GetLines();
    return lines.size() <= 1 && (lines.empty() || !(lines.front().width > inWidth));
}

void SVTextBox::LayOut(const Setting& inSetting, const UniChar* inText, UInt32 inLength,
    std::optional<SVTextLayout>& outLayout)
{
    // The old layout was built from the same run arrays, so it goes before they are refilled.
    outLayout.reset();
    CreateStyleRuns(inSetting.sheet, inSetting.runs, inSetting.runCount, inLength, inSetting.zoom);
    outLayout.emplace(inSetting.style, inText, inLength, mRunLengths,
        SVGlobal::sATSUIAvailable ? &mATSUStyles : nullptr, &mQDStyles, inSetting.width, inSetting.zoom,
        inSetting.printing, inSetting.alignment);
}

void SVTextBox::FitNumber(const Setting& inSetting, const UniChar* inText, UInt32 inLength,
    const SVStoredValue* inValue, std::optional<SVTextLayout>& ioLayout)
{
    double value = 0;
    // Without a stored value, or with one that SVGeneralShownNumber turns down, no shorter number
    // is tried and the '#' signs follow at once.
    if (inValue && SVGeneralShownNumber(inValue->formatFlags, inValue->kind, inValue->value, value)) {
        // The separators are fetched once and kept; a decimal point of 0 means not yet fetched.
        if (mDecimalPoint == 0)
            SVDecimalText::LocalSeparators(mDecimalPoint, mThousandsSeparator);
        if (mNumberFit.StartGeneral(inText, inLength, value, mDecimalPoint, mThousandsSeparator)) {
            while (mNumberFit.NextGeneral()) {
                // The first candidate that fits stays in ioLayout as the result.
                LayOut(inSetting, mNumberFit.GetText(), mNumberFit.GetLength(), ioLayout);
                if (Fits(*ioLayout, inSetting.width))
                    return;
            }
        }
    }
    // '#' as many times as the box holds, and at least once.
    mNumberFit.SetHashes(1);
    // One '#' is laid out to measure it, without the indent. With room for 50 and a sign 7 wide
    // the first guess is 7 signs. A measured width of 0 gives a count of 1 and avoids the
    // division.
    LayOut(inSetting, mNumberFit.GetText(), 1, ioLayout);
    const fix indent = ioLayout->GetIndent();
    const long one = ioLayout->GetLines().empty() ? 0 : long(ioLayout->GetLines().front().width - indent);
    const long room = long(inSetting.width - indent);
    UInt32 count = one > 0 && room > one ? UInt32(std::min<long>(room / one, kMostHashes)) : 1;
    // The guess may be slightly too high, so signs are dropped until the line fits. A single '#'
    // is accepted even if it is too wide, which ends the loop.
    for (;; --count) {
        mNumberFit.SetHashes(count);
        LayOut(inSetting, mNumberFit.GetText(), count, ioLayout);
        if (count == 1 || Fits(*ioLayout, inSetting.width))
            return;
    }
}

FixRect SVTextBox::CellTextBox(const Rect& inCell)
{
    FixRect box = {fix(inCell.left), fix(inCell.top), fix(inCell.right), fix(inCell.bottom)};
    // Two pixels are left free on either side: 10 to 60 becomes 12 to 58. A cell of 4 pixels or
    // less keeps its full width, since the margins would use it up.
    if (inCell.right - inCell.left > 4) {
        box.left += SInt16(2);
        box.right -= SInt16(2);
    }
    return box;
}

bool SVTextBox::LayOut(const SVSheet* inSheet, const SVCellStyle& inStyle, long inTextIndex, long inStyleRunsIndex,
    UInt8 inValueKind, ArrayIndexT inValueCell, const double& inZoom, FixRect& ioBox, bool inPrinting,
    std::optional<SVTextLayout>& outLayout)
{
    outLayout.reset();
    const SVTextList& texts = inSheet->GetTextList();
    unsigned long length = 0;
    const UniChar* text = texts.GetUniTextPtr(inTextIndex, length);
    if (!text || length == 0)
        return false;
    unsigned long runCount = 0;
    const SVFormatRun* runs = inSheet->GetStyleRunsList().GetStyleRuns(ArrayIndexT(inStyleRunsIndex), runCount);

    UInt8 alignment = (inStyle.alignment & kSVHorizontalMask) >> kSVHorizontalShift;
    // General alignment follows the value: text left, booleans and errors centred, the rest right.
    if (alignment == kSVAlignGeneral) {
        alignment = inValueKind == kSVValueText ? kSVAlignLeft
            : (inValueKind == kSVValueBoolean || inValueKind == kSVValueError) ? kSVAlignCenter : kSVAlignRight;
    }
    const bool rotated = inStyle.rotation == 180;
    // Right-aligned text stays one pixel off the edge where its line ends, which is the bottom for
    // rotated text. The caller's box is changed, and Draw places the text in that changed box.
    if (alignment == kSVAlignRight) {
        if (rotated)
            ioBox.bottom -= SInt16(1);
        else
            ioBox.right -= SInt16(1);
    }
    // Rotated lines run down the cell, so the box height is their line width.
    const long raw = rotated ? long(ioBox.bottom) - long(ioBox.top) : long(ioBox.right) - long(ioBox.left);
    const Setting setting = {inSheet, &inStyle, runs, runCount, inZoom, fix(long(std::labs(raw))), inPrinting, alignment};
    LayOut(setting, text, UInt32(length), outLayout);
    if (IsNumber(inValueKind) && !Fits(*outLayout, setting.width)) {
        SVStoredValue value;
        // The value comes from the cell when one is given, otherwise from the text's own entry. If
        // neither has it, FitNumber gets null.
        const bool known = inValueCell != 0 ? inSheet->GetCellList().GetValue(inValueCell, value)
                                            : texts.GetValue(inTextIndex, value);
        FitNumber(setting, text, UInt32(length), known ? &value : nullptr, outLayout);
    }
    return true;
}

void SVTextBox::Draw(const SVSheet* inSheet, const SVCellStyle& inStyle, long inTextIndex, long inStyleRunsIndex,
    UInt8 inValueKind, ArrayIndexT inValueCell, const double& inZoom, FixRect inBox, bool inPrinting)
{
    std::optional<SVTextLayout> layout;
    if (!LayOut(inSheet, inStyle, inTextIndex, inStyleRunsIndex, inValueKind, inValueCell, inZoom, inBox, inPrinting,
            layout))
        return;
    const bool rotated = inStyle.rotation == 180;
    // Rotated text starts at the top right and its lines stack towards the left, so the vertical
    // alignment below moves it sideways.
    FixPoint origin = {rotated ? inBox.right : inBox.left, inBox.top};
    const fix height = layout->ComputeLayoutHeight();
    const fix boxHeight = inBox.bottom - inBox.top;
    const fix boxWidth = inBox.right - inBox.left;
    switch (inStyle.alignment & kSVVerticalMask) {
    case kSVVAlignCenter:
        // A box 40 wide and a layout 12 high give a shift of 14 here and of 28 for bottom
        // alignment. A layout larger than the box gives a negative shift and sticks out.
        if (rotated)
            origin.h -= fix(long((long(boxWidth) - long(height)) / 2));
        else
            origin.v += fix(long((long(boxHeight) - long(height)) / 2));
        break;
    case kSVVAlignBottom:
        if (rotated)
            origin.h -= boxWidth - height;
        else
            origin.v += boxHeight - height;
        break;
    default:
        break;
    }
    layout->DrawLayout(origin);
}
