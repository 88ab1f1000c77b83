// A symbol face's own glyphs: it addresses them by byte, at U+F000 + byte. A byte of its family,
// or the character that byte stands for, is drawn with the face's glyph of the byte first; only
// where the face has none does the character come from another face.
#pragma once

#include "toolbox/MacTypes.h"

namespace grix::fonts {

class FontFace;

/// The face's own glyph of a byte; 0 for a control byte, a face that is no symbol face, or a byte
/// it has no glyph for.
UInt32 SymbolFaceByteGlyph(FontFace& face, UInt8 byte);

/// The face's own glyph of a character that a byte of the face's family stands for (Wingdings'
/// U+1F5F9 is its byte 0xFE); 0 when the face is no symbol face, no byte stands for the character,
/// or the face has no glyph for that byte.
UInt32 SymbolFaceCharacterGlyph(FontFace& face, UInt32 character);

} // namespace grix::fonts
