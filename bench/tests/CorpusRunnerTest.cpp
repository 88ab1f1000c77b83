// tools/corpus-run over a small folder: a good CSV, a damaged file, an empty
// file, files that make the test importer crash, hang, grow without end or
// misuse memory, and a file no importer takes. Each outcome is recorded as
// it should be, also when files share a process, cells are compared with the
// references, and the runner itself always finishes.
#include "testing/ProgramRun.h"
#include "testing/Corpus.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using grixtest::ReadFile;
using grixtest::RunProgram;
using grixtest::WriteFile;

using Row = std::map<std::string, std::string>;

// The runner's table by file name.
std::map<std::string, Row> ReadOutcomes(const fs::path& inPath)
{
    std::map<std::string, Row> rows;
    std::istringstream in(ReadFile(inPath));
    std::string line;
    std::vector<std::string> columns;
    auto split = [](const std::string& inLine) {
        std::vector<std::string> fields;
        std::istringstream fieldsIn(inLine);
        for (std::string field; std::getline(fieldsIn, field, '\t');)
            fields.push_back(field);
        if (!inLine.empty() && inLine.back() == '\t')
            fields.emplace_back();
        return fields;
    };
    if (std::getline(in, line))
        columns = split(line);
    while (std::getline(in, line)) {
        const std::vector<std::string> fields = split(line);
        Row row;
        for (size_t i = 0; i < columns.size() && i < fields.size(); ++i)
            row[columns[i]] = fields[i];
        rows[fs::path(row["file"]).filename().string()] = row;
    }
    return rows;
}

constexpr int kMemoryLimitMB = 320;

class CorpusRunner : public testing::Test {
protected:
    grixtest::ProgramResult Run(const fs::path& inFolder, const char* inApp, const fs::path& inOut,
        std::vector<std::string> inMore = {})
    {
        // A sanitized driver is resident at about 125 MB and its leak check at exit adds some 40 MB more:
        // the limit leaves room for both, so only "grow" reaches it.
        std::vector<std::string> args = {GRIX_PYTHON, GRIX_CORPUS_RUN, "--driver", GRIX_CONVERT, "--app", inApp,
            "--driver-arg=--delimiter", "--driver-arg=comma", "--time-limit", "6", "--memory-limit",
            std::to_string(kMemoryLimitMB), "--jobs",
            "4", "--quiet", "--out", inOut.string()};
        args.insert(args.end(), inMore.begin(), inMore.end());
        args.push_back(inFolder.string());
        return RunProgram(args, mScratch.Path());
    }

    grixtest::ScratchDir mScratch;
};

} // namespace

