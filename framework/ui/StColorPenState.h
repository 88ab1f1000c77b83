// Scopes that save a part of the current port's drawing state and put it back
// when they end, so a pane can set pen, colours and text as it likes while it draws.
#pragma once

#include "toolbox/quickdraw/QDTypes.h"

// Pen (location, size, mode, pattern) and foreground and background colours.
class StColorPenState {
public:
    StColorPenState();
    ~StColorPenState();
    StColorPenState(const StColorPenState&) = delete;
    StColorPenState& operator=(const StColorPenState&) = delete;

    /// A one-pixel black pen in copy mode, black on white.
    static void Normalize();

private:
    GrafPtr mPort = nullptr;
    PenState mPen{};
    RGBColor mFore{};
    RGBColor mBack{};
};

// Font, size, face and transfer mode of text.
class StTextState {
public:
    StTextState();
    ~StTextState();
    StTextState(const StTextState&) = delete;
    StTextState& operator=(const StTextState&) = delete;

private:
    GrafPtr mPort = nullptr;
    SInt16 mFont = 0;
    SInt16 mSize = 0;
    SInt16 mFace = 0;
    SInt16 mMode = 0;
};
