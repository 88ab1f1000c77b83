// One entry of the blip store (record 0xF007, MS-ODRAW 2.2.32): a picture of
// the workbook that picture shapes refer to by its 1-based place, copied out
// of the embedded blip record with its kind.
#pragma once

#include "plugins/excel/drawing/EsObject.h"

#include <vector>

// The entry's first 36 data bytes (MS-ODRAW OfficeArtFBSE).
struct _FBSE {
    UInt8 btWin32;
    UInt8 btMacOS;
    UInt8 rgbUid[16];
    UInt16 tag;
    UInt32 size;    // the embedded blip record's length, header included
    UInt32 cRef;
    UInt32 foDelay;
    UInt8 usage;
    UInt8 cbName;
    UInt8 unused2;
    UInt8 unused3;
};

// Picture kinds, the numbers of the host's picture service.
constexpr UInt16 kEsPictureNone = 0;
constexpr UInt16 kEsPictureDIB = 2;
constexpr UInt16 kEsPictureEMF = 3;
constexpr UInt16 kEsPictureJPEG = 6;
constexpr UInt16 kEsPicturePICT = 7;
constexpr UInt16 kEsPicturePNG = 8;
constexpr UInt16 kEsPictureWMF = 10;
constexpr UInt16 kEsPictureTIFF = 12;

class EsBSE : public EsObject {
public:
    explicit EsBSE(long offset) : EsObject(offset) {}

    void ScanSelf() override;

    const _FBSE& GetEntryHeader() const { return mHeader; }
    // The picture's bytes without any record header; empty when the entry holds no usable picture.
    const std::vector<UInt8>& GetPictureData() const { return mPicture; }
    UInt16 GetPictureKind() const { return mKind; }
    // Whether a metafile's bytes are deflate-compressed.
    bool IsCompressed() const { return mCompressed; }

private:
    _FBSE mHeader {};
    std::vector<UInt8> mPicture;
    UInt16 mKind = kEsPictureNone;
    bool mCompressed = false;
};
