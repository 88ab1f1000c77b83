/*
 * Carries out frame, paint, erase, invert and fill for rectangles, round rectangles, ovals, arcs,
 * polygons and regions. A public call ignores a null rectangle or handle, packs the geometry into
 * a QDShapeRecord and hands it with a verb to Draw, which works on the current port. Draw first
 * serves picture recording and an open region outline, then either calls the port's own procedures
 * or works out the covered pixels as a QDSpanRegion and paints them with the verb's ink. That
 * order matters: recording and outlining must happen even when nothing shows.
 */
#include "toolbox/quickdraw/QDShapes.h"

#include "toolbox/quickdraw/QDOutline.h"
#include "toolbox/quickdraw/QDPictRecorder.h"
#include "toolbox/quickdraw/QDProcs.h"
#include "toolbox/quickdraw/QDRaster.h"
#include "toolbox/quickdraw/QDShapeScan.h"
#include "toolbox/quickdraw/QDState.h"

#include <vector>

namespace {

// The pixels that can show: scans that go pixel by pixel stop at the port's pixel map.
Rect LimitOf(CGrafPtr port)
{
    // Both levels of the handle are tested before it is followed; without a pixel map the scans
    // run with no limit.
    if (port && port->portPixMap && *port->portPixMap)
        return (**port->portPixMap).bounds;
    return kQDNoLimit;
}

// Gives the pixels the shape covers when filled. Only arcs and polygons use limit; the other kinds
// come out whole even where they pass the pixel map.
QDSpanRegion AreaOf(const QDShapeRecord& shape, const Rect& limit)
{
    switch (shape.kind) {
    case QDShapeRecord::Kind::Rect:
        return QDSpanRegion(shape.rect);
    case QDShapeRecord::Kind::RRect:
        return QDScanRoundRect(shape.rect, shape.ovalSize.h, shape.ovalSize.v);
    case QDShapeRecord::Kind::Oval:
        return QDScanOval(shape.rect);
    case QDShapeRecord::Kind::Arc:
        // An arc is the full oval cut down to the wedge between its two angles, so its curved edge
        // matches the oval's pixel for pixel.
        return QDSpanRegion::Combine(QDScanOval(shape.rect), QDWedge(shape.rect, shape.startAngle, shape.arcAngle, limit),
                                     QDSpanRegion::Op::Sect);
    case QDShapeRecord::Kind::Poly: {
        const std::vector<Point> points = QDPolyPoints(shape.poly);
        return QDScanSegments(QDPolygonSegments(points.data(), points.size()), limit);
    }
    case QDShapeRecord::Kind::Rgn: {
        QDSpanRegion region;
        // The result can be ignored because FromHandle leaves region untouched on failure: a
        // damaged handle then counts as an empty area.
        QDSpanRegion::FromHandle(shape.rgn, region);
        return region;
    }
    }
    return QDSpanRegion();
}

// Frames lie inside the shape: the shape less the same shape inset by the pen.
QDSpanRegion FrameOf(const QDShapeRecord& shape, Point pen, const Rect& limit)
{
    switch (shape.kind) {
    case QDShapeRecord::Kind::Rect:
    case QDShapeRecord::Kind::Rgn:
        return QDFrameOf(AreaOf(shape, limit), pen);
    case QDShapeRecord::Kind::RRect:
    case QDShapeRecord::Kind::Oval:
    case QDShapeRecord::Kind::Arc: {
        // The hole is the same shape moved in by the pen on each side. With a pen 1 wide, a
        // rectangle from 0 to 10 becomes 1 to 9, and a corner oval 16 wide becomes 14: its radius
        // drops from 8 to 7, so the inner curve keeps the centre of the outer one.
        QDShapeRecord inner = shape;
        inner.rect = Rect{SInt16(shape.rect.top + pen.v), SInt16(shape.rect.left + pen.h),
                          SInt16(shape.rect.bottom - pen.v), SInt16(shape.rect.right - pen.h)};
        inner.ovalSize = Point{SInt16(shape.ovalSize.v - 2 * pen.v), SInt16(shape.ovalSize.h - 2 * pen.h)};
        // For an arc, outer is the wedge but the hole is the whole inner oval, which is what
        // leaves only the rim.
        QDSpanRegion outer = AreaOf(shape, limit);
        QDSpanRegion hole = QDScanOval(inner.rect);
        if (shape.kind == QDShapeRecord::Kind::RRect)
            hole = QDScanRoundRect(inner.rect, inner.ovalSize.h, inner.ovalSize.v);
        // An arc's frame is its rim: the wedge's straight sides stay open.
        return QDSpanRegion::Combine(outer, hole, QDSpanRegion::Op::Diff);
    }
    case QDShapeRecord::Kind::Poly: {
        const std::vector<Point> points = QDPolyPoints(shape.poly);
        std::vector<QDSpanRegion> lines;
        // Four points give three lines; nothing joins the last point to the first. Writing the
        // test as i + 1 keeps an empty list from wrapping the unsigned size.
        for (size_t i = 0; i + 1 < points.size(); ++i)
            lines.push_back(QDScanLine(points[i], points[i + 1], pen, limit));
        // The strokes are joined before painting so that a pixel shared by two lines at a corner
        // is inked once; in an inverting pen mode a second pass would undo the first.
        return QDSpanRegion::UnionOf(lines);
    }
    }
    return QDSpanRegion();
}

// A port without pixels draws the shape through its bottleneck for the kind.
void CallProc(CGrafPtr port, const CQDProcs& procs, QDVerb verb, const QDShapeRecord& shape, const Pattern* fillPat)
{
    // The procedures receive only a verb and the geometry, so the pattern has to travel in the
    // port. Draw has already turned away a fill with a null pattern.
    if (verb == QDVerb::Fill)
        port->fillPat = *fillPat;
    // The cast relies on QDVerb and GrafVerb giving the same numbers to the same verbs; keep the
    // two in step.
    const GrafVerb grafVerb = GrafVerb(verb);
    switch (shape.kind) {
    case QDShapeRecord::Kind::Rect:
        // An empty slot means this kind draws nothing; there is no fallback to the pixel path,
        // here or in the cases below.
        if (procs.rectProc)
            procs.rectProc(grafVerb, &shape.rect);
        break;
    case QDShapeRecord::Kind::RRect:
        if (procs.rRectProc)
            procs.rRectProc(grafVerb, &shape.rect, shape.ovalSize.h, shape.ovalSize.v);
        break;
    case QDShapeRecord::Kind::Oval:
        if (procs.ovalProc)
            procs.ovalProc(grafVerb, &shape.rect);
        break;
    case QDShapeRecord::Kind::Arc:
        if (procs.arcProc)
            procs.arcProc(grafVerb, &shape.rect, shape.startAngle, shape.arcAngle);
        break;
    case QDShapeRecord::Kind::Poly:
        if (procs.polyProc)
            procs.polyProc(grafVerb, shape.poly);
        break;
    case QDShapeRecord::Kind::Rgn:
        if (procs.rgnProc)
            procs.rgnProc(grafVerb, shape.rgn);
        break;
    }
}

// The single path behind every public call in this file. The steps are recording, outlining, the
// visibility test, then custom procedures or pixels.
void Draw(QDVerb verb, const QDShapeRecord& shape, const Pattern* fillPat)
{
    CGrafPtr port = QDCurrentPort();
    if (!port)
        return;
    // Tested ahead of recording, so a fill without a pattern leaves no trace in a picture either.
    if (verb == QDVerb::Fill && !fillPat)
        return;
    // A frame that outlines a region being made is not drawing of its own.
    if (port->picSave && !(verb == QDVerb::Frame && port->rgnSave))
        QDRecordShape(port, verb, shape, fillPat);
    // This step adds to the region being made and then falls through; whether the frame is also
    // drawn is left to the tests below.
    if (verb == QDVerb::Frame && port->rgnSave) {
        // Polygons join the outline line by line, as they are framed, and arcs add nothing. Other
        // kinds add their full area rather than the pen-wide frame, so the pen size has no effect
        // on the region.
        if (shape.kind == QDShapeRecord::Kind::Poly) {
            const std::vector<Point> points = QDPolyPoints(shape.poly);
            for (size_t i = 0; i + 1 < points.size(); ++i)
                QDOutlineAddLine(port->rgnSave, points[i], points[i + 1]);
        } else if (shape.kind != QDShapeRecord::Kind::Arc) {
            QDOutlineAddShape(port->rgnSave, AreaOf(shape, kQDNoLimit));
        }
    }
    if (!QDDrawingShows(port))
        return;
    // Custom procedures replace the pixel path entirely, and they get the shape itself, not its
    // scanned area.
    if (port->grafProcs) {
        CallProc(port, *port->grafProcs, verb, shape, fillPat);
        return;
    }
    const Rect limit = LimitOf(port);
    switch (verb) {
    case QDVerb::Frame:
        // A pen with no width or height frames nothing. Paint uses the pen's ink but not its size,
        // so it has no such test.
        if (port->pnSize.h > 0 && port->pnSize.v > 0)
            QDPaintShape(port, FrameOf(shape, port->pnSize, limit), QDPenInk(port));
        break;
    case QDVerb::Paint:
        // A plain rectangle goes straight to QDPaintRect, which spares building a span region;
        // Erase and Fill do the same.
        if (shape.kind == QDShapeRecord::Kind::Rect)
            QDPaintRect(port, shape.rect, QDPenInk(port));
        else
            QDPaintShape(port, AreaOf(shape, limit), QDPenInk(port));
        break;
    case QDVerb::Erase:
        if (shape.kind == QDShapeRecord::Kind::Rect)
            QDPaintRect(port, shape.rect, QDEraseInk(port));
        else
            QDPaintShape(port, AreaOf(shape, limit), QDEraseInk(port));
        break;
    case QDVerb::Invert:
        // Inverting has no shortcut: rectangles also go through AreaOf.
        QDPaintShape(port, AreaOf(shape, limit), QDInvertInk(port));
        break;
    case QDVerb::Fill:
        if (shape.kind == QDShapeRecord::Kind::Rect)
            QDPaintRect(port, shape.rect, QDFillInk(port, *fillPat));
        else
            QDPaintShape(port, AreaOf(shape, limit), QDFillInk(port, *fillPat));
        break;
    }
}

// Copies the rectangle, so r must not be null; the public calls check that first.
QDShapeRecord RectShape(const Rect* r)
{
    return QDShapeRecord{QDShapeRecord::Kind::Rect, *r, {}, 0, 0, nullptr, nullptr};
}

QDShapeRecord RRectShape(const Rect* r, short ovalWidth, short ovalHeight)
{
    // Point holds v before h, so the height is given first; AreaOf reads the width back from
    // ovalSize.h.
    return QDShapeRecord{QDShapeRecord::Kind::RRect, *r, Point{ovalHeight, ovalWidth}, 0, 0, nullptr, nullptr};
}

QDShapeRecord OvalShape(const Rect* r)
{
    return QDShapeRecord{QDShapeRecord::Kind::Oval, *r, {}, 0, 0, nullptr, nullptr};
}

QDShapeRecord ArcShape(const Rect* r, short startAngle, short arcAngle)
{
    return QDShapeRecord{QDShapeRecord::Kind::Arc, *r, {}, startAngle, arcAngle, nullptr, nullptr};
}

QDShapeRecord PolyShape(PolyHandle poly)
{
    // The handle may be null or point to null, and the box is then empty. AreaOf takes the points
    // from the handle, not from this box.
    return QDShapeRecord{QDShapeRecord::Kind::Poly, poly && *poly ? (**poly).polyBBox : Rect{}, {}, 0, 0, poly, nullptr};
}

QDShapeRecord RgnShape(RgnHandle rgn)
{
    // As with polygons, the box only accompanies the handle, which is where AreaOf reads the area.
    return QDShapeRecord{QDShapeRecord::Kind::Rgn, rgn && *rgn ? (**rgn).rgnBBox : Rect{}, {}, 0, 0, nullptr, rgn};
}

} // namespace

