// Another reader's cell values for a corpus file (corpus/expected-values, see
// its README): "# sheets: NAME<TAB>NAME...", then SHEET ROW COL KIND VALUE
// lines, with \t \r \n \\ escaped in names and values.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace grixtest {

struct ExpectedCell {
    int sheet; // 0-based
    long row; // 1-based, as the sheets count
    long column;
    char kind; // n number, s text, b boolean, e error
    std::string value;
};

struct ExpectedValues {
    std::vector<std::string> sheets;
    std::vector<ExpectedCell> cells;
};

inline std::string UnescapeExpected(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        const char next = text[++i];
        out += next == 't' ? '\t' : next == 'r' ? '\r' : next == 'n' ? '\n' : next;
    }
    return out;
}

inline std::vector<std::string> SplitExpected(const std::string& line)
{
    std::vector<std::string> fields;
    std::string field;
    std::istringstream in(line);
    while (std::getline(in, field, '\t'))
        fields.push_back(field);
    if (!line.empty() && line.back() == '\t')
        fields.emplace_back();
    return fields;
}

// False when the dump is absent or does not start with its sheet names.
inline bool ReadExpectedValues(const std::filesystem::path& dump, ExpectedValues& values)
{
    std::ifstream in(dump);
    std::string line;
    constexpr std::string_view kHeader = "# sheets:";
    if (!std::getline(in, line) || line.rfind(kHeader, 0) != 0)
        return false;
    size_t names = kHeader.size();
    if (names < line.size() && line[names] == ' ')
        ++names;
    for (const std::string& name : SplitExpected(line.substr(names)))
        values.sheets.push_back(UnescapeExpected(name));
    while (std::getline(in, line)) {
        const std::vector<std::string> f = SplitExpected(line);
        if (f.size() < 5 || f[3].size() != 1)
            continue;
        values.cells.push_back({std::stoi(f[0]), std::stol(f[1]), std::stol(f[2]), f[3][0], UnescapeExpected(f[4])});
    }
    return true;
}

} // namespace grixtest
