// Decimal texts of doubles as spreadsheets show them: printf-style
// conversions of the exact binary value with exact halves rounded away from
// zero, and General, a number's text in a given number of characters. The
// host's cell pane and the plug-ins' number formats both write General, so
// it is one routine here. ASCII into a caller's buffer; the local decimal
// point and thousands separator come from the international resources.
#pragma once

#include "toolbox/MacTypes.h"

#include <cstddef>

namespace SVDecimalText {

enum class Notation { general, scientific, scientificWithPoint, fixed, fixedWithPoint };

// Room for every conversion: the widest double in fixed notation with 400 decimals.
constexpr size_t kCapacity = 1024;
typedef char Buffer[kCapacity];

// General shows at most this many significant digits: a double holds no more.
constexpr int kGeneralDigits = 15;

/// %.pG (p = 0 counts as 1), %.pE, %#.pE, %.pf or %#.pf of the exact value, 'E' upper case,
/// exact halves away from zero. Returns the length.
size_t Convert(double value, Notation notation, int precision, Buffer& out);

/// The digits of |value| x 10^precision, rounded to whole as the fixed conversion rounds
/// (halves away from zero, judged on the exact binary value). False for precisions beyond
/// 0 to 15 and results from 4e15 on.
bool ScaledDigits(double value, int precision, UInt64& digits);

/// General's text of the value for the characters available (its sign among them): a whole
/// number below 1e11 with all its digits, else fixed with the decimals that fit while they show
/// the value's own digits, no fewer than the scientific form would, else scientific; at most
/// kGeneralDigits significant digits, trailing fraction zeros cut. The value is rounded as
/// ConvertShown rounds it: its kGeneralDigits-digit decimal, then once to the digits shown,
/// halves away from zero (-2.5E-07 in one digit is -3E-07). When no text fits the characters,
/// the shortest one. Returns the length (at most 24).
size_t General(double value, int available, Buffer& out);

/// General's text of the value in no column, which is what a cell stores, exports and copies
/// whatever its width (the cell pane shortens what it draws): all kGeneralDigits significant
/// digits of the value's decimal (rounded once, halves away from zero), trailing zeros cut, so
/// that the text reads back as that decimal. A whole decimal below 1e15 has plain digits; another
/// from 1e11 on, and a fraction whose digits start past the fourth decimal place and reach past
/// the ninth, the scientific form; the rest fixed notation. Returns the length (at most 22).
size_t General(double value, Buffer& out);

/// What a number format shows: the value rounded to kGeneralDigits significant digits first
/// (the decimal that was typed: 1.005 is 1.01 at two places though its binary value lies just
/// below the tie), then to the precision, halves away from zero; digits past the fifteenth
/// significant one are 0. Fixed and scientific notations written as Convert writes them; the
/// general notation is Convert's. Returns the length.
size_t ConvertShown(double value, Notation notation, int precision, Buffer& out);

/// The double nearest the value rounded to kGeneralDigits significant digits, halves away from
/// zero: the value as number formats read it, what the spreadsheet program holds of a typed
/// 2.642857142857143 (2.64285714285714); the largest double where that decimal passes it. NaN
/// and infinities come back as they are.
double ShownValue(double value);

/// ScaledDigits of the value rounded as ConvertShown rounds it. False for precisions beyond 0 to
/// 15 and results from 4e15 on.
bool ShownScaledDigits(double value, int precision, UInt64& digits);

/// The system's decimal point and thousands separator ('.' and ',' when it has none or they
/// cannot be read).
void LocalSeparators(UniChar& outPoint, UniChar& outThousands);

} // namespace SVDecimalText
