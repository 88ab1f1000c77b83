// Saves the current port's pen (location, size, mode, pattern) and its fore
// and back colours for the scope, and restores them at its end.
#pragma once

#include "toolbox/quickdraw/QDTypes.h"

class StColorPenState {
public:
    StColorPenState();
    ~StColorPenState();

    StColorPenState(const StColorPenState&) = delete;
    StColorPenState& operator=(const StColorPenState&) = delete;

    // Pen 1x1, pattern copy, black on white.
    static void Normalize();

private:
    PenState mPen;
    RGBColor mForeColor;
    RGBColor mBackColor;
};
