#include "plugins/excel/drawing/EsShapeContainer.h"

#include "plugins/excel/drawing/EsPropertyIDs.h"
#include "plugins/excel/records/ExRecordHeader.h"

namespace {

constexpr UInt16 kEsGroupRecord = 0xF009;

// Four signed 32-bit values at the record's data; false when the record is shorter.
bool ReadLRECT(SInt32 offset, LRECT& rect)
{
    const SInt32 length = EsObject::GetObjectLen(offset);
    if (length < 16)
        return false;
    const UInt8* at = EsObject::mEsBuffer + offset + 8;
    rect = {SInt32(GetLE32(at)), SInt32(GetLE32(at + 4)), SInt32(GetLE32(at + 8)), SInt32(GetLE32(at + 12))};
    return true;
}

} // namespace

void EsShapeContainer::ScanSelf()
{
    const SInt32 end = GetDataEnd();
    WalkChildren(GetStartOffset() + 8, end, [&](UInt16 type, SInt32 offset) {
        const SInt32 length = GetObjectLen(offset);
        if (length < 0)
            return;
        // What the record holds inside this container.
        const SInt64 held = std::min<SInt64>(length, SInt64(end) - offset - 8);
        switch (type) {
        case kEsShapeRecord:
            if (held >= 8) {
                RecordHeader header {};
                EsObject record(offset);
                record.GetObjectHeader(header);
                mShapeType = header.GetInstance();
                mShapeID = GetLE32(mEsBuffer + offset + 8);
                mShapeFlags = GetLE32(mEsBuffer + offset + 12);
            }
            break;
        case kEsPropertyTable: {
            auto properties = std::make_unique<EsShapeProperties>(offset);
            // A table without entries is no table.
            if (properties->GetPropertyList().empty())
                mProperties.reset();
            else
                mProperties = std::move(properties);
            break;
        }
        case kEsChildAnchor:
            if (held >= 16)
                mHasChildAnchor = ReadLRECT(offset, mChildAnchor);
            break;
        case kEsGroupRecord:
            if (held >= 16)
                mHasGroupRect = ReadLRECT(offset, mGroupRect);
            break;
        case kEsClientAnchor:
            if (held >= 0)
                mClientAnchor.assign(mEsBuffer + offset + 8, mEsBuffer + offset + 8 + held);
            break;
        default:
            break;
        }
    });
}

const UInt8* EsShapeContainer::GetClientAnchorByID(UInt32, UInt32& length) const
{
    length = UInt32(mClientAnchor.size());
    return mClientAnchor.empty() ? nullptr : mClientAnchor.data();
}

UInt32 EsShapeContainer::GetBlipIndex() const
{
    _FOPTE entry;
    if (!mProperties || !mProperties->FindProperty(EsProp::kPicture, entry))
        return 0;
    return entry.IsBlipID() && !entry.IsComplex() ? entry.op : 0;
}

std::unique_ptr<EsPropertyList> EsShapeContainer::GetTextProperties() const
{
    return mProperties ? mProperties->GetTextProperties() : nullptr;
}

bool EsShapeContainer::GetGroupRect(LRECT& rect) const
{
    if (mHasGroupRect)
        rect = mGroupRect;
    return mHasGroupRect;
}
