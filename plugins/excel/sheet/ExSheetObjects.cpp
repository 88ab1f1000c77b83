#include "plugins/excel/sheet/ExSheetObjects.h"

#include "framework/core/LException.h"
#include "plugins/excel/ExRecordVariants.h"
#include "plugins/excel/drawing/EsDrawingContainer.h"
#include "plugins/excel/records/ExContinueReader.h"

#include <cstring>
#include <limits>
#include <new>

namespace {

// The common object data sub-record of a BIFF8 OBJ (MS-XLS 2.5.143, FtCmo).
constexpr UInt16 kFtCmo = 0x0015;
constexpr UInt16 kFtEnd = 0x0000;

// The type of the record a drawing record's data starts with (up to two stray bytes before it).
UInt16 FirstRecordType(const UInt8* data, size_t size)
{
    StEsBuffer buffer(data, size);
    long offset = 0;
    return EsObject::FindAnyKnownObject(&offset);
}

// Whether a CONTINUE record's data is a shape or group of its own rather
// than more of the drawing record before it.
bool StartsShape(const UInt8* data, size_t size)
{
    if (size < 8)
        return false;
    const UInt16 type = GetLE16(data + 2);
    const bool container = (GetLE16(data) & 0x000F) == 0x000F;
    return container && (type == kEsShapeContainer || type == kEsShapeGroupContainer);
}

// Whether a CONTINUE record's data is the client text box that stands between an OBJ and its TXO.
bool StartsClientTextbox(const UInt8* data, size_t size)
{
    return size >= 8 && GetLE16(data + 2) == kEsClientTextbox;
}

} // namespace

ExSheetObjects::ExSheetObjects(const ExRecordStream& stream, const ExRecordVariants& variants,
    const ExWorkbook& book)
    : mStream(stream), mVariants(variants), mBook(book)
{
}

UInt32 ExSheetObjects::TakeRecord(const ExRecord& record)
{
    UInt32 next = record.End();
    // Excel 5 objects carry their anchors and pictures; Excel 97 objects get them from the drawing layer.
    const bool excel5 = mVariants.ReadsImageData();
    const size_t objectBefore = mLastObject;
    const Previous previous = mPrevious;
    mLastObject = 0;
    mPrevious = Previous::kOther;
    switch (record.header.id) {
    case kRecObj:
        FlushDrawing();
        AddGraphicObject(record);
        mLastObject = mObjects.size();
        mPrevious = Previous::kObject;
        break;
    case kRecImageData:
        FlushDrawing();
        if (excel5 && objectBefore)
            ReadImageData(record, mObjects[objectBefore - 1]);
        break;
    case kRecTXO:
        FlushDrawing();
        if (objectBefore) {
            AddTextObject(record, mObjects[objectBefore - 1], next);
        } else {
            UInt32 ignored = 0; // a text box without its object is read past and dropped
            ExTextObject(mStream, record, mVariants, mBook, ignored);
            next = ignored;
        }
        // The text took the CONTINUE records its lengths ask for; one after them is drawing data.
        mPrevious = Previous::kObject;
        break;
    case kRecDrawing:
        if (excel5)
            break;
        AddDrawingData(record.data, record.header.length, true);
        mPrevious = Previous::kDrawing;
        // A client text box's record lies between an OBJ and its TXO.
        if (FirstRecordType(record.data, record.header.length) == kEsClientTextbox)
            mLastObject = objectBefore;
        break;
    case kRecContinue:
        if (excel5 || previous == Previous::kOther)
            break;
        // Drawing records after the first are sometimes written in CONTINUE
        // records: shapes after an OBJ, a TXO or other drawing data, and the
        // client text box between an OBJ and its TXO. A CONTINUE right after
        // drawing data may also go on with it.
        if (StartsShape(record.data, record.header.length)) {
            AddDrawingData(record.data, record.header.length, true);
            mPrevious = Previous::kDrawing;
        } else if (previous == Previous::kObject && StartsClientTextbox(record.data, record.header.length)) {
            AddDrawingData(record.data, record.header.length, true);
            mPrevious = Previous::kDrawing;
            mLastObject = objectBefore;
        } else if (previous == Previous::kDrawing) {
            AddDrawingData(record.data, record.header.length, false);
            mPrevious = Previous::kDrawing;
        }
        break;
    default:
        FlushDrawing();
        break;
    }
    return next;
}

