/*
 * Turns stored text into line boxes, and answers caret, hit-test and drawing requests from them.
 * Rebuild and Update go through LayOut, which for each paragraph lets Measure fill mAdvance and
 * then BreakParagraph cut lines from those widths. Caret places and the tabs in drawing read the
 * same mAdvance, so they agree with the breaks. mAdvance and mLines are indexed by storage
 * offsets, so after a change of the storage one of the two must run before anything else is asked.
 * Styles are cached until destruction, while a text layout lives only for one measurement or
 * drawing.
 */
#include "toolbox/ui/textedit/TextLines.h"

#include "toolbox/fonts/TextDirection.h"

#include <algorithm>
#include <cstdlib>

namespace grix::textedit {

namespace {

// 32 pixels in 16.16. A tab has this width wherever it stands in the line.
constexpr Fixed kTabAdvance = 32 << 16;

// Distances past the 16.16 range (an unwrapped line of thousands of characters) stop at its end.
Fixed ClampFixed(SInt64 value)
{
    return Fixed(std::clamp<SInt64>(value, 0, 0x7FFFFFFF));
}

SInt16 CeilPixels(Fixed value)
{
    // Adding 0xFFFF before the shift rounds fractions up: 12.25 gives 13, while 12.0 stays 12.
    // Negative values become 0, which keeps -1 free to mean "not measured" in CachedStyle.
    return SInt16(std::clamp<SInt32>((value + 0xFFFF) >> 16, 0, 0x7FFF));
}

bool IsCombining(UniChar c)
{
    return (c >= 0x0300 && c <= 0x036F) || (c >= 0x1AB0 && c <= 0x1AFF) || (c >= 0x1DC0 && c <= 0x1DFF)
        || (c >= 0x20D0 && c <= 0x20FF) || (c >= 0xFE20 && c <= 0xFE2F);
}

// Lines may break after these as after a space: ideographs, kana, hangul, a hyphen.
bool BreaksAfter(UniChar c)
{
    return c == '-' || (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF)
        || (c >= 0xFF00 && c <= 0xFFEF);
}

} // namespace

TextLines::TextLines() = default;

TextLines::~TextLines()
{
    for (CachedStyle& cached : mStyles)
        ATSUDisposeStyle(cached.style);
}

ATSUStyle TextLines::StyleOf(const TextAttributes& attributes)
{
    // One style per distinct look, found by linear search. A style that could not be created is
    // not cached, so the next call tries again.
    for (const CachedStyle& cached : mStyles) {
        if (cached.attributes == attributes)
            return cached.style;
    }
    ATSUStyle style = nullptr;
    if (ATSUCreateStyle(&style) != noErr)
        return nullptr;
    ATSUFontID font = 0;
    Style intrinsic = normal;
    // An unknown family falls back to family 1 in the same bold and italic. If that fails too,
    // font stays 0 and the style keeps its default font.
    if (ATSUFONDtoFontID(attributes.font, Style(attributes.face & (bold | italic)), &font, &intrinsic) != noErr
        && ATSUFONDtoFontID(1, Style(attributes.face & (bold | italic)), &font, &intrinsic) != noErr)
        font = 0;
    // Bold and italic are synthesized only where the font found does not already have them; a font
    // that is itself bold would otherwise be thickened twice.
    const Boolean isBold = (attributes.face & bold) && !(intrinsic & bold);
    const Boolean isItalic = (attributes.face & italic) && !(intrinsic & italic);
    const Boolean isUnderlined = (attributes.face & underline) != 0;
    const Boolean isCondensed = (attributes.face & condense) != 0;
    const Boolean isExtended = (attributes.face & extend) != 0;
    const Fixed size = std::clamp<Fixed>(attributes.size, 1 << 16, 1000 << 16);
    const ATSUAttributeTag tags[] = {kATSUSizeTag, kATSUColorTag, kATSUQDBoldfaceTag, kATSUQDItalicTag,
                                     kATSUQDUnderlineTag, kATSUQDCondensedTag, kATSUQDExtendedTag, kATSUFontTag};
    const ByteCount sizes[] = {sizeof size, sizeof(RGBColor), 1, 1, 1, 1, 1, sizeof font};
    const ConstATSUAttributeValuePtr values[] = {&size, &attributes.color, &isBold, &isItalic,
                                                 &isUnderlined, &isCondensed, &isExtended, &font};
    // The font tag stands last in the arrays so that a count of 7 leaves it out when no font was
    // found. Keep it last when adding tags.
    ATSUSetAttributes(style, font ? 8 : 7, tags, sizes, values);
    // The -1 ascent and descent mark the metrics as not yet measured; EmptyLineMetrics fills them
    // on first need.
    mStyles.push_back({attributes, style, -1, -1});
    return style;
}

// Makes a layout over [start, end) alone, so offsets into it count from start. It points at the
// storage's own units rather than a copy: the caller must dispose of it before the text changes.
// Null when a style or the layout cannot be made.
ATSUTextLayout TextLines::MakeLayout(const TextStorage& storage, UInt32 start, UInt32 end)
{
    std::vector<UniCharCount> lengths;
    std::vector<ATSUStyle> styles;
    storage.ForEachRun(start, end, [&](UInt32 from, UInt32 to, const TextAttributes& attributes) {
        // Empty runs are dropped, so that the run lengths add up to the layout's length without
        // zero entries.
        if (to > from) {
            lengths.push_back(to - from);
            styles.push_back(StyleOf(attributes));
        }
    });
    if (std::find(styles.begin(), styles.end(), nullptr) != styles.end())
        return nullptr;
    ATSUTextLayout layout = nullptr;
    if (ATSUCreateTextLayoutWithTextPtr(storage.Units() + start, 0, end - start, end - start, ItemCount(styles.size()),
                                        lengths.data(), styles.data(), &layout)
        != noErr)
        return nullptr;
    // Lets the layout borrow another font for characters the style's font lacks.
    ATSUSetTransientFontMatching(layout, true);
    return layout;
}

void TextLines::EmptyLineMetrics(const TextAttributes& attributes, SInt16& ascent, SInt16& descent)
{
    // Called only to make sure the look has a cache entry; the search below then finds it. No
    // entry means the style could not be created, and the metrics are 0.
    StyleOf(attributes);
    auto cached = std::find_if(mStyles.begin(), mStyles.end(),
                               [&](const CachedStyle& c) { return c.attributes == attributes; });
    if (cached == mStyles.end()) {
        ascent = descent = 0;
        return;
    }
    if (cached->ascent < 0) {
        // Set to 0 before measuring, so that a failed measurement is not tried again at each empty
        // line.
        cached->ascent = cached->descent = 0;
        static const UniChar kSpace = ' ';
        const UniCharCount one = 1;
        ATSUTextLayout layout = nullptr;
        if (ATSUCreateTextLayoutWithTextPtr(&kSpace, 0, 1, 1, 1, &one, &cached->style, &layout) == noErr) {
            ATSTrapezoid box;
            ItemCount count = 0;
            if (ATSUGetGlyphBounds(layout, 0, 0, 0, 1, kATSUseDeviceOrigins, 1, &box, &count) == noErr) {
                // y grows downward from the baseline, so the top of the box is negative and its
                // sign is turned for the ascent.
                cached->ascent = CeilPixels(-box.upperLeft.y);
                cached->descent = CeilPixels(box.lowerLeft.y);
            }
            ATSUDisposeTextLayout(layout);
        }
    }
    ascent = cached->ascent;
    descent = cached->descent;
}

// Fills mAdvance, which must already be as long as the text, at text offsets; ascents and descents
// are indexed from the paragraph's start instead. Characters that cannot be measured get width 0
// and no height.
void TextLines::Measure(const TextStorage& storage, UInt32 start, UInt32 end, std::vector<SInt16>& ascents,
                        std::vector<SInt16>& descents)
{
    ascents.assign(end - start, 0);
    descents.assign(end - start, 0);
    if (end == start)
        return;
    mMeasured += end - start;
    ATSUTextLayout layout = MakeLayout(storage, start, end);
    for (UInt32 i = start; i < end; ++i) {
        ATSTrapezoid box{};
        ItemCount count = 0;
        // Measured from a break just before the character, so that no distance along a long
        // paragraph passes the 16.16 range.
        if (layout && ATSUSetSoftLineBreak(layout, i - start) == noErr
            && ATSUGetGlyphBounds(layout, 0, 0, i - start, 1, kATSUseDeviceOrigins, 1, &box, &count) == noErr) {
            mAdvance[i] = box.upperRight.x - box.upperLeft.x;
            ascents[i - start] = CeilPixels(-box.upperLeft.y);
            descents[i - start] = CeilPixels(box.lowerLeft.y);
        } else {
            mAdvance[i] = 0;
        }
        // Replaces whatever the layout measured, also when there is no layout, so tabs keep their
        // width.
        if (storage.At(i) == '\t')
            mAdvance[i] = kTabAdvance;
    }
    if (layout)
        ATSUDisposeTextLayout(layout);
}

// Breaks greedily in one pass, remembering the last allowed break. With a 50-pixel limit and
// 10-pixel characters, "abc defgh" overflows at 'e' (offset 5): the line [0, 4) comes out with
// width 30 and extent 40, and the next starts at 'd'. Lines are appended to out, and their tops
// continue from the last one there.
void TextLines::BreakParagraph(const TextStorage& storage, UInt32 start, UInt32 end, const std::vector<SInt16>& ascents,
                               const std::vector<SInt16>& descents, std::vector<LineBox>& out)
{
    SInt32 top = out.empty() ? 0 : out.back().Bottom();
    auto emit = [&](UInt32 from, UInt32 to, bool last) {
        LineBox line;
        line.start = from;
        line.end = to;
        line.top = top;
        line.endsParagraph = last;
        // Only spaces are trimmed; a trailing tab counts in the width.
        UInt32 visible = to;
        while (visible > from && storage.At(visible - 1) == ' ')
            --visible;
        SInt64 width = 0, extent = 0;
        for (UInt32 i = from; i < to; ++i) {
            if (i < visible)
                width += mAdvance[i];
            extent += mAdvance[i];
            line.ascent = std::max(line.ascent, ascents[i - start]);
            line.descent = std::max(line.descent, descents[i - start]);
        }
        line.width = ClampFixed(width);
        line.extent = ClampFixed(extent);
        mMeasured += to - from;
        // An empty line has no characters to take a height from, so it gets that of a space in the
        // look there. This must come before top moves on, or the next line would lie over this
        // one.
        if (line.ascent == 0 && line.descent == 0)
            EmptyLineMetrics(storage.AttributesAt(from), line.ascent, line.descent);
        top = line.Bottom();
        out.push_back(line);
    };
    // A limit of 0 means no wrapping. The width is capped at 0x7FFF pixels so that the shift stays
    // within a Fixed.
    const Fixed limit = mWrapWidth > 0 ? Fixed(std::min<SInt32>(mWrapWidth, 0x7FFF) << 16) : 0;
    UInt32 lineStart = start, lastBreak = start;
    SInt64 x = 0;
    for (UInt32 i = start; i < end; ++i) {
        const UniChar c = storage.At(i);
        const Fixed advance = mAdvance[i];
        if (c == ' ') { // spaces hang past the edge
            x += advance;
            lastBreak = i + 1;
            continue;
        }
        // The test i > lineStart gives each line at least one character, even one wider than the
        // limit; without it an empty line would be emitted. The boundary test keeps surrogate
        // pairs and combining marks whole.
        if (limit && i > lineStart && x + advance > limit && IsBoundary(storage, i)) {
            UInt32 breakAt = lastBreak > lineStart ? lastBreak : i;
            emit(lineStart, breakAt, false);
            lineStart = breakAt;
            lastBreak = lineStart;
            x = 0;
            // The characters between the break and i move to the new line, so their widths are
            // added up again.
            for (UInt32 k = lineStart; k < i; ++k)
                x += mAdvance[k];
            mMeasured += i - lineStart;
        }
        x += advance;
        if (BreaksAfter(c))
            lastBreak = i + 1;
    }
    // Runs for an empty paragraph too, so each paragraph has at least one line for the caret.
    emit(lineStart, end, true);
}

// start must be the start of a paragraph. Goes on to the end of the paragraph that holds end.
// Terminators belong to no line: "ab" and a return give the lines [0, 2) and [3, 3), the second
// for a caret after the return.
std::vector<LineBox> TextLines::LayOut(const TextStorage& storage, UInt32 start, UInt32 end)
{
    std::vector<LineBox> out;
    std::vector<SInt16> ascents, descents;
    const UInt32 length = storage.Length();
    UInt32 paragraph = start;
    for (;;) {
        UInt32 paragraphEnd = paragraph;
        while (paragraphEnd < length && !IsParagraphEnd(storage.At(paragraphEnd)))
            ++paragraphEnd;
        Measure(storage, paragraph, paragraphEnd, ascents, descents);
        BreakParagraph(storage, paragraph, paragraphEnd, ascents, descents, out);
        if (paragraphEnd >= end || paragraphEnd >= length)
            break;
        paragraph = paragraphEnd + 1;
    }
    return out;
}

void TextLines::Rebuild(const TextStorage& storage)
{
    // Sized first, because Measure writes into it by index.
    mAdvance.assign(storage.Length(), 0);
    mLines = LayOut(storage, 0, storage.Length());
}

// The storage already holds the new text, while mLines still has the old offsets: the lookups by
// start and oldEnd rely on that. Deleting the return in "ab\rcd" (start 2, oldEnd 3) finds both
// old lines, and with a shift of -1 lays out [0, 4) as one paragraph.
void TextLines::Update(const TextStorage& storage, UInt32 start, UInt32 oldEnd, UInt32 newEnd)
{
    if (mLines.empty()) {
        Rebuild(storage);
        return;
    }
    // Splicing keeps the widths of untouched paragraphs at their new offsets, so they need no
    // measuring.
    mAdvance.erase(mAdvance.begin() + start, mAdvance.begin() + oldEnd);
    mAdvance.insert(mAdvance.begin() + start, newEnd - start, 0);
    size_t first = LineOf(start);
    // Widens the range to whole paragraphs, since an edit can move any break in its paragraph.
    while (first > 0 && !mLines[first - 1].endsParagraph)
        --first;
    size_t last = LineOf(oldEnd);
    while (last + 1 < mLines.size() && !mLines[last].endsParagraph)
        ++last;
    const SInt64 shift = SInt64(newEnd) - SInt64(oldEnd);
    const UInt32 from = mLines[first].start;
    const UInt32 to = UInt32(SInt64(mLines[last].end) + shift);
    const SInt32 oldTop = mLines[first].top;
    const SInt32 oldBottom = mLines[last].Bottom();
    std::vector<LineBox> lines = LayOut(storage, from, to);
    // LayOut counts tops from 0, so the new lines are moved to where the first replaced one stood.
    for (LineBox& line : lines)
        line.top += oldTop;
    const SInt32 rise = (lines.empty() ? oldTop : lines.back().Bottom()) - oldBottom;
    // Lines below only move, by the change in length and in height. This is done before the erase,
    // while last still indexes the old lines.
    for (size_t i = last + 1; i < mLines.size(); ++i) {
        mLines[i].start = UInt32(mLines[i].start + shift);
        mLines[i].end = UInt32(mLines[i].end + shift);
        mLines[i].top += rise;
    }
    mLines.erase(mLines.begin() + first, mLines.begin() + last + 1);
    mLines.insert(mLines.begin() + first, lines.begin(), lines.end());
}

Fixed TextLines::Width() const
{
    Fixed widest = 0;
    for (const LineBox& line : mLines)
        widest = std::max(widest, line.extent);
    return widest;
}

size_t TextLines::LineOf(UInt32 offset) const
{
    // Finds the last line starting at or before the offset. An offset where a line wrapped
    // therefore belongs to the lower line, and a terminator's offset to the line it ends.
    auto it = std::upper_bound(mLines.begin(), mLines.end(), offset,
                               [](UInt32 position, const LineBox& line) { return position < line.start; });
    return it == mLines.begin() ? 0 : size_t(it - mLines.begin()) - 1;
}

size_t TextLines::LineAt(SInt32 y) const
{
    auto it = std::upper_bound(mLines.begin(), mLines.end(), y,
                               [](SInt32 position, const LineBox& line) { return position < line.top; });
    return it == mLines.begin() ? 0 : size_t(it - mLines.begin()) - 1;
}

// Adds up the advances left to right, then mirrors right-to-left stretches. Three such characters
// of 10 pixels alone on a line turn 0, 10, 20, 30 into 30, 20, 10, 0.
void TextLines::CaretPlaces(const TextStorage& storage, size_t lineIndex, std::vector<Fixed>& places) const
{
    const LineBox& line = mLines[lineIndex];
    const UInt32 count = line.end - line.start;
    places.assign(count + 1, 0);
    SInt64 x = 0;
    for (UInt32 i = 0; i < count; ++i) {
        x += mAdvance[line.start + i];
        places[i + 1] = ClampFixed(x);
    }
    // Stretches the layout draws right to left (neutrals between two such characters
    // go with them) are mirrored in place; a stretch at an end of the line owns that end.
    std::vector<grix::fonts::TextDirection> directions(count);
    for (UInt32 i = 0; i < count; ++i)
        directions[i] = grix::fonts::DirectionOf(storage.At(line.start + i));
    for (UInt32 i = 0; i < count;) {
        if (directions[i] != grix::fonts::TextDirection::kRight) {
            ++i;
            continue;
        }
        // The stretch ends after its last right-to-left character; neutrals following that one
        // stay outside.
        UInt32 end = i + 1;
        for (UInt32 next = end; next < count; ++next) {
            if (directions[next] == grix::fonts::TextDirection::kLeft)
                break;
            if (directions[next] == grix::fonts::TextDirection::kRight)
                end = next + 1;
        }
        const Fixed left = places[i], right = places[end];
        // An end shared with neighbouring text keeps its place there, so only inner places are
        // mirrored. A single right-to-left character between others thus changes nothing.
        const UInt32 from = i == 0 ? i : i + 1;
        const UInt32 to = end == count ? end : end - 1;
        std::vector<Fixed> mirrored(places.begin() + from, places.begin() + to + 1);
        for (UInt32 k = from; k <= to; ++k)
            places[k] = left + right - mirrored[k - from];
        i = end;
    }
}

Fixed TextLines::XOf(const TextStorage& storage, UInt32 offset) const
{
    const size_t lineIndex = LineOf(offset);
    const LineBox& line = mLines[lineIndex];
    std::vector<Fixed> places;
    CaretPlaces(storage, lineIndex, places);
    // An offset past the end of the text is held to the end of the last line. The text must have
    // been laid out, since even an empty text needs its one line here.
    return places[std::min(offset, line.end) - line.start];
}

bool TextLines::IsBoundary(const TextStorage& storage, UInt32 offset) const
{
    // Both ends of the text count as boundaries, as does an offset past the end, so the unit at
    // offset is read only when it exists.
    if (offset == 0 || offset >= storage.Length())
        return true;
    const UniChar c = storage.At(offset);
    const UniChar before = storage.At(offset - 1);
    if (c >= 0xDC00 && c <= 0xDFFF && before >= 0xD800 && before <= 0xDBFF)
        return false;
    return !IsCombining(c);
}

// Tries each offset of the line, because mirrored stretches leave the places out of order and rule
// out a binary search. On a tie the earlier offset wins: with places 0 and 10, x = 5 gives the
// first.
UInt32 TextLines::OffsetAt(const TextStorage& storage, size_t lineIndex, Fixed x) const
{
    const LineBox& line = mLines[lineIndex];
    std::vector<Fixed> places;
    CaretPlaces(storage, lineIndex, places);
    UInt32 best = line.start;
    SInt64 bestDistance = -1;
    for (UInt32 offset = line.start; offset <= line.end; ++offset) {
        if (!IsBoundary(storage, offset))
            continue;
        const SInt64 distance = std::abs(SInt64(x) - places[offset - line.start]);
        if (bestDistance < 0 || distance < bestDistance) {
            best = offset;
            bestDistance = distance;
        }
    }
    // Past a wrapped line's end: before the space it broke at, so the caret stays on it.
    if (best == line.end && !line.endsParagraph && line.end > line.start && storage.At(line.end - 1) == ' ')
        return line.end - 1;
    return best;
}

void TextLines::DrawLine(const TextStorage& storage, size_t lineIndex, Fixed x, Fixed y)
{
    const LineBox& line = mLines[lineIndex];
    if (line.end == line.start)
        return;
    ATSUTextLayout layout = MakeLayout(storage, line.start, line.end);
    if (!layout)
        return;
    // The layout gives tabs no width; each stretch between tabs is drawn where ours puts it.
    Fixed tabs = 0;
    UInt32 from = line.start;
    // Runs one step past the last character, so that the stretch after the last tab is drawn as
    // well.
    for (UInt32 i = line.start; i <= line.end; ++i) {
        if (i < line.end && storage.At(i) != '\t')
            continue;
        if (i > from)
            ATSUDrawText(layout, from - line.start, i - from, x + tabs, y);
        // Only tab widths are added to x: text after the first tab is drawn with x moved 32
        // pixels, after the second 64.
        if (i < line.end)
            tabs += mAdvance[i];
        from = i + 1;
    }
    ATSUDisposeTextLayout(layout);
}

} // namespace grix::textedit
