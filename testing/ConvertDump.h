// What grix-convert's --dump shows of a file: the value and the displayed text of each cell, for
// tests that check what a reader makes of a workbook through the built bundles.
#pragma once

#include "testing/ProgramRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace grixtest {

/// A cell's place in a dump: row, then column, 1-based.
using DumpPlace = std::pair<size_t, size_t>;

/// A cell line of a dump: its KIND, VALUE and TEXT (escapes as the dump writes them).
struct DumpedCell {
    std::string kind;
    std::string value;
    std::string text;
};

/// The cells of each cell line of a dump (SHEET ROW COL KIND VALUE TEXT, tab-separated), the
/// comment lines (#) passed over. A later sheet's cell takes the place of an earlier one's.
inline std::map<DumpPlace, DumpedCell> DumpedCells(const std::string& inDump)
{
    std::map<DumpPlace, DumpedCell> cells;
    std::istringstream lines(inDump);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        size_t sheet = 0, row = 0, column = 0;
        DumpedCell cell;
        if (line.starts_with("#") || !(fields >> sheet >> row >> column >> cell.kind))
            continue;
        // VALUE and TEXT are the last two fields; the dump escapes the tabs in them.
        const size_t textTab = line.rfind('\t');
        const size_t valueTab = line.rfind('\t', textTab - 1);
        cell.value = line.substr(valueTab + 1, textTab - valueTab - 1);
        cell.text = line.substr(textTab + 1);
        cells[{row, column}] = cell;
    }
    return cells;
}

/// The TEXT of each cell line of a dump, as DumpedCells reads them.
inline std::map<DumpPlace, std::string> DumpedTexts(const std::string& inDump)
{
    std::map<DumpPlace, std::string> texts;
    for (const auto& [place, cell] : DumpedCells(inDump))
        texts[place] = cell.text;
    return texts;
}

/// The dump of the file as the converter (its path and options) reads it with --dump, written in
/// the scratch folder; a run that fails fails the test.
inline std::string ConvertedDump(std::vector<std::string> inConvert, const std::filesystem::path& inFile,
    const std::filesystem::path& inScratch)
{
    const std::filesystem::path dump = inScratch / (inFile.filename().string() + ".dump");
    inConvert.insert(inConvert.end(), {"--dump", dump.string(), inFile.string()});
    const ProgramResult run = RunProgram(inConvert, inScratch);
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    return ReadFile(dump);
}

/// The texts of the file as the converter reads it (see ConvertedDump).
inline std::map<DumpPlace, std::string> DumpedTexts(std::vector<std::string> inConvert,
    const std::filesystem::path& inFile, const std::filesystem::path& inScratch)
{
    return DumpedTexts(ConvertedDump(std::move(inConvert), inFile, inScratch));
}

/// The cells of the file as the converter reads it (see ConvertedDump).
inline std::map<DumpPlace, DumpedCell> DumpedCells(std::vector<std::string> inConvert,
    const std::filesystem::path& inFile, const std::filesystem::path& inScratch)
{
    return DumpedCells(ConvertedDump(std::move(inConvert), inFile, inScratch));
}

} // namespace grixtest
