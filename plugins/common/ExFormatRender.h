// The renderers behind ExFormat::FormatNumber and FormatText; internal to the engine.
#pragma once

#include "plugins/common/ExFormat.h"
#include "plugins/common/ExNumberText.h"

namespace ExFormatRender {

// Characters the spreadsheet program shows as they stand in a number or date
// section without quotes ("$-+/():!^&'~{}<>=" and the space), and every
// character beyond ASCII (currency signs, no-break spaces).
bool IsShownLiteral(UniChar c);

// Writes the tokens that number and fraction sections share: quoted text,
// '\\' escapes, '_' skips, '%', a "[$sym-code]" currency symbol and shown
// literals; any other character writes nothing. Advances i past the token.
void PutSharedToken(const UniChar* s, SInt16 length, SInt16& i, ExFormatText& out);

// A number text laid out over a number section (integer, fixed, scientific).
void FormatFloatPoint(double value, ExNumberText& text, const UniChar* section, SInt16 length,
    const SVFormatInfo& info, ExFormatText& out);

// A value under a fraction section.
void FormatFract(double value, const UniChar* section, SInt16 length, const SVFormatInfo& info, ExFormatText& out);

// A value under a date or time section. ownValue is the serial number in the
// workbook's own date system, shift the caller's date-shift flag.
void FormatDate(double ownValue, UInt8 shift, LongDateRec& date, const UniChar* section, SInt16 length,
    SVFormatInfo& info, ExFormatText& out);

// Seconds since 1904 to a date, as LongSecondsToDate makes it, computed here
// in 32 bits for the years the calendar holds (clamped like it beyond).
void SecondsToDate(SInt64 seconds, LongDateRec& date);

// The literals of a section around the place of its '@' (or "General").
struct Literals {
    ExFormatText chars;
    long mark = -1; // characters collected before the (last) mark; -1 without one
    bool onlyMark = false;
};
void CollectLiterals(const UniChar* section, SInt16 length, SVFormatInfo& info, Literals& literals);

// Display text of values that no section can show: NaN, infinities, dates out of range.
inline void PutNumError(ExFormatText& out)
{
    out.Clear();
    out.PutASCII("#NUM!");
}

} // namespace ExFormatRender
