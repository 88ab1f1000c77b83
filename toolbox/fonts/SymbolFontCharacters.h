// What the bytes of the symbol fonts whose names tell their encoding stand for:
// Zapf Dingbats, Wingdings, Webdings, Wingdings 2 and Wingdings 3, as Unicode
// characters.
#pragma once

#include "toolbox/MacTypes.h"

#include <string_view>

namespace grix::fonts {

enum class SymbolFontTable : UInt8 { kNone, kZapfDingbats, kWingdings, kWebdings, kWingdings2, kWingdings3 };

/// The table of a family name (a Pascal string; case and accents ignored), kNone for other families.
SymbolFontTable SymbolFontTableOf(ConstStr255Param name);
/// The Unicode character a byte of the font stands for; 0 when it stands for none.
UInt32 SymbolFontCharacter(SymbolFontTable table, UInt8 byte);

/// Whether workbooks name a symbol font so (the name as it is): a font whose bytes are its glyphs,
/// not characters of a code page.
bool IsSymbolFontName(std::string_view name);

} // namespace grix::fonts
