// UTF-8 to and from native UTF-16 and Mac Roman, for text that the platform hands over as UTF-8.
#pragma once

#include "toolbox/MacTypes.h"

#include <string>
#include <string_view>
#include <vector>

namespace grix::text {

/// Appends the UTF-16 form; malformed bytes become U+FFFD.
void AppendUTF16(std::string_view utf8, std::vector<UniChar>& out);
std::vector<UniChar> ToUTF16(std::string_view utf8);
/// Appends one code point's UTF-16 form: a surrogate pair past U+FFFF.
void AppendUTF16(UInt32 codePoint, std::vector<UniChar>& out);
/// Writes one code point's UTF-8 form (1 to 4 bytes) at out and returns its length;
/// surrogates and values past U+10FFFF become U+FFFD.
size_t EncodeUTF8(UInt32 codePoint, char* out);
/// Appends one code point's UTF-8 form, as EncodeUTF8 writes it.
void AppendUTF8(UInt32 codePoint, std::string& out);
/// Appends the UTF-8 form; a lone surrogate becomes U+FFFD.
void AppendUTF8(const UniChar* units, size_t count, std::string& out);
/// The UTF-8 form, as AppendUTF8 writes it.
std::string ToUTF8(const UniChar* units, size_t count);
inline std::string ToUTF8(const std::vector<UniChar>& units) { return ToUTF8(units.data(), units.size()); }
/// Mac Roman bytes as UTF-8.
std::string MacRomanToUTF8(const UInt8* bytes, size_t count);
/// UTF-8 as Mac Roman; '?' stands for what Mac Roman lacks.
std::string UTF8ToMacRoman(std::string_view utf8);

} // namespace grix::text
