// The text of an edit object: UTF-16 units with runs of character attributes.
#pragma once

#include "toolbox/fonts/QDText.h"

#include <vector>

namespace grix::textedit {

/// How a run of characters looks.
struct TextAttributes {
    short font = 1;          // Font Manager family number (1: the application font)
    Fixed size = 12 << 16;   // points
    Style face = normal;     // QuickDraw face bits
    RGBColor color = {0, 0, 0};

    bool operator==(const TextAttributes& other) const
    {
        return font == other.font && size == other.size && face == other.face && color.red == other.color.red
            && color.green == other.color.green && color.blue == other.color.blue;
    }
};

/// A stretch of text with its runs, as copied out of a storage or put into it.
struct StyledText {
    struct Span {
        UInt32 length;
        TextAttributes attributes;
    };
    std::vector<UniChar> text;
    std::vector<Span> spans; // lengths add up to text.size()

    /// Text in one style.
    static StyledText Plain(std::vector<UniChar> text, const TextAttributes& attributes);
};

class TextStorage {
public:
    explicit TextStorage(const TextAttributes& initial = TextAttributes());

    UInt32 Length() const { return UInt32(mText.size()); }
    const UniChar* Units() const { return mText.data(); }
    UniChar At(UInt32 offset) const { return mText[offset]; }

    /// The attributes of the character at offset (of the last one at the end; the initial ones when empty).
    const TextAttributes& AttributesAt(UInt32 offset) const;
    /// Calls visit(start, end, attributes) for each run overlapping [start, end), clipped to it.
    template <class Visit>
    void ForEachRun(UInt32 start, UInt32 end, Visit&& visit) const
    {
        for (size_t i = RunIndexAt(start); i < mRuns.size() && mRuns[i].start < end; ++i) {
            const UInt32 runEnd = i + 1 < mRuns.size() ? mRuns[i + 1].start : Length();
            visit(std::max(start, mRuns[i].start), std::min(end, runEnd), mRuns[i].attributes);
        }
    }

    /// A copy of [start, end) with its runs.
    StyledText Extract(UInt32 start, UInt32 end) const;
    /// Replaces [start, end) with the styled text; runs of the same look merge.
    void Replace(UInt32 start, UInt32 end, const StyledText& with);

private:
    struct Run {
        UInt32 start;
        TextAttributes attributes;
    };

    size_t RunIndexAt(UInt32 offset) const;

    std::vector<UniChar> mText;
    std::vector<Run> mRuns; // sorted by start; the first starts at 0; never empty
};

} // namespace grix::textedit
