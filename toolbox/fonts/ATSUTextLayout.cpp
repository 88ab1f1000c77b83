/*
 * Measures and draws styled runs of UTF-16 text for the ATSUI layout calls. A layout starts as
 * borrowed pointers and run lengths; the first call that measures or draws it runs Analyse, which
 * cuts the runs into items of one face and direction and has AddItem turn each into glyphs and
 * advances. Running sums of the advances then place a character on its line by subtraction, for
 * bounds and drawing alike. Inside a layout, positions count from its first character; CheckRange
 * converts callers' offsets, which count from the text's start. LineDrawer sends the result to
 * pixels or to the port's procs.
 */
#include "toolbox/fonts/ATSUStyleRecord.h"

#include "toolbox/fonts/FontCatalog.h"
#include "toolbox/fonts/FontFallback.h"
#include "toolbox/fonts/GlyphCache.h"
#include "toolbox/fonts/GlyphPainter.h"
#include "toolbox/fonts/MissingGlyphBox.h"
#include "toolbox/fonts/QDTextStrike.h"
#include "toolbox/fonts/SymbolFaceGlyphs.h"
#include "toolbox/fonts/TextDirection.h"
#include "toolbox/quickdraw/QDPixels.h"
#include "toolbox/quickdraw/QDProcs.h"
#include "toolbox/quickdraw/QDRaster.h"
#include "toolbox/quickdraw/QDState.h"

#include <hb.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <vector>

using grix::fonts::FontCatalog;
using grix::fonts::FontFace;

namespace {

// A stretch of one style run drawn from one face in one direction.
struct Item {
    UInt32 start = 0, end = 0; // characters, from the layout's first
    ATSUStyle style = nullptr;
    UInt32 faceId = 0;
    UInt8 synthetic = 0;
    bool rtl = false;
    // The item's glyphs lie side by side in the layout's glyph array, from firstGlyph on.
    UInt32 firstGlyph = 0, glyphCount = 0;
    // Both stay 0 when the face can't be found.
    Fixed ascent = 0, descent = 0;
};

// Places are kept relative to the cluster, not the line, so a line break or the mirroring of
// right-to-left text moves a cluster without touching its glyphs. Glyph 0 is drawn as the
// missing-glyph box.
struct Glyph {
    UInt32 glyph;
    UInt32 cluster;    // the character the glyph belongs to
    Fixed inCluster;   // from the cluster's left edge to the glyph's pen
    Fixed xOffset;
    Fixed yOffset;     // upwards
};

using Direction = grix::fonts::TextDirection;
using grix::fonts::DirectionOf;

// Whether a character sends its item to the shaper. Together with a neutral direction it also
// picks out the marks and joiners that stay in the face before them. Surrogate halves are in none
// of these ranges, so a caller that looks at single UTF-16 units has to test for them itself.
bool NeedsShaping(UInt32 c)
{
    if (c < 0x0300)
        return false;
    return (c >= 0x0300 && c <= 0x036F) || (c >= 0x0590 && c <= 0x08FF) || (c >= 0x0900 && c <= 0x109F)
        || (c >= 0x1100 && c <= 0x11FF) || (c >= 0x1780 && c <= 0x18AF) || (c >= 0x1AB0 && c <= 0x1AFF)
        || (c >= 0x1DC0 && c <= 0x1DFF) || (c >= 0x200C && c <= 0x200F) || (c >= 0x20D0 && c <= 0x20FF)
        || (c >= 0xA800 && c <= 0xABFF) || (c >= 0xFB1D && c <= 0xFDFF) || (c >= 0xFE00 && c <= 0xFE0F)
        || (c >= 0xFE20 && c <= 0xFE2F) || (c >= 0xFE70 && c <= 0xFEFF) || c > 0xFFFF;
}

} // namespace

struct OpaqueATSUTextLayout {
    // Borrowed, as the styles are: both must outlive the layout's use.
    const UniChar* text = nullptr;
    UInt32 offset = 0;
    UInt32 length = 0;
    // Parallel to styles. The lengths may add up to more than the text; Analyse cuts off the
    // excess.
    std::vector<UniCharCount> runLengths;
    std::vector<ATSUStyle> styles;
    bool rotated = false;
    bool transient = false;
    // Sorted, without duplicates, and starting with 0; LineStartOf and LineEndOf search it by
    // halves.
    std::vector<UInt32> lineStarts{0};

    // Guards the four arrays below. Whatever changes what they are computed from has to reset it.
    bool analysed = false;
    std::vector<Item> items;
    std::vector<Glyph> glyphs;
    std::vector<Fixed> advance; // per character; 0 inside a cluster
    // Holds length + 1 entries, so the end of a range can be looked up even at the text's end. The
    // sums are 64-bit because a long text outgrows a Fixed.
    std::vector<SInt64> prefix; // prefix[i]: the advances of the characters before i

