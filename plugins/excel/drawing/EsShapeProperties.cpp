#include "plugins/excel/drawing/EsShapeProperties.h"

#include "plugins/excel/drawing/EsPropertyIDs.h"
#include "plugins/excel/records/ExRecordHeader.h"
#include "toolbox/math/FixMath.h"

#include <algorithm>
#include <cstdlib>

namespace {

bool ByID(const _FOPTE& a, const _FOPTE& b)
{
    return a.Id() < b.Id();
}

SInt16 Clamped16(SInt32 value)
{
    return SInt16(std::clamp<SInt32>(value, -32768, 32767));
}

} // namespace

EsShapeProperties::EsShapeProperties(long offset) : EsObject(offset)
{
    ReadPropertyList();
}

void EsShapeProperties::Insert(const _FOPTE& entry)
{
    // After entries of the same id, so the first stored one is found first.
    mEntries.insert(std::upper_bound(mEntries.begin(), mEntries.end(), entry, ByID), entry);
}

void EsShapeProperties::ReadPropertyList()
{
    RecordHeader header {};
    GetObjectHeader(header);
    const SInt32 start = GetStartOffset();
    const SInt32 end = GetDataEnd();
    if (start < 0 || end <= start)
        return;
    // The stated count, as far as the record holds entries.
    const size_t stated = header.GetInstance();
    const size_t held = size_t(end - start - 8) / 6;
    const size_t count = std::min(stated, held);
    std::vector<_FOPTE> stored;
    stored.reserve(count);
    mEntries.reserve(count);
    const UInt8* at = mEsBuffer + start + 8;
    for (size_t i = 0; i < count; ++i, at += 6) {
        const _FOPTE entry {GetLE16(at), GetLE32(at + 2)};
        stored.push_back(entry);
        Insert(entry);
    }
    if (count < stated)
        return; // no room for the data blocks

    // The data blocks follow the entries, in the order of the entries.
    size_t left = size_t(mEsBuffer + end - at);
    for (const _FOPTE& entry : stored) {
        if (!entry.IsComplex())
            continue;
        size_t occupied = entry.op;
        switch (entry.Id()) {
        case EsProp::kGeoText:
        case EsProp::kGeoTextFont:
            if (entry.op <= left) {
                std::vector<UInt8>& block = entry.Id() == EsProp::kGeoText ? mText : mFontName;
                block.assign(at, at + entry.op);
            }
            break;
        case EsProp::kVertices:
            occupied = ReadArray(entry, at, left, true, mVertices);
            break;
        case EsProp::kSegments:
            occupied = ReadArray(entry, at, left, false, mSegments);
            break;
        default:
            break;
        }
        // A block that runs past the record ends the blocks: later ones cannot be placed.
        if (occupied > left)
            break;
        at += occupied;
        left -= occupied;
    }
}

size_t EsShapeProperties::ReadArray(const _FOPTE& entry, const UInt8* data, size_t available, bool points,
    std::vector<UInt16>& out)
{
    if (available < 6)
        return size_t(entry.op) + (points ? 6 : 0);
    const UInt16 count = GetLE16(data);
    const UInt16 allocated = GetLE16(data + 2);
    const UInt16 storedSize = GetLE16(data + 4);
    // 0xFFF0: elements truncated to their 4 low bytes (MS-ODRAW 2.2.8).
    size_t elementSize = storedSize == 0xFFF0 ? (points ? 4 : 2) : storedSize;
    const size_t payload = size_t(count) * elementSize;
    // Writers disagree on whether the entry's length counts the 6-byte array
    // header; the array's own count and element size tell which.
    size_t occupied;
    if (entry.op == payload + 6)
        occupied = entry.op;
    else if (entry.op == payload)
        occupied = payload + 6;
    else
        occupied = size_t(entry.op) + (points ? 6 : 0);

    const bool known = points ? (elementSize == 4 || elementSize == 8) : (elementSize == 2 || elementSize == 4);
    if (!known)
        return occupied;
    const size_t held = (std::min(available, occupied) - std::min<size_t>(6, occupied)) / elementSize;
    const size_t kept = std::min<size_t>(count, held);
    const size_t values = points ? 2 : 1;
    out.assign(3 + kept * values, 0);
    out[0] = UInt16(kept);
    out[1] = allocated;
    out[2] = UInt16(points ? 4 : 2);
    // 32-bit coordinates are kept as 16-bit ones, as the geometry uses them:
    // all halved alike until the largest fits, which keeps the outline (the
    // geometry fits its extent to the frame).
    int shift = 0;
    if (points && elementSize == 8) {
        SInt64 largest = 0;
        for (size_t j = 0; j < 2 * kept; ++j)
            largest = std::max<SInt64>(largest, std::abs(SInt64(SInt32(GetLE32(data + 6 + 4 * j)))));
        while ((largest >> shift) > 32767)
            ++shift;
    }
    const auto narrowed = [shift](const UInt8* p) { return UInt16(Clamped16(SInt32(GetLE32(p)) >> shift)); };
    const UInt8* element = data + 6;
    for (size_t i = 0; i < kept; ++i, element += elementSize) {
        if (points) {
            out[3 + 2 * i] = elementSize == 8 ? narrowed(element) : GetLE16(element);
            out[4 + 2 * i] = elementSize == 8 ? narrowed(element + 4) : GetLE16(element + 2);
        } else {
            out[3 + i] = GetLE16(element);
        }
    }
    return occupied;
}

bool EsShapeProperties::FindProperty(UInt16 id, _FOPTE& entry) const
{
    const _FOPTE key {id, 0};
    const auto found = std::lower_bound(mEntries.begin(), mEntries.end(), key, ByID);
    if (found == mEntries.end() || found->Id() != (id & _FOPTE::kIdMask))
        return false;
    entry = *found;
    return true;
}

void EsShapeProperties::GetGeoRect(tagDRECT& rect) const
{
    rect = {0.0, 0.0, 21600.0, 21600.0};
    _FOPTE entry;
    if (FindProperty(EsProp::kGeoLeft, entry))
        rect.left = double(entry.op);
    if (FindProperty(EsProp::kGeoTop, entry))
        rect.top = double(entry.op);
    if (FindProperty(EsProp::kGeoRight, entry))
        rect.right = double(entry.op);
    if (FindProperty(EsProp::kGeoBottom, entry))
        rect.bottom = double(entry.op);
}

double EsShapeProperties::GetRotationAngleDeg() const
{
    _FOPTE entry;
    return FindProperty(EsProp::kRotation, entry) ? Fix2X(Fixed(entry.op)) : 0.0;
}

std::unique_ptr<EsPropertyList> EsShapeProperties::GetTextProperties() const
{
    return std::make_unique<EsPropertyList>(mEntries);
}

void EsShapeProperties::MergeProperties(const EsPropertyList* entries)
{
    if (!entries)
        return;
    for (const _FOPTE& given : *entries) {
        if (given.IsComplex())
            continue;
        const auto found = std::lower_bound(mEntries.begin(), mEntries.end(), given, ByID);
        if (found != mEntries.end() && found->Id() == given.Id())
            *found = given;
        else
            mEntries.insert(found, given);
    }
}
