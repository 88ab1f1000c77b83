// Toolbox mathematical utilities: 16.16 fixed-point arithmetic.
// Results round to the nearest value (halves away from zero); results out of
// range saturate to kFixedPosInfinity or kFixedNegInfinity, as the Mac routines did.
#pragma once

#include "toolbox/MacTypes.h"

constexpr Fixed fixed1 = 0x00010000;
constexpr Fixed kFixedPosInfinity = 0x7FFFFFFF;
constexpr Fixed kFixedNegInfinity = Fixed(-0x7FFFFFFF - 1);

/// Product of two fixed values, rounded; saturates on overflow.
Fixed FixMul(Fixed a, Fixed b);
/// Quotient dividend / divisor, rounded; saturates on overflow. Division by zero
/// gives kFixedPosInfinity for a dividend of 0 or more, kFixedNegInfinity below 0.
Fixed FixDiv(Fixed dividend, Fixed divisor);
/// numer / denom as a fixed value, rounded; denom 0 saturates like FixDiv.
Fixed FixRatio(SInt16 numer, SInt16 denom);
/// The double as a fixed value, rounded; saturates out of range; NaN gives 0.
Fixed X2Fix(double x);
/// The fixed value as a double (exact).
double Fix2X(Fixed x);
