// Saves the current port's pen (location, size, mode, pattern) and its fore
// and back colours for the scope, and restores them at its end, so a pane or a
// drawn shape can set them as it likes while it draws.
#pragma once

#include "toolbox/quickdraw/QDTypes.h"

class StColorPenState {
public:
    StColorPenState();
    ~StColorPenState();
    StColorPenState(const StColorPenState&) = delete;
    StColorPenState& operator=(const StColorPenState&) = delete;

    /// A one-pixel black pen in copy mode, black on white.
    static void Normalize();

private:
    GrafPtr mPort = nullptr; // none: nothing saved, nothing restored
    PenState mPen{};
    RGBColor mFore{};
    RGBColor mBack{};
};
