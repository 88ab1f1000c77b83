// The pen: size, mode, pattern, location, and lines.
#pragma once

#include "toolbox/quickdraw/QDTypes.h"

/// Pen width and height (a zero or negative side draws nothing).
void PenSize(short width, short height);
void PenMode(short mode);
void PenPat(const Pattern* pat);
/// Pen 1x1, patCopy, black.
void PenNormal();
void HidePen();
void ShowPen();
void GetPenState(PenState* pnState);
void SetPenState(const PenState* pnState);
void GetPen(Point* pt);
void MoveTo(short h, short v);
void Move(short dh, short dv);
/// Draws from the pen to (h, v), both ends included; the pen hangs below and right of the line.
void LineTo(short h, short v);
void Line(short dh, short dv);
