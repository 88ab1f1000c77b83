// The engine over (value, format, displayed text) triples taken from real
// XML spreadsheets and the CSVs the spreadsheet program wrote for them
// (extract_xmlss_triples.py). The engine differs from that program on
// purpose in places, so the test guards the share that matches.
#include "plugins/common/tests/FormatTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

using namespace formattest;

namespace {

// The share reached when the fixture was made; a drop below it is a regression. Fraction
// formats show the closest fraction, where the program that wrote these CSVs shows the last
// convergent of the double's expansion (23 cells).
constexpr double kMinimumShare = 0.764; // 2166 of 2835

struct Triple {
    double value;
    UInt8 shift;
    std::string code;
    std::string expected;
};

std::string Unescape(const std::string& field)
{
    std::string out;
    for (size_t i = 0; i < field.size(); ++i) {
        if (field[i] == '%' && i + 2 < field.size()) {
            out += char(std::stoi(field.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += field[i];
        }
    }
    return out;
}

std::vector<Triple> ReadTriples(const std::string& path)
{
    std::vector<Triple> triples;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::vector<std::string> fields;
        std::stringstream stream(line);
        std::string field;
        while (std::getline(stream, field, '\t'))
            fields.push_back(field);
        if (fields.size() == 3)
            fields.emplace_back(); // an empty displayed text
        if (fields.size() != 4)
            continue;
        triples.push_back({std::strtod(fields[0].c_str(), nullptr), UInt8(fields[1] == "1"), Unescape(fields[2]),
            Unescape(fields[3])});
    }
    return triples;
}

TEST(ExFormatCorpus, MatchesTheSpreadsheetProgramsDisplay)
{
    ExFormat::ResetLocalSettings();
    const std::vector<Triple> triples = ReadTriples(GRIX_NUMFORMAT_FIXTURE);
    ASSERT_FALSE(triples.empty()) << GRIX_NUMFORMAT_FIXTURE;

    size_t matched = 0;
    std::ofstream report;
    if (const char* path = std::getenv("GRIX_NUMFORMAT_REPORT"))
        report.open(path);
    for (const Triple& t : triples) {
        const std::string code = t.code == "General" ? std::string() : t.code;
        const Rendered r = Render(code, t.value, t.shift);
        const std::string text = r.text == "<null>" ? std::string() : r.text;
        if (text == t.expected)
            ++matched;
        else if (report.is_open())
            report << t.code << "\t" << t.value << "\t[" << t.expected << "]\t[" << text << "]\n";
    }
    const double share = double(matched) / double(triples.size());
    std::cout << "number formats: " << matched << " of " << triples.size() << " match (" << share * 100 << "%)\n";
    EXPECT_GE(share, kMinimumShare);
}

} // namespace
