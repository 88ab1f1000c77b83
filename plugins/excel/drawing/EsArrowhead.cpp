/*
 * Sizes, places and paints the heads at the two ends of a line, and hides or shortens the thick
 * line's segments beneath them. CreateArrow picks the class by the line's type, and the
 * constructor works out width and length. CalculateSelf must then supply tip, base and location,
 * which both the painting and the segment test read. StArrowheadSlots puts heads into two static
 * slots for a scope, and ArrowAllowDrawing asks the heads in them about the segment at
 * EsPrimitive::sCurrPtLoc.
 */
#include "plugins/excel/drawing/EsArrowhead.h"

#include "plugins/excel/drawing/EsLiner.h"
#include "plugins/excel/drawing/EsRectWatcher.h"
#include "plugins/excel/drawing/StPoly.h"
#include "toolbox/quickdraw/QuickDraw.h"

#include <cmath>

// The slots do not own their heads. A null slot means that end has no head and leaves segments
// alone.
EsArrowhead* EsArrowhead::sStartArrowhead = nullptr;
EsArrowhead* EsArrowhead::sEndArrowhead = nullptr;

namespace {

// A size row: the size for thin lines, then a and b of the size b + a w / 10 for a line of width w.
struct SizeRow {
    SInt32 fixed;
    SInt16 a;
    SInt16 b;
};

// By width or length index: narrow or short, medium, wide or long.
constexpr SizeRow sEsArrowheadDimArrow[3] = {{52, 15, 40}, {80, 25, 58}, {112, 45, 78}};
constexpr SizeRow sEsArrowheadDimOval[3] = {{46, 15, 33}, {70, 25, 51}, {102, 45, 68}};

UInt8 KindOf(const EsLineProperties* line, bool isStart)
{
    // One byte holds both ends: 0x25 means kind 2 at the start and kind 5 at the end.
    return isStart ? line->mArrowheadTypes >> 4 : line->mArrowheadTypes & 0x0F;
}

double Distance(const tagDPOINT& p, const tagDPOINT& q)
{
    return std::hypot(p.x - q.x, p.y - q.y);
}

tagDPOINT Midpoint(const tagDPOINT* pair)
{
    return {(pair[0].x + pair[1].x) / 2, (pair[0].y + pair[1].y) / 2};
}

// The step of a length along a slope.
tagDPOINT Step(double a, double length)
{
    tagDPOINT d {0, 0};
    EsGeometryUtils::CalcDeltasFromLen(d.x, d.y, a, length);
    return d;
}

// Takes the slope by value, so a caller passing mA keeps its own unchanged.
double Perpendicular(double a)
{
    EsGeometryUtils::Calc90DegCrossLineCoeff(a);
    return a;
}

} // namespace

// Returns null for every other kind, so callers must test the result. The head keeps the pointer
// to the line's properties, which must outlive it.
std::unique_ptr<EsArrowhead> EsArrowhead::CreateArrow(const EsLineProperties* lineProperties, bool isStart)
{
    switch (KindOf(lineProperties, isStart)) {
    case kPlain: return std::make_unique<EsPlainArrow>(lineProperties, isStart);
    case kStealth: return std::make_unique<EsStealthArrow>(lineProperties, isStart);
    case kDiamond: return std::make_unique<EsDiamondArrow>(lineProperties, isStart);
    case kOval: return std::make_unique<EsOvalArrow>(lineProperties, isStart);
    case kOpen: return std::make_unique<EsOpenArrow>(lineProperties, isStart);
    default: return nullptr;
    }
}

EsArrowhead::EsArrowhead(const EsLineProperties* lineProperties, bool isStart)
    : mLineProperties(lineProperties), mIsStart(isStart)
{
    CalculateParams();
}

