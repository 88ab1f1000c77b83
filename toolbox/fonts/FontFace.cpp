/*
 * Turns a character into a glyph, an advance, a contour list or a coverage bitmap, using one
 * FreeType face held open for the object's lifetime. Open picks the character map that GlyphOf
 * later queries, so that choice must be made before the first lookup is cached. Outline and Render
 * both go through LoadOutline, which leaves the styled glyph in the face's single slot; each must
 * take what it needs from there before the next load overwrites it. Advances and shaping work in
 * font units and do not depend on the size LoadOutline last set.
 */
#include "toolbox/fonts/FontFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_ADVANCES_H
#include FT_TRUETYPE_TABLES_H
#include <hb-ft.h>
#include <hb.h>

#include <algorithm>
#include <cstring>

namespace grix::fonts {

namespace {

// Marks a cache slot not asked yet; 0 cannot serve, because it is a real answer, "no glyph".
constexpr UInt32 kUnknownGlyph = 0xFFFFFFFF;

FT_Library Library()
{
    // Initialised once, on the first call; a failure is kept as null, so every later Open fails
    // too instead of trying again.
    static FT_Library library = [] {
        FT_Library lib = nullptr;
        if (FT_Init_FreeType(&lib) != 0)
            return FT_Library(nullptr);
        return lib;
    }();
    return library;
}

// Grows the coverage by one pixel on every side (the largest of each 3x3 neighbourhood).
std::vector<UInt8> Dilate(const std::vector<UInt8>& c, SInt32 w, SInt32 h)
{
    // A separate output is needed: writing into the input would let ink already grown spread on
    // across the whole bitmap.
    std::vector<UInt8> out(c.size(), 0);
    for (SInt32 y = 0; y < h; ++y)
        for (SInt32 x = 0; x < w; ++x) {
            UInt8 m = 0;
            for (SInt32 dy = -1; dy <= 1; ++dy)
                for (SInt32 dx = -1; dx <= 1; ++dx) {
                    const SInt32 sx = x + dx, sy = y + dy;
                    if (sx >= 0 && sy >= 0 && sx < w && sy < h)
                        m = std::max(m, c[size_t(sy * w + sx)]);
                }
            out[size_t(y * w + x)] = m;
        }
    return out;
}

// Outline: the ring around the glyph; shadow: the ring and the grown glyph moved one pixel down and right.
void Hollow(GlyphBitmap& bitmap, bool shadow)
{
    // One pixel of margin on each side holds the ring, and a shadow needs one more column and row
    // at the right and bottom. A 5 by 7 glyph becomes 7 by 9 outlined, 8 by 10 shadowed.
    const SInt32 w = bitmap.width + 2 + (shadow ? 1 : 0), h = bitmap.height + 2 + (shadow ? 1 : 0);
    std::vector<UInt8> padded(size_t(w * h), 0);
    for (SInt32 y = 0; y < bitmap.height; ++y)
        std::memcpy(&padded[size_t((y + 1) * w + 1)], &bitmap.coverage[size_t(y * bitmap.width)], size_t(bitmap.width));
    const std::vector<UInt8> grown = Dilate(padded, w, h);
    std::vector<UInt8> out(padded.size(), 0);
    for (SInt32 y = 0; y < h; ++y)
        for (SInt32 x = 0; x < w; ++x) {
            SInt32 ink = grown[size_t(y * w + x)];
            if (shadow && x > 0 && y > 0)
                ink = std::max<SInt32>(ink, grown[size_t((y - 1) * w + x - 1)]);
            // Taking the glyph's own coverage away empties its inside: a full pixel gives 255 -
            // 255 = 0, a bare neighbour 255 - 0 = 255, and an edge pixel of 100 beside a full one
            // 155, which keeps the inner edge smooth.
            out[size_t(y * w + x)] = UInt8(std::max<SInt32>(0, ink - padded[size_t(y * w + x)]));
        }
    bitmap.coverage.swap(out);
    bitmap.width = w;
    bitmap.height = h;
    // The margin lies left of and above the old origin, so the glyph itself stays in place; the
    // shadow's extra column and row are on the far sides and move nothing.
    bitmap.left -= 1;
    bitmap.top += 1;
}

} // namespace

std::unique_ptr<FontFace> FontFace::Open(const std::string& path, SInt32 index, UInt32 id)
{
    FT_Library library = Library();
    if (!library)
        return nullptr;
    FT_Face face = nullptr;
    if (FT_New_Face(library, path.c_str(), index, &face) != 0)
        return nullptr;
    // Bitmap-only faces have no outlines to load, and a zero em would leave the design metrics
    // without a scale. The face has no owner yet, so it is closed by hand here.
    if (!FT_IS_SCALABLE(face) || face->units_per_EM == 0) {
        FT_Done_Face(face);
        return nullptr;
    }
    std::unique_ptr<FontFace> result(new FontFace);
    result->mFace = face;
    result->mPath = path;
    result->mIndex = index;
    result->mId = id;
    result->mUnitsPerEm = face->units_per_EM;
    result->mAscender = face->ascender;
    result->mDescender = -face->descender;
    // FreeType's descender is negative below the baseline, so adding it subtracts the depth:
    // height 1150, ascender 900 and descender -200 leave a gap of 50. A height smaller than the
    // two together gives 0.
    result->mLineGap = std::max<SInt32>(0, face->height - face->ascender + face->descender);
    result->mMaxAdvance = face->max_advance_width;
    result->mUnderlinePosition = -face->underline_position;
    result->mUnderlineThickness = std::max<SInt32>(1, face->underline_thickness);
    // Fonts without usable ascender lines (some symbol fonts) take their bounding box.
    if (result->mAscender <= 0 && result->mDescender <= 0) {
        result->mAscender = face->bbox.yMax;
        result->mDescender = -face->bbox.yMin;
    }
    // Symbol fonts address their glyphs by byte: through a Windows symbol map (U+F000 + byte), or,
    // in a font made for the symbol code page alone that has none, through its Mac map (a Unicode
    // map of such a font is its Mac map read as Mac Roman letters, not its symbols).
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    // FreeType marks an absent OS/2 table with version 0xFFFF, and the code page fields exist from
    // version 1 on. Bit 31 is the symbol code page; a font that claims any other page as well is
    // treated as an ordinary one.
    const bool symbolPageOnly = os2 && os2->version != 0xFFFF && os2->version >= 1
        && os2->ulCodePageRange1 == (1ul << 31) && os2->ulCodePageRange2 == 0;
    // Each successful select also makes that map the active one, and a failed select leaves the
    // active map alone. The order therefore matters: an ordinary Unicode font must stop after this
    // call, or its lookups would go through another map.
    const bool unicode = FT_Select_Charmap(face, FT_ENCODING_UNICODE) == 0;
    if ((!unicode || symbolPageOnly) && FT_Select_Charmap(face, FT_ENCODING_MS_SYMBOL) == 0)
        result->mSymbolMap = true;
    else if (symbolPageOnly && FT_Select_Charmap(face, FT_ENCODING_APPLE_ROMAN) == 0)
        result->mSymbolMap = result->mBytesThroughMacMap = true;
    result->mAdvances.assign(size_t(face->num_glyphs), -1);
    return result;
}

FontFace::~FontFace()
{
    // The HarfBuzz font holds its own reference to the FreeType face, so both releases are needed
    // before the face is freed.
    if (mShaping)
        hb_font_destroy(mShaping);
    if (mFace)
        FT_Done_Face(mFace);
}

UInt32 FontFace::GlyphOf(UInt32 character)
{
    if (character > 0xFFFF)
        return mBytesThroughMacMap ? 0 : FT_Get_Char_Index(mFace, character);
    // Pages are made on first use, so a face used for one script pays for few of them. U+F041
    // falls in page 0xF0, entry 0x41.
    std::unique_ptr<std::array<UInt32, 256>>& page = mGlyphPages[character >> 8];
    if (!page) {
        page = std::make_unique<std::array<UInt32, 256>>();
        page->fill(kUnknownGlyph);
    }
    UInt32& glyph = (*page)[character & 0xFF];
    if (glyph == kUnknownGlyph) {
        if (!mBytesThroughMacMap)
            glyph = FT_Get_Char_Index(mFace, character);
        else
            glyph = (character & 0xFF00) == 0xF000 ? FT_Get_Char_Index(mFace, character & 0xFF) : 0;
    }
    return glyph;
}

SInt32 FontFace::AdvanceOf(UInt32 glyph)
{
    if (glyph >= mAdvances.size())
        return 0;
    SInt32& advance = mAdvances[glyph];
    if (advance < 0) {
        FT_Fixed units = 0;
        // A glyph whose advance cannot be read is stored as 0, so it is not asked for again.
        advance = FT_Get_Advance(mFace, glyph, FT_LOAD_NO_SCALE, &units) == 0 ? SInt32(units) : 0;
    }
    return advance;
}

bool FontFace::LoadOutline(UInt32 glyph, SInt32 size26, UInt8 synthetic)
{
    if (size26 <= 0)
        return false;
    // Setting the size is skipped when it has not changed. At 72 dpi a point is a pixel, so size26
    // is the pixel size times 64: 12 pixels is 768.
    if (size26 != mCurrentSize26) {
        if (FT_Set_Char_Size(mFace, 0, size26, 72, 72) != 0)
            return false;
        mCurrentSize26 = size26;
    }
    if (FT_Load_Glyph(mFace, glyph, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT) != 0)
        return false;
    FT_GlyphSlot slot = mFace->glyph;
    if (slot->format != FT_GLYPH_FORMAT_OUTLINE)
        return false;
    if (synthetic & kSynthBold) {
        // At least one whole pixel (64), so bold shows at small sizes: up to 24 pixels the
        // strength is 64, at 48 pixels it is 3072 / 24 = 128, two pixels. Height grows half as
        // much, which keeps counters open.
        const FT_Pos strength = std::max<FT_Pos>(64, size26 / 24);
        FT_Outline_EmboldenXY(&slot->outline, strength, strength / 2);
    }
    if (synthetic & kSynthItalic) {
        // The shear is 0x3800 / 0x10000 = 0.21875 in 16.16: a point 16 pixels up moves 3.5 to the
        // right, and the baseline stays put. Each load brings a fresh outline, so styles do not
        // pile up.
        FT_Matrix shear{0x10000, 0x3800, 0, 0x10000};
        FT_Outline_Transform(&slot->outline, &shear);
    }
    return true;
}

namespace {

// Collects an outline's contours, curves cut into straight pieces.
struct ContourSink {
    GlyphContours& contours;
    // The last point added; FreeType passes curves without their starting point, so it has to be
    // remembered here.
    double x = 0, y = 0;