    void Analyse();
    void AddItem(Item item);
    // As new, keeping the arrays' room for the next text.
    void Clear()
    {
        text = nullptr;
        offset = length = 0;
        runLengths.clear();
        styles.clear();
        rotated = transient = false;
        lineStarts.assign(1, 0);
        analysed = false;
        items.clear();
        glyphs.clear();
        advance.clear();
        prefix.clear();
    }
    // A position at a break belongs to the line that begins there: with starts 0 and 5, position 4
    // gives 0 and position 5 gives 5.
    UInt32 LineStartOf(UInt32 position) const
    {
        auto it = std::upper_bound(lineStarts.begin(), lineStarts.end(), position);
        return it == lineStarts.begin() ? 0 : *(it - 1);
    }
    // The counterpart of LineStartOf: with starts 0 and 5, position 4 gives 5, and position 5
    // gives the text's length.
    UInt32 LineEndOf(UInt32 position) const
    {
        auto it = std::upper_bound(lineStarts.begin(), lineStarts.end(), position);
        return it == lineStarts.end() ? length : *it;
    }
    // Items overlapping [start, end), or the one holding start when the range is empty.
    std::pair<size_t, size_t> ItemsOf(UInt32 start, UInt32 end) const
    {
        // Finds the first item that ends after start, which relies on the items being in text
        // order. With items [0, 3) and [3, 8), the range [2, 5) gives both and the empty range at
        // 3 gives the second alone.
        auto first = std::upper_bound(items.begin(), items.end(), start,
                                      [](UInt32 pos, const Item& item) { return pos < item.end; });
        size_t from = size_t(first - items.begin());
        size_t to = from;
        while (to < items.size() && (items[to].start < end || (to == from && start == end)))
            ++to;
        return {from, to};
    }
};

namespace {

// The face, glyph source and synthetic styles a style draws with.
UInt32 BaseFace(ATSUStyle style, UInt8& synthetic)
{
    // Bold and italic are passed on as synthetic styles whichever face is chosen, and a fallback
    // face in the same run gets them too.
    synthetic = UInt8((style->bold ? grix::fonts::kSynthBold : 0) | (style->italic ? grix::fonts::kSynthItalic : 0));
    return ATSUStyleFace(*style);
}

// Reads the character at i and sets units to the UTF-16 units it takes. The pair D83D DE00 gives
// 0x10000 + 0xF400 + 0x200 = 0x1F600 and 2 units. An unpaired half comes back as itself with 1
// unit, as does one whose partner lies at or past length.
UInt32 CodePointAt(const UniChar* text, UInt32 length, UInt32 i, UInt32& units)
{
    const UniChar c = text[i];
    units = 1;
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < length && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
        units = 2;
        return 0x10000 + ((UInt32(c) - 0xD800) << 10) + (UInt32(text[i + 1]) - 0xDC00);
    }
    return c;
}

// Whether the face has a glyph for the character: its own, or a symbol face's of the byte that
// stands for it.
bool FaceHas(FontFace& face, UInt32 c)
{
    return face.GlyphOf(c) != 0 || grix::fonts::SymbolFaceCharacterGlyph(face, c) != 0;
}

} // namespace

