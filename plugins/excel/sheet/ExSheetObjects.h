// A sheet's graphic objects and drawing records, read as the sheet's scan
// meets them: OBJ records become graphic objects, TXO records their text
// boxes, IMDATA records (Excel 5) their pictures, and MSODRAWING records
// (Excel 97) objects of the drawing layer, each graphic object paired with
// the drawing record right before it.
#pragma once

#include "plugins/excel/drawing/EsObject.h"
#include "plugins/excel/records/ExRecordHeader.h"
#include "plugins/excel/sheet/ExGraphicObject.h"

class ExRecordVariants;
class ExWorkbook;

class EsShapeGroupContainer;

// One drawing record's object of the drawing layer.
struct ExDrawing {
    std::unique_ptr<EsObject> object;
    // The group whose records enclose this one (a sheet stores the shapes of
    // a group in records of their own after the group's), among the sheet's
    // groups; -1 at the top of the sheet's drawing.
    SInt32 group = -1;
};

// A group of shapes that places its shapes on the sheet: a group record
// (the sheet's outermost group, of the sheet's first record, is none).
struct ExShapeGroup {
    EsShapeGroupContainer* container; // owned by the drawing whose record holds it
    SInt32 drawing;                   // that drawing, among the sheet's drawings
    SInt32 parent;                    // the group enclosing it, among the sheet's groups; -1 none
};

class ExSheetObjects {
public:
    ExSheetObjects(const ExRecordStream& stream, const ExRecordVariants& variants, const ExWorkbook& book);

    // The records of the sheet's scan outside nested substreams, in order.
    // Answers the offset the scan goes on at (a TXO takes its CONTINUE
    // records along).
    UInt32 AddRecord(const ExRecord& record)
    {
        // Most records are cells with no object or drawing waiting for them: nothing to do, without a call.
        if (mPrevious == Previous::kOther && mLastObject == 0 && !mHasPending && !IsObjectRecord(record.header.id))
            return record.End();
        return TakeRecord(record);
    }
    // After the last record.
    void Finish();

    const std::vector<ExGraphicObject>& GetGraphicObjects() const { return mObjects; }
    const std::vector<ExDrawing>& GetDrawings() const { return mDrawings; }
    const std::vector<ExShapeGroup>& GetGroups() const { return mGroups; }

private:
    static bool IsObjectRecord(UInt16 id)
    {
        return id == kRecObj || id == kRecImageData || id == kRecTXO || id == kRecDrawing || id == kRecContinue;
    }
    UInt32 TakeRecord(const ExRecord& record);
    void AddGraphicObject(const ExRecord& record);
    void ReadImageData(const ExRecord& record, ExGraphicObject& object);
    void AddTextObject(const ExRecord& record, ExGraphicObject& object, UInt32& next);
    // Drawing records: an MSODRAWING's data, and CONTINUE records that go on
    // with it or start a shape of their own.
    void AddDrawingData(const UInt8* data, size_t size, bool startsRecord);
    void FlushDrawing();
    void MakeDrawing(const std::vector<UInt8>& bytes, SInt64 start);
    // A drawing made of one record: its index among the sheet's drawings and where the record's data
    // starts and ends among all the sheet's drawing data.
    struct DrawingRecord {
        SInt32 drawing;
        SInt64 start;
        SInt64 end;
    };
    // A group and the groups nested in it, among the sheet's groups (parent: the group around it, -1
    // none; parentEnd: where its data ends).
    void AddGroup(EsShapeGroupContainer& group, SInt32 parent, SInt64 parentEnd, const DrawingRecord& record);
    void PairWithDrawing(ExGraphicObject& object);

    const ExRecordStream& mStream;
    const ExRecordVariants& mVariants;
    const ExWorkbook& mBook;
    std::vector<ExGraphicObject> mObjects;
    std::vector<ExDrawing> mDrawings;
    std::vector<ExShapeGroup> mGroups;

    // The OBJ right before, which an IMDATA or TXO belongs to (1-based; 0 none).
    size_t mLastObject = 0;
    // Whether the record before was drawing data, or an OBJ or TXO (with the
    // CONTINUE records of its text), which drawing data in a CONTINUE may follow.
    enum class Previous { kOther, kDrawing, kObject } mPrevious = Previous::kOther;
    // The drawing record being gathered, and where it starts among all the sheet's drawing data.
    std::vector<UInt8> mPending;
    bool mHasPending = false;
    SInt64 mPendingStart = 0;
    SInt64 mDrawingBytes = 0;
    // The last drawing made and not yet paired; -1 none.
    SInt32 mUnpaired = -1;
    // Groups whose records are still open: the group's index and where its data ends.
    struct OpenGroup {
        SInt32 group;
        SInt64 end;
    };
    std::vector<OpenGroup> mOpenGroups;
};
