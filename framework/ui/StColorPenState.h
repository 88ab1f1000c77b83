// Scopes that save a part of the current port's drawing state and put it back
// when they end, so a pane can set pen, colours and text as it likes while it
// draws: StColorPenState (below the plug-ins, in framework/core) and the text's.
#pragma once

#include "framework/core/StColorPenState.h"
#include "toolbox/quickdraw/QDTypes.h"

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
