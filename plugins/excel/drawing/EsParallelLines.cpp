/*
 * Splits one outline into up to three parallel strokes, each painted by its own EsLiner. The
 * constructor scales a layout to the line width; Init, Next and End then feed the path to each
 * stroke, as it is for offset 0, otherwise with each segment shifted by OffsetLine and cut where
 * it crosses its neighbour. SetInsidePoint has to come before Init, since the inside point decides
 * the side of the shift.
 */
#include "plugins/excel/drawing/EsParallelLines.h"

#include <iterator>

// Indexed by compound style, so the order of rows matters. Strokes and gaps together span the full
// width: thick-thin at width 10 gives a stroke of 6 on the path and one of 2 at offset 6, covering
// -3 to 7.
const EsParallelDef EsParallelLines::sParallelDefList[5] = {
    {1, 1, {{1, 0}}},                   // single
    {2, 3, {{1, 0}, {1, 2}}},           // double
    {2, 5, {{3, 0}, {1, 3}}},           // thick-thin
    {2, 5, {{1, 0}, {3, 3}}},           // thin-thick
    {3, 12, {{4, 0}, {2, 5}, {2, -5}}}, // triple
};

namespace {

// The crossing of the lines of two segments; the first segment's end when they do not cross.
tagDPOINT LinesCrossing(tagDPOINT* first, tagDPOINT* second)
{
    tagDPOINT crossing = first[1];
    EsGeometryUtils::GeneralCalcCrossingPoint(crossing, &first[0], &first[1], &second[0], &second[1]);
    return crossing;
}

} // namespace

// The properties must not be null and are kept by pointer, so they have to outlive this object.
EsParallelLines::EsParallelLines(const EsLineProperties* lineProperties) : mLineProperties(lineProperties)
{
    const SInt16 style = lineProperties->mCompoundStyle;
    const EsParallelDef& def =
        style >= 0 && style < SInt16(std::size(sParallelDefList)) ? sParallelDefList[style] : sParallelDefList[0];
    mCount = short(def.count);
    const double width = lineProperties->mWidth;
    for (short i = 0; i < mCount; ++i) {
        const double strokeWidth = def.strokes[i][0] * width / def.denominator;
        const double offset = def.strokes[i][1] * width / def.denominator;
        mLiners[i] = std::make_unique<EsLiner>(strokeWidth, lineProperties->mDashing, offset,
            lineProperties->mCustomGeometry);
    }
}

void EsParallelLines::DeleteParallelLines()
{
    for (auto& liner : mLiners)
        liner.reset();
    // With the count at 0 the drawing calls loop over nothing and never touch the emptied slots.
    mCount = 0;
}

void EsParallelLines::SetInsidePoint(const tagDPOINT& point, UInt8 flag)
{
    mInsidePoint = point;
    mInsideFlag = flag;
    for (short i = 0; i < mCount; ++i)
        mLiners[i]->SetInsidePoint(point, flag);
}

void EsParallelLines::OffsetLine(tagDPOINT* segment, double offset) const
{
    double a = 0;
    EsGeometryUtils::CalcLineACoeff(a, &segment[0], &segment[1]);
    EsGeometryUtils::Calc90DegCrossLineCoeff(a);
    tagDPOINT d {0, 0};
    EsGeometryUtils::CalcDeltasFromLen(d.x, d.y, a, offset < 0 ? -offset : offset);
    tagDPOINT plus {segment[0].x + d.x, segment[0].y + d.y};
    tagDPOINT minus {segment[0].x - d.x, segment[0].y - d.y};
    tagDPOINT inside = mInsidePoint;
    // Both candidates are tried at the segment's start. Flag 0 and a negative offset each flip the
    // choice, so together they cancel out. For (0,0)-(10,0), inside point (5,5) and offset 2, flag
    // 1 moves the segment to y = 2 and flag 0 to y = -2.
    bool towards = EsGeometryUtils::IsFirstPointCloser(&plus, &minus, &inside);
    if (mInsideFlag == 0)
        towards = !towards;
    if (offset < 0)
        towards = !towards;
    const double sign = towards ? 1 : -1;
    for (int i = 0; i < 2; ++i) {
        segment[i].x += sign * d.x;
        segment[i].y += sign * d.y;
    }
}

void EsParallelLines::Init(const tagDPOINT* prev, const tagDPOINT& p0, const tagDPOINT& p1)
{
    mHasPrev = prev != nullptr;
    mFirstStart = p0;
    mFirstEnd = p1;
    mLastPoint = p1;
    for (short i = 0; i < mCount; ++i) {
        EsLiner& liner = *mLiners[i];
        tagDPOINT h[2] = {p0, p1};
        tagDPOINT g[2] = {prev ? *prev : p0, p0};
        tagDPOINT first = p0;
        if (liner.GetOffset() != 0) {
            OffsetLine(h, liner.GetOffset());
            first = h[0];
            if (prev) {
                OffsetLine(g, liner.GetOffset());
                // The stroke starts at the corner of the two shifted segments, not at the shifted
                // p0, so that its closing join fits.
                EsGeometryUtils::CalcCrossingPoint(first, g, h);
            }
        }
        liner.Init(prev ? &g[0] : nullptr, first, h[1]);
    }
}

void EsParallelLines::Next(const tagDPOINT& p)
{
    for (short i = 0; i < mCount; ++i) {
        EsLiner& liner = *mLiners[i];
        tagDPOINT s[2] = {mLastPoint, p};
        if (liner.GetOffset() != 0) {
            OffsetLine(s, liner.GetOffset());
            // The newest segment ends where it meets this one: a mitred vertex.
            if (EsOneLine* last = liner.GetLastLine()) {
                tagDPOINT line[2] = {last->GetStart(), last->GetEnd()};
                // For the path (0,0), (10,0), (10,10) shifted inwards by 2, the first segment's
                // end moves from (10,2) to (8,2).
                last->SetEnd(LinesCrossing(line, s));
                last->CalcLineParams();
            }
        }
        liner.Next(s[1]);
    }
    // Kept unshifted, so each segment is offset from the true path and shifts do not add up.
    mLastPoint = p;
}

void EsParallelLines::End(bool closed)
{
    for (short i = 0; i < mCount; ++i) {
        EsLiner& liner = *mLiners[i];
        // A shifted closed stroke must end where its first segment begins, so the last end is
        // moved to that crossing before the liner finishes.
        if (liner.GetOffset() != 0 && mHasPrev) {
            if (EsOneLine* last = liner.GetLastLine()) {
                tagDPOINT first[2] = {mFirstStart, mFirstEnd};
                OffsetLine(first, liner.GetOffset());
                tagDPOINT line[2] = {last->GetStart(), last->GetEnd()};
                last->SetEnd(LinesCrossing(line, first));
                last->CalcLineParams();
            }
        }
        liner.End(closed);
    }
}

void EsParallelLines::DrawCurrentLine()
{
    for (short i = 0; i < mCount; ++i)
        mLiners[i]->DrawCurrentLine();
}
