// The text plug-ins on real files, through the File and Resource Managers.
#include "plugins/text/tests/TextTestSupport.h"
#include "testing/Corpus.h"
#include "toolbox/files/Files.h"
#include "toolbox/resources/Resources.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>

using namespace grixtest;

namespace {

std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string StylResource(const FSSpec& spec)
{
    const SInt16 refNum = FSpOpenResFile(&spec, fsRdPerm);
    if (refNum == -1)
        return {};
    std::string bytes;
    if (Handle styl = Get1Resource('styl', 128))
        bytes.assign(*styl, size_t(GetHandleSize(styl)));
    CloseResFile(refNum);
    return bytes;
}

} // namespace

TEST(TextFiles, ExportWritesTypeCreatorAndStyleResourceAndImportReadsItBack)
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
    sheet.cells = {FakeCell {1, 1, "Total, net", {bold}}, FakeCell {1, 2, "42", {}}, FakeCell {3, 1, "end", {}}};
    host.document = {sheet};
    ASSERT_EQ(host.RunExport(ExporterMain, kSVRunHandles | kSVRunCurrentSheet), noErr);
    const std::string memoryStyl = host.stylOutput;

    const FSSpec spec = SpecIn(dir.Path(), "Book.csv");
    ASSERT_EQ(host.RunExport(ExporterMain, kSVRunFile | kSVRunCurrentSheet, spec), noErr);
    EXPECT_EQ(ReadFile(dir.Path() / "Book.csv"), "\"Total, net\",42\r\rend\r");
    FInfo info {};
    ASSERT_EQ(FSpGetFInfo(&spec, &info), noErr);
    EXPECT_EQ(info.fdType, OSType('TEXT'));
    EXPECT_EQ(info.fdCreator, OSType('ttxt'));
    EXPECT_EQ(StylResource(spec), memoryStyl);

    // An existing file is replaced whole, with its style, and nothing is left beside it.
    std::ofstream(dir.Path() / "Book.csv", std::ios::binary) << "old";
    EXPECT_EQ(host.RunExport(ExporterMain, kSVRunFile | kSVRunCurrentSheet, spec), noErr);
    EXPECT_EQ(ReadFile(dir.Path() / "Book.csv"), "\"Total, net\",42\r\rend\r");
    EXPECT_EQ(StylResource(spec), memoryStyl);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), std::filesystem::directory_iterator()), 2); // and "._Book.csv"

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
    host.cellError = -34;
    const FSSpec spec = SpecIn(dir.Path(), "Broken.txt");
    EXPECT_EQ(host.RunExport(ExporterMain, kSVRunFile | kSVRunCurrentSheet, spec), -34);
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "Broken.txt"));
}

TEST(TextFiles, ImportsAPlainFileAndReportsAMissingOne)
{
    ScratchDir dir;
    {
        std::ofstream out(dir.Path() / "plain.txt", std::ios::binary);
        out << "a\tb\nc";
    }
    SVFakeHost host;
    SVSetFileAccess(nullptr);
    EXPECT_EQ(host.RunImport(ImporterMain, SpecIn(dir.Path(), "plain.txt")), noErr);
    EXPECT_EQ(CellsOf(host), (std::vector<Cell> {{1, 1, "a"}, {1, 2, "b"}, {2, 1, "c"}}));
    EXPECT_EQ(host.RunImport(ImporterMain, SpecIn(dir.Path(), "missing.txt")), fnfErr);
}