void EsArrowhead::CalculateParams()
{
    const UInt8 size = mIsStart ? mLineProperties->mStartArrowSize : mLineProperties->mEndArrowSize;
    // An index the tables do not have is medium.
    const auto row = [](UInt8 index) { return index <= 2 ? index : 1; };
    // The kind is read from the properties and not asked of the object, because this runs in the
    // base constructor, before the derived class exists.
    const SizeRow* table = KindOf(mLineProperties, mIsStart) == kOval ? sEsArrowheadDimOval : sEsArrowheadDimArrow;
    // The high half of the size byte is the width index and the low half the length index, so 0x02
    // is a narrow, long head.
    const SizeRow& across = table[row(size >> 4)];
    const SizeRow& along = table[row(size & 0x0F)];
    const double width = mLineProperties->mWidth;
    if (width < 7.5) {
        mWidth = across.fixed;
        mLength = along.fixed;
    } else {
        // For a medium arrow on a line of width 20 this is (5.8 + 2.5 * 20 / 10) * 10 = 108, where
        // a thin line gets the fixed 80.
        mWidth = (across.b / 10.0 + (across.a / 10.0) * width / 10.0) * 10.0;
        mLength = (along.b / 10.0 + (along.a / 10.0) * width / 10.0) * 10.0;
    }
}

void EsArrowhead::CalculateSelf(const tagDPOINT& tip, const tagDPOINT& base, const EsPointLocation& location,
    bool found, SInt32 pathIndex)
{
    mTip = tip;
    mBase = base;
    // Uses the members just set, so tip and base must be stored first.
    EsGeometryUtils::CalcLineACoeff(mA, &mTip, &mBase);
    mLocation = location;
    mFound = found;
    mPathIndex = pathIndex;
}

void EsArrowhead::CalculateWings(tagDPOINT& baseCentre)
{
    baseCentre = mTip;
    // The slope alone does not tell which way to go from the tip, so mBase is passed along.
    EsGeometryUtils::CalcNewPointByDistance(baseCentre, mA, mLength, &mBase, 1);
    // Half the width goes to each side, so the sign of the step only swaps the two wings.
    const tagDPOINT d = Step(Perpendicular(mA), mWidth / 2);
    mWing1 = {baseCentre.x + d.x, baseCentre.y + d.y};
    mWing2 = {baseCentre.x - d.x, baseCentre.y - d.y};
}

// False means the segment is not to be drawn. True means draw it, possibly with q or v moved to
// the head's base; these are the point pairs across the thick line at the segment's two ends.
// Locations compare by shape, then by point. For a start head at shape 2, point 5, point 4 is
// hidden, point 6 is drawn and point 5 is decided by distance; an end head hides 6 and draws 4.
bool EsArrowhead::AllowLineDraw(const EsPointLocation& location, tagDPOINT* q, tagDPOINT* v)
{
    const int i = location.shape;
    const int j = location.point;
    const int li = mLocation.shape;
    const int lj = mLocation.point;
    if (mIsStart) {
        // Everything of the outline up to the head's location lies under it.
        if (mPathIndex > i)
            return true;
        if (i < li)
            return false;
        if (i > li)
            return true;
        if (j < lj)
            return false;
        if (j > lj)
            return true;
        // Without a found position inside the segment there is nowhere to cut, so all of it is
        // hidden.
        if (!mFound)
            return false;
        // The far end is tested first: if even that lies within the head's length, nothing of the
        // segment shows. Only when the near end alone is covered is it cut.
        if (Distance(Midpoint(v), mTip) <= mLength)
            return false;
        if (Distance(Midpoint(q), mTip) <= mLength)
            CalculateCrossingPoints(q, v);
        return true;
    }
    // The end head mirrors the start: q is now the far end and v the one under the head.
    if (mPathIndex < i)
        return true;
    if (i < li)
        return true;
    if (i > li)
        return false;
    if (j < lj)
        return true;
    if (j > lj)
        return false;
    if (!mFound)
        return false;
    if (Distance(Midpoint(q), mTip) <= mLength)
        return false;
    if (Distance(Midpoint(v), mTip) <= mLength)
        CalculateCrossingPoints(q, v);
    return true;
}

