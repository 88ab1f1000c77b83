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

    // Images and text boxes per workbook, counted from the records apart from
    // this reader: the objects that refer to a JPEG, PNG or enhanced-metafile
    // blip (for metafiles, the blip entries' reference counts), and the text
    // boxes with text of objects that are not notes (those inside embedded
    // charts belong to the charts).
    struct Expected {
        const char* file;
        size_t images;
        size_t textBoxes;
    };
    const Expected expected[] = {
        {"test-data__spreadsheet__15228.xls", 8, 0},
        {"test-data__spreadsheet__27933.xls", 1, 0},
        {"test-data__spreadsheet__37376.xls", 10, 0},
        {"test-data__spreadsheet__31749.xls", 0, 2},
        {"test-data__spreadsheet__39512.xls", 0, 61},
        {"test-data__spreadsheet__39634.xls", 0, 1},
        {"test-data__spreadsheet__44010-TwoCharts.xls", 0, 6},
        {"test-data__spreadsheet__45565.xls", 0, 2},
        {"test-data__spreadsheet__46250.xls", 1, 2},
        {"test-data__spreadsheet__46515.xls", 1, 0},
        {"test-data__spreadsheet__49423.xls", 95, 0},
        {"test-data__spreadsheet__60460.xls", 1, 0},
        {"test-data__spreadsheet__SheetWithDrawing.xls", 1, 0},
        {"test-data__spreadsheet__StringContinueRecords.xls", 1, 6},
        {"test-data__spreadsheet__ar.org.apsme.www_Form%20Inscripcion%20Curso%20NO%20Socios.xls", 0, 5},
        {"test-data__spreadsheet__com.aida-tour.www_SPO_files_maldives%20august%20october.xls", 3, 0},
        {"test-data__spreadsheet__dg-text.xls", 0, 5},
        {"test-data__spreadsheet__drawings.xls", 3, 2},
        {"test-data__spreadsheet__ex42570-20305.xls", 0, 1},
        {"test-data__spreadsheet__external_name.xls", 0, 1},
        {"tests__picture.xls", 2, 0},
        {"2011__apachepoi_53568.xlsx.xls", 9, 0},
        {"tests__samples__picture_in_cell.xls", 1, 0},
    };
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.file);
        const auto found = report.pictures.find(e.file);
        ASSERT_NE(found, report.pictures.end());
        EXPECT_EQ(found->second.images, e.images);
        EXPECT_EQ(found->second.textBoxes, e.textBoxes);
    }

    // Every workbook with drawing shapes other than cell notes imports and
    // delivers its objects; the drawn previews per workbook against a count
    // made from the records apart from this reader: shapes that are not
    // groups, host controls or cell notes, and that have a fill or a line
    // (pictures without fill or line settings have neither).
    struct Drawn {
        const char* file;
        size_t drawn;
    };
    const Drawn drawn[] = {
        {"test-data__spreadsheet__15228.xls", 0},
        {"test-data__spreadsheet__27933.xls", 0},
        {"test-data__spreadsheet__29982.xls", 0},
        {"test-data__spreadsheet__31749.xls", 71},
        {"test-data__spreadsheet__33082.xls", 0},
        {"test-data__spreadsheet__35565.xls", 0},
        {"test-data__spreadsheet__37376.xls", 0},
        {"test-data__spreadsheet__39512.xls", 0},
        {"test-data__spreadsheet__39634.xls", 0},
        {"test-data__spreadsheet__44010-TwoCharts.xls", 6},
        {"test-data__spreadsheet__45565.xls", 2},
        {"test-data__spreadsheet__46250.xls", 1},
        {"test-data__spreadsheet__46515.xls", 0},
        {"test-data__spreadsheet__47847.xls", 0},
        {"test-data__spreadsheet__49423.xls", 0},
        {"test-data__spreadsheet__53984.xls", 0},
        {"test-data__spreadsheet__60460.xls", 1},
        {"test-data__spreadsheet__64261.xls", 0},
        {"test-data__spreadsheet__ContinueRecordProblem.xls", 0},
        {"test-data__spreadsheet__SheetWithDrawing.xls", 0},
        {"test-data__spreadsheet__SimpleWithAutofilter.xls", 0},
        {"test-data__spreadsheet__StringContinueRecords.xls", 0},
        {"test-data__spreadsheet__ar.org.apsme.www_Form%20Inscripcion%20Curso%20NO%20Socios.xls", 16},
        {"test-data__spreadsheet__com.aida-tour.www_SPO_files_maldives%20august%20october.xls", 0},
        {"test-data__spreadsheet__dg-text.xls", 0},
        {"test-data__spreadsheet__drawings.xls", 10},
        {"test-data__spreadsheet__empty.xls", 3},
        // Its one oval is anchored at A1 with no size: nothing to see.
        {"test-data__spreadsheet__ex42570-20305.xls", 0},
        {"test-data__spreadsheet__external_name.xls", 0},
        {"test-data__spreadsheet__maxindextest.xls", 0},
        {"test-data__spreadsheet__templateExcelWithAutofilter.xls", 0},
        {"tests__picture.xls", 0},
        {"2011__apachepoi_53568.xlsx.xls", 0},
        {"tests__samples__picture_in_cell.xls", 0},
        {"xlsx-stream-d-date-cell.xls", 1},
    };
    for (const Drawn& d : drawn) {
        SCOPED_TRACE(d.file);
        const auto found = report.pictures.find(d.file);
        ASSERT_NE(found, report.pictures.end());
        EXPECT_GT(found->second.objects, 0u);
        EXPECT_EQ(found->second.drawn, d.drawn);
    }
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
