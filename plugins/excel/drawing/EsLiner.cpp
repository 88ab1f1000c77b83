/*
 * Turns a path of points into painted pieces of thick, possibly dashed line. Init sets up the
 * first segment, Next adds one and so settles the join at the current segment's end, and End
 * settles the last one. DrawCurrentLine has to run after each Next and after End, before the
 * following call moves the segments on. It asks the dasher for pieces and paints the dashes
 * between two cross-sections; the dasher's state and the last cross-section carry over from
 * segment to segment.
 */
#include "plugins/excel/drawing/EsLiner.h"

#include "plugins/excel/drawing/EsArrowhead.h"
#include "plugins/excel/drawing/EsPrimitive.h"
#include "plugins/excel/drawing/EsRectWatcher.h"
#include "plugins/excel/drawing/StPoly.h"
#include "toolbox/quickdraw/QuickDraw.h"

#include <algorithm>
#include <cmath>

namespace {

// More pieces than any real outline needs; a budget that keeps hostile ones bounded.
constexpr long kPiecesPerShape = 100000;

tagDPOINT Midpoint(const tagDPOINT& p, const tagDPOINT& q)
{
    return {(p.x + q.x) / 2, (p.y + q.y) / 2};
}

tagDPOINT Minus(const tagDPOINT& p, const tagDPOINT& d)
{
    return {p.x - d.x, p.y - d.y};
}

tagDPOINT Plus(const tagDPOINT& p, const tagDPOINT& d)
{
    return {p.x + d.x, p.y + d.y};
}

double Distance(const tagDPOINT& p, const tagDPOINT& q)
{
    return std::hypot(p.x - q.x, p.y - q.y);
}

// p moved by distance along slope a towards the reference point.
tagDPOINT Toward(tagDPOINT p, double a, double distance, const tagDPOINT& reference)
{
    tagDPOINT ref = reference;
    EsGeometryUtils::CalcNewPointByDistance(p, a, distance, &ref, 1);
    return p;
}

// The foot on the line of slope a through through of the perpendicular through point.
tagDPOINT Foot(const tagDPOINT& point, double a, const tagDPOINT& through)
{
    // Both lines are put in slope and intercept form, the second with the perpendicular slope
    // through point, and the foot is where they cross.
    tagDPOINT on = through;
    tagDPOINT from = point;
    double b = 0;
    EsGeometryUtils::CalcLineBCoeff(a, b, &on);
    double perpendicular = a;
    EsGeometryUtils::Calc90DegCrossLineCoeff(perpendicular);
    double pb = 0;
    EsGeometryUtils::CalcLineBCoeff(perpendicular, pb, &from);
    tagDPOINT foot = through;
    EsGeometryUtils::CalcCrossingPoint(foot, a, b, perpendicular, pb);
    return foot;
}

struct DevicePoint {
    SInt16 h;
    SInt16 v;
    bool operator==(const DevicePoint&) const = default;
};

DevicePoint Rounded(const tagDPOINT& p)
{
    return {EsPrimitive::RoundToDevice(p.x), EsPrimitive::RoundToDevice(p.y)};
}

// Reports a polygon to the watcher and, when drawing, paints it.
void PaintPolygon(const DevicePoint* points, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        gRectWatcher.WatchShortPoint({points[i].h, points[i].v});
    if (!EsPrimitive::IsDrawingOn())
        return;
    StPoly poly(1);
    MoveTo(points[0].h, points[0].v);
    for (size_t i = 1; i < count; ++i)
        LineTo(points[i].h, points[i].v);
    LineTo(points[0].h, points[0].v);
    poly.Close();
    poly.PaintSelf();
}

// Reports a segment to the watcher and, when drawing, draws it with the
// one-pixel pen, which hangs a pixel right of and below the points.
void PaintHairline(const DevicePoint& from, const DevicePoint& to)
{
    gRectWatcher.WatchShortPoint({from.h, from.v});
    gRectWatcher.WatchShortPoint({to.h, to.v});
    gRectWatcher.WatchShortPoint({SInt16(std::max(from.h, to.h) + 1), SInt16(std::max(from.v, to.v) + 1)});
    if (!EsPrimitive::IsDrawingOn())
        return;
    MoveTo(from.h, from.v);
    LineTo(to.h, to.v);
}

// Strips narrower than this many device pixels can fall between pixel centres.
constexpr double kThinnestPaintedStrip = 2.0;

} // namespace

