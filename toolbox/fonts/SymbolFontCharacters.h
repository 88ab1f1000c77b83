// What the bytes of the symbol fonts whose names tell their encoding stand for:
// Zapf Dingbats, Wingdings, Webdings, Wingdings 2 and Wingdings 3, as Unicode
// characters; and which byte a character of a symbol font's text stands for.
#pragma once

#include "toolbox/MacTypes.h"

#include <span>
#include <string_view>

namespace grix::fonts {

enum class SymbolFontTable : UInt8 { kNone, kZapfDingbats, kWingdings, kWebdings, kWingdings2, kWingdings3 };

/// A symbol font workbooks name: its name as files spell it, and the table of what its bytes stand
/// for (kNone for Symbol, whose bytes are the Mac Symbol encoding's, and for fonts of no known table).
struct SymbolFont {
    std::string_view name;
    SymbolFontTable table;
};

/// The symbol fonts workbooks name: fonts whose bytes are their glyphs, not characters of a code page.
std::span<const SymbolFont> SymbolFonts();
/// The symbol font a name names, in any capitals (font names are case-blind: "SYMBOL" and "wingdings"
/// are Symbol and Wingdings, as Excel and LibreOffice take them); null for any other name. The one
/// test of a name against SymbolFonts.
const SymbolFont* FindSymbolFont(std::string_view name);
/// Whether a name is one of SymbolFonts, in any capitals (FindSymbolFont).
inline bool IsSymbolFontName(std::string_view name)
{
    return FindSymbolFont(name) != nullptr;
}

/// The table of a family name (a Pascal string, FindSymbolFont), kNone for other families.
SymbolFontTable SymbolFontTableOf(ConstStr255Param name);
/// The Unicode character a byte of the font stands for; 0 when it stands for none.
UInt32 SymbolFontCharacter(SymbolFontTable table, UInt8 byte);

/// The byte in Windows Latin 1 of a character past U+00FF (Œ is 0x8C); false when it has none.
bool WindowsLatin1ByteOf(UInt32 character, UInt8& byte);

/// The character a byte of a symbol font's text is read as, the one SymbolFontByteOf takes back to
/// that byte: its character in Windows Latin 1 (0x8C is Œ, 0x92 a curly quote), as Excel's
/// workbooks hold such text; a byte that code page leaves undefined (0x81) is the unit of its number.
UniChar SymbolFontUnitOf(UInt8 byte);

/// The byte of a symbol font that a character of its text stands for: a character below U+0100
/// is that byte, one of the private range Windows gives symbol fonts (U+F020-U+F0FF) its low byte,
/// any other its byte in Windows Latin 1 (the code page such text is typed in). False for a
/// character that is none of the font's bytes. Inline: its first test serves nearly every character.
inline bool SymbolFontByteOf(UInt32 character, UInt8& byte)
{
    if (character < 0x100 || (character >= 0xF020 && character <= 0xF0FF)) {
        byte = UInt8(character);
        return true;
    }
    return WindowsLatin1ByteOf(character, byte);
}

} // namespace grix::fonts
