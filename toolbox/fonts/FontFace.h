// One font file's face through FreeType: design metrics, character to glyph
// lookups and glyph advances (cached), outlines rendered to coverage, and the
// HarfBuzz font that shapes the scripts that need it.
#pragma once

#include "toolbox/MacTypes.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

struct FT_FaceRec_;
struct hb_font_t;

namespace grix::fonts {

// Styles that a face lacks and that are made from its outlines.
enum SyntheticStyle : UInt8 {
    kSynthBold = 0x01,
    kSynthItalic = 0x02,
    kSynthOutline = 0x04,
    kSynthShadow = 0x08,
};

// A glyph's outline as closed contours of points in pixels, relative to the
// pen on the baseline, y up; curves flattened.
using GlyphContours = std::vector<std::vector<std::pair<double, double>>>;

// A glyph's coverage (0 to 255 per pixel), its top-left relative to the pen on the baseline.
struct GlyphBitmap {
    SInt32 left = 0;
    SInt32 top = 0; // pixels above the baseline (down is positive below it)
    SInt32 width = 0;
    SInt32 height = 0;
    std::vector<UInt8> coverage; // width * height, rows top first
};

class FontFace {
public:
    /// Opens face `index` of a font file; null when FreeType cannot read it.
    static std::unique_ptr<FontFace> Open(const std::string& path, SInt32 index, UInt32 id);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    UInt32 Id() const { return mId; }
    const std::string& Path() const { return mPath; }
    /// The face's index in its file (a collection holds several).
    SInt32 Index() const { return mIndex; }
    SInt32 UnitsPerEm() const { return mUnitsPerEm; }
    // Design metrics in font units (descender positive, below the baseline).
    SInt32 Ascender() const { return mAscender; }
    SInt32 Descender() const { return mDescender; }
    SInt32 LineGap() const { return mLineGap; }
    SInt32 MaxAdvance() const { return mMaxAdvance; }
    SInt32 UnderlinePosition() const { return mUnderlinePosition; } // below the baseline
    SInt32 UnderlineThickness() const { return mUnderlineThickness; }
    /// The face addresses its glyphs by byte, at U+F000 + byte: a Windows symbol character map, or
    /// the Mac map of a font for the symbol code page alone.
    bool HasSymbolMap() const { return mSymbolMap; }

    /// The glyph of a character, 0 when the face has none.
    UInt32 GlyphOf(UInt32 character);
    /// A glyph's advance in font units.
    SInt32 AdvanceOf(UInt32 glyph);
    /// Renders a glyph at a size in 26.6 pixels, moved right by xShift/64 pixels, with synthetic styles.
    bool Render(UInt32 glyph, SInt32 size26, UInt8 synthetic, SInt32 xShift26, GlyphBitmap& out);
    /// A glyph's outline at a size in 26.6 pixels, with synthetic bold and italic; false without one.
    bool Outline(UInt32 glyph, SInt32 size26, UInt8 synthetic, GlyphContours& out);
    /// The HarfBuzz font of this face (scale = units per em), made on first use.
    hb_font_t* ShapingFont();

private:
    FontFace() = default;
    // Loads the glyph's unhinted outline at the size into the face's slot, with the synthetic styles.
    bool LoadOutline(UInt32 glyph, SInt32 size26, UInt8 synthetic);

    FT_FaceRec_* mFace = nullptr;
    hb_font_t* mShaping = nullptr;
    std::string mPath;
    SInt32 mIndex = 0;
    UInt32 mId = 0;
    SInt32 mUnitsPerEm = 1000;
    SInt32 mAscender = 0, mDescender = 0, mLineGap = 0, mMaxAdvance = 0;
    SInt32 mUnderlinePosition = 0, mUnderlineThickness = 0;
    SInt32 mCurrentSize26 = 0;
    bool mSymbolMap = false;
    bool mBytesThroughMacMap = false; // GlyphOf looks bytes (U+F000 + byte) up in the Mac map
    // Characters of the Basic Multilingual Plane to glyphs, a page of 256 at a time (0xFFFFFFFF unknown).
    std::array<std::unique_ptr<std::array<UInt32, 256>>, 256> mGlyphPages;
    std::vector<SInt32> mAdvances; // by glyph; -1 unknown
};

} // namespace grix::fonts
