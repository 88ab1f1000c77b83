// Every BIFF5 workbook of the corpus through the real host and bundles, and
// the choice between the Excel 97 and the Excel 5 reader.
#include "app/SVDocument.h"
#include "plugins/excel/tests/support/ExCorpusRun.h"
#include "plugins/excel/tests/support/ExTestFiles.h"
#include "testing/CorpusTest.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iostream>

using namespace extest;

namespace {

class Excel5Corpus : public ExCorpusFixture {
};

// A summary stream naming an author, so the import reports its format.
Bytes Summary()
{
    LE set;
    // The header takes 2 + 2 + 4 + 16 + 4 + 16 + 4 = 48 bytes, which is the section offset it ends
    // with.
    set.U16(0xFFFE).U16(0).U32(0).Raw(Bytes(16, 0)).U32(1).Raw(Bytes(16, 0)).U32(48);
    // One property, id 4 (author), at offset 16 of the section: type 30, then a length of 4 that
    // counts the closing zero.
    set.U32(32).U32(1).U32(4).U32(16).U32(30).U32(4).Raw(std::string("Ann")).U8(0);
    return set;
}

} // namespace

TEST_F(Excel5Corpus, WorkbooksOpenWithTheValuesAnotherReaderSaw)
{
    const ExCorpusReport report = RunCorpus(mHost, "biff5");
    // A machine without the corpus skips the test and doesn't fail it.
    GRIX_SKIP_WITHOUT_CORPUS(report.files == 0);
    std::cout << report.text;
    // One cell in a thousand may differ from the expected values, but sheet names must all match.
    EXPECT_GE(double(report.matching), 0.999 * double(report.expectedCells)) << report.text;
    EXPECT_EQ(report.sheetNamesMatching, report.sheetNames) << report.text;
}

TEST_F(Excel5Corpus, EachStreamOpensWithItsReader)
{
    Biff biff5;
    biff5.Bof(0x0005, 0x0500).Eof();
    struct Case {
        const char* file;
        std::vector<StreamSpec> streams;
        SInt16 format;
    };
    // With both streams present, the Excel 97 reader (format 2) must win over the Excel 5 one
    // (format 1).
    const Case cases[] = {
        {"Both.xls", {{"Book", Workbook5({{"Five", {}}}, 1252)}, {"Workbook", Workbook({{u"Eight", {}}})}}, 2},
        {"Five.xls", {{"Book", Workbook5({{"Five", {}}}, 1252)}}, 1},
        {"Eight.xls", {{"Workbook", Workbook({{u"Eight", {}}})}}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        std::vector<StreamSpec> streams = c.streams;
        streams.push_back({"\5SummaryInformation", Summary()});
        const Bytes bytes = CompoundFile(streams);
        // The temporary stream is destroyed at the end of this statement, so the file is flushed
        // and closed before the import opens it.
        std::ofstream(mScratch.Path() / c.file, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        SVDocument document(&mHost);
        const FSSpec spec = pluginhosttest::SpecIn(mScratch.Path(), c.file);
        EXPECT_EQ(document.ImportDocument(&spec), noErr);
        EXPECT_EQ(document.GetFileInfo().formatId, c.format);
    }
}
