// The number-format engine: one spreadsheet number-format code, the value
// or text rendered under it and the classification of the section used.
#pragma once

#include "plugins/common/ExFormatPlan.h"
#include "plugins/common/ExFormatSections.h"
#include "plugins/common/ExFormatText.h"
#include "protocol/SVFormatInfo.h"
#include "toolbox/text/DateTime.h"

#include <string_view>

// The fixed denominator of a fraction (flag kSVFormatFixedDenominator) fills
// scalingCount, decimals and exponentDigits as one 24-bit number, high byte first.
inline UInt32 SVFixedDenominator(const SVFormatInfo& info)
{
    return UInt32(info.scalingCount) << 16 | UInt32(info.decimals) << 8 | info.exponentDigits;
}

inline void SVSetFixedDenominator(SVFormatInfo& info, UInt32 denominator)
{
    info.scalingCount = UInt8(denominator >> 16);
    info.decimals = UInt8(denominator >> 8);
    info.exponentDigits = UInt8(denominator);
}

// The text of a cell the spreadsheet program fills with '#' whatever its width (a date before
// its calendar or after it) holds this many of them, as its text exports write it: wider than any
// column, so the cell pane draws '#' across the cell, and the text exporters know the cell by it.
// A text longer than the renderer holds (ExFormatText) is this too.
constexpr UInt16 kExFilledCellLength = 255;

struct ExFormatPrefix {
    UInt16 formatID;
    UInt16 length; // characters of the code
};

struct ExFract {
    UInt32 numerator;
    UInt32 denominator;
};

// Longest code the engine reads; longer ones are read up to here, so that
// positions counted in 16 bits never wrap while stepping over a token.
constexpr SInt16 kExMaxCodeLength = 0x7FF0;

class ExFormat {
public:
    // Construction and the code
    ExFormat();
    // Takes ownership of code (see SetFormat).
    ExFormat(ExFormatPrefix* prefix, char** code, UInt32 encoding, UInt8 swap);
    // A copy of a UTF-16 code, up to kExMaxCodeLength characters (all the engine reads), in the one
    // handle the format keeps. Throws the Memory Manager error.
    explicit ExFormat(std::u16string_view code);
    virtual ~ExFormat();
    ExFormat(const ExFormat&) = delete;
    ExFormat& operator=(const ExFormat&) = delete;

    // Replaces the code: a two-byte Unicode code is kept (byte-swapped when
    // swap is set), any other is widened from 8-bit characters. Null leaves
    // the format with the built-in code of its ID. Throws the Memory Manager
    // error (the handle is then disposed of).
    void SetFormat(ExFormatPrefix* prefix, char** code, UInt32 encoding, UInt8 swap);
    // A new ID drops the code.
    void SetIndex(UInt16 formatID);
    UInt16 GetIndex() const { return mFormatID; }
    // The code's characters and size in bytes, a built-in one's too before anything is formatted
    // with it; null and 0 without a code.
    const UniChar* GetFormatStringPtr(UInt32& byteLength)
    {
        SInt16 length = 0;
        byteLength = PrepareCode(length) ? mCodeBytes : 0;
        return mCode;
    }

    // Classification
    static void CheckFormat(const UniChar* section, SInt16 length, SVFormatInfo* info);
    static UInt8 CheckColorName(const UniChar* name, SInt16 length);
    static SInt16 FindIntegerDigitsCount(const UniChar* text, SInt16 length, SInt16& signLength);

    // Rendering
    // The value's display text as a new handle of UTF-16 (null for none);
    // dateShift in: move a 1900-system date; out: 1 when value was moved.
    // The text is the cell's whatever its column: General has all its digits.
    Handle FormatNumber(double& value, UInt8& color, SVFormatInfo& info, UInt8& dateShift);
    // The same into out, without allocating; false when there is no text. A text past out's
    // capacity is the cell filled with '#' (kExFilledCellLength), never a part of it.
    bool FormatNumber(double& value, UInt8& color, SVFormatInfo& info, UInt8& dateShift, ExFormatText& out);
    // Applies the text section to the text handle (may be null) in place.
    void FormatText(UniChar** text, UInt8& color, UInt8& changed, SVFormatInfo& info);
    // Whether FormatText leaves every text as it is and names no colour: no text section, one of
    // '@' alone, or one of a number. Cheap enough to ask for each text cell.
    bool ShowsTextsAsTheyAre();
    // Dates before day 0 and past 31 December 9999: as the spreadsheet program shows them (the
    // default: the 1900 system fills the cell with '#', the 1904 system writes a minus sign and the
    // date or time of the magnitude; past 9999 both fill it), or as days of a calendar that runs on
    // past both ends (AppleWorks).
    enum class DateRange : UInt8 { spreadsheet, calendar };
    void SetDateRange(DateRange range) { mDateRange = range; }

