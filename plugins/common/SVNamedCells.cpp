#include "plugins/common/SVNamedCells.h"

#include "framework/core/StHandleLocker.h"
#include "toolbox/memory/MacMemory.h"
#include "toolbox/text/UTF8Text.h"

#include <algorithm>

std::string SVNamedCells::SheetName(const SVSheetName* name)
{
    if (!name || !name->name)
        return {};
    StHandleLocker lock(name->name);
    return grix::text::ToUTF8(reinterpret_cast<const UniChar*>(*name->name),
                              size_t(GetHandleSize(name->name)) / sizeof(UniChar));
}

void SVNamedCells::Add(GridCell cell, const std::string& detail)
{
    ++mCount;
    // Neighbours mostly share their sheet and word: the last group first.
    if (!mGroups.empty() && mGroups.back().sheet == mSheet && mGroups.back().detail == detail) {
        mGroups.back().cells.push_back(cell);
        return;
    }
    GroupOf(mSheet, detail).cells.push_back(cell);
}

void SVNamedCells::Append(const SVNamedCells& other)
{
    mCount += other.mCount;
    for (const Group& group : other.mGroups) {
        std::vector<GridCell>& cells = GroupOf(group.sheet, group.detail).cells;
        cells.insert(cells.end(), group.cells.begin(), group.cells.end());
    }
}

SVNamedCells::Group& SVNamedCells::GroupOf(const std::string& sheet, const std::string& detail)
{
    std::string key = sheet;
    key += '\0';
    key += detail;
    const auto [found, added] = mGroupIndex.try_emplace(std::move(key), mGroups.size());
    if (added)
        mGroups.push_back({sheet, detail, {}});
    return mGroups[found->second];
}

std::string SVNamedCells::ColumnName(UInt32 column)
{
    std::string name;
    for (UInt32 n = column; n > 0; n = (n - 1) / 26)
        name.insert(name.begin(), char('A' + (n - 1) % 26));
    return name;
}

std::string SVNamedCells::Grouped(UInt32 number)
{
    std::string digits = std::to_string(number);
    for (size_t at = digits.size(); at > 3; at -= 3)
        digits.insert(at - 3, ",");
    return digits;
}

std::string SVNamedCells::QuotedSheet(const std::string& sheet)
{
    // Letters of any script, digits, '_' and '.' stand as they are; anything else needs quotes.
    const bool plain = std::all_of(sheet.begin(), sheet.end(), [](char c) {
        const unsigned char u = static_cast<unsigned char>(c);
        return u >= 0x80 || (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || c == '_'
            || c == '.';
    });
    if (plain)
        return sheet;
    std::string quoted = "'";
    for (char c : sheet) {
        quoted += c;
        if (c == '\'')
            quoted += '\'';
    }
    return quoted + "'";
}

std::string SVNamedCells::CellReference(const std::string& sheet, GridCell cell)
{
    const std::string local = ColumnName(cell.column) + std::to_string(cell.row);
    return sheet.empty() ? local : QuotedSheet(sheet) + "!" + local;
}

std::string SVNamedCells::RangeReference(const std::string& sheet, const SVCellArea& area)
{
    const std::string first = CellReference(sheet, area.topLeft);
    if (area.topLeft.row == area.bottomRight.row && area.topLeft.column == area.bottomRight.column)
        return first;
    return first + ":" + ColumnName(area.bottomRight.column) + std::to_string(area.bottomRight.row);
}

std::vector<SVCellArea> SVNamedCells::Blocks(std::vector<GridCell> cells)
{
    const auto byColumn = [](GridCell a, GridCell b) {
        return a.column != b.column ? a.column < b.column : a.row < b.row;
    };
    std::sort(cells.begin(), cells.end(), byColumn);
    cells.erase(std::unique(cells.begin(), cells.end(),
                    [](GridCell a, GridCell b) { return a.row == b.row && a.column == b.column; }),
        cells.end());
    // Runs down each column.
    std::vector<SVCellArea> runs;
    for (const GridCell cell : cells) {
        if (!runs.empty() && runs.back().bottomRight.column == cell.column
            && UInt32(runs.back().bottomRight.row) + 1 == cell.row)
            runs.back().bottomRight.row = cell.row;
        else
            runs.push_back({cell, cell});
    }
    // Runs of the same rows in neighbouring columns make one block.
    std::sort(runs.begin(), runs.end(), [](const SVCellArea& a, const SVCellArea& b) {
        if (a.topLeft.row != b.topLeft.row)
            return a.topLeft.row < b.topLeft.row;
        if (a.bottomRight.row != b.bottomRight.row)
            return a.bottomRight.row < b.bottomRight.row;
        return a.topLeft.column < b.topLeft.column;
    });
    std::vector<SVCellArea> blocks;
    for (const SVCellArea& run : runs) {
        if (!blocks.empty() && blocks.back().topLeft.row == run.topLeft.row
            && blocks.back().bottomRight.row == run.bottomRight.row
            && UInt32(blocks.back().bottomRight.column) + 1 == run.topLeft.column)
            blocks.back().bottomRight.column = run.topLeft.column;
        else
            blocks.push_back(run);
    }
    std::sort(blocks.begin(), blocks.end(), [](const SVCellArea& a, const SVCellArea& b) {
        return a.topLeft.row != b.topLeft.row ? a.topLeft.row < b.topLeft.row : a.topLeft.column < b.topLeft.column;
    });
    return blocks;
}

std::string SVNamedCells::Listing(std::string_view lead) const
{
    if (mCount == 0)
        return {};
    std::string listing = std::string(lead) + " " + Grouped(mCount) + (mCount == 1 ? " cell: " : " cells: ");
    UInt32 listed = 0;
    bool full = false;
    for (size_t g = 0; g < mGroups.size() && !full; ++g) {
        const Group& group = mGroups[g];
        // Words in parentheses end their group with a semicolon; bare references take commas.
        const char* const before = g == 0 ? "" : mGroups[g - 1].detail.empty() && group.detail.empty() ? ", " : "; ";
        bool first = true;
        for (const SVCellArea& block : Blocks(group.cells)) {
            full = listing.size() > kLongestListing;
            if (full)
                break;
            listing += first ? before : ", ";
            listing += RangeReference(group.sheet, block);
            first = false;
            listed += UInt32(block.bottomRight.row - block.topLeft.row + 1)
                * UInt32(block.bottomRight.column - block.topLeft.column + 1);
        }
        if (!first && !group.detail.empty())
            listing += " (" + group.detail + ")";
    }
    if (full)
        listing += " and " + Grouped(mCount - listed) + " more";
    return listing + ".";
}
