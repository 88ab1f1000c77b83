// A number-format section compiled once into the few steps its display
// takes, for the shapes most cells carry: General alone, whole and
// fixed-decimal numbers among literals, and dates and times to the second. Other sections, and values a plan
// cannot show as the general renderers do, go through those renderers.
#pragma once

#include "plugins/common/ExFormatText.h"
#include "protocol/SVFormatInfo.h"

class ExFormatPlan {
public:
    enum class Kind : UInt8 { none, general, integer, fixed, dateTime };

    // Reads the section classified as info; kind none when it has no plan.
    void Compile(const UniChar* section, SInt16 length, const SVFormatInfo& info);
    Kind GetKind() const { return mKind; }

    // The display of an integer or fixed plan's value (its sign already
    // chosen, scaled). False, out untouched, when the value needs the
    // general renderer (beyond the exact integer range, say).
    bool PutNumber(double value, ExFormatText& out) const;
    // The display of a date plan's serial number, of the workbook's own
    // system; shifted: a 1900-system number. False, out untouched, as above.
    bool PutDate(double serial, bool shifted, ExFormatText& out) const;
    // The Wrote... flags the date or time section adds to its classification.
    UInt32 DateFlags() const { return mDateFlags; }
    // A general plan's section shows General's text alone; true when its
    // other characters drop the colour from the classification.
    bool GeneralDropsColor() const { return mDropsColor; }

private:
    enum class Step : UInt8 {
        literal,
        decimalPoint,
        dateSeparator,
        timeSeparator,
        day,
        dayShortName,
        dayName,
        month,
        monthShortName,
        monthName,
        monthLetter,
        shortYear,
        year,
        hour,
        hourOf12,
        minute,
        second,
        amPm, // width 1: upper case
        amPmLetter,
        elapsedHours,
        elapsedMinutes,
        elapsedSeconds,
    };
    struct Op {
        Step step;
        UInt8 width; // digits of a number; characters of a literal
        UInt8 start; // a literal's first character in mChars
    };
    // A character the integer part writes before its digits where the '0' placeholder it belongs to
    // (remaining counted from it on) stands for no digit: the '0', or a separator (0) after it.
    struct Fill {
        UInt8 remaining;
        UniChar c;
    };
    static constexpr size_t kMaxChars = 64;
    static constexpr size_t kMaxOps = 24;
    static constexpr size_t kMaxFills = 32;

    bool CompileGeneral(const UniChar* s, SInt16 length, const SVFormatInfo& info);
    bool CompileNumber(const UniChar* s, SInt16 length, const SVFormatInfo& info);
    bool CompileDate(const UniChar* s, SInt16 length, const SVFormatInfo& info);
    bool AddLiteral(const UniChar* chars, size_t count);
    bool AddStep(Step step, UInt8 width);

    Kind mKind = Kind::none;
    bool mThousands = false;
    bool mPoint = false;
    bool mDropsColor = false;
    UInt8 mDecimals = 0;
    UInt8 mOptionalDecimals = 0; // the last of them, '#': written only when not 0
    UInt8 mPrefixLength = 0; // the number's literals: mChars[0, prefix) and [prefix, prefix + suffix)
    UInt8 mSuffixLength = 0;
    UInt8 mFillCount = 0;
    UInt8 mOpCount = 0;
    UInt8 mCharCount = 0;
    UInt32 mDateFlags = 0;
    Fill mFills[kMaxFills];
    Op mOps[kMaxOps];
    UniChar mChars[kMaxChars];
};
