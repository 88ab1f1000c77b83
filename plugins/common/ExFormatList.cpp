/*
 * Turns the workbook's run of number format records into owned format objects and renders cell
 * values through them. Records are read from raw bytes, or single codes are added, and both end in
 * the same sorted list. Rendering looks an ID up there first and falls back on one default object
 * that is re-pointed at each miss. That object is shared by all lists, so a miss in one list
 * changes what an earlier miss in another returned.
 */
#include "plugins/common/ExFormatList.h"

#include "framework/core/LException.h"
#include "plugins/common/ExFormIndxComp.h"
#include "toolbox/memory/MacMemory.h"

#include <memory>
#include <bit>
#include <cstring>

namespace {

constexpr UInt32 kTextEncodingUnicodeDefault = 0x0100;
constexpr UInt32 kTextEncodingUSASCII = 0x0600;

UInt16 ReadLE16(const UInt8* p)
{
    return UInt16(p[0] | p[1] << 8);
}

} // namespace

ExFormatList::ExFormatList() : mFormats(new ExFormIndxComp, true)
{
}

ExFormatList::~ExFormatList()
{
    // Going from the last entry down means a removal never shifts an entry still to be visited.
    for (ArrayIndexT index = ArrayIndexT(mFormats.GetCount()); index >= LArray::index_First; --index) {
        ExFormat* format = mFormats[index];
        mFormats.RemoveItemsAt(1, index);
        delete format;
    }
}

ExFormat& ExFormatList::DefaultFormat()
{
    static ExFormat sDefaultFormat;
    return sDefaultFormat;
}

OSErr ExFormatList::ReadRecords(const UInt8* bytes, size_t size, size_t& runLength)
{
    size_t at = 0;
    // The checks below keep at within size, so the subtraction cannot wrap. One to three leftover
    // bytes end the run without an error.
    while (size - at >= 4) {
        const UInt16 id = ReadLE16(bytes + at);
        const UInt16 length = ReadLE16(bytes + at + 2);
        if (id != kFormatRecord)
            break;
        // Five bytes come before the code: ID, character count and the wide flag.
        if (length > size - at - 4 || length < 5) {
            runLength = at;
            return kFormatListNotReadable;
        }
        const UInt8* data = bytes + at + 4;
        ExFormatPrefix prefix = {ReadLE16(data), ReadLE16(data + 2)};
        const bool wide = data[4] != 0;
        // The count is in characters, not bytes: 4 wide characters take 8 bytes, so the record's
        // length must be at least 13.
        const size_t codeBytes = size_t(prefix.length) * (wide ? 2 : 1);
        if (codeBytes > size_t(length) - 5) {
            runLength = at;
            return kFormatListNotReadable;
        }
        Handle code = NewHandle(Size(codeBytes));
        ThrowIfMemFail_(code);
        if (codeBytes)
            std::memcpy(*code, data + 5, codeBytes);
        // The workbook stores UTF-16 little-endian: swap where the machine is not.
        const UInt8 swap = std::endian::native == std::endian::big ? 1 : 0;
        // Held by the unique_ptr until the list has it, so a throwing AddItem does not leak the
        // format.
        auto format = std::make_unique<ExFormat>(&prefix, code,
            wide ? kTextEncodingUnicodeDefault : kTextEncodingUSASCII, swap);
        mFormats.AddItem(format.get());
        format.release(); // the list owns it now
        at += 4 + size_t(length);
    }
    runLength = at;
    return noErr;
}

void ExFormatList::AddFormat(UInt16 formatID, Handle code)
{
    // The prefix counts UTF-16 units: a 10-byte handle gives 5.
    ExFormatPrefix prefix = {formatID, UInt16(code ? GetHandleSize(code) / 2 : 0)};
    auto format = std::make_unique<ExFormat>(&prefix, code, kTextEncodingUnicodeDefault, 0);
    mFormats.AddItem(format.get());
    format.release(); // the list owns it now
}

ExFormat* ExFormatList::FindListedFormat(UInt16 formatID)
{
    const ArrayIndexT index = mFormats.FetchIndexOfKey(&formatID);
    return index != LArray::index_Bad ? mFormats[index] : nullptr;
}

ExFormat* ExFormatList::FindFormatByID(UInt16 formatID)
{
    if (const ArrayIndexT index = mFormats.FetchIndexOfKey(&formatID); index != LArray::index_Bad)
        return mFormats[index];
    ExFormat& fallback = DefaultFormat();
    // An ID without a built-in code is shown as format 0.
    fallback.SetIndex(ExFormat::GetInternalFormat(formatID) ? formatID : 0);
    return &fallback;
}

Handle ExFormatList::FormatNumber(double& value, UInt16 formatID, UInt8& color, SVFormatInfo& info,
    const UniChar*& code, UInt32& codeBytes)
{
    ExFormat* format = FindFormatByID(formatID);
    // With 1 a date section rewrites the caller's value to its 1904 serial, unless the 1904 system
    // is already in use.
    UInt8 dateShift = 1;
    Handle text = format->FormatNumber(value, color, info, dateShift);
    code = format->GetFormatStringPtr(codeBytes);
    return text;
}

void ExFormatList::FormatText(UniChar** text, UInt16 formatID, UInt8& color, UInt8& changed, SVFormatInfo& info,
    const UniChar*& code, UInt32& codeBytes)
{
    ExFormat* format = FindFormatByID(formatID);
    // The text's handle is resized and overwritten in place, so no new one is returned.
    format->FormatText(text, color, changed, info);
    code = format->GetFormatStringPtr(codeBytes);
}
