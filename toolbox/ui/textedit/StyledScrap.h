// Styled text on the scrap: 'utxt', 'TEXT' (Mac Roman) and 'styl', whose runs
// start at byte offsets into the Mac Roman text. Older programs put only 'TEXT'
// and 'styl'; the engine puts all three and reads its runs back from them.
#pragma once

#include "toolbox/ui/textedit/TextStorage.h"

#include <string>
#include <vector>

namespace grix::textedit {

/// The 'TEXT' and 'styl' flavors of a styled text.
struct MacStyledText {
    std::string roman;
    std::vector<UInt8> style; // a big-endian run count, then 20 bytes a run
};

MacStyledText EncodeMacStyled(const StyledText& text);

/// Lays the runs of a 'styl' record over text: Mac Roman bytes (decoded to UTF-16),
/// or, when units is given, those UTF-16 units, whose Mac Roman form must be the bytes
/// one character a byte. Runs whose size is 0 take look's size. False, out untouched,
/// when the record is damaged (its count passes its data, a run starts after the text
/// or before the one in front, the first does not start at 0) or the units do not match.
bool DecodeMacStyled(const std::string& roman, const std::vector<UInt8>& style, const std::vector<UniChar>* units,
                     const TextAttributes& look, StyledText& out);

/// Clears the scrap and puts the text as 'utxt', 'TEXT' and 'styl'.
OSStatus WriteStyledScrap(const StyledText& text);

/// The scrap's text with its runs when it holds 'styl' that fits the text; otherwise its
/// Unicode text (the scrap makes it from 'TEXT' when needed) in the look given.
/// noTypeErr when it holds no text.
OSStatus ReadStyledScrap(const TextAttributes& look, StyledText& out);

} // namespace grix::textedit
