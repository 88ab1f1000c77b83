// The printf-style formatter of the portable units, with the platform's value
// types (Pascal strings, string-list items, error texts, fixed-point numbers,
// four-character codes, colours, points, rectangles, dates). Every conversion
// is bounded by the output's size: text that does not fit is cut off, and the
// output is always terminated.
#pragma once

#include "toolbox/MacTypes.h"

#include <cstdarg>
#include <cstddef>

/// Formats into out (outSize bytes, at least 1); returns the address of the terminating zero.
char* Format(char* out, size_t outSize, const char* format, va_list args);
/// Format over the arguments; returns out.
char* Print(char* out, size_t outSize, const char* format, ...);

// Hooks for a message window; they do nothing.
void CreateMessage();
void DisplayMessage(const char* format, SInt16 value, ...);
void DestroyMessage();
