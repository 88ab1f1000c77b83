// AppleWorks number formats: a cell format names one of 34 built-in patterns
// by index and adds decimal places, a thousands flag and a parentheses flag.
// This class picks or builds the pattern and renders values through the
// spreadsheet number-format engine (ExFormat), with AppleWorks's own rule on
// top: General with the thousands flag groups its digits. Values count days
// from 1 January 1904.
#pragma once

#include "plugins/common/ExFormat.h"

#include <memory>

class AWNumberFormat {
public:
    static constexpr UInt16 kFormatCount = 34;

    // index, decimals, thousands and parentheses: properties 0, 1, 8 and 9 of a cell format.
    AWNumberFormat(UInt16 index, UInt8 decimals, bool thousands, bool parentheses);
    virtual ~AWNumberFormat();
    AWNumberFormat(const AWNumberFormat&) = delete;
    AWNumberFormat& operator=(const AWNumberFormat&) = delete;

    // The value's display text into out; false when the format shows none
    // (an index of 34 or more).
    bool FormatNumber(double value, UInt8& color, SVFormatInfo& info, ExFormatText& out);

    // The pattern in use as UTF-16 (null and 0 without one).
    const UniChar* Pattern(UInt32& byteLength);

    // The system's separators, names and date and time order (phase 0); CleanUp releases them.
    static void ReadINTLRecords();
    static void CleanUp();

    // Built-in pattern k as a Pascal string (null beyond the table).
    static const unsigned char* BuiltInPattern(UInt16 index);
    // Rewrites built-in pattern 5 for a date order and short-date flags, and
    // patterns 14 to 17 with a two-digit hour.
    static void ChangeBuiltInDateFormat(SInt8 dateOrder, UInt8 shortDateFlags);
    static void AddLeadZeroToInternalTime();
    static void ResetBuiltInPatterns();

private:
    // The pattern for the index, decimals and flags as 8-bit text; false for none.
    bool ChoosePattern(Str255 pattern) const;

    UInt16 mIndex;
    UInt8 mDecimals;
    bool mThousands;
    bool mParentheses;
    bool mHasPattern = false;
    std::unique_ptr<ExFormat> mEngine;
};
