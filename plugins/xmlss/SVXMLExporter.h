// The XML spreadsheet exporter: the workbook, or its current sheet or
// selection, as a single-file XML spreadsheet. Phase 1 walks the host's
// sheets and writes the worksheets into a spool beside the target; phase 2
// writes the file beside the target and renames it over the target only
// when it is complete, so a failed save never harms an existing file.
#pragma once

#include "plugins/common/SVExporter.h"

#include <memory>

class LStream;
class SVReplacementFile;
class XML_SSExportDocument;

class SVXMLExporter : public SVExporter {
public:
    SVXMLExporter();
    ~SVXMLExporter() override;

    void HandleInitAll() override;
    void HandleExport() override;
    void HandleCloseAll() override;

private:
    void ExportCurrentSheet();
    void ExportAllSheets();
    // Writes the sheet the record describes, with its columns, rows, merged areas and cells.
    void ExportSheet(SVFCallbackData& sheet, const SVSheetName& name);
    // The finished document into the target file or the output handle.
    void WriteOutput();

    std::unique_ptr<SVReplacementFile> mSpoolFile; // a file run's spool, never committed
    std::unique_ptr<LStream> mSpoolMemory;         // a run to memory's spool
    LStream* mSpool = nullptr;
    std::unique_ptr<XML_SSExportDocument> mDocument;
};
