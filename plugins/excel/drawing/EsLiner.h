// One stroke of a given width along a path of straight segments that
// arrives a point at a time, painted as filled quadrilaterals: mitred joins
// between segments, dashes and gaps from its dasher, dashes bent round
// corners, round dots, and pieces under an arrowhead hidden or cut.
#pragma once

#include "foundation/EsGeometryUtils.h"
#include "plugins/excel/drawing/EsDasher.h"

#include <memory>

// One straight segment with its half-thickness offset and its two end
// cross-sections, each a pair (minus point, plus point).
class EsOneLine {
public:
    EsOneLine(const tagDPOINT& start, const tagDPOINT& end);
    virtual ~EsOneLine() = default;

    // Slope and length from the current points.
    void CalcLineParams();
    // The offset of half the width across the segment, on the side the
    // inside point decides (insideFlag 1: the plus edge towards it).
    void CalcThicknessParams(double halfWidth, const tagDPOINT& inside, UInt8 insideFlag);
    // The same, keeping the side of the segment before: the reference is the
    // previous segment's minus point, and becomes this one's.
    void CalcThicknessParams(double halfWidth, tagDPOINT& reference);
    // (point - offset, point + offset).
    void AddDeltasToPoint(const tagDPOINT& point, tagDPOINT out[2]) const;
    void CalculateThickLineStart() { AddDeltasToPoint(mStart, mThickStart); }
    void CalculateThickLineEnd() { AddDeltasToPoint(mEnd, mThickEnd); }
    // Round caps (kind 0) at either end.
    void DrawStartCap(int kind) const;
    void DrawEndCap(int kind) const;

    const tagDPOINT& GetStart() const { return mStart; }
    const tagDPOINT& GetEnd() const { return mEnd; }
    void SetEnd(const tagDPOINT& end) { mEnd = end; }
    tagDPOINT* GetThickStart() { return mThickStart; }
    tagDPOINT* GetThickEnd() { return mThickEnd; }
    void SetThickStart(const tagDPOINT* pair) { mThickStart[0] = pair[0], mThickStart[1] = pair[1]; }
    void SetThickEnd(const tagDPOINT* pair) { mThickEnd[0] = pair[0], mThickEnd[1] = pair[1]; }
    const tagDPOINT& GetDelta() const { return mDelta; }
    double GetLen() const { return mLen; }
    double GetA() const { return mA; }

private:
    void PerpendicularDelta(double halfWidth);

    tagDPOINT mStart;
    tagDPOINT mEnd;
    double mA = 0;
    double mLen = 0;
    tagDPOINT mDelta {0, 0};
    tagDPOINT mThickStart[2] {};
    tagDPOINT mThickEnd[2] {};
};

class EsLiner {
public:
    // offset: how far this stroke lies beside the path (compound lines);
    // chainSides: each segment keeps the previous one's side instead of
    // asking the inside point (an outline of the shape's own geometry).
    EsLiner(double width, SInt32 dashing, double offset, UInt8 chainSides);
    virtual ~EsLiner();
    EsLiner(const EsLiner&) = delete;
    EsLiner& operator=(const EsLiner&) = delete;

    void SetInsidePoint(const tagDPOINT& point, UInt8 flag);
    // Starts a path with the segment p0-p1; prev, when given, is the point
    // before p0 (a closed outline's closing point), so that it starts with a join.
    void Init(const tagDPOINT* prev, const tagDPOINT& p0, const tagDPOINT& p1);
    void Next(const tagDPOINT& p);
    void End(bool closed);
    // Strokes the current segment, one point late: its end join needs the next point.
    void DrawCurrentLine();
    // The newest segment; null before a path.
    EsOneLine* GetLastLine() const;
    double GetOffset() const { return mOffset; }

    // Paints the quadrilateral between two cross-sections (through the
    // shadow transform, the resolution factors and rounding); cross-sections
    // that shrink to points give a strip one device unit wide.
    static void FillFourPointPolygon(const tagDPOINT* q, const tagDPOINT* v);
    // A strip one device unit wide from the midpoint of x to that of y; the points are device points.
    static void DrawThinLine(const tagDPOINT* x, const tagDPOINT* y);

    // How many pieces one shape may paint; a stroke that would take more
    // (a dashed outline of a huge path) stops there. Reset before each pass
    // of each shape (its shadows and itself).
    static void ResetPieceBudget();

private:
    void Reset();
    void DeleteLines();
    void ChooseSide(EsOneLine& line, tagDPOINT& reference) const;
    static void CalcThickLineConnectingPoints(EsOneLine* a, EsOneLine* b);
    void DrawOneDash(EsDasher& dasher, double step, UInt8 isDash);
    double CalculateBeforeCornerWhiteLen(const tagDPOINT* v) const;
    double CalculateMinDashRemainer(const tagDPOINT* v) const;

    double mOffset;
    std::unique_ptr<EsDasher> mDasher;
    tagDPOINT mInsidePoint {0, 0};
    tagDPOINT mFirstCrossSection[2] {};
    std::unique_ptr<EsOneLine> mPrevLine;
    std::unique_ptr<EsOneLine> mCurrLine;
    std::unique_ptr<EsOneLine> mNextLine;
    double mDrawnLen = 0;
    tagDPOINT mPenPoint {0, 0};
    tagDPOINT mLastCrossSection[2] {};
    UInt8 mInsideFlag = 1;
    UInt8 mChainSides;
    double mHalfWidth;

    static long sPieceBudget;
};
