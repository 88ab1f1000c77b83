/*
 * Turns BIFF5 records into the importer's cell formats, names, number formats and texts. Counts
 * stored in a record are clipped to, or checked against, the bytes present before text is read.
 * Text then goes through Decode, except the cell text of symbol fonts, which is mapped byte by
 * byte. Decode keeps its last converter in mutable members, so these const methods still change
 * state that later calls share. ReadName passes the formula behind a name to GetNameArea, which
 * accepts only a 3-D cell or area.
 */
#include "plugins/excel5/ExBiff5Variants.h"

#include "foundation/CEncToUnicode.h"
#include "framework/core/LException.h"
#include "plugins/common/ExFormatList.h"
#include "plugins/excel/globals/ExFont.h"
#include "plugins/excel/globals/ExName.h"
#include "plugins/excel/globals/ExWorkbook.h"
#include "plugins/excel/globals/ExXF.h"
#include "toolbox/fonts/SymbolFontCharacters.h"
#include "toolbox/memory/MacMemory.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr UInt16 kBuiltIn = 0x0020;
constexpr UInt8 kTokenRef3D = 0x1A;
constexpr UInt8 kTokenArea3D = 0x1B;

// Rotation of the host's cell style from the Excel 5 orientation.
UInt8 RotationOf(UInt16 orientation)
{
    // The mask drops the group bits that the caller's shift leaves above the orientation: 0x7D & 3
    // is 1, which gives 255 (stacked).
    static const UInt8 kRotations[4] = {0, 255, 90, 180};
    return kRotations[orientation & 3];
}

} // namespace

ExBiff5Variants::ExBiff5Variants() = default;
// Defined here because the unique_ptr member needs the complete CEncToUnicode to delete it, and
// the header only declares that class.
ExBiff5Variants::~ExBiff5Variants() = default;

void ExBiff5Variants::Decode(const UInt8* bytes, size_t count, UInt32 encoding, std::vector<UniChar>& out) const
{
    out.clear();
    if (count == 0)
        return;
    // BIFF5 texts are 8-bit whatever CODEPAGE says: some writers name UTF-16
    // (1200, 1201), which would pair the bytes into CJK characters.
    constexpr UInt32 kUnicodeBase = 0x0100;
    constexpr UInt32 kUTF32Format = 3;
    // The low 16 bits hold the base encoding and the top six the format; Unicode in another format
    // is left as it is.
    if ((encoding & 0xFFFF) == kUnicodeBase && (encoding >> 26 == 0 || encoding >> 26 == kUTF32Format))
        encoding = GetInitialTextEncoding();
    try {
        if (!mConverter || mConverterEncoding != encoding) {
            // Dropped before the new one is built: if the constructor throws, the null pointer
            // makes the next call try again, whatever mConverterEncoding still says.
            mConverter.reset();
            mConverter = std::make_unique<CEncToUnicode>(encoding);
            mConverterEncoding = encoding;
        }
        Handle units = mConverter->Convert(reinterpret_cast<const char*>(bytes), count);
        const UniChar* chars = reinterpret_cast<const UniChar*>(*units);
        // The handle's size is in bytes, hence the halving; the units must be copied out before
        // the handle is disposed of.
        out.assign(chars, chars + GetHandleSize(units) / 2);
        DisposeHandle(units);
    } catch (const LException& e) {
        // Lack of memory must reach the caller and not pass for a missing converter.
        if (e.GetErrorCode() == memFullErr)
            throw;
        // An encoding without a converter: the bytes as Latin 1.
        out.assign(bytes, bytes + count);
    }
}

void ExBiff5Variants::ReadSheetName(ExRecordReader& reader, UInt8 count, const ExWorkbook& book,
    std::vector<UniChar>& name) const
{
    // The workbook's code page when it names one; else the first font's encoding.
    const size_t length = std::min<size_t>(count, reader.Left());
    Decode(reader.Here(), length, book.HasCodePage() ? book.GetTextEncoding() : book.GetDefaultEncoding(), name);
    reader.Skip(length);
}

void ExBiff5Variants::ReadFontName(ExRecordReader& reader, const ExWorkbook& book, std::vector<UniChar>& name) const
{
    // In the workbook's code page: fonts come before the first font's encoding is known.
    UInt8 count = 0;
    // Cleared first, so a record that ends before the count leaves an empty name and not the
    // previous one.
    name.clear();
    if (!reader.ReadU8(count))
        return;
    const size_t length = std::min<size_t>(count, reader.Left());
    Decode(reader.Here(), length, book.HasCodePage() ? book.GetTextEncoding() : GetInitialTextEncoding(), name);
    reader.Skip(length);
}

