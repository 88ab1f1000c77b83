// General's texts worked out apart from the code (tools/gen-general-texts.py, with exact decimal
// arithmetic): magnitudes from 1e-12 to 1e16, both signs, whole and fractional, ties of the
// decimal typed, in no column and in 1 to 20 characters; and in no column alone, 1 to 17
// significant digits at every power of ten from 1E-20 to 1E+20, both signs.
#pragma once

namespace generaltexts {

struct GeneralCase {
    double value;
    const char* stored;   // in no column: what a cell stores, exports and copies
    const char* shortest; // the shortest text General has
    const char* texts[20]; // in 1 to 20 characters; "#" where none fits
};

inline constexpr GeneralCase kGeneralCases[] = {
#include "foundation/tests/GeneralTexts.inc"
};

struct StoredCase {
    double value;
    const char* stored; // in no column
};

inline constexpr StoredCase kStoredCases[] = {
#include "foundation/tests/GeneralStoredTexts.inc"
};

} // namespace generaltexts