// Rectangles are by far the most frequent shape (every cell fill and border).
void FrameRect(const Rect* r) { if (r) Draw(QDVerb::Frame, RectShape(r), nullptr); }
void PaintRect(const Rect* r) { if (r) Draw(QDVerb::Paint, RectShape(r), nullptr); }
void EraseRect(const Rect* r) { if (r) Draw(QDVerb::Erase, RectShape(r), nullptr); }
void InvertRect(const Rect* r) { if (r) Draw(QDVerb::Invert, RectShape(r), nullptr); }
// Only r is tested here; a null pat is stopped in Draw.
void FillRect(const Rect* r, const Pattern* pat) { if (r) Draw(QDVerb::Fill, RectShape(r), pat); }

void FrameRoundRect(const Rect* r, short w, short h) { if (r) Draw(QDVerb::Frame, RRectShape(r, w, h), nullptr); }
void PaintRoundRect(const Rect* r, short w, short h) { if (r) Draw(QDVerb::Paint, RRectShape(r, w, h), nullptr); }
void EraseRoundRect(const Rect* r, short w, short h) { if (r) Draw(QDVerb::Erase, RRectShape(r, w, h), nullptr); }
void InvertRoundRect(const Rect* r, short w, short h) { if (r) Draw(QDVerb::Invert, RRectShape(r, w, h), nullptr); }
void FillRoundRect(const Rect* r, short w, short h, const Pattern* pat) { if (r) Draw(QDVerb::Fill, RRectShape(r, w, h), pat); }

