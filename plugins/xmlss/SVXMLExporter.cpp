#include "plugins/xmlss/SVXMLExporter.h"

#include "framework/core/LException.h"
#include "framework/core/LHandleStream.h"
#include "framework/core/StHandleLocker.h"
#include "plugins/common/ExFormat.h"
#include "plugins/common/SVImporter.h"
#include "plugins/common/SVReplacementFile.h"
#include "plugins/xmlss/XML_SSExportDocument.h"
#include "toolbox/memory/MacMemory.h"

#include <cstring>
#include <iterator>

namespace {

// The describe record shares the text bundles' format number; the host tells
// the exporters apart by their 'FmTy' resources.
constexpr SInt32 kDescribedFormat = 4;
constexpr UniChar kUnnamed[] = {'W', 'o', 'r', 'k', 's', 'h', 'e', 'e', 't'};

XDescribe MakeDescribe()
{
    XDescribe describe {};
    std::memcpy(describe.name, "MS XML-SS", 9);
    std::memcpy(describe.secondName, "MS XML-SS", 9);
    describe.formatNumber = kDescribedFormat;
    describe.capabilities = 0x7E;
    describe.fileTypeCount = 1;
    for (XFileTypeEntry& entry : describe.fileTypes) {
        entry.fileType = '????';
        entry.creator = '????';
    }
    describe.fileTypes[0].fileType = 'TEXT';
    describe.fileTypes[0].creator = 'ttxt';
    return describe;
}

// Hooks the cell buffers into the record and asks for UTF-16 texts. The host
// leaves the parts of a style a cell does not have (colours of absent borders,
// a fill) as it finds them, so the style starts as the default one each time.
void HookCellBuffers(SVFCallbackData& data, const SVFCellStyle& defaults, SVFCellStyle& style, SVFCellText& text,
                     SVFCellAltData& number)
{
    data = SVFCallbackData {};
    style = defaults;
    text = SVFCellText {};
    number = SVFCellAltData {};
    data.record.cell.content.style = &style;
    data.record.cell.content.text = &text;
    text.altData = &number;
    text.textEncoding = kSVFirstUnicodeEncoding;
    text.formulaEncoding = kSVFirstUnicodeEncoding;
    number.formatEncoding = kSVFirstUnicodeEncoding;
}

} // namespace

const XDescribe gExpDescribe = MakeDescribe();

SVExporter* NewExporter()
{
    return new SVXMLExporter;
}

SVXMLExporter::SVXMLExporter() = default;
SVXMLExporter::~SVXMLExporter() = default;

void SVXMLExporter::HandleInitAll()
{
    ExFormat::ReadINTLRecords();
    MarkPhaseDone();
}

void SVXMLExporter::HandleExport()
{
    // The host counts the document's cells for its progress; nothing else is used.
    SVFCallbackData info {};
    GetDocumentInfo(info);

    if (gParamBlock->flags & kSVRunFile) {
        mSpoolFile = std::make_unique<SVReplacementFile>(gParamBlock->file);
        mSpool = &mSpoolFile->Stream();
    } else {
        mSpoolMemory = std::make_unique<LHandleStream>();
        mSpool = mSpoolMemory.get();
    }
    mDocument = std::make_unique<XML_SSExportDocument>(*mSpool);
    if (gParamBlock->flags & kSVRunCurrentSheet)
        ExportCurrentSheet();
    else
        ExportAllSheets();
    mDocument->EndWorksheets();
    MarkPhaseDone();
}

void SVXMLExporter::ExportCurrentSheet()
{
    SVFCallbackData sheet {};
    SVSheetName name {};
    sheet.record.sheet.name = &name;
    const bool got = UseCurrentSheet(sheet);
    SVThrowIfCallbackError(sheet);
    if (got)
        ExportSheet(sheet, name);
}

void SVXMLExporter::ExportAllSheets()
{
    for (;;) {
        SVFCallbackData sheet {};
        SVSheetName name {};
        sheet.record.sheet.name = &name;
        const bool got = GetNextSheet(sheet);
        SVThrowIfCallbackError(sheet);
        if (!got)
            break;
        ExportSheet(sheet, name);
    }
}

void SVXMLExporter::ExportSheet(SVFCallbackData& sheet, const SVSheetName& name)
{
    const SVFSheetData& record = sheet.record.sheet;
    mDocument->Note().BeginSheet(&name);
    if (name.name) {
        StHandleLocker lock(name.name);
        mDocument->StartWorksheet(reinterpret_cast<const UniChar*>(*name.name),
            static_cast<unsigned long>(GetHandleSize(name.name) / 2), record);
    } else {
        mDocument->StartWorksheet(kUnnamed, std::size(kUnnamed), record);
    }
    mDocument->StartTable(double(record.columnWidth), double(record.rowHeight));

    SVFCallbackData data {};
    while (GetNextColumn(data)) {
        SVThrowIfCallbackError(data);
        mDocument->AddColumn(data.record.column);
        data = SVFCallbackData {};
    }
    SVThrowIfCallbackError(data);

    data = SVFCallbackData {};
    while (GetNextRow(data)) {
        SVThrowIfCallbackError(data);
        mDocument->AddRow(data.record.row);
        data = SVFCallbackData {};
    }
    SVThrowIfCallbackError(data);

    data = SVFCallbackData {};
    while (GetNextMergedCellsArea(data)) {
        SVThrowIfCallbackError(data);
        const SVFMergedArea& area = data.record.mergedArea;
        mDocument->AddMergedCellArea(SVCellArea {area.topLeft, area.bottomRight});
        data = SVFCallbackData {};
    }
    SVThrowIfCallbackError(data);

    SVFCellStyle style {};
    SVFCellText text {};
    SVFCellAltData number {};
    const SVFCellStyle& defaults = mDocument->GetDefaultCellStyle();
    HookCellBuffers(data, defaults, style, text, number);
    while (GetNextCell(data)) {
        SVThrowIfCallbackError(data);
        mDocument->AddCell(data.record.cell);
        HookCellBuffers(data, defaults, style, text, number);
    }
    SVThrowIfCallbackError(data);

    mDocument->EndTable();
    mDocument->EndWorksheet();
}

void SVXMLExporter::HandleCloseAll()
{
    // Whatever happens below, the document, the spool and the number formats' settings go.
    struct Release {
        SVXMLExporter& exporter;
        ~Release()
        {
            exporter.mDocument.reset();
            exporter.mSpool = nullptr;
            exporter.mSpoolFile.reset();
            exporter.mSpoolMemory.reset();
            ExFormat::CleanUp();
        }
    } release {*this};
    // After a failure (phase word 5) nothing is written.
    const bool write = CurrentPhase(*gParamBlock) != kSVPhaseCloseAfterFailure && mDocument;
    if (write)
        WriteOutput();
    MarkPhaseDone();
    // The file is complete; the host tells the user what it could not hold.
    if (write && mDocument->Note().Any()) {
        CallBackSetError(gParamBlock, mDocument->Note().Message().c_str());
        Throw_(kErrExportShortened);
    }
}

void SVXMLExporter::WriteOutput()
{
    if (gParamBlock->flags & kSVRunFile) {
        SVReplacementFile file(gParamBlock->file);
        mDocument->WriteDocument(file.Stream(), *mSpool);
        file.Commit();
        return;
    }
    LHandleStream memory;
    mDocument->WriteDocument(memory, *mSpool);
    gParamBlock->textOutput = memory.DetachDataHandle();
    gParamBlock->stylOutput = nullptr;
}
