// The importer object of the Excel bundles: accepts a compound file that
// holds the workbook stream of its format, reads the workbook in phase 0,
// delivers it in phase 1 and closes the file in phase 2.
#pragma once

#include "plugins/common/SVImporter.h"
#include "plugins/excel/compound/TPPSFile.h"
#include "plugins/excel/import/ExRegainer.h"

#include <memory>

class SVExcelImporter : public SVImporter {
public:
    // formatNumber goes to the host with the document information;
    // refuseOlderVersions answers an Excel 2, 3 or 4 worksheet with kErrTooOld.
    SVExcelImporter(const ExRecordVariants& variants, SInt16 formatNumber, bool refuseOlderVersions);
    ~SVExcelImporter() override;

    // 0 for a compound file with the format's workbook stream, or one too
    // damaged to tell (phase 0 then reports the damage), or with
    // refuseOlderVersions an older worksheet; kErrNotReadable otherwise.
    SInt16 CheckFile() override;
    void HandleInitAll() override;
    // Throws kErrSheetTruncated after delivering a workbook whose sheets held
    // cells beyond the rows and columns of a sheet.
    void HandleImport() override;
    void HandleCloseAll() override;

    // 1 when the file begins with the BOF record of an Excel 2, 3 or 4
    // worksheet. A file too short for it throws the stream's error.
    static SInt16 CheckForPreviousVersionsOfExcel();

private:
    void GetSummaryInformation();

    const ExRecordVariants& mVariants;
    SInt16 mFormatNumber;
    bool mRefuseOlderVersions;
    ExRegainer mRegainer;
    std::unique_ptr<TPPSFile> mFile;
};
