// Every XML spreadsheet of the corpus through the real host and bundle. Where
// the corpus has the CSV the spreadsheet program wrote for a sheet, the texts
// we show are compared with it cell by cell. Set GRIX_XMLSS_REPORT to a file
// to list every difference.
#include "plugins/xmlss/DOMStringUtils.h"
#include "plugins/xmlss/tests/XMLSSHostSupport.h"
#include "testing/CorpusTest.h"
#include "testing/ResidentBundles.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <sstream>

using namespace xmlsstest;

namespace {

// The share of compared cells that matched when this test was written; a drop
// below it is a regression.
// The texts of refused files count as not matched (1,869 in the 3 refused).
constexpr double kMinimumShare = 0.799; // 58,496 of 73,171
// How far the CSV's first cell may lie from A1.
constexpr int kLargestShift = 1;
constexpr size_t kAlignmentSample = 200;

bool IsUTF8(const std::string& bytes)
{
    std::u16string units;
    DOMStringUtils::AppendUTF16(units, bytes);
    return units.find(u'\uFFFD') == std::u16string::npos;
}

// The CSVs are UTF-8 or Windows Latin 1.
std::string ToUTF8FromCSV(const std::string& bytes)
{
    if (IsUTF8(bytes))
        return bytes;
    static const char16_t kHigh[32] = {
        0x20AC, 0x81, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152,
        0x8D, 0x017D, 0x8F, 0x90, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161,
        0x203A, 0x0153, 0x9D, 0x017E, 0x0178,
    };
    std::u16string units;
    for (unsigned char c : bytes)
        units += c >= 0x80 && c < 0xA0 ? kHigh[c - 0x80] : char16_t(c);
    return ToUTF8(units.data(), units.size());
}

// Rows of fields: commas between fields, quotes around fields that need them.
std::vector<std::vector<std::string>> ParseCSV(const std::string& text)
{
    std::vector<std::vector<std::string>> rows(1);
    std::string field;
    bool quoted = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            rows.back().push_back(field);
            field.clear();
        } else if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            rows.back().push_back(field);
            field.clear();
            rows.emplace_back();
        } else {
            field += c;
        }
    }
    if (!field.empty() || !rows.back().empty())
        rows.back().push_back(field);
    else
        rows.pop_back();
    return rows;
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// The texts the spreadsheet program showed for a file: the non-empty fields of its CSVs.
size_t ShownTexts(const fs::path& path)
{
    const std::string stem = path.stem().string();
    const size_t sheets = Lines(grixtest::ReadWholeFile(path.parent_path() / (stem + ".sheetnames"))).size();
    size_t count = 0;
    for (size_t n = 0; n < sheets; ++n) {
        const fs::path csv = path.parent_path() / (stem + "." + std::to_string(n) + ".csv");
        if (!fs::exists(csv))
            continue;
        for (const std::vector<std::string>& row : ParseCSV(ToUTF8FromCSV(grixtest::ReadWholeFile(csv))))
            count += size_t(std::count_if(row.begin(), row.end(), [](const std::string& field) { return !field.empty(); }));
    }
    return count;
}

// The other importers are asked about every file before this one takes it: all stay loaded.
class XMLSSCorpus : public XMLSSHost {
protected:
    grixtest::ResidentBundles mAllBundles {GRIX_APP_DIR};
};

} // namespace

