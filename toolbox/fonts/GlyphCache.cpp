#include "toolbox/fonts/GlyphCache.h"

#include "toolbox/fonts/FontCatalog.h"

#include <array>
#include <unordered_map>

namespace grix::fonts {

namespace {

struct KeyHash {
    size_t operator()(const GlyphKey& k) const
    {
        UInt64 h = (UInt64(k.faceId) << 32) ^ k.glyph;
        h ^= (UInt64(UInt32(k.size26)) << 20) ^ (UInt64(k.synthetic) << 8) ^ (UInt64(k.subpixel) << 4) ^ UInt64(k.rotated);
        h *= 0x9E3779B97F4A7C15ull;
        return size_t(h ^ (h >> 29));
    }
};

struct KeyEqual {
    bool operator()(const GlyphKey& a, const GlyphKey& b) const
    {
        return a.faceId == b.faceId && a.glyph == b.glyph && a.size26 == b.size26 && a.synthetic == b.synthetic
            && a.subpixel == b.subpixel && a.rotated == b.rotated;
    }
};

// The glyph turned a quarter clockwise: its top faces right, the baseline runs down.
GlyphBitmap Rotate(const GlyphBitmap& g)
{
    GlyphBitmap r;
    r.width = g.height;
    r.height = g.width;
    r.left = g.top - g.height;
    r.top = -g.left;
    r.coverage.assign(g.coverage.size(), 0);
    for (SInt32 row = 0; row < g.height; ++row)
        for (SInt32 col = 0; col < g.width; ++col)
            r.coverage[size_t(col) * size_t(r.width) + size_t(g.height - 1 - row)] = g.coverage[size_t(row) * size_t(g.width) + size_t(col)];
    return r;
}

constexpr size_t kMaxGlyphs = 20000;

} // namespace

const GlyphBitmap& CachedGlyph(const GlyphKey& key)
{
    static std::unordered_map<GlyphKey, GlyphBitmap, KeyHash, KeyEqual> cache;
    // The glyphs of the texts being drawn are asked for again and again: a small table by hash
    // points at them in the cache (whose entries stay put until it is cleared), sparing the
    // walk through its buckets.
    struct Recent {
        GlyphKey key;
        const GlyphBitmap* bitmap = nullptr;
    };
    static std::array<Recent, 512> recent;
    Recent& slot = recent[KeyHash{}(key) % recent.size()];
    if (slot.bitmap && KeyEqual{}(slot.key, key))
        return *slot.bitmap;
    auto found = cache.find(key);
    if (found == cache.end()) {
        if (cache.size() >= kMaxGlyphs) {
            cache.clear();
            recent.fill(Recent{});
        }
        GlyphBitmap bitmap;
        if (FontFace* face = FontCatalog::Shared().Face(key.faceId))
            if (!face->Render(key.glyph, key.size26, key.synthetic, key.subpixel * 16, bitmap))
                bitmap = GlyphBitmap{};
        if (key.rotated)
            bitmap = Rotate(bitmap);
        found = cache.emplace(key, std::move(bitmap)).first;
    }
    slot = Recent{key, &found->second};
    return found->second;
}

} // namespace grix::fonts