// Takes an item with its range, style, face, synthetic styles and direction set, and fills in the
// rest. Analyse must have sized and zeroed advance first, since the shaped path adds to it, and
// must add the items in text order for ItemsOf to search.
void OpaqueATSUTextLayout::AddItem(Item item)
{
    FontFace* face = FontCatalog::Shared().Face(item.faceId);
    const ATSUStyle style = item.style;
    item.firstGlyph = UInt32(glyphs.size());
    // One whole unit wider or narrower for each glyph that has a width; extended and condensed
    // together cancel out.
    const Fixed extra = (style->extended ? 0x10000 : 0) - (style->condensed ? 0x10000 : 0);
    const UniChar* chars = text + offset;
    // The item is kept without glyphs, so the items still cover the text; its characters keep the
    // advance 0.
    if (!face) {
        item.glyphCount = 0;
        items.push_back(item);
        return;
    }
    const SInt32 em = face->UnitsPerEm();
    // Font units become a Fixed length: 900 units at size 12 in a face of 1000 give 10.8.
    item.ascent = ATSUScaled(face->Ascender(), style->size, em);
    item.descent = ATSUScaled(face->Descender(), style->size, em);
    // A symbol face's glyphs are not shaped, a symbol past U+FFFF among them.
    const bool symbolFace = face->HasSymbolMap();
    // Right-to-left items go to the shaper whatever they hold; otherwise one character that needs
    // it takes the whole item there. Surrogates count too, because the simple path below would
    // look up each half by itself.
    bool complex = item.rtl;
    for (UInt32 i = item.start; i < item.end && !complex && !symbolFace; ++i)
        complex = NeedsShaping(chars[i]) || (chars[i] >= 0xD800 && chars[i] <= 0xDFFF);
    if (!complex) {
        for (UInt32 i = item.start, units; i < item.end; i += units) {
            // Reset on each pass, because CodePointAt may have left 2 here. The skip for invisible
            // characters still steps by it.
            units = 1;
            UInt32 c = chars[i];
            UInt32 glyph = c < 0x20 ? 0 : face->GlyphOf(c);
            // A symbol face draws a character its family's bytes stand for with its glyph of the byte.
            if (!glyph && symbolFace && c >= 0x20) {
                // For a pair this sets units to 2, so the loop passes over the low half, whose
                // advance stays 0.
                c = CodePointAt(chars, item.end, i, units);
                glyph = grix::fonts::SymbolFaceCharacterGlyph(*face, c);
            }
            // A character no face has keeps the missing glyph's room and is drawn as its box
            // (glyph 0); an invisible one takes no room.
            if (!glyph && grix::fonts::IsInvisibleCharacter(c))
                continue;
            Fixed width = ATSUScaled(face->AdvanceOf(glyph), style->size, em);
            if (!glyph)
                width = grix::fonts::MissingGlyphAdvance(c, width, style->size);
            advance[i] = width + extra;
            glyphs.push_back(Glyph{glyph, i, 0, 0, 0});
        }
    } else {
        hb_buffer_t* buffer = hb_buffer_create();
        // The shaper gets the text up to the layout's end plus the item's range in it, so it can
        // see the neighbouring characters. It also makes the clusters it returns positions in the
        // layout, which index advance directly.
        hb_buffer_add_utf16(buffer, reinterpret_cast<const uint16_t*>(chars), int(length), item.start,
                            int(item.end - item.start));
        // Set before the guess, which fills in just the properties still unset, here the script
        // and language.
        hb_buffer_set_direction(buffer, item.rtl ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
        hb_buffer_guess_segment_properties(buffer);
        hb_shape(face->ShapingFont(), buffer, nullptr, 0);
        unsigned int count = 0;
        const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
        const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, &count);
        // Matches no cluster, so the first glyph starts one.
        UInt32 lastCluster = 0xFFFFFFFF;
        Fixed pen = 0;
        for (unsigned int g = 0; g < count; ++g) {
            // Keeps the index into advance within this item. The item is never empty, so end - 1
            // is a valid character.
            const UInt32 cluster = std::clamp<UInt32>(info[g].cluster, item.start, item.end - 1);
            // A cluster's glyphs come one after another, so a change of number starts the pen
            // again at the new cluster's left edge.
            if (cluster != lastCluster) {
                pen = 0;
                lastCluster = cluster;
            }
            Fixed width = ATSUScaled(pos[g].x_advance, style->size, em);
            if (info[g].codepoint == 0) {
                UInt32 units = 1;
                width = grix::fonts::MissingGlyphAdvance(CodePointAt(chars, item.end, cluster, units), width, style->size);
            }
            // Stored with the pen as it was before this glyph's width is added.
            glyphs.push_back(Glyph{info[g].codepoint, cluster, pen, ATSUScaled(pos[g].x_offset, style->size, em),
                                   ATSUScaled(pos[g].y_offset, style->size, em)});
            // Several glyphs may share a cluster, so their widths add up on its first character. A
            // mark of no width gets no extra room, and the pen leaves the extra out, so glyphs
            // within a cluster keep the distances the shaper gave them.
            advance[cluster] += width + (width ? extra : 0);
            pen += width;
        }
        hb_buffer_destroy(buffer);
    }
    item.glyphCount = UInt32(glyphs.size()) - item.firstGlyph;
    items.push_back(item);
}

