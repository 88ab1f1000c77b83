// The text plug-ins on real files, through the File Manager.
#include "plugins/text/tests/TextTestSupport.h"
#include "testing/Corpus.h"
#include "toolbox/files/Files.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>

using namespace grixtest;

namespace {

// A file that can't be opened reads as an empty string, so a missing file shows up as a failed
// comparison.
std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

} // namespace

TEST(TextFiles, ExportWritesTheTextAloneWithLinuxLineEndsAndImportReadsItBack)
{
    ScratchDir dir;
    SVFakeHost host;
    SVSetFileAccess(nullptr); // the toolbox's files, not the fake host's
    host.columnKind = kSVDelimiterComma;
    FakeSheet sheet;
    SVFFormatRun bold {};
    bold.style.font = 3;
    bold.style.size = 120;
    bold.style.face = kSVFaceBold;
    // The comma inside "Total, net" makes the exporter quote that field, since the column
    // delimiter is a comma too; "42" stays bare. No cell lies in row 2, so the file has an empty
    // line there, and the bold run leaves no trace in the bytes.
    sheet.cells = {FakeCell {1, 1, "Total, net", {bold}}, FakeCell {1, 2, "42", {}}, FakeCell {3, 1, "end", {}}};
    host.document = {sheet};

    // Rows end with LF, and the file has no companion: no type, no style resource.
    const FSSpec spec = SpecIn(dir.Path(), "Book.csv");
    ASSERT_EQ(host.RunExport(ExporterMain, kSVRunFile | kSVRunCurrentSheet, spec), noErr);
    EXPECT_EQ(ReadFile(dir.Path() / "Book.csv"), "\"Total, net\",42\n\nend\n");
    EXPECT_EQ(NamesIn(dir.Path()), std::vector<std::string> {"Book.csv"});

    // An existing file is replaced whole, and nothing is left beside it.
    std::ofstream(dir.Path() / "Book.csv", std::ios::binary) << "old";
    EXPECT_EQ(host.RunExport(ExporterMain, kSVRunFile | kSVRunCurrentSheet, spec), noErr);
    EXPECT_EQ(ReadFile(dir.Path() / "Book.csv"), "\"Total, net\",42\n\nend\n");
    EXPECT_EQ(NamesIn(dir.Path()), std::vector<std::string> {"Book.csv"});

    // The host still has the comma as its delimiter, so the quoted field comes back as one cell.
    // The empty line makes no cell but still counts as a row, which keeps "end" in row 3.
    ASSERT_EQ(host.RunImport(ImporterMain, spec), noErr);
    EXPECT_EQ(CellsOf(host), (std::vector<Cell> {{1, 1, "Total, net"}, {1, 2, "42"}, {3, 1, "end"}}));
}

TEST(TextFiles, FailedExportLeavesNoFile)
{
    ScratchDir dir;
    SVFakeHost host;
    SVSetFileAccess(nullptr);
    FakeSheet sheet;
    sheet.cells = {FakeCell {1, 1, "a", {}}};
    host.document = {sheet};
    // The export has to return this same code, not one of its own.
    host.cellError = -34;
    const FSSpec spec = SpecIn(dir.Path(), "Broken.txt");
    EXPECT_EQ(host.RunExport(ExporterMain, kSVRunFile | kSVRunCurrentSheet, spec), -34);
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "Broken.txt"));
}

TEST(TextFiles, ImportsAPlainFileAndReportsAMissingOne)
{
    ScratchDir dir;
    {
        // The inner block closes the stream, which flushes the bytes to disk before the import
        // opens the file.
        std::ofstream out(dir.Path() / "plain.txt", std::ios::binary);
        // The last line has no line end, yet "c" must still arrive as row 2, column 1.
        out << "a\tb\nc";
    }
    SVFakeHost host;
    SVSetFileAccess(nullptr);
    EXPECT_EQ(host.RunImport(ImporterMain, SpecIn(dir.Path(), "plain.txt")), noErr);
    EXPECT_EQ(CellsOf(host), (std::vector<Cell> {{1, 1, "a"}, {1, 2, "b"}, {2, 1, "c"}}));
    EXPECT_EQ(host.RunImport(ImporterMain, SpecIn(dir.Path(), "missing.txt")), fnfErr);
}