void ExSheetObjects::Finish()
{
    FlushDrawing();
    for (ExGraphicObject& object : mObjects) {
        if (object.drawing < 0)
            continue;
        const EsObject& drawing = *mDrawings[size_t(object.drawing)].object;
        UInt32 length = 0;
        if (const UInt8* anchor = drawing.GetClientAnchorByID(drawing.GetFirstSPID(), length)) {
            // Flags, then first column, its offset, first row, its offset, and the same for the last.
            UInt8 fields[18] = {};
            std::memcpy(fields, anchor, std::min<size_t>(length, sizeof fields));
            object.firstColumn = GetLE16(fields + 2);
            object.firstColumnOffset = GetLE16(fields + 4);
            object.firstRow = GetLE16(fields + 6);
            object.firstRowOffset = GetLE16(fields + 8);
            object.lastColumn = GetLE16(fields + 10);
            object.lastColumnOffset = GetLE16(fields + 12);
            object.lastRow = GetLE16(fields + 14);
            object.lastRowOffset = GetLE16(fields + 16);
            object.anchored = true;
        }
        object.blipIndex = drawing.GetBlipIndex();
    }
}

void ExSheetObjects::AddGraphicObject(const ExRecord& record)
{
    ExGraphicObject object;
    if (mVariants.ReadsImageData()) {
        // The fields after the object count; a shorter record leaves zeros.
        UInt8 fields[26] = {};
        std::memcpy(fields, record.data, std::min<size_t>(record.header.length, sizeof fields));
        object.type = GetLE16(fields + 4);
        object.firstColumn = GetLE16(fields + 10);
        object.firstColumnOffset = GetLE16(fields + 12);
        object.firstRow = GetLE16(fields + 14);
        object.firstRowOffset = GetLE16(fields + 16);
        object.lastColumn = GetLE16(fields + 18);
        object.lastColumnOffset = GetLE16(fields + 20);
        object.lastRow = GetLE16(fields + 22);
        object.lastRowOffset = GetLE16(fields + 24);
        object.anchored = true;
    } else {
        // Sub-records up to the end one; the common object data gives the type.
        ExRecordReader reader(record);
        UInt16 kind = 0;
        UInt16 length = 0;
        while (reader.ReadU16(kind) && reader.ReadU16(length) && kind != kFtEnd) {
            if (kind == kFtCmo) {
                UInt16 type = 0;
                ExRecordReader common(reader.Here(), std::min<size_t>(length, reader.Left()));
                if (common.ReadU16(type))
                    object.type = type;
                break;
            }
            if (!reader.Skip(length))
                break;
        }
        PairWithDrawing(object);
    }
    mObjects.push_back(std::move(object));
}

void ExSheetObjects::PairWithDrawing(ExGraphicObject& object)
{
    object.drawing = mUnpaired;
    mUnpaired = -1;
}

void ExSheetObjects::ReadImageData(const ExRecord& record, ExGraphicObject& object)
{
    // The picture's bytes go on in the CONTINUE records after it.
    ExContinueReader reader(mStream, record);
    UInt16 format = 0;
    UInt16 environment = 0;
    UInt32 length = 0;
    if (!reader.ReadU16(format) || !reader.ReadU16(environment) || !reader.ReadU32(length))
        return;
    UInt16 kind = 0;
    constexpr UInt16 kMetafile = 0x0002;
    constexpr UInt16 kBitmap = 0x0009;
    if (format == kMetafile && environment == 1)
        kind = 10; // Windows metafile
    else if (format == kMetafile && environment == 2)
        kind = 7; // PICT
    else if (format == kBitmap && (environment == 1 || environment == 2))
        kind = 2; // device-independent bitmap
    if (kind == 0)
        return;
    std::vector<UInt8> picture(std::min<size_t>(length, size_t(reader.GetEnd() - record.offset)));
    if (picture.size() != length || !reader.ReadBytes(picture.data(), length))
        return; // a length the records do not hold: no picture
    object.pictureKind = kind;
    object.picture = std::move(picture);
}