// Shared by all liners and spent one per piece in DrawCurrentLine. At 0 nothing more is drawn
// until ResetPieceBudget refills it.
long EsLiner::sPieceBudget = kPiecesPerShape;

EsOneLine::EsOneLine(const tagDPOINT& start, const tagDPOINT& end) : mStart(start), mEnd(end)
{
    CalcLineParams();
}

void EsOneLine::CalcLineParams()
{
    EsGeometryUtils::CalcLineACoeff(mA, &mStart, &mEnd);
    EsGeometryUtils::CalcLen(&mStart, &mEnd, mLen);
}

// Sets mDelta to the offset from the segment's middle line to an edge, of length halfWidth. Its
// sign is still arbitrary here; the CalcThicknessParams overloads settle it.
void EsOneLine::PerpendicularDelta(double halfWidth)
{
    double a = mA;
    EsGeometryUtils::Calc90DegCrossLineCoeff(a);
    EsGeometryUtils::CalcDeltasFromLen(mDelta.x, mDelta.y, a, halfWidth);
}

// Settles the sign of mDelta by a fixed point: with the flag set the plus edge is the one nearer
// to inside, with 0 it is the minus edge.
void EsOneLine::CalcThicknessParams(double halfWidth, const tagDPOINT& inside, UInt8 insideFlag)
{
    PerpendicularDelta(halfWidth);
    tagDPOINT plus = Plus(mEnd, mDelta);
    tagDPOINT minus = Minus(mEnd, mDelta);
    tagDPOINT towards = inside;
    const bool plusNearer = EsGeometryUtils::IsFirstPointCloser(&plus, &minus, &towards);
    if (plusNearer != (insideFlag != 0))
        mDelta = {-mDelta.x, -mDelta.y};
}

// Settles the sign of mDelta by the previous segment: the minus edge starts on the side nearer to
// reference, which then becomes this segment's minus edge at its end. Passed from segment to
// segment, it keeps the minus edge on one side of the path.
void EsOneLine::CalcThicknessParams(double halfWidth, tagDPOINT& reference)
{
    PerpendicularDelta(halfWidth);
    tagDPOINT minus = Minus(mStart, mDelta);
    tagDPOINT plus = Plus(mStart, mDelta);
    if (!EsGeometryUtils::IsFirstPointCloser(&minus, &plus, &reference))
        mDelta = {-mDelta.x, -mDelta.y};
    reference = Minus(mEnd, mDelta);
}

// Index 0 is the minus edge and 1 the plus edge. Thick ends and cross-sections share this order,
// so that pieces join edge to matching edge.
void EsOneLine::AddDeltasToPoint(const tagDPOINT& point, tagDPOINT out[2]) const
{
    out[0] = Minus(point, mDelta);
    out[1] = Plus(point, mDelta);
}

void EsOneLine::DrawStartCap(int) const
{
    // The nearer edge point sets the radius, less one: distances of 5 and 7 give 4, so the long
    // side of a slanted join does not make the cap bulge.
    const double radius = std::min(Distance(mStart, mThickStart[0]), Distance(mStart, mThickStart[1]));
    EsPrimitive::FillCircle(&mStart, radius - 1.0);
}

void EsOneLine::DrawEndCap(int) const
{
    const double radius = std::min(Distance(mEnd, mThickEnd[0]), Distance(mEnd, mThickEnd[1]));
    EsPrimitive::FillCircle(&mEnd, radius - 1.0);
}

EsLiner::EsLiner(double width, SInt32 dashing, double offset, UInt8 chainSides)
    : mOffset(offset), mDasher(std::make_unique<EsDasher>(width, dashing)), mChainSides(chainSides),
      mHalfWidth(width / 2)
{
    Reset();
}

EsLiner::~EsLiner() = default;

void EsLiner::ResetPieceBudget()
{
    sPieceBudget = kPiecesPerShape;
}

void EsLiner::Reset()
{
    mInsidePoint = mPenPoint = {0, 0};
    mFirstCrossSection[0] = mFirstCrossSection[1] = {0, 0};
    mLastCrossSection[0] = mLastCrossSection[1] = {0, 0};
    mDrawnLen = 0;
    mDasher->InitState();
    mInsideFlag = 1;
}

void EsLiner::DeleteLines()
{
    mPrevLine.reset();
    mCurrLine.reset();
    mNextLine.reset();
}

