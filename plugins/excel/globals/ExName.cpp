/*
 * Reads a NAME record into a name text and one rectangle on one sheet. ReadBiff8Name takes the
 * fixed fields and the characters, then hands the formula bytes to ExReferenceParser. The parser
 * turns the first token into an area and resolves its sheet through the external-sheet table, so
 * that table must be filled before names are read. A false result may leave the name partly
 * filled, so callers must drop it.
 */
#include "plugins/excel/globals/ExName.h"

#include "foundation/CUnicodeToEnc.h"
#include "plugins/common/ExUtils.h"
#include "plugins/excel/globals/ExExternSheet.h"
#include "plugins/excel/records/ExRecordReader.h"
#include "toolbox/memory/MacMemory.h"

#include <cstring>

namespace {

constexpr UInt16 kBuiltIn = 0x0020;

// Base token numbers: the class bits (0x20, 0x40, 0x60) are masked off.
constexpr UInt8 kTokenRef3D = 0x1A;
constexpr UInt8 kTokenArea3D = 0x1B;

bool SheetOf(const ExExternSheet* table, UInt16 xti, UInt16& sheet)
{
    ExXTI entry {};
    if (!table || !table->GetXTIByIndex(xti, entry))
        return false;
    // From 0xFFFE on the value names no sheet and must not pass as a sheet position.
    if (!table->IsInternal(entry) || entry.firstSheet >= 0xFFFE)
        return false;
    sheet = entry.firstSheet;
    return true;
}

} // namespace

const char* ExName::BuiltInName(UInt16 code)
{
    static const char* const kNames[13] = {"Consolidate_Area", "Auto_Open", "Auto_Close", "Extract", "Database",
        "Criteria", "Print_Area", "Print_Titles", "Recorder", "Data_Form", "Auto_Activate", "Auto_Deactivate",
        "Sheet_Title"};
    return code < 13 ? kNames[code] : nullptr;
}

std::vector<UInt8> ExName::ToSystemText(const UniChar* units, size_t count)
{
    std::vector<UInt8> text;
    if (count == 0)
        return text;
    UInt32 system = 0;
    ExUtils::GetSystemTextEncoding(&system);
    // Convert counts bytes, so the UTF-16 length is doubled. The returned handle is released here;
    // a null one leaves the text empty, which makes ReadBiff8Name drop the name.
    if (Handle converted = CUnicodeToEnc(system).Convert(reinterpret_cast<const char*>(units), count * 2)) {
        text.assign(reinterpret_cast<UInt8*>(*converted), reinterpret_cast<UInt8*>(*converted) + GetHandleSize(converted));
        DisposeHandle(converted);
    }
    return text;
}

bool ExReferenceParser::GetNameArea(const ExExternSheet* table, const UInt8* formula, size_t length, ExName& name)
{
    // A token without class bits is no operand such as a reference, so its low five bits must not
    // be compared with the base numbers.
    if (length < 1 || (formula[0] & 0x60) == 0)
        return false;
    // All three classes of a token meet in one number: 0x3B, 0x5B and 0x7B all give 0x1B, a 3-D
    // area.
    const UInt8 token = formula[0] & 0x1F;
    if (token == kTokenRef3D && length >= 7) {
        if (!SheetOf(table, GetLE16(formula + 1), name.sheet))
            return false;
        // The column is taken from the low byte alone; a single cell becomes an area with equal
        // corners.
        const GridCell cell {GetLE16(formula + 3), UInt16(formula[5])};
        name.area = {cell, cell};
        return true;
    }
    if (token == kTokenArea3D && length >= 11) {
        if (!SheetOf(table, GetLE16(formula + 1), name.sheet))
            return false;
        // Both rows come before both columns in the token: rows at 3 and 5, columns at 7 and 9.
        name.area.topLeft = {GetLE16(formula + 3), UInt16(formula[7])};
        name.area.bottomRight = {GetLE16(formula + 5), UInt16(formula[9])};
        return true;
    }
    return false;
}

bool ReadBiff8Name(const ExRecord& record, const ExExternSheet* table, ExName& name)
{
    ExRecordReader reader(record);
    UInt16 flags = 0;
    UInt8 length = 0;
    UInt16 formulaSize = 0;
    UInt8 option = 0;
    // The fixed part is 14 bytes, followed by the option byte that precedes the characters.
    if (!reader.ReadU16(flags) || !reader.Skip(1) || !reader.ReadU8(length) || !reader.ReadU16(formulaSize)
        || !reader.Skip(8) || length == 0 || !reader.ReadU8(option))
        return false;
    // The name's characters: UTF-16 with option bit 0, else one byte each (Latin 1).
    const bool wide = option & 0x01;
    const size_t bytes = size_t(length) * (wide ? 2 : 1);
    if (reader.Left() < bytes)
        return false;
    std::vector<UniChar> units(length);
    for (size_t i = 0; i < length; ++i)
        units[i] = wide ? GetLE16(reader.Here() + 2 * i) : reader.Here()[i];
    reader.Skip(bytes);
    // A built-in name stores its code as its single character: 6 gives Print_Area. An unknown code
    // drops the name.
    if ((flags & kBuiltIn) && length == 1) {
        const char* builtIn = ExName::BuiltInName(units[0]);
        if (!builtIn)
            return false;
        name.text.assign(builtIn, builtIn + std::strlen(builtIn));
    } else {
        name.text = ExName::ToSystemText(units.data(), units.size());
    }
    if (formulaSize == 0 || reader.Left() < formulaSize)
        return false;
    return !name.text.empty() && ExReferenceParser::GetNameArea(table, reader.Here(), formulaSize, name);
}
