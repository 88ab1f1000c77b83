/*
 * Converts a resource fork between its big-endian file form and a ResourceForkImage. Parse checks
 * each offset and length against the bytes at hand before following it, and builds records that
 * point into the shared buffer. Serialize goes the other way: it groups the records by type,
 * checks that the sizes fit the format's fields, then lays out header, data area, type list,
 * reference lists and names in one buffer. Both hand over their result only at the end, so a
 * failure leaves the caller's output as it was.
 */
#include "toolbox/resources/ResourceFork.h"

#include "toolbox/BigEndian.h"

#include <algorithm>
#include <cstring>
#include <map>

namespace ResourceFork {
namespace {

constexpr size_t kMapHeaderSize = 28; // header copy, next map, file ref, attributes, two offsets
constexpr size_t kTypeEntrySize = 8;
constexpr size_t kRefEntrySize = 12;

} // namespace

OSErr Parse(const SharedBytes& bytes, ResourceForkImage& image)
{
    if (!bytes)
        return mapReadErr;
    const UInt8* file = bytes->data();
    const size_t size = bytes->size();
    if (size < 16)
        return mapReadErr;
    const size_t dataOffset = GetBigU32(file);
    const size_t mapOffset = GetBigU32(file + 4);
    const size_t dataLength = GetBigU32(file + 8);
    const size_t mapLength = GetBigU32(file + 12);
    // Each offset is checked first, so the subtraction after it cannot wrap below zero. The map
    // needs at least 30 bytes: its fixed 28 and the two-byte type count.
    if (dataOffset > size || dataLength > size - dataOffset || mapOffset > size || mapLength > size - mapOffset
        || mapLength < kMapHeaderSize + 2)
        return mapReadErr;
    const UInt8* map = file + mapOffset;
    const size_t typeListOffset = GetBigU16(map + 24);
    const size_t nameListOffset = GetBigU16(map + 26);
    // A name list may start exactly at the end of the map, which is where Serialize puts it when
    // no resource has a name.
    if (typeListOffset + 2 > mapLength || nameListOffset > mapLength)
        return mapReadErr;
    const UInt8* typeList = map + typeListOffset;
    const size_t typeListRoom = mapLength - typeListOffset; // bytes of the map from the type list on
    // The sum is masked to 16 bits, so a stored 0xFFFF means no types, not 65536.
    const size_t typeCount = size_t((GetBigU16(typeList) + 1) & 0xFFFF); // stored as count - 1
    if (2 + typeCount * kTypeEntrySize > typeListRoom)
        return mapReadErr;

    ResourceForkImage result;
    result.mapAttributes = GetBigU16(map + 22);
    size_t totalRefs = 0;
    for (size_t t = 0; t < typeCount; ++t) {
        const UInt8* typeEntry = typeList + 2 + t * kTypeEntrySize;
        const ResType type = GetBigU32(typeEntry);
        // There is no mask here, unlike for the type count: a listed type has at least one
        // resource, and a stored 0xFFFF gives 65536.
        const size_t refCount = size_t(GetBigU16(typeEntry + 4)) + 1;
        const size_t refListOffset = GetBigU16(typeEntry + 6);
        // Reference list offsets count from the start of the type list, not from the start of the
        // map.
        if (refListOffset > typeListRoom || refCount * kRefEntrySize > typeListRoom - refListOffset)
            return mapReadErr;
        // Types whose lists overlap could multiply the records past what the map holds.
        totalRefs += refCount;
        // With a 100-byte map, 8 records in total pass (96 bytes) and a ninth is refused.
        if (totalRefs * kRefEntrySize > mapLength)
            return mapReadErr;
        result.records.reserve(result.records.size() + refCount); // bounded by the map's size
        for (size_t r = 0; r < refCount; ++r) {
            const UInt8* ref = typeList + refListOffset + r * kRefEntrySize;
            ResourceRecord record;
            record.type = type;
            record.id = ResID(GetBigU16(ref));
            const UInt16 nameOffset = GetBigU16(ref + 2);
            record.attributes = ref[4];
            const size_t dataAt = GetBigU24(ref + 5);
            if (nameOffset != 0xFFFF) {
                const size_t nameAt = nameListOffset + nameOffset;
                // The position is tested before the length byte there is read. In a 50-byte map a
                // name at 49 has 50 - 49 - 1 = 0 bytes left, so it can only be empty.
                if (nameAt >= mapLength || map[nameAt] > mapLength - nameAt - 1)
                    return mapReadErr;
                record.hasName = true;
                record.name.assign(reinterpret_cast<const char*>(map + nameAt + 1), map[nameAt]);
            }
            // The data starts with its own four-byte length. With dataLength 20 and dataAt 16
            // there is room for that field alone, so the length must be 0.
            if (dataAt > dataLength || 4 > dataLength - dataAt)
                return mapReadErr;
            const size_t length = GetBigU32(file + dataOffset + dataAt);
            if (length > dataLength - dataAt - 4)
                return mapReadErr;
            record.bytes = bytes;
            record.offset = dataOffset + dataAt + 4;
            record.length = length;
            result.records.push_back(std::move(record));
        }
    }
    image = std::move(result);
    return noErr;
}

OSErr Serialize(const ResourceForkImage& image, std::vector<UInt8>& out, std::vector<size_t>* recordOffsets)
{
    // Group by type, keeping the order in which types first appear.
    std::vector<ResType> types;
    // The map sorts its keys, so it cannot give the order of appearance; types gets each type
    // while its group is still empty.
    std::map<ResType, std::vector<size_t>> byType;
    for (size_t i = 0; i < image.records.size(); ++i) {
        auto& members = byType[image.records[i].type];
        if (members.empty())
            types.push_back(image.records[i].type);
        members.push_back(i);
    }
    if (image.records.size() > 0x10000 || types.size() > 0x10000)
        return addResFailed;

    size_t dataLength = 0;
    for (const ResourceRecord& record : image.records) {
        // The length is capped before it is added up, so a huge value cannot wrap dataLength. A
        // record without bytes passes only when its length is zero.
        if (record.length > kMaxDataArea || (record.length > 0 && !record.bytes)
            || (record.bytes && record.offset + record.length > record.bytes->size()))
            return addResFailed;
        dataLength += 4 + record.length;
        if (dataLength > kMaxDataArea)
            return addResFailed;
    }
    std::vector<UInt8> names;
    std::vector<size_t> nameOffsets(image.records.size(), 0xFFFF);
    for (size_t i = 0; i < image.records.size(); ++i) {
        const ResourceRecord& record = image.records[i];
        if (!record.hasName)
            continue;
        // A name must start below 0xFFFF, because that offset marks a resource without a name.
        if (record.name.size() > 255 || names.size() >= 0xFFFF)
            return addResFailed;
        nameOffsets[i] = names.size();
        names.push_back(UInt8(record.name.size()));
        names.insert(names.end(), record.name.begin(), record.name.end());
    }
    const size_t typeListSize = 2 + types.size() * kTypeEntrySize;
    const size_t refListsSize = image.records.size() * kRefEntrySize;
    // Two resources of one type give 28 + (2 + 8) + 2 * 12 = 62.
    const size_t nameListOffset = kMapHeaderSize + typeListSize + refListsSize;
    // The map stores this offset in 16 bits. The limit also keeps the reference list offsets and
    // counts written below within their fields.
    if (nameListOffset > 0xFFFF)
        return addResFailed;
    const size_t mapLength = nameListOffset + names.size();
    const size_t dataOffset = kHeaderAreaSize;
    const size_t mapOffset = dataOffset + dataLength;

    std::vector<UInt8> file(mapOffset + mapLength, 0);
    std::vector<size_t> offsets(image.records.size(), 0);
    std::vector<size_t> dataAt(image.records.size(), 0);
    size_t cursor = 0;
    for (ResType type : types) {
        for (size_t index : byType[type]) {
            const ResourceRecord& record = image.records[index];
            // dataAt is relative to the data area and points at the length field, while offsets is
            // absolute and points past it. If the first record has 10 bytes, the two get dataAt 0
            // and 14, and offsets 260 and 274.
            dataAt[index] = cursor;
            PutBigU32(&file[dataOffset + cursor], UInt32(record.length));
            if (record.length > 0)
                std::memcpy(&file[dataOffset + cursor + 4], record.bytes->data() + record.offset, record.length);
            offsets[index] = dataOffset + cursor + 4;
            cursor += 4 + record.length;
        }
    }
    // The map begins with a copy of the file header, so both places get the same four values.
    for (UInt8* header : {&file[0], &file[mapOffset]}) {
        PutBigU32(header, UInt32(dataOffset));
        PutBigU32(header + 4, UInt32(mapOffset));
        PutBigU32(header + 8, UInt32(dataLength));
        PutBigU32(header + 12, UInt32(mapLength));
    }
    UInt8* map = &file[mapOffset];
    PutBigU16(map + 22, UInt16(image.mapAttributes & ~UInt16(mapChanged)));
    PutBigU16(map + 24, UInt16(kMapHeaderSize));
    PutBigU16(map + 26, UInt16(nameListOffset));
    UInt8* typeList = map + kMapHeaderSize;
    PutBigU16(typeList, UInt16(types.size() - 1)); // 0xFFFF for no types
    // The first reference list follows directly after the type entries, and the lists then run on
    // without gaps.
    size_t refOffset = typeListSize;
    for (size_t t = 0; t < types.size(); ++t) {
        const auto& members = byType[types[t]];
        UInt8* typeEntry = typeList + 2 + t * kTypeEntrySize;
        PutBigU32(typeEntry, types[t]);
        PutBigU16(typeEntry + 4, UInt16(members.size() - 1));
        PutBigU16(typeEntry + 6, UInt16(refOffset));
        for (size_t index : members) {
            const ResourceRecord& record = image.records[index];
            UInt8* ref = typeList + refOffset;
            PutBigU16(ref, UInt16(record.id));
            PutBigU16(ref + 2, UInt16(nameOffsets[index]));
            ref[4] = UInt8(record.attributes & ~resChanged);
            PutBigU24(ref + 5, UInt32(dataAt[index]));
            refOffset += kRefEntrySize;
        }
    }
    std::copy(names.begin(), names.end(), map + nameListOffset);
    out.swap(file);
    if (recordOffsets)
        recordOffsets->swap(offsets);
    return noErr;
}

// An image without records passes each of Serialize's checks, so its result is not looked at. The
// fork is 256 + 30 = 286 bytes long, which sets it apart from a file with no fork at all.
std::vector<UInt8> EmptyFork()
{
    std::vector<UInt8> out;
    Serialize(ResourceForkImage(), out);
    return out;
}

} // namespace ResourceFork