// Has to come after Reset, which clears the point, and before Init, which already chooses sides by
// it. With mChainSides set the point is not used.
void EsLiner::SetInsidePoint(const tagDPOINT& point, UInt8 flag)
{
    mInsidePoint = point;
    mInsideFlag = flag;
}

void EsLiner::ChooseSide(EsOneLine& line, tagDPOINT& reference) const
{
    if (mChainSides)
        line.CalcThicknessParams(mHalfWidth, reference);
    else
        line.CalcThicknessParams(mHalfWidth, mInsidePoint, mInsideFlag);
}

EsOneLine* EsLiner::GetLastLine() const
{
    if (mNextLine)
        return mNextLine.get();
    if (mCurrLine)
        return mCurrLine.get();
    return mPrevLine.get();
}

// Joins a's end to b's start by crossing their edges, and gives both the same two points so that
// no gap opens between them. For a along y = 0 with delta (0, 2) and b along x = 10 with delta (2,
// 0) these are (8, -2) and (12, 2). With one segment null the other gets an end of its own.
void EsLiner::CalcThickLineConnectingPoints(EsOneLine* a, EsOneLine* b)
{
    if (a && b) {
        // The minus edges meet in one point, the plus edges in the other.
        tagDPOINT edgeA[2];
        tagDPOINT edgeB[2];
        tagDPOINT cross[2];
        edgeA[0] = Minus(a->GetStart(), a->GetDelta());
        edgeA[1] = Minus(a->GetEnd(), a->GetDelta());
        edgeB[0] = Minus(b->GetStart(), b->GetDelta());
        edgeB[1] = Minus(b->GetEnd(), b->GetDelta());
        EsGeometryUtils::CalcCrossingPoint(cross[0], edgeA, edgeB);
        edgeA[0] = Plus(a->GetStart(), a->GetDelta());
        edgeA[1] = Plus(a->GetEnd(), a->GetDelta());
        edgeB[0] = Plus(b->GetStart(), b->GetDelta());
        edgeB[1] = Plus(b->GetEnd(), b->GetDelta());
        EsGeometryUtils::CalcCrossingPoint(cross[1], edgeA, edgeB);
        a->SetThickEnd(cross);
        b->SetThickStart(cross);
    } else if (a) {
        a->CalculateThickLineEnd();
    } else if (b) {
        b->CalculateThickLineStart();
    }
}

// Starts a path at p0. A closed outline passes its closing point as prev, so that the first
// segment begins on a join; prev's segment is used for that join and not drawn. The first
// cross-section is kept for End to finish on.
void EsLiner::Init(const tagDPOINT* prev, const tagDPOINT& p0, const tagDPOINT& p1)
{
    DeleteLines();
    tagDPOINT reference {0, 0};
    if (prev) {
        mPrevLine = std::make_unique<EsOneLine>(*prev, p0);
        ChooseSide(*mPrevLine, reference);
    }
    mCurrLine = std::make_unique<EsOneLine>(p0, p1);
    ChooseSide(*mCurrLine, reference);
    CalcThickLineConnectingPoints(mPrevLine.get(), mCurrLine.get());
    mFirstCrossSection[0] = mCurrLine->GetThickStart()[0];
    mFirstCrossSection[1] = mCurrLine->GetThickStart()[1];
    // Dashed paths start square.
    if (mDasher->IsSolid()) {
        mLastCrossSection[0] = mFirstCrossSection[0];
        mLastCrossSection[1] = mFirstCrossSection[1];
    } else {
        mCurrLine->AddDeltasToPoint(p0, mLastCrossSection);
    }
    mPenPoint = p0;
    mDrawnLen = 0;
    mDasher->InitState();
}

void EsLiner::Next(const tagDPOINT& p)
{
    if (!mCurrLine)
        return;
    // The first call after Init finds no next segment and leaves the current one in place, as it
    // has not been drawn yet.
    if (mNextLine) {
        mPrevLine = std::move(mCurrLine);
        mCurrLine = std::move(mNextLine);
    }
    tagDPOINT reference = Minus(mCurrLine->GetEnd(), mCurrLine->GetDelta());
    mNextLine = std::make_unique<EsOneLine>(mCurrLine->GetEnd(), p);
    ChooseSide(*mNextLine, reference);
    CalcThickLineConnectingPoints(mCurrLine.get(), mNextLine.get());
    mPenPoint = mCurrLine->GetStart();
    mDrawnLen = 0;
}

