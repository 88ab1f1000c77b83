// What grix-convert's --dump shows of a file: the displayed text of each cell, for tests that
// check what a reader makes of a workbook through the built bundles.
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

/// The TEXT of each cell line of a dump (SHEET ROW COL KIND VALUE TEXT, tab-separated), the
/// comment lines (#) passed over. A later sheet's cell takes the place of an earlier one's.
inline std::map<DumpPlace, std::string> DumpedTexts(const std::string& inDump)
{
    std::map<DumpPlace, std::string> texts;
    std::istringstream lines(inDump);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        size_t sheet = 0, row = 0, column = 0;
        if (!line.starts_with("#") && fields >> sheet >> row >> column)
            texts[{row, column}] = line.substr(line.rfind('\t') + 1);
    }
    return texts;
}

/// The texts of the file as the converter (its path and options) reads it with --dump, the dump
/// written in the scratch folder; a run that fails fails the test.
inline std::map<DumpPlace, std::string> DumpedTexts(std::vector<std::string> inConvert,
    const std::filesystem::path& inFile, const std::filesystem::path& inScratch)
{
    const std::filesystem::path dump = inScratch / (inFile.filename().string() + ".dump");
    inConvert.insert(inConvert.end(), {"--dump", dump.string(), inFile.string()});
    const ProgramResult run = RunProgram(inConvert, inScratch);
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    return DumpedTexts(ReadFile(dump));
}

} // namespace grixtest
