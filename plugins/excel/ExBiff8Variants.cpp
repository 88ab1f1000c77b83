/*
 * Reads the parts of BIFF8 records whose layout depends on the format. Sheet names, font names,
 * LABEL cells and text boxes share ReadChars, after their own code has read the option byte that
 * gives the character width. Shared strings come from the workbook's table and STRING records from
 * a reader that follows CONTINUE records. The class has no fields, so results depend only on the
 * arguments.
 */
#include "plugins/excel/ExBiff8Variants.h"

#include "plugins/common/ExFormatList.h"
#include "plugins/excel/globals/ExFont.h"
#include "plugins/excel/globals/ExName.h"
#include "plugins/excel/globals/ExWorkbook.h"
#include "plugins/excel/globals/ExXF.h"

#include <algorithm>

void ExBiff8Variants::ReadChars(ExRecordReader& reader, size_t count, UInt8 option, std::vector<UniChar>& out)
{
    const bool wide = option & 0x01;
    // The count comes from the file, so it is cut to what the record holds: 10 wide characters
    // with 7 bytes left become 3, and 6 bytes are skipped.
    count = std::min(count, wide ? reader.Left() / 2 : reader.Left());
    out.resize(count);
    const UInt8* bytes = reader.Here();
    for (size_t i = 0; i < count; ++i)
        out[i] = wide ? GetLE16(bytes + 2 * i) : bytes[i];
    reader.Skip(wide ? 2 * count : count);
}

void ExBiff8Variants::ReadSheetName(ExRecordReader& reader, UInt8 count, const ExWorkbook&,
    std::vector<UniChar>& name) const
{
    UInt8 option = 0;
    name.clear();
    if (reader.ReadU8(option))
        ReadChars(reader, count, option, name);
}

void ExBiff8Variants::ReadFontName(ExRecordReader& reader, const ExWorkbook&, std::vector<UniChar>& name) const
{
    UInt8 count = 0;
    UInt8 option = 0;
    name.clear();
    if (reader.ReadU8(count) && reader.ReadU8(option))
        ReadChars(reader, count, option, name);
}

OSErr ExBiff8Variants::ReadFormats(const ExWorkbook&, ExFormatList& list, const UInt8* bytes, size_t size,
    size_t& runLength) const
{
    return list.ReadRecords(bytes, size, runLength);
}

ExXF ExBiff8Variants::ReadXF(const ExRecord& record) const
{
    return ExXF::FromBiff8(record.data, record.header.length);
}

bool ExBiff8Variants::ReadName(const ExRecord& record, const ExWorkbook& book, ExName& name) const
{
    return ReadBiff8Name(record, book.GetExternSheet(), name);
}

bool ExBiff8Variants::IsCellRecord(UInt16 id) const
{
    switch (id) {
    case kRecFormula:
    case kRecMulRK:
    case kRecMulBlank:
    case kRecLabelSST:
    case kRecBlank:
    case kRecNumber:
    case kRecLabel:
    case kRecBoolErr:
    case kRecRK:
        return true;
    default:
        return false;
    }
}

// Any record other than LABELSST is read as a LABEL, so callers must pass text cells only. A LABEL
// leaves runs empty, and one cut short still returns true with the characters it has.
bool ExBiff8Variants::ReadCellText(const ExRecord& record, ExWorkbook& book, std::vector<UniChar>& text,
    std::vector<ExFormatRun>& runs) const
{
    text.clear();
    runs.clear();
    if (record.header.id == kRecLabelSST) {
        // The string index follows row, column and XF, two bytes each, hence offset 6.
        ExSST* strings = book.GetStringsTable();
        return strings && strings->ReadStringByIndex(GetLE32(record.data + 6), text, &runs);
    }
    // LABEL: a string of its own after row, column and XF.
    ExRecordReader reader(record);
    UInt16 count = 0;
    UInt8 option = 0;
    if (!reader.Skip(6) || !reader.ReadU16(count) || !reader.ReadU8(option))
        return false;
    ReadChars(reader, count, option, text);
    return true;
}

void ExBiff8Variants::ReadStringRecord(const ExRecordStream& stream, const ExRecord& record, const ExWorkbook&,
    std::vector<UniChar>& text) const
{
    // A long result goes on in CONTINUE records like a shared string.
    ExContinueReader reader(stream, record);
    // A failed read clears the text, so the caller gets no partial string.
    if (!reader.ReadString(text, nullptr))
        text.clear();
}

void ExBiff8Variants::ReadTextBoxChars(const UInt8* data, size_t size, size_t wanted, const ExWorkbook&,
    std::vector<UniChar>& text) const
{
    // Each record of a text box's characters begins with its own option byte.
    ExRecordReader reader(data, size);
    UInt8 option = 0;
    if (!reader.ReadU8(option))
        return;
    // ReadChars resizes and overwrites its output, so reading straight into text would lose the
    // characters of earlier records.
    std::vector<UniChar> chars;
    ReadChars(reader, wanted, option, chars);
    text.insert(text.end(), chars.begin(), chars.end());
}
