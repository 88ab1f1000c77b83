// The record layouts of Excel 97-2003 (BIFF8) workbooks.
#pragma once

#include "plugins/excel/ExRecordVariants.h"

class ExBiff8Variants : public ExRecordVariants {
public:
    UInt16 GetBiffVersion() const override { return 0x0600; }
    UInt32 GetInitialTextEncoding() const override { return 0x0100; }
    bool HasSharedStrings() const override { return true; }
    bool ReencodesEarlyBuilds() const override { return true; }
    bool ReadsImageData() const override { return false; }

    void ReadSheetName(ExRecordReader& reader, UInt8 count, const ExWorkbook& book,
        std::vector<UniChar>& name) const override;
    void ReadFontName(ExRecordReader& reader, const ExWorkbook& book, std::vector<UniChar>& name) const override;
    OSErr ReadFormats(const ExWorkbook& book, ExFormatList& list, const UInt8* bytes, size_t size,
        size_t& runLength) const override;
    ExXF ReadXF(const ExRecord& record) const override;
    bool ReadName(const ExRecord& record, const ExWorkbook& book, ExName& name) const override;
    bool IsCellRecord(UInt16 id) const override;
    bool ReadCellText(const ExRecord& record, ExWorkbook& book, std::vector<UniChar>& text,
        std::vector<ExFormatRun>& runs) const override;
    void ReadStringRecord(const ExRecordStream& stream, const ExRecord& record, const ExWorkbook& book,
        std::vector<UniChar>& text) const override;
    void ReadTextBoxChars(const UInt8* data, size_t size, size_t wanted, const ExWorkbook& book,
        std::vector<UniChar>& text) const override;

    // Characters of a string whose option byte has been read: UTF-16 with
    // bit 0, else one byte each (the Latin 1 half of Unicode). As many of the
    // count as the reader holds.
    static void ReadChars(ExRecordReader& reader, size_t count, UInt8 option, std::vector<UniChar>& out);
};
