// What the bytes of the symbol fonts whose names tell their encoding stand for:
// Zapf Dingbats, Wingdings and Webdings, as Unicode characters.
#pragma once

#include "toolbox/MacTypes.h"

namespace grix::fonts {

enum class SymbolFontTable : UInt8 { kNone, kZapfDingbats, kWingdings, kWebdings };

/// The table of a family name (a Pascal string; case and accents ignored), kNone for other families.
SymbolFontTable SymbolFontTableOf(ConstStr255Param name);
/// The Unicode character a byte of the font stands for; 0 when it stands for none.
UInt32 SymbolFontCharacter(SymbolFontTable table, UInt8 byte);

} // namespace grix::fonts