// Does its work once and returns at once after that. It settles each character's direction, cuts
// every style run into items, and last sums the advances that AddItem filled in.
void OpaqueATSUTextLayout::Analyse()
{
    if (analysed)
        return;
    analysed = true;
    const UniChar* chars = text + offset;
    advance.assign(length, 0);
    glyphs.reserve(length);
    // Directions: neutrals between two right-to-left characters go with them.
    static thread_local std::vector<Direction> dirs;
    // The array outlives the call just to keep its memory; assigning it here clears what an
    // earlier layout left.
    dirs.assign(length, Direction::kNeutral);
    for (UInt32 i = 0; i < length; ++i)
        dirs[i] = DirectionOf(chars[i]);
    for (UInt32 i = 0; i < length;) {
        if (dirs[i] != Direction::kNeutral) {
            ++i;
            continue;
        }
        UInt32 j = i;
        while (j < length && dirs[j] == Direction::kNeutral)
            ++j;
        // Neutrals at either end of the text or beside a left-to-right character go left. A space
        // between two Hebrew letters goes right, one between a Hebrew letter and an "a" goes left.
        const bool rtl = i > 0 && j < length && dirs[i - 1] == Direction::kRight && dirs[j] == Direction::kRight;
        for (UInt32 k = i; k < j; ++k)
            dirs[k] = rtl ? Direction::kRight : Direction::kLeft;
        i = j;
    }
    UInt32 position = 0;
    for (size_t run = 0; run < styles.size() && position < length; ++run) {
        // The last run may reach past the text and is cut at its end.
        const UInt32 runEnd = std::min<UInt32>(length, position + runLengths[run]);
        Item current;
        current.style = styles[run];
        const UInt32 base = BaseFace(current.style, current.synthetic);
        FontFace* baseFace = FontCatalog::Shared().Face(base);
        bool open = false;
        for (UInt32 i = position; i < runEnd;) {
            UInt32 units = 1;
            // Bounded by the run, so a pair is not read across a change of style.
            const UInt32 c = CodePointAt(chars, runEnd, i, units);
            UInt32 face = base;
            // Marks and joiners stay with the face before them.
            const bool follows = open && (NeedsShaping(c) && DirectionOf(c) == Direction::kNeutral);
            // A mark needs an open item to follow, so one that begins a run uses the base face.
            // Fallback faces come in just with transient matching on and for characters from 0x20
            // up; when none is found, the base face stays and draws the missing glyph.
            if (follows)
                face = current.faceId;
            else if (transient && c >= 0x20 && baseFace && !FaceHas(*baseFace, c))
                if (UInt32 fallback = grix::fonts::FallbackFaceFor(c))
                    face = fallback;
            const bool rtl = dirs[i] == Direction::kRight;
            // A change of face or direction closes the item before this character and starts the
            // next one at it.
            if (!open || face != current.faceId || rtl != current.rtl) {
                if (open) {
                    current.end = i;
                    AddItem(current);
                }
                current.start = i;
                current.faceId = face;
                current.rtl = rtl;
                open = true;
            }
            i += units;
        }
        // Closing here keeps an item from spanning two styles. An empty run opened none and adds
        // nothing.
        if (open) {
            current.end = runEnd;
            AddItem(current);
        }
        position = runEnd;
    }
    prefix.assign(size_t(length) + 1, 0);
    for (UInt32 i = 0; i < length; ++i)
        prefix[i + 1] = prefix[i] + advance[i];
}

namespace {

// Checks a caller's range and rewrites it in place as positions in the layout. For a layout at
// offset 10 with length 20, start 15 and kATSUToTextEnd become 5 and 15.
OSStatus CheckRange(ATSUTextLayout layout, UniCharArrayOffset& start, UniCharCount& length)
{
    if (!layout)
        return kATSUInvalidTextLayoutErr;
    // The special value must be replaced before the range test, which would take it for a plain
    // offset.
    if (start == kATSUFromTextBeginning)
        start = layout->offset;
    if (start < layout->offset || start - layout->offset > layout->length)
        return kATSUInvalidTextRangeErr;
    start -= layout->offset;
    if (length == kATSUToTextEnd)
        length = layout->length - start;
    // Compared by subtraction, since start + length could wrap round.
    if (length > layout->length - start)
        return kATSUInvalidTextRangeErr;
    return noErr;
}

} // namespace

namespace {

// A few disposed layouts wait for the next ones: a pane lays out one short cell text after
// another, and reusing their arrays spares an allocation and a free for each. The store stays
// small, and a layout of a long text is not kept.
constexpr UInt32 kLongestSpareText = 1024;
// The first count slots hold cleared layouts, the others are empty. Each thread has its own store,
// so no lock is needed; a layout goes to the store of the thread that disposes of it.
struct SpareLayouts {
    std::array<std::unique_ptr<OpaqueATSUTextLayout>, 4> layouts;
    size_t count = 0;
};
thread_local SpareLayouts tSpares;

std::unique_ptr<OpaqueATSUTextLayout> NewLayout()
{
    if (tSpares.count == 0)
        return std::make_unique<OpaqueATSUTextLayout>();
    return std::move(tSpares.layouts[--tSpares.count]);
}

} // namespace

