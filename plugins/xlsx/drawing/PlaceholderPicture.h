// The picture the host receives for a drawing element it cannot be shown
// otherwise (a shape, a chart, an image that does not decode): a light grey
// box with a darker frame and both diagonals.
#pragma once

#include "toolbox/quickdraw/QDTypes.h"

// A new picture of the box for a frame whose top-left is (0, 0), owned by
// the caller; null when it cannot be recorded.
PicHandle GetPlaceHolder(const Rect& frame);
