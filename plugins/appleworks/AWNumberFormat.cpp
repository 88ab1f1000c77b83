/*
 * Turns a cell format's index, decimals and flags into one pattern and has an ExFormat render
 * values with it. The constructor chooses the pattern once; FormatNumber then runs the engine and
 * adds the grouping of General and the flags. The built-in patterns sit in a table shared by all
 * objects and filled on first use. Local date and time settings rewrite entries of that table, so
 * ReadINTLRecords has to run before the formats that should show them are made.
 */
#include "plugins/appleworks/AWNumberFormat.h"

#include "framework/core/LException.h"
#include "toolbox/memory/MacMemory.h"
#include "toolbox/text/IntlResources.h"

#include <cstring>
#include <string>

namespace {

constexpr size_t kPatternSize = 64;
typedef unsigned char Pattern64[kPatternSize];

// The built-in patterns, by index: general, currency, percent, scientific and
// fixed with two decimals (1-4), dates (5-13), times (14-17), and 0-4 again with
// thousands (18-22), parentheses (23-27) and both (28-32).
const char* const kDefaultPatterns[AWNumberFormat::kFormatCount] = {
    "", "$0.00", "0.00%", "0.00e+#0", "0.00", "m\\/d\\/yy", "mmm d, yyyy", "mmmm d, yyyy",
    "ddd, mmm d, yyyy", "dddd, mmmm d, yyyy", "m\\/d\\/yy", "mmmm d, yyyy", "ddd, mmm d, yyyy",
    "dddd, mmmm d, yyyy", "h\\:mm AM/PM", "h\\:mm\\:ss AM/PM", "h\\:mm", "h\\:mm\\:ss", "General",
    "$#,##0.00", "#,##0.00%", "0.00e+#0", "#,##0.00", "General;(General)", "$0.00;($0.00)",
    "0.00%;(0.00%)", "0.00e+#0;(0.00e+#0)", "0.00;(0.00)", "General;(General)", "$#,##0.00;($#,##0.00)",
    "#,##0.00%;(#,##0.00%)", "0.00e+#0;(0.00e+#0)", "#,##0.00;(#,##0.00)", "",
};

const char* const kTimesWithZeroHour[4] = {"hh\\:mm AM/PM", "hh\\:mm\\:ss AM/PM", "hh\\:mm", "hh\\:mm\\:ss"};
const char* const kDateOrders[6] = {"mdy", "dmy", "ymd", "myd", "dym", "ydm"};

// Pieces of a pattern with other decimals, by format (1 to 4) + 5 with the
// thousands flag, + 10 with parentheses, + 15 with both.
const char* const kAltStart[20] = {"", "$0", "0", "0", "0", "", "$#,##0", "#,##0", "0", "#,##0",
    "", "$0", "0", "0", "0", "", "$#,##0", "#,##0", "0", "#,##0"};
// Closes the positive section and opens the negative one, so that the decimals can be written once
// in each; used with parentheses only.
const char* const kAltMid[20] = {"", "", "", "", "", "", "", "", "", "", "", ";($0", "%;(0", "e+#0;(0", ";(0",
    "", ";($#,##0", "%;(#,##0", "e+#0;(0", ";(#,##0"};
const char* const kAltEnd[20] = {"", "", "%", "e+#0", "", "", "", "%", "e+#0", "", "", ")", "%)", "e+#0)", ")",
    "", ")", "%)", "e+#0)", ")"};

Pattern64 sPatterns[AWNumberFormat::kFormatCount];
bool sPatternsReady = false;

// Stores a Pascal string: the length byte, then at most 63 characters, with longer text cut and no
// terminating zero.
void SetPattern(UInt16 index, const char* text)
{
    const size_t length = std::min(std::strlen(text), kPatternSize - 1);
    sPatterns[index][0] = UInt8(length);
    std::memcpy(sPatterns[index] + 1, text, length);
}

void EnsurePatterns()
{
    if (sPatternsReady)
        return;
    for (UInt16 i = 0; i < AWNumberFormat::kFormatCount; ++i)
        SetPattern(i, kDefaultPatterns[i]);
    sPatternsReady = true;
}

void Append(Str255 pattern, const char* text)
{
    // The length byte cannot count past 255, so what does not fit is dropped.
    for (; *text && pattern[0] < 255; ++text)
        pattern[++pattern[0]] = UInt8(*text);
}

void AppendDecimals(Str255 pattern, UInt8 decimals)
{
    if (decimals == 0)
        return;
    Append(pattern, ".");
    for (UInt8 i = 0; i < decimals && pattern[0] < 255; ++i)
        Append(pattern, "0");
}

// Groups the digits of the first number in a General text with the local separator.
void GroupThousands(ExFormatText& text)
{
    const UniChar* chars = text.Chars();
    const UInt16 length = text.Length();
    UInt16 start = 0;
    while (start < length && !(chars[start] >= '0' && chars[start] <= '9'))
        ++start;
    UInt16 end = start;
    while (end < length && chars[end] >= '0' && chars[end] <= '9')
        ++end;
    const UInt16 digits = UInt16(end - start);
    // Fewer than four digits need no separator, and a number directly followed by an exponent
    // stays as it is.
    if (digits < 4 || (end < length && (chars[end] == 'E' || chars[end] == 'e')))
        return;
    ExFormatText grouped;
    grouped.Put(chars, start);
    for (UInt16 i = start; i < end; ++i) {
        // Counts from the right end of the digits: in "1234567.5" separators go before the 2 and
        // the 5, giving 1,234,567.5 with a comma. The test on start keeps "123456" from beginning
        // with one.
        if (i > start && (end - i) % 3 == 0)
            grouped.Put(ExFormat::thousSep);
        grouped.Put(chars[i]);
    }
    grouped.Put(chars + end, size_t(length - end));
    text = grouped;
}

} // namespace

