// LibreOffice as another program's reading of a file: the texts it shows, through its CSV export,
// or the file it converts another to. Tests that use it skip where it is not installed (CI has none).
#pragma once

#include "testing/ProgramRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace grixtest {

inline const std::filesystem::path kSoffice = "/usr/bin/soffice";

/// LibreOffice's CSV of a sheet: UTF-8, fields between commas, each cell's text as shown.
inline const std::string kShownCSV = "csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,true";

inline bool HasLibreOffice()
{
    return std::filesystem::exists(kSoffice);
}

/// The fields of a line of CSV: split at commas outside quotes, a doubled quote inside one.
inline std::vector<std::string> CSVFields(const std::string& inLine)
{
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (size_t i = 0; i < inLine.size(); ++i) {
        const char c = inLine[i];
        if (quoted && c == '"' && i + 1 < inLine.size() && inLine[i + 1] == '"')
            fields.back() += inLine[++i];
        else if (c == '"')
            quoted = !quoted;
        else if (c == ',' && !quoted)
            fields.emplace_back();
        else
            fields.back() += c;
    }
    return fields;
}

/// Converts each file to inTarget ("xlsx", kShownCSV, ...) into inOutDir, read by the import filter
/// named or the one LibreOffice chooses, with a profile of its own in the scratch folder.
inline ProgramResult LibreOfficeConvert(const std::vector<std::filesystem::path>& inFiles, const std::string& inTarget,
    const std::filesystem::path& inOutDir, const std::filesystem::path& inScratch, const std::string& inFilter = {})
{
    std::filesystem::create_directories(inOutDir);
    std::vector<std::string> arguments = {kSoffice.string(),
        "-env:UserInstallation=file://" + (inScratch / "libreoffice-profile").string(), "--headless"};
    if (!inFilter.empty())
        arguments.push_back("--infilter=" + inFilter);
    arguments.insert(arguments.end(), {"--convert-to", inTarget, "--outdir", inOutDir.string()});
    for (const std::filesystem::path& file : inFiles)
        arguments.push_back(file.string());
    return RunProgram(arguments, inScratch, 600);
}

/// The rows of the first sheet of each file as LibreOffice shows them (kShownCSV), in one run of it
/// (the files' names without extension differ), read by the import filter named, or the one
/// LibreOffice chooses; a run that fails fails the test and gives none.
inline std::vector<std::vector<std::vector<std::string>>> LibreOfficeRowsOfEach(
    const std::vector<std::filesystem::path>& inFiles, const std::filesystem::path& inScratch,
    const std::string& inFilter = {})
{
    const std::filesystem::path out = inScratch / ("libreoffice-" + (inFilter.empty() ? "chosen" : inFilter));
    const ProgramResult run = LibreOfficeConvert(inFiles, kShownCSV, out, inScratch, inFilter);
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    std::vector<std::vector<std::vector<std::string>>> books;
    for (const std::filesystem::path& file : inFiles) {
        std::istringstream lines(ReadFile(out / (file.stem().string() + ".csv")));
        std::vector<std::vector<std::string>>& rows = books.emplace_back();
        for (std::string line; std::getline(lines, line);)
            rows.push_back(CSVFields(line));
        EXPECT_FALSE(rows.empty()) << file << run.out << run.err;
    }
    return books;
}

/// The rows of the first sheet of the file as LibreOffice shows them, as LibreOfficeRowsOfEach.
inline std::vector<std::vector<std::string>> LibreOfficeRows(const std::filesystem::path& inFile,
    const std::filesystem::path& inScratch, const std::string& inFilter = {})
{
    return LibreOfficeRowsOfEach({inFile}, inScratch, inFilter).front();
}

} // namespace grixtest
