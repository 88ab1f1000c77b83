// Arrowheads at the ends of a line: plain, stealth, diamond, oval and open,
// sized from the line's width and the head's width and length indexes,
// placed on the outline where the shape finds the tip and the point at the
// head's cut distance, painted, and asked by the strokes whether a piece of
// line under a plain or stealth head may be painted (and where it is cut).
#pragma once

#include "plugins/excel/drawing/EsLineProperties.h"
#include "plugins/excel/drawing/EsPrimitive.h"

#include <memory>

class EsArrowhead {
public:
    // The head of the line's start (high nibble of the arrowhead types) or
    // end (low nibble); null for kinds other than 1 to 5.
    static std::unique_ptr<EsArrowhead> CreateArrow(const EsLineProperties* lineProperties, bool isStart);

    EsArrowhead(const EsLineProperties* lineProperties, bool isStart);
    virtual ~EsArrowhead() = default;
    EsArrowhead(const EsArrowhead&) = delete;
    EsArrowhead& operator=(const EsArrowhead&) = delete;

    virtual void DrawSelf() = 0;
    // Whether the piece of line between the cross-sections q and v at the
    // location may be painted; may cut the piece at the head's base.
    virtual bool AllowLineDraw(const EsPointLocation& location, tagDPOINT* q, tagDPOINT* v);
    // Places the head: tip, the outline point at the cut distance from it
    // and its location, whether that distance was reached, and the sub-shape
    // where the outline begins (start head) or ends (end head).
    virtual void CalculateSelf(const tagDPOINT& tip, const tagDPOINT& base, const EsPointLocation& location,
        bool found, SInt32 pathIndex);
    virtual void CalculateCrossingPoints(tagDPOINT* q, tagDPOINT* v);
    // The straight distance from the tip at which the base point is looked for.
    virtual double GetCutLen() const = 0;
    virtual double GetWidth() const { return mWidth; }
    virtual double GetA() const { return mA; }
    double GetLength() const { return mLength; }
    bool IsStart() const { return mIsStart; }

    // The heads of the shape whose outline is being drawn; set for the
    // drawing by StArrowheadSlots, null otherwise.
    static EsArrowhead* sStartArrowhead;
    static EsArrowhead* sEndArrowhead;
    // Asked by the strokes for every piece of line: both heads must allow it.
    static bool ArrowAllowDrawing(tagDPOINT* q, tagDPOINT* v);

    // Head kinds.
    static constexpr UInt8 kPlain = 1;
    static constexpr UInt8 kStealth = 2;
    static constexpr UInt8 kDiamond = 3;
    static constexpr UInt8 kOval = 4;
    static constexpr UInt8 kOpen = 5;

protected:
    void CalculateParams();
    // The wings of a plain head: across the axis at mLength from the tip.
    void CalculateWings(tagDPOINT& baseCentre);
    static void PaintPolygon(const tagDPOINT* points, int count);

    const EsLineProperties* mLineProperties;
    tagDPOINT mTip {0, 0};
    tagDPOINT mBase {0, 0};
    tagDPOINT mWing1 {0, 0};
    tagDPOINT mWing2 {0, 0};
    double mA = 0;
    double mLength = 0;
    double mWidth = 0;
    EsPointLocation mLocation {0, 0};
    SInt32 mPathIndex = 0;
    UInt8 mIsStart;
    UInt8 mFound = 1;
};

// A filled triangle; the line stops at its base.
class EsPlainArrow : public EsArrowhead {
public:
    using EsArrowhead::EsArrowhead;
    void DrawSelf() override;
    void CalculateSelf(const tagDPOINT& tip, const tagDPOINT& base, const EsPointLocation& location, bool found,
        SInt32 pathIndex) override;
    double GetCutLen() const override { return mLength; }
};

// A notched triangle; the line stops at the notch.
class EsStealthArrow : public EsPlainArrow {
public:
    using EsPlainArrow::EsPlainArrow;
    void DrawSelf() override;
    void CalculateSelf(const tagDPOINT& tip, const tagDPOINT& base, const EsPointLocation& location, bool found,
        SInt32 pathIndex) override;
    double GetCutLen() const override { return 0.685 * mLength; }
};

// A diamond centred on the tip, over the line.
class EsDiamondArrow : public EsArrowhead {
public:
    using EsArrowhead::EsArrowhead;
    void DrawSelf() override;
    bool AllowLineDraw(const EsPointLocation&, tagDPOINT*, tagDPOINT*) override { return true; }
    double GetCutLen() const override { return 0.5 * mLength; }
};

// An oval centred on the tip, aligned with the page.
class EsOvalArrow : public EsArrowhead {
public:
    using EsArrowhead::EsArrowhead;
    void DrawSelf() override;
    bool AllowLineDraw(const EsPointLocation&, tagDPOINT*, tagDPOINT*) override { return true; }
    double GetCutLen() const override { return 0; }
};

// A V of two arms as thick as the line.
class EsOpenArrow : public EsArrowhead {
public:
    using EsArrowhead::EsArrowhead;
    void DrawSelf() override;
    bool AllowLineDraw(const EsPointLocation&, tagDPOINT*, tagDPOINT*) override { return true; }
    double GetCutLen() const override { return mLength; }
};

// Makes a shape's heads the drawn ones for the scope, and clears the slots
// at its end whatever happens, so that no other shape's drawing sees them.
class StArrowheadSlots {
public:
    StArrowheadSlots(EsArrowhead* start, EsArrowhead* end);
    ~StArrowheadSlots();
    StArrowheadSlots(const StArrowheadSlots&) = delete;
    StArrowheadSlots& operator=(const StArrowheadSlots&) = delete;

private:
    EsArrowhead* mSavedStart;
    EsArrowhead* mSavedEnd;
};
