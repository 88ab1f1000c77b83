// Plane geometry the adjusters and the autoshape share. Angles in radians;
// page coordinates, y downwards.
#pragma once

#include "foundation/EsGeometryUtils.h"
#include "toolbox/MacTypes.h"

inline constexpr double kEsPi = 3.14159265358979323846;

// A direction angle on a circle to the matching angle on an ellipse of axes
// a (x) and b (y).
void RealAngleToRectAngle(double& angle, double a, double b);

// Where a callout's tip lies around a body given as top-left, top-right,
// bottom-right, bottom-left: 0 over the body, else 1 to 8 clockwise from the
// top's left half (1, 2 top; 3, 4 right; 5, 6 bottom; 7, 8 left).
short GetCalloutTipArea(const tagDPOINT* body, double x, double y);

// Whether (x, y) lies in the ellipse inscribed in the box at topLeft.
bool PointIsInOval(double x, double y, const tagDPOINT* topLeft, double width, double height);

// Turns (x, y) about (cx, cy) by the angle; positive turns clockwise on the page.
void RotatePoint(double cx, double cy, double angle, double& x, double& y);

// The ellipse of horizontal semi-axis rx, centred on the line x = cx, whose
// top or bottom end is (cx, yEnd) and which passes through (px, py): its
// vertical semi-axis ry, its centre's y and the angle of (px, py) seen from
// the centre. False (ry 0, cy yEnd, angle 0) when there is none.
bool CalcArcParams(double rx, double cx, double yEnd, double px, double py, double& ry, double& cy, double& angle);

// Where the vertical line at x crosses the oval spanning left to left + 2 rx
// with vertical semi-axis ry: the angle from the top and half the chord, h.
void CalcInsideAngleOfOvalCrossedWithVerticalLine(double left, double rx, double ry, double x, double& angle,
    double& h);
