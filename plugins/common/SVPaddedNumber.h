// A number in padded text (space mode) is never cut to its column, which would read as another
// number (1234567890123 cut to 1234567890): as the cell pane draws it, a number under General or
// '@' is written again with fewer digits, down to the scientific form, and what still does not
// fit, or a number of any other format, fills its column with '#'.
#pragma once

#include "foundation/SVNumberFit.h"
#include "protocol/SVCellRecords.h"

class SVPaddedNumber {
public:
    /// The columns a text takes.
    typedef UInt32 (*Measure)(const UniChar* units, UInt32 count);

    /// True when the cell's text is a number wider than the column's width (in the measure's
    /// columns): then GetText() is what the column shows instead.
    bool Fit(const UniChar* inText, UInt32 inLength, const SVFCellAltData& inValue, UInt32 inWidth,
        Measure inMeasure);

    const UniChar* GetText() const { return mFit.GetText(); }
    UInt32 GetLength() const { return mFit.GetLength(); }

private:
    SVNumberFit mFit;
    UniChar mPoint = 0; // the local separators, read once
    UniChar mThousands = 0;
};