// Keeps the pointers to the text and styles but copies the two run arrays. The output is written
// only on success, and nothing is analysed yet.
OSStatus ATSUCreateTextLayoutWithTextPtr(ConstUniCharPtr text, UniCharArrayOffset textOffset, UniCharCount textLength,
                                         UniCharCount textTotalLength, ItemCount numberOfRuns,
                                         const UniCharCount runLengths[], const ATSUStyle styles[],
                                         ATSUTextLayout* layout)
{
    if (!layout || (!text && textTotalLength > 0) || textOffset > textTotalLength
        || textLength > textTotalLength - textOffset)
        return paramErr;
    if (numberOfRuns > 0 && (!runLengths || !styles))
        return paramErr;
    // Summed in 64 bits so that large run lengths can't wrap and seem too short.
    UInt64 covered = 0;
    for (ItemCount i = 0; i < numberOfRuns; ++i) {
        if (!styles[i])
            return kATSUInvalidStyleErr;
        covered += runLengths[i];
    }
    if (textLength > 0 && numberOfRuns == 0)
        return kATSUNoStyleRunsAssignedErr;
    // The runs may cover more than the text, but not less: every character needs a style.
    if (covered < textLength)
        return kATSUInvalidTextRangeErr;
    std::unique_ptr<OpaqueATSUTextLayout> made = NewLayout();
    made->text = text;
    made->offset = textOffset;
    made->length = textLength;
    made->runLengths.assign(runLengths, runLengths + numberOfRuns);
    made->styles.assign(styles, styles + numberOfRuns);
    *layout = made.release();
    return noErr;
}

OSStatus ATSUDisposeTextLayout(ATSUTextLayout layout)
{
    if (!layout)
        return kATSUInvalidTextLayoutErr;
    // Takes ownership at once, so a layout that doesn't go into the store is freed on return.
    std::unique_ptr<OpaqueATSUTextLayout> disposed(layout);
    if (tSpares.count < tSpares.layouts.size() && disposed->length <= kLongestSpareText) {
        disposed->Clear();
        tSpares.layouts[tSpares.count++] = std::move(disposed);
    }
    return noErr;
}

OSStatus ATSUSetLayoutControls(ATSUTextLayout layout, ItemCount count, const ATSUAttributeTag tags[],
                               const ByteCount sizes[], const ATSUAttributeValuePtr values[])
{
    if (!layout)
        return kATSUInvalidTextLayoutErr;
    // Tags are applied in order; when one is refused, those before it stay in effect.
    for (ItemCount i = 0; i < count; ++i) {
        if (tags[i] != kATSULineRotationTag)
            return kATSUInvalidAttributeTagErr;
        if (sizes[i] != sizeof(Fixed) || !values[i])
            return kATSUInvalidAttributeSizeErr;
        Fixed angle;
        // The value comes through an untyped pointer, so it is copied out rather than read in
        // place.
        std::memcpy(&angle, values[i], sizeof angle);
        // 0xFFA60000 is -90.0 as a Fixed. Just the drawing reads the rotation, so the analysis
        // stays valid.
        if (angle != 0 && angle != Fixed(0xFFA60000))
            return kATSUInvalidAttributeValueErr; // only a quarter turn clockwise
        layout->rotated = angle != 0;
    }
    return noErr;
}

OSStatus ATSUSetTransientFontMatching(ATSUTextLayout layout, Boolean transientFontMatching)
{
    if (!layout)
        return kATSUInvalidTextLayoutErr;
    // An unchanged setting keeps the analysis. Items and glyphs have to be emptied here because
    // AddItem appends to them, while Analyse assigns advance and prefix afresh.
    if (layout->transient != bool(transientFontMatching)) {
        layout->transient = transientFontMatching;
        layout->analysed = false;
        layout->items.clear();
        layout->glyphs.clear();
    }
    return noErr;
}

// Looks for characters the run's own face lacks, without analysing or changing the layout. The
// outputs describe the first such character; the result speaks for the whole range, and noErr
// means that none was found.
OSStatus ATSUMatchFontsToText(ATSUTextLayout layout, UniCharArrayOffset start, UniCharCount length,
                              ATSUStyle* changedStyle, UniCharArrayOffset* changedOffset, UniCharCount* changedLength)
{
    if (OSStatus err = CheckRange(layout, start, length); err != noErr)
        return err;
    const UniChar* chars = layout->text + layout->offset;
    UInt32 position = 0;
    OSStatus result = noErr;
    for (size_t run = 0; run < layout->styles.size() && position < start + length; ++run) {
        const UInt32 runEnd = std::min<UInt32>(layout->length, position + layout->runLengths[run]);
        UInt8 synthetic = 0;
        FontFace* face = FontCatalog::Shared().Face(BaseFace(layout->styles[run], synthetic));
        for (UInt32 i = std::max(position, start); i < std::min(runEnd, start + length);) {
            UInt32 units = 1;
            const UInt32 c = CodePointAt(chars, runEnd, i, units);
            // Control characters and marks are passed over, as Analyse doesn't seek a fallback for
            // them either.
            if (c >= 0x20 && !(NeedsShaping(c) && DirectionOf(c) == Direction::kNeutral) && (!face || !FaceHas(*face, c))) {
                const OSStatus found = grix::fonts::FallbackFaceFor(c) ? kATSUFontsMatched : kATSUFontsNotMatched;
                if (result == noErr) {
                    if (changedStyle)
                        *changedStyle = layout->styles[run];
                    if (changedOffset)
                        *changedOffset = layout->offset + i;
                    if (changedLength)
                        *changedLength = units;
                }
                // One character without a fallback decides the result: a match followed by a
                // failure gives kATSUFontsNotMatched, and later matches don't undo it. The outputs
                // still name the first character.
                if (found == kATSUFontsNotMatched || result == noErr)
                    result = found;
            }
            i += units;
        }
        position = runEnd;
    }
    return result;
}

