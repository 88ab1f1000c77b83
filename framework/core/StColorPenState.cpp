#include "framework/core/StColorPenState.h"

#include "toolbox/quickdraw/QDPattern.h"
#include "toolbox/quickdraw/QDPen.h"

StColorPenState::StColorPenState()
{
    GetPenState(&mPen);
    GetForeColor(&mForeColor);
    GetBackColor(&mBackColor);
}

StColorPenState::~StColorPenState()
{
    SetPenState(&mPen);
    RGBForeColor(&mForeColor);
    RGBBackColor(&mBackColor);
}

void StColorPenState::Normalize()
{
    PenNormal();
    const RGBColor black {0, 0, 0};
    const RGBColor white {0xFFFF, 0xFFFF, 0xFFFF};
    RGBForeColor(&black);
    RGBBackColor(&white);
}
