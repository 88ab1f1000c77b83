// Another reader's cell values for a corpus file (corpus/expected-values, see
// its README): "# sheets: NAME<TAB>NAME...", then SHEET ROW COL KIND VALUE
// lines, with \t \r \n \\ escaped in names and values.
#pragma once

#include "testing/Corpus.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>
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

inline std::string UnescapeExpected(std::string_view text)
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

// The tab-separated fields of a line; none for an empty line.
inline std::vector<std::string> SplitExpected(std::string_view line)
{
    std::vector<std::string> fields;
    if (line.empty())
        return fields;
    for (size_t start = 0;;) {
        const size_t tab = line.find('\t', start);
        fields.emplace_back(line.substr(start, tab == std::string_view::npos ? tab : tab - start));
        if (tab == std::string_view::npos)
            return fields;
        start = tab + 1;
    }
}

// False when the dump is absent or does not start with its sheet names.
inline bool ReadExpectedValues(const std::filesystem::path& dump, ExpectedValues& values)
{
    const std::string text = ReadWholeFile(dump);
    size_t next = 0;
    std::string_view line;
    const auto nextLine = [&] {
        if (next >= text.size())
            return false;
        const size_t end = std::min(text.find('\n', next), text.size());
        line = std::string_view(text).substr(next, end - next);
        next = end + 1;
        return true;
    };
    constexpr std::string_view kHeader = "# sheets:";
    if (!nextLine() || line.substr(0, kHeader.size()) != kHeader)
        return false;
    size_t names = kHeader.size();
    if (names < line.size() && line[names] == ' ')
        ++names;
    for (const std::string& name : SplitExpected(line.substr(names)))
        values.sheets.push_back(UnescapeExpected(name));
    while (nextLine()) {
        // The first five fields, in place: a vector of strings per line is slow in the sanitizer build.
        std::string_view f[5];
        size_t count = 0;
        for (size_t start = 0; !line.empty() && count < 5;) {
            const size_t tab = line.find('\t', start);
            f[count++] = line.substr(start, tab == std::string_view::npos ? tab : tab - start);
            if (tab == std::string_view::npos)
                break;
            start = tab + 1;
        }
        if (count < 5 || f[3].size() != 1)
            continue;
        values.cells.push_back({std::stoi(std::string(f[0])), std::stol(std::string(f[1])),
            std::stol(std::string(f[2])), f[3][0], UnescapeExpected(f[4])});
    }
    return true;
}

} // namespace grixtest
