// Rendered glyphs kept by face, size, glyph, synthetic style, horizontal
// sub-pixel step and quarter turn, so a glyph is rasterised once.
#pragma once

#include "toolbox/fonts/FontFace.h"

namespace grix::fonts {

struct GlyphKey {
    UInt32 faceId;
    UInt32 glyph;
    SInt32 size26;
    UInt8 synthetic;
    UInt8 subpixel; // quarter pixels to the right, 0 to 3
    bool rotated;   // a quarter turn clockwise (text running down)
};

/// The coverage of a glyph; an empty bitmap when it cannot be rendered.
const GlyphBitmap& CachedGlyph(const GlyphKey& key);

} // namespace grix::fonts