OSErr ExBiff5Variants::ReadFormats(const ExWorkbook& book, ExFormatList& list, const UInt8* bytes, size_t size,
    size_t& runLength) const
{
    // FORMAT: u16 index, u8 length, the code in the workbook's code page.
    size_t at = 0;
    std::vector<UniChar> code;
    // The subtraction can't wrap: a record is only stepped over once it is known to fit, so at
    // never exceeds size.
    while (size - at >= 4 && GetLE16(bytes + at) == kRecFormat) {
        const size_t length = GetLE16(bytes + at + 2);
        const UInt8* data = bytes + at + 4;
        // The order matters: the record must fit and have its three fixed bytes before data[2] is
        // read and 3 is subtracted. An 8-byte code needs a length of at least 11, and at then
        // moves on by 15.
        if (length > size - at - 4 || length < 3 || size_t(data[2]) > length - 3)
            break;
        Decode(data + 3, data[2], book.GetTextEncoding(), code);
        Handle units = nullptr;
        ThrowIfOSErr_(PtrToHand(code.data(), &units, long(code.size() * sizeof(UniChar))));
        list.AddFormat(GetLE16(data), units);
        at += 4 + length;
    }
    runLength = at;
    // Stopping at another record, or at a tail too short for a header, is the normal end. Stopping
    // at a FORMAT record means it was malformed, and runLength then gives its offset.
    return at < size && size - at >= 4 && GetLE16(bytes + at) == kRecFormat ? kFormatListNotReadable : noErr;
}

ExXF ExBiff5Variants::ReadXF(const ExRecord& record) const
{
    // Zero-filled, so fields missing from a short record read as 0; bytes past 16 are ignored.
    UInt8 bytes[16] = {};
    std::memcpy(bytes, record.data, std::min<size_t>(record.header.length, sizeof bytes));
    const UInt16 w3 = GetLE16(bytes + 6);
    const UInt32 fill = GetLE32(bytes + 8);
    const UInt32 lines = GetLE32(bytes + 12);
    ExXF xf;
    xf.fontIndex = GetLE16(bytes);
    xf.formatID = GetLE16(bytes + 2);
    xf.protection = GetLE16(bytes + 4);
    // Alignment bits stay in the low byte and the rotation goes in the high one: w3 = 0x7D03 gives
    // 0xFF03.
    xf.alignment = UInt16((w3 & 0x00FF) | RotationOf(w3 >> 8) << 8);
    xf.textControl = w3 & 0xFC00; // the groups used; no indent, shrink or reading order
    const UInt16 top = lines & 0x07;
    const UInt16 left = (lines >> 3) & 0x07;
    const UInt16 right = (lines >> 6) & 0x07;
    // The bottom line's style and colour sit in the fill word, unlike those of the other three
    // sides. Left 3, right 6, top 1 and bottom 2 pack to 0x2163.
    const UInt16 bottom = (fill >> 22) & 0x07;
    xf.borderStyles = UInt16(left | right << 4 | top << 8 | bottom << 12);
    xf.borderColors = UInt16(((lines >> 16) & 0x7F) | ((lines >> 23) & 0x7F) << 7);
    // Top colour, bottom colour from bit 7, fill pattern from bit 26: colours 12 and 12 with
    // pattern 1 give 0x0400060C.
    xf.moreColors = ((lines >> 9) & 0x7F) | ((fill >> 25) & 0x7F) << 7 | ((fill >> 16) & 0x3F) << 26;
    xf.fillColors = UInt16((fill & 0x7F) | ((fill >> 7) & 0x7F) << 7);
    return xf;
}

bool ExBiff5Variants::GetNameArea(const UInt8* formula, size_t length, ExName& name)
{
    // The class bits must be set, as 0x1A and 0x1B without them are other tokens; 0x3A passes and
    // reduces to 0x1A.
    if (length < 1 || (formula[0] & 0x60) == 0)
        return false;
    const UInt8 token = formula[0] & 0x1F;
    // After the token: external-sheet index, 8 reserved bytes, first and last sheet.
    if (token == kTokenRef3D && length >= 18) {
        const UInt16 sheet = GetLE16(formula + 11);
        if (sheet == 0xFFFF)
            return false; // a deleted sheet
        name.sheet = sheet;
        // The row's two high bits are flags, not part of the number: 0xC000 is row 0.
        const GridCell cell {UInt16(GetLE16(formula + 15) & 0x3FFF), formula[17]};
        name.area = {cell, cell};
        return true;
    }
    if (token == kTokenArea3D && length >= 21) {
        const UInt16 sheet = GetLE16(formula + 11);
        if (sheet == 0xFFFF)
            return false;
        name.sheet = sheet;
        // Both rows come before both columns, so the corners are read from 15 and 19, then 17 and
        // 20. Only the first sheet of the range is used.
        name.area.topLeft = {UInt16(GetLE16(formula + 15) & 0x3FFF), formula[19]};
        name.area.bottomRight = {UInt16(GetLE16(formula + 17) & 0x3FFF), formula[20]};
        return true;
    }
    return false;
}

