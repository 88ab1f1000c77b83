// The lines of an edit object's text at its width: paragraphs end at a return
// (CR, LF or U+2029); each is measured once through the Unicode layout and
// broken after the last space (or ideograph) that fits, inside a word only when
// the word alone is wider than the line. An edit measures again only the
// paragraphs it touched.
#pragma once

#include "toolbox/fonts/ATSUnicode.h"
#include "toolbox/ui/textedit/TextStorage.h"

#include <vector>

namespace grix::textedit {

struct LineBox {
    UInt32 start = 0, end = 0; // characters of the line, without the paragraph's terminator
    SInt32 top = 0;            // from the top of the text
    SInt16 ascent = 0, descent = 0;
    Fixed width = 0;           // without trailing spaces
    Fixed extent = 0;          // with them: as far as the caret goes
    bool endsParagraph = false;

    SInt32 Height() const { return ascent + descent; }
    SInt32 Bottom() const { return top + Height(); }
};

enum class Justification : UInt8 { kFlushLeft, kFlushRight, kCentre };

class TextLines {
public:
    TextLines();
    ~TextLines();
    TextLines(const TextLines&) = delete;
    TextLines& operator=(const TextLines&) = delete;

    /// Lines break at this width in pixels; 0 or less: only at returns.
    void SetWrapWidth(SInt32 width) { mWrapWidth = width; }
    SInt32 WrapWidth() const { return mWrapWidth; }

    /// Lays out the whole text again.
    void Rebuild(const TextStorage& storage);
    /// After storage.Replace(start, oldEnd, n units): lays out again the paragraphs it touched.
    void Update(const TextStorage& storage, UInt32 start, UInt32 oldEnd, UInt32 newEnd);

    size_t Count() const { return mLines.size(); }
    const LineBox& operator[](size_t index) const { return mLines[index]; }
    SInt32 Height() const { return mLines.empty() ? 0 : mLines.back().Bottom(); }
    /// The widest line, trailing spaces included (a caret after them must be scrolled to).
    Fixed Width() const;

    /// The line that shows the offset (a line start belongs to the line it starts).
    size_t LineOf(UInt32 offset) const;
    /// The line at a distance from the top of the text (the first or last beyond the ends).
    size_t LineAt(SInt32 y) const;

    /// Distance of the offset from its line's left end, as drawn: inside a right-to-left
    /// stretch the caret places run from its right end to its left.
    Fixed XOf(const TextStorage& storage, UInt32 offset) const;
    /// The caret places of a line as XOf gives them, one for each offset from its start to its end.
    void CaretPlaces(const TextStorage& storage, size_t line, std::vector<Fixed>& places) const;
    /// The offset whose caret place is nearest to x (from the line's left end), never inside a character.
    UInt32 OffsetAt(const TextStorage& storage, size_t line, Fixed x) const;
    /// Whether the offset is between two characters (not inside a surrogate pair or after a combining mark's base).
    bool IsBoundary(const TextStorage& storage, UInt32 offset) const;

    /// Draws a line whose left end and baseline are at (x, y) in the current port.
    void DrawLine(const TextStorage& storage, size_t line, Fixed x, Fixed y);

    /// The layout style of a look (owned here, kept while this object lives).
    ATSUStyle StyleOf(const TextAttributes& attributes);

    /// Characters measured or walked over by line breaking so far: grows with the text laid
    /// out, not with its square.
    UInt64 MeasuredUnits() const { return mMeasured; }

private:
    // Measures the paragraphs holding [start, end) of the text and returns their lines, top 0.
    std::vector<LineBox> LayOut(const TextStorage& storage, UInt32 start, UInt32 end);
    void Measure(const TextStorage& storage, UInt32 start, UInt32 end, std::vector<SInt16>& ascents,
                 std::vector<SInt16>& descents);
    void BreakParagraph(const TextStorage& storage, UInt32 start, UInt32 end, const std::vector<SInt16>& ascents,
                        const std::vector<SInt16>& descents, std::vector<LineBox>& out);
    void EmptyLineMetrics(const TextAttributes& attributes, SInt16& ascent, SInt16& descent);
    ATSUTextLayout MakeLayout(const TextStorage& storage, UInt32 start, UInt32 end);

    struct CachedStyle {
        TextAttributes attributes;
        ATSUStyle style;
        SInt16 ascent, descent;
    };

    SInt32 mWrapWidth = 0;
    std::vector<LineBox> mLines;
    std::vector<Fixed> mAdvance; // per character, as laid out (tabs to their stop)
    std::vector<CachedStyle> mStyles;
    UInt64 mMeasured = 0;
};

/// Whether the unit ends a paragraph.
inline bool IsParagraphEnd(UniChar c)
{
    return c == '\r' || c == '\n' || c == 0x2029;
}

} // namespace grix::textedit
