/*
 * Turns the 'FTp#' table into rows and matches them by extension against the user's mappings.
 * Registering makes two passes: the first re-points matching entries and marks their rows in bit
 * 0, the second adds an entry for each unmarked row; one save then writes both back. Looking up
 * owners uses the same walk but only reads, and asks for programs after the mapping access has
 * ended. The connection is a local object, so an early return also closes it.
 */
#include "foundation/CMapExtension.h"

#include "foundation/CInternetConfig.h"
#include "toolbox/BigEndian.h"
#include "toolbox/memory/MacMemory.h"
#include "toolbox/resources/Resources.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr ResType kFileTypeTable = 'FTp#';
// 64 bytes of name, 16 of extension, 4 of type and 4 of flags make 88.
constexpr size_t kRowSize = 88;
constexpr size_t kNameField = 64, kExtensionField = 16;
constexpr SInt32 kAddedEntryFlags = 13; // binary, data fork, post-process

// A zero-terminated field as a counted string; a full field without terminator is cut short.
void CountedFromField(const UInt8* inField, size_t inFieldSize, unsigned char* outCounted)
{
    // One byte is held back for the length, so a 64-byte field yields at most 63 characters and
    // fits a 64-byte counted string.
    const size_t length = strnlen(reinterpret_cast<const char*>(inField), inFieldSize - 1);
    outCounted[0] = UInt8(length);
    std::memcpy(outCounted + 1, inField, length);
}

// Bytes are compared as they are, so .TXT does not match .txt.
bool SameCounted(const unsigned char* inA, const unsigned char* inB)
{
    return inA[0] == inB[0] && std::memcmp(inA + 1, inB + 1, inA[0]) == 0;
}

void CopyCounted(unsigned char* outTo, size_t inRoom, const unsigned char* inFrom)
{
    // The room includes the length byte: a 100-character name going into 64 bytes keeps its first
    // 63.
    const size_t length = std::min<size_t>(inFrom[0], inRoom - 1);
    outTo[0] = UInt8(length);
    std::memcpy(outTo + 1, inFrom + 1, length);
}

// The connection with its access to the user's mappings begun.
OSStatus StartMapping(CInternetConfig& ioConfig)
{
    const OSStatus err = ioConfig.Start();
    return err != noErr ? err : ioConfig.StartMapIteration();
}

void SetOwner(ICMapEntry& ioEntry, OSType inCreator, ConstStr255Param inAppName)
{
    ioEntry.fileCreator = ioEntry.postCreator = inCreator;
    CopyCounted(ioEntry.creatorAppName, sizeof ioEntry.creatorAppName, inAppName);
    CopyCounted(ioEntry.postAppName, sizeof ioEntry.postAppName, inAppName);
}

} // namespace

OSErr CMapExtension::ReadFileTypeTable(std::vector<FileTypeInfo>& outRows)
{
    outRows.clear();
    Handle table = GetResource(kFileTypeTable, 0);
    if (!table) {
        const OSErr err = ResError();
        return err != noErr ? err : resNotFound;
    }
    const size_t size = size_t(GetHandleSize(table));
    const UInt8* bytes = reinterpret_cast<const UInt8*>(*table);
    // A resource too short to hold a count gets -1 and fails the same test as a negative count.
    // Two rows need 2 + 2 * 88 = 178 bytes; bytes beyond that are ignored.
    const SInt16 count = size >= 2 ? SInt16(GetBigU16(bytes)) : -1;
    if (count < 0 || size < 2 + size_t(count) * kRowSize) {
        ReleaseResource(table);
        return mapReadErr;
    }
    for (SInt16 i = 0; i < count; ++i) {
        const UInt8* row = bytes + 2 + size_t(i) * kRowSize;
        FileTypeInfo info{};
        CountedFromField(row, kNameField, info.entryName);
        CountedFromField(row + kNameField, kExtensionField, info.extension);
        info.fileType = GetBigU32(row + kNameField + kExtensionField);
        info.flags = GetBigU32(row + kNameField + kExtensionField + 4);
        outRows.push_back(info);
    }
    ReleaseResource(table);
    return noErr;
}

OSStatus CMapExtension::MapExtensions(OSType inCreator, ConstStr255Param inAppName)
{
    std::vector<FileTypeInfo> rows;
    if (OSErr err = ReadFileTypeTable(rows); err != noErr)
        return err;
    return MapExtensions(rows.data(), long(rows.size()), inCreator, inAppName);
}

OSStatus CMapExtension::MapExtensions(FileTypeInfo* ioTable, long inCount, OSType inCreator, ConstStr255Param inAppName)
{
    CInternetConfig config(inCreator);
    OSStatus err = StartMapping(config);
    if (err != noErr)
        return err;
    ICMapEntry entry{};
    long position = 0;
    while (config.NextMapEntry(entry, position)) {
        // The loop goes on after a match, so duplicate rows are each marked. A row whose entry
        // could not be set stays unmarked and is added below.
        for (long row = 0; row < inCount; ++row) {
            if (!SameCounted(entry.extension, ioTable[row].extension))
                continue;
            SetOwner(entry, inCreator, inAppName);
            if (config.SetMapEntry(entry, position) == noErr)
                ioTable[row].flags |= kFileTypeMapped;
        }
    }
    // A row that arrives with bit 0 set is passed over here, so callers must hand over rows with
    // that bit clear.
    for (long row = 0; row < inCount; ++row) {
        if (ioTable[row].flags & kFileTypeMapped)
            continue;
        ICMapEntry added{};
        added.fixedLength = UInt16(sizeof added);
        added.totalLength = SInt16(sizeof added);
        added.fileType = ioTable[row].fileType;
        CopyCounted(added.entryName, sizeof added.entryName, ioTable[row].entryName);
        CopyCounted(added.extension, sizeof added.extension, ioTable[row].extension);
        SetOwner(added, inCreator, inAppName);
        added.flags = kAddedEntryFlags;
        config.AddMapEntry(added);
    }
    // Saving comes first because finishing disposes of the mapping.
    err = config.SaveMapEntries();
    config.FinishMapIteration();
    return err;
}

OSStatus CMapExtension::FindOwners(const FileTypeInfo* inTable, long inCount, OSType inCreator,
    const std::string& inOwnId, std::vector<SVExtensionOwner>& outOwners)
{
    // Sized before the connection can fail, so even on an error there is one blank owner per row;
    // a negative count gives none.
    outOwners.assign(size_t(std::max(0L, inCount)), SVExtensionOwner{});
    CInternetConfig config(inCreator);
    if (OSStatus err = StartMapping(config); err != noErr)
        return err;
    ICMapEntry entry{};
    long position = 0;
    while (config.NextMapEntry(entry, position)) {
        for (long row = 0; row < inCount; ++row) {
            std::string& type = outOwners[size_t(row)].type;
            // The first mapping with a MIME type wins; one without leaves the row open for a later
            // mapping.
            if (SameCounted(entry.extension, inTable[row].extension) && type.empty())
                type.assign(reinterpret_cast<const char*>(entry.MIMEType + 1), entry.MIMEType[0]);
        }
    }
    config.FinishMapIteration();
    for (SVExtensionOwner& owner : outOwners)
        if (!owner.type.empty())
            owner.program = grix::launch::DefaultProgram(owner.type, inOwnId);
    return noErr;
}