// Crosses the segment's two sides, q[0] to v[0] and q[1] to v[1], with a line through mBase, and
// moves the covered end to the crossings.
void EsArrowhead::CalculateCrossingPoints(tagDPOINT* q, tagDPOINT* v)
{
    double a0 = 0;
    double b0 = 0;
    EsGeometryUtils::CalcLineACoeff(a0, &q[0], &v[0]);
    EsGeometryUtils::CalcLineBCoeff(a0, b0, &q[0]);
    // The base line runs along the cut cross-section, through the head's base.
    const tagDPOINT* cut = mIsStart ? q : v;
    double baseA = 0;
    // Two equal points give no direction, so the base line is taken at right angles to the side.
    if (cut[0].x == cut[1].x && cut[0].y == cut[1].y)
        baseA = Perpendicular(a0);
    else
        EsGeometryUtils::CalcLineACoeff(baseA, const_cast<tagDPOINT*>(&cut[0]), const_cast<tagDPOINT*>(&cut[1]));
    double baseB = 0;
    EsGeometryUtils::CalcLineBCoeff(baseA, baseB, &mBase);
    tagDPOINT x0 = v[0];
    if (!EsGeometryUtils::CalcCrossingPoint(x0, baseA, baseB, a0, b0))
        return;
    double a1 = 0;
    double b1 = 0;
    EsGeometryUtils::CalcLineACoeff(a1, &q[1], &v[1]);
    EsGeometryUtils::CalcLineBCoeff(a1, b1, &q[1]);
    tagDPOINT x1 = v[1];
    // Both crossings are found before anything is written, so a failure of either leaves the
    // segment whole instead of cutting one side.
    if (!EsGeometryUtils::CalcCrossingPoint(x1, baseA, baseB, a1, b1))
        return;
    tagDPOINT* replaced = mIsStart ? q : v;
    replaced[0] = x0;
    replaced[1] = x1;
}

// The order matters: the end head sees q and v as the start head may already have cut them, and it
// is not asked about a segment the start head hides.
bool EsArrowhead::ArrowAllowDrawing(tagDPOINT* q, tagDPOINT* v)
{
    if (sStartArrowhead && !sStartArrowhead->AllowLineDraw(EsPrimitive::sCurrPtLoc, q, v))
        return false;
    return !sEndArrowhead || sEndArrowhead->AllowLineDraw(EsPrimitive::sCurrPtLoc, q, v);
}

// Takes at most four points, the size of both arrays. It maps a copy, so the caller's points keep
// their coordinates.
void EsArrowhead::PaintPolygon(const tagDPOINT* points, int count)
{
    tagDPOINT mapped[4];
    for (int i = 0; i < count; ++i)
        mapped[i] = points[i];
    EsPrimitive::MapToDevice(mapped, count);
    Point device[4];
    for (int i = 0; i < count; ++i) {
        // A Point holds v before h, so y comes first here, while the watcher below is given h
        // first.
        device[i] = {EsPrimitive::RoundToDevice(mapped[i].y), EsPrimitive::RoundToDevice(mapped[i].x)};
        // The watcher is told before the drawing test, so the extent is recorded even when nothing
        // is painted.
        gRectWatcher.WatchShortPoint({device[i].h, device[i].v});
    }
    if (!EsPrimitive::IsDrawingOn())
        return;
    StPoly poly(1);
    MoveTo(device[0].h, device[0].v);
    for (int i = 1; i < count; ++i)
        LineTo(device[i].h, device[i].v);
    LineTo(device[0].h, device[0].v);
    poly.Close();
    poly.PaintSelf();
}

void EsPlainArrow::CalculateSelf(const tagDPOINT& tip, const tagDPOINT& base, const EsPointLocation& location,
    bool found, SInt32 pathIndex)
{
    EsArrowhead::CalculateSelf(tip, base, location, found, pathIndex);
    tagDPOINT baseCentre;
    // Only the wings are needed later, so the base centre is dropped.
    CalculateWings(baseCentre);
}