TEST_F(XMLSSCorpus, EveryFileImportsAndShowsWhatTheSpreadsheetProgramShowed)
{
    const std::vector<fs::path> files = grixtest::CorpusFiles("xmlss", ".xml");
    GRIX_SKIP_WITHOUT_CORPUS(files.empty());
    std::ofstream report;
    if (const char* path = std::getenv("GRIX_XMLSS_REPORT"))
        report.open(path);

    size_t opened = 0, cut = 0, refused = 0, compared = 0, matched = 0;
    double slowest = 0;
    double importSeconds = 0;
    std::string slowestName;
    for (const fs::path& path : files) {
        SCOPED_TRACE(path.filename().string());
        std::unique_ptr<SVDocument> document;
        const auto start = std::chrono::steady_clock::now();
        const SInt32 result = ImportFile(SpecOf(path), document);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (seconds > slowest) {
            slowest = seconds;
            slowestName = path.filename().string();
        }
        if (result == kErrSheetTruncated) {
            ++cut;
        } else if (result != noErr) {
            ++refused;
            // Every text of a refused file is a text not shown: an importer
            // that starts refusing files loses share.
            compared += ShownTexts(path);
            if (report.is_open())
                report << "REFUSED\t" << path.filename().string() << "\t" << result << "\n";
            continue;
        }
        ++opened;
        importSeconds += seconds;

        // The CSVs beside the file: NAME.N.csv for the sheet named on line N + 1 of NAME.sheetnames.
        const std::string stem = path.stem().string();
        const std::vector<std::string> names = Lines(grixtest::ReadWholeFile(path.parent_path() / (stem + ".sheetnames")));
        const std::vector<SnapshotSheet> sheets = Snapshot(*document);
        for (size_t n = 0; n < names.size(); ++n) {
            const fs::path csv = path.parent_path() / (stem + "." + std::to_string(n) + ".csv");
            if (!fs::exists(csv))
                continue;
            const SnapshotSheet* sheet = nullptr;
            for (const SnapshotSheet& candidate : sheets)
                if (candidate.name == names[n] && !sheet)
                    sheet = &candidate;
            const std::vector<std::vector<std::string>> rows = ParseCSV(ToUTF8FromCSV(grixtest::ReadWholeFile(csv)));
            // The CSV starts at the top-left of what the program counted as used: find that place.
            auto shownAt = [&](size_t r, size_t c, int rowShift, int columnShift) {
                const SnapshotCell* cell = sheet ? sheet->Cell(int(r + 1) + rowShift, int(c + 1) + columnShift) : nullptr;
                return cell;
            };
            // Shifts near none and near our first used row and column.
            std::vector<int> rowShifts, columnShifts;
            int firstRow = 0, firstColumn = 0;
            if (sheet && !sheet->cells.empty()) {
                firstRow = sheet->cells.begin()->first.first - 1;
                firstColumn = 256;
                for (const auto& [place, cell] : sheet->cells)
                    firstColumn = std::min(firstColumn, place.second - 1);
            }
            for (int shift = -kLargestShift; shift <= kLargestShift; ++shift) {
                if (shift >= 0) {
                    rowShifts.push_back(shift);
                    columnShifts.push_back(shift);
                }
                if (firstRow > kLargestShift && firstRow + shift >= 0)
                    rowShifts.push_back(firstRow + shift);
                if (firstColumn > kLargestShift && firstColumn + shift >= 0)
                    columnShifts.push_back(firstColumn + shift);
            }
            // The first texts are enough to find the place.
            std::vector<std::pair<size_t, size_t>> sample;
            for (size_t r = 0; r < rows.size() && sample.size() < kAlignmentSample; ++r)
                for (size_t c = 0; c < rows[r].size() && sample.size() < kAlignmentSample; ++c)
                    if (!rows[r][c].empty())
                        sample.emplace_back(r, c);
            int bestRow = 0, bestColumn = 0;
            size_t best = 0;
            for (int rowShift : rowShifts) {
                for (int columnShift : columnShifts) {
                    size_t hits = 0;
                    for (const auto& [r, c] : sample)
                        if (const SnapshotCell* cell = shownAt(r, c, rowShift, columnShift); cell && cell->text == rows[r][c])
                            ++hits;
                    if (hits > best) {
                        best = hits;
                        bestRow = rowShift;
                        bestColumn = columnShift;
                    }
                }
            }
            for (size_t r = 0; r < rows.size(); ++r) {
                for (size_t c = 0; c < rows[r].size(); ++c) {
                    const SnapshotCell* cell = shownAt(r, c, bestRow, bestColumn);
                    const std::string shown = cell ? cell->text : std::string();
                    if (shown.empty() && rows[r][c].empty())
                        continue;
                    ++compared;
                    if (shown == rows[r][c])
                        ++matched;
                    else if (report.is_open())
                        report << "DIFF\t" << stem << "\t" << n << "\t" << r + 1 << "," << c + 1 << "\t["
                               << rows[r][c] << "]\t[" << shown << "]\t" << (cell ? int(cell->kind) : -1) << "\n";
                }
            }
        }
    }
    const double share = compared ? double(matched) / double(compared) : 1.0;
    std::cout << "xmlss corpus: " << files.size() << " files, " << opened << " opened (" << cut << " cut), "
              << refused << " refused; " << matched << " of " << compared << " cells match (" << share * 100
              << "%); imports " << importSeconds << " s, slowest " << slowestName << " " << slowest << " s\n";
    EXPECT_GE(share, kMinimumShare);
}

