/*
 * Reads record headers out of one shared byte buffer and finds where known records begin.
 * StEsBuffer installs the buffer for its lifetime, and ReadHeaderAt checks each header against
 * sScanLimit, which WalkChildren narrows to the container it is walking. This state is static, so
 * scans cannot overlap: a second StEsBuffer replaces the first, and its destructor leaves no
 * buffer at all.
 */
#include "plugins/excel/drawing/EsObject.h"

#include "plugins/excel/records/ExRecordHeader.h"

#include <iterator>

const UInt8* EsObject::mEsBuffer = nullptr;
SInt32 EsObject::mEsBuffSize = -1;
SInt32 EsObject::sScanLimit = -1;
int EsObject::sScanDepth = 0;

namespace {

// The record types a record may start with: 0, then the known types in
// ascending order. It only serves to find where a record starts.
constexpr UInt16 sCodeIndex[] = {
    0,
    1, 2, 3, 4, 6, 7, 10,
    1000, 1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008, 1009, 1010, 1011, 1012, 1013, 1014, 1015, 1016, 1017,
    1018, 1019, 1020, 1021, 1022, 1023, 1024, 1025, 1026, 1027, 1028, 1029, 1030, 1031, 1032, 1033, 1034, 1035,
    1036, 1040, 1041, 1042,
    2000, 2005, 2017, 2019, 2020, 2021, 2022, 2023, 2025, 2026, 2028, 2029, 2030, 2031, 2032,
    3008, 3009, 3011, 3020, 3025, 3031, 3032, 3034, 3035,
    3998, 3999, 4000, 4001, 4002, 4003, 4004, 4005, 4006, 4007, 4008, 4009, 4010, 4011,
    4023, 4024, 4025, 4026, 4027, 4033, 4034, 4035, 4036, 4037, 4038, 4039, 4040, 4041,
    4044, 4045, 4046, 4047, 4048, 4049, 4050, 4051, 4053, 4054, 4055, 4056, 4057, 4058, 4062, 4063,
    4065, 4066, 4067, 4068, 4071, 4073, 4074, 4075, 4076, 4077, 4078,
    4080, 4081, 4082, 4083, 4084, 4085, 4086, 4087, 4088, 4089, 4090, 4091,
    4100, 4101, 4102, 4103, 4109, 4110, 4111, 4112, 4113, 4114, 4115, 4116, 4117,
    5000, 5001, 5002, 5003, 6000, 6001, 6002, 10000, 10001, 10002, 10003, 10004,
    0xF000, 0xF001, 0xF002, 0xF003, 0xF004, 0xF005, 0xF006, 0xF007, 0xF008, 0xF009, 0xF00A, 0xF00B, 0xF00C,
    0xF00D, 0xF00E, 0xF00F, 0xF010, 0xF011, 0xF012, 0xF013, 0xF014, 0xF015, 0xF016, 0xF017, 0xF018,
    0xF117, 0xF118, 0xF119, 0xF11A, 0xF11D, 0xF11E, 0xF11F, 0xF120,
};
// GetCodeIndex answers positions in this table, so an entry added or dropped shifts the index of
// the types after it; its binary search relies on the ascending order.
static_assert(std::size(sCodeIndex) == 197);

} // namespace

SInt32 GetCodeIndex(UInt16 type)
{
    const auto found = std::lower_bound(std::begin(sCodeIndex), std::end(sCodeIndex), type);
    // A miss still lands on an entry or the end: 6 is found at index 5, while 5 stops at that same
    // entry and becomes -1 because the values differ.
    if (found == std::end(sCodeIndex) || *found != type)
        return -1;
    return SInt32(found - std::begin(sCodeIndex));
}

StEsBuffer::StEsBuffer(const UInt8* bytes, size_t size)
{
    // Offsets are 32-bit: a larger buffer is seen up to 2 GiB.
    const SInt32 kept = SInt32(std::min<size_t>(size, 0x7FFFFFFF));
    EsObject::mEsBuffer = bytes;
    EsObject::mEsBuffSize = bytes ? kept : -1;
    EsObject::sScanLimit = bytes ? kept : -1;
    EsObject::sScanDepth = 0;
}

StEsBuffer::~StEsBuffer()
{
    EsObject::mEsBuffer = nullptr;
    EsObject::mEsBuffSize = -1;
    EsObject::sScanLimit = -1;
    EsObject::sScanDepth = 0;
}

bool EsObject::ReadHeaderAt(SInt64 offset, RecordHeader& header)
{
    // Only a header that lies wholly inside what is being scanned counts.
    if (!mEsBuffer || offset < 0 || offset + 8 > SInt64(sScanLimit))
        return false;
    const UInt8* at = mEsBuffer + offset;
    header.verInstance = GetLE16(at);
    header.type = GetLE16(at + 2);
    // A stored length of 0x80000000 or more turns negative here, which GetDataEnd and WalkChildren
    // treat as no usable record.
    header.length = SInt32(GetLE32(at + 4));
    return true;
}

void EsObject::GetObjectHeader(RecordHeader& header) const
{
    ReadHeaderAt(mStart, header);
}

SInt32 EsObject::GetObjectLen() const
{
    return GetObjectLen(mStart);
}

SInt32 EsObject::GetObjectLen(long offset)
{
    RecordHeader header;
    return ReadHeaderAt(offset, header) ? header.length : -1;
}

SInt32 EsObject::GetDataEnd() const
{
    const SInt32 length = GetObjectLen();
    if (length < 0)
        return mStart < 0 ? 0 : mStart;
    // Summed in 64 bits because a huge length would overflow SInt32. A record at 100 with length
    // 50 ends at 158, or at 140 if the enclosing container stops there.
    return SInt32(std::min<SInt64>(SInt64(mStart) + 8 + length, sScanLimit));
}

UInt16 EsObject::FindAnyKnownObject(long* offset)
{
    for (long i = 0; i < 3; ++i) {
        RecordHeader header;
        // Type 0 is in the table at index 0, so the test must be above 0, or zero bytes would pass
        // as a record.
        if (ReadHeaderAt(SInt64(*offset) + i, header) && GetCodeIndex(header.type) > 0) {
            *offset += i;
            return header.type;
        }
    }
    return 0;
}

void EsObject::DrawShapeByID(UInt32)
{
}

bool EsObject::GetSuggestedRect(Rect& rect, FixedRect&, UInt32, const EsPropertyList*)
{
    rect = {0, 0, 0, 0};
    return false;
}

const UInt8* EsObject::GetClientAnchorByID(UInt32, UInt32& length) const
{
    length = 0;
    return nullptr;
}
