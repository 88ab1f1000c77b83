#include "plugins/common/SVLeftOutLines.h"

#include "plugins/common/SVNamedCells.h"

#include <algorithm>

namespace {

constexpr const char* kEnDash = "\xE2\x80\x93";

// Rows come in order within a sheet; a host that sends them otherwise still gets each once.
std::vector<std::pair<UInt32, UInt32>> Merged(std::vector<std::pair<UInt32, UInt32>> runs)
{
    std::sort(runs.begin(), runs.end());
    std::vector<std::pair<UInt32, UInt32>> merged;
    for (const auto& run : runs) {
        if (!merged.empty() && run.first <= merged.back().second + 1)
            merged.back().second = std::max(merged.back().second, run.second);
        else
            merged.push_back(run);
    }
    return merged;
}

// "rows 3–4, 7 and 9", "column C": the runs of lines, each named by nameOf, into out while it is
// no longer than bound; past it the lines left are counted.
template <class NameOf>
void ListLines(const std::vector<std::pair<UInt32, UInt32>>& runs, const char* one, const char* many,
    NameOf&& nameOf, size_t bound, std::string& out)
{
    UInt32 lines = 0;
    for (const auto& run : runs)
        lines += run.second - run.first + 1;
    out += lines == 1 ? one : many;
    UInt32 listed = 0;
    for (size_t i = 0; i < runs.size(); ++i) {
        if (i > 0 && out.size() > bound) {
            out += " and " + SVNamedCells::Grouped(lines - listed) + " more";
            return;
        }
        out += i == 0 ? " " : i + 1 == runs.size() ? " and " : ", ";
        out += nameOf(runs[i].first);
        if (runs[i].second != runs[i].first)
            out += kEnDash + nameOf(runs[i].second);
        listed += runs[i].second - runs[i].first + 1;
    }
}

} // namespace

void SVLeftOutLines::BeginSheet(const SVSheetName* name, GridCell origin)
{
    mSheetName = SVNamedCells::SheetName(name);
    mSheetAdded = false;
    mRowsBefore = origin.row > 1 ? origin.row - 1u : 0;
    mColumnsBefore = origin.column > 1 ? origin.column - 1u : 0;
}

void SVLeftOutLines::Add(GridCell cell, bool rowHidden, bool columnHidden)
{
    ++mCells;
    if (!mSheetAdded) {
        mSheetAdded = true;
        mSheets.push_back({mSheetName, {}, {}});
    }
    Sheet& sheet = mSheets.back();
    if (rowHidden) {
        const UInt32 row = cell.row + mRowsBefore;
        if (!sheet.rows.empty() && row >= sheet.rows.back().first && row <= sheet.rows.back().second + 1)
            sheet.rows.back().second = std::max(sheet.rows.back().second, row);
        else
            sheet.rows.push_back({row, row});
    }
    const UInt32 column = cell.column + mColumnsBefore;
    if (columnHidden && column >= 1 && column <= kColumns)
        sheet.columns[column - 1] = true;
}

std::string SVLeftOutLines::Sentence(std::string_view done) const
{
    if (mCells == 0)
        return {};
    std::string sentence = "Hidden rows and columns are not " + std::string(done) + ": " + SVNamedCells::Grouped(mCells)
        + (mCells == 1 ? " cell was" : " cells were") + " left out (";
    const auto number = [](UInt32 row) { return std::to_string(row); };
    const auto letters = [](UInt32 column) { return SVNamedCells::ColumnName(column); };
    for (size_t s = 0; s < mSheets.size(); ++s) {
        const Sheet& sheet = mSheets[s];
        if (s > 0 && sentence.size() > SVNamedCells::kLongestListing) {
            const size_t left = mSheets.size() - s;
            sentence += "; " + SVNamedCells::Grouped(UInt32(left)) + (left == 1 ? " more sheet" : " more sheets");
            break;
        }
        if (s > 0)
            sentence += "; ";
        if (!sheet.name.empty())
            sentence += SVNamedCells::QuotedSheet(sheet.name) + ": ";
        std::vector<Run> columns;
        for (UInt32 column = 1; column <= kColumns; ++column) {
            if (!sheet.columns[column - 1])
                continue;
            if (!columns.empty() && columns.back().second + 1 == column)
                columns.back().second = column;
            else
                columns.push_back({column, column});
        }
        // A sheet has few columns: they are named whole, also after rows that filled the listing
        // (the sheets after it are then counted).
        const std::vector<Run> rows = Merged(sheet.rows);
        if (!rows.empty())
            ListLines(rows, "row", "rows", number, SVNamedCells::kLongestListing, sentence);
        if (!rows.empty() && !columns.empty())
            sentence += ", ";
        if (!columns.empty())
            ListLines(columns, "column", "columns", letters, std::string::npos, sentence);
    }
    return sentence + ").";
}