bool ExBiff5Variants::ReadName(const ExRecord& record, const ExWorkbook& book, ExName& name) const
{
    ExRecordReader reader(record);
    UInt16 flags = 0;
    UInt8 length = 0;
    UInt16 formulaSize = 0;
    if (!reader.ReadU16(flags) || !reader.Skip(1) || !reader.ReadU8(length) || !reader.ReadU16(formulaSize)
        || !reader.Skip(8) || length == 0 || reader.Left() < length)
        return false;
    // A built-in name is stored as a one-byte code, such as 6 for Print_Area; a flagged name of
    // another length is read as ordinary text.
    if ((flags & kBuiltIn) && length == 1) {
        const char* builtIn = ExName::BuiltInName(reader.Here()[0]);
        if (!builtIn)
            return false;
        name.text.assign(builtIn, builtIn + std::strlen(builtIn));
    } else {
        std::vector<UniChar> units;
        Decode(reader.Here(), length, book.GetTextEncoding(), units);
        name.text = ExName::ToSystemText(units.data(), units.size());
    }
    reader.Skip(length);
    if (formulaSize == 0 || reader.Left() < formulaSize)
        return false;
    // On false, name.text may already be set, so callers must go by the result.
    return !name.text.empty() && GetNameArea(reader.Here(), formulaSize, name);
}

bool ExBiff5Variants::IsCellRecord(UInt16 id) const
{
    switch (id) {
    case kRecFormula:
    case kRecMulRK:
    case kRecMulBlank:
    case kRecRString:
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

bool ExBiff5Variants::ReadCellText(const ExRecord& record, ExWorkbook& book, std::vector<UniChar>& text,
    std::vector<ExFormatRun>& runs) const
{
    text.clear();
    runs.clear();
    ExRecordReader reader(record);
    UInt16 xf = 0;
    UInt16 count = 0;
    if (!reader.Skip(4) || !reader.ReadU16(xf) || !reader.ReadU16(count))
        return false;
    // A count larger than the record holds is clipped, so a truncated cell still yields the text
    // it has.
    const size_t length = std::min<size_t>(count, reader.Left());
    const UInt8* bytes = reader.Here();
    // A symbol font's bytes are its glyphs, not characters of the code page: each is read as the
    // character that stands for it.
    const ExFont* font = book.GetFontByXFIndex(xf);
    const bool symbol = font && font->IsSymbol();
    if (symbol) {
        text.resize(length);
        std::transform(bytes, bytes + length, text.begin(), grix::fonts::SymbolFontUnitOf);
    } else {
        Decode(bytes, length, book.GetTextEncoding(), text);
    }
    reader.Skip(length);
    UInt8 runCount = 0;
    // A rich string cut off before its run count is still a valid cell, just without runs.
    if (record.header.id != kRecRString || !reader.ReadU8(runCount))
        return true;
    std::vector<UniChar> prefix;
    for (UInt8 i = 0; i < runCount; ++i) {
        UInt8 first = 0;
        UInt8 fontIndex = 0;
        if (!reader.ReadU8(first) || !reader.ReadU8(fontIndex))
            break;
        // Runs count bytes; in double-byte code pages a character takes more than one.
        UInt16 start = first;
        // Equal sizes mean byte offsets serve as unit offsets. Otherwise the bytes before the run
        // are decoded and counted: in 93 FA 96 7B 78 79 (Shift-JIS), byte 4 becomes unit 2.
        if (!symbol && text.size() != length) {
            Decode(bytes, std::min<size_t>(first, length), book.GetTextEncoding(), prefix);
            start = UInt16(prefix.size());
        }
        // Runs keep the record's order and aren't checked against the text's length: a start of 40
        // in "short" is passed on as 40.
        runs.push_back({start, fontIndex});
    }
    return true;
}

void ExBiff5Variants::ReadStringRecord(const ExRecordStream&, const ExRecord& record, const ExWorkbook& book,
    std::vector<UniChar>& text) const
{
    text.clear();
    if (record.header.length < 2)
        return;
    // The count is clipped to what follows its own two bytes; the check above keeps this
    // subtraction from wrapping.
    const size_t length = std::min<size_t>(GetLE16(record.data), record.header.length - 2u);
    Decode(record.data + 2, length, book.GetTextEncoding(), text);
}

void ExBiff5Variants::ReadTextBoxChars(const UInt8* data, size_t size, size_t wanted, const ExWorkbook& book,
    std::vector<UniChar>& text) const
{
    // Excel 5 text boxes hold 8-bit characters in the workbook's code page, without an option byte.
    std::vector<UniChar> chars;
    // Decoded into a separate vector because Decode clears its output, while this method must
    // append to what text already holds.
    Decode(data, std::min(size, wanted), book.GetTextEncoding(), chars);
    text.insert(text.end(), chars.begin(), chars.end());
}
