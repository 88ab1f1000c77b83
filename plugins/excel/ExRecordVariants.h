// What differs between the Excel 97 (BIFF8) and the Excel 5/95 (BIFF5)
// record formats. The reader is one: each bundle hands it the variants of
// its format, and the reader asks them wherever a record's layout differs.
#pragma once

#include "plugins/excel/records/ExContinueReader.h"
#include "plugins/excel/records/ExRecordReader.h"

#include <vector>

class ExExternSheet;
class ExFormatList;
class ExWorkbook;
struct ExName;
struct ExXF;

class ExRecordVariants {
public:
    virtual ~ExRecordVariants() = default;

    // The BOF version of the format (0x0600, 0x0500).
    virtual UInt16 GetBiffVersion() const = 0;
    // The encoding of 8-bit texts until a CODEPAGE record names one.
    virtual UInt32 GetInitialTextEncoding() const = 0;
    // Whether the format has shared strings, external sheets and supporting
    // links (their records are stepped over otherwise).
    virtual bool HasSharedStrings() const = 0;
    // Whether texts of workbooks from early builds are decoded again with
    // their fonts' encodings when delivered.
    virtual bool ReencodesEarlyBuilds() const = 0;
    // Whether a sheet's pictures come in IMDATA records after their OBJ
    // records (else from the drawing layer).
    virtual bool ReadsImageData() const = 0;

    // Globals
    // A BOUNDSHEET's name after the offset, options and length byte: reader
    // stands on the name, count is the length byte.
    virtual void ReadSheetName(ExRecordReader& reader, UInt8 count, const ExWorkbook& book,
        std::vector<UniChar>& name) const = 0;
    // A FONT record's name; reader stands on its length byte.
    virtual void ReadFontName(ExRecordReader& reader, const ExWorkbook& book, std::vector<UniChar>& name) const = 0;
    // The run of FORMAT records at the start of bytes into list (see
    // ExFormatList::ReadRecords); runLength gets the bytes of its good records.
    virtual OSErr ReadFormats(const ExWorkbook& book, ExFormatList& list, const UInt8* bytes, size_t size,
        size_t& runLength) const = 0;
    // One XF record in the Excel 97 form.
    virtual ExXF ReadXF(const ExRecord& record) const = 0;
    // A NAME record; false for a name the host does not get.
    virtual bool ReadName(const ExRecord& record, const ExWorkbook& book, ExName& name) const = 0;

    // Sheets
    // Whether the record is one of the format's cell records.
    virtual bool IsCellRecord(UInt16 id) const = 0;
    // The text of a text cell (LABEL, and LABELSST or RSTRING) with its
    // rich-text runs; false when the cell has no text (a shared string that
    // does not exist).
    virtual bool ReadCellText(const ExRecord& record, ExWorkbook& book, std::vector<UniChar>& text,
        std::vector<ExFormatRun>& runs) const = 0;
    // The text of a STRING record, a formula's text result.
    virtual void ReadStringRecord(const ExRecordStream& stream, const ExRecord& record, const ExWorkbook& book,
        std::vector<UniChar>& text) const = 0;
    // Appends to text at most wanted characters of a text box that one
    // CONTINUE record after a TXO record holds.
    virtual void ReadTextBoxChars(const UInt8* data, size_t size, size_t wanted, const ExWorkbook& book,
        std::vector<UniChar>& text) const = 0;
};
