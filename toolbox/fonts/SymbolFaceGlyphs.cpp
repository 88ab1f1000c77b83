#include "toolbox/fonts/SymbolFaceGlyphs.h"

#include "toolbox/fonts/FontCatalog.h"
#include "toolbox/fonts/MacTextDecoder.h"

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

namespace grix::fonts {

namespace {

// The bytes of a face's family by the characters they stand for, in character order.
using ByteImages = std::vector<std::pair<UInt32, UInt8>>;

// Made once per symbol face: the catalogue holds a bounded number of faces.
const ByteImages& ImagesOf(const FontFace& face)
{
    static std::map<UInt32, ByteImages> known;
    auto [entry, added] = known.try_emplace(face.Id());
    if (added) {
        SInt16 family = 0;
        UInt8 style = 0;
        if (FontCatalog::Shared().FamilyOfFace(face.Id(), family, style)) {
            const MacTextDecoder decoder(family, true);
            for (int b = 0x20; b < 0x100; ++b)
                entry->second.emplace_back(decoder.Single(UInt8(b)), UInt8(b));
            // The lowest byte of a character that several stand for comes first.
            std::stable_sort(entry->second.begin(), entry->second.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; });
        }
    }
    return entry->second;
}

} // namespace

UInt32 SymbolFaceByteGlyph(FontFace& face, UInt8 byte)
{
    return face.HasSymbolMap() && byte >= 0x20 ? face.GlyphOf(0xF000u | byte) : 0;
}

UInt32 SymbolFaceCharacterGlyph(FontFace& face, UInt32 character)
{
    if (!face.HasSymbolMap())
        return 0;
    const ByteImages& images = ImagesOf(face);
    const auto at = std::lower_bound(images.begin(), images.end(), character,
                                     [](const auto& image, UInt32 c) { return image.first < c; });
    return at != images.end() && at->first == character ? SymbolFaceByteGlyph(face, at->second) : 0;
}

} // namespace grix::fonts