TEST_F(CorpusRunner, RecordsEveryOutcomeAndNeverFailsItself)
{
    const fs::path in = mScratch.Path() / "in";
    WriteFile(in / "good.csv", "name,qty\r\napple,3\r\npear,4\r\n");
    WriteFile(in / "empty.csv", "");
    WriteFile(in / "damaged.grx", "GRIX-TEST refuse\n");
    WriteFile(in / "cells.grx", "GRIX-TEST cells\n");
    WriteFile(in / "wild.grx", "GRIX-TEST crash\n");
    WriteFile(in / "hang.grx", "GRIX-TEST hang\n");
    WriteFile(in / "grow.grx", "GRIX-TEST grow\n");
    WriteFile(in / "overflow.grx", "GRIX-TEST overflow\n");
    WriteFile(in / "leak.grx", "GRIX-TEST leak\n");
    // Another reader's values for good.csv, one of them different; the texts
    // shown for cells.grx's sheet 0, written from the used range's corner (B2);
    // both are references, not inputs.
    WriteFile(mScratch.Path() / "expected-values" / "in" / "good.csv.tsv",
        "# sheets: Sheet1\n0\t1\t1\ts\tname\n0\t1\t2\ts\tqty\n0\t2\t1\ts\tapple\n0\t2\t2\ts\t3\n"
        "0\t3\t1\ts\tpeach\n0\t3\t2\ts\t4\n0\t4\t1\ts\t\n");
    WriteFile(in / "cells.0.csv", "one,two\nthree,\n");
    // Another reader's check list (0-based rows and columns), one value different.
    WriteFile(in / "m__input.grx", "GRIX-TEST cells\n");
    // The marker names its sheet "Caf\u00e9 \u65e5"; check lists name the sheet of each line.
    WriteFile(in / "m__check.txt",
        "Caf\u00e9 \u65e5/1/1:string:\"one\"\nCaf\u00e9 \u65e5/1/2:string:\"two\"\nCaf\u00e9 \u65e5/2/1:numeric:3\n"
        "Caf\u00e9 \u65e5/1/1:merge-width:2\n");

    const fs::path out = mScratch.Path() / "outcomes.tsv";
    // Three files a process: the first three go well together; the others' processes fail, so
    // each of their files runs again alone and is recorded with its own outcome.
    const auto run = Run(in, GRIX_TEST_APP, out, {"--check", "--batch", "3"});
    EXPECT_EQ(run.status, 1) << "--check: failures happened\n" << run.err;
    const bool sanitized = GRIX_SANITIZED;
    // Without the sanitizers the overflow and the leak go unnoticed.
    const std::string summary = std::string("files 10: opened ") + (sanitized ? "4" : "6")
        + " (0 cut), refused with a code 1 (32002: 1)";
    EXPECT_NE(run.out.find(summary), std::string::npos) << run.out;
    EXPECT_NE(run.out.find(std::string("crashed 1, timed out 1, memory limit 1, sanitizer reports ")
                  + (sanitized ? "2" : "0")),
        std::string::npos)
        << run.out;
    const struct {
        const char* file;
        const char* outcome;
        const char* importer;
        const char* compared;
        const char* matched;
    } expected[] = {
        {"good.csv", "ok", "90-Text", "6", "5"},
        {"empty.csv", "ok", "90-Text", "", ""},
        {"damaged.grx", "refused", "10-TestMarker", "", ""},
        {"cells.grx", "ok", "10-TestMarker", "3", "3"},
        {"m__input.grx", "ok", "10-TestMarker", "3", "2"},
        {"wild.grx", "crash", "10-TestMarker", "", ""},
        {"hang.grx", "timeout", "10-TestMarker", "", ""},
        {"grow.grx", "oom", "10-TestMarker", "", ""},
        {"overflow.grx", sanitized ? "sanitizer" : "ok", "10-TestMarker", "", ""},
        {"leak.grx", sanitized ? "sanitizer" : "ok", "10-TestMarker", "", ""},
    };
    const std::map<std::string, Row> rows = ReadOutcomes(out);
    EXPECT_EQ(rows.size(), std::size(expected)) << "the references are not run";
    for (const auto& e : expected) {
        SCOPED_TRACE(e.file);
        ASSERT_EQ(rows.count(e.file), 1u);
        const Row& row = rows.at(e.file);
        EXPECT_EQ(row.at("outcome"), e.outcome) << row.at("detail");
        EXPECT_EQ(row.at("importer"), e.importer);
        EXPECT_EQ(row.at("compared"), e.compared);
        EXPECT_EQ(row.at("matched"), e.matched);
        EXPECT_NE(row.at("peak_mb"), "");
    }
    EXPECT_EQ(rows.at("damaged.grx").at("code"), "32002");
    EXPECT_EQ(rows.at("good.csv").at("share"), "0.8333");
    EXPECT_EQ(rows.at("good.csv").at("reference"), "values");
    EXPECT_EQ(rows.at("cells.grx").at("reference"), "texts");
    EXPECT_EQ(rows.at("m__input.grx").at("reference"), "check");
    EXPECT_EQ(rows.at("wild.grx").at("stage"), "importing") << "how far the run got";
    EXPECT_NE(rows.at("wild.grx").at("wall_ms"), "") << "run again alone";
    EXPECT_EQ(rows.at("cells.grx").at("wall_ms"), "") << "done in a batch that went well";
    const double grown = std::stod(rows.at("grow.grx").at("peak_mb"));
    EXPECT_GE(grown, double(kMemoryLimitMB));
    EXPECT_LT(grown, kMemoryLimitMB + 840.0) << "stopped soon after the limit";
    if (sanitized) {
        EXPECT_NE(rows.at("overflow.grx").at("detail").find("heap-buffer-overflow"), std::string::npos);
        EXPECT_NE(rows.at("leak.grx").at("detail").find("leak"), std::string::npos);
    }

    const std::string mismatches = ReadFile(mScratch.Path() / "outcomes.mismatches.tsv");
    EXPECT_NE(mismatches.find("good.csv\t0\t3\t1\ts:peach\ts:pear"), std::string::npos) << mismatches;
    const fs::path logs = mScratch.Path() / "outcomes.logs";
    ASSERT_TRUE(fs::is_directory(logs));
    bool crashLogged = false;
    for (const auto& entry : fs::directory_iterator(logs))
        crashLogged = crashLogged || entry.path().filename().string().find("wild.grx") != std::string::npos;
    EXPECT_TRUE(crashLogged);
}

TEST_F(CorpusRunner, AFileNoImporterTakesIsRefusedNotFailed)
{
    const fs::path in = mScratch.Path() / "in";
    WriteFile(in / "plain.csv", "a,b\r\n");
    WriteFile(in / "cells.grx", "GRIX-TEST cells\n");
    const fs::path out = mScratch.Path() / "outcomes.tsv";
    const auto run = Run(in, GRIX_MARKER_ONLY_APP, out, {"--check"});
    EXPECT_EQ(run.status, 0) << run.err << run.out;
    const std::map<std::string, Row> rows = ReadOutcomes(out);
    ASSERT_EQ(rows.count("plain.csv"), 1u);
    EXPECT_EQ(rows.at("plain.csv").at("outcome"), "refused");
    EXPECT_EQ(rows.at("plain.csv").at("code"), "32001");
    EXPECT_EQ(rows.at("plain.csv").at("importer"), "");
    EXPECT_EQ(rows.at("cells.grx").at("outcome"), "ok");
    EXPECT_FALSE(fs::exists(mScratch.Path() / "outcomes.logs")) << "no failures, no logs";
}

TEST_F(CorpusRunner, SkipsOrRefusesAMissingFolder)
{
    const fs::path out = mScratch.Path() / "outcomes.tsv";
    EXPECT_EQ(Run(mScratch.Path() / "absent", GRIX_TEST_APP, out).status, 2);
    EXPECT_EQ(Run(mScratch.Path() / "absent", GRIX_TEST_APP, out, {"--skip-missing"}).status, 77);
}