AWNumberFormat::AWNumberFormat(UInt16 index, UInt8 decimals, bool thousands, bool parentheses)
    : mIndex(index), mDecimals(decimals), mThousands(thousands), mParentheses(parentheses)
{
    Str255 pattern;
    mHasPattern = ChoosePattern(pattern);
    // Without an engine FormatNumber returns false and Pattern returns null.
    if (!mHasPattern)
        return;
    Handle code = NewHandle(pattern[0]);
    ThrowIfMemFail_(code);
    std::memcpy(*code, pattern + 1, pattern[0]);
    ExFormatPrefix prefix{0xFFFF, pattern[0]};
    mEngine = std::make_unique<ExFormat>(&prefix, code, 0, 0);
    // AppleWorks shows the days before its day 0 (1 January 1904) as dates of the calendar.
    mEngine->SetDateRange(ExFormat::DateRange::calendar);
}

AWNumberFormat::~AWNumberFormat() = default;

bool AWNumberFormat::ChoosePattern(Str255 pattern) const
{
    EnsurePatterns();
    pattern[0] = 0;
    // Index 0 has an empty pattern too, but returns true: it is General and gets an engine, while
    // an index beyond the table gets none.
    if (mIndex >= kFormatCount)
        return false;
    UInt16 index = mIndex;
    if (index >= 1 && index <= 4 && mDecimals != 2) {
        // The table's patterns have two decimals, so another count is pieced together. Percent
        // with one decimal and parentheses gives alt 2 + 10 = 12: "0", ".0", "%;(0", ".0", "%)",
        // which makes 0.0%;(0.0%).
        const UInt16 alt = UInt16(index + (mThousands ? 5 : 0) + (mParentheses ? 10 : 0));
        Append(pattern, kAltStart[alt]);
        AppendDecimals(pattern, mDecimals);
        if (mParentheses) {
            Append(pattern, kAltMid[alt]);
            AppendDecimals(pattern, mDecimals);
        }
        Append(pattern, kAltEnd[alt]);
        return true;
    }
    // The variants with flags repeat formats 0 to 4 in the same order, so an offset finds them:
    // fixed (4) with thousands is 22, "#,##0.00". From index 5 on, the flags do not change the
    // pattern.
    if (index <= 4) {
        if (mThousands && mParentheses)
            index = UInt16(index + 28);
        else if (mThousands)
            index = UInt16(index + 18);
        else if (mParentheses)
            index = UInt16(index + 23);
    }
    std::memcpy(pattern, sPatterns[index], size_t(sPatterns[index][0]) + 1);
    return true;
}