void FrameOval(const Rect* r) { if (r) Draw(QDVerb::Frame, OvalShape(r), nullptr); }
void PaintOval(const Rect* r) { if (r) Draw(QDVerb::Paint, OvalShape(r), nullptr); }
void EraseOval(const Rect* r) { if (r) Draw(QDVerb::Erase, OvalShape(r), nullptr); }
void InvertOval(const Rect* r) { if (r) Draw(QDVerb::Invert, OvalShape(r), nullptr); }
void FillOval(const Rect* r, const Pattern* pat) { if (r) Draw(QDVerb::Fill, OvalShape(r), pat); }

void FrameArc(const Rect* r, short s, short a) { if (r) Draw(QDVerb::Frame, ArcShape(r, s, a), nullptr); }
void PaintArc(const Rect* r, short s, short a) { if (r) Draw(QDVerb::Paint, ArcShape(r, s, a), nullptr); }
void EraseArc(const Rect* r, short s, short a) { if (r) Draw(QDVerb::Erase, ArcShape(r, s, a), nullptr); }
void InvertArc(const Rect* r, short s, short a) { if (r) Draw(QDVerb::Invert, ArcShape(r, s, a), nullptr); }
void FillArc(const Rect* r, short s, short a, const Pattern* pat) { if (r) Draw(QDVerb::Fill, ArcShape(r, s, a), pat); }

