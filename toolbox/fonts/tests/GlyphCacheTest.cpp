// The glyph cache: whatever order glyphs are asked for in, each key gives
// the bitmap of its own glyph, size, sub-pixel step and turn.
#include "toolbox/fonts/FontCatalog.h"
#include "toolbox/fonts/Fonts.h"
#include "toolbox/fonts/GlyphCache.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

bool SameBitmap(const grix::fonts::GlyphBitmap& a, const grix::fonts::GlyphBitmap& b)
{
    return a.width == b.width && a.height == b.height && a.left == b.left && a.top == b.top && a.coverage == b.coverage;
}

} // namespace

TEST(GlyphCache, EachKeyGivesItsOwnGlyphInAnyOrder)
{
    grix::fonts::FontCatalog& catalog = grix::fonts::FontCatalog::Shared();
    const UInt32 faceId = catalog.FaceFor(kFontHelvetica, 0, nullptr);
    grix::fonts::FontFace* face = catalog.Face(faceId);
    ASSERT_NE(face, nullptr);
    // Enough keys that many share places in any small table by hash.
    std::vector<grix::fonts::GlyphKey> keys;
    for (UInt32 c = 'A'; c <= 'z'; ++c)
        for (SInt32 size26 : {10 * 64, 13 * 64, 24 * 64})
            for (UInt8 subpixel = 0; subpixel < 4; ++subpixel)
                keys.push_back({faceId, face->GlyphOf(c), size26, 0, subpixel, c % 5 == 0});
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t i = 0; i < keys.size(); ++i) {
            // Forwards, then from both ends in turn.
            const grix::fonts::GlyphKey& key = pass == 0 ? keys[i] : keys[i % 2 ? keys.size() - 1 - i / 2 : i / 2];
            grix::fonts::GlyphBitmap expected;
            ASSERT_TRUE(face->Render(key.glyph, key.size26, key.synthetic, key.subpixel * 16, expected));
            const grix::fonts::GlyphBitmap& cached = grix::fonts::CachedGlyph(key);
            if (key.rotated)
                EXPECT_EQ(cached.width, expected.height) << i;
            else
                EXPECT_TRUE(SameBitmap(cached, expected)) << "pass " << pass << " key " << i;
        }
    }
}