bool AWNumberFormat::FormatNumber(double value, UInt8& color, SVFormatInfo& info, ExFormatText& out)
{
    // Set before the first return, so the caller finds no colour and an empty text when there is
    // no pattern.
    info = SVFormatInfo{kSVFormatGeneral, 0, kSVFormatNoColor, 0, 0, 0, 0};
    color = kSVFormatNoColor;
    out.Clear();
    if (!mEngine)
        return false;
    UInt8 shift = 0; // AppleWorks counts days from 1904
    // Integer patterns round as every other pattern does (435.84 with no decimals shows 436, as
    // libmwaw and LibreOffice show it).
    double working = value;
    if (!mEngine->FormatNumber(working, color, info, shift, out))
        return false;
    // The pattern "General" has no digit placeholders that could ask for grouping, so it is done
    // on the finished text.
    if ((info.flags & kSVFormatGeneral) && mThousands)
        GroupThousands(out);
    // Both flags are reported as the cell format has them, even for dates and times, whose
    // patterns ignore them.
    if (mParentheses)
        info.flags |= kSVFormatParentheses;
    if (mThousands)
        info.flags |= kSVFormatThousands;
    return true;
}

const UniChar* AWNumberFormat::Pattern(UInt32& byteLength)
{
    byteLength = 0;
    return mEngine ? mEngine->GetFormatStringPtr(byteLength) : nullptr;
}

// The pointer leads into the shared table, so its text changes when a later call rewrites that
// pattern.
const unsigned char* AWNumberFormat::BuiltInPattern(UInt16 index)
{
    EnsurePatterns();
    return index < kFormatCount ? sPatterns[index] : nullptr;
}

// Builds the pattern letter by letter in the order given: order 1 with flags 0x60 gives
// dd\/mm\/yy. Formats already made keep the pattern they were built with.
void AWNumberFormat::ChangeBuiltInDateFormat(SInt8 dateOrder, UInt8 shortDateFlags)
{
    // The table has to be filled first; otherwise the first later use would fill it and overwrite
    // the change.
    EnsurePatterns();
    if (dateOrder < 0 || dateOrder > 5)
        return;
    std::string pattern;
    for (const char* letter = kDateOrders[dateOrder]; *letter; ++letter) {
        if (!pattern.empty())
            pattern += "\\/";
        if (*letter == 'd')
            pattern += (shortDateFlags & 0x20) ? "dd" : "d";
        else if (*letter == 'm')
            pattern += (shortDateFlags & 0x40) ? "mm" : "m";
        else
            pattern += (shortDateFlags & 0x80) ? "yyyy" : "yy";
    }
    SetPattern(5, pattern.c_str());
}

void AWNumberFormat::AddLeadZeroToInternalTime()
{
    EnsurePatterns();
    for (UInt16 i = 0; i < 4; ++i)
        SetPattern(UInt16(14 + i), kTimesWithZeroHour[i]);
}

void AWNumberFormat::ResetBuiltInPatterns()
{
    // Clearing the flag makes EnsurePatterns copy the defaults again, which undoes the date and
    // time changes.
    sPatternsReady = false;
    EnsurePatterns();
}

void AWNumberFormat::ReadINTLRecords()
{
    ExFormat::ReadINTLRecords();
    EnsurePatterns();
    Handle itl0 = GetIntlResource(0);
    // The fields are read at fixed offsets, so a missing or short resource leaves the patterns as
    // they are.
    if (!itl0 || GetHandleSize(itl0) < Size(kIntl0Size))
        return;
    const UInt8* bytes = reinterpret_cast<const UInt8*>(*itl0);
    const SInt8 order = SInt8(bytes[kIntl0DateOrder]);
    const UInt8 flags = bytes[kIntl0ShrtDateFmt];
    // Flags above 31 have at least one of the bits 0x20, 0x40 and 0x80 that the date pattern
    // depends on. With order 0 and none of them, the default m\/d\/yy already fits.
    if (order != 0 || flags > 31)
        ChangeBuiltInDateFormat(order, flags);
    if ((bytes[kIntl0TimeFmt] & 0x80) && bytes[kIntl0TimeCycle] != 0)
        AddLeadZeroToInternalTime();
}

void AWNumberFormat::CleanUp()
{
    // The pattern table is not touched here and keeps its local changes until
    // ResetBuiltInPatterns.
    ExFormat::CleanUp();
}