OSStatus ATSUSetSoftLineBreak(ATSUTextLayout layout, UniCharArrayOffset lineEnd)
{
    if (!layout)
        return kATSUInvalidTextLayoutErr;
    if (lineEnd < layout->offset || lineEnd - layout->offset > layout->length)
        return kATSUInvalidTextRangeErr;
    const UInt32 at = lineEnd - layout->offset;
    // Inserting in place keeps the starts sorted, and a break already there, such as 0, is not
    // added twice. Items and advances don't depend on lines, so no new analysis is needed.
    auto it = std::lower_bound(layout->lineStarts.begin(), layout->lineStarts.end(), at);
    if (it == layout->lineStarts.end() || *it != at)
        layout->lineStarts.insert(it, at);
    return noErr;
}

// Gives one box for the whole range, as high as its tallest item and measured from the start of
// the line that holds start.
OSStatus ATSUGetGlyphBounds(ATSUTextLayout layout, ATSUTextMeasurement xOffset, ATSUTextMeasurement yOffset,
                            UniCharArrayOffset start, UniCharCount length, ATSUGlyphBoundsType,
                            ItemCount maxBounds, ATSTrapezoid bounds[], ItemCount* actualBounds)
{
    if (OSStatus err = CheckRange(layout, start, length); err != noErr)
        return err;
    if (maxBounds < 1 || !bounds)
        return paramErr;
    layout->Analyse();
    const UInt32 line = layout->LineStartOf(start);
    // With advances of 6 and a line starting at 5, the range [7, 9) runs from 12 to 24.
    const Fixed left = Fixed(layout->prefix[start] - layout->prefix[line]);
    const Fixed right = Fixed(layout->prefix[start + length] - layout->prefix[line]);
    Fixed ascent = 0, descent = 0;
    // An empty range takes its height from the item that holds start.
    const auto [from, to] = layout->ItemsOf(start, start + length);
    for (size_t i = from; i < to; ++i) {
        ascent = std::max(ascent, layout->items[i].ascent);
        descent = std::max(descent, layout->items[i].descent);
    }
    // Vertical coordinates grow downwards, so the ascent is subtracted and the descent added.
    bounds[0].upperLeft = FixedPoint{xOffset + left, yOffset - ascent};
    bounds[0].upperRight = FixedPoint{xOffset + right, yOffset - ascent};
    bounds[0].lowerRight = FixedPoint{xOffset + right, yOffset + descent};
    bounds[0].lowerLeft = FixedPoint{xOffset + left, yOffset + descent};
    if (actualBounds)
        *actualBounds = 1;
    return noErr;
}

namespace {

// Draws along a line: along runs right (down when rotated), across runs up (right when rotated).
// A port without pixels gets each item's glyphs and bars as one run through its glyphs proc.
class LineDrawer {
public:
    LineDrawer(CGrafPtr port, Fixed x, Fixed y, bool rotated)
        : mPort(port), mX(x), mY(y), mRotated(rotated), mProcs(port->grafProcs)
    {
    }

    // Must come before Visible, Glyph and Bar, since the painter doesn't exist until then. It is
    // rebuilt only when the ink changes; with procs, the colour just waits for EndItem.
    void Use(const RGBColor& color)
    {
        mColor = color;
        if (mProcs)
            return;
        const UInt32 rgb = QDRGBOf(color);
        if (!mPainter || rgb != mInk) {
            mInk = rgb;
            mPainter = std::make_unique<grix::fonts::GlyphPainter>(mPort, rgb, QDRGBOf(mPort->rgbBkColor), srcOr);
        }
    }
    bool Visible() const { return mProcs ? mProcs->glyphsProc != nullptr : mPainter && mPainter->Visible(); }

