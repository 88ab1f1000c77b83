/*
 * Fills a SummaryInfo with the texts and counts of a compound file's summary stream.
 * Get_SummaryInfo opens the stream and SummaryInfo_Load parses it in two passes, first for the
 * code page and then for the values, because the code page may stand after texts that need it. A
 * header or section that does not fit the stream throws, while a property that does not fit is
 * skipped. The text handles belong to the SummaryInfo until Dispose.
 */
#include "plugins/excel/compound/CSummaryInfo.h"

#include "foundation/CEncToUnicode.h"
#include "foundation/CUnicodeToEnc.h"
#include "plugins/common/ExUtils.h"
#include "plugins/excel/compound/TPPSFile.h"
#include "protocol/XPluginProtocol.h"
#include "toolbox/memory/MacMemory.h"

#include <memory>

namespace {

constexpr UInt32 kPropertyCodePage = 1;
constexpr UInt32 kTypeI2 = 2;
constexpr UInt32 kTypeI4 = 3;
constexpr UInt32 kTypeString = 30;     // VT_LPSTR: bytes in the set's code page
constexpr UInt32 kTypeWideString = 31; // VT_LPWSTR: UTF-16 characters
constexpr UInt16 kCodePageUTF16 = 1200;

UInt32 GetLE32(const UInt8* p)
{
    return UInt32(p[0]) | UInt32(p[1]) << 8 | UInt32(p[2]) << 16 | UInt32(p[3]) << 24;
}

struct HandleDeleter {
    void operator()(Handle h) const { DisposeHandle(h); }
};
using OwnedHandle = std::unique_ptr<std::remove_pointer_t<Handle>, HandleDeleter>;

// The property's text in the system encoding, or null for an empty one.
Handle ConvertText(const UInt8* bytes, size_t length, bool wide, UInt32 encoding)
{
    // Texts are stored with their terminator (sometimes with more padding).
    const size_t unit = wide ? 2 : 1;
    // An odd last byte cannot be a UTF-16 character, so 7 wide bytes count as 6. The loop then
    // drops zero units from the end; a wide one needs both bytes zero, so a final 41 00 stays.
    length -= length % unit;
    while (length >= unit && (wide ? (bytes[length - 2] | bytes[length - 1]) == 0 : bytes[length - 1] == 0))
        length -= unit;
    if (length == 0)
        return nullptr;
    // Owning the intermediate handle frees it even if the second conversion throws.
    OwnedHandle unicode;
    if (wide) {
        unicode.reset(NewHandle(Size(length)));
        ThrowIfMemFail_(unicode.get());
        UniChar* out = reinterpret_cast<UniChar*>(*unicode);
        for (size_t i = 0; i < length / 2; ++i)
            out[i] = UniChar(bytes[2 * i] | bytes[2 * i + 1] << 8);
    } else {
        unicode.reset(CEncToUnicode(encoding).Convert(reinterpret_cast<const char*>(bytes), length));
    }
    UInt32 system = 0;
    ExUtils::GetSystemTextEncoding(&system);
    return CUnicodeToEnc(system).Convert(unicode.get());
}

// Gives the address of the handle so that the caller can replace it, or null for a property that
// is not kept.
Handle* TextField(SummaryInfo& info, UInt32 id)
{
    switch (id) {
    case 2: return &info.title;
    case 3: return &info.subject;
    case 4: return &info.author;
    case 5: return &info.keywords;
    case 6: return &info.comments;
    case 9: return &info.revisionNumber;
    case 18: return &info.applicationName;
    default: return nullptr;
    }
}

} // namespace

void SummaryInfo::Dispose()
{
    for (Handle* text : {&title, &subject, &author, &keywords, &comments, &revisionNumber, &applicationName}) {
        // Clearing each handle lets Dispose run again without freeing it twice.
        if (*text)
            DisposeHandle(*text);
        *text = nullptr;
    }
    wordCount = 0;
    characterCount = 0;
}

void CSummaryInfo::Get_SummaryInfo(const TPPSFile* file, SummaryInfo& info)
{
    if (!file)
        return;
    const TPPSStream stream(*file, file->Root(), "fSummaryInformation");
    SummaryInfo_Load(stream.GetBytes(), info);
}

// The handles in info must be null or valid on entry, since a property found here disposes of the
// one already stored.
void CSummaryInfo::SummaryInfo_Load(std::span<const UInt8> stream, SummaryInfo& info)
{
    const size_t size = stream.size();
    const UInt8* bytes = stream.data();
    // The first section's offset is at byte 44, after the 28-byte header and a 16-byte format ID,
    // so 48 bytes are the least that hold it.
    if (size < 48)
        Throw_(kErrNotReadable);
    const UInt32 section = GetLE32(bytes + 44);
    if (section > size || size - section < 8)
        Throw_(kErrNotReadable);
    // The table of properties may only be as long as the stream holds.
    const size_t count = std::min<size_t>(GetLE32(bytes + section + 4), (size - section - 8) / 8);
    const UInt8* table = bytes + section + 8;

    auto valueAt = [&](size_t entry, size_t needed) -> const UInt8* {
        // Value offsets count from the section's start. Testing at against size first keeps the
        // subtraction from wrapping.
        const size_t at = size_t(section) + GetLE32(table + 8 * entry + 4);
        return (at <= size && size - at >= needed) ? bytes + at : nullptr;
    };

    UInt32 encoding = 0x0500; // Windows Latin 1 unless the set names its code page
    bool wideStrings = false;
    for (size_t i = 0; i < count; ++i) {
        if (GetLE32(table + 8 * i) != kPropertyCodePage)
            continue;
        if (const UInt8* value = valueAt(i, 6); value && GetLE32(value) == kTypeI2) {
            const UInt16 codePage = UInt16(value[4] | value[5] << 8);
            // With this code page even the byte-string type holds UTF-16, so the second pass reads
            // those texts as wide.
            wideStrings = codePage == kCodePageUTF16;
            ExUtils::CodePageToEncoding(codePage, encoding);
        }
    }

    for (size_t i = 0; i < count; ++i) {
        const UInt32 id = GetLE32(table + 8 * i);
        if (id == 15 || id == 16) {
            const UInt8* value = valueAt(i, 8);
            if (value && (GetLE32(value) == kTypeI4 || GetLE32(value) == kTypeI2))
                (id == 15 ? info.wordCount : info.characterCount) = SInt32(GetLE32(value + 4));
            continue;
        }
        Handle* field = TextField(info, id);
        const UInt8* value = field ? valueAt(i, 8) : nullptr;
        if (!value)
            continue;
        const UInt32 type = GetLE32(value);
        const size_t declared = GetLE32(value + 4);
        // This cannot wrap, because valueAt has made sure of the 8 bytes of type and length.
        const size_t left = size_t(bytes + size - (value + 8));
        Handle text = nullptr;
        if (type == kTypeString && declared <= left)
            text = ConvertText(value + 8, declared, wideStrings, encoding);
        else if (type == kTypeWideString && declared <= left / 2)
            text = ConvertText(value + 8, declared * 2, true, encoding);
        else
            continue;
        // A property that occurs again replaces the earlier one.
        if (*field)
            DisposeHandle(*field);
        *field = text;
    }
}