// Every corpus file that opens, exported and imported again: the cells come
// back with the texts, values and merged areas of the first import.
TEST_F(XMLSSCorpus, EveryFileSurvivesAnExportAndImport)
{
    const std::vector<fs::path> files = grixtest::CorpusFiles("xmlss", ".xml");
    GRIX_SKIP_WITHOUT_CORPUS(files.empty());
    std::ofstream report;
    if (const char* path = std::getenv("GRIX_XMLSS_REPORT"))
        report.open(path, std::ios::app);
    grixtest::ScratchDir scratch;
    const FSSpec target = SpecIn(scratch.Path(), "again.xml");

    size_t files_ = 0, cells = 0, kept = 0, areas = 0, areasKept = 0;
    for (const fs::path& path : files) {
        SCOPED_TRACE(path.filename().string());
        std::unique_ptr<SVDocument> first;
        const SInt32 opened = ImportFile(SpecOf(path), first);
        if (opened != noErr && opened != kErrSheetTruncated)
            continue;
        ++files_;
        ASSERT_EQ(ExportFile(*first, target, true), noErr);
        std::unique_ptr<SVDocument> second;
        ASSERT_EQ(ImportFile(target, second), noErr);
        const std::vector<SnapshotSheet> before = Snapshot(*first);
        const std::vector<SnapshotSheet> after = Snapshot(*second);
        ASSERT_EQ(after.size(), before.size());
        for (size_t s = 0; s < before.size(); ++s) {
            EXPECT_EQ(after[s].name, before[s].name);
            for (const auto& [place, cell] : before[s].cells) {
                ++cells;
                const SnapshotCell* again = after[s].Cell(place.first, place.second);
                // Dates are written to the millisecond, all the format's DateTime holds.
                const bool dated = cell.formatFlags & (kSVFormatDate | kSVFormatTime);
                const bool same = again && again->text == cell.text && again->kind == cell.kind
                    && (cell.kind != kSVValueNumber || again->number == cell.number
                        || (dated && std::fabs(again->number - cell.number) * 86400000 <= 0.5 + 1e-6))
                    && ((cell.kind != kSVValueBoolean && cell.kind != kSVValueError) || again->byte == cell.byte);
                if (same)
                    ++kept;
                else if (report.is_open())
                    report << "ROUNDTRIP\t" << path.filename().string() << "\t" << s << "\t" << place.first << ","
                           << place.second << "\t[" << cell.text << "]\t[" << (again ? again->text : "<none>") << "]\n";
            }
            areas += before[s].merges.size();
            for (const SVFMergedArea& area : before[s].merges)
                for (const SVFMergedArea& other : after[s].merges)
                    if (std::memcmp(&area, &other, sizeof area) == 0) {
                        ++areasKept;
                        break;
                    }
        }
    }
    std::cout << "xmlss round trip: " << files_ << " files, " << kept << " of " << cells << " cells and " << areasKept
              << " of " << areas << " merged areas kept\n";
    EXPECT_EQ(kept, cells);
    EXPECT_EQ(areasKept, areas);
}
