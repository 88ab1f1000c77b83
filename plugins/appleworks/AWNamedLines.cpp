/*
 * Collects rows or columns as ranges in order of arrival and writes them out as one listing; Add
 * looks at the last range only, so lines merge when they come sheet by sheet and ascending.
 */
#include "plugins/appleworks/AWNamedLines.h"

#include "plugins/common/SVNamedCells.h"

void AWNamedLines::Add(const std::string& sheet, UInt32 line)
{
    if (!mRanges.empty() && mRanges.back().sheet == sheet && mRanges.back().first != 0
        && mRanges.back().last + 1 == line) {
        mRanges.back().last = line;
        return;
    }
    mRanges.push_back({sheet, line, line});
}

void AWNamedLines::AddDefault(const std::string& sheet)
{
    mRanges.push_back({sheet, 0, 0});
}

std::string AWNamedLines::Line(UInt32 line) const
{
    return mKind == Kind::kColumns ? SVNamedCells::ColumnName(line) : std::to_string(line);
}

std::string AWNamedLines::References(const char* defaultName) const
{
    std::string references;
    for (size_t i = 0; i < mRanges.size(); ++i) {
        const Range& range = mRanges[i];
        // Tested before each range, so the last one written may pass the limit. The count includes
        // range i: at i = 7 of 10, " and 3 more".
        if (references.size() > SVNamedCells::kLongestListing) {
            references += " and " + SVNamedCells::Grouped(UInt32(mRanges.size() - i)) + " more";
            break;
        }
        if (i > 0)
            references += i + 1 == mRanges.size() ? " and " : ", ";
        if (range.first == 0) {
            references += std::string(defaultName) + (range.sheet.empty() ? "" : " of " + SVNamedCells::QuotedSheet(range.sheet));
            continue;
        }
        if (!range.sheet.empty())
            references += SVNamedCells::QuotedSheet(range.sheet) + "!";
        references += Line(range.first) + ":" + Line(range.last);
    }
    return references;
}
