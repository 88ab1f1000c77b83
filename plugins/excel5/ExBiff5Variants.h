// The record layouts of Excel 5/95 (BIFF5) workbooks: 8-bit texts in the
// workbook's code page, no shared strings, 16-byte cell formats, and
// pictures in IMDATA records.
#pragma once

#include "plugins/excel/ExRecordVariants.h"

#include <memory>

class CEncToUnicode;

class ExBiff5Variants : public ExRecordVariants {
public:
    ExBiff5Variants();
    ~ExBiff5Variants() override;

    UInt16 GetBiffVersion() const override { return 0x0500; }
    UInt32 GetInitialTextEncoding() const override { return 0x0500; } // Windows Latin 1
    bool HasSharedStrings() const override { return false; }
    bool ReencodesEarlyBuilds() const override { return false; }
    bool ReadsImageData() const override { return true; }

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

    // The 3-D reference or area a name's formula starts with (the sheet is
    // in the token); false for any other token or one cut short.
    static bool GetNameArea(const UInt8* formula, size_t length, ExName& name);

private:
    // 8-bit text in an encoding to UTF-16; nothing on a conversion failure.
    void Decode(const UInt8* bytes, size_t count, UInt32 encoding, std::vector<UniChar>& out) const;

    // The converter of the encoding last used, kept between texts.
    mutable std::unique_ptr<CEncToUnicode> mConverter;
    mutable UInt32 mConverterEncoding = 0;
};
