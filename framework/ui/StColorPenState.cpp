/*
 * The port current at construction is remembered, so the destructor restores that same port even
 * if another has become current since.
 */
#include "framework/ui/StColorPenState.h"

#include "toolbox/quickdraw/QuickDraw.h"

StTextState::StTextState()
{
    GetPort(&mPort);
    if (!mPort)
        return;
    mFont = mPort->txFont;
    mSize = mPort->txSize;
    mFace = mPort->txFace;
    mMode = mPort->txMode;
}

StTextState::~StTextState()
{
    if (!mPort)
        return;
    mPort->txFont = mFont;
    mPort->txSize = mSize;
    mPort->txFace = mFace;
    mPort->txMode = mMode;
}