    void Glyph(UInt32 faceId, UInt32 glyph, UInt32 character, SInt32 size26, UInt8 synthetic, Fixed along, Fixed across)
    {
        if (mProcs) {
            const SInt64 h = mRotated ? SInt64(mX) + across : SInt64(mX) + along;
            const SInt64 v = mRotated ? SInt64(mY) + along : SInt64(mY) - across;
            // Collected until EndItem, as positions in the port rather than along the line.
            mGlyphs.push_back(QDGlyph{glyph, ClampFixed(h), ClampFixed(v), character});
            return;
        }
        if (!mRotated) {
            const SInt64 x = SInt64(mX) + along;
            // Rounds to the nearest quarter pixel. A pen at 10.9 gives 44 quarters, so pixel 11
            // with phase 0; one at 10.3 gives 41, so pixel 10 with phase 1. The phase is part of
            // the cache key.
            const SInt64 quarters = (x + 0x2000) >> 14; // quarter pixels
            const SInt32 y = SInt32((SInt64(mY) - across + 0x8000) >> 16);
            const grix::fonts::GlyphKey key{faceId, glyph, size26, synthetic, UInt8(quarters & 3), false};
            mPainter->Paint(grix::fonts::CachedGlyph(key), SInt32(quarters >> 2), y);
        } else {
            // Rotated glyphs are placed on whole pixels both ways, so their key always has phase
            // 0.
            const SInt32 x = SInt32((SInt64(mX) + across + 0x8000) >> 16);
            const SInt32 y = SInt32((SInt64(mY) + along + 0x8000) >> 16);
            const grix::fonts::GlyphKey key{faceId, glyph, size26, synthetic, 0, true};
            mPainter->Paint(grix::fonts::CachedGlyph(key), x, y);
        }
    }

    // A bar from along0 to along1, between across0 and across1 (up positive).
    void Bar(Fixed along0, Fixed along1, Fixed across0, Fixed across1)
    {
        if (mProcs) {
            // The sides go left, top, right, bottom. Across counts upwards, so the larger value,
            // across1, becomes the top.
            if (!mRotated)
                mBars.push_back(QDTextBar{ClampFixed(SInt64(mX) + along0), ClampFixed(SInt64(mY) - across1),
                                          ClampFixed(SInt64(mX) + along1), ClampFixed(SInt64(mY) - across0)});
            else
                mBars.push_back(QDTextBar{ClampFixed(SInt64(mX) + across0), ClampFixed(SInt64(mY) + along0),
                                          ClampFixed(SInt64(mX) + across1), ClampFixed(SInt64(mY) + along1)});
            return;
        }
        // Each edge is rounded by itself, so bars that share an edge still meet.
        auto whole = [](SInt64 v) { return SInt32((v + 0x8000) >> 16); };
        if (!mRotated)
            mPainter->Fill(whole(SInt64(mX) + along0), whole(SInt64(mY) - across1), whole(SInt64(mX) + along1),
                           whole(SInt64(mY) - across0));
        else
            mPainter->Fill(whole(SInt64(mX) + across0), whole(SInt64(mY) + along0), whole(SInt64(mX) + across1),
                           whole(SInt64(mY) + along1));
    }

    // Hands the glyphs and bars of one item, whose characters are text[0, length), to the port.
    void EndItem(UInt32 faceId, Fixed size, UInt8 synthetic, const UniChar* text, UInt32 length)
    {
        if (!mProcs || (mGlyphs.empty() && mBars.empty()))
            return;
        // The run points into the drawer's own arrays, which are emptied right after the call, so
        // it holds only while the proc runs.
        const QDGlyphRun run{faceId, size, synthetic, mRotated, mColor, mGlyphs.data(), UInt32(mGlyphs.size()),
                             text, length, mBars.data(), UInt32(mBars.size())};
        mProcs->glyphsProc(&run);
        mGlyphs.clear();
        mBars.clear();
    }

private:
    // A position too far out for a Fixed is held at the limit instead of wrapping to the other
    // side.
    static Fixed ClampFixed(SInt64 v) { return Fixed(std::clamp<SInt64>(v, -0x7FFFFFFF, 0x7FFFFFFF)); }

    CGrafPtr mPort;
    Fixed mX, mY;
    bool mRotated;
    const CQDProcs* mProcs;
    RGBColor mColor{0, 0, 0};
    // The colour mPainter was built for; meaningless while there is none.
    UInt32 mInk = 0;
    std::unique_ptr<grix::fonts::GlyphPainter> mPainter;
    std::vector<QDGlyph> mGlyphs;
    std::vector<QDTextBar> mBars;
};

} // namespace

