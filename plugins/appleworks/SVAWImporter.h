// The AppleWorks importer: one spreadsheet document of its version, read
// whole in phase 0 and delivered in phase 1 as one sheet with its rows,
// columns, cells, named ranges and pictures. Documents that hold no
// spreadsheet are refused in the check-file phase.
#pragma once

#include "plugins/appleworks/document/CWDocument.h"
#include "plugins/common/SVImporter.h"

#include <memory>

class SVAWImporter : public SVImporter {
public:
    // What a sheet holds: what lies beyond is left out, and the run answers
    // kErrSheetTruncated when a value or text was among it (formatting of rows,
    // columns and empty cells there, and names of areas there, leave nothing
    // shown out).
    static constexpr UInt32 kMaxRow = 65534; // 0xFFFF stands for "the last row"
    static constexpr UInt32 kMaxColumn = 256;

    explicit SVAWImporter(CWVersion version);
    ~SVAWImporter() override;

    SInt16 CheckFile() override;
    void HandleInitAll() override;
    void HandleImport() override;
    void HandleCloseAll() override;

    static XDescribe MakeDescribe(CWVersion version);

private:
    // The title and author of the summary, for the host's document information.
    void GetFileInformation();
    // One AppleWorks style as the host's text style, cell style and text encoding,
    // on top of what the records hold.
    void GetStyle(UInt16 style, SVFTextStyle& textStyle, SVFCellStyle& cellStyle, UInt32& encoding) const;
    // The host's colour of a palette entry; false when the palette has none.
    bool PaletteColor(UInt16 index, RGBColor& color) const;
    void ImportRows(Handle sheet, const SVFCellStyle& defaultStyle, const SVFFormatRun& defaultRun,
        UInt32 defaultEncoding);
    void ImportColumns(Handle sheet, const SVFCellStyle& defaultStyle, const SVFFormatRun& defaultRun,
        UInt32 defaultEncoding);
    // True when a value or text was left out.
    bool ImportCells(Handle sheet, const SVFCellStyle& defaultStyle, const SVFFormatRun& defaultRun,
        UInt32 defaultEncoding);
    void ImportNamedRanges(Handle sheet);
    void ImportDrawObjects(Handle sheet);

    CWVersion mVersion;
    std::unique_ptr<CWDocument> mDocument;
};
