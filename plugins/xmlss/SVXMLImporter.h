// The XML spreadsheet importer: single-file XML workbooks ("Workbook" in the
// spreadsheet namespace) open with their values, styles, merged cells, column
// widths, row heights and author. The file is parsed as it is read, in chunks.
#pragma once

#include "plugins/common/SVImporter.h"

class LStream;

class SVXMLImporter : public SVImporter {
public:
    void HandleInitAll() override;
    void HandleImport() override;
    void HandleCloseAll() override;
    // 0 when the file's first element is the format's "Workbook", whatever
    // its prefix, else kErrNotReadable.
    SInt16 CheckFile() override;

    // Items (sheets, rows, columns, cells, areas) a file may deliver: a full
    // sheet, and more with every byte read, so that spans and merges cannot
    // grow without bound.
    static constexpr UInt64 kBaseItems = 1 << 22;
    static constexpr UInt64 kItemsPerByte = 64;

    // Reads a whole workbook from the stream into the host. Throws the
    // failure's code (kErrNotReadable for a workbook without a worksheet);
    // kErrSheetTruncated after everything that fits was sent.
    static void ImportFrom(LStream& source, UInt64 baseItems = kBaseItems);
    // Whether the stream starts like an XML spreadsheet.
    static bool LooksLikeWorkbook(LStream& source);

private:
    // Throws the parser's error when the file breaks before its first element.
    static bool FirstElementIsWorkbook(LStream& source);
};
