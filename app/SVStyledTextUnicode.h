// The clipboard exporter's styled text (Mac bytes and a 'styl' record) as
// UTF-16 for the desktop's clipboard: each run's bytes in the encoding of its
// font's script.
#pragma once

#include "toolbox/MacTypes.h"

#include <vector>

/// The text's UTF-16 units (native order) as bytes. Text before the first run is in Mac Roman;
/// a run that starts before the one in front of it, or past the end, starts where that one ended,
/// so every byte of the text is converted once. inStyle may be null (all Mac Roman).
std::vector<UInt8> UnicodeOfStyledText(Handle inText, Handle inStyle);
