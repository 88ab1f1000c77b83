// Every BIFF8 workbook of the corpus through the real host, the Excel 97
// bundle and a document, compared with the values another reader saw. The
// share of matching cells must not drop.
#include "foundation/StrUtils.h"
#include "plugins/excel/tests/support/ExCorpusRun.h"
#include "testing/CorpusTest.h"

#include <gtest/gtest.h>

#include <iostream>

using namespace extest;

namespace {

class ExcelCorpus : public ExCorpusFixture {
};

} // namespace

TEST_F(ExcelCorpus, WorkbooksOpenWithTheValuesAnotherReaderSaw)
{
    const ExCorpusReport report = RunCorpus(mHost, "biff8");
    GRIX_SKIP_WITHOUT_CORPUS(report.files == 0);
    std::cout << report.text;
    // The level reached: a change that loses cells or values fails here.
    EXPECT_GE(double(report.matching), 0.9999 * double(report.expectedCells)) << report.text;
    EXPECT_EQ(report.sheetNamesMatching, report.sheetNames) << report.text;
}

TEST_F(ExcelCorpus, RefusalsHaveMessagesForTheUser)
{
    struct Case {
        SInt16 code;
        const char* begins;
    };
    const Case cases[] = {
        {kErrEncrypted, "The workbook is encrypted."},
        {kErrTooOld, "The workbook was written by a version older"},
        {kErrNotReadable, "The file cannot be read by this plug-in."},
        {-15000, "The file's inner structure is damaged"},
        {-14998, "The file's inner structure is damaged"},
        {-14995, "The file's inner structure is damaged"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        Str255 buffer;
        const std::string message = pluginhosttest::Text(strErr(buffer, c.code));
        EXPECT_EQ(message.rfind(c.begins, 0), 0u) << message;
    }
}