// Makes the last segment current with no next one, so DrawOneDash then takes no corner steps. A
// path of a single segment may come here straight from Init.
void EsLiner::End(bool closed)
{
    if (!mCurrLine)
        return;
    if (mNextLine) {
        mPrevLine = std::move(mCurrLine);
        mCurrLine = std::move(mNextLine);
    }
    // A closed outline started with its closing point ends on the join it started with.
    if (closed && mDasher->IsSolid())
        mCurrLine->SetThickEnd(mFirstCrossSection);
    else
        mCurrLine->CalculateThickLineEnd();
    mPenPoint = mCurrLine->GetStart();
    mDrawnLen = 0;
}

void EsLiner::DrawCurrentLine()
{
    if (!mCurrLine)
        return;
    const double length = mCurrLine->GetLen();
    // With width 2 and the pattern 4, 3 a segment of 20 gives a dash of 8, a gap of 6 and a dash
    // of 6, whose remaining 2 falls to the next segment.
    while (mDrawnLen < length && sPieceBudget > 0) {
        double step = 0;
        UInt8 isDash = 0;
        mDasher->Move(length - mDrawnLen, step, isDash);
        // Written as a negation so that a step that is not a number ends the loop too.
        if (!(step > 0))
            break; // nothing left to measure with
        --sPieceBudget;
        DrawOneDash(*mDasher, step, isDash);
        mDrawnLen += step;
    }
}

// Finds the cross-section v where the piece ends, paints from the last cross-section to v if the
// piece is a dash, and makes v the last one. A piece reaching the segment's end takes the join's
// slanted cross-section, unless a dash end falls too close to the corner for that.
void EsLiner::DrawOneDash(EsDasher& dasher, double step, UInt8 isDash)
{
    EsOneLine& s = *mCurrLine;
    EsOneLine* t = mNextLine.get();
    const tagDPOINT pen = mPenPoint;
    tagDPOINT n = Toward(pen, s.GetA(), step, s.GetEnd());
    tagDPOINT v[2];
    if (dasher.IsFinished()) {
        s.AddDeltasToPoint(n, v); // the piece ends inside the segment
    } else {
        v[0] = s.GetThickEnd()[0];
        v[1] = s.GetThickEnd()[1];
        // A dash that starts closer to the corner than the corner reaches is laid along the next segment.
        const double left = Distance(pen, s.GetEnd());
        if (dasher.IsNewDashStarting() && !dasher.IsSolid() && isDash && t
            && left < CalculateBeforeCornerWhiteLen(v)) {
            // Toward needs a point on the side to move to, here the next segment's end mirrored in
            // its start. For a next segment from (10, 0) to (14, 0) that is (6, 0), and left = 1
            // gives (9, 0).
            const tagDPOINT mirrored = Toward(t->GetEnd(), t->GetA(), 2 * t->GetLen(), t->GetStart());
            const tagDPOINT before = Toward(t->GetStart(), t->GetA(), left, mirrored);
            t->AddDeltasToPoint(before, mLastCrossSection);
            t->AddDeltasToPoint(t->GetStart(), v);
        }
        // Less of the element left after the corner than the corner reaches.
        const double remaining = dasher.GetRemainingLen();
        if (remaining < CalculateMinDashRemainer(v)) {
            // A dash with so little left runs straight on past the corner by the remainder and
            // ends square, instead of bending round it in a sliver.
            if (isDash) {
                if (remaining > 0) {
                    const tagDPOINT beyond {2 * s.GetEnd().x - s.GetStart().x, 2 * s.GetEnd().y - s.GetStart().y};
                    n = Toward(pen, s.GetA(), step + remaining, beyond);
                }
                s.AddDeltasToPoint(n, v);
            } else if (t) {
                // A gap that ends this soon after the corner puts the cross-section square on the
                // next segment, where the following dash begins.
                n = Toward(t->GetStart(), t->GetA(), remaining, t->GetEnd());
                t->AddDeltasToPoint(n, v);
            }
        }
    }
    if (isDash && EsArrowhead::ArrowAllowDrawing(mLastCrossSection, v)) {
        if (dasher.IsRound()) {
            // The circle at the piece's start is the whole dot, so its rest is skipped; otherwise
            // a dot cut by a corner would be painted twice.
            EsPrimitive::FillCircle(&pen, dasher.GetWidth() / 2);
            dasher.SetSkipModeTilTheEndOfDash();
        } else {
            FillFourPointPolygon(mLastCrossSection, v);
        }
    }
    // Kept for gaps as well, since the next dash starts where the gap ended.
    mLastCrossSection[0] = v[0];
    mLastCrossSection[1] = v[1];
    mPenPoint = n;
}

