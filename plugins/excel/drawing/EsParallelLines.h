// A shape's line as one stroke or a compound of two or three parallel
// strokes (double, thick-thin, thin-thick, triple): each stroke's path is
// shifted sideways by its offset, and every drawing call of the outline
// goes to each stroke in turn. Every outline is drawn through it.
#pragma once

#include "plugins/excel/drawing/EsLineProperties.h"
#include "plugins/excel/drawing/EsLiner.h"

// One layout: stroke count, denominator, then (width, offset) numerators per stroke.
struct EsParallelDef {
    UInt16 count;
    UInt16 denominator;
    SInt8 strokes[3][2];
};

class EsParallelLines {
public:
    // A compound style the table does not have is single.
    explicit EsParallelLines(const EsLineProperties* lineProperties);
    virtual ~EsParallelLines() = default;
    EsParallelLines(const EsParallelLines&) = delete;
    EsParallelLines& operator=(const EsParallelLines&) = delete;

    void DeleteParallelLines();
    void SetInsidePoint(const tagDPOINT& point, UInt8 flag);
    void Init(const tagDPOINT* prev, const tagDPOINT& p0, const tagDPOINT& p1);
    void Next(const tagDPOINT& p);
    void End(bool closed);
    void DrawCurrentLine();
    // Shifts the segment sideways in place: positive offsets towards the inside
    // point with inside flag 1, away from it with 0.
    void OffsetLine(tagDPOINT* segment, double offset) const;
    const EsLineProperties* GetLineProperties() const { return mLineProperties; }
    short GetCount() const { return mCount; }
    EsLiner* GetLiner(int index) const { return mLiners[index].get(); }

    static const EsParallelDef sParallelDefList[5];

private:
    tagDPOINT mFirstStart {0, 0};
    tagDPOINT mFirstEnd {0, 0};
    tagDPOINT mLastPoint {0, 0};
    tagDPOINT mInsidePoint {0, 0};
    std::unique_ptr<EsLiner> mLiners[3];
    const EsLineProperties* mLineProperties;
    short mCount = 0;
    UInt8 mInsideFlag = 0;
    UInt8 mHasPrev = 0;
};
