// One font family at one size and face, as QuickDraw measures and draws it:
// the face chosen (synthetic bold and italic where it has none), whole-pixel
// metrics and widths, and the bytes' characters and glyphs, with fallback faces
// for characters the face lacks.
#pragma once

#include "toolbox/fonts/MacTextDecoder.h"
#include "toolbox/fonts/QDText.h"

namespace grix::fonts {

class FontFace;

// A character ready to draw: its face, glyph and whole-pixel width, and the
// UTF-16 units of the character it shows.
struct StrikeGlyph {
    UInt32 faceId;
    UInt32 glyph;
    SInt16 width;
    UInt8 units;
};

class QDTextStrike {
public:
    QDTextStrike(SInt16 font, SInt16 size, Style face);

    SInt16 Font() const { return mFont; }
    SInt16 Size() const { return mSize; }
    Style Face() const { return mStyle; }
    const FontInfo& Info() const { return mInfo; }
    UInt8 Synthetic() const { return mSynthetic; }
    SInt32 Size26() const { return mSize26; }
    /// The face the strike draws with, null when no font is installed at all.
    FontFace* MainFace() const { return mFace; }
    /// Underline offset below the baseline and thickness, whole pixels.
    SInt16 UnderlineOffset() const { return mUnderlineOffset; }
    SInt16 UnderlineThickness() const { return mUnderlineThickness; }

    const MacTextDecoder& Decoder() const { return mDecoder; }
    /// The glyph of a byte of a single-byte encoding.
    const StrikeGlyph& ByteGlyph(UInt8 byte) const
    {
        if (!mByteKnown[byte]) {
            mBytes[byte] = FindByteGlyph(byte);
            mByteKnown[byte] = true;
        }
        return mBytes[byte];
    }
    /// The glyph of any character.
    StrikeGlyph CharGlyph(UInt32 character) const;

private:
    StrikeGlyph FindByteGlyph(UInt8 byte) const;
    StrikeGlyph Measured(FontFace* face, UInt32 faceId, UInt32 glyph, UInt32 character) const;

    SInt16 mFont, mSize;
    Style mStyle;
    FontFace* mFace = nullptr;
    UInt32 mFaceId = 0;
    UInt8 mSynthetic = 0;
    SInt32 mSize26 = 0;
    SInt16 mExtra = 0; // width the face bits add to each character
    SInt16 mUnderlineOffset = 1, mUnderlineThickness = 1;
    FontInfo mInfo{0, 0, 0, 0};
    MacTextDecoder mDecoder;
    // Filled on first use: a byte the face lacks starts the fallback search, and
    // most strikes (a column width measured at import) see only a few bytes.
    mutable StrikeGlyph mBytes[256];
    mutable bool mByteKnown[256] = {};
};

/// The strike of the current settings, kept between calls.
const QDTextStrike& StrikeFor(SInt16 font, SInt16 size, Style face);

/// The largest size that is drawn; larger text is measured but not drawn.
constexpr SInt32 kMaxDrawnTextSize = 1024;

} // namespace grix::fonts
