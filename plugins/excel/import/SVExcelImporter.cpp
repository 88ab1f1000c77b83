#include "plugins/excel/import/SVExcelImporter.h"

#include "plugins/common/SVFileAccess.h"
#include "plugins/excel/ExRecordVariants.h"
#include "plugins/excel/compound/CSummaryInfo.h"

namespace {

std::unique_ptr<TPPSFile> OpenCompoundFile()
{
    return std::make_unique<TPPSFile>(SVGetFileAccess().OpenForReading(gParamBlock->file));
}

} // namespace

SVExcelImporter::SVExcelImporter(const ExRecordVariants& variants, SInt16 formatNumber, bool refuseOlderVersions)
    : mVariants(variants), mFormatNumber(formatNumber), mRefuseOlderVersions(refuseOlderVersions),
      mRegainer(variants)
{
}

SVExcelImporter::~SVExcelImporter() = default;

SInt16 SVExcelImporter::CheckFile()
{
    bool found = false;
    try {
        const std::unique_ptr<TPPSFile> file = OpenCompoundFile();
        found = ExRegainer::FindWorkbookStream(*file, mVariants) != nullptr;
    } catch (const LException& e) {
        // A compound file too damaged to look into is taken, so that the
        // user learns it is damaged instead of seeing it opened as text.
        found = e.GetErrorCode() > kPPSNotCompoundFile && e.GetErrorCode() <= kPPSNoRoot;
    } catch (...) {
        found = false; // unreadable, out of memory
    }
    if (!found && mRefuseOlderVersions)
        found = CheckForPreviousVersionsOfExcel() == 1;
    return found ? noErr : kErrNotReadable;
}

SInt16 SVExcelImporter::CheckForPreviousVersionsOfExcel()
{
    const std::unique_ptr<LStream> stream = SVGetFileAccess().OpenForReading(gParamBlock->file);
    UInt8 bof[4];
    stream->ReadBlock(bof, 1);
    if (bof[0] != 0x09)
        return 0;
    stream->ReadBlock(bof + 1, 3);
    // The BOF records of Excel 3 and 4 (0x0209, 0x0409) with 6 data bytes, and of Excel 2 (0x0009) with 4.
    const UInt16 length = UInt16(bof[2] << 8 | bof[3]);
    if ((bof[1] == 2 || bof[1] == 4) && length == 0x0600)
        return 1;
    if (bof[1] == 0 && length == 0x0400)
        return 1;
    return 0;
}

void SVExcelImporter::HandleInitAll()
{
    ReadPreferencesFile();
    WritePreferencesFile();
    try {
        mFile = OpenCompoundFile();
        mRegainer.OpenExcelDocument(*mFile);
    } catch (...) {
        // A compound file begins with 0xD0, so its failures keep their codes.
        if (mRefuseOlderVersions && CheckForPreviousVersionsOfExcel() == 1)
            Throw_(kErrTooOld);
        throw;
    }
    GetSummaryInformation();
    MarkPhaseDone();
}

void SVExcelImporter::GetSummaryInformation()
{
    if (!mFile)
        return;
    SummaryInfo summary;
    try {
        CSummaryInfo::Get_SummaryInfo(mFile.get(), summary);
        SVFCallbackData data {};
        data.record.fileInfo.title = summary.title;
        data.record.fileInfo.subject = summary.subject;
        data.record.fileInfo.author = summary.author;
        data.record.fileInfo.formatId = mFormatNumber;
        AddFileInfo(data); // the host copies the texts; its answer does not matter
    } catch (...) {
        // no summary stream, or a damaged one: the document has no information
    }
    summary.Dispose();
}

void SVExcelImporter::HandleImport()
{
    const bool cut = mRegainer.HandleImport();
    MarkPhaseDone();
    if (cut)
        Throw_(kErrSheetTruncated);
}

void SVExcelImporter::HandleCloseAll()
{
    mFile.reset();
    MarkPhaseDone();
}
