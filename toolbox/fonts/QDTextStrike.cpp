/*
 * Turns a font number, size and face into a strike: whole-pixel line metrics and, for each byte or
 * character, a glyph with its advance. The constructor picks the closest real face and notes which
 * styles must be made up. Lookups then try that face, next a fallback face, and last the missing
 * glyph, and Measured gives the width in each case. StrikeFor keeps finished strikes in a shared
 * table without a lock, so calls must not overlap between threads.
 */
#include "toolbox/fonts/QDTextStrike.h"

#include "toolbox/fonts/FontCatalog.h"
#include "toolbox/fonts/FontFallback.h"
#include "toolbox/fonts/MissingGlyphBox.h"
#include "toolbox/fonts/SymbolFaceGlyphs.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <tuple>

namespace grix::fonts {

namespace {

// Rounds up, so that a line's height leaves room for the whole glyph: 1901 units at size 12 with
// 2048 to the em is 11.14 pixels and becomes 12. The product is 64-bit, as large sizes could
// overflow 32.
SInt32 CeilScaled(SInt32 units, SInt32 size, SInt32 unitsPerEm)
{
    return SInt32((SInt64(units) * size + unitsPerEm - 1) / unitsPerEm);
}

// Rounds to the nearest pixel by doubling both sides, which keeps the half exact for an odd em:
// the same 11.14 becomes 11.
SInt32 RoundScaled(SInt32 units, SInt32 size, SInt32 unitsPerEm)
{
    return SInt32((SInt64(units) * size * 2 + unitsPerEm) / (2 * SInt64(unitsPerEm)));
}

bool SymbolMapFace(SInt16 font)
{
    const UInt32 id = FontCatalog::Shared().FaceFor(font, 0, nullptr);
    FontFace* face = FontCatalog::Shared().Face(id);
    return face && face->HasSymbolMap();
}

} // namespace

QDTextStrike::QDTextStrike(SInt16 font, SInt16 size, Style face)
    : mFont(font), mSize(size), mStyle(face), mDecoder(font, SymbolMapFace(font))
{
    FontCatalog& catalog = FontCatalog::Shared();
    UInt8 intrinsic = 0;
    mFaceId = catalog.FaceFor(font, UInt8(face & (bold | italic)), &intrinsic);
    mFace = catalog.Face(mFaceId);
    // intrinsic tells which styles the chosen face really has; only those asked for and lacking
    // are made up. Shadow takes the place of outline when both are set, here and in the extra
    // width.
    if ((face & bold) && !(intrinsic & kFaceBold))
        mSynthetic |= kSynthBold;
    if ((face & italic) && !(intrinsic & kFaceItalic))
        mSynthetic |= kSynthItalic;
    if (face & shadow)
        mSynthetic |= kSynthShadow;
    else if (face & outline)
        mSynthetic |= kSynthOutline;
    mSize26 = SInt32(size) * 64;
    // A real bold face has its own widths; a made-up bold is one pixel wider.
    mExtra = SInt16(((mSynthetic & kSynthBold) ? 1 : 0) + ((face & shadow) ? 2 : ((face & outline) ? 1 : 0))
                    + ((face & extend) ? 1 : 0) - ((face & condense) ? 1 : 0));
    if (mFace) {
        const SInt32 em = mFace->UnitsPerEm();
        mInfo.ascent = SInt16(CeilScaled(mFace->Ascender(), size, em));
        mInfo.descent = SInt16(CeilScaled(mFace->Descender(), size, em));
        mInfo.leading = SInt16(RoundScaled(mFace->LineGap(), size, em));
        // Only a positive extra is counted, so condensing does not lower the widest advance.
        mInfo.widMax = SInt16(CeilScaled(mFace->MaxAdvance(), size, em) + std::max<SInt16>(mExtra, 0));
        mUnderlineOffset = SInt16(std::max<SInt32>(1, RoundScaled(mFace->UnderlinePosition(), size, em)));
        mUnderlineThickness = SInt16(std::max<SInt32>(1, RoundScaled(mFace->UnderlineThickness(), size, em)));
    }
}

StrikeGlyph QDTextStrike::FindByteGlyph(UInt8 byte) const
{
    // A symbol face draws the byte with its own glyph; a byte it has none for is the character it
    // stands for, from whichever face has that.
    if (mFace)
        if (const UInt32 glyph = SymbolFaceByteGlyph(*mFace, byte))
            return Measured(mFace, mFaceId, glyph, mDecoder.Single(byte));
    return CharGlyph(mDecoder.Single(byte));
}

StrikeGlyph QDTextStrike::CharGlyph(UInt32 character) const
{
    if (!mFace)
        return StrikeGlyph{mFaceId, 0, 0, 1};
    FontFace* face = mFace;
    UInt32 faceId = mFaceId;
    UInt32 glyph = face->GlyphOf(character);
    // Control characters skip the fallback search because Measured gives them no width anyway. If
    // the fallback face lacks the character too, the glyph stays 0 and is measured as missing.
    if (glyph == 0 && character >= 0x20) {
        if (UInt32 fallback = FallbackFaceFor(character)) {
            if (FontFace* other = FontCatalog::Shared().Face(fallback)) {
                face = other;
                faceId = fallback;
                glyph = other->GlyphOf(character);
            }
        }
    }
    return Measured(face, faceId, glyph, character);
}

StrikeGlyph QDTextStrike::Measured(FontFace* face, UInt32 faceId, UInt32 glyph, UInt32 character) const
{
    const UInt8 units = character > 0xFFFF ? 2 : 1;
    // Control and other invisible characters take no room; one no face has, the missing glyph's.
    if (character < 0x20 || (glyph == 0 && IsInvisibleCharacter(character)))
        return StrikeGlyph{mFaceId, 0, 0, units};
    SInt32 width = RoundScaled(face->AdvanceOf(glyph), mSize, face->UnitsPerEm());
    if (glyph == 0)
        width = (MissingGlyphAdvance(character, width << 16, Fixed(mSize) << 16) + 0x8000) >> 16;
    // The style's extra is added after rounding: 1139 units at size 12 with 2048 to the em give 7,
    // and a made-up bold makes it 8. Characters that take no room returned earlier, so styles
    // never widen them.
    return StrikeGlyph{faceId, glyph, SInt16(width + mExtra), units};
}

const QDTextStrike& StrikeFor(SInt16 font, SInt16 size, Style face)
{
    static std::map<std::tuple<SInt16, SInt16, Style>, std::unique_ptr<QDTextStrike>> strikes;
    static const QDTextStrike* last = nullptr;
    // A family that went (a closed document's named family) leaves its number to another.
    static UInt32 generation = 0;
    // last points into the table, so the two must be cleared together.
    if (const UInt32 now = FontCatalog::Shared().Generation(); now != generation) {
        strikes.clear();
        last = nullptr;
        generation = now;
    }
    if (last && last->Font() == font && last->Size() == size && last->Face() == face)
        return *last;
    std::unique_ptr<QDTextStrike>& strike = strikes[{font, size, face}];
    if (!strike) {
        // Bounded: a picture that cycles through sizes cannot grow the table without end.
        if (strikes.size() > 512) {
            strikes.clear();
            last = nullptr;
            // The clear has destroyed the entry that strike refers to, so the lookup starts
            // afresh. It recurs only once, since the table is now empty.
            return StrikeFor(font, size, face);
        }
        strike = std::make_unique<QDTextStrike>(font, size, face);
    }
    last = strike.get();
    return *strike;
}

} // namespace grix::fonts