// Only the handle itself is tested here; PolyShape copes with one that points to null.
void FramePoly(PolyHandle poly) { if (poly) Draw(QDVerb::Frame, PolyShape(poly), nullptr); }
void PaintPoly(PolyHandle poly) { if (poly) Draw(QDVerb::Paint, PolyShape(poly), nullptr); }
void ErasePoly(PolyHandle poly) { if (poly) Draw(QDVerb::Erase, PolyShape(poly), nullptr); }
void InvertPoly(PolyHandle poly) { if (poly) Draw(QDVerb::Invert, PolyShape(poly), nullptr); }
void FillPoly(PolyHandle poly, const Pattern* pat) { if (poly) Draw(QDVerb::Fill, PolyShape(poly), pat); }

void FrameRgn(RgnHandle rgn) { if (rgn) Draw(QDVerb::Frame, RgnShape(rgn), nullptr); }
void PaintRgn(RgnHandle rgn) { if (rgn) Draw(QDVerb::Paint, RgnShape(rgn), nullptr); }
void EraseRgn(RgnHandle rgn) { if (rgn) Draw(QDVerb::Erase, RgnShape(rgn), nullptr); }
void InvertRgn(RgnHandle rgn) { if (rgn) Draw(QDVerb::Invert, RgnShape(rgn), nullptr); }
void FillRgn(RgnHandle rgn, const Pattern* pat) { if (rgn) Draw(QDVerb::Fill, RgnShape(rgn), pat); }
