// UTF-8 from the parts to the native UTF-16 the host takes. Bytes that start
// no valid sequence become U+FFFD each, so damaged text keeps its length and
// the text after it, instead of ending there.
#pragma once

#include "toolbox/MacTypes.h"

#include <string_view>
#include <vector>

constexpr UniChar kReplacementCharacter = 0xFFFD;

// Writes the UTF-16 units of the text into out, at most capacity of them
// (a pair is never cut); returns the number written and sets consumed to the
// bytes they came from.
size_t Utf8ToUtf16(std::string_view utf8, UniChar* out, size_t capacity, size_t& consumed);

// Appends the UTF-16 units of the text.
void AppendUtf8AsUtf16(std::string_view utf8, std::vector<UniChar>& out);
