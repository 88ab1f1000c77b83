/*
 * Keeps the pen in fields of the current port and draws lines with it. The setters store values
 * and do nothing without a port. LineTo does the real work: it passes the line to any open region,
 * polygon or picture, then to a custom line procedure, moves the pen and finally paints. Line is a
 * relative LineTo, so it takes the same path.
 */
#include "toolbox/quickdraw/QDPen.h"

#include "toolbox/quickdraw/QDOutline.h"
#include "toolbox/quickdraw/QDPattern.h"
#include "toolbox/quickdraw/QDPictRecorder.h"
#include "toolbox/quickdraw/QDProcs.h"
#include "toolbox/quickdraw/QDRaster.h"
#include "toolbox/quickdraw/QDShapeScan.h"
#include "toolbox/quickdraw/QDState.h"

#include <algorithm>

void PenSize(short width, short height)
{
    // Point holds v before h, so the height comes first.
    if (CGrafPtr port = QDCurrentPort())
        port->pnSize = Point{height, width};
}

void PenMode(short mode)
{
    if (CGrafPtr port = QDCurrentPort())
        port->pnMode = mode;
}

void PenPat(const Pattern* pat)
{
    if (CGrafPtr port = QDCurrentPort(); port && pat)
        port->pnPat = *pat;
}

void PenNormal()
{
    if (CGrafPtr port = QDCurrentPort()) {
        port->pnSize = Point{1, 1};
        port->pnMode = patCopy;
        GetQDGlobalsBlack(&port->pnPat);
    }
}

void HidePen()
{
    // pnVis is a counter, so hiding nests: two HidePen calls need two ShowPen calls.
    if (CGrafPtr port = QDCurrentPort())
        --port->pnVis;
}

void ShowPen()
{
    if (CGrafPtr port = QDCurrentPort())
        ++port->pnVis;
}

void GetPenState(PenState* pnState)
{
    CGrafPtr port = QDCurrentPort();
    if (port && pnState)
        *pnState = PenState{port->pnLoc, port->pnSize, port->pnMode, port->pnPat};
}

void SetPenState(const PenState* pnState)
{
    CGrafPtr port = QDCurrentPort();
    if (!port || !pnState)
        return;
    port->pnLoc = pnState->pnLoc;
    port->pnSize = pnState->pnSize;
    port->pnMode = pnState->pnMode;
    port->pnPat = pnState->pnPat;
}

void GetPen(Point* pt)
{
    CGrafPtr port = QDCurrentPort();
    if (port && pt)
        *pt = port->pnLoc;
}

void MoveTo(short h, short v)
{
    if (CGrafPtr port = QDCurrentPort())
        port->pnLoc = Point{v, h};
}

void Move(short dh, short dv)
{
    if (CGrafPtr port = QDCurrentPort())
        port->pnLoc = Point{SInt16(port->pnLoc.v + dv), SInt16(port->pnLoc.h + dh)};
}

void LineTo(short h, short v)
{
    CGrafPtr port = QDCurrentPort();
    if (!port)
        return;
    const Point from = port->pnLoc, to{v, h};
    if (port->rgnSave)
        QDOutlineAddLine(port->rgnSave, from, to);
    if (port->polySave)
        QDPolyAddLine(PolyHandle(port->polySave), from, to);
    // Lines that outline a polygon or region being made are not drawing of their own.
    if (port->picSave && !port->polySave && !port->rgnSave)
        QDRecordLine(port, from, to);
    // The bottleneck draws from the pen location as it stood.
    if (port->grafProcs && port->grafProcs->lineProc && QDDrawingShows(port))
        port->grafProcs->lineProc(to);
    // The pen moves even when nothing shows, so later relative moves start from the right place;
    // from still holds the old location for the painting below.
    port->pnLoc = to;
    if (port->grafProcs || !QDDrawingShows(port) || port->pnSize.h <= 0 || port->pnSize.v <= 0)
        return;
    // With a 1x1 pen, a line from h 2 to h 10 at v 5 becomes left 2, right 11, top 5, bottom 6:
    // nine pixels, both ends included.
    if (from.h == to.h || from.v == to.v) {
        // Straight lines are the pen's rectangle stretched: the common case of grids and borders.
        const Rect r{std::min(from.v, to.v), std::min(from.h, to.h), SInt16(std::max(from.v, to.v) + port->pnSize.v),
                     SInt16(std::max(from.h, to.h) + port->pnSize.h)};
        QDPaintRect(port, r, QDPenInk(port));
        return;
    }
    // Limiting the scan to the pixel map's bounds keeps a long slanted line from costing work for
    // rows that hold no pixels.
    const Rect limit = port->portPixMap && *port->portPixMap ? (**port->portPixMap).bounds : kQDNoLimit;
    QDPaintShape(port, QDScanLine(from, to, port->pnSize, limit), QDPenInk(port));
}

void Line(short dh, short dv)
{
    if (CGrafPtr port = QDCurrentPort())
        LineTo(SInt16(port->pnLoc.h + dh), SInt16(port->pnLoc.v + dv));
}