OSStatus ATSUDrawText(ATSUTextLayout layout, UniCharArrayOffset start, UniCharCount length, ATSUTextMeasurement xOffset,
                      ATSUTextMeasurement yOffset)
{
    if (OSStatus err = CheckRange(layout, start, length); err != noErr)
        return err;
    CGrafPtr port = QDCurrentPort();
    // Tested before Analyse, so text that won't show costs no shaping.
    if (!port || length == 0 || port->picSave || !QDDrawingShows(port))
        return noErr;
    layout->Analyse();
    const UInt32 end = start + length;
    LineDrawer drawer(port, xOffset, yOffset, layout->rotated);
    const auto [from, to] = layout->ItemsOf(start, end);
    for (size_t index = from; index < to; ++index) {
        const Item& item = layout->items[index];
        const ATSUStyle style = item.style;
        // Only this item is left out; the others keep their places, which come from the advances.
        if (style->size > (grix::fonts::kMaxDrawnTextSize << 16))
            continue;
        drawer.Use(style->color);
        if (!drawer.Visible())
            return noErr;
        // From 16.16 to 26.6: size 12 becomes 768, which is 12 * 64.
        const SInt32 size26 = style->size >> 10;
        const UInt32 first = std::max(item.start, start), last = std::min(item.end, end);
        // The stretch of this item on the line, for mirroring right-to-left text.
        const UInt32 line = layout->LineStartOf(first);
        const SInt64 lineX = layout->prefix[line];
        const SInt64 segLeft = layout->prefix[std::max(item.start, line)] - lineX;
        const SInt64 segRight = layout->prefix[std::min(item.end, layout->LineEndOf(first))] - lineX;
        // Starts the wrong way round, so an item that draws no glyph fails the drawnRight >
        // drawnLeft test and gets no bars.
        SInt64 drawnLeft = 0x7FFFFFFF, drawnRight = -0x7FFFFFFF;
        const Glyph* glyphs = layout->glyphs.data() + item.firstGlyph;
        UInt32 g = 0;
        // Left-to-right glyphs are in rising cluster order and can be searched. Right-to-left ones
        // come from the shaper in visual order, with falling clusters, so the loop looks at them
        // all and skips those outside the range.
        if (!item.rtl)
            g = UInt32(std::lower_bound(glyphs, glyphs + item.glyphCount, first,
                                        [](const Glyph& a, UInt32 pos) { return a.cluster < pos; })
                       - glyphs);
        for (; g < item.glyphCount; ++g) {
            const Glyph& glyph = glyphs[g];
            if (glyph.cluster >= last) {
                if (!item.rtl)
                    break;
                continue;
            }
            if (glyph.cluster < first)
                continue;
            const SInt64 logical = layout->prefix[glyph.cluster] - lineX;
            // Mirrors the cluster within the item's stretch: from 10 to 40, the first cluster with
            // advance 8 lands at 10 + 40 - 10 - 8 = 32 and so ends at the right edge.
            const SInt64 clusterLeft = item.rtl ? segLeft + segRight - logical - layout->advance[glyph.cluster] : logical;
            drawnLeft = std::min(drawnLeft, clusterLeft);
            drawnRight = std::max(drawnRight, clusterLeft + layout->advance[glyph.cluster]);
            if (glyph.glyph == 0) {
                // The box gets the rest of the cluster's advance from this glyph's pen on.
                const SInt64 boxLeft = clusterLeft + glyph.inCluster;
                grix::fonts::ForEachMissingGlyphSide(
                    Fixed(layout->advance[glyph.cluster] - glyph.inCluster), style->size,
                    [&](Fixed along0, Fixed along1, Fixed across0, Fixed across1) {
                        drawer.Bar(Fixed(boxLeft + along0), Fixed(boxLeft + along1), style->crossStreamShift + across0,
                                   style->crossStreamShift + across1);
                    });
                continue;
            }
            // The character index counts from first, to match the text that EndItem is given.
            drawer.Glyph(item.faceId, glyph.glyph, glyph.cluster - first, size26, item.synthetic,
                         Fixed(clusterLeft + glyph.inCluster + glyph.xOffset), glyph.yOffset + style->crossStreamShift);
        }
        if ((style->underline || style->strike) && drawnRight > drawnLeft) {
            FontFace* face = FontCatalog::Shared().Face(item.faceId);
            const SInt32 em = face ? face->UnitsPerEm() : 1000;
            // At least one pixel thick, so bars don't vanish at small sizes.
            const Fixed thickness = std::max<Fixed>(0x10000, ATSUScaled(face ? face->UnderlineThickness() : 50, style->size, em));
            auto bars = [&](Fixed top, UInt16 count) {
                for (UInt16 n = 0; n < std::min<UInt16>(count, 2); ++n) {
                    // Leaves a gap of one thickness: with top -2 and thickness 1, the bars span -3
                    // to -2 and -5 to -4. More than two are never drawn.
                    const Fixed at = top - n * 2 * thickness;
                    drawer.Bar(Fixed(drawnLeft), Fixed(drawnRight), at - thickness, at);
                }
            };
            // The top of the underline is kept at least one pixel below the shifted baseline.
            if (style->underline)
                bars(style->crossStreamShift - std::max<Fixed>(0x10000, ATSUScaled(face ? face->UnderlinePosition() : 100, style->size, em)),
                     style->underlineCount);
            // A single strike is centred at three tenths of the ascent: ascent 10 and thickness 1
            // give a bar from 2.5 to 3.5.
            if (style->strike)
                bars(style->crossStreamShift + item.ascent * 3 / 10 + thickness / 2, style->strikeCount);
        }
        drawer.EndItem(item.faceId, style->size, item.synthetic, layout->text + layout->offset + first, last - first);
    }
    return noErr;
}
