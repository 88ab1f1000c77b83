// The Open XML (xlsx) importer: checks that a file is a zipped workbook,
// reads its workbook part, theme, style sheet and shared strings in phase 0,
// and in phase 1 hands the host each worksheet (its columns, rows, cells,
// merged areas and drawing) and then the defined names.
#pragma once

#include "plugins/common/SVImporter.h"
#include "plugins/xlsx/theme/CTheme.h"
#include "plugins/xlsx/workbook/CSheetsArray.h"

#include <memory>

class CFontMatcher;
class CNamedCellsArray;
class CStringsArray;
class CStyleSheet;
class CWorkbook;

class SVXLMLImporter : public SVImporter {
public:
    static constexpr SInt16 kFormatNumber = 3;

    SVXLMLImporter();
    ~SVXLMLImporter() override;

    // Phase 4: 0 for a zip package whose workbook part is a workbook, else the refusal's code.
    SInt16 CheckFile() override;
    // Phase 0: the workbook, document properties, theme, fonts, styles, strings, sheets and names.
    void HandleInitAll() override;
    // Phase 1: every sheet, then the named areas; kErrSheetTruncated when something was cut.
    void HandleImport() override;
    void HandleCloseAll() override;

private:
    void GetDocumentProperties();
    void CountSheets();
    // One sheet: AddSheet, its cells, merged areas and pictures. True when something was cut.
    bool HandleSheet(size_t index);
    void DeliverNamedAreas();

    std::unique_ptr<CWorkbook> mWorkbook;
    CTheme mTheme;
    std::unique_ptr<CFontMatcher> mFontMatcher;
    std::unique_ptr<CStyleSheet> mStyleSheet;
    std::unique_ptr<CStringsArray> mStrings;
    CSheetsArray mSheets;
    std::unique_ptr<CNamedCellsArray> mNames;
    bool mDate1904 = false;
};
