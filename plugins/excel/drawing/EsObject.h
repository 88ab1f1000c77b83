// Office drawing records (MS-ODRAW 2.1): a tree of containers and atoms, each
// opened by an 8-byte header. A record object knows only the offset of its
// record in one shared buffer while it scans itself; during the scan it makes
// the objects of the children it keeps and copies every value it will need,
// so that nothing reads the buffer once the scan is over.
#pragma once

#include "plugins/excel/drawing/EsPropertyEntry.h"
#include "toolbox/MacTypes.h"

#include <algorithm>
#include <memory>

struct RecordHeader {
    UInt16 verInstance; // version bits 0-3, instance bits 4-15
    UInt16 type;
    SInt32 length;      // bytes after the header

    UInt16 GetVersion() const { return verInstance & 0x000F; }
    UInt16 GetInstance() const { return verInstance >> 4; }
};

// Record types of the drawing layer.
constexpr UInt16 kEsDrawingGroupContainer = 0xF000;
constexpr UInt16 kEsBStoreContainer = 0xF001;
constexpr UInt16 kEsDrawingContainer = 0xF002;
constexpr UInt16 kEsShapeGroupContainer = 0xF003;
constexpr UInt16 kEsShapeContainer = 0xF004;
constexpr UInt16 kEsBSE = 0xF007;
constexpr UInt16 kEsShapeRecord = 0xF00A;
constexpr UInt16 kEsPropertyTable = 0xF00B;
constexpr UInt16 kEsClientTextbox = 0xF00D;
constexpr UInt16 kEsChildAnchor = 0xF00F;
constexpr UInt16 kEsClientAnchor = 0xF010;

class EsObject {
public:
    EsObject() = default;
    explicit EsObject(long offset) : mStart(SInt32(offset)) {}
    virtual ~EsObject() = default;
    EsObject(const EsObject&) = delete;
    EsObject& operator=(const EsObject&) = delete;

    // Reads the record while the buffer holds it.
    virtual void ScanSelf() {}

    // Queries by shape id, answered from the copies the scan made.
    virtual void DrawShapeByID(UInt32 shapeID);
    // The rectangle the object's drawing covers (the caller's rect in, the
    // drawn bounds out) and its text margins; properties are merged into each
    // shape's table first. False when nothing would be drawn.
    virtual bool GetSuggestedRect(Rect& rect, FixedRect& margins, UInt32 shapeID, const EsPropertyList* properties);
    // Whether the drawing layer draws the shape: false for controls and charts (the host's to
    // show), for a shape that could not be made and for an id the object does not hold. Known
    // once the shape was sized (GetSuggestedRect).
    virtual bool IsDrawnByID(UInt32) const { return false; }
    // The client anchor's bytes as stored (little-endian); null with length 0 when none.
    virtual const UInt8* GetClientAnchorByID(UInt32 shapeID, UInt32& length) const;
    // The 1-based blip id of the object's picture; 0 none.
    virtual UInt32 GetBlipIndex() const { return 0; }
    virtual UInt32 GetFirstSPID() const { return 0; }
    virtual double GetRotationAngleDegByID(UInt32) const { return 0.0; }
    // Copies of a shape's property entries; null when there are none to give.
    virtual std::unique_ptr<EsPropertyList> GetTextPropertiesByID(UInt32) const { return nullptr; }
    virtual std::unique_ptr<EsPropertyList> GetFirstShapeTextProperties() const { return nullptr; }

    SInt32 GetStartOffset() const { return mStart; }
    // The record's header; left alone when it does not fit in the buffer.
    virtual void GetObjectHeader(RecordHeader& header) const;
    // The record's length field; -1 when its header does not fit.
    virtual SInt32 GetObjectLen() const;
    static SInt32 GetObjectLen(long offset);

    // Moves offset to the start of a known record at it or one or two bytes
    // after it and answers its type; 0 (offset unchanged) when there is none.
    static UInt16 FindAnyKnownObject(long* offset);

    // The bytes being scanned, set by StEsBuffer; not owned.
    static const UInt8* mEsBuffer;
    static SInt32 mEsBuffSize;

protected:
    // Walks the children of the record whose data runs from first to end:
    // calls handle(type, offset) for each known record found (type 0 for
    // bytes where none starts) and steps over each by its length. The walk
    // stays inside the enclosing container, so a child whose length runs
    // past its parent cannot reach the parent's siblings; containers nested
    // deeper than kMaxNesting are not walked.
    template <class Handler>
    static void WalkChildren(SInt32 first, SInt32 end, Handler&& handle);
    // The end of this record's data, within what the enclosing container holds.
    SInt32 GetDataEnd() const;

    static constexpr int kMaxNesting = 32;
    static SInt32 sScanLimit;
    static int sScanDepth;

private:
    friend class StEsBuffer;
    static bool ReadHeaderAt(SInt64 offset, RecordHeader& header);

    SInt32 mStart = -1;
};

// Makes bytes the shared buffer for one scan and clears it afterwards.
class StEsBuffer {
public:
    StEsBuffer(const UInt8* bytes, size_t size);
    ~StEsBuffer();
    StEsBuffer(const StEsBuffer&) = delete;
    StEsBuffer& operator=(const StEsBuffer&) = delete;
};

// The index of a known record type in the table of known types; 0 for type
// 0, -1 for a type the table does not hold.
SInt32 GetCodeIndex(UInt16 type);

template <class Handler>
void EsObject::WalkChildren(SInt32 first, SInt32 end, Handler&& handle)
{
    if (sScanDepth >= kMaxNesting || !mEsBuffer)
        return;
    end = std::min(end, sScanLimit);
    const SInt32 savedLimit = sScanLimit;
    ++sScanDepth;
    sScanLimit = end;
    struct Restore {
        SInt32 limit;
        ~Restore()
        {
            sScanLimit = limit;
            --sScanDepth;
        }
    } restore {savedLimit};
    long position = first;
    while (position < end) {
        const UInt16 type = FindAnyKnownObject(&position);
        const SInt32 length = GetObjectLen(position);
        // A length that would not move the walk forward ends it.
        if (length < 0)
            break;
        handle(type, SInt32(position));
        position += 8L + length;
    }
}
