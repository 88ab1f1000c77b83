/*
 * Measures a number's text against its column and, when too wide, tries the fitter's rewritten
 * forms in turn until one fits, with hashes as the last resort.
 */
#include "plugins/common/SVPaddedNumber.h"

#include "foundation/SVDecimalText.h"

bool SVPaddedNumber::Fit(const UniChar* inText, UInt32 inLength, const SVFCellAltData& inValue, UInt32 inWidth,
    Measure inMeasure)
{
    const UInt8 kind = inValue.kind;
    if (kind != kSVValueNumber && kind != kSVValueInteger && kind != kSVValueShortInteger)
        return false;
    // Text exactly as wide as the column counts as fitting.
    if (inMeasure(inText, inLength) <= inWidth)
        return false;
    double shown = 0;
    if (SVGeneralShownNumber(inValue.formatFlags, kind, inValue.value, shown)) {
        // A point of 0 means the separators are still unread.
        if (mPoint == 0)
            SVDecimalText::LocalSeparators(mPoint, mThousands);
        if (mFit.StartGeneral(inText, inLength, shown, mPoint, mThousands)) {
            while (mFit.NextGeneral()) {
                if (inMeasure(mFit.GetText(), mFit.GetLength()) <= inWidth)
                    return true;
            }
        }
    }
    mFit.SetHashes(inWidth);
    return true;
}
