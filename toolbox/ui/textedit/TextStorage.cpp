/*
 * Keeps the text as one flat vector of UTF-16 units and its looks as runs that store only their
 * start; a run ends where the next begins, or at the end of the text. Lookups search the runs by
 * offset, and every edit goes through Replace, which builds a new run list before it touches the
 * text. Offsets are not checked here: callers must keep start <= end <= Length().
 */
#include "toolbox/ui/textedit/TextStorage.h"

#include <algorithm>

namespace grix::textedit {

StyledText StyledText::Plain(std::vector<UniChar> text, const TextAttributes& attributes)
{
    StyledText styled;
    // The length is read before the move below empties the vector.
    styled.spans.push_back({UInt32(text.size()), attributes});
    styled.text = std::move(text);
    return styled;
}

TextStorage::TextStorage(const TextAttributes& initial)
{
    mRuns.push_back({0, initial});
}

size_t TextStorage::RunIndexAt(UInt32 offset) const
{
    // Finds the first run starting beyond offset; the one before it holds the character. With runs
    // at 0, 5 and 9, offset 5 stops at the run at 9 and gives index 1.
    auto it = std::upper_bound(mRuns.begin(), mRuns.end(), offset,
                               [](UInt32 position, const Run& run) { return position < run.start; });
    return it == mRuns.begin() ? 0 : size_t(it - mRuns.begin()) - 1;
}

const TextAttributes& TextStorage::AttributesAt(UInt32 offset) const
{
    if (offset >= Length() && offset > 0)
        offset = Length() - 1;
    return mRuns[RunIndexAt(offset)].attributes;
}

StyledText TextStorage::Extract(UInt32 start, UInt32 end) const
{
    StyledText out;
    out.text.assign(mText.begin() + start, mText.begin() + end);
    ForEachRun(start, end, [&](UInt32 from, UInt32 to, const TextAttributes& attributes) {
        // An empty range inside a run is still visited once, with from equal to to, and must not
        // leave an empty span.
        if (to > from)
            out.spans.push_back({to - from, attributes});
    });
    return out;
}

void TextStorage::Replace(UInt32 start, UInt32 end, const StyledText& with)
{
    const UInt32 oldLength = Length();
    const UInt32 inserted = UInt32(with.text.size());
    // Copied while the old text stands: if everything is deleted, this look stays for what is
    // typed next.
    const TextAttributes emptied = AttributesAt(start);
    std::vector<Run> runs;
    runs.reserve(mRuns.size() + with.spans.size() + 1);
    auto push = [&runs](UInt32 position, const TextAttributes& attributes) {
        if (!runs.empty() && runs.back().start == position)
            runs.back().attributes = attributes; // the one before would be empty
        else if (runs.empty() || !(runs.back().attributes == attributes))
            runs.push_back({position, attributes});
        if (runs.size() >= 2 && runs[runs.size() - 2].attributes == runs.back().attributes)
            runs.pop_back();
    };
    size_t i = 0;
    for (; i < mRuns.size() && mRuns[i].start < start; ++i)
        push(mRuns[i].start, mRuns[i].attributes);
    UInt32 position = start;
    for (const StyledText::Span& span : with.spans) {
        if (span.length == 0)
            continue;
        push(position, span.attributes);
        position += span.length;
    }
    // The text after the gap keeps its look, starting at start + inserted, and later runs shift.
    // Replacing [2, 5) with 4 units moves a run at 8 to 8 - 3 + 4 = 9.
    if (end < oldLength) {
        push(start + inserted, mRuns[RunIndexAt(end)].attributes);
        for (; i < mRuns.size(); ++i) {
            if (mRuns[i].start > end)
                push(mRuns[i].start - (end - start) + inserted, mRuns[i].attributes);
        }
    }
    if (runs.empty())
        runs.push_back({0, emptied});
    mText.erase(mText.begin() + start, mText.begin() + end);
    mText.insert(mText.begin() + start, with.text.begin(), with.text.end());
    mRuns = std::move(runs);
}

} // namespace grix::textedit
