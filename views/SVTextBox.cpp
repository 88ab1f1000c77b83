#include "views/SVTextBox.h"

#include "framework/core/LException.h"
#include "model/SVGlobal.h"
#include "model/SVSheet.h"
#include "views/SVTextLayout.h"

#include <algorithm>
#include <cstdlib>

void SVTextBox::CreateStyleRuns(const SVSheet* inSheet, const SVFormatRun* inRuns, unsigned long inCount,
    UInt32 inTextLength, const double& inZoom)
{
    // Emptied, not freed: the arrays keep their room from box to box.
    mRunLengths.RemoveItemsAt(mRunLengths.GetCount(), 1);
    mATSUStyles.RemoveItemsAt(mATSUStyles.GetCount(), 1);
    mQDStyles.RemoveItemsAt(mQDStyles.GetCount(), 1);
    for (unsigned long i = 0; i < inCount; ++i) {
        const UInt32 start = std::min(inRuns[i].start, inTextLength);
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

void SVTextBox::Draw(const SVSheet* inSheet, const SVCellStyle& inStyle, long inTextIndex, long inStyleRunsIndex,
    UInt8 inValueKind, const double& inZoom, FixRect inBox, bool inPrinting)
{
    const SVTextList& texts = inSheet->GetTextList();
    unsigned long length = 0;
    const UniChar* text = texts.GetUniTextPtr(inTextIndex, length);
    if (!text || length == 0)
        return;
    unsigned long runCount = 0;
    const SVFormatRun* runs = inSheet->GetStyleRunsList().GetStyleRuns(ArrayIndexT(inStyleRunsIndex), runCount);

    UInt8 alignment = (inStyle.alignment & kSVHorizontalMask) >> kSVHorizontalShift;
    if (alignment == kSVAlignGeneral) {
        alignment = inValueKind == kSVValueText ? kSVAlignLeft
            : (inValueKind == kSVValueBoolean || inValueKind == kSVValueError) ? kSVAlignCenter : kSVAlignRight;
    }
    const bool rotated = inStyle.rotation == 180;
    if (alignment == kSVAlignRight) {
        if (rotated)
            inBox.bottom -= SInt16(1);
        else
            inBox.right -= SInt16(1);
    }
    const long raw = rotated ? long(inBox.bottom) - long(inBox.top) : long(inBox.right) - long(inBox.left);
    const fix width = fix(long(std::labs(raw)));
    CreateStyleRuns(inSheet, runs, runCount, UInt32(length), inZoom);
    SVTextLayout layout(&inStyle, text, UInt32(length), mRunLengths, SVGlobal::sATSUIAvailable ? &mATSUStyles : nullptr,
        &mQDStyles, width, inZoom, inPrinting, alignment);
    FixPoint origin = {rotated ? inBox.right : inBox.left, inBox.top};
    const fix height = layout.ComputeLayoutHeight();
    const fix boxHeight = inBox.bottom - inBox.top;
    const fix boxWidth = inBox.right - inBox.left;
    switch (inStyle.alignment & kSVVerticalMask) {
    case kSVVAlignCenter:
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
    layout.DrawLayout(origin);
}
