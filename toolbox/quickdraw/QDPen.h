// The pen: size, mode, pattern, location, and lines.
#pragma once

#include "toolbox/quickdraw/QDTypes.h"

/// Pen width and height (a zero or negative side draws nothing).
void PenSize(short width, short height);
/// Transfer mode of lines, frames and paints (pattern modes, the source modes as their pattern forms, hilite).
void PenMode(short mode);
/// Pattern of lines, frames and paints.
void PenPat(const Pattern* pat);
/// Pen 1x1, patCopy, black.
void PenNormal();
/// Stops lines and shapes from showing until a matching ShowPen.
void HidePen();
/// Undoes one HidePen.
void ShowPen();
/// Location, size, mode and pattern of the pen.
void GetPenState(PenState* pnState);
/// Restores a state from GetPenState.
void SetPenState(const PenState* pnState);
/// The pen location.
void GetPen(Point* pt);
/// Moves the pen without drawing.
void MoveTo(short h, short v);
/// Moves the pen by dh, dv without drawing.
void Move(short dh, short dv);
/// Draws from the pen to (h, v), both ends included; the pen hangs below and right of the line.
void LineTo(short h, short v);
/// LineTo the pen location plus dh, dv.
void Line(short dh, short dv);