void EsPlainArrow::DrawSelf()
{
    const tagDPOINT outline[3] = {mTip, mWing1, mWing2};
    PaintPolygon(outline, 3);
}

void EsStealthArrow::CalculateSelf(const tagDPOINT& tip, const tagDPOINT& base, const EsPointLocation& location,
    bool found, SInt32 pathIndex)
{
    // Must run before mBase changes, because the wings are worked out from the original base.
    EsPlainArrow::CalculateSelf(tip, base, location, found, pathIndex);
    // The base becomes the notch.
    tagDPOINT notch = mTip;
    // With a length of 80 the notch lies 54.8 from the tip. As mBase it is also where the line is
    // cut, so the line reaches into the notch.
    EsGeometryUtils::CalcNewPointByDistance(notch, mA, 0.685 * mLength, &mBase, 1);
    mBase = notch;
}

void EsStealthArrow::DrawSelf()
{
    const tagDPOINT outline[4] = {mTip, mWing1, mBase, mWing2};
    PaintPolygon(outline, 4);
}

void EsDiamondArrow::DrawSelf()
{
    const tagDPOINT along = Step(mA, mLength / 2);
    const tagDPOINT across = Step(Perpendicular(mA), mWidth / 2);
    // The corners alternate between along and across, so the outline runs round the shape without
    // crossing itself. The diamond is centred on the tip, and half of it reaches beyond the line's
    // end.
    const tagDPOINT outline[4] = {{mTip.x + along.x, mTip.y + along.y}, {mTip.x + across.x, mTip.y + across.y},
        {mTip.x - along.x, mTip.y - along.y}, {mTip.x - across.x, mTip.y - across.y}};
    PaintPolygon(outline, 4);
}

void EsOvalArrow::DrawSelf()
{
    tagDPOINT corners[2] = {{mTip.x - mLength / 2, mTip.y - mWidth / 2}, {mTip.x + mLength / 2, mTip.y + mWidth / 2}};
    EsPrimitive::MapToDevice(corners, 2);
    // A Rect is top, left, bottom, right, hence y before x in each corner.
    const Rect box {EsPrimitive::RoundToDevice(corners[0].y), EsPrimitive::RoundToDevice(corners[0].x),
        EsPrimitive::RoundToDevice(corners[1].y), EsPrimitive::RoundToDevice(corners[1].x)};
    gRectWatcher.WatchRect(box);
    if (EsPrimitive::IsDrawingOn())
        PaintOval(&box);
}

void EsOpenArrow::DrawSelf()
{
    tagDPOINT baseCentre;
    CalculateWings(baseCentre);
    const double half = mLineProperties->mWidth / 2;
    // The first arm ends at the tip and the second starts there, so the free ends are the first's
    // start and the second's end, which alone get caps below.
    EsOneLine arms[2] = {EsOneLine(mWing1, mTip), EsOneLine(mTip, mWing2)};
    for (EsOneLine& arm : arms) {
        arm.CalcThicknessParams(half, baseCentre, 1);
        arm.CalculateThickLineStart();
        arm.CalculateThickLineEnd();
        EsLiner::FillFourPointPolygon(arm.GetThickStart(), arm.GetThickEnd());
    }
    // A circle as wide as the line fills the joint between the arms at the tip.
    EsPrimitive::FillCircle(&mTip, half);
    arms[0].DrawStartCap(0);
    arms[1].DrawEndCap(0);
}

// Saving the earlier heads lets scopes nest, provided they end in reverse order. The destructor
// restores them also when an exception leaves the scope.
StArrowheadSlots::StArrowheadSlots(EsArrowhead* start, EsArrowhead* end)
    : mSavedStart(EsArrowhead::sStartArrowhead), mSavedEnd(EsArrowhead::sEndArrowhead)
{
    EsArrowhead::sStartArrowhead = start;
    EsArrowhead::sEndArrowhead = end;
}

StArrowheadSlots::~StArrowheadSlots()
{
    EsArrowhead::sStartArrowhead = mSavedStart;
    EsArrowhead::sEndArrowhead = mSavedEnd;
}
