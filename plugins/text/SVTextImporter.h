// The delimited-text importer: one sheet of text cells from 8-bit text in
// the import encoding or UTF-8, or UTF-16 text with a byte-order mark.
#pragma once

#include "plugins/common/SVImporter.h"

class SVDelimTextStream;

class SVTextImporter : public SVImporter {
public:
    // What a sheet holds: larger files are cut and the run answers kErrSheetTruncated.
    static constexpr UInt32 kMaxRow = 65534;   // 0xFFFF stands for "the last row"
    static constexpr UInt32 kMaxColumn = 256;
    static constexpr UInt32 kMaxFieldChars = 32767; // UTF-16 units

    // Before the importer is chosen: a file that is no text in any encoding is refused with what it
    // seems to be, so nothing is asked about it.
    SInt16 CheckFile() override;
    // Phase 0: announces the file kind (format 4); its errors are ignored.
    void HandleInitAll() override;
    // Phase 1: reads the whole file into one sheet.
    void HandleImport() override;

    // The encoding a file is read in, from what its bytes are (kSVFileText...), the encoding the
    // host answered and whether that is the user's choice for the file (kSVDelimitersEncodingChosen).
    static UInt32 EncodingToRead(UInt8 fileText, UInt32 answer, bool userChose);

private:
    // Returns true when cells were left out because the sheet cannot hold them.
    static bool ReadCells(SVDelimTextStream& stream, SInt64 fileLength);
};