    static constexpr int kSteps = 8;

    void Point(double px, double py)
    {
        contours.back().emplace_back(px, py);
        x = px;
        y = py;
    }
    static ContourSink& Of(void* user) { return *static_cast<ContourSink*>(user); }
    static double Pixels(FT_Pos v) { return v / 64.0; }

    static int MoveTo(const FT_Vector* to, void* user)
    {
        ContourSink& sink = Of(user);
        // A contour of fewer than three points encloses no area, so it is dropped when the next
        // one starts.
        if (!sink.contours.empty() && sink.contours.back().size() < 3)
            sink.contours.pop_back();
        sink.contours.emplace_back();
        sink.Point(Pixels(to->x), Pixels(to->y));
        return 0;
    }
    static int LineTo(const FT_Vector* to, void* user)
    {
        Of(user).Point(Pixels(to->x), Pixels(to->y));
        return 0;
    }
    static int ConicTo(const FT_Vector* control, const FT_Vector* to, void* user)
    {
        ContourSink& sink = Of(user);
        // The start is copied because Point moves x and y at every step. The loop begins at 1 as
        // the start is already in the contour, and ends exactly on the target. From (0,0) by
        // control (4,8) to (8,0), step 4 gives (4,4).
        const double x0 = sink.x, y0 = sink.y, cx = Pixels(control->x), cy = Pixels(control->y);
        const double x1 = Pixels(to->x), y1 = Pixels(to->y);
        for (int i = 1; i <= kSteps; ++i) {
            const double t = double(i) / kSteps, u = 1 - t;
            sink.Point(u * u * x0 + 2 * t * u * cx + t * t * x1, u * u * y0 + 2 * t * u * cy + t * t * y1);
        }
        return 0;
    }
    static int CubicTo(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user)
    {
        ContourSink& sink = Of(user);
        const double x0 = sink.x, y0 = sink.y;
        const double ax = Pixels(c1->x), ay = Pixels(c1->y), bx = Pixels(c2->x), by = Pixels(c2->y);
        const double x1 = Pixels(to->x), y1 = Pixels(to->y);
        for (int i = 1; i <= kSteps; ++i) {
            const double t = double(i) / kSteps, u = 1 - t;
            sink.Point(u * u * u * x0 + 3 * t * u * u * ax + 3 * t * t * u * bx + t * t * t * x1,
                u * u * u * y0 + 3 * t * u * u * ay + 3 * t * t * u * by + t * t * t * y1);
        }
        return 0;
    }
};

} // namespace

bool FontFace::Outline(UInt32 glyph, SInt32 size26, UInt8 synthetic, GlyphContours& out)
{
    out.clear();
    if (!LoadOutline(glyph, size26, synthetic))
        return false;
    ContourSink sink{out};
    const FT_Outline_Funcs funcs = {&ContourSink::MoveTo, &ContourSink::LineTo, &ContourSink::ConicTo,
        &ContourSink::CubicTo, 0, 0};
    if (FT_Outline_Decompose(&mFace->glyph->outline, &funcs, &sink) != 0) {
        out.clear();
        return false;
    }
    // No MoveTo follows the last contour, so its size is checked here. A blank glyph such as a
    // space succeeds with no contours.
    if (!out.empty() && out.back().size() < 3)
        out.pop_back();
    return true;
}

bool FontFace::Render(UInt32 glyph, SInt32 size26, UInt8 synthetic, SInt32 xShift26, GlyphBitmap& out)
{
    if (!LoadOutline(glyph, size26, synthetic))
        return false;
    FT_GlyphSlot slot = mFace->glyph;
    // Shifted before rasterising, so a fraction of a pixel shows up in the edge coverage; 32 is
    // half a pixel.
    if (xShift26)
        FT_Outline_Translate(&slot->outline, xShift26, 0);
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0)
        return false;
    const FT_Bitmap& bitmap = slot->bitmap;
    out.left = slot->bitmap_left;
    out.top = slot->bitmap_top;
    out.width = SInt32(bitmap.width);
    out.height = SInt32(bitmap.rows);
    out.coverage.assign(size_t(out.width) * size_t(out.height), 0);
    for (SInt32 y = 0; y < out.height; ++y) {
        // Rows may be padded, so they are copied one by one. A negative pitch means the bottom row
        // is stored first: of three rows, y = 0 reads the third.
        const UInt8* row = bitmap.pitch >= 0 ? bitmap.buffer + size_t(y) * size_t(bitmap.pitch)
                                             : bitmap.buffer + size_t(out.height - 1 - y) * size_t(-bitmap.pitch);
        std::memcpy(&out.coverage[size_t(y) * size_t(out.width)], row, size_t(out.width));
    }
    // Hollow needs a bitmap with pixels. When both bits are set the shadow form is used, which
    // includes the ring.
    if (out.width > 0 && out.height > 0 && (synthetic & (kSynthOutline | kSynthShadow)))
        Hollow(out, (synthetic & kSynthShadow) != 0);
    return true;
}

hb_font_t* FontFace::ShapingFont()
{
    if (!mShaping) {
        // HarfBuzz reads the tables through FreeType and positions in font units.
        hb_face_t* face = hb_ft_face_create_referenced(mFace);
        mShaping = hb_font_create(face);
        // The font keeps its own reference to the HarfBuzz face, so only the local one is dropped.
        hb_face_destroy(face);
        hb_font_set_scale(mShaping, mUnitsPerEm, mUnitsPerEm);
    }
    return mShaping;
}

} // namespace grix::fonts
