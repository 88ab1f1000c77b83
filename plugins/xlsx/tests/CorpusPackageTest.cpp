// Every xlsx file of the corpus: its package, workbook part, theme, sheet
// list and defined names are read, or refused with a code.
#include "testing/XlsxTestSupport.h"
#include "plugins/xlsx/theme/CTheme.h"
#include "plugins/xlsx/workbook/CNamedCellsArray.h"
#include "plugins/xlsx/workbook/CSheetsArray.h"
#include "plugins/xlsx/workbook/CWorkbook.h"
#include "testing/CorpusTest.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

TEST(CorpusPackages, EveryWorkbookIsReadOrRefusedWithACode)
{
    const auto files = grixtest::CorpusFiles("xlsx");
    GRIX_SKIP_WITHOUT_CORPUS(files.empty());
    size_t opened = 0;
    size_t refused = 0;
    size_t sheets = 0;
    for (const auto& path : files) {
        SCOPED_TRACE(path.string());
        std::ifstream in(path, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        try {
            CWorkbook workbook(xlsxtest::StreamOf(bytes.str()));
            CTheme theme;
            workbook.LoadTheme(theme, "en-US", "jp-JA", "he-IL");
            workbook.ReadDocumentProperties();
            CSheetsArray list;
            workbook.ReadSheets(list);
            CNamedCellsArray names(workbook.Root());
            while (const CNamedCell* named = names.GetNextNamedCell())
                list.GetSheetIndex(named->sheetName);
            sheets += list.GetCount();
            ++opened;
        } catch (const LException& e) {
            EXPECT_NE(e.GetErrorCode(), 0);
            ++refused;
        }
    }
    // Most of the corpus is well-formed: a reader that refuses much of it is broken.
    EXPECT_GT(opened, files.size() * 9 / 10);
    EXPECT_GT(sheets, opened);
    std::printf("corpus packages: %zu opened, %zu refused, %zu sheets\n", opened, refused, sheets);
}
