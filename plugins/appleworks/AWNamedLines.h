// Whole rows or columns of an export's sheets that one kind of change
// touched, named as a spreadsheet names them: each run of neighbours as one
// range ("Big!B:B", "Big!D:F", "Data!5:7"), or a sheet's default where every
// line without one of its own took it.
#pragma once

#include "toolbox/MacTypes.h"

#include <string>
#include <vector>

class AWNamedLines {
public:
    enum class Kind : UInt8 { kRows, kColumns };

    explicit AWNamedLines(Kind kind) : mKind(kind) {}

    // A line (1-based) of the sheet (UTF-8; empty: none); a sheet's lines come in ascending order.
    void Add(const std::string& sheet, UInt32 line);
    // The sheet's default, which every line without one of its own takes.
    void AddDefault(const std::string& sheet);
    // The lines of another after these (of sheets after theirs).
    void Append(const AWNamedLines& other) { mRanges.insert(mRanges.end(), other.mRanges.begin(), other.mRanges.end()); }

    bool Empty() const { return mRanges.empty(); }
    // "Big!B:B, Big!D:F and the default width of Data" (defaultName names what every line of a sheet
    // took), to about SVNamedCells::kLongestListing bytes and the rest counted.
    std::string References(const char* defaultName) const;

private:
    struct Range {
        std::string sheet;
        UInt32 first; // 0: the sheet's default
        UInt32 last;
    };
    std::string Line(UInt32 line) const;

    Kind mKind;
    std::vector<Range> mRanges;
};
