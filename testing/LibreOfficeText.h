// What LibreOffice shows of a file's first sheet: its cells' texts as shown, read from the CSV it
// converts the file to, for tests that check a written file against another program's reading.
#pragma once

#include "testing/ProgramRun.h"

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace grixtest {

/// LibreOffice's program; the tests that need it skip with a word where it is missing.
inline const std::filesystem::path kLibreOffice = "/usr/bin/soffice";

/// The fields of one line of a comma-separated file: quoted ones may hold commas and doubled quotes.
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

struct LibreOfficeShown {
    ProgramResult run;
    std::vector<std::vector<std::string>> rows; // each line's fields, as LibreOffice shows the cells
};

/// The first sheet of the file as LibreOffice shows it (UTF-8, through the named import filter when one is
/// given), converted in a folder of the scratch folder with a profile of its own there.
inline LibreOfficeShown ShownByLibreOffice(const std::filesystem::path& inFile, const std::filesystem::path& inScratch,
    const std::string& inFilter = {})
{
    const std::filesystem::path out = inScratch / ("libreoffice-" + (inFilter.empty() ? "chosen" : inFilter));
    std::filesystem::create_directories(out);
    // Comma-separated UTF-8, the texts as shown.
    std::vector<std::string> arguments = {kLibreOffice.string(),
        "-env:UserInstallation=file://" + (inScratch / "libreoffice-profile").string(), "--headless", "--convert-to",
        "csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,true", "--outdir", out.string(), inFile.string()};
    if (!inFilter.empty())
        arguments.insert(arguments.begin() + 3, "--infilter=" + inFilter);
    LibreOfficeShown shown;
    shown.run = RunProgram(arguments, inScratch, 600);
    std::istringstream lines(ReadFile(out / (inFile.stem().string() + ".csv")));
    for (std::string line; std::getline(lines, line);)
        shown.rows.push_back(CSVFields(line));
    return shown;
}

} // namespace grixtest