void ExSheetObjects::AddTextObject(const ExRecord& record, ExGraphicObject& object, UInt32& next)
{
    object.text = std::make_unique<ExTextObject>(mStream, record, mVariants, mBook, next);
}

void ExSheetObjects::AddDrawingData(const UInt8* data, size_t size, bool startsRecord)
{
    if (startsRecord)
        FlushDrawing();
    if (!mHasPending) {
        mPending.clear();
        mPendingStart = mDrawingBytes;
        mHasPending = true;
    }
    mPending.insert(mPending.end(), data, data + size);
    mDrawingBytes += SInt64(size);
}

void ExSheetObjects::FlushDrawing()
{
    if (!mHasPending)
        return;
    mHasPending = false;
    MakeDrawing(mPending, mPendingStart);
    mPending.clear();
}

void ExSheetObjects::MakeDrawing(const std::vector<UInt8>& bytes, SInt64 start)
{
    StEsBuffer buffer(bytes.data(), bytes.size());
    long offset = 0;
    const UInt16 type = EsObject::FindAnyKnownObject(&offset);
    std::unique_ptr<EsObject> object;
    switch (type) {
    case kEsDrawingContainer:
        object = std::make_unique<EsDrawingContainer>(offset);
        break;
    case kEsShapeGroupContainer:
        object = std::make_unique<EsShapeGroupContainer>(offset);
        break;
    case kEsShapeContainer:
        object = std::make_unique<EsShapeContainer>(offset);
        break;
    default:
        return;
    }
    try {
        object->ScanSelf();
    } catch (const LException&) {
        return; // a shape that cannot be read is left out; the rest of the sheet is not
    } catch (const std::bad_alloc&) {
        return;
    }
    const SInt64 here = start + offset;
    while (!mOpenGroups.empty() && mOpenGroups.back().end <= here)
        mOpenGroups.pop_back();
    const SInt32 index = SInt32(mDrawings.size());
    const SInt32 parent = mOpenGroups.empty() ? -1 : mOpenGroups.back().group;
    const SInt64 parentEnd = mOpenGroups.empty() ? std::numeric_limits<SInt64>::max() : mOpenGroups.back().end;
    EsObject& made = *object;
    mDrawings.push_back({std::move(object), parent});
    mUnpaired = index;
    const DrawingRecord record {index, start, start + SInt64(bytes.size())};
    if (type == kEsShapeGroupContainer) {
        AddGroup(static_cast<EsShapeGroupContainer&>(made), parent, parentEnd, record);
    } else if (type == kEsDrawingContainer) {
        // The sheet's outermost group places nothing; the groups inside it do.
        if (EsShapeGroupContainer* outermost = static_cast<EsDrawingContainer&>(made).GetGroup()) {
            for (size_t i = 0; i < outermost->GetNestedGroupCount(); ++i)
                AddGroup(*outermost->GetNestedGroup(i), parent, parentEnd, record);
        }
    }
}

void ExSheetObjects::AddGroup(EsShapeGroupContainer& group, SInt32 parent, SInt64 parentEnd, const DrawingRecord& record)
{
    // A group, then the groups nested in it, each in file order. A group's length covers the records of its
    // shapes that follow: one whose data goes on past this record encloses the records after it. Siblings
    // after such a group lie past the record, so the groups left open are always one inside the other.
    // The scan made no deeper tree of groups than its nesting bound.
    constexpr size_t kMaxOpenGroups = 32;
    const SInt32 index = SInt32(mGroups.size());
    mGroups.push_back({&group, record.drawing, parent});
    const SInt32 length = EsObject::GetObjectLen(group.GetStartOffset());
    if (length < 0)
        return;
    const SInt64 end = std::min(record.start + group.GetStartOffset() + 8 + length, parentEnd);
    if (end > record.end && mOpenGroups.size() < kMaxOpenGroups)
        mOpenGroups.push_back({index, end});
    for (size_t i = 0; i < group.GetNestedGroupCount(); ++i)
        AddGroup(*group.GetNestedGroup(i), index, end, record);
}
