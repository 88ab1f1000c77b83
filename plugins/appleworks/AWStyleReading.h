// What the importers make of AppleWorks styles: text style bits and line
// kinds as the host's face bits, and the font list that maps the document's
// font map to host fonts and text encodings.
#pragma once

#include "plugins/appleworks/document/CWDocument.h"

namespace AWStyleReading {

// Host face bits of AppleWorks style bits 0 to 13 (the version's table).
UInt32 CW_WPStyleToBrenlowStyle(CWVersion version, UInt16 styleBits);
// Adds the host bits of the underline and strike-through kinds of an AppleWorks 6 line word.
void AWLineToBrenlowLine(UInt16 line, UInt32& face);

constexpr UInt32 kSymbolEncoding = 34;

// Appends one font-list item per font-map element: its host font (asked of the
// host's font service where the name decides) and its text encoding.
void BuildFontListFromCWFontMap(CWDocument& document, UInt8 headerFlag);

} // namespace AWStyleReading