// How far the join cuts back along the current segment, measured on its middle line. For a segment
// from (0, 0) to (10, 0) and a join of (8, -2) and (12, 2), the nearer point has its foot at (8,
// 0), which gives 2.
double EsLiner::CalculateBeforeCornerWhiteLen(const tagDPOINT* v) const
{
    const EsOneLine& s = *mCurrLine;
    tagDPOINT v0 = v[0];
    tagDPOINT v1 = v[1];
    tagDPOINT start = s.GetStart();
    const tagDPOINT& nearer = EsGeometryUtils::IsFirstPointCloser(&v0, &v1, &start) ? v[0] : v[1];
    return Distance(s.GetEnd(), Foot(nearer, s.GetA(), s.GetEnd()));
}

// The same reach measured along the next segment, from the join point nearer to its end. Without a
// next segment it is 0, which no remainder is below, so the end stays as it is.
double EsLiner::CalculateMinDashRemainer(const tagDPOINT* v) const
{
    const EsOneLine* t = mNextLine.get();
    if (!t)
        return 0;
    tagDPOINT v0 = v[0];
    tagDPOINT v1 = v[1];
    tagDPOINT end = t->GetEnd();
    const tagDPOINT& nearer = EsGeometryUtils::IsFirstPointCloser(&v0, &v1, &end) ? v[0] : v[1];
    return Distance(t->GetStart(), Foot(nearer, t->GetA(), t->GetStart()));
}

void EsLiner::FillFourPointPolygon(const tagDPOINT* q, const tagDPOINT* v)
{
    // Mapped as copies: q is the liner's last cross-section and has to stay in the path's units
    // for later use.
    tagDPOINT points[4] = {q[0], q[1], v[0], v[1]};
    EsPrimitive::MapToDevice(points, 4);
    const DevicePoint q0 = Rounded(points[0]);
    const DevicePoint q1 = Rounded(points[1]);
    const DevicePoint w0 = Rounded(points[2]);
    const DevicePoint w1 = Rounded(points[3]);
    // A piece thinner than a pixel or two, painted as a polygon, breaks into
    // dashes where it misses the pixel centres; its middle line stays whole.
    if (Distance(points[0], points[1]) < kThinnestPaintedStrip
        && Distance(points[2], points[3]) < kThinnestPaintedStrip) {
        PaintHairline(Rounded(Midpoint(points[0], points[1])), Rounded(Midpoint(points[2], points[3])));
        return;
    }
    if (q0 == q1 && w0 == w1) {
        DrawThinLine(points, points + 2);
        return;
    }
    // Both cross-sections land on the same pixels, in the same or swapped order, so a polygon
    // between them would have no area.
    if ((q0 == w0 && q1 == w1) || (q0 == w1 && q1 == w0)) {
        // No length: a mark along the cross-section.
        const tagDPOINT from[2] = {points[0], points[0]};
        const tagDPOINT to[2] = {points[1], points[1]};
        DrawThinLine(from, to);
        return;
    }
    const bool regular = EsGeometryUtils::IsFourPointPolygonRegular(points, points + 2);
    // When the corners are not in regular order the last two are swapped, so that the outline goes
    // round the piece instead of crossing itself.
    const DevicePoint outline[4] = {q0, q1, regular ? w1 : w0, regular ? w0 : w1};
    PaintPolygon(outline, 4);
}

// Paints a strip one device unit wide beside the line between the midpoints of two pairs. With
// both pairs collapsed to (0, 0) and (10, 0), the strip lies between that line and its copy moved
// by one unit across it.
void EsLiner::DrawThinLine(const tagDPOINT* x, const tagDPOINT* y)
{
    tagDPOINT m1 = Midpoint(x[0], x[1]);
    tagDPOINT m2 = Midpoint(y[0], y[1]);
    double a = 0;
    EsGeometryUtils::CalcLineACoeff(a, &m1, &m2);
    EsGeometryUtils::Calc90DegCrossLineCoeff(a);
    tagDPOINT d {0, 0};
    EsGeometryUtils::CalcDeltasFromLen(d.x, d.y, a, 1.0);
    const DevicePoint outline[4] = {Rounded(m1), Rounded(Plus(x[0], d)), Rounded(Plus(y[0], d)), Rounded(m2)};
    PaintPolygon(outline, 4);
}
