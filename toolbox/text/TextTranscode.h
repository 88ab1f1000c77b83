// Whole texts between an encoding and native UTF-16, for callers that take
// what maps and mark the rest instead of stopping (clipboard text, edit fields).
#pragma once

#include "toolbox/text/TextEncoding.h"

#include <string>
#include <vector>

namespace grix::text {

/// Appends the bytes as native UTF-16; bytes that are malformed or have no mapping become
/// U+FFFD. False (nothing appended) when the encoding is not supported.
bool DecodeText(TextEncoding encoding, const void* bytes, size_t size, std::vector<UniChar>& out);

/// Appends the UTF-16 text in the encoding; characters it lacks (and lone surrogates) become
/// '?'. False (nothing appended) when the encoding is not supported.
bool EncodeText(TextEncoding encoding, const UniChar* units, size_t count, std::string& out);

} // namespace grix::text