    // Dates, times and local settings
    // Serial day number to a date. False (date untouched) for values the
    // calendar cannot hold: NaN, infinities and years beyond +-32767.
    static bool NumToDate(double* value, LongDateRec& date, UInt8& shift, UInt8 truncate);
    // A 1900-system serial day number in the 1904 system and back. The 1900
    // system's first 59 days come before the 29 February 1900 it counts and
    // the real calendar lacks, so they move one day less; serial 60 itself
    // becomes 28 February. Negative serials, which no date format shows as a
    // date, count back from day 0 (31 December 1899) the same way.
    static double Serial1900To1904(double serial);
    static double Serial1904To1900(double serial);
    // The 1900 system's serial of 1 January 10000: no date format shows a date from it on.
    static constexpr double kFirstSerialPast9999 = 2958466;
    // Seconds since 1904 and milliseconds to a serial day number of the 1904 system.
    static void LongDateTimeToExcelNum(LongDateTime seconds, double milliseconds, double& value);
    static void ReadINTLRecords();
    static void CleanUp();
    static void GetDayName(UInt16 dayOfWeek, const UniChar*& name, UInt8& length);
    static void GetDayShortName(UInt16 dayOfWeek, const UniChar*& name, UInt8& length);
    static void GetMonthName(UInt16 month, const UniChar*& name, UInt8& length);
    static void GetMonthShortName(UInt16 month, const UniChar*& name, UInt8& length);
    static void GetMonthFirstLetter(UInt16 month, UniChar& letter);
    static void ChangeBuiltInDateFormat(SInt8 dateOrder, UInt8 shortDateFlags);
    static void AddLeadZeroToInternalTime();
    // IDs below this have a built-in code (some of them General's empty one).
    static constexpr UInt16 kInternalFormatCount = 59;
    // The built-in code of an ID below kInternalFormatCount as a Pascal string; null otherwise.
    static const unsigned char* GetInternalFormat(UInt16 formatID);
    // Restores the built-in codes and settings a fresh plug-in starts with.
    static void ResetLocalSettings();

    // Fractions
    // The fraction closest to the value (at least 0) among those whose denominator has at most
    // digits digits (any 32-bit one from 10 on) and whose numerator fits 32 bits; a tie keeps the
    // simpler one; 0/1 for NaN and values no such fraction comes near.
    static void FloatToFraction(double* value, SInt16 digits, ExFract* result);
    static UInt32 CalculateNumerator(double* value, ExFract* result);

    // Settings shared by every format object of the plug-in.
    static UInt8 s1904DateSystem;
    static UniChar decimalPt;
    static UniChar thousSep;
    static UniChar dateSep;
    static UniChar timeSep;
    static UInt8 abbrLen;

private:
    struct Section {
        const UniChar* chars;
        SInt16 length;
        const SVFormatInfo* info; // null: no section applies, the number shows as General
        const ExFormatPlan* plan;
        bool dropsSign; // the section writes the sign of the negative numbers it takes itself
    };

    // The code's characters, building the built-in one on first use; null without.
    const UniChar* PrepareCode(SInt16& length);
    // Reads which section numbers and texts take, once per code; false without a code.
    bool PrepareSections();
    // Classifies and compiles section index once.
    void PrepareSection(size_t index);
    bool ChooseSection(const double* value, Section& section);
    // FormatNumber's text, which may have overflowed out.
    bool RenderNumber(double& value, UInt8& color, SVFormatInfo& info, UInt8& dateShift, ExFormatText& out);
    bool FindWhetherTextsShowAsTheyAre();
    void ClearCache();

    void DropCode();

    UInt16 mFormatID = 0;
    DateRange mDateRange = DateRange::spreadsheet;
    Handle mFormat = nullptr;
    const UniChar* mCode = nullptr; // mFormat's characters while it is locked
    SInt16 mCodeLength = 0;
    UInt32 mCodeBytes = 0; // mFormat's size
    // Which section each value takes, read once per code.
    bool mSectionsKnown = false;
    ExFormatSections mSections;
    // Classification is pure, so each section is classified once.
    bool mSectionKnown[ExFormatSections::kMaxSections] = {false, false, false, false};
    SVFormatInfo mSectionInfo[ExFormatSections::kMaxSections] = {};
    ExFormatPlan mSectionPlan[ExFormatSections::kMaxSections];
    SInt8 mShowsTextsAsTheyAre = -1; // -1 until asked
};
