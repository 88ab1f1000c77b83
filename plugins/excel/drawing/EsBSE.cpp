#include "plugins/excel/drawing/EsBSE.h"

#include "plugins/excel/records/ExRecordHeader.h"

#include <cstring>

namespace {

constexpr size_t kEntryHeader = 36;
constexpr size_t kMetafileHeader = 34;
// The smallest embedded blip record: its header, one unique id and a metafile header.
constexpr UInt32 kSmallestBlip = 58;

// The picture kind of a blip type (MS-ODRAW MSOBLIPTYPE), and whether it is a metafile.
UInt16 KindOf(UInt16 blipType, bool& metafile)
{
    metafile = blipType >= 2 && blipType <= 4;
    switch (blipType) {
    case 2: return kEsPictureEMF;
    case 3: return kEsPictureWMF;
    case 4: return kEsPicturePICT;
    case 5: return kEsPictureJPEG;
    case 6: return kEsPicturePNG;
    case 7: return kEsPictureDIB;
    case 0x11: return kEsPictureTIFF;
    default: return kEsPictureNone;
    }
}

} // namespace

void EsBSE::ScanSelf()
{
    RecordHeader header {};
    GetObjectHeader(header);
    const SInt64 data = SInt64(GetStartOffset()) + 8;
    const SInt64 end = GetDataEnd();
    if (data > end)
        return;
    const UInt8* bytes = mEsBuffer + data;
    const size_t available = size_t(end - data);

    UInt8 raw[kEntryHeader] = {};
    std::memcpy(raw, bytes, std::min(available, kEntryHeader));
    mHeader.btWin32 = raw[0];
    mHeader.btMacOS = raw[1];
    std::memcpy(mHeader.rgbUid, raw + 2, 16);
    mHeader.tag = GetLE16(raw + 18);
    mHeader.size = GetLE32(raw + 20);
    mHeader.cRef = GetLE32(raw + 24);
    mHeader.foDelay = GetLE32(raw + 28);
    mHeader.usage = raw[32];
    mHeader.cbName = raw[33];
    mHeader.unused2 = raw[34];
    mHeader.unused3 = raw[35];

    const UInt32 size = mHeader.size;
    if (size < kSmallestBlip)
        return;
    // The embedded blip follows the entry's name, and the record holds exactly both.
    const size_t embedded = kEntryHeader + mHeader.cbName;
    if (UInt64(available) != UInt64(embedded) + size)
        return;
    const UInt8* blip = bytes + embedded;
    const UInt16 blipInstance = GetLE16(blip) >> 4;
    const size_t extra = (blipInstance & 1) ? 16 : 0; // a second unique id
    bool metafile = false;
    const UInt16 kind = KindOf(header.GetInstance(), metafile);
    if (kind == kEsPictureNone)
        return;
    const size_t pictureOffset = 8 + 16 + extra + (metafile ? kMetafileHeader : 1);
    if (size <= pictureOffset)
        return;
    if (metafile)
        mCompressed = blip[8 + 16 + extra + 32] == 0; // 0 deflate, 0xFE stored
    mPicture.assign(blip + pictureOffset, blip + size);
    mKind = kind;
}
